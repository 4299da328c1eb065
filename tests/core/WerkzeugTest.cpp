// Tests of map and own-realm coordinates, neighbours, ReadPos and the file-name helpers.
#include "TestSitzung.h"

#include "tools/Logfile.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Werkzeug.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The own realm in every world of these tests, and the realm Relativ uses by default.
constexpr int Eigen = 5;

// A map field with the relative coordinates and realm left as in KeinePos.
TPosition Feld(int32_t x, int32_t y) {
    TPosition p = KeinePos;
    p.X = x;
    p.Y = y;
    return p;
}

// Relative coordinates of realm reich with X and Y left as in KeinePos, as a player types them
// before MakeAbs.
TPosition Relativ(int32_t rx, int32_t ry, int32_t reich = Eigen) {
    TPosition p = KeinePos;
    p.RelX = rx;
    p.RelY = ry;
    p.Reich = reich;
    return p;
}

// The world of the examples: 100 x 50 fields, home of realm 5 at column 40, row 20.
struct Welt100 {
    // The session is a member so that the temporary directory and the world last as long as the
    // fixture.
    TestSitzung t;
    Welt100() { t.Welt(100, 50, Eigen, 40, 20); }
};

TEST(Werkzeug, ReadPosCases) {
    Welt100 w;
    struct Fall {
        std::string text;
        bool err;
        int32_t x, y, rx, ry;
        std::string rest;
    };
    const int32_t K = KeinFeld;
    // Home 40,20: "3/0" gives column 43 of the same row, and "0/2" gives row 18, so a positive
    // relative row is north. "-45/0" and "55/0" both give 95, since 40-45 and 40+55 wrap by the
    // width of 100. "0/21" and "0/-30" give rows -1 and 50, off the map, so X and Y are KeinFeld
    // while the relative values stay. The rest column shows what was left unread, for example "/3"
    // after "12/7".
    const Fall faelle[] = {
        {"0/0", false, 40, 20, 0, 0, ""},
        {"3/0", false, 43, 20, 3, 0, ""},
        {"0/2", false, 40, 18, 0, 2, ""},
        {"1/1", false, 41, 19, 1, 1, ""},
        {"-1/1", false, 40, 19, -1, 1, ""},
        {"0/1", false, 41, 19, 0, 1, ""},
        {"-45/0", false, 95, 20, -45, 0, ""},
        {"55/0", false, 95, 20, 55, 0, ""},
        {"1/-1", false, 41, 21, 1, -1, ""},
        {"0/-29", false, 41, 49, 0, -29, ""},
        {"0/21", false, K, K, 0, 21, ""}, // row -1: no field
        {"0/-30", false, K, K, 0, -30, ""},
        {"12 / 7  Rest", false, 52, 13, 12, 7, "Rest"},
        {"12/7/3", false, 52, 13, 12, 7, "/3"},
        {"12/x", true, 52, 20, 12, 0, "x"},
        {"5/", true, 45, 20, 5, 0, ""},
        {"12-7", true, K, K, K, K, "7"},
        {"x/1", true, K, K, K, K, "x/1"},
        {"5", true, K, K, K, K, ""},
        {"", true, K, K, K, K, ""},
        // Numbers beyond 32 bits wrap as ReadInt reads them, and never overflow the arithmetic.
        {"2147483647/0", false, 87, 20, INT32_MAX, 0, ""},
        {"-2147483648/2147483647", false, K, K, INT32_MIN, INT32_MAX, ""},
    };
    for (const Fall& f : faelle) {
        std::string s = f.text;
        // err starts as the opposite of the expected result and p holds a stale field, so each
        // case proves that ReadPos sets err and every coordinate itself.
        bool err = !f.err;
        TPosition p = Feld(1, 2);
        ReadPos(s, err, p);
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(p.X, f.x) << f.text;
        EXPECT_EQ(p.Y, f.y) << f.text;
        EXPECT_EQ(p.RelX, f.rx) << f.text;
        EXPECT_EQ(p.RelY, f.ry) << f.text;
        // A case that read a relative column takes the own realm; one that read nothing leaves
        // realm 0.
        EXPECT_EQ(p.Reich, f.rx == K ? 0 : Eigen) << f.text;
        EXPECT_EQ(s, f.rest) << f.text;
    }
}

TEST(Werkzeug, MakeRelCases) {
    Welt100 w;
    struct Fall {
        int32_t x, y, rx, ry;
    };
    // From home 40,20, column 90 is 50 to the east and stays 50, while 91 is 51 to the east,
    // beyond half the width, and becomes 51-100 = -49. For 99,49 the row is 29 south, so RelY is
    // -29, and the column gives 59-100 = -41, one less again on a row an odd distance from home,
    // -42.
    const Fall faelle[] = {
        {40, 20, 0, 0},   {40, 19, -1, 1},
        {41, 19, 1, 1},   {39, 19, -2, 1},
        {95, 20, -45, 0}, {91, 20, -49, 0},
        {90, 20, 50, 0},  {89, 20, 49, 0},
        {40, 21, -1, -1}, {41, 21, 1, -1},
        {96, 19, -45, 1}, {86, 19, 46, 1},
        {0, 0, -40, 20},  {99, 49, 59 - 100 - 1, -29},
    };
    for (const Fall& f : faelle) {
        TPosition p = Feld(f.x, f.y);
        // A foreign realm number that MakeRel must replace with the own realm.
        p.Reich = 77;
        MakeRel(p);
        EXPECT_EQ(p.RelX, f.rx) << f.x << "," << f.y;
        EXPECT_EQ(p.RelY, f.ry) << f.x << "," << f.y;
        EXPECT_EQ(p.Reich, Eigen);
        EXPECT_EQ(p.X, f.x);
        EXPECT_EQ(p.Y, f.y);
    }
    // A field without a column: MakeRel clears all four coordinates, ignores the 3 and the 4
    // given, and still sets the own realm.
    TPosition p = Feld(KeinFeld, 3);
    p.RelX = 4;
    MakeRel(p);
    EXPECT_EQ(p.X, KeinFeld);
    EXPECT_EQ(p.Y, KeinFeld);
    EXPECT_EQ(p.RelX, KeinFeld);
    EXPECT_EQ(p.RelY, KeinFeld);
    EXPECT_EQ(p.Reich, Eigen);
}

// Relative coordinates name every field of the map exactly once, whichever row the home is on.
TEST(Werkzeug, MakeAbsUndoesMakeRelOnEveryField) {
    // The four homes include both corners, so both wraps and an odd and an even home row are
    // covered.
    for (const auto& [hx, hy] :
         {std::pair{40, 20}, std::pair{7, 13}, std::pair{0, 0}, std::pair{99, 49}}) {
        TestSitzung t;
        t.Welt(100, 50, Eigen, hx, hy);
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 100; ++x) {
                TPosition p = Feld(x, y);
                MakeRel(p);
                // |RelX| may be at most half the width plus one; doubling both sides keeps integer
                // halving out of the bound.
                ASSERT_LE(2 * p.RelX, 100 + 2) << x << "," << y;
                ASSERT_GE(2 * p.RelX, -100 - 2) << x << "," << y;
                // Only the relative values and the realm are passed back, so the round trip cannot
                // lean on the old X and Y.
                TPosition q = Relativ(p.RelX, p.RelY);
                MakeAbs(q);
                ASSERT_EQ(q.X, x) << "home " << hx << "," << hy << " field " << x << "," << y;
                ASSERT_EQ(q.Y, y) << "home " << hx << "," << hy << " field " << x << "," << y;
            }
    }
}

TEST(Werkzeug, MakeAbsWithoutAKnownHomeFieldGivesNoField) {
    Welt100 w;
    // Realm 9 has no home field; realm 12 has one from its realm file.
    TPosition p = Relativ(0, 0, 9);
    MakeAbs(p);
    EXPECT_FALSE(HatFeld(p));
    EXPECT_EQ(p.X, KeinFeld);
    EXPECT_EQ(p.Y, KeinFeld);
    // Realm 12's home at 10,10, so relative 2,0 becomes 12,10.
    Reich(12).Ursprung = Feld(10, 10);
    p = Relativ(2, 0, 12);
    MakeAbs(p);
    EXPECT_EQ(p.X, 12);
    EXPECT_EQ(p.Y, 10);
    // Realm numbers outside the table have no home field either.
    p = Relativ(0, 0, 5000);
    MakeAbs(p);
    EXPECT_FALSE(HatFeld(p));
    // A missing relative column empties the relative row as well, although 3 was given.
    p = Relativ(KeinFeld, 3);
    MakeAbs(p);
    EXPECT_EQ(p.X, KeinFeld);
    EXPECT_EQ(p.RelY, KeinFeld);
}

TEST(Werkzeug, NormPosCases) {
    Welt100 w;
    struct Fall {
        int32_t x, y;
        bool ok;
        int32_t nx, ny;
    };
    const int32_t K = KeinFeld;
    // Columns wrap into 0..99, even from the 32-bit limits: INT32_MIN leaves -48, plus 100 gives
    // 52, and INT32_MAX gives 47. A row outside 0..49 returns false and clears both coordinates.
    // KeinFeld in either coordinate returns true with both cleared.
    const Fall faelle[] = {
        {-1, 5, true, 99, 5},    {230, 5, true, 30, 5},       {100, 0, true, 0, 0},
        {-100, 49, true, 0, 49}, {INT32_MIN, 3, true, 52, 3}, {INT32_MAX, 3, true, 47, 3},
        {3, -1, false, K, K},    {3, 50, false, K, K},        {K, 3, true, K, K},
        {3, K, true, K, K},      {3, INT32_MIN, false, K, K},
    };
    for (const Fall& f : faelle) {
        TPosition p = Feld(f.x, f.y);
        p.RelX = 11;
        p.RelY = 12;
        p.Reich = 13;
        // The relative fields and the realm are set to junk to show that NormPos touches only X
        // and Y.
        EXPECT_EQ(NormPos(p), f.ok) << f.x << "," << f.y;
        EXPECT_EQ(p.X, f.nx) << f.x << "," << f.y;
        EXPECT_EQ(p.Y, f.ny) << f.x << "," << f.y;
        EXPECT_EQ(p.RelX, 11);
        EXPECT_EQ(p.RelY, 12);
        EXPECT_EQ(p.Reich, 13);
    }
}

TEST(Werkzeug, NachbarPosFollowsTheRowShift) {
    Welt100 w;
    // Even rows lie half a field east of odd rows.
    struct Fall {
        int32_t x, y;
        int k;
        int32_t nx, ny;
    };
    // From 10,4 (even row) directions 1 to 6 run clockwise from north-east: 11,3, 11,4, 11,5,
    // 10,5, 9,4, 10,3. From odd row 5 the north-east neighbour is 10,4. A step past column 0 or 99
    // wraps, a step past row 0 or 49 stays on the field, and directions 0 and 7 give the field
    // itself.
    const Fall faelle[] = {
        {10, 4, 1, 11, 3}, {10, 4, 2, 11, 4}, {10, 4, 3, 11, 5}, {10, 4, 4, 10, 5},
        {10, 4, 5, 9, 4},  {10, 4, 6, 10, 3}, {10, 5, 1, 10, 4}, {10, 5, 2, 11, 5},
        {10, 5, 3, 10, 6}, {10, 5, 4, 9, 6},  {10, 5, 5, 9, 5},  {10, 5, 6, 9, 4},
        {0, 5, 6, 99, 4},  {99, 4, 2, 0, 4},  {0, 0, 1, 0, 0},   {5, 49, 3, 5, 49},
        {10, 4, 0, 10, 4}, {10, 4, 7, 10, 4},
    };
    for (const Fall& f : faelle) {
        TPosition n = NachbarPos(Feld(f.x, f.y), f.k);
        EXPECT_EQ(n.X, f.nx) << f.x << "," << f.y << " k" << f.k;
        EXPECT_EQ(n.Y, f.ny) << f.x << "," << f.y << " k" << f.k;
        // A neighbour comes with the relative coordinates MakeRel gives for that field.
        TPosition r = Feld(f.nx, f.ny);
        MakeRel(r);
        EXPECT_EQ(n.RelX, r.RelX);
        EXPECT_EQ(n.RelY, r.RelY);
        EXPECT_EQ(n.Reich, Eigen);
    }
    TPosition n = NachbarPos(KeinePos, 2);
    EXPECT_FALSE(HatFeld(n));
}

TEST(Werkzeug, RichtungZuAndGegenRichtung) {
    Welt100 w;
    EXPECT_EQ(RichtungZu(Feld(10, 4), Feld(11, 3)), 1);
    // A field two columns away and the field itself both give 0.
    EXPECT_EQ(RichtungZu(Feld(10, 4), Feld(12, 4)), 0);
    EXPECT_EQ(RichtungZu(Feld(10, 4), Feld(10, 4)), 0);
    // Columns 0 and 99 are in the list so that neighbours across the wrap are found as well.
    for (const TPosition& p : {Feld(10, 4), Feld(10, 5), Feld(0, 7), Feld(99, 8)})
        for (int k = 1; k <= 6; ++k) {
            TPosition n = NachbarPos(p, k);
            EXPECT_EQ(RichtungZu(p, n), k) << p.X << "," << p.Y << " k" << k;
            EXPECT_EQ(RichtungZu(n, p), GegenRichtung(k)) << p.X << "," << p.Y << " k" << k;
        }
    // 1 to 6 pair with the direction three steps on, 7 and 8 pair with each other, and any other
    // value gives 0.
    const std::pair<int, int> gegen[] = {{1, 4}, {2, 5}, {3, 6}, {4, 1}, {5, 2}, {6, 3},
                                         {7, 8}, {8, 7}, {0, 0}, {9, 0}, {-1, 0}};
    for (const auto& [k, g] : gegen) EXPECT_EQ(GegenRichtung(k), g) << k;
}

TEST(Werkzeug, GleichePosComparesNormalisedFields) {
    Welt100 w;
    // Columns are wrapped before comparing, so -1 and 99 name one field.
    EXPECT_TRUE(GleichePos(Feld(-1, 7), Feld(99, 7)));
    EXPECT_TRUE(GleichePos(Feld(130, 7), Feld(30, 7)));
    EXPECT_FALSE(GleichePos(Feld(30, 7), Feld(30, 8)));
    EXPECT_FALSE(GleichePos(KeinePos, Feld(30, 7)));
    EXPECT_FALSE(GleichePos(Feld(30, 7), KeinePos));
    EXPECT_FALSE(GleichePos(KeinePos, KeinePos));
    // A field without a valid row equals nothing, not even itself; row 50 lies off the 50-row map.
    EXPECT_FALSE(GleichePos(Feld(5, KeinFeld), Feld(7, KeinFeld)));
    EXPECT_FALSE(GleichePos(Feld(5, KeinFeld), Feld(5, KeinFeld)));
    EXPECT_FALSE(GleichePos(Feld(3, 50), Feld(3, 50)));
    TPosition a = Feld(30, 7), b = Feld(30, 7);
    a.RelX = 1;
    b.RelX = 2;
    // The relative values differ but play no part in the comparison.
    EXPECT_TRUE(GleichePos(a, b));
}

TEST(Werkzeug, SetHomeMeasuresFromItself) {
    Welt100 w;
    TPosition h = Feld(60, 11);
    h.Reich = Eigen;
    SetHome(h);
    EXPECT_EQ(Heimat().X, 60);
    EXPECT_EQ(Heimat().Y, 11);
    // The home measures from itself, so its relative position is 0,0.
    EXPECT_EQ(Heimat().RelX, 0);
    EXPECT_EQ(Heimat().RelY, 0);
    EXPECT_EQ(Heimat().Reich, Eigen);
    // From an odd home row, the even row to the north lies half a field east.
    TPosition p = Feld(60, 10);
    // Home row 11 is odd, so the even row 10 to the north lies half a field east: 60,10 is 1,1 and
    // 59,10 is -1,1.
    MakeRel(p);
    EXPECT_EQ(p.RelX, 1);
    EXPECT_EQ(p.RelY, 1);
    p = Feld(59, 10);
    MakeRel(p);
    EXPECT_EQ(p.RelX, -1);

    // Given in relative coordinates only: placed from the realm's home field.
    TPosition r = Relativ(2, 0);
    SetHome(r);
    // 42 = 40 + 2: counted from the home at 40,20 that the world was made with, not from the 60,11
    // set just before.
    EXPECT_EQ(Heimat().X, 42);
    EXPECT_EQ(Heimat().Y, 20);
    EXPECT_EQ(Heimat().RelX, 0);
    EXPECT_EQ(Heimat().RelY, 0);

    // Given in map coordinates beyond the last column: wrapped.
    TPosition x = Feld(105, 3);
    x.Reich = Eigen;
    SetHome(x);
    // Column 105 wraps by the width of 100 to 5.
    EXPECT_EQ(Heimat().X, 5);
    EXPECT_EQ(Heimat().Y, 3);
}

TEST(Werkzeug, OnlyDigitsCases) {
    TestSitzung t;
    struct Fall {
        std::string text;
        bool ok;
        std::string danach;
    };
    // Spaces are removed only when everything else is a digit; any other character, a sign or a
    // tab included, or a blank or empty text returns false and leaves the text as it was.
    const Fall faelle[] = {
        {" 1 2 3 ", true, "123"}, {"12a", false, "12a"},   {"   ", false, "   "},
        {"", false, ""},          {"-12", false, "-12"},   {"+1", false, "+1"},
        {"0", true, "0"},         {"1\t2", false, "1\t2"},
    };
    for (const Fall& f : faelle) {
        std::string s = f.text;
        EXPECT_EQ(OnlyDigits(s), f.ok) << f.text;
        EXPECT_EQ(s, f.danach) << f.text;
    }
}

TEST(Werkzeug, FileNameHelpers) {
    TestSitzung t;
    // Only the last extension goes, and a name that is nothing but an extension is kept whole.
    const std::pair<std::string, std::string> pname[] = {
        {".map", ".map"},
        {"welt.map", "welt"},
        {"a.b.c", "a.b"},
        {"welt", "welt"},
        {"", ""},
        {"x.", "x"},
        {"C:\\SPIEL\\welt.map", "C:\\SPIEL\\welt"}};
    for (const auto& [ein, aus] : pname) EXPECT_EQ(ExtractPName(ein), aus) << ein;

    // The name after the last backslash or slash, without its extension; a text ending in a
    // separator gives an empty name.
    const std::pair<std::string, std::string> name[] = {{"C:\\SPIEL\\welt.map", "welt"},
                                                        {"welt.map", "welt"},
                                                        {"\\welt", "\\welt"},
                                                        {"a\\b\\", ""},
                                                        {".map", ".map"},
                                                        {"spiel/welt.map", "welt"}};
    for (const auto& [ein, aus] : name) EXPECT_EQ(ExtractName(ein), aus) << ein;

    const std::pair<std::string, std::string> cut[] = {
        {".map", ""}, {"welt.map", "welt"}, {"a.b.c", "a.b"}, {"welt", "welt"}, {"", ""}};
    for (const auto& [ein, aus] : cut) EXPECT_EQ(CutExtension(ein), aus) << ein;
}

TEST(Werkzeug, FileNameHelpersLogUnderWerkzeug) {
    TestSitzung t;
    // The mask has only the Werkzeug bit set; the two calls must leave exactly these two lines in
    // this order.
    ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::Werkzeug));
    EXPECT_EQ(ExtractName("a.map"), "a");
    EXPECT_EQ(CutExtension("b.map"), "b");
    EXPECT_EQ(t.s.konsole.logZeilen, (std::vector<std::string>{"Werkzeug    : ExtractPName",
                                                               "Werkzeug    : ExtractName"}));
}

} // namespace
