// The weekly army sightings: start armies, own army lines with their fields, neighbour lines,
// sightings, losses, carried-over positions, own-territory sightings and the end army table.
#include "TestSitzung.h"

#include "result/Ergebnis.h"
#include "result/ErgebnisArmeen.h"
#include "tools/Logfile.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Eigen = 5;

// A result text as the file holds it (DOS code page), with the cursor at its start.
TErgebnisText Text(const std::string& s) {
    return ErgebnisTextAus(s);
}

// One week's section: header, events, sightings, end.
std::string Woche(int w, const std::string& ereignisse, const std::string& sichtungen) {
    char kopf[32];
    std::snprintf(kopf, sizeof kopf, "W%02d ;  Woche %d\n", w, w);
    return std::string(kopf) + "Ereignisse:\n" + ereignisse + "Sichtungen:\n" + sichtungen +
           "Sicht Ende\n";
}

// A 20 x 20 plain-land world of realm 5 with its home at (10, 10).
void Welt(TestSitzung& t) {
    t.Welt(20, 20, Eigen, 10, 10);
}

// A position in own-realm coordinates, as the result writes it.
TPosition P(const std::string& text) {
    return PosAus(text);
}

TArmeeId Id(const std::string& text) {
    return IdAus(text);
}

TArmee Armee(const TArmeeId& id) {
    TArmee a;
    GetArmee(id, a);
    return a;
}

TArmee Armee(const std::string& text) {
    return Armee(Id(text));
}

bool Bekannt(const std::string& text) {
    return Armee(text).Selbst != 0;
}

// An army of the register with a count and a position in one week.
void Lege(const std::string& id, int w, int32_t anzahl, const TPosition& pos) {
    TArmee a;
    GetArmee(Id(id), a);
    if (a.Selbst == 0) {
        a = LeerArmee;
        a.Id = Id(id);
    }
    a.Anzahl[w] = anzahl;
    a.Pos[w] = pos;
    SetArmee(a);
}

bool Gleich(const TPosition& a, const TPosition& b) {
    return a.X == b.X && a.Y == b.Y;
}

std::string Text(const TPosition& p) {
    return std::to_string(p.X) + "," + std::to_string(p.Y);
}

TSeiten Seiten(std::initializer_list<int> seiten) {
    TSeiten s = 0;
    for (int k : seiten) s |= Seite(k);
    return s;
}

void SetzeFeld(const TPosition& p, void (*aendern)(TFeld&)) {
    TFeld f = GetOFeld(p);
    aendern(f);
    SetOFeld(p, f);
}

} // namespace

// Each test starts with its own session and the plain-land world; a table whose rows need a
// fresh world each binds a session of its own for the row.
class ErgebnisArmeen : public ::testing::Test {
protected:
    ErgebnisArmeen() { Welt(t); }
    TestSitzung t;
};

// ---------------------------------------------------------------------------------------------
// Start armies

TEST_F(ErgebnisArmeen, StartArmeenLiestDieListeMitPositionUndTraeger) {
    Lege("03.K.L 9", StartWoche, 10, P("1/1")); // from an earlier evaluation: gone afterwards
    TErgebnisText e = Text("Spielzug: 4\n"
                           "Start Armeen:\n"
                           "K.L  3 150 2/0\n"
                           "K.L  4 80 05.S.M 1\n"
                           "\n"
                           "Kaputt 7 7/7\n"
                           "K.L  0 99 1/0\n"
                           "K.L  6 10 1/0\n"
                           "07.R.M 12 300 -3/2\n"
                           "K.L  6 20 4/0\n"
                           "Ende Armeen\n"
                           "K.L  8 50 1/0\n");
    StartArmeen(e);

    EXPECT_EQ(ArmeeAnzahl(), 4u);
    EXPECT_FALSE(Bekannt("03.K.L 9"));
    TArmee a = Armee("K.L 3");
    EXPECT_EQ(a.Anzahl[StartWoche], 150);
    EXPECT_TRUE(Gleich(a.Pos[StartWoche], P("2/0"))) << Text(a.Pos[StartWoche]);
    EXPECT_EQ(a.Anzahl[1], -1);

    TArmee c = Armee("K.L 4");
    EXPECT_EQ(c.Anzahl[StartWoche], 80);
    EXPECT_FALSE(HatFeld(c.Pos[StartWoche]));
    EXPECT_EQ(c.Transport, Id("05.S.M 1"));

    TArmee f = Armee("07.R.M 12");
    EXPECT_EQ(f.Anzahl[StartWoche], 300);
    EXPECT_TRUE(Gleich(f.Pos[StartWoche], P("-3/2")));

    // A designation listed twice keeps the second line; number 0 and broken lines store
    // nothing, and the list ends at "Ende Armeen".
    TArmee d = Armee("K.L 6");
    EXPECT_EQ(d.Anzahl[StartWoche], 20);
    EXPECT_TRUE(Gleich(d.Pos[StartWoche], P("4/0")));
    EXPECT_FALSE(Bekannt("K.L 8"));
    EXPECT_EQ(LeseZeile(e), "K.L  8 50 1/0");
}

// The game numbers armies from 1: a line whose number is negative (the list runs on to the end of
// the text without "Ende Armeen", so sighting lines are read as well) stores no army.
TEST_F(ErgebnisArmeen, StartArmeenNimmtKeineNegativeNummer) {
    TErgebnisText e = Text("Start Armeen:\n"
                           "K.L -3 40 1/0\n"
                           "R.M  -3 : 5/4: tla 7 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                           "07.R.M -12 300 -3/2\n"
                           "K.L  5 60 2/0\n");
    StartArmeen(e);
    ASSERT_EQ(ArmeeAnzahl(), 1u);
    EXPECT_EQ(ArmeeAnStelle(0).Id, Id("K.L 5"));
    EXPECT_EQ(ArmeeAnStelle(0).Anzahl[StartWoche], 60);
}

TEST_F(ErgebnisArmeen, StartArmeenOhneUeberschriftLeertNurDasRegister) {
    Lege("03.K.L 9", StartWoche, 10, P("1/1"));
    TErgebnisText e = Text("K.L  3 150 2/0\nEnde Armeen\n");
    StartArmeen(e);
    EXPECT_EQ(ArmeeAnzahl(), 0u);
    EXPECT_EQ(HolePos(e), 0);
}

// ---------------------------------------------------------------------------------------------
// Own army lines and the fields they describe

TEST_F(ErgebnisArmeen, EigeneArmeeSetztPositionAnzahlUndFeld) {
    Lege("K.L 3", 2, 140, P("0/0"));
    // The field had marks on sides that the result no longer shows.
    SetzeFeld(P("2/0"), [](TFeld& f) {
        f.Strasse = Seiten({2, 5});
        f.Fluss = Seiten({1});
    });
    TErgebnisText e = Text(Woche(3, "",
                                 "K.L  3: 2/0: hwa 7 BRG L 1: S 2: - 3: WF 4: B 5: - 6: SWBF\n"
                                 "K.L  5: 4/0: tla 2 --- 1: - 2: - 3: - 4: - 5: S 6: -\n"));
    LeseWoche(e, 3);

    // The count of week 2 carries on; an army the start list did not have is added.
    TArmee a = Armee("K.L 3");
    EXPECT_EQ(a.Anzahl[3], 140);
    EXPECT_TRUE(Gleich(a.Pos[3], P("2/0")));
    TArmee neu = Armee("K.L 5");
    ASSERT_NE(neu.Selbst, 0u);
    EXPECT_TRUE(Gleich(neu.Pos[3], P("4/0")));
    EXPECT_EQ(neu.Anzahl[3], -1);

    TFeld f = GetOFeld(P("2/0"));
    EXPECT_EQ(f.Gelaende, Gel::Wald);
    EXPECT_EQ(f.Hoehe, 2);
    EXPECT_EQ(f.Reich, 7);
    EXPECT_EQ(f.Bauwerk, 1);
    EXPECT_EQ(f.Zustand, 1);
    EXPECT_EQ(f.Strasse, Seiten({1, 6}));
    EXPECT_EQ(f.Wall, Seiten({3, 6}));
    EXPECT_EQ(f.Fluss, Seiten({3, 6}));
    EXPECT_EQ(f.Bruecke, Seiten({4, 6}));

    TFeld g = GetOFeld(P("4/0"));
    EXPECT_EQ(g.Gelaende, Gel::Ebene);
    EXPECT_EQ(g.Reich, 2);
    EXPECT_EQ(g.Bauwerk, 0);
    EXPECT_EQ(g.Strasse, Seiten({5}));

    // After the week the own fields are cleared, their neighbours stay marked as in view.
    EXPECT_EQ(f.HelpInfo, 0);
    EXPECT_EQ(g.HelpInfo, 0);
    for (int d = 1; d <= 6; ++d) {
        TPosition n = NachbarPos(P("4/0"), d);
        if (Gleich(n, P("2/0"))) continue;
        EXPECT_EQ(GetOFeld(n).HelpInfo, 4) << d;
    }
    EXPECT_EQ(GetOFeld(P("8/0")).HelpInfo, 0);
}

TEST_F(ErgebnisArmeen, ZustandsbuchstabenUndWasserfeld) {
    struct Fall {
        const char* teil;
        uint8_t gelaende, bauwerk, zustand;
        int32_t reich;
    };
    const Fall faelle[] = {
        {"hwa 3 STD I 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 2, 0, 3},
        {"hwa 3 FES S 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 3, 2, 3},
        {"hwa 3 TPL R 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 8, 3, 3},
        // An unknown letter keeps the state the field had.
        {"hwa 3 MIN X 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 9, 2, 3},
        // Water: no realm, building or marks are read; the field keeps them.
        {"was 9 BRG I", Gel::Wasser, 4, 2, 11},
        // A realm the map cannot hold (seven bits) keeps the field's realm, not some other one.
        {"hwa 100 STD I 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 2, 0, 100},
        {"hwa 101 STD I 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 2, 0, 11},
        {"hwa -1 STD I 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 2, 0, 11},
        {"hwa 135 STD I 1: - 2: - 3: - 4: - 5: - 6: -", Gel::Wald, 2, 0, 11},
    };
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        SetzeFeld(P("1/0"), [](TFeld& x) {
            x.Zustand = 2;
            x.Bauwerk = 4;
            x.Reich = 11;
            x.Wall = Seiten({2});
        });
        TErgebnisText e = Text(Woche(1, "", std::string("K.L 1: 1/0: ") + f.teil + "\n"));
        LeseWoche(e, 1);
        TFeld x = GetOFeld(P("1/0"));
        EXPECT_EQ(x.Gelaende, f.gelaende) << f.teil;
        EXPECT_EQ(x.Bauwerk, f.bauwerk) << f.teil;
        EXPECT_EQ(x.Zustand, f.zustand) << f.teil;
        EXPECT_EQ(x.Reich, f.reich) << f.teil;
        EXPECT_EQ(x.Wall, f.gelaende == Gel::Wasser ? Seiten({2}) : 0) << f.teil;
    }
}

TEST_F(ErgebnisArmeen, EigeneArmeeOhneFeldteilAendertNurDieHilfsbits) {
    SetzeFeld(P("1/0"), [](TFeld& f) {
        f.Gelaende = Gel::Sumpf;
        f.Strasse = Seiten({3});
    });
    const TFeld vorher = GetOFeld(P("1/0"));
    // No field part; then a line without ":" after the designation, which is no position.
    TErgebnisText e = Text(Woche(1, "", "K.L 1: 1/0\nK.L 2 1/0: was\n"));
    LeseWoche(e, 1);
    EXPECT_EQ(GetOFeld(P("1/0")), vorher);
    EXPECT_TRUE(Gleich(Armee("K.L 1").Pos[1], P("1/0")));
    EXPECT_FALSE(Bekannt("K.L 2"));
}

TEST_F(ErgebnisArmeen, GetrageneArmeeHatKeinePositionUndKenntIhrenTraeger) {
    Lege("K.L 4", StartWoche, 80, KeinePos);
    Lege("S.M 1", StartWoche, 20, P("3/0"));
    TErgebnisText e = Text(Woche(1, "",
                                 "S.M  1: 3/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                 "K.L  4: S.M  1\n"));
    LeseWoche(e, 1);
    TArmee c = Armee("K.L 4");
    EXPECT_FALSE(HatFeld(c.Pos[1]));
    EXPECT_EQ(c.Anzahl[1], 80);
    EXPECT_EQ(c.Transport, Id("S.M 1"));
    TArmee s = Armee("S.M 1");
    EXPECT_EQ(s.Transport, Id("K.L 4"));
    EXPECT_TRUE(Gleich(s.Pos[1], P("3/0")));
    EXPECT_EQ(s.Anzahl[1], 20);
}

TEST_F(ErgebnisArmeen, NachbarzeileBeschreibtDasFeldUndSeineZugewandteSeite) {
    // East of 0/0 lies 1/0; seen from there the side that faces back is 5.
    const TPosition nachbar = P("1/0");
    ASSERT_TRUE(Gleich(NachbarPos(P("0/0"), 2), nachbar));
    SetzeFeld(nachbar, [](TFeld& f) {
        f.Strasse = Seiten({1, 5});
        f.Fluss = Seiten({5});
        f.Wall = Seiten({2});
    });
    TErgebnisText e = Text(Woche(2, "",
                                 // Before any own army: ignored.
                                 "R2: 6/0: bds 1 --- F\n"
                                 "K.L  1: 0/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                 "R2: 1/0: tst 9 STD WB\n"
                                 // A side that is no side changes no marks; a cut position
                                 // changes nothing.
                                 "R9: 0/2: hst 4 MIN WSBF\n"
                                 "R3: 0/\n"));
    LeseWoche(e, 2);
    TFeld f = GetOFeld(nachbar);
    EXPECT_EQ(f.Gelaende, Gel::Steppe);
    EXPECT_EQ(f.Hoehe, 1);
    EXPECT_EQ(f.Reich, 9);
    EXPECT_EQ(f.Bauwerk, 2);
    EXPECT_EQ(f.Strasse, Seiten({1}));
    EXPECT_EQ(f.Fluss, 0);
    EXPECT_EQ(f.Wall, Seiten({2, 5}));
    EXPECT_EQ(f.Bruecke, Seiten({5}));
    EXPECT_EQ(f.HelpInfo, 6); // in view and described, no sighting read

    EXPECT_EQ(GetOFeld(P("6/0")), GetOFeld(P("7/0")));

    TFeld g = GetOFeld(P("0/2"));
    EXPECT_EQ(g.Gelaende, Gel::Steppe);
    EXPECT_EQ(g.Hoehe, 2);
    EXPECT_EQ(g.Reich, 4);
    EXPECT_EQ(g.Bauwerk, 9);
    EXPECT_EQ(g.Wall | g.Strasse | g.Bruecke | g.Fluss, 0);
    EXPECT_EQ(g.HelpInfo, 2);
}

// A neighbour line names the realm and the building of a land field; the reef, the last of the
// water terrains, has neither.
TEST_F(ErgebnisArmeen, NachbarzeileLiestReichUndBauwerkNurAufLand) {
    struct Fall {
        const char* gelaende;
        uint8_t art;
        bool land;
    };
    const Fall faelle[] = {{"rif", Gel::Riff, false}, {"tla", Gel::Ebene, true}};
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        SetzeFeld(P("1/0"), [](TFeld& x) {
            x.Reich = 11;
            x.Bauwerk = 4;
        });
        TErgebnisText e = Text(Woche(2, "",
                                     "K.L  1: 0/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                     "R2: 1/0: " +
                                         std::string(f.gelaende) + " 9 STD -\n"));
        LeseWoche(e, 2);
        const TFeld x = GetOFeld(P("1/0"));
        EXPECT_EQ(x.Gelaende, f.art) << f.gelaende;
        EXPECT_EQ(x.Reich, f.land ? 9 : 11) << f.gelaende;
        EXPECT_EQ(x.Bauwerk, f.land ? 2 : 4) << f.gelaende;
    }
}

// ---------------------------------------------------------------------------------------------
// Sightings

TEST_F(ErgebnisArmeen, UnbekannteArmeenWerdenDerReiheNachNummeriert) {
    TErgebnisText e = Text(Woche(1, "",
                                 "K.L  1: 0/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                 "A: 07.K.M ??? 200 07.K.M ??? 150 03.H.L 4 75\n"
                                 "K.L  2: 4/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                 "A: -\n"
                                 "K.L  3: 8/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                 "A: ???.S.M ??? 10\n"));
    LeseWoche(e, 1);
    TArmee a1 = Armee("07.K.M 1"), a2 = Armee("07.K.M 2"), h = Armee("03.H.L 4");
    EXPECT_EQ(a1.Anzahl[1], 200);
    EXPECT_EQ(a2.Anzahl[1], 150);
    EXPECT_EQ(h.Anzahl[1], 75);
    EXPECT_TRUE(Gleich(a1.Pos[1], P("0/0")));
    EXPECT_TRUE(Gleich(h.Pos[1], P("0/0")));
    TArmeeId s = Id("S.M 3");
    s.Reich = -1;
    TArmee u;
    GetArmee(s, u);
    EXPECT_EQ(u.Anzahl[1], 10);
    EXPECT_EQ(Akt().ergebnis.NaechsteArmeeNr, 4);
    // Three own armies and four sighted ones: "A: -" stored nothing.
    EXPECT_EQ(ArmeeAnzahl(), 7u);
}

TEST_F(ErgebnisArmeen, UnbekannteArmeeUeberschreibtKeineBekannte) {
    Lege("07.K.M 1", StartWoche, 500, P("6/0"));
    ArmeeSichtung(P("1/0"), "A: 07.K.M ??? 200", 3);
    TArmee alt = Armee("07.K.M 1");
    EXPECT_EQ(alt.Anzahl[StartWoche], 500);
    EXPECT_EQ(alt.Anzahl[3], -1);
    TArmee neu = Armee("07.K.M 2");
    EXPECT_EQ(neu.Anzahl[3], 200);
    EXPECT_TRUE(Gleich(neu.Pos[3], P("1/0")));
    EXPECT_EQ(Akt().ergebnis.NaechsteArmeeNr, 3);
}

// The numbers given to armies without one run up to the largest number, then start at 1 again.
TEST_F(ErgebnisArmeen, UnbekannteArmeenNummernBeginnenNachDerGroesstenWiederBeiEins) {
    Akt().ergebnis.NaechsteArmeeNr = INT32_MAX - 1;
    ArmeeSichtung(P("1/0"), "A: 07.K.M ??? 10 07.K.M ??? 20 07.K.M ??? 30", 3);
    EXPECT_EQ(Armee(ArmeeId(7, 0, 1, INT32_MAX - 1)).Anzahl[3], 10);
    EXPECT_EQ(Armee(ArmeeId(7, 0, 1, INT32_MAX)).Anzahl[3], 20);
    EXPECT_EQ(Armee(ArmeeId(7, 0, 1, 1)).Anzahl[3], 30);
    EXPECT_EQ(Akt().ergebnis.NaechsteArmeeNr, 2);
    EXPECT_EQ(ArmeeAnzahl(), 3u);
}

// The line readers take the weeks of a turn, start and end position included, and no other.
TEST_F(ErgebnisArmeen, ZeilenleserNehmenJedeWocheDesZuges) {
    struct Fall {
        int woche;
        bool genommen;
    };
    const Fall faelle[] = {
        {StartWoche - 1, false}, {StartWoche, true}, {EndWoche, true}, {Wochen, false}};
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        Lege("K.L 3", 5, 100, P("1/0"));
        const TArmee vorher = Armee("K.L 3");
        VerlustZeile(f.woche, "K.L  3: Neue Anzahl: 55");
        ArmeeSichtung(P("2/0"), "A: 03.H.L 4 75", f.woche);
        const TArmee nachher = Armee("K.L 3");
        for (int w = StartWoche; w <= EndWoche; ++w)
            EXPECT_EQ(nachher.Anzahl[w], w == f.woche ? 55 : vorher.Anzahl[w]) << f.woche;
        EXPECT_EQ(Bekannt("03.H.L 4"), f.genommen) << f.woche;
        EXPECT_EQ(ArmeeAnzahl(), f.genommen ? 2u : 1u) << f.woche;
        if (f.genommen) {
            EXPECT_EQ(Armee("03.H.L 4").Anzahl[f.woche], 75);
            EXPECT_TRUE(Gleich(Armee("03.H.L 4").Pos[f.woche], P("2/0")));
        }
    }
}

TEST_F(ErgebnisArmeen, ArmeeSichtungZeilenformen) {
    struct Fall {
        const char* zeile;
        size_t armeen;
    };
    const Fall faelle[] = {
        {"A: 03.H.L 4 75", 1},
        {": 03.H.L 4 75", 1},
        {"03.H.L 4 75", 0},
        {"A: - 03.H.L 4 75", 0},
        {"A:", 0},
        {"", 0},
        // A pair without its count ends the line; what came before stays.
        {"A: 03.H.L 4 75 03.H.L 5", 1},
        {"A: 03.H.L 4 75 xx 03.H.L 5 3", 1},
    };
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        ArmeeSichtung(P("1/0"), f.zeile, 2);
        EXPECT_EQ(ArmeeAnzahl(), f.armeen) << f.zeile;
        if (f.armeen) {
            EXPECT_EQ(Armee("03.H.L 4").Anzahl[2], 75) << f.zeile;
        }
    }
}

TEST_F(ErgebnisArmeen, LangeSichtungszeilenLesenSichWieKurze) {
    // Sightings spread over long runs of blanks, digits and question marks read as they do on
    // a short line; the count is what ReadInt makes of its digits, unknown (-1) where that is
    // negative.
    const std::string luecke(300, ' ');
    std::string ziffern(200, '1'), kopie = ziffern;
    bool err = false;
    const int32_t gelesen = ReadInt(kopie, err);
    const int32_t gewickelt = gelesen < 0 ? -1 : gelesen;
    struct Fall {
        std::string zeile;
        std::vector<std::pair<const char*, int32_t>> armeen;
    };
    const std::vector<Fall> faelle = {
        {"A: 03.H.L" + luecke + "4" + luecke + "75" + std::string(70, ' ') + "03.H.L 5 6",
         {{"03.H.L 4", 75}, {"03.H.L 5", 6}}},
        {"A: 03.H.L 4 " + ziffern + " 03.H.L 5 6", {{"03.H.L 4", gewickelt}, {"03.H.L 5", 6}}},
        {"A: 03.H.L 4 " + ziffern, {{"03.H.L 4", gewickelt}}},
        {"A: 03.K.L " + std::string(300, '?') + " 5 03.H.L 5 6",
         {{"03.K.L 1", 5}, {"03.H.L 5", 6}}},
        {"A: 03.H.L 4 75 " + std::string(500, 'x') + " 03.H.L 5 6", {{"03.H.L 4", 75}}},
        {"A: 03.H.L 4 75" + luecke + "03.H.L 5", {{"03.H.L 4", 75}}},
    };
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        ArmeeSichtung(P("1/0"), f.zeile, 2);
        EXPECT_EQ(ArmeeAnzahl(), f.armeen.size()) << f.zeile.size();
        for (const auto& [id, anzahl] : f.armeen) EXPECT_EQ(Armee(id).Anzahl[2], anzahl) << id;
    }

    // Random lines of known armies with gaps of any length: each army has the count of its
    // last sighting, as reading the whole line item by item gives.
    std::mt19937 zufall(2024);
    for (int runde = 0; runde < 20; ++runde) {
        TestSitzung frisch;
        Welt(frisch);
        std::string zeile = "A:";
        std::vector<std::pair<std::string, int32_t>> erwartet;
        for (int i = 0; i < 60; ++i) {
            const std::string id = "0" + std::to_string(zufall() % 9 + 1) + ".K.L " +
                                   std::to_string(zufall() % 20 + 1);
            const int32_t anzahl = static_cast<int32_t>(zufall() % 100000);
            zeile += std::string(zufall() % 150 + 1, ' ') + id +
                     std::string(zufall() % 150 + 1, ' ') + std::to_string(anzahl);
            erwartet.emplace_back(id, anzahl);
        }
        ArmeeSichtung(P("1/0"), zeile, 3);
        std::vector<TArmeeId> ids;
        for (const auto& [id, anzahl] : erwartet) {
            ids.push_back(Id(id));
            int32_t letzte = anzahl;
            for (const auto& [id2, anzahl2] : erwartet)
                if (id2 == id) letzte = anzahl2;
            EXPECT_EQ(Armee(id).Anzahl[3], letzte) << runde << " " << id;
        }
        std::sort(ids.begin(), ids.end(),
                  [](const TArmeeId& a, const TArmeeId& b) { return CmpArmeeId(a, b) < 0; });
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        EXPECT_EQ(ArmeeAnzahl(), ids.size()) << runde;
    }
}

TEST_F(ErgebnisArmeen, EineSichtungszeileVielerArmeenBrauchtLineareZeit) {
    // Each sighting was taken from the front of the whole rest of the line, which moved the
    // rest every time: a line of two hundred thousand sightings took minutes.
    std::string zeile = "A:";
    const int anzahl = 200000;
    for (int i = 0; i < anzahl; ++i) zeile += " 07.K.M ??? 5";
    const auto start = std::chrono::steady_clock::now();
    ArmeeSichtung(P("1/0"), zeile, 4);
    const auto dauer = std::chrono::steady_clock::now() - start;
    // One result adds at most MaxUnbekannteArmeen armies without a number; the rest of the line
    // is still read through (and says so).
    EXPECT_EQ(ArmeeAnzahl(), size_t(MaxUnbekannteArmeen));
    EXPECT_EQ(Armee("07.K.M " + std::to_string(MaxUnbekannteArmeen)).Anzahl[4], 5);
    EXPECT_TRUE(AktErgebnis().begrenzt);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(dauer).count(), 10 * Zeitfaktor);
}

TEST_F(ErgebnisArmeen, JedesFeldWirdEinmalGesichtet) {
    const std::string feld = ": tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n";
    // 1/0 lies east of 0/0 and west of 2/0; 3/0 lies east of 2/0.
    ASSERT_TRUE(Gleich(NachbarPos(P("0/0"), 2), P("1/0")));
    ASSERT_TRUE(Gleich(NachbarPos(P("2/0"), 5), P("1/0")));
    ASSERT_TRUE(Gleich(NachbarPos(P("2/0"), 2), P("3/0")));
    TErgebnisText e = Text(Woche(4, "",
                                 // Two own armies on one field: the second one's sighting of
                                 // it is ignored.
                                 "K.L  1: 0/0" + feld + "A: 03.H.L 1 10\n" + //
                                     "K.L  2: 0/0" + feld + "A: 03.H.L 2 20\n" +
                                     // A neighbour in view of two own armies: the first
                                     // report counts.
                                     "R2: 1/0: tla 5 --- -\n"
                                     "A: 03.H.L 3 30\n" +
                                     "K.L  3: 2/0" + feld +
                                     "R5: 1/0: tla 5 --- -\n"
                                     "A: 03.H.L 4 40\n"
                                     // A report about a field with an own army is ignored.
                                     "R2: 3/0: tla 5 --- -\n"
                                     "A: 03.H.L 5 50\n" +
                                     "K.L  4: 3/0" + feld + "A: 03.H.L 6 60\n" +
                                     // A carried army's line ends the reports before it.
                                     "K.L  5: S.M 1\n"
                                     "A: 03.H.L 7 70\n"));
    LeseWoche(e, 4);
    EXPECT_TRUE(Gleich(Armee("03.H.L 1").Pos[4], P("0/0")));
    EXPECT_FALSE(Bekannt("03.H.L 2"));
    EXPECT_TRUE(Gleich(Armee("03.H.L 3").Pos[4], P("1/0")));
    EXPECT_EQ(Armee("03.H.L 3").Anzahl[4], 30);
    EXPECT_FALSE(Bekannt("03.H.L 4"));
    EXPECT_FALSE(Bekannt("03.H.L 5"));
    EXPECT_TRUE(Gleich(Armee("03.H.L 6").Pos[4], P("3/0")));
    EXPECT_FALSE(Bekannt("03.H.L 7"));
}

// The sightings change the fields' help bits straight in the map's storage; while the map's log
// is on they go through the logged accessors. Both ways leave the same map and register, and the
// log shows the accesses to the fields around an own army.
TEST(ErgebnisArmeenHilfsbits, MitUndOhneKartenLogDieselbeKarte) {
    const std::string feld = ": tla 5 --- 1:- 2:S 3:- 4:F 5:- 6:W\n";
    const std::string woche =
        Woche(4, "",
              "K.L  1: 0/0" + feld + "A: 03.H.L 1 10 03.K.M ??? 5\n" +
                  "R2: 1/0: hwa 3 --- S\nA: 03.H.L 3 30\n" + "K.L  2: 2/0" + feld +
                  "R5: 1/0: tla 5 --- -\nA: 03.H.L 4 40\n" + "R3: 2/-1: tla 5 --- -\n" +
                  // At the edge of the map: a row beyond it has no fields.
                  "K.L  3: 0/10" + feld + "R1: 0/11: tla 5 --- -\nA: 03.H.L 5 50\n" +
                  "K.L  4: S.M 1\nA: 03.H.L 7 70\n");
    struct Stand {
        std::vector<TFeld> felder;
        std::vector<std::pair<TPosition, int32_t>> armeen;
        bool geaendert = false;
        std::vector<std::string> log;
        TPosition osten; // the neighbour east of the first own army
    };
    auto auswerten = [&](bool kartenLog) {
        TestSitzung t;
        Welt(t);
        Lege("03.H.L 3", 3, 30, P("1/0"));
        SetKarteGeaendert(false);
        if (kartenLog) {
            EXPECT_TRUE(OpenLog("velm.log", 1u << LogQuelle::ChgKarte));
        }
        TErgebnisText e = Text(woche);
        LeseWoche(e, 4);
        if (kartenLog) CloseLog(LogQuelle::ChgKarte);
        Stand s;
        s.geaendert = KarteGeaendert();
        s.log = t.s.konsole.logZeilen;
        s.osten = NachbarPos(P("0/0"), 2);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) s.felder.push_back(GetOFeld(x, y));
        for (size_t i = 0; i < ArmeeAnzahl(); ++i)
            s.armeen.emplace_back(ArmeeAnStelle(i).Pos[4], ArmeeAnStelle(i).Anzahl[4]);
        return s;
    };
    const Stand ohne = auswerten(false), mit = auswerten(true);
    EXPECT_TRUE(ohne.log.empty());
    EXPECT_TRUE(ohne.geaendert);
    EXPECT_EQ(mit.geaendert, ohne.geaendert);
    ASSERT_EQ(mit.felder.size(), ohne.felder.size());
    for (size_t i = 0; i < ohne.felder.size(); ++i)
        EXPECT_EQ(mit.felder[i], ohne.felder[i]) << "Feld " << i % 20 << "/" << i / 20;
    ASSERT_EQ(mit.armeen.size(), ohne.armeen.size());
    for (size_t i = 0; i < ohne.armeen.size(); ++i) {
        EXPECT_TRUE(Gleich(mit.armeen[i].first, ohne.armeen[i].first)) << i;
        EXPECT_EQ(mit.armeen[i].second, ohne.armeen[i].second) << i;
    }
    // The neighbour east of the first own army is read and written through the accessors while
    // the log is on.
    const TPosition& osten = mit.osten;
    char x[16], y[16];
    std::snprintf(x, sizeof x, "mapX :%6d", osten.X);
    std::snprintf(y, sizeof y, "mapY :%6d", osten.Y);
    size_t get = 0, set = 0;
    for (size_t i = 0; i + 2 < mit.log.size(); ++i)
        if (mit.log[i + 1] == x && mit.log[i + 2] == y) {
            get += mit.log[i] == "ChgKarte    : GetOFeld";
            set += mit.log[i] == "ChgKarte    : SetOFeld";
        }
    EXPECT_GE(get, 2u);
    EXPECT_GE(set, 2u);
}

// ---------------------------------------------------------------------------------------------
// Losses

TEST_F(ErgebnisArmeen, VerlustZeilen) {
    struct Fall {
        std::string zeile;
        int32_t anzahl;
    };
    const Fall faelle[] = {
        {"05.K.L  3 wurde aufgerieben", 0},
        {"K.L  3: Neue Anzahl: 120", 120},
        {W("K.L  3: Neue Stärke: 90"), 90},
        {W("K.L  3: Neue Anzahl: 70, Neue Stärke: 90"), 70},
        {"K.L  3 hat 20 verloren. Neue Anzahl  :  55 Mann", 55},
        {"K.L  3: Neue Anzahl: -5", 100},
        {"K.L  3: Neue Anzahl 77", 100},
        {"K.L  3: Neue Anzahl: viele", 100},
        {"Die Armee K.L 3 wurde aufgerieben", 100},
        {"K.L  3 aufger", 100},
    };
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        Lege("K.L 3", 6, 100, P("1/0"));
        VerlustZeile(6, f.zeile);
        EXPECT_EQ(Armee("K.L 3").Anzahl[6], f.anzahl) << f.zeile;
        EXPECT_EQ(Armee("K.L 3").Anzahl[5], -1) << f.zeile;
    }
}

TEST_F(ErgebnisArmeen, VerlustEinerUnbekanntenArmeeAendertNichts) {
    Lege("K.L 3", 6, 100, P("1/0"));
    VerlustZeile(6, "K.L  4: Neue Anzahl: 120");
    VerlustZeile(6, "07.K.L  3 wurde aufgerieben");
    EXPECT_EQ(ArmeeAnzahl(), 1u);
    EXPECT_EQ(Armee("K.L 3").Anzahl[6], 100);
}

TEST_F(ErgebnisArmeen, VerlustImEreignisteilGiltVorDerEigenenZeile) {
    // The week's events come in the DOS code page: 0x84 is "ä". An army wiped out in the events
    // may still have its own line in the sightings: it keeps the count 0 of the events, which is
    // no missing count to be carried on from the week before.
    struct Fall {
        const char* ereignis;
        const char* kopie; // the line in ERGEBNIS.DAT, UTF-8
        int32_t anzahl;
    };
    const Fall faelle[] = {
        {"K.L  3: Neue St\x84rke: 64\n", "K.L  3: Neue Stärke: 64", 64},
        {"05.K.L  3 wurde aufgerieben\n", "05.K.L  3 wurde aufgerieben", 0},
    };
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        Lege("K.L 3", 1, 100, P("0/0"));
        TErgebnisText e =
            Text(Woche(2, f.ereignis, "K.L  3: 1/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"));
        LeseWoche(e, 2);
        EXPECT_EQ(Armee("K.L 3").Anzahl[2], f.anzahl) << f.kopie;
        EXPECT_TRUE(Gleich(Armee("K.L 3").Pos[2], P("1/0"))) << f.kopie;
        EXPECT_NE(frisch.Lies(ErgebnisDatei).find("#$WOCHE=2\r\n" + W(f.kopie) + "\r\n"),
                  std::string::npos)
            << f.kopie;
    }
}

// ---------------------------------------------------------------------------------------------
// Positions carried over from the week before

TEST_F(ErgebnisArmeen, AltSichtungenNachHilfsbits) {
    struct Fall {
        uint8_t help;
        bool behalten;
    };
    // 4: in view but neither described nor reported; bit 0: an own army stood there.
    const Fall faelle[] = {{0, false}, {1, true},  {2, false}, {4, true},
                           {5, true},  {6, false}, {7, true}};
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        Lege("03.H.L 1", 4, 75, P("2/0"));
        TFeld feld = GetOFeld(P("2/0"));
        feld.HelpInfo = f.help;
        SetOFeld(P("2/0"), feld);
        AltSichtungen(5);
        TArmee a = Armee("03.H.L 1");
        EXPECT_EQ(HatFeld(a.Pos[5]), f.behalten) << int(f.help);
        EXPECT_EQ(a.Anzahl[5], f.behalten ? 75 : -1) << int(f.help);
        if (f.behalten) {
            EXPECT_TRUE(Gleich(a.Pos[5], P("2/0")));
        }
    }
}

TEST_F(ErgebnisArmeen, AltSichtungenRegelnDerWochen) {
    TFeld feld = GetOFeld(P("2/0"));
    feld.HelpInfo = 4;
    SetOFeld(P("2/0"), feld);
    Lege("03.H.L 1", StartWoche, 75, P("2/0"));
    Lege("03.H.L 2", 7, 30, P("2/0"));
    Lege("03.H.L 2", 8, 35, P("4/0")); // a position of its own this week
    AltSichtungen(1);                  // the first week has no week before it to carry
    AltSichtungen(8);
    EXPECT_FALSE(HatFeld(Armee("03.H.L 1").Pos[1]));
    EXPECT_TRUE(Gleich(Armee("03.H.L 2").Pos[8], P("4/0")));
    EXPECT_EQ(Armee("03.H.L 2").Anzahl[8], 35);
    // Week 2 is the first that has a week before it.
    Lege("03.H.L 5", 1, 15, P("2/0"));
    AltSichtungen(2);
    EXPECT_TRUE(Gleich(Armee("03.H.L 5").Pos[2], P("2/0")));
    EXPECT_EQ(Armee("03.H.L 5").Anzahl[2], 15);

    // At the end of the turn an army without a count keeps its week-13 place; a count of 0
    // (gone) does not.
    ClrHelpInfo();
    Lege("03.H.L 3", LetzteZugWoche, 20, P("6/0"));
    Lege("03.H.L 4", LetzteZugWoche, 40, P("6/0"));
    Lege("03.H.L 4", EndWoche, 0, KeinePos);
    AltSichtungen(EndWoche);
    EXPECT_TRUE(Gleich(Armee("03.H.L 3").Pos[EndWoche], P("6/0")));
    EXPECT_EQ(Armee("03.H.L 3").Anzahl[EndWoche], 20);
    EXPECT_FALSE(HatFeld(Armee("03.H.L 4").Pos[EndWoche]));
    EXPECT_EQ(Armee("03.H.L 4").Anzahl[EndWoche], 0);
    // Only the end position does so: in the last week of the turn an army out of view is not
    // carried on from the week before.
    Lege("03.H.L 6", LetzteZugWoche - 1, 20, P("8/0"));
    AltSichtungen(LetzteZugWoche);
    EXPECT_FALSE(HatFeld(Armee("03.H.L 6").Pos[LetzteZugWoche]));
    EXPECT_EQ(Armee("03.H.L 6").Anzahl[LetzteZugWoche], -1);
}

TEST_F(ErgebnisArmeen, FremdeArmeeNebenEigenerBehaeltIhrePosition) {
    const std::string feld = ": tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n";
    ASSERT_TRUE(Gleich(NachbarPos(P("0/0"), 5), P("-1/0")));
    Lege("03.H.L 1", 4, 75, P("1/0"));  // next to the own army, not described: stays
    Lege("03.H.L 2", 4, 60, P("-1/0")); // described by a neighbour line without it: gone
    Lege("03.H.L 3", 4, 50, P("8/0"));  // out of view: unknown
    TErgebnisText e = Text(Woche(5, "", "K.L  1: 0/0" + feld + "R5: -1/0: tla 5 --- -\n"));
    LeseWoche(e, 5);
    TArmee a = Armee("03.H.L 1");
    EXPECT_TRUE(Gleich(a.Pos[5], P("1/0")));
    EXPECT_EQ(a.Anzahl[5], 75);
    EXPECT_FALSE(HatFeld(Armee("03.H.L 2").Pos[5]));
    EXPECT_FALSE(HatFeld(Armee("03.H.L 3").Pos[5]));
}

TEST_F(ErgebnisArmeen, ClrHelpInfoLoeschtNurDieHilfsbits) {
    std::vector<TPosition> felder;
    for (int x : {0, 19})
        for (int y : {0, 7, 19}) {
            TPosition p = KeinePos;
            p.X = x;
            p.Y = y;
            TFeld f = GetOFeld(p);
            f.HelpInfo = 7;
            f.Reich = 3;
            f.Strasse = Seiten({2});
            SetOFeld(p, f);
            felder.push_back(p);
        }
    ClrHelpInfo();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(GetOFeld(x, y).HelpInfo, 0) << x << "," << y;
    for (const TPosition& p : felder) {
        EXPECT_EQ(GetOFeld(p).Reich, 3);
        EXPECT_EQ(GetOFeld(p).Strasse, Seiten({2}));
    }
}

// ---------------------------------------------------------------------------------------------
// Weeks in sequence

TEST_F(ErgebnisArmeen, WochenNacheinanderUndFehlendeWoche) {
    const std::string feld = ": tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n";
    TErgebnisText e = Text("Start Armeen:\nK.L  1 150 0/0\nEnde Armeen\n" +
                           Woche(1, "K.L  1: Neue Anzahl: 140\n", "K.L  1: 1/0" + feld) +
                           Woche(3, "", "K.L  1: 2/0" + feld) +
                           Woche(12, "", "K.L  1: 3/0" + feld) + "Armee  Anzahl\n");
    StartArmeen(e);
    Akt().ergebnis.Fortschritt = 0;
    for (int w = ErsteZugWoche; w <= LetzteZugWoche; ++w) {
        LeseWoche(e, w);
        ClrHelpInfo();
    }
    TArmee a = Armee("K.L 1");
    EXPECT_EQ(a.Anzahl[1], 140);
    EXPECT_TRUE(Gleich(a.Pos[1], P("1/0")));
    // Week 2 is missing: nothing is read for it, and week 3 has no count to carry on.
    EXPECT_FALSE(HatFeld(a.Pos[2]));
    EXPECT_EQ(a.Anzahl[2], -1);
    EXPECT_TRUE(Gleich(a.Pos[3], P("2/0")));
    EXPECT_EQ(a.Anzahl[3], -1);
    EXPECT_TRUE(Gleich(a.Pos[12], P("3/0")));
    // Three weeks found, six progress steps each.
    EXPECT_EQ(Akt().ergebnis.Fortschritt, 18);
    // The end table is still ahead of the cursor.
    EXPECT_TRUE(SucheText(e, "Armee  Anzahl"));
    const std::string dat = t.Lies(ErgebnisDatei);
    EXPECT_NE(dat.find("#$WOCHE=12"), std::string::npos);
    EXPECT_EQ(dat.find("#$WOCHE=2\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// End of the turn

TEST_F(ErgebnisArmeen, EigeneSichtungen) {
    for (const char* p : {"2/0", "4/0"}) SetzeFeld(P(p), [](TFeld& f) { f.Reich = Eigen; });
    Lege("03.H.L 1", LetzteZugWoche, 75, P("2/0")); // foreign, on own land, not listed again: gone
    Lege("03.H.L 2", LetzteZugWoche, 60, P("6/0")); // foreign land: untouched
    Lege("K.L 1", LetzteZugWoche, 100, P("2/0"));   // own army: untouched
    Lege("03.H.L 3", LetzteZugWoche, 30, P("4/0")); // listed again below
    TErgebnisText e = Text("Sichtungen auf eigenem Gebiet:\n"
                           "Feld 4/0:\n"
                           "  A: 03.H.L 3 25 03.K.L ??? 10\n"
                           "Feld 8/0\n"
                           "Anderes\n"
                           "A: 03.H.L 4 40\n"
                           "Ertr\x84ge:\n"
                           "A: 03.H.L 5 50\n");
    LeseEigeneSichtungen(e);
    TArmee a1 = Armee("03.H.L 1");
    EXPECT_EQ(a1.Anzahl[EndWoche], 0);
    EXPECT_TRUE(Gleich(a1.Pos[EndWoche], P("2/0")));
    EXPECT_EQ(Armee("03.H.L 2").Anzahl[EndWoche], -1);
    EXPECT_FALSE(HatFeld(Armee("03.H.L 2").Pos[EndWoche]));
    EXPECT_EQ(Armee("K.L 1").Anzahl[EndWoche], -1);
    EXPECT_EQ(Armee("03.H.L 3").Anzahl[EndWoche], 25);
    EXPECT_EQ(Armee("03.K.L 1").Anzahl[EndWoche], 10);
    EXPECT_TRUE(Gleich(Armee("03.H.L 4").Pos[EndWoche], P("8/0")));
    EXPECT_FALSE(Bekannt("03.H.L 5"));
    // The next reader finds its heading on the line that ended this one.
    EXPECT_TRUE(SucheText(e, W("Erträge:")));
}

TEST_F(ErgebnisArmeen, EigeneSichtungenEndenAnEinemUnlesbarenFeld) {
    TErgebnisText e = Text("Sichtungen auf eigenem Gebiet:\n"
                           "Feld 2/0\nA: 03.H.L 1 10\n"
                           "Feld Nord\nA: 03.H.L 2 20\n");
    LeseEigeneSichtungen(e);
    EXPECT_EQ(Armee("03.H.L 1").Anzahl[EndWoche], 10);
    EXPECT_FALSE(Bekannt("03.H.L 2"));
    EXPECT_EQ(LeseZeile(e), "A: 03.H.L 2 20");
}

TEST_F(ErgebnisArmeen, ArmeeTabelle) {
    for (const char* id : {"K.L 3", "K.L 4", "S.M 1", "K.L 5", "K.L 6"})
        Lege(id, LetzteZugWoche, 100, P("1/0"));
    Lege("03.H.L 1", EndWoche, 33, P("2/0"));
    TErgebnisText e = Text("Armee  Anzahl  Wert  Feld  Position\n"
                           "--------------------------------\n"
                           "K.L   3   150   12  hwa  2/0  40  4/-2\n"
                           "K.L   4    80    0  -  (S.M   1) 7\n"
                           "S.M   1    20    5  was  3/0  9  K.L  6\n"
                           "K.L   9    10    1  tla  1/0  1\n"
                           "K.L   6    55    1  bst\n"
                           "Summe: 4\n"
                           "K.L   5    99    1  tla  1/0  1\n");
    LeseArmeeAnzahl(e);
    TArmee a = Armee("K.L 3");
    EXPECT_EQ(a.Anzahl[EndWoche], 150);
    EXPECT_EQ(a.EndGelaende, Gel::Wald);
    EXPECT_EQ(a.EndHoehe, 2);
    EXPECT_TRUE(Gleich(a.Pos[EndWoche], P("2/0")));
    EXPECT_EQ(a.EndWert, 40);
    EXPECT_TRUE(Gleich(a.Ziel, P("4/-2")));

    TArmee c = Armee("K.L 4");
    EXPECT_EQ(c.Anzahl[EndWoche], 80);
    EXPECT_EQ(c.EndGelaende, Gel::Unbekannt);
    EXPECT_EQ(c.EndHoehe, HoeheRand);
    EXPECT_EQ(c.Transport, Id("S.M 1"));
    EXPECT_FALSE(HatFeld(c.Pos[EndWoche]));
    EXPECT_EQ(c.EndWert, 7);
    EXPECT_FALSE(HatFeld(c.Ziel));

    // A destination army becomes the carrier.
    TArmee s = Armee("S.M 1");
    EXPECT_EQ(s.EndGelaende, Gel::Wasser);
    EXPECT_EQ(s.EndWert, 9);
    EXPECT_FALSE(HatFeld(s.Ziel));
    EXPECT_EQ(s.Transport, Id("K.L 6"));

    // A row of an army the register does not hold is passed over.
    EXPECT_FALSE(Bekannt("K.L 9"));
    TArmee k6 = Armee("K.L 6");
    EXPECT_EQ(k6.Anzahl[EndWoche], 55);
    EXPECT_EQ(k6.EndGelaende, Gel::Steppe);
    EXPECT_FALSE(HatFeld(k6.Pos[EndWoche]));
    EXPECT_FALSE(HatFeld(k6.Ziel));

    // Own armies the table does not list (it ends at "Summe") have no troops left; foreign
    // armies keep their count.
    EXPECT_EQ(Armee("K.L 5").Anzahl[EndWoche], 0);
    EXPECT_EQ(Armee("03.H.L 1").Anzahl[EndWoche], 33);
}

// The game writes no negative count: where a negative number stands in a count's place (a
// position, in a damaged result), the count is unknown (-1), in the start list, in a sighting and
// in the table at the end. No count below -1 reaches the register.
TEST_F(ErgebnisArmeen, NegativeZahlAlsAnzahlIstUnbekannt) {
    TErgebnisText start = Text("Start Armeen:\n"
                               "K.L  3 -300 2/0\n"
                               "Ende Armeen\n");
    StartArmeen(start);
    EXPECT_EQ(Armee("K.L 3").Anzahl[StartWoche], -1);

    ArmeeSichtung(P("1/0"), "A: 21.D.N 2 430 21.Z.E 7 -3/6: tla 7 --- -", 9);
    EXPECT_EQ(Armee("21.D.N 2").Anzahl[9], 430);
    EXPECT_EQ(Armee("21.Z.E 7").Anzahl[9], -1);

    Lege("K.L 4", LetzteZugWoche, 100, P("1/0"));
    TErgebnisText tabelle = Text("Armee  Anzahl  Wert  Feld  Position\n"
                                 "--------------------------------\n"
                                 "K.L   4  -2147483648  12  hwa  2/0  40  4/-2\n"
                                 "Summe: 1\n");
    LeseArmeeAnzahl(tabelle);
    EXPECT_EQ(Armee("K.L 4").Anzahl[EndWoche], -1);

    for (size_t i = 0; i < ArmeeAnzahl(); ++i)
        for (int w = 0; w < Wochen; ++w) EXPECT_GE(ArmeeAnStelle(i).Anzahl[w], -1);
}

TEST_F(ErgebnisArmeen, ArmeeTabelleOhneStrichzeileAendertNichts) {
    for (const char* zweite : {"K.L   3   150   12  hwa  2/0  40\n", "\n", ""}) {
        TestSitzung frisch;
        Welt(frisch);
        Lege("K.L 3", EndWoche, 100, P("1/0"));
        TErgebnisText e =
            Text(std::string("Armee  Anzahl\n") + zweite + "K.L   3   150   12  hwa  2/0  40\n");
        LeseArmeeAnzahl(e);
        EXPECT_EQ(Armee("K.L 3").Anzahl[EndWoche], 100) << zweite;
        EXPECT_TRUE(Gleich(Armee("K.L 3").Pos[EndWoche], P("1/0"))) << zweite;
    }
    Lege("K.L 3", EndWoche, 100, P("1/0"));
    TErgebnisText e = Text("Armee Anzahl\n-----\nK.L   3   150   12  hwa  2/0  40\n");
    LeseArmeeAnzahl(e);
    EXPECT_EQ(Armee("K.L 3").Anzahl[EndWoche], 100);
    EXPECT_EQ(HolePos(e), 0);
}

// ---------------------------------------------------------------------------------------------
// The log and damaged input

TEST_F(ErgebnisArmeen, RoutinenSchreibenIhreNamenInsLog) {
    ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::Ergebnis));
    TErgebnisText e = Text("Start Armeen:\nK.L  1 150 0/0\nEnde Armeen\n" +
                           Woche(3, "",
                                 "K.L  1: 1/0: tla 5 --- 1:- 2:- 3:- 4:- 5:- 6:-\n"
                                 "A: 03.H.L 1 10\n"));
    StartArmeen(e);
    ClrHelpInfo();
    LeseWoche(e, 3);
    CloseLog(LogQuelle::Ergebnis);
    const std::string log = t.Lies("velm.log");
    for (const char* name : {"StartArmeen", "ClrHelpInfo", "LeseWoche", "Woche: 3",
                             "Armee: 05.K.L   1", "ArmeeSichtung", "AltSichtungen"})
        EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST_F(ErgebnisArmeen, AbgeschnitteneZeilenUndLeererText) {
    // Nothing at all: every reader does nothing.
    TErgebnisText leer;
    StartArmeen(leer);
    LeseWoche(leer, 1);
    LeseEigeneSichtungen(leer);
    LeseArmeeAnzahl(leer);
    EXPECT_EQ(ArmeeAnzahl(), 0u);

    Lege("K.L 2", StartWoche, 30, P("1/1"));
    // Lines cut in the middle, numbers beyond 32 bits, and a last line without its end.
    TErgebnisText e = Text("W01 ;\nEreignisse:\nK.L 2: Neue Anzahl:\nSichtungen:\n"
                           "K.L  1: 2/0: hwa 7 BRG\n"
                           "A: 07.K.M\n"
                           "A: 07.K.M ??? 99999999999 03.H.L 2147483647 1\n"
                           "K.L  2:\n"
                           "R2: 3/\n"
                           "K.L  3: 99999999999/0: tla 5\n"
                           "K.L  4: 0/-4000000000: tla 5\n"
                           "K.L  5: 1/0: tla 2147483648 --- 1:\x81\xff");
    LeseWoche(e, 1);
    EXPECT_TRUE(TextEnde(e));
    TArmee k1 = Armee("K.L 1");
    EXPECT_TRUE(Gleich(k1.Pos[1], P("2/0")));
    EXPECT_EQ(GetOFeld(P("2/0")).Gelaende, Gel::Wald);
    EXPECT_EQ(GetOFeld(P("2/0")).Bauwerk, 1);
    EXPECT_EQ(Armee("07.K.M 1").Pos[1].X, P("2/0").X);
    EXPECT_EQ(Armee("03.H.L 2147483647").Anzahl[1], 1);
    // A line cut after the colon names neither a position nor a carrier.
    TArmee k2 = Armee("K.L 2");
    EXPECT_FALSE(HatFeld(k2.Pos[1]));
    EXPECT_EQ(k2.Transport, TArmeeId{});
    EXPECT_EQ(k2.Anzahl[1], -1);
    EXPECT_EQ(ArmeeAnzahl(), 7u);
    // A row far beyond the map is no field.
    EXPECT_FALSE(HatFeld(Armee("K.L 4").Pos[1]));
    EXPECT_TRUE(Bekannt("K.L 3"));
    EXPECT_TRUE(Gleich(Armee("K.L 5").Pos[1], P("1/0")));
    EXPECT_EQ(GetOFeld(P("1/0")).Reich, 0);
}

TEST_F(ErgebnisArmeen, ZufaelligeBytesBringenKeinenLeserZuFall) {
    std::mt19937 zufall(4711);
    const std::string stuecke[] = {"W01 ;",
                                   "Ereignisse:",
                                   "Sichtungen:",
                                   "Sicht Ende",
                                   "K.L  1: ",
                                   "R2: ",
                                   "A: ",
                                   "07.K.M ??? ",
                                   "1/0",
                                   ": tla 5 ",
                                   "BRG L ",
                                   "1: S ",
                                   "Start Armeen",
                                   "Ende Armeen",
                                   "-",
                                   "Armee  Anzahl",
                                   "(",
                                   ")",
                                   "Feld ",
                                   "\n",
                                   "\r\n",
                                   "\t",
                                   " ",
                                   "99999999999",
                                   "-2147483648",
                                   "\x84",
                                   ":"};
    for (int runde = 0; runde < 300; ++runde) {
        std::string s;
        const int teile = static_cast<int>(zufall() % 60);
        for (int i = 0; i < teile; ++i) {
            if (zufall() % 4 == 0)
                s += static_cast<char>(zufall() % 256);
            else
                s += stuecke[zufall() % (sizeof stuecke / sizeof stuecke[0])];
        }
        TErgebnisText e = Text(s);
        StartArmeen(e);
        for (int w = 1; w <= 3; ++w) {
            LeseWoche(e, w);
            ClrHelpInfo();
        }
        LeseEigeneSichtungen(e);
        LeseArmeeAnzahl(e);
        AltSichtungen(EndWoche);
        EXPECT_LE(e.LesePos, e.Groesse);
        // The same bytes as single lines for the line readers.
        VerlustZeile(2, s);
        ArmeeSichtung(P("1/0"), s, 2);
    }
}
