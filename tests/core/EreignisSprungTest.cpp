// Where a double click on an event line jumps: the army the line names (in the selected week),
// or else the field it names.
#include "TestSitzung.h"

#include "listen/EreignisSprung.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TArmeeId Id(int32_t reich, int code1, int code2, int32_t nr) {
    return ArmeeId(reich, code1, code2, nr);
}

// Code letters: K R F S P Z D H M V ? and L M S K H B E N ?
const TArmeeId Karawane = Id(5, 7, 3, 3);  // 05.H.K   3
const TArmeeId Kaempfer = Id(5, 7, 5, 3);  // 05.H.B   3
const TArmeeId Gegner = Id(5, 7, 0, 12);   // 05.H.L  12
const TArmeeId Schiff = Id(5, 3, 0, 2);    // 05.S.L   2
const TArmeeId Passagier = Id(5, 0, 0, 4); // 05.K.L   4, aboard the ship in week 6
const TArmeeId Fremder = Id(9, 1, 1, 1);   // 09.R.M   1

// A field given in own-realm coordinates.
TPosition P(int rx, int ry) {
    return RelPos(rx, ry, 5);
}

void Armee(const TArmeeId& id, int von, int bis, const TPosition& pos,
           const TArmeeId& transport = TArmeeId()) {
    TArmee a = LeerArmee;
    a.Id = id;
    a.Transport = transport;
    for (int w = von; w <= bis; ++w) {
        a.Anzahl[w] = 100;
        a.Pos[w] = pos;
    }
    SetArmee(a);
}

// World 30 x 30, own realm 5 with its home at (10, 10). The caravan is on the map in weeks
// 0 to 4 only; the fighter and its opponent all turn; the passenger rides the ship in week 6.
struct Welt {
    TestSitzung t;
    Welt() {
        t.Welt(30, 30, 5, 10, 10);
        Armee(Karawane, 0, 4, P(1, 1));
        Armee(Kaempfer, 0, 14, P(2, 2));
        Armee(Gegner, 0, 14, P(3, 3));
        Armee(Schiff, 0, 14, P(-4, 5));
        TArmee a = LeerArmee;
        a.Id = Passagier;
        a.Transport = Schiff;
        a.Anzahl.fill(50);
        a.Pos.fill(P(6, 6));
        a.Pos[6] = KeinePos;
        SetArmee(a);
        Armee(Fremder, 0, 14, P(0, -2));
        SortArmeen();
    }
};

void ErwarteArmee(const std::optional<EreignisZiel>& z, const TArmeeId& id, const TPosition& p) {
    ASSERT_TRUE(z.has_value());
    EXPECT_TRUE(z->istArmee);
    EXPECT_EQ(z->id, id);
    EXPECT_EQ(z->pos.X, p.X);
    EXPECT_EQ(z->pos.Y, p.Y);
}

void ErwarteFeld(const std::optional<EreignisZiel>& z, const TPosition& p) {
    ASSERT_TRUE(z.has_value());
    EXPECT_FALSE(z->istArmee);
    ASSERT_TRUE(HatFeld(p));
    EXPECT_EQ(z->pos.X, p.X);
    EXPECT_EQ(z->pos.Y, p.Y);
    EXPECT_EQ(z->pos.RelX, p.RelX);
    EXPECT_EQ(z->pos.RelY, p.RelY);
}

TEST(EreignisSprung, CaravanJumpsToTheArmyWhileItHasAPositionElseToTheField) {
    Welt w;
    const std::string text = "Karawane 05.H.K  3 zieht nach 12/7";
    ErwarteArmee(EreignisSprung(text, 4), Karawane, P(1, 1));
    ErwarteFeld(EreignisSprung(text, 5), P(12, 7));
    ErwarteFeld(EreignisSprung(text, EndWoche), P(12, 7));
}

TEST(EreignisSprung, FuerIsSearchedInTheWholeTextBeforeTheTextIsShortened) {
    Welt w;
    // Both armies have positions; the text does not begin with a designation, so the one after
    // "für" wins although the other stands earlier.
    ErwarteArmee(EreignisSprung(W("Armee 05.H.B 3 kämpft für 05.H.L 12"), 7), Gegner, P(3, 3));
    // The words are compared with case: "Für" is no key word, and shortening the text from the
    // front reaches the first designation first.
    ErwarteArmee(EreignisSprung(W("Armee 05.H.B 3 kämpft Für 05.H.L 12"), 7), Kaempfer, P(2, 2));
    // "für" before "Karawane" before "mit", whatever their order in the text.
    ErwarteArmee(EreignisSprung(W("mit 09.R.M 1 Karawane 05.H.L 12 für 05.H.B 3"), 7), Kaempfer,
                 P(2, 2));
    ErwarteArmee(EreignisSprung("mit 09.R.M 1 Karawane 05.H.L 12", 7), Gegner, P(3, 3));
    ErwarteArmee(EreignisSprung("Handel mit 09.R.M 1", 7), Fremder, P(0, -2));
}

TEST(EreignisSprung, ADesignationAtTheStartIsConsumedBeforeTheSearchGoesOn) {
    Welt w;
    // The caravan has no position in week 9; after its designation the text names a field.
    ErwarteFeld(EreignisSprung("05.H.K 3 steht auf 4/-5", 9), P(4, -5));
    // A designation without realm is one of the own realm.
    ErwarteArmee(EreignisSprung("H.L 12 marschiert", 9), Gegner, P(3, 3));
    // Leading blanks are removed first.
    ErwarteArmee(EreignisSprung("    09.R.M 1", 9), Fremder, P(0, -2));
}

TEST(EreignisSprung, AnArmyAboardAShipHasTheShipsPosition) {
    Welt w;
    ErwarteArmee(EreignisSprung("05.K.L 4 an Bord", 6), Passagier, P(-4, 5));
    ErwarteArmee(EreignisSprung("05.K.L 4 an Land", 5), Passagier, P(6, 6));
}

TEST(EreignisSprung, TextsThatNameNothingDoNothing) {
    Welt w;
    struct Fall {
        std::string text;
        int woche;
    } faelle[] = {
        {"Armee 05.F.S 77 verschwunden", 7}, // not in the register, no "/"
        {W("für 05.F.S 77"), 7},             // the same after a key word
        {"1/2", 7},                          // three characters: nothing is read
        {"   1/2", 7},                       // the same after the leading blanks
        {"K.L", 7},
        {"", 7},
        {"Keine Ereignisse", 7},
        {"Nach 0/99 gesegelt", 7},  // row outside the map
        {"Karawane 05.H.K 3", 7},   // army without a position, no "/"
        {"Feld 3/x und von 2/", 7}, // positions that cannot be read
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_FALSE(EreignisSprung(f.text, f.woche).has_value());
    }
}

TEST(EreignisSprung, PositionsAfterFeldBeforeVon) {
    Welt w;
    // "Feld" is tried before "von", wherever the two stand in the text.
    ErwarteFeld(EreignisSprung("Zug von 1/2 auf Feld 3/4", 7), P(3, 4));
    ErwarteFeld(EreignisSprung("Angriff von 1/2", 7), P(1, 2));
    // A position read after "Feld" that is off the map does not fall back to "von"; shortening
    // the text then reaches 1/2.
    ErwarteFeld(EreignisSprung("Zug von 1/2 auf Feld 3/99", 7), P(1, 2));
    // A position at the start of the text.
    ErwarteFeld(EreignisSprung("-7/3: Vulkanausbruch", 7), P(-7, 3));
    // Columns wrap around the map: 29 fields west is the field one east.
    auto z = EreignisSprung("Sturm bei -29/0", 7);
    ASSERT_TRUE(z.has_value());
    EXPECT_FALSE(z->istArmee);
    EXPECT_EQ(z->pos.X, P(1, 0).X);
    EXPECT_EQ(z->pos.Y, P(1, 0).Y);
}

TEST(EreignisSprung, WeekOutOfRangeFindsNoArmy) {
    Welt w;
    EXPECT_FALSE(EreignisSprung("05.H.L 12 steht", StartWoche - 1).has_value());
    EXPECT_FALSE(EreignisSprung("05.H.L 12 steht", EndWoche + 1).has_value());
    ErwarteFeld(EreignisSprung("05.H.L 12 steht auf 1/1", EndWoche + 1), P(1, 1));
}

} // namespace
