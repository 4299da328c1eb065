// What is no result for this realm is told apart before anything changes.
#include "result/ErgebnisPruefung.h"

#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

std::vector<char> Bytes(const std::string& s) {
    return std::vector<char>(s.begin(), s.end());
}

const char* const Kopf = "Welt       : Beispiel\r\n"
                         "Reich 7 (Menschen): Velmor  Spieler: Ida Falkner\r\n"
                         "\r\n"
                         "Spielzug: 12 Jahr: 3 Jahreszeit: Sommer\r\n";

TEST(ErgebnisPruefung, KopfUndAblehnung) {
    struct Fall {
        const char* name;
        std::string text;
        int32_t eigen;
        const char* ablehnung; // "" accepted
    };
    const Fall faelle[] = {
        {"Ergebnis.txt", Kopf, 7, ""},
        {"Ergebnis.txt", Kopf, 0, ""},  // no own realm known yet: any realm is taken
        {"Ergebnis.txt", Kopf, -1, ""}, // nor below 0
        {"Ergebnis.txt", Kopf, 12, "Ergebnis.txt ist das Ergebnis von Reich 7, dies ist Reich 12."},
        {"leer.txt", "", 7, "leer.txt ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt."},
        {"Reiche.txt", "Reich 3: Nordmark\r\nReich 7: Velmor\r\nReich 12: Ostwacht\r\n", 7,
         "Reiche.txt ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt."},
        {"Kultur07.txt", "Die Velmorer ehren den Lichtschrein.\r\n", 7,
         "Kultur07.txt ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt."},
        {"bild.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 7,
         "bild.txt ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt."},
        // Cut before its header: the lines that name the realm and the turn are missing.
        {"halb.txt", "Welt       : Beispiel\r\nReich 7 (Men", 7,
         "halb.txt ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt."},
        {"ohne-reich.txt", "Spielzug: 12 Jahr: 3\r\n", 7,
         "ohne-reich.txt ist kein Spielergebnis: die Zeile \"Reich\" vor \"Spielzug:\" fehlt."},
        // A "Reich" line after the header does not count for it.
        {"spaet.txt", "Spielzug: 12\r\nReich 7\r\n", 7,
         "spaet.txt ist kein Spielergebnis: die Zeile \"Reich\" vor \"Spielzug:\" fehlt."},
    };
    for (const Fall& f : faelle) {
        const ErgebnisKopf k = LeseErgebnisKopf(Bytes(f.text));
        EXPECT_EQ(ErgebnisAblehnung(f.name, k, f.eigen), f.ablehnung) << f.name;
    }
}

TEST(ErgebnisPruefung, ZahlenDesKopfes) {
    ErgebnisKopf k = LeseErgebnisKopf(Bytes(Kopf));
    EXPECT_TRUE(k.spielzugZeile);
    EXPECT_EQ(k.spielzug, 12);
    EXPECT_TRUE(k.reichZeile);
    EXPECT_EQ(k.reich, 7);
    // Lone LF line ends, and a turn line without a number.
    k = LeseErgebnisKopf(Bytes("Reich 12 (Elfen): X\nSpielzug: Jahr\n"));
    EXPECT_EQ(k.reich, 12);
    EXPECT_TRUE(k.spielzugZeile);
    EXPECT_EQ(k.spielzug, 0);
}

TEST(ErgebnisPruefung, FrageNenntBeideZuege) {
    EXPECT_EQ(AelteresErgebnisFrage("alt.txt", 11, 12),
              "alt.txt ist Zug 11, ausgewertet ist schon Zug 12. Trotzdem auswerten?");
    EXPECT_EQ(AelteresErgebnisFrage("Ergebnis.txt", 12, 12),
              "Ergebnis.txt ist Zug 12, ausgewertet ist schon Zug 12. Trotzdem auswerten?");
}

// The sample result, as the game sent it (DOS letters, CR LF).
const std::string& Beispiel() {
    static const std::string text = [] {
        std::ifstream f(std::string(VELM_BEISPIEL) + "/Ergebnis.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }();
    return text;
}

// The first n lines of the sample, each with its CR LF.
std::string ErsteZeilen(size_t n) {
    const std::string& t = Beispiel();
    size_t p = 0;
    for (size_t i = 0; i < n && p != std::string::npos; ++i) {
        p = t.find('\n', p);
        if (p != std::string::npos) ++p;
    }
    return p == std::string::npos ? t : t.substr(0, p);
}

// The sample with the first line that contains alt changed to the line neu ("" drops the line).
std::string MitZeile(const std::string& alt, const std::string& neu) {
    std::string t = Beispiel();
    const size_t p = t.find(alt);
    EXPECT_NE(p, std::string::npos) << alt;
    if (p == std::string::npos) return t;
    const size_t anfang = t.rfind('\n', p) + 1;
    const size_t ende = t.find('\n', p) + 1;
    t.replace(anfang, ende - anfang, neu.empty() ? "" : neu + "\r\n");
    return t;
}

std::string OhneLetzteZeilen(size_t n) {
    std::string t = Beispiel();
    for (size_t i = 0; i < n; ++i) t.erase(t.rfind('\n', t.size() - 2) + 1);
    return t;
}

} // namespace

// Texts whose header is a result of realm 7: what of them may be evaluated, and why not. Each
// limit has its last accepted and its first refused case.
TEST(ErgebnisPruefung, TextAblehnung) {
    ASSERT_GT(Beispiel().size(), 20000u);
    const std::string ende = ". Das Ergebnis wird nicht ausgewertet.";
    const std::string codeseite = W(": Umlaute und Überschriften würden falsch gelesen. Bitte die "
                                    "Datei so auswerten, wie das Spiel sie geschickt hat.");
    struct Fall {
        const char* was;
        std::string text;
        std::string ablehnung; // "" accepted
    };
    const Fall faelle[] = {
        {"the whole sample", Beispiel(), ""},
        // The game's letters as the Windows code page has them: read the same way.
        {"Windows letters", DosToWin(Beispiel()), ""},
        {"without a line end at the end", Beispiel().substr(0, Beispiel().size() - 2), ""},
        {"LF line ends",
         [] {
             std::string t = Beispiel();
             t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
             return t;
         }(),
         ""},
        // Cut short: every part up to the last week, then every block to its end line.
        {"cut after the header", ErsteZeilen(12),
         W("R.txt ist unvollständig: \"Start Armeen:\" fehlt; die Datei endet mit Zeile 12") +
             ende},
        {"cut in the start armies", ErsteZeilen(22),
         W("R.txt ist unvollständig: nach Zeile 19 fehlt \"Ende Armeen\"; die Datei endet "
           "mit Zeile 22") +
             ende},
        {"200 of 939 lines", ErsteZeilen(200),
         W("R.txt ist unvollständig: nach Zeile 197 fehlt \"Sichtungen:\" der Woche 4; die "
           "Datei endet mit Zeile 200") +
             ende},
        {"cut in the sightings of week 4", ErsteZeilen(252),
         W("R.txt ist unvollständig: nach Zeile 201 fehlt \"Sicht Ende\" der Woche 4; die "
           "Datei endet mit Zeile 252") +
             ende},
        {"cut after week 4", ErsteZeilen(254),
         W("R.txt ist unvollständig: nach Zeile 253 fehlt die Woche 5 (\"W05 ;\"); die Datei "
           "endet mit Zeile 254") +
             ende},
        {"week 7 missing", MitZeile("W07 ;", ""),
         W("R.txt ist unvollständig: nach Zeile 382 fehlt die Woche 7 (\"W07 ;\"); die Datei "
           "endet mit Zeile 938") +
             ende},
        {"cut after week 13",
         [] {
             const std::string& t = Beispiel();
             const size_t p = t.find("Sicht Ende", t.find("W13 ;"));
             return t.substr(0, t.find('\n', p) + 1);
         }(),
         ""},
        {"cut in the revolt", ErsteZeilen(822),
         W("R.txt ist unvollständig: nach Zeile 819 fehlt \"Revolte Ende\"; die Datei endet "
           "mit Zeile 822") +
             ende},
        {"cut in a message", ErsteZeilen(913),
         W("R.txt ist unvollständig: nach Zeile 912 fehlt \"Nachricht Ende\"; die Datei "
           "endet mit Zeile 913") +
             ende},
        {"cut in the last rumour", OhneLetzteZeilen(1),
         W("R.txt ist unvollständig: nach Zeile 937 fehlt \"Gerücht Ende\"; die Datei endet "
           "mit Zeile 938") +
             ende},
        {"cut after the last rumour's heading", OhneLetzteZeilen(2),
         W("R.txt ist unvollständig: nach Zeile 937 fehlt \"Gerücht Ende\"; die Datei endet "
           "mit Zeile 937") +
             ende},
        // Converted by an editor: to UTF-8 (the first letter above 127 is in line 9), with or
        // without a byte order mark; to UTF-16.
        {"UTF-8", CpToUtf8(DosToWin(Beispiel())),
         W("R.txt ist nicht in der Codeseite des Spiels gespeichert, sondern in UTF-8 (zuerst "
           "in Zeile 9)") +
             codeseite},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + Beispiel().substr(0, 300),
         W("R.txt ist nicht in der Codeseite des Spiels gespeichert, sondern in UTF-8 (zuerst "
           "in Zeile 1)") +
             codeseite},
        {"UTF-16", std::string("\xFF\xFE", 2) + Beispiel(),
         W("R.txt ist nicht in der Codeseite des Spiels gespeichert, sondern in UTF-16 (zuerst "
           "in Zeile 1)") +
             codeseite},
        // Numbers: the readers hold 32 bits; a larger one would wrap to another value.
        {"turn 2^31 - 1", MitZeile("Spielzug: 12", "Spielzug: 2147483647 Jahr: 3"), ""},
        {"turn 2^31", MitZeile("Spielzug: 12", "Spielzug: 2147483648 Jahr: 3"),
         W("R.txt, Zeile 11: die Zahl 2147483648 ist zu groß (höchstens 2147483647)") + ende},
        {"turn 2^32 + 13", MitZeile("Spielzug: 12", "Spielzug: 4294967309 Jahr: 3"),
         W("R.txt, Zeile 11: die Zahl 4294967309 ist zu groß (höchstens 2147483647)") + ende},
        {"year 2^63", MitZeile("Spielzug: 12", "Spielzug: 12 Jahr: 9223372036854775808"),
         W("R.txt, Zeile 11: die Zahl 9223372036854775808 ist zu groß (höchstens "
           "2147483647)") +
             ende},
        {"leading zeros", MitZeile("Spielzug: 12", "Spielzug: 000000000000000000012 Jahr: 3"), ""},
        {"a hundred digits", MitZeile("Spielzug: 12", "Spielzug: " + std::string(100, '9')),
         W("R.txt, Zeile 11: die Zahl 99999999999999999999... ist zu groß (höchstens "
           "2147483647)") +
             ende},
        {"start army 2^63", MitZeile("H.L   1   1200", "H.L   1   9223372036854775808  0/0"),
         W("R.txt, Zeile 20: die Zahl 9223372036854775808 ist zu groß (höchstens "
           "2147483647)") +
             ende},
        {"position -2^31", MitZeile("H.L   1   1200", "H.L   1   1200  -2147483648/0"), ""},
        {"position -2^31 - 1", MitZeile("H.L   1   1200", "H.L   1   1200  -2147483649/0"),
         "R.txt, Zeile 20: die Zahl -2147483649 ist zu klein (mindestens -2147483648)" + ende},
        {"in an event of the last week", MitZeile("Sarkands verlieren", "Feld 99999999999/1"),
         W("R.txt, Zeile 758: die Zahl 99999999999 ist zu groß (höchstens 2147483647)") + ende},
        {"a message's sender",
         MitZeile("Nachricht von Reich 3 (Haldrun):", "Nachricht von Reich 4294967299 (Haldrun):"),
         W("R.txt, Zeile 912: die Zahl 4294967299 ist zu groß (höchstens 2147483647)") + ende},
        // The players' own text and digits inside a word are no numbers any reader takes.
        {"in a message's text", MitZeile("Wir halten uns", "Konto 99999999999 bei Haldrun"), ""},
        {"in a rumour's text", MitZeile("Man erz", "Man zahlt 99999999999 Gold"), ""},
        {"in the player's name",
         MitZeile("Reich 7 (Menschen)", "Reich 7 (Menschen): Velmor  Spieler: Ida 99999999999"),
         ""},
        {"in the realm number",
         MitZeile("Reich 7 (Menschen)", "Reich 4294967303 (Menschen): Velmor  Spieler: Ida"),
         W("R.txt, Zeile 5: die Zahl 4294967303 ist zu groß (höchstens 2147483647)") + ende},
        {"inside a word", MitZeile("Spielzug: 12", "Spielzug: 12 Jahr: 3 Jahreszeit: X99999999999"),
         ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(ErgebnisTextAblehnung("R.txt", f.text), f.ablehnung);
    }
}

// The evaluation's order: a result of another realm is refused as such; a text converted to
// UTF-16 names its code page (its header lines cannot be found); a cut text of the own realm is
// refused as cut.
TEST(ErgebnisPruefung, KopfVorText) {
    const std::string halb = ErsteZeilen(200);
    EXPECT_EQ(ErgebnisAblehnung("R.txt", halb, LeseErgebnisKopf(halb), 12),
              "R.txt ist das Ergebnis von Reich 7, dies ist Reich 12.");
    EXPECT_EQ(ErgebnisAblehnung("R.txt", halb, LeseErgebnisKopf(halb), 7),
              ErgebnisTextAblehnung("R.txt", halb));
    std::string utf16 = "\xFF\xFE";
    for (char c : Beispiel()) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string a = ErgebnisAblehnung("R.txt", utf16, LeseErgebnisKopf(utf16), 7);
    EXPECT_NE(a.find("UTF-16"), std::string::npos) << a;
    EXPECT_EQ(ErgebnisAblehnung("R.txt", Beispiel(), LeseErgebnisKopf(Beispiel()), 7), "");
}
