// What is no result for this realm is told apart before anything changes.
#include "result/ErgebnisPruefung.h"

#include <gtest/gtest.h>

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

} // namespace
