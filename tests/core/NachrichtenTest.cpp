// Messages and rumours into NACHRICH.DAT and back, the sender index, realm names, culture files.
#include "TestSitzung.h"

#include "result/Ergebnis.h"
#include "result/ErgebnisText.h"
#include "result/Nachrichten.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

// A result text as the game writes it: the UTF-8 source text in the DOS code page.
TErgebnisText Ergebnis(const std::string& utf8) {
    return ErgebnisTextAusUtf8(utf8);
}

// The stored file as the program writes it: cp1252 with CR LF after every line.
std::string Datei(const Zeilen& utf8Zeilen) {
    std::string s;
    // Every line gets its own CR LF, the last one too, so an empty list gives an empty string,
    // which is what an empty store is expected to read as further down.
    for (const std::string& z : utf8Zeilen) s += Utf8ToCp(z) + "\r\n";
    return s;
}

// ZeigeNachricht and ZeigeGeruecht hand back the stored code-page bytes, not UTF-8, so expected
// lines with umlauts go through here; lines of plain ASCII are compared as they stand.
Zeilen Cp(const Zeilen& utf8Zeilen) {
    Zeilen z;
    for (const std::string& s : utf8Zeilen) z.push_back(Utf8ToCp(s));
    return z;
}

// For entries that must exist: a false return fails the test with sender and number, and the list
// comes back empty, because a failed lookup leaves the lines untouched (checked in the next
// tests).
Zeilen Nachricht(int absender, int k, bool anAlle) {
    Zeilen z;
    EXPECT_TRUE(ZeigeNachricht(absender, k, anAlle, z)) << absender << "," << k;
    return z;
}

// Same for rumours, which are numbered only by their position and have no sender.
Zeilen Geruecht(int k) {
    Zeilen z;
    EXPECT_TRUE(ZeigeGeruecht(k, z)) << k;
    return z;
}

TEST(Nachrichten, FilesMessagesAndRumoursAndWritesTheIndexes) {
    TestSitzung t;
    // Text before the first header and between entries is dropped. Only an unindented "Nachricht
    // Ende" closes a message, so the indented one and the rumour header inside it stay text.
    // "Nachricht vom Spielleiter" is filed as sender 0. The second rumour has no lines, and the
    // words after the third rumour header are not kept.
    TErgebnisText e = Ergebnis("Abgabe zum 12.03.!\n"
                               "Vor den Nachrichten\n"
                               "Nachricht von Reich 3:\n"
                               "Gruß aus dem Osten.\n"
                               "\n"
                               "  Zweite Zeile, eingerückt\n"
                               " Nachricht Ende\n"
                               "Gerüchteküche: kein Gerücht hier\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich 7 an alle:\n"
                               "Hört, hört!\n"
                               "Ende der Rede\n"
                               "Nachricht Ende\n"
                               "zwischen den Nachrichten\n"
                               "Nachricht von Reich 3:\n"
                               "Noch einmal\n"
                               "Nachricht Ende\n"
                               "Nachricht vom Spielleiter:\n"
                               "Die Welt dreht sich.\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich 12:\n"
                               "Kurz.\n"
                               "Nachricht Ende\n"
                               "Gerüchteküche:\n"
                               "Im Norden wächst ein Drache.\n"
                               "Gerücht Ende\n"
                               "Gerüchteküche:\n"
                               "Gerücht Ende\n"
                               "Gerüchteküche: die Zwerge\n"
                               "graben tief\n"
                               "Gerücht Ende\n");
    LeseNachrichten(e);

    // Headers carry the kind (N private, A to all, G rumour), the sender and a count that runs per
    // sender and kind: realm 3 gets 1 and then 2. The end markers are not stored.
    EXPECT_EQ(t.Lies(NachrichtenDatei), Datei({"#$N3,1",
                                               "Gruß aus dem Osten.",
                                               "",
                                               "  Zweite Zeile, eingerückt",
                                               " Nachricht Ende",
                                               "Gerüchteküche: kein Gerücht hier",
                                               "#$A7,1",
                                               "Hört, hört!",
                                               "Ende der Rede",
                                               "#$N3,2",
                                               "Noch einmal",
                                               "#$N0,1",
                                               "Die Welt dreht sich.",
                                               "#$N12,1",
                                               "Kurz.",
                                               "#$G1",
                                               "Im Norden wächst ein Drache.",
                                               "#$G2",
                                               "#$G3",
                                               "graben tief"}));
    // The key of the rumour count holds the cp1252 byte of the Ü.
    EXPECT_EQ(t.Lies(ErgebnisDatei), "#$NACHRICHTEN=n0-1n3-2n12-1n\r\n"
                                     "#$AN_ALLE=n7-1n\r\n"
                                     "#$GER\xDC"
                                     "CHTE=3\r\n");
    // The index above lists senders in ascending order, not in the order of arrival (3, 7, 3, 0,
    // 12): n0-1n3-2n12-1n gives sender 0 one message, 3 two and 12 one. The rumour count 3
    // includes the empty second rumour.
    EXPECT_EQ(HoleWert(W("GERÜCHTE")), "3");
    // Nothing in this text counts as an error, so no message reaches the console.
    EXPECT_TRUE(t.s.konsole.meldungen.empty());

    // The blank line, the leading spaces and the lines that only look like markers come back
    // unchanged.
    EXPECT_EQ(Nachricht(3, 1, false), Cp({"Gruß aus dem Osten.", "", "  Zweite Zeile, eingerückt",
                                          " Nachricht Ende", "Gerüchteküche: kein Gerücht hier"}));
    EXPECT_EQ(Nachricht(3, 2, false), Zeilen{"Noch einmal"});
    // anAlle picks the A entries; sender 7 has no private message.
    EXPECT_EQ(Nachricht(7, 1, true), Cp({"Hört, hört!", "Ende der Rede"}));
    EXPECT_EQ(Nachricht(0, 1, false), Zeilen{"Die Welt dreht sich."});
    EXPECT_EQ(Geruecht(1), Cp({"Im Norden wächst ein Drache."}));
    // The empty rumour exists, so the lookup succeeds with no lines.
    EXPECT_EQ(Geruecht(2), Zeilen{});
    EXPECT_EQ(Geruecht(3), Zeilen{"graben tief"});
}

TEST(Nachrichten, EntriesThatDoNotExistLeaveTheLinesAsTheyWere) {
    TestSitzung t;
    // A header without the colon still opens a message to all.
    TErgebnisText e = Ergebnis("Nachricht von Reich 7 an alle\n"
                               "eins\n"
                               "zwei\n"
                               "Nachricht Ende\n");
    LeseNachrichten(e);
    // With no private message the index is just the closing "n", and the rumour count is 0.
    EXPECT_EQ(HoleWert("AN_ALLE"), "n7-1n");
    EXPECT_EQ(HoleWert("NACHRICHTEN"), "n");
    EXPECT_EQ(HoleWert(W("GERÜCHTE")), "0");
    EXPECT_EQ(Nachricht(7, 1, true), (Zeilen{"eins", "zwei"}));

    const Zeilen vorher = {"bleibt"};
    struct Fall {
        int absender, k;
        bool anAlle;
    };
    // In turn: the wrong kind for sender 7, a number past its count, number 0, a sender without
    // entries, a negative sender, and sender 0 with no message to all.
    for (const Fall& f : {Fall{7, 1, false}, Fall{7, 2, true}, Fall{7, 0, true}, Fall{70, 1, true},
                          Fall{-7, 1, true}, Fall{0, 1, true}}) {
        // Each case starts from a copy, so any change to the lines on failure would show.
        Zeilen z = vorher;
        EXPECT_FALSE(ZeigeNachricht(f.absender, f.k, f.anAlle, z)) << f.absender << "," << f.k;
        EXPECT_EQ(z, vorher);
    }
    Zeilen z = vorher;
    // This text filed no rumour at all.
    EXPECT_FALSE(ZeigeGeruecht(1, z));
    EXPECT_EQ(z, vorher);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Nachrichten, MissingStoreIsReportedAndLeavesTheLines) {
    TestSitzung t;
    Zeilen z = {"bleibt"};
    // There is no store file yet; each of the two lookups reports the missing file once.
    EXPECT_FALSE(ZeigeNachricht(3, 1, false, z));
    EXPECT_FALSE(ZeigeGeruecht(1, z));
    EXPECT_EQ(z, Zeilen{"bleibt"});
    EXPECT_EQ(t.s.konsole.meldungen, (Zeilen{"FEHLER: IO = 2: Datei NACHRICH.DAT nicht gefunden",
                                             "FEHLER: IO = 2: Datei NACHRICH.DAT nicht gefunden"}));
    // The reported error does not stay behind in the session's error state.
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
}

// A text line of a message or rumour that begins with "#$" looks like an entry header; it must
// neither start an entry nor end the one it belongs to, and it comes back exactly as it was.
TEST(Nachrichten, LinesBeginningLikeHeadersStayText) {
    TestSitzung t;
    // The three lines that look like headers stand inside the first message of realm 5, and the
    // rumour holds one line that looks like an index key and a bare "#$".
    TErgebnisText e = Ergebnis("Nachricht von Reich 5\n"
                               "#$N5,2\n"
                               "#$G1\n"
                               "#$#doppelt\n"
                               "danach\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich 5\n"
                               "echte zweite\n"
                               "Nachricht Ende\n"
                               "Gerüchteküche:\n"
                               "#$WOCHE=3\n"
                               "#$\n"
                               "Gerücht Ende\n");
    LeseNachrichten(e);
    // Each text line that begins with "#$" is stored with one more '#' after it: "#$N5,2" becomes
    // "#$#N5,2" and "#$#doppelt" becomes "#$##doppelt". The real second message of realm 5 still
    // gets its own "#$N5,2".
    EXPECT_EQ(t.Lies(NachrichtenDatei),
              Datei({"#$N5,1", "#$#N5,2", "#$#G1", "#$##doppelt", "danach", "#$N5,2",
                     "echte zweite", "#$G1", "#$#WOCHE=3", "#$#"}));
    // The escaped line counted as no entry: realm 5 has exactly two messages.
    EXPECT_EQ(HoleWert("NACHRICHTEN"), "n5-2n");
    // Reading removes the added '#' again, so each line is as it was in the text.
    EXPECT_EQ(Nachricht(5, 1, false), (Zeilen{"#$N5,2", "#$G1", "#$#doppelt", "danach"}));
    EXPECT_EQ(Nachricht(5, 2, false), Zeilen{"echte zweite"});
    EXPECT_EQ(Geruecht(1), (Zeilen{"#$WOCHE=3", "#$"}));
}

// Random messages built from awkward lines come back line for line.
TEST(Nachrichten, AwkwardLinesComeBackUnchanged) {
    TestSitzung t;
    const Zeilen stuecke = {"",        "#$",      "#$#",  "#$N1,1",          "#$G2",
                            "#$#$",    " #$N1,1", "  ",   " Nachricht Ende", "Nachricht",
                            "Gerücht", "a\tb",    "alle", "#$A0,1=x",        "Nachricht von"};
    // A fixed seed makes every run draw the same messages.
    std::mt19937 zufall(4711);
    for (int runde = 0; runde < 20; ++runde) {
        std::string text;
        std::vector<Zeilen> erwartet;
        // One to four messages per round, each with zero to five lines drawn from the pieces.
        const int anzahl = 1 + static_cast<int>(zufall() % 4);
        for (int k = 0; k < anzahl; ++k) {
            text += "Nachricht von Reich 9\n";
            Zeilen zeilen;
            const int n = static_cast<int>(zufall() % 6);
            for (int i = 0; i < n; ++i) {
                std::string z = stuecke[zufall() % stuecke.size()];
                text += z + "\n";
                // A tab comes back as a blank, so the expected line is changed the same way:
                // "a\tb" is expected as "a b".
                for (char& c : z)
                    if (c == '\t') c = ' ';
                zeilen.push_back(Utf8ToCp(z));
            }
            text += "Nachricht Ende\n";
            erwartet.push_back(zeilen);
        }
        TErgebnisText e = Ergebnis(text);
        // Each round replaces the store, so the numbers count from 1 again and the messages of
        // earlier rounds are gone.
        LeseNachrichten(e);
        for (int k = 0; k < anzahl; ++k)
            EXPECT_EQ(Nachricht(9, k + 1, false), erwartet[static_cast<size_t>(k)])
                << "Runde " << runde << ", Nachricht " << k + 1;
        Zeilen z;
        // One beyond the last message of the round is not there.
        EXPECT_FALSE(ZeigeNachricht(9, anzahl + 1, false, z));
    }
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Nachrichten, ReadsFromTheCursorAndEndsWithTheText) {
    TestSitzung t;
    // A store left from before must be replaced, not added to.
    t.Schreibe(NachrichtenDatei, "#$N1,1\r\naltes\r\n");
    const std::string vorne = "Nachricht von Reich 1\nzu frueh\nNachricht Ende\n";
    TErgebnisText e = Ergebnis(vorne + "Nachricht von Reich 2\n"
                                       "Grüße\n"
                                       "bis zum Ende ohne Zeilenende");
    // Reading starts at the cursor: the message of realm 1 lies before it and is not filed.
    SetzePos(e, static_cast<int32_t>(vorne.size()));
    LeseNachrichten(e);
    // Reading runs on to the end of the text.
    EXPECT_TRUE(TextEnde(e));
    // A message cut off by the end of the text keeps its last line, even without a line end.
    EXPECT_EQ(t.Lies(NachrichtenDatei), Datei({"#$N2,1", "Grüße", "bis zum Ende ohne Zeilenende"}));
    EXPECT_EQ(HoleWert("NACHRICHTEN"), "n2-1n");
    // A rumour that is cut off by the end of the text ends there too.
    e = Ergebnis("Gerüchteküche:\nhalb");
    LeseNachrichten(e);
    // The rumour text replaces the store again: the message of realm 2 is gone.
    EXPECT_EQ(t.Lies(NachrichtenDatei), Datei({"#$G1", "halb"}));
    EXPECT_EQ(Geruecht(1), Zeilen{"halb"});
}

TEST(Nachrichten, HeadersMustStandAtTheStartOfTheLine) {
    TestSitzung t;
    // The indented headers open nothing, the text outside entries and the stray end markers are
    // dropped. Inside the message of realm 4 "Gerücht Ende" is text, and inside the rumour
    // "Nachricht Ende" is text.
    TErgebnisText e = Ergebnis(" Nachricht von Reich 4\n"
                               "text ausserhalb\n"
                               " Gerüchteküche:\n"
                               "Nachricht Ende\n"
                               "Gerücht Ende\n"
                               "Nachricht von Reich 4\n"
                               "Gerücht Ende\n"
                               "Nachricht Ende\n"
                               "Gerüchteküche:\n"
                               "Nachricht Ende\n"
                               "Gerücht Ende\n");
    LeseNachrichten(e);
    EXPECT_EQ(t.Lies(NachrichtenDatei),
              Datei({"#$N4,1", "Gerücht Ende", "#$G1", "Nachricht Ende"}));
}

// Senders outside 0..100 are filed under realm 0 and keep their header line as the first text
// line; a number too large for 32 bits does not wrap around into a realm number.
TEST(Nachrichten, SendersOutsideTheRealmsAreFiledUnderRealmZero) {
    TestSitzung t;
    // 150 and -2 lie outside 0..100, 4294967303 is 7 above 2^32, the fourth header has no number,
    // and 100 is the highest valid sender.
    TErgebnisText e = Ergebnis("Nachricht von Reich 150 an alle\n"
                               "a\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich -2\n"
                               "b\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich 4294967303\n"
                               "c\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich\n"
                               "d\n"
                               "Nachricht Ende\n"
                               "Nachricht von Reich 100\n"
                               "e\n"
                               "Nachricht Ende\n");
    LeseNachrichten(e);
    EXPECT_EQ(HoleWert("AN_ALLE"), "n0-1n");
    // Sender 0 gets the -2, the oversized and the numberless message in that order; 100 is filed
    // under its own number.
    EXPECT_EQ(HoleWert("NACHRICHTEN"), "n0-3n100-1n");
    EXPECT_EQ(Nachricht(0, 1, true), (Zeilen{"Nachricht von Reich 150 an alle", "a"}));
    EXPECT_EQ(Nachricht(0, 1, false), (Zeilen{"Nachricht von Reich -2", "b"}));
    EXPECT_EQ(Nachricht(0, 2, false), (Zeilen{"Nachricht von Reich 4294967303", "c"}));
    // A header without a number does not keep its line, unlike the out-of-range numbers above.
    EXPECT_EQ(Nachricht(0, 3, false), Zeilen{"d"});
    EXPECT_EQ(Nachricht(100, 1, false), Zeilen{"e"});
    Zeilen z;
    // Realm 7, which the oversized number would wrap to, got nothing.
    EXPECT_FALSE(ZeigeNachricht(7, 1, false, z));
}

TEST(Nachrichten, EmptyOrMissingTextGivesAnEmptyStore) {
    TestSitzung t;
    // A text that is empty and one that was not loaded must both leave an empty store.
    for (bool geladen : {true, false}) {
        // Both files are filled anew each round, so the old contents must be overwritten every
        // time.
        t.Schreibe(NachrichtenDatei, "#$G1\r\nalt\r\n");
        t.Schreibe(ErgebnisDatei, "");
        TErgebnisText e = Ergebnis("");
        e.geladen = geladen;
        LeseNachrichten(e);
        EXPECT_EQ(t.Lies(NachrichtenDatei), "");
        // The index still gets all three keys, with an empty list and a count of 0.
        EXPECT_EQ(t.Lies(ErgebnisDatei), "#$NACHRICHTEN=n\r\n"
                                         "#$AN_ALLE=n\r\n"
                                         "#$GER\xDC"
                                         "CHTE=0\r\n");
        Zeilen z = {"bleibt"};
        // The old rumour is gone with the store.
        EXPECT_FALSE(ZeigeGeruecht(1, z));
        EXPECT_EQ(z, Zeilen{"bleibt"});
    }
    // A text that ends right after a header line leaves an entry without lines.
    TErgebnisText e = Ergebnis("Nachricht von Reich 3 an alle");
    LeseNachrichten(e);
    EXPECT_EQ(t.Lies(NachrichtenDatei), Datei({"#$A3,1"}));
    EXPECT_EQ(Nachricht(3, 1, true), Zeilen{});
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Nachrichten, LeseReicheNamesRealmsFromRealmLines) {
    TestSitzung t;
    // Seventy characters, ten more than a realm name keeps.
    const std::string lang(70, 'x');
    // Among the lines: a blank one, a line without a realm, one without a colon, numbers 0, 101,
    // -3, one 7 above 2^32, no number, a realm word that does not open the line, spaces around the
    // colon, an overlong name, an empty name after an LF-only line end, and a last line without a
    // line end.
    t.Schreibe("Reiche.txt", "Reich 5: Nordm\x84rk\r\n"
                             "\r\n"
                             "  Hauptstadt: 3/4\r\n"
                             "Reich 6 Ostland\r\n"
                             "Reich 0: Niemand\r\n"
                             "Reich 101: Zu weit\r\n"
                             "Reich -3: Negativ\r\n"
                             "Reich 4294967303: Uebergross\r\n"
                             "Reich x: Ohne Zahl\r\n"
                             "Das Reich 9  :   S\x81"
                             "dland  \r\n"
                             "Reich 12:" +
                                 lang +
                                 "\r\n"
                                 "Reich 3:\n"
                                 "Reich 2: ohne Zeilenende");
    // Set below the highest number in the file, so the count must be raised.
    ReichAnzahl() = 4;
    LeseReiche();
    EXPECT_EQ(Reich(5).Nummer, 5);
    EXPECT_EQ(Reich(5).Name, W("Nordmärk"));
    EXPECT_EQ(Reich(9).Nummer, 9);
    // The blanks around the colon are skipped; those after the name stay.
    EXPECT_EQ(Reich(9).Name, W("Südland  "));
    // A name longer than 60 characters is cut to 60.
    EXPECT_EQ(Reich(12).Name, std::string(60, 'x'));
    EXPECT_EQ(Reich(3).Nummer, 3);
    EXPECT_EQ(Reich(3).Name, "");
    EXPECT_EQ(Reich(2).Name, "ohne Zeilenende");
    // Realm 0, the line without a colon (6) and the realm the oversized number would wrap to (7)
    // stay unnamed.
    for (int n : {0, 6, 7}) EXPECT_TRUE(Reich(n).Nummer == 0 && Reich(n).Name.empty()) << n;
    // The count becomes the highest realm number read, 12.
    EXPECT_EQ(ReichAnzahl(), 12);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Nachrichten, LeseReicheMissingFileOrLowerNumbersKeepTheRealmCount) {
    TestSitzung t;
    ReichAnzahl() = 20;
    // A missing Reiche.txt changes nothing and reports nothing.
    LeseReiche();
    EXPECT_EQ(ReichAnzahl(), 20);
    t.Schreibe("Reiche.txt", "Reich 4: Vier\r\n");
    // A highest number below the count leaves the count as it was, but the name is still taken.
    LeseReiche();
    EXPECT_EQ(ReichAnzahl(), 20);
    EXPECT_EQ(Reich(4).Name, "Vier");
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

// The highest realm number the tables hold raises the count to it; one beyond is no realm.
TEST(Nachrichten, LeseReicheTakesRealmNumbersUpTo100) {
    TestSitzung t;
    ReichAnzahl() = 20;
    // 101 is skipped; 100 is accepted and raises the count to it.
    t.Schreibe("Reiche.txt", "Reich 101: Zu weit\r\nReich 100: Hundert\r\n");
    LeseReiche();
    EXPECT_EQ(ReichAnzahl(), 100);
    EXPECT_EQ(Reich(100).Nummer, 100);
    EXPECT_EQ(Reich(100).Name, "Hundert");
}

TEST(Nachrichten, KulturDateiNameTwoDigitsAtLeast) {
    struct Fall {
        int reich;
        const char* name;
    };
    // Numbers below 10 get a leading zero, and 100 keeps all three digits.
    for (const Fall& f :
         {Fall{1, "Kultur01.txt"}, Fall{7, "Kultur07.txt"}, Fall{9, "Kultur09.txt"},
          Fall{10, "Kultur10.txt"}, Fall{12, "Kultur12.txt"}, Fall{100, "Kultur100.txt"}})
        EXPECT_EQ(KulturDateiName(f.reich), f.name) << f.reich;
}

} // namespace
