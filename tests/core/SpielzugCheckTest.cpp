// Tests of the order syntax checker, the full check and the editor's section and line rules.
#include "TestSitzung.h"

#include "orders/SpielzugCheck.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"
#include "world/Werkzeug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Eigen = 5;

// Sets realm and building of the field at own-realm coordinates (x, y).
void SetzeFeld(int x, int y, int reich, uint8_t bauwerk) {
    TPosition p = KeinePos;
    p.RelX = x;
    p.RelY = y;
    p.Reich = Eigen;
    MakeAbs(p);
    ASSERT_TRUE(HatFeld(p));
    TFeld f = GetOFeld(p);
    f.Reich = reich;
    f.Bauwerk = bauwerk;
    SetOFeld(p, f);
}

// A 20 x 10 world of realm 5 with home at (10, 5): 0/0 is own with a building, 1/0 own without
// one, 2/0 belongs to realm 7 and holds a building, every other field belongs to nobody.
void BaueWelt(TestSitzung& t) {
    t.Welt(20, 10, Eigen, 10, 5);
    SetzeFeld(0, 0, Eigen, 2);
    SetzeFeld(1, 0, Eigen, 0);
    SetzeFeld(2, 0, 7, 2);
}

struct Fall {
    Abschnitt abschnitt;
    const char* zeile;
    const char* meldung; // UTF-8; "" when the line is accepted
};

const Fall Faelle[] = {
    // Recruiting.
    {Abschnitt::Ruestung, "H.L 3 100 0 0", ""},
    {Abschnitt::Ruestung, "+H.L 3 100 0 0", ""},
    {Abschnitt::Ruestung, "05.H.L 3 100 0 0", ""},
    {Abschnitt::Ruestung, "07.H.L 3 100 0 0", ""}, // the realm of the designation is not compared
    {Abschnitt::Ruestung, "H.L\t3\t100\t0\t0", ""},
    {Abschnitt::Ruestung, "\t  H.L 3 100 0 0", ""},
    {Abschnitt::Ruestung, "H.L 3 -5 0 0", ""},
    {Abschnitt::Ruestung, "H.L 3 - 0 0", ""}, // a lone '-' reads as 0
    {Abschnitt::Ruestung, "h.l 3 100 0 0", "Falsche Armeebezeichnung"},
    {Abschnitt::Ruestung, "++H.L 3 100 0 0", "Falsche Armeebezeichnung"},
    {Abschnitt::Ruestung, "H.X 3 100 0 0", "Falsche Armeebezeichnung"},
    {Abschnitt::Ruestung, "+", "Keine Anzahl"},
    {Abschnitt::Ruestung, "H.L 3", "Keine Anzahl"},
    {Abschnitt::Ruestung, "H.L 3 viele 0 0", "Keine Anzahl"},
    {Abschnitt::Ruestung, "H.L 3 100", "Keine X-Position"},
    {Abschnitt::Ruestung, "H.L 3 5A 0 0", "Keine X-Position"}, // the count stops at 'A'
    {Abschnitt::Ruestung, "H.L 3 100 0", "Keine Y-Position"},
    {Abschnitt::Ruestung, "H.L 3 100 0/0", "Keine Y-Position"},
    {Abschnitt::Ruestung, "H.L 3 100 2 0", "Fremdes Reich"},
    {Abschnitt::Ruestung, "H.L 3 100 0 100", "Fremdes Reich"}, // outside the map
    {Abschnitt::Ruestung, "H.L 3 100 3 0", "Fremdes Reich"},
    {Abschnitt::Ruestung, "H.L 3 100 1 0", "Kein Rüstort"},
    {Abschnitt::Ruestung, "S.L 4 100 0 0", "Keine Richtung"},
    {Abschnitt::Ruestung, "H.S 4 100 0 0 x", "Keine Richtung"},
    {Abschnitt::Ruestung, "S.L 4 100 0 0 3", ""},
    {Abschnitt::Ruestung, "H.S 4 100 0 0 -1", ""},
    {Abschnitt::Ruestung, "S.L 0 100 0 0", ""}, // army number 0 is no ship
    {Abschnitt::Ruestung, "H.L 4 100 0 0", ""},
    // Army orders.
    {Abschnitt::Armeen, "H.L 3 12 A+", ""},
    {Abschnitt::Armeen, "H.L 3 12 A+ und was danach kommt", ""},
    {Abschnitt::Armeen, "05.K.M 7 0123456 Z", ""},
    {Abschnitt::Armeen, "H.L 3 12 A", ""},
    {Abschnitt::Armeen, "H.L 3 12 Abc", ""},
    {Abschnitt::Armeen, "H.L 3 12 a-", ""},
    {Abschnitt::Armeen, "H.L 3 12 e", ""},
    {Abschnitt::Armeen, "H.L 3 12 P+", ""},
    {Abschnitt::Armeen, "H.L 3 12 v-", ""},
    {Abschnitt::Armeen, "H.L 3 12 z+", ""},
    {Abschnitt::Armeen, "+H.L 3 12 A+", "Falsche Armeebezeichnung"},
    {Abschnitt::Armeen, "h.l 3 12 A+", "Falsche Armeebezeichnung"},
    {Abschnitt::Armeen, "H.L 3", "Keine Bewegungen"},
    {Abschnitt::Armeen, "H.L 3 A+", "Falsche Richtung"},
    {Abschnitt::Armeen, "H.L 3 7 A", "Falsche Richtung"},
    {Abschnitt::Armeen, "H.L 3 12x A", "Falsche Richtung"},
    {Abschnitt::Armeen, "H.L 3 12", "Kein Befehl"},
    {Abschnitt::Armeen, "H.L 3 12 X", "Falscher Befehl"},
    {Abschnitt::Armeen, "H.L 3 12 +A", "Falscher Befehl"},
    {Abschnitt::Armeen, "H.L 3 12 Ax", "Falsche Flagge"},
    {Abschnitt::Armeen, "H.L 3 12 A++", ""},
    // Treaties.
    {Abschnitt::Vertraege, "7 A", ""},
    {Abschnitt::Vertraege, "7 Krieg", ""},
    {Abschnitt::Vertraege, "5 p", ""}, // the own realm may be named
    {Abschnitt::Vertraege, "-2 k", ""},
    {Abschnitt::Vertraege, "7K", ""},
    {Abschnitt::Vertraege, "Krieg", "Keine Reichsnummer"},
    {Abschnitt::Vertraege, "7", "Keine Vertragstyp"},
    {Abschnitt::Vertraege, "7 B", "Falscher Vertragstyp"},
    // Money transfers.
    {Abschnitt::Geld, "7 1000", ""},
    {Abschnitt::Geld, "7 -50", ""},
    {Abschnitt::Geld, "abc 1000", "Keine Reichsnummer"},
    {Abschnitt::Geld, "7", "Keine Geldangabe"},
    {Abschnitt::Geld, "7 x", "Keine Geldangabe"},
    // Land cession: a building on the field does not matter.
    {Abschnitt::Landabgabe, "7 1 0", ""},
    {Abschnitt::Landabgabe, "7 0 0", ""},
    {Abschnitt::Landabgabe, "x 1 0", "Keine Reichsnummer"},
    {Abschnitt::Landabgabe, "5 1 0", "Falsche Reichsnummer"},
    {Abschnitt::Landabgabe, "0 1 0", "Falsche Reichsnummer"},
    {Abschnitt::Landabgabe, "-3 1 0", "Falsche Reichsnummer"},
    {Abschnitt::Landabgabe, "7", "Keine X-Position"},
    {Abschnitt::Landabgabe, "7 1", "Keine Y-Position"},
    {Abschnitt::Landabgabe, "7 1/0", "Keine Y-Position"},
    {Abschnitt::Landabgabe, "7 2 0", "Fremdes Reich"},
    {Abschnitt::Landabgabe, "7 0 100", "Fremdes Reich"},
    // Sections without a grammar.
    {Abschnitt::Bauwerke, "h.l Unsinn", ""},
    {Abschnitt::Nachrichten, "7", ""},
    {Abschnitt::Kultur, "x", ""},
    {Abschnitt::Spezial, "+", ""},
    {Abschnitt::Unbekannt, "H.L 3", ""},
};

} // namespace

// Each test starts with its own session and the world of BaueWelt.
class SpielzugCheck : public ::testing::Test {
protected:
    SpielzugCheck() { BaueWelt(t); }
    TestSitzung t;
};

TEST_F(SpielzugCheck, ZeilenTabelle) {
    for (const Fall& f : Faelle) {
        std::string meldung = "alt";
        bool ok = CheckSpielzugZeile(f.abschnitt, f.zeile, meldung);
        const std::string erwartet = W(f.meldung);
        EXPECT_EQ(ok, erwartet.empty()) << Index(f.abschnitt) << " '" << f.zeile << "'";
        EXPECT_EQ(meldung, erwartet) << Index(f.abschnitt) << " '" << f.zeile << "'";
    }
}

// A damaged turn file may hold NUL bytes; a command beginning with one is no command letter.
TEST_F(SpielzugCheck, BefehlMitNullByte) {
    std::string meldung;
    EXPECT_FALSE(CheckSpielzugZeile(Abschnitt::Armeen, std::string("H.L 3 12 \0+", 11), meldung));
    EXPECT_EQ(meldung, "Falscher Befehl");
    EXPECT_FALSE(CheckSpielzugZeile(Abschnitt::Armeen, std::string("H.L 3 12 \0", 10), meldung));
    EXPECT_EQ(meldung, "Falscher Befehl");
}

TEST_F(SpielzugCheck, LeereKommentarUndMarkerZeilenInJedemAbschnitt) {
    const char* zeilen[] = {"", "  \t \t ", "\r", "$R", "$A", "; Kommentar", "  ;x", "#1", "$"};
    for (int a = 0; a < AbschnittAnzahl; ++a)
        for (const char* z : zeilen) {
            std::string meldung = "alt";
            EXPECT_TRUE(CheckSpielzugZeile(AbschnittMitIndex(a), z, meldung))
                << a << " '" << z << "'";
            EXPECT_EQ(meldung, "");
        }
}

TEST_F(SpielzugCheck, MeldungenInWindowsCodepage) {
    std::string meldung;
    EXPECT_FALSE(CheckSpielzugZeile(Abschnitt::Ruestung, "H.L 3 100 1 0", meldung));
    EXPECT_EQ(meldung, std::string("Kein R\xFCstort"));
    EXPECT_EQ(FehlerText(meldung), std::string("Fehler: Kein R\xFCstort!"));
}

TEST_F(SpielzugCheck, AbschnittNamen) {
    EXPECT_EQ(std::string(AbschnittZeichen), "RABVGLNKS?");
    const char* namen[] = {"Rüstung",    "Armeen",      "Bauwerke", "Verträge", "Geldüberweisung",
                           "Landabgabe", "Nachrichten", "Kultur",   "Spezial",  "Unbekannt"};
    for (int i = 0; i < AbschnittAnzahl; ++i)
        EXPECT_EQ(AbschnittName(AbschnittMitIndex(i)), W(namen[i])) << i;
    EXPECT_EQ(AbschnittName(Abschnitt::Geld), std::string("Geld\xFC"
                                                          "berweisung"));
    EXPECT_EQ(AbschnittName(static_cast<Abschnitt>(-1)), "");
    EXPECT_EQ(AbschnittName(static_cast<Abschnitt>(AbschnittAnzahl)), "");
    // A list row outside the ten sections is the unknown section.
    EXPECT_EQ(AbschnittMitIndex(-1), Abschnitt::Unbekannt);
    EXPECT_EQ(AbschnittMitIndex(AbschnittAnzahl), Abschnitt::Unbekannt);
    EXPECT_EQ(AbschnittMitIndex(AbschnittAnzahl - 1), Abschnitt::Unbekannt);
    EXPECT_EQ(AbschnittMitIndex(0), Abschnitt::Ruestung);
}

TEST_F(SpielzugCheck, VollpruefungWechseltAbschnittNurBeiGrossbuchstaben) {
    // '$a' does not switch: the army order is checked as a recruiting order.
    auto f = PruefeSpielzug({"$R", "H.L 3 100 0 0", "$a", "H.L 3 12 A+"});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->zeile, 3);
    EXPECT_EQ(f->meldung, "Keine X-Position");
    // Nor does '$r' before any marker: the text stays in "Unbekannt".
    EXPECT_FALSE(PruefeSpielzug({"$r", "H.L 3", "$", "$X", "H.L 3"}).has_value());
    // A marker with text after it switches.
    f = PruefeSpielzug({"$G Geld", "7"});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->zeile, 1);
    EXPECT_EQ(f->meldung, "Keine Geldangabe");
}

TEST_F(SpielzugCheck, VollpruefungZweitesRSchaltetWieder) {
    auto f = PruefeSpielzug(
        {"$R", "H.L 3 100 0 0", "$A", "H.L 3 12 A+", "$R", "H.L 3 100 0 0", "H.L 3 12 A+"});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->zeile, 6);
    EXPECT_EQ(f->meldung, "Keine X-Position");
}

TEST_F(SpielzugCheck, VollpruefungZaehltZeilenAbNull) {
    EXPECT_FALSE(PruefeSpielzug({}).has_value());
    // The first line can only be a marker or text before any marker, which always pass; the line
    // right after it is line 1.
    auto f = PruefeSpielzug({"$A", "H.L 3"});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->zeile, 1);
    EXPECT_EQ(FehlerInZeileText(f->zeile, f->meldung), "Fehler in Zeile 1:\r\rKeine Bewegungen!");
    EXPECT_EQ(FehlerInZeileText(0, W("Kein Rüstort")),
              std::string("Fehler in Zeile 0:\r\rKein R\xFCstort!"));
}

TEST_F(SpielzugCheck, VollpruefungAlleFehler) {
    const std::vector<std::string> zeilen = {
        "H.L 3", "$R", "H.L 3", "H.L 3 100 0 0", "$A", "H.L 3", "$a", "H.L 3 12", "$G", "7"};
    std::vector<PruefFehler> alle = PruefeSpielzugAlle(zeilen);
    ASSERT_EQ(alle.size(), 4u);
    EXPECT_EQ(alle[0].zeile, 2);
    EXPECT_EQ(alle[0].meldung, "Keine Anzahl");
    EXPECT_EQ(alle[1].zeile, 5);
    EXPECT_EQ(alle[1].meldung, "Keine Bewegungen");
    EXPECT_EQ(alle[2].zeile, 7);
    EXPECT_EQ(alle[2].meldung, "Kein Befehl");
    EXPECT_EQ(alle[3].zeile, 9);
    EXPECT_EQ(alle[3].meldung, "Keine Geldangabe");
    auto erster = PruefeSpielzug(zeilen);
    ASSERT_TRUE(erster.has_value());
    EXPECT_EQ(erster->zeile, 2);
    EXPECT_TRUE(PruefeSpielzugAlle({"$R", "H.L 3 100 0 0", "; ok"}).empty());
}

TEST_F(SpielzugCheck, AbschnittBeiPosition) {
    const std::string text = "Kopf\r\n$A\r\nH.L 3 12 A+\r\n$R\r\nH.L 3 100 0 0\r\n$A\r\n$R\r\nx";
    ASSERT_EQ(text.substr(6, 2), "$A");
    ASSERT_EQ(text.substr(23, 2), "$R");
    ASSERT_EQ(text.substr(42, 2), "$A");
    ASSERT_EQ(text.substr(46, 2), "$R");
    EXPECT_EQ(AbschnittBeiPosition(text, 0), Abschnitt::Unbekannt);
    EXPECT_EQ(AbschnittBeiPosition(text, 5), Abschnitt::Unbekannt);
    EXPECT_EQ(AbschnittBeiPosition(text, 6), Abschnitt::Armeen); // on the marker itself
    EXPECT_EQ(AbschnittBeiPosition(text, 15), Abschnitt::Armeen);
    EXPECT_EQ(AbschnittBeiPosition(text, 22), Abschnitt::Armeen);
    EXPECT_EQ(AbschnittBeiPosition(text, 23), Abschnitt::Ruestung);
    EXPECT_EQ(AbschnittBeiPosition(text, 30), Abschnitt::Ruestung);
    // The second "$A" and the second "$R" do not start their sections again.
    EXPECT_EQ(AbschnittBeiPosition(text, 44), Abschnitt::Ruestung);
    EXPECT_EQ(AbschnittBeiPosition(text, static_cast<int>(text.size())), Abschnitt::Ruestung);
    EXPECT_EQ(AbschnittBeiPosition(text, -1), Abschnitt::Unbekannt);

    // Case does not matter here, unlike in the full check.
    const std::string klein = "$r\r\nH.L 3 100 0 0\r\n$a\r\nH.L 3 12 A+\r\n$s\r\nx";
    EXPECT_EQ(AbschnittBeiPosition(klein, 5), Abschnitt::Ruestung);
    EXPECT_EQ(AbschnittBeiPosition(klein, 22), Abschnitt::Armeen);
    EXPECT_EQ(AbschnittBeiPosition(klein, static_cast<int>(klein.size())), Abschnitt::Spezial);
    // A later "$A" is the nearer marker even when "$R" stands below it in section order.
    EXPECT_EQ(AbschnittBeiPosition("$R\r\n$A\r\nx", 8), Abschnitt::Armeen);

    const std::string ohne = "H.L 3 12 A+\r\nkein $ Marker\r\n$";
    for (int pos : {0, 10, 20, static_cast<int>(ohne.size()), 1000})
        EXPECT_EQ(AbschnittBeiPosition(ohne, pos), Abschnitt::Unbekannt) << pos;
    EXPECT_EQ(AbschnittBeiPosition("", 0), Abschnitt::Unbekannt);

    // A section longer than a million characters still belongs to its marker.
    std::string lang = "$N\r\n" + std::string(1200000, 'x');
    EXPECT_EQ(AbschnittBeiPosition(lang, static_cast<int>(lang.size())), Abschnitt::Nachrichten);
}

TEST_F(SpielzugCheck, ZeileBeiPosition) {
    // a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11, length 12
    const std::string text = "ab\r\ncd\r\n\r\nef";
    struct {
        int pos;
        const char* zeile;
        int nummer;
    } faelle[] = {{0, "ab", 0}, {1, "ab", 0}, {2, "ab", 0}, {3, "cd", 1},  {4, "cd", 1},
                  {6, "cd", 1}, {8, "", 2},   {9, "ef", 3}, {10, "ef", 3}, {12, "ef", 3}};
    for (const auto& f : faelle) {
        EXPECT_EQ(ZeileBeiPosition(text, f.pos), f.zeile) << f.pos;
        EXPECT_EQ(ZeilenNummerBeiPosition(text, f.pos), f.nummer) << f.pos;
    }
    EXPECT_EQ(ZeileBeiPosition(text, -1), "");
    EXPECT_EQ(ZeileBeiPosition(text, 13), "");
    EXPECT_EQ(ZeileBeiPosition("", 0), "");
    EXPECT_EQ(ZeileBeiPosition("nur eine", 3), "nur eine");
    EXPECT_EQ(ZeilenNummerBeiPosition(text, -5), 0);
    EXPECT_EQ(ZeilenNummerBeiPosition(text, 1000), 3);

    EXPECT_EQ(ZeilenAnfang(text, 0), 0);
    EXPECT_EQ(ZeilenAnfang(text, 1), 4);
    EXPECT_EQ(ZeilenAnfang(text, 2), 8);
    EXPECT_EQ(ZeilenAnfang(text, 3), 10);
    EXPECT_EQ(ZeilenAnfang(text, 4), 12);
    for (int z = 0; z < 4; ++z)
        EXPECT_EQ(ZeilenNummerBeiPosition(text, ZeilenAnfang(text, z)), z) << z;
}

TEST_F(SpielzugCheck, CrZwischen) {
    const std::string text = "ab\r\ncd\r\n\r\nef";
    EXPECT_TRUE(CrZwischen(text, 1, 4));
    EXPECT_TRUE(CrZwischen(text, 4, 1));
    EXPECT_TRUE(CrZwischen(text, 2, 4)); // a line break typed at the end of "ab"
    EXPECT_FALSE(CrZwischen(text, 0, 2));
    EXPECT_FALSE(CrZwischen(text, 4, 6));
    EXPECT_FALSE(CrZwischen(text, 6, 6));
    EXPECT_FALSE(CrZwischen(text, 10, 50));
    EXPECT_FALSE(CrZwischen(text, -5, 0));
}
