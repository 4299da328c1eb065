// Tests of loading and saving line lists and of breaking a text into list box lines.
#include "TestSitzung.h"

#include "tools/ListTool.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Liste = std::vector<std::string>;

// One pixel per character: the usable width of a box is then its width less 15 characters.
int Zeichen(const std::string& s) {
    return static_cast<int>(s.size());
}

Liste Umbrechen(const std::string& text, int nutzbar,
                const std::function<int(const std::string&)>& breite = Zeichen) {
    Liste l;
    AddWrapped(l, text, nutzbar + 15, breite);
    return l;
}

TEST(ListTool, LoadLinesConvertsDosLettersAndSplitsAtLineEnds) {
    TestSitzung t;
    t.Schreibe("kultur.txt", "Gr\x81\xE1"
                             "e\r\n\r\n  Zeile mit LF\nletzte ohne Ende");
    Liste l = {"bleibt nicht"};
    LoadLines(l, "kultur.txt");
    EXPECT_EQ(l, (Liste{W("Grüße"), "", "  Zeile mit LF", "letzte ohne Ende"}));
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(ListTool, LoadLinesOfAMissingOrEmptyFileGivesNoLines) {
    TestSitzung t;
    Liste l = {"alt"};
    LoadLines(l, "fehlt.txt");
    EXPECT_TRUE(l.empty());
    t.Schreibe("leer.txt", "");
    l = {"alt"};
    LoadLines(l, "leer.txt");
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
}

TEST(ListTool, SaveLinesWritesDosLettersWithCrLf) {
    TestSitzung t;
    SaveLines({W("Grüße"), "", W("Öl")}, "Spielzug");
    EXPECT_EQ(t.Lies("Spielzug"), "Gr\x81\xE1"
                                  "e\r\n\r\n\x99l\r\n");
    Liste l;
    LoadLines(l, "Spielzug");
    EXPECT_EQ(l, (Liste{W("Grüße"), "", W("Öl")}));

    SaveLines({}, "Spielzug");
    EXPECT_EQ(t.Lies("Spielzug"), "");
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
    // Only the file itself is left, no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(ListTool, SaveLinesReportsAFailedWriteAndKeepsWhatWasThere) {
    TestSitzung t;
    SaveLines({"x"}, "gibtsnicht/Spielzug");
    EXPECT_EQ(
        t.s.konsole.meldungen,
        (Liste{"FEHLER: IO = 2: Datei gibtsnicht/Spielzug konnte nicht geschrieben werden: der "
               "Ordner fehlt"}));
    EXPECT_EQ(t.s.fehler.ioFehler, 0);

    // A directory in the place of the file cannot be replaced; it stays as it was.
    std::filesystem::create_directory("Spielzug");
    t.Schreibe("Spielzug/drin", "a");
    t.s.konsole.meldungen.clear();
    SaveLines({"x"}, "Spielzug");
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_EQ(t.s.konsole.meldungen[0].rfind("FEHLER: IO = ", 0), 0u);
    EXPECT_EQ(t.Lies("Spielzug/drin"), "a");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(ListTool, AddWrappedCases) {
    TestSitzung t;
    struct Fall {
        std::string text;
        int nutzbar;
        Liste zeilen;
    };
    const Fall faelle[] = {
        {"aaa bbb ccc", 8, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 10, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 7, {"aaa ", "bbb ccc"}},
        {"aaa   bbb", 4, {"aaa ", "bbb"}},
        {"", 8, {}},
        {"a    ", 3, {"a  "}},
        // A first word wider than the box is cut after the last character that fits.
        {"abcdefghij kl", 4, {"abcd", "efgh", "ij ", "kl"}},
        {"abcdefghij", 3, {"abc", "def", "ghi", "j"}},
        // Leading blanks are the text's own: the part up to them may be the one that fits.
        {"  langeswort x", 5, {"  ", "lange", "swort", "x"}},
        // Nothing fits at all: one character a line, the blanks between the lines dropped.
        {"ab c", -3, {"a", "b", "c"}},
    };
    for (const Fall& f : faelle) {
        Liste l = {"davor"};
        AddWrapped(l, f.text, f.nutzbar + 15, Zeichen);
        Liste erwartet = {"davor"};
        erwartet.insert(erwartet.end(), f.zeilen.begin(), f.zeilen.end());
        EXPECT_EQ(l, erwartet) << "'" << f.text << "' in " << f.nutzbar;
    }
}

TEST(ListTool, AddWrappedMeasuresWithTheBoxFont) {
    TestSitzung t;
    // 'W' is five times as wide as the other letters.
    auto breite = [](const std::string& s) {
        int b = 0;
        for (char c : s) b += c == 'W' ? 10 : 2;
        return b;
    };
    // "WW ab " is 28 pixels, "WW " 22, "WW" 20, the whole text 32.
    EXPECT_EQ(Umbrechen("WW ab cd", 28, breite), (Liste{"WW ab ", "cd"}));
    EXPECT_EQ(Umbrechen("WW ab cd", 21, breite), (Liste{"WW", "ab cd"}));
    EXPECT_EQ(Umbrechen("ab WW", 9, breite), (Liste{"ab ", "W", "W"}));
}

// The wrapping rule as written: searching the blanks from the end, the longest part up to and
// including a blank that fits; a first word that is too wide is cut after its last character
// that fits (at least one character).
Liste Vorbild(std::string text, int nutzbar, const std::function<int(const std::string&)>& b) {
    Liste l;
    while (!text.empty()) {
        if (b(text) <= nutzbar) {
            l.push_back(text);
            break;
        }
        size_t laenge = 0;
        for (size_t i = text.size(); i-- > 0;)
            if (text[i] == ' ' && b(text.substr(0, i + 1)) <= nutzbar) {
                laenge = i + 1;
                break;
            }
        if (laenge == 0) {
            laenge = 1;
            while (laenge < text.size() && b(text.substr(0, laenge + 1)) <= nutzbar) ++laenge;
        }
        l.push_back(text.substr(0, laenge));
        text.erase(0, laenge);
        SkipBlanks(text);
    }
    return l;
}

TEST(ListTool, AddWrappedAgreesWithTheRuleOnRandomTexts) {
    TestSitzung t;
    std::mt19937 zufall(4711);
    auto breite = [](const std::string& s) {
        int b = 0;
        for (char c : s) b += c == ' ' ? 3 : (c == 'm' ? 11 : 6);
        return b;
    };
    for (int runde = 0; runde < 400; ++runde) {
        std::string text;
        int laenge = static_cast<int>(zufall() % 60);
        for (int i = 0; i < laenge; ++i) {
            unsigned r = zufall() % 10;
            text += r < 3 ? ' ' : (r == 3 ? 'm' : static_cast<char>('a' + r));
        }
        int nutzbar = static_cast<int>(zufall() % 80) - 5;
        Liste l = Umbrechen(text, nutzbar, breite);
        EXPECT_EQ(l, Vorbild(text, nutzbar, breite)) << "'" << text << "' in " << nutzbar;
        for (const std::string& z : l) {
            EXPECT_FALSE(z.empty());
            if (z.size() > 1) {
                EXPECT_LE(breite(z), nutzbar) << z;
            }
        }
    }
}

TEST(ListTool, AddWrappedOfAHugeLineStaysLinear) {
    TestSitzung t;
    std::string text;
    for (int i = 0; i < 30000; ++i) text += "wort ";
    text += std::string(20000, 'x');
    size_t gemessen = 0;
    auto breite = [&](const std::string& s) {
        gemessen += s.size();
        return static_cast<int>(s.size()) * 7;
    };
    Liste l;
    AddWrapped(l, text, 15 + 7 * 42, breite);
    std::string zusammen;
    for (const std::string& z : l) {
        EXPECT_LE(z.size(), 42u);
        zusammen += z;
    }
    EXPECT_EQ(zusammen, text); // every line ends right after a blank or inside the long word
    EXPECT_EQ(l.size(), 30000u / 8 + (30000 % 8 ? 1 : 0) + (20000 + 41) / 42);
    // Measuring the text up to every blank would measure billions of characters.
    EXPECT_LT(gemessen, 60 * text.size());
}

} // namespace

// The guessed wrap gives exactly AddWrapped's lines, whether the single widths guess the width of
// a text well (a kerning-like pair rule makes texts narrower or wider than their characters'
// sum) or badly (a table far too small or too large); with a good guess it measures a few times a
// line, where AddWrapped measures a dozen times.
TEST(ListTool, AddWrappedGeschaetztGleichAddWrappedMitWenigerMessungen) {
    TestSitzung t;
    std::mt19937 zufall(815);
    auto einzeln = [](char c) { return c == ' ' ? 3 : (c == 'm' ? 11 : (c == 'i' ? 2 : 6)); };
    // "mi" a pixel narrower, "ii" a pixel wider than alone.
    auto breite = [&einzeln](const std::string& s) {
        int b = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            b += einzeln(s[i]);
            if (i > 0 && s[i - 1] == 'm' && s[i] == 'i') --b;
            if (i > 0 && s[i - 1] == 'i' && s[i] == 'i') ++b;
        }
        return b;
    };
    std::array<int, 256> gut{}, zuKlein{}, zuGross{};
    for (int c = 0; c < 256; ++c) {
        gut[static_cast<size_t>(c)] = einzeln(static_cast<char>(c));
        zuKlein[static_cast<size_t>(c)] = 1;
        zuGross[static_cast<size_t>(c)] = 40;
    }
    for (int runde = 0; runde < 600; ++runde) {
        std::string text;
        const int laenge = static_cast<int>(zufall() % 300);
        for (int i = 0; i < laenge; ++i) {
            const unsigned r = zufall() % 10;
            text += r < 2 ? ' ' : (r == 2 ? 'm' : (r < 5 ? 'i' : static_cast<char>('a' + r)));
        }
        const int nutzbar = static_cast<int>(zufall() % 120) - 5;
        const Liste vorbild = Umbrechen(text, nutzbar, breite);
        for (const auto* tabelle : {&gut, &zuKlein, &zuGross}) {
            Liste l;
            AddWrappedGeschaetzt(l, text, nutzbar + 15, breite, *tabelle);
            ASSERT_EQ(l, vorbild) << "'" << text << "' in " << nutzbar;
        }
    }
    // Counted on a long event text with the good table.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Armee mi zieht nach Westen ";
    int messungen = 0, alt = 0;
    auto zaehlend = [&](const std::string& s) {
        ++messungen;
        return breite(s);
    };
    auto zaehlendAlt = [&](const std::string& s) {
        ++alt;
        return breite(s);
    };
    Liste l, vorbild;
    AddWrappedGeschaetzt(l, text, 15 + 200, zaehlend, gut);
    AddWrapped(vorbild, text, 15 + 200, zaehlendAlt);
    EXPECT_EQ(l, vorbild);
    ASSERT_GT(l.size(), 100u);
    EXPECT_LE(messungen, 4 * static_cast<int>(l.size())) << alt;
    EXPECT_LT(2 * messungen, alt);
}
