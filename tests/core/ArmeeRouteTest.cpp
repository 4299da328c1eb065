// An army's route: its place in every week, across the east-west seam, aboard a ship, printed.
#include "TestSitzung.h"

#include "listen/ArmeeRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr int Breite = 20, Eigen = 7;

// A world 20 fields wide; the army 07.K.L 5 marches east across the seam (columns 17, 18, 19,
// then 0, 1), boards the ship 07.S.M 1 for weeks 5 and 6, leaves it in week 7 and is not seen
// in week 9.
struct Seefahrt : TestSitzung {
    TArmeeId heer = IdAus("07.K.L 5"), schiff = IdAus("07.S.M 1");
    Seefahrt() {
        Welt(Breite, 10, Eigen, 10, 4);
        TArmee s;
        s.Id = schiff;
        s.Transport = heer;
        for (int w = 0; w < Wochen; ++w) {
            s.Pos[w] = FeldPos(2 + w / 2, 6);
            s.Anzahl[w] = 20;
        }
        SetArmee(s);
        TArmee a;
        a.Id = heer;
        a.Transport = schiff;
        const int spalten[] = {17, 18, 19, 0, 1};
        for (int w = 0; w < Wochen; ++w) {
            a.Anzahl[w] = 400 - w;
            if (w < 5) a.Pos[w] = FeldPos(spalten[w], 5);
            if (w >= 7) a.Pos[w] = FeldPos(6, 7);
        }
        a.Anzahl[9] = 0;
        a.Pos[9] = KeinePos;
        SetArmee(a);
        SortArmeen();
    }
};

TPosition Rel(int x, int y) {
    TPosition p = FeldPos(x, y);
    MakeRel(p);
    return p;
}
} // namespace

TEST(ArmeeRoute, AcrossTheSeamAndAboardAShip) {
    Seefahrt t;
    const auto route = ArmeeRoute(t.heer);
    ASSERT_EQ(route.size(), 15u);
    struct Fall {
        int woche;
        int x, y; // map column and row; x < 0: no position
    } faelle[] = {
        {0, 17, 5}, {3, 0, 5},  {4, 1, 5},  // across the seam
        {5, 4, 6},  {6, 5, 6},              // the ship's fields
        {7, 6, 7},  {9, -1, 0}, {14, 6, 7}, // off the ship; not seen in week 9
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.woche);
        const RoutenHalt& h = route[static_cast<size_t>(f.woche)];
        EXPECT_EQ(h.woche, f.woche);
        if (f.x < 0) {
            EXPECT_FALSE(HatFeld(h.pos));
        } else {
            EXPECT_TRUE(GleichePos(h.pos, FeldPos(f.x, f.y)));
            EXPECT_EQ(h.pos.RelX, Rel(f.x, f.y).RelX);
        }
    }
    // The printed lines: own-realm coordinates, '-' without a position.
    const TPosition p0 = Rel(17, 5);
    char erwartet[64];
    std::snprintf(erwartet, sizeof erwartet, " 0 %4d/%-4d    400", p0.RelX, p0.RelY);
    EXPECT_EQ(RoutenZeile(route[0]), erwartet);
    EXPECT_EQ(RoutenZeile(route[9]), " 9    -/-         0");
    EXPECT_EQ(RoutenZeile({12, KeinePos, -1}), "12    -/-        -1");

    // An unknown army has no position in any week.
    for (const RoutenHalt& h : ArmeeRoute(IdAus("03.R.S 9"))) EXPECT_FALSE(HatFeld(h.pos));
}

TEST(ArmeeRoute, ShortStepAcrossTheSeam) {
    struct Fall {
        int von, nach, breite, schritt;
    } faelle[] = {
        {19, 0, 20, 1}, {0, 19, 20, -1}, {18, 1, 20, 3},   {5, 15, 20, 10}, {15, 5, 20, 10},
        {3, 4, 20, 1},  {0, 10, 21, 10}, {0, 11, 21, -10}, {7, 7, 20, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KurzerSchritt(f.von, f.nach, f.breite), f.schritt)
            << f.von << " -> " << f.nach << " / " << f.breite;
}
