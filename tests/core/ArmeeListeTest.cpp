// The army list lines: by pattern, by field (with carried armies), and reading a line back.
#include "TestSitzung.h"

#include "listen/ArmeeListe.h"
#include "world/ChgArmee.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TArmeeId Id(int32_t reich, int code1, int code2, int32_t nr) {
    return ArmeeId(reich, code1, code2, nr);
}

std::string Zeige(const TArmeeId& id) {
    return IdText(id);
}

// A field given in own-realm coordinates.
TPosition P(int rx, int ry) {
    return RelPos(rx, ry, 5);
}

const TArmeeId Schiff = Id(5, 3, 1, 1);      // 05.S.M   1, own ship
const TArmeeId Fracht = Id(5, 0, 0, 3);      // 05.K.L   3, carried in weeks 3 and 4
const TArmeeId Heer = Id(5, 7, 0, 12);       // 05.H.L  12
const TArmeeId Fremd = Id(7, 1, 1, 2);       // 07.R.M   2
const TArmeeId FremdSchiff = Id(7, 3, 0, 5); // 07.S.L   5
const TArmeeId FremdFracht = Id(7, 0, 0, 8); // 07.K.L   8
const TArmeeId Unbekannt = Id(-1, 5, 5, 3);  // ??.Z.B ???

// World 30 x 30, own realm 5 with its home at (10, 10); the armies above, sorted.
struct Welt {
    TestSitzung t;
    Welt() {
        t.Welt(30, 30, 5, 10, 10);
        TArmee a = LeerArmee;
        a.Id = Schiff;
        a.Transport = Fracht;
        a.EndWert = 7;
        a.Anzahl.fill(100);
        for (int w = 0; w < Wochen; ++w) a.Pos[w] = (w == 3 || w == 4) ? P(1, 2) : P(4, 0);
        SetArmee(a);

        a = LeerArmee;
        a.Id = Fracht;
        a.Transport = Schiff;
        a.EndWert = 1234;
        a.EndGelaende = 4;
        a.EndHoehe = 1;
        a.Anzahl.fill(50);
        for (int w = 0; w < Wochen; ++w) a.Pos[w] = (w == 3 || w == 4) ? KeinePos : P(4, 0);
        SetArmee(a);

        a = LeerArmee;
        a.Id = Heer;
        a.Anzahl.fill(500);
        a.Pos.fill(P(2, 0));
        SetArmee(a);

        a = LeerArmee;
        a.Id = Fremd;
        a.EndGelaende = 5;
        a.EndHoehe = 2;
        a.EndWert = 99;
        a.Anzahl.fill(0);
        a.Anzahl[4] = a.Anzahl[EndWoche] = 30;
        a.Pos[4] = a.Pos[EndWoche] = P(1, 2);
        SetArmee(a);

        a = LeerArmee;
        a.Id = FremdSchiff;
        a.Transport = FremdFracht;
        a.Anzahl[4] = 20;
        a.Pos[4] = P(1, 2);
        SetArmee(a);

        a = LeerArmee;
        a.Id = FremdFracht;
        a.Transport = FremdSchiff;
        a.Anzahl[4] = 10;
        SetArmee(a);

        a = LeerArmee;
        a.Id = Unbekannt;
        a.Anzahl[4] = 5;
        SetArmee(a);
        SortArmeen();
    }
};

TArmee Hole(const TArmeeId& id) {
    TArmee a;
    GetArmee(id, a);
    return a;
}

using Zeilen = std::vector<std::string>;

} // namespace

TEST(ArmeeListeTest, ArmeeZeileCases) {
    Welt welt;
    const auto M = ArmeeListenModus::Muster;
    const auto Po = ArmeeListenModus::Position;
    struct Fall {
        TArmeeId id;
        int woche;
        ArmeeListenModus modus;
        bool mitWochen;
        const char* zeile;
    };
    const Fall faelle[] = {
        {Heer, 4, M, false, "05.H.L  12    500   2/0"},
        {Fracht, 4, M, false, "05.K.L   3     50 S.M   1"},
        {Fracht, 5, M, false, "05.K.L   3     50   4/0"},
        {Unbekannt, 4, M, false, "??.Z.B ???      5 9999/9999"},
        {Fremd, 4, M, false, "07.R.M   2     30   1/2"},
        {FremdFracht, 4, M, false, "07.K.L   8     10 S.L   5"},
        {Fremd, 3, M, false, ""},     // strength 0
        {Unbekannt, 3, M, false, ""}, // strength unknown
        {Schiff, 15, M, false, ""},
        {Schiff, 4, Po, false, "05.S.M   1    100    "},
        {Schiff, EndWoche, Po, false, "05.S.M   1    100     7"},
        {Fracht, 4, Po, false, "   K.L   3     50 tla"},
        {Fracht, EndWoche, Po, false, "05.K.L   3     50 tla 1234"},
        {Fremd, 4, Po, false, "07.R.M   2     30 hwa"},
        {Fremd, EndWoche, Po, false, "07.R.M   2     30 hwa"}, // no end value for foreign armies
        {Schiff, 3, Po, true, " 3 05.S.M   1    100    "},
        {Fracht, 3, Po, true, "      K.L   3     50 tla"},
        {Heer, 10, Po, true, "10 05.H.L  12    500    "},
        {Fremd, EndWoche, Po, true, "14 07.R.M   2     30 hwa"},
        {Fremd, 3, Po, true, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ArmeeZeile(Hole(f.id), f.woche, f.modus, f.mitWochen), f.zeile)
            << ArmeeIdText(f.id) << " w" << f.woche;
}

TEST(ArmeeListeTest, PatternListing) {
    Welt welt;
    auto alle = ListArmeenMuster("?.?.? ?", 4);
    ASSERT_TRUE(alle.has_value());
    EXPECT_EQ(alle->info, "Armeen: ?.?.? ?");
    EXPECT_EQ(alle->zeilen, (Zeilen{"??.Z.B ???      5 9999/9999", "05.K.L   3     50 S.M   1",
                                    "05.S.M   1    100   1/2", "05.H.L  12    500   2/0",
                                    "07.K.L   8     10 S.L   5", "07.R.M   2     30   1/2",
                                    "07.S.L   5     20   1/2"}));
    EXPECT_EQ(alle->eigene, 3);
    EXPECT_EQ(alle->fremde, 4);
    EXPECT_TRUE(alle->spruenge.empty());

    // Only armies present in the week.
    auto woche5 = ListArmeenMuster("?.?.? ?", 5);
    ASSERT_TRUE(woche5.has_value());
    EXPECT_EQ(woche5->zeilen.size(), 3u);
    EXPECT_EQ(woche5->eigene, 3);
    EXPECT_EQ(woche5->fremde, 0);

    auto reich7 = ListArmeenMuster(" 7.?.? ?", 4);
    ASSERT_TRUE(reich7.has_value());
    EXPECT_EQ(reich7->info, "Armeen:  7.?.? ?");
    EXPECT_EQ(reich7->zeilen.size(), 3u);
    EXPECT_EQ(reich7->fremde, 3);
    EXPECT_TRUE(reich7->spruenge.empty());

    auto schiffe = ListArmeenMuster("S.? ?", 4); // own realm, every ship code
    ASSERT_TRUE(schiffe.has_value());
    EXPECT_EQ(schiffe->zeilen, (Zeilen{"05.S.M   1    100   1/2"}));
}

TEST(ArmeeListeTest, PatternWithoutWildcardJumps) {
    Welt welt;
    auto schiff = ListArmeenMuster("S.M 1", 4);
    ASSERT_TRUE(schiff.has_value());
    EXPECT_EQ(schiff->zeilen, (Zeilen{"05.S.M   1    100   1/2"}));
    ASSERT_EQ(schiff->spruenge.size(), 1u);
    EXPECT_EQ(Zeige(schiff->spruenge[0].id), Zeige(Schiff));
    EXPECT_TRUE(GleichePos(schiff->spruenge[0].pos, P(1, 2)));
    EXPECT_EQ(schiff->eigene, 1);

    // Aboard a ship the army has no position of its own: the jump has none.
    auto fracht = ListArmeenMuster("5.K.L 3", 4);
    ASSERT_TRUE(fracht.has_value());
    ASSERT_EQ(fracht->spruenge.size(), 1u);
    EXPECT_FALSE(HatFeld(fracht->spruenge[0].pos));

    // Not present in the week: no line, no jump, yet the listing happens.
    auto weg = ListArmeenMuster("7.R.M 2", 5);
    ASSERT_TRUE(weg.has_value());
    EXPECT_EQ(weg->info, "Armeen: 7.R.M 2");
    EXPECT_TRUE(weg->zeilen.empty());
    EXPECT_TRUE(weg->spruenge.empty());
    EXPECT_EQ(weg->eigene + weg->fremde, 0);
}

TEST(ArmeeListeTest, PatternThatIsNoDesignation) {
    Welt welt;
    for (const char* muster : {"xyz", "S.M", "s.m 1", "12 S.M 7", "??.K.L ???"})
        EXPECT_FALSE(ListArmeenMuster(muster, 4).has_value()) << muster;
}

TEST(ArmeeListeTest, FieldListing) {
    Welt welt;
    // Only the map coordinates count; the info line shows the own-realm coordinates.
    TPosition feld = P(1, 2);
    feld.RelX = feld.RelY = 0;
    ArmeeListe l = ListArmeenAnPos(feld, 4, false);
    EXPECT_EQ(l.info, "Position: 1/2");
    // The carried army below the own ship; the foreign ship's cargo is not shown.
    EXPECT_EQ(l.zeilen, (Zeilen{"05.S.M   1    100    ", "   K.L   3     50 tla",
                                "07.R.M   2     30 hwa", "07.S.L   5     20    "}));
    EXPECT_EQ(l.eigene, 1);
    EXPECT_EQ(l.fremde, 2);

    // All weeks: a line per week the army is there; the counts still count week 4 only.
    l = ListArmeenAnPos(feld, 4, true);
    EXPECT_EQ(l.zeilen, (Zeilen{" 3 05.S.M   1    100    ", "      K.L   3     50 tla",
                                " 4 05.S.M   1    100    ", "      K.L   3     50 tla",
                                " 4 07.R.M   2     30 hwa", " 4 07.S.L   5     20    ",
                                "14 07.R.M   2     30 hwa"}));
    EXPECT_EQ(l.eigene, 1);
    EXPECT_EQ(l.fremde, 2);
    l = ListArmeenAnPos(feld, EndWoche, true);
    EXPECT_EQ(l.zeilen.size(), 7u);
    EXPECT_EQ(l.eigene, 0);
    EXPECT_EQ(l.fremde, 1);

    // Where the cargo has a position of its own it is listed for itself, not under the ship.
    l = ListArmeenAnPos(P(4, 0), EndWoche, false);
    EXPECT_EQ(l.info, "Position: 4/0");
    EXPECT_EQ(l.zeilen, (Zeilen{"05.K.L   3     50 tla 1234", "05.S.M   1    100     7"}));
    EXPECT_EQ(l.eigene, 2);
    EXPECT_EQ(l.fremde, 0);

    l = ListArmeenAnPos(KeinePos, 4, true);
    EXPECT_EQ(l.info, "Position: 9999/9999");
    EXPECT_TRUE(l.zeilen.empty());

    // An army wiped out (count 0) is not there, though it keeps its last position; nor is cargo
    // without troops under its ship.
    TArmee weg = Hole(Heer);
    weg.Anzahl[6] = 0;
    SetArmee(weg);
    TArmee leer = Hole(Fracht);
    leer.Anzahl[3] = 0;
    SetArmee(leer);
    l = ListArmeenAnPos(P(2, 0), 6, false);
    EXPECT_TRUE(l.zeilen.empty());
    EXPECT_EQ(l.eigene, 0);
    EXPECT_EQ(ListArmeenAnPos(P(2, 0), 5, false).zeilen.size(), 1u);
    l = ListArmeenAnPos(feld, 3, false);
    EXPECT_EQ(l.zeilen, (Zeilen{"05.S.M   1    100    "}));
    EXPECT_EQ(l.eigene, 1);
}

TEST(ArmeeListeTest, DesignationFromLine) {
    Welt welt;
    struct Fall {
        const char* zeile;
        bool gelesen;
        TArmeeId id;
    };
    const Fall faelle[] = {
        {"05.H.L  12    500   2/0", true, Heer},
        {" 3 05.S.M   1    100    ", true, Schiff},
        {"14 07.R.M   2     30 hwa", true, Fremd},
        {"   K.L   3     50 tla", true, Fracht},
        {"      K.L   3     50 tla", true, Fracht},
        {"07.K.L   8     10 S.L   5", true, FremdFracht},
        {"", true, Id(0, 0, 0, 0)},
        {"??.Z.B ???      5 9999/9999", false, {}},
        {"xyz", false, {}},
    };
    for (const Fall& f : faelle) {
        TArmeeId id;
        EXPECT_EQ(ArmeeAusZeile(f.zeile, id), f.gelesen) << f.zeile;
        if (f.gelesen) {
            EXPECT_EQ(Zeige(id), Zeige(f.id)) << f.zeile;
        }
    }

    // Every line of the field listings reads back as a registered army that the line shows.
    for (int w = 0; w < Wochen; ++w)
        for (const TPosition& p : {P(1, 2), P(4, 0), P(2, 0)}) {
            for (const std::string& zeile : ListArmeenAnPos(p, w, true).zeilen) {
                TArmeeId id;
                ASSERT_TRUE(ArmeeAusZeile(zeile, id)) << zeile;
                EXPECT_NE(Hole(id).Selbst, 0u) << zeile;
                EXPECT_NE(zeile.find(ArmeeIdText(id).substr(3)), std::string::npos) << zeile;
            }
        }
}
