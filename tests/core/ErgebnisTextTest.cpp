// The result text in memory: line reading, the shared cursor of the searches, progress.
#include "TestSitzung.h"

#include "result/ErgebnisText.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

TErgebnisText Text(const std::string& bytes) {
    return ErgebnisTextAus(bytes);
}

Zeilen AlleZeilen(TErgebnisText& t) {
    Zeilen z;
    while (!TextEnde(t)) z.push_back(LeseZeile(t));
    return z;
}

int32_t ZeilenStart() {
    return Akt().ergebnis.ZeilenStart;
}

TEST(ErgebnisText, LeseZeileLineEndsTabsAndDosLetters) {
    struct Fall {
        std::string bytes;
        Zeilen zeilen;
    };
    const Fall faelle[] = {
        {"eins\nzwei", {"eins", "zwei"}},
        {"eins\r\nzwei\r\n", {"eins", "zwei"}},
        {"eins\nzwei\n", {"eins", "zwei"}},
        {"ei\rns\r\r\n", {"eins"}},
        {"\r", {""}},
        {"a\tb\t", {"a b "}},
        {"\n\n  x  \n", {"", "", "  x  "}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"\x81\x84\x8E\x94\x99\x9A\xE1", {W("üäÄöÖÜß")}},
        {"\x80\x82\xFF\xDC", {"\x80\x82\xFF\xDC"}},
    };
    for (const Fall& f : faelle) {
        TestSitzung t;
        TErgebnisText e = Text(f.bytes);
        EXPECT_EQ(AlleZeilen(e), f.zeilen) << CpToUtf8(f.bytes);
        EXPECT_EQ(HolePos(e), e.Groesse);
    }
}

// Long lines are tested for bytes to convert several bytes at a time: a byte to convert is
// found at every place of a line, in a full group and in the rest, and its neighbours in value
// are left as they are.
TEST(ErgebnisText, LeseZeileFindsEveryByteToConvertInALongLine) {
    struct Fall {
        char byte;
        std::string wird;
    };
    const Fall faelle[] = {
        {'\r', ""},       {'\t', " "},      {'\x84', W("ä")}, {'\xE1', W("ß")}, {'\x0C', "\x0C"},
        {'\x0E', "\x0E"}, {'\x08', "\x08"}, {'\x0A', ""},     {'\x7F', "\x7F"}, {'\x80', "\x80"},
    };
    const std::string grund = "0123456789abcdefghijk"; // 21 bytes: two groups of 8 and a rest
    for (const Fall& f : faelle)
        for (size_t stelle = 0; stelle < grund.size(); ++stelle) {
            TestSitzung t;
            std::string zeile = grund;
            zeile[stelle] = f.byte;
            TErgebnisText e = Text(zeile + "\r\nx\r\n");
            std::string erwartet = grund.substr(0, stelle) + f.wird;
            // A line feed ends the line there; what follows is a line of its own.
            const Zeilen z = AlleZeilen(e);
            if (f.byte == '\x0A') {
                ASSERT_EQ(z.size(), 3u);
                EXPECT_EQ(z[0], erwartet);
                EXPECT_EQ(z[1], grund.substr(stelle + 1));
                continue;
            }
            erwartet += grund.substr(stelle + 1);
            ASSERT_EQ(z.size(), 2u) << stelle;
            EXPECT_EQ(z[0], erwartet)
                << "Byte " << int(static_cast<unsigned char>(f.byte)) << " an Stelle " << stelle;
            EXPECT_EQ(z[1], "x");
        }
}

// The line as the conversion rules define it, byte by byte: up to the line feed, CR dropped,
// TAB a blank, the DOS letters converted.
std::string Umgewandelt(const std::string& bytes) {
    std::string z;
    for (char c : bytes) {
        if (c == '\n') break;
        if (c == '\r') continue;
        z += c == '\t' ? ' ' : static_cast<char>(DosToWinChar(static_cast<unsigned char>(c)));
    }
    return z;
}

// The view of a line reads many bytes at a time: lines of every length up to beyond two groups,
// a byte to convert at every place, and behind the line feed bytes that need conversion in the
// same group (they belong to the next line). A line that needs no conversion (a CR just before
// its end is only the line end) is shown in place, without a copy; any other in the buffer.
TEST(ErgebnisText, LeseZeileAnsichtAtEveryPlaceOfLinesOfEveryLength) {
    TestSitzung t;
    const char umzuwandeln[] = {'\r', '\t', '\x84', '\x80', '\xE1'};
    const std::string danach = "\t\x84\r\x80" + std::string(20, 'z') + "\r\n";
    for (size_t laenge = 0; laenge <= 40; ++laenge)
        for (int k = -1; k < 5; ++k)
            for (size_t stelle = 0; stelle < std::max<size_t>(laenge, 1); ++stelle) {
                if (k < 0 && stelle > 0) break;
                std::string zeile;
                for (size_t i = 0; i < laenge; ++i) zeile += static_cast<char>('a' + i % 26);
                if (k >= 0 && laenge > 0) zeile[stelle] = umzuwandeln[k];
                const bool schlicht =
                    k < 0 || laenge == 0 || (umzuwandeln[k] == '\r' && stelle == laenge - 1);
                // With more text behind the line, and as the last line of the text.
                for (const std::string& rest : {"\n" + danach, std::string()}) {
                    if (zeile.empty() && rest.empty()) continue; // no text: no line
                    TErgebnisText e = Text(zeile + rest);
                    std::string puffer = "alt";
                    const std::string_view v = LeseZeileAnsicht(e, puffer);
                    const std::string fall =
                        "Laenge " + std::to_string(laenge) + ", Byte " + std::to_string(k) +
                        " an Stelle " + std::to_string(stelle) + (rest.empty() ? " am Ende" : "");
                    EXPECT_EQ(std::string(v), Umgewandelt(zeile)) << fall;
                    const bool imText =
                        v.data() >= e.Daten.data() && v.data() <= e.Daten.data() + e.Daten.size();
                    EXPECT_EQ(imText, schlicht) << fall;
                    EXPECT_EQ(HolePos(e), static_cast<int32_t>(laenge + (rest.empty() ? 0 : 1)))
                        << fall;
                    if (!rest.empty()) {
                        EXPECT_EQ(std::string(LeseZeileAnsicht(e, puffer)), Umgewandelt(danach))
                            << fall;
                    }
                    EXPECT_TRUE(TextEnde(e)) << fall;
                }
            }
}

TEST(ErgebnisText, LeseZeileRemembersWhereTheLineBeganAndStaysAtTheEnd) {
    TestSitzung t;
    TErgebnisText e = Text("ab\r\ncd\nef");
    EXPECT_EQ(LeseZeile(e), "ab");
    EXPECT_EQ(ZeilenStart(), 0);
    EXPECT_EQ(HolePos(e), 4);
    EXPECT_EQ(LeseZeile(e), "cd");
    EXPECT_EQ(ZeilenStart(), 4);
    EXPECT_EQ(LeseZeile(e), "ef");
    EXPECT_EQ(ZeilenStart(), 7);
    EXPECT_TRUE(TextEnde(e));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LeseZeile(e), "");
        EXPECT_EQ(HolePos(e), 9);
        EXPECT_EQ(ZeilenStart(), 9);
    }
}

TEST(ErgebnisText, SetzePosOnlyPositionsInsideTheTextAreTaken) {
    TestSitzung t;
    TErgebnisText e = Text("abc\ndef\n");
    SetzePos(e, 4);
    EXPECT_EQ(HolePos(e), 4);
    for (int32_t falsch : {8, 9, -1, -100}) {
        SetzePos(e, falsch);
        EXPECT_EQ(HolePos(e), 4) << falsch;
    }
    SetzePos(e, 7);
    EXPECT_EQ(HolePos(e), 7);
    EXPECT_EQ(LeseZeile(e), "");
    EXPECT_TRUE(TextEnde(e));
}

TEST(ErgebnisText, TextEndeHoldsWithoutTextAndAtTheEnd) {
    TestSitzung t;
    TErgebnisText leer = Text("");
    EXPECT_TRUE(TextEnde(leer));
    TErgebnisText nichtGeladen = Text("abc\n");
    nichtGeladen.geladen = false;
    EXPECT_TRUE(TextEnde(nichtGeladen));
    EXPECT_EQ(LeseZeile(nichtGeladen), "");
    EXPECT_EQ(HolePos(nichtGeladen), 0);
    TErgebnisText e = Text("abc\n");
    e.LesePos = -1;
    EXPECT_TRUE(TextEnde(e));
    EXPECT_EQ(LeseZeile(e), "");
}

const char* const SuchText = "Kopf\n"       // 0
                             "Alpha eins\n" // 5
                             "Beta\n"       // 16
                             "Alpha zwei\n" // 21
                             "Gamma\n";     // 32, 38 bytes in all

TEST(ErgebnisText, SucheTextFoundLineIsFoundAgainByTheNextSearch) {
    TestSitzung t;
    TErgebnisText e = Text(SuchText);
    std::string zeile;
    ASSERT_TRUE(SucheText(e, "eta", zeile));
    EXPECT_EQ(zeile, "Beta");
    EXPECT_EQ(HolePos(e), 21);
    EXPECT_EQ(ZeilenStart(), 16);
    zeile.clear();
    ASSERT_TRUE(SucheText(e, "Beta", zeile));
    EXPECT_EQ(zeile, "Beta");
    EXPECT_EQ(HolePos(e), 21);
    // The search starts at the line found, so the earlier "Alpha" is not seen again.
    ASSERT_TRUE(SucheText(e, "Alpha", zeile));
    EXPECT_EQ(zeile, "Alpha zwei");
    EXPECT_EQ(ZeilenStart(), 21);
    EXPECT_EQ(HolePos(e), 32);
}

TEST(ErgebnisText, SucheTextFailedSearchLeavesTheCursorWhereItWas) {
    TestSitzung t;
    TErgebnisText e = Text(SuchText);
    ASSERT_TRUE(SucheText(e, "Beta"));
    std::string zeile;
    // Only before the current line, or not in the right case: not found, and the cursor stands
    // where the search began, at the start of the line found before.
    for (const char* nadel : {"Kopf", "eins", "beta", "Delta"}) {
        EXPECT_FALSE(SucheText(e, nadel, zeile)) << nadel;
        EXPECT_EQ(zeile, "Gamma") << nadel; // the last line read
        EXPECT_EQ(HolePos(e), 16) << nadel;
        EXPECT_EQ(ZeilenStart(), 16) << nadel;
        EXPECT_EQ(Akt().ergebnis.SuchStart, 16) << nadel;
    }
    EXPECT_TRUE(SucheText(e, "Beta", zeile));
    EXPECT_EQ(zeile, "Beta");
    // After a line read by hand the search starts at that line.
    EXPECT_EQ(LeseZeile(e), "Alpha zwei");
    EXPECT_TRUE(SucheText(e, "zwei", zeile));
    EXPECT_EQ(zeile, "Alpha zwei");
}

TEST(ErgebnisText, SucheTextSearchOnTheLastLineAndAtTheEnd) {
    TestSitzung t;
    TErgebnisText e = Text("erste\nletzte ohne Zeilenende");
    std::string zeile;
    ASSERT_TRUE(SucheText(e, "ohne", zeile));
    EXPECT_EQ(zeile, "letzte ohne Zeilenende");
    EXPECT_TRUE(TextEnde(e));
    ASSERT_TRUE(SucheText(e, "letzte"));
    EXPECT_FALSE(SucheText(e, "erste"));
    EXPECT_EQ(HolePos(e), 6);
    EXPECT_EQ(ZeilenStart(), 6);
    EXPECT_EQ(LeseZeile(e), "letzte ohne Zeilenende");
    // A search that begins behind the end fails and stays there.
    EXPECT_EQ(LeseZeile(e), "");
    EXPECT_EQ(ZeilenStart(), e.Groesse);
    EXPECT_FALSE(SucheText(e, "letzte"));
    EXPECT_EQ(HolePos(e), e.Groesse);
}

TEST(ErgebnisText, SucheTextEmptyTextFindsNothing) {
    TestSitzung t;
    TErgebnisText e = Text("");
    EXPECT_TRUE(TextEnde(e));
    EXPECT_EQ(LeseZeile(e), "");
    std::string zeile = "x";
    for (const char* nadel : {"Welt       :", "Reich ", " "}) {
        EXPECT_FALSE(SucheText(e, nadel, zeile)) << nadel;
        EXPECT_EQ(zeile, "");
    }
    EXPECT_EQ(HolePos(e), 0);
    EXPECT_EQ(ZeilenStart(), 0);
}

TEST(ErgebnisText, SucheTextFindsConvertedLetters) {
    TestSitzung t;
    TErgebnisText e = Text("Sichtungen:\n\x9A"
                           "bersicht der R\x81stkapazit\x84ten:\n");
    std::string zeile;
    ASSERT_TRUE(SucheText(e, W("Rüstkapazitäten"), zeile));
    EXPECT_EQ(zeile, W("Übersicht der Rüstkapazitäten:"));
}

class FortschrittsProtokoll : public KonsolenOberflaeche {
public:
    std::vector<int> werte;
    void Fortschritt(int prozent) override { werte.push_back(prozent); }
};

TEST(ErgebnisText, ProzentAddsStepsAndStartsAgainAtZero) {
    TestSitzung t;
    FortschrittsProtokoll ui;
    ui.stumm = true;
    t.s.ui = &ui;
    Akt().ergebnis.Fortschritt = 40;
    for (int schritt : {-1, 2, 1, 98, 3, -5, 0}) Prozent(schritt);
    // The value is not limited to the bar's maximum.
    EXPECT_EQ(ui.werte, (std::vector<int>{0, 2, 3, 101, 104, 0, 0}));
    EXPECT_EQ(Akt().ergebnis.Fortschritt, 0);
}

} // namespace
