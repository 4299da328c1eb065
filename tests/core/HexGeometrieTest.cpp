// Tests of the map geometry: hexagon sizes, field <-> pixel with the wrap of the columns, and
// the colour tables of fields, realm numbers and army labels.
#include "TestSitzung.h"

#include "karte/HexGeometrie.h"
#include "world/ChgKarte.h"
#include "world/Werkzeug.h"

#include <gtest/gtest.h>

namespace {

TPosition Feld(int32_t x, int32_t y) {
    TPosition p = KeinePos;
    p.X = x;
    p.Y = y;
    return p;
}

// An 800 x 600 paint area at hex size 15, centred on the field (mx, my).
HexGeometrie Geometrie(int32_t mx, int32_t my, int32_t groesse = 15, int32_t breite = 800,
                       int32_t hoehe = 600) {
    HexGeometrie g;
    g.paintWidth = breite;
    g.paintHeight = hoehe;
    g.SetHexSize(groesse);
    g.midPos = Feld(mx, my);
    MakeRel(g.midPos);
    return g;
}

int32_t Radius(const Hexagon& h) {
    return h[3].y;
}

TEST(HexGeometrie, SizesOfTheHexagons) {
    TestSitzung t;
    struct Fall {
        int32_t s, colWidth, rowHeight, lineWidth, innen, bruecke;
    };
    const Fall faelle[] = {
        {15, 25, 22, 3, 14, 12}, {50, 86, 75, 10, 45, 40}, {3, 5, 4, 1, 3, 2},
        {4, 6, 6, 1, 4, 3},      {5, 8, 7, 1, 5, 4},       {10, 17, 15, 2, 10, 8},
        {11, 19, 16, 2, 11, 8},  {12, 20, 18, 2, 11, 9},   {13, 22, 19, 2, 12, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.s);
        HexGeometrie g;
        g.SetHexSize(f.s);
        EXPECT_EQ(g.hexSize, f.s);
        EXPECT_EQ(g.colWidth, f.colWidth);
        EXPECT_EQ(g.rowHeight, f.rowHeight);
        EXPECT_EQ(g.lineWidth, f.lineWidth);
        EXPECT_EQ(Radius(g.hexOuter), f.s);
        EXPECT_EQ(Radius(g.hexInner), f.innen);
        EXPECT_EQ(Radius(g.hexBridge), f.bruecke);
        EXPECT_EQ(g.hexOuter[6].x, g.hexOuter[0].x);
        EXPECT_EQ(g.hexOuter[6].y, g.hexOuter[0].y);
    }
}

TEST(HexGeometrie, HexagonStandsOnACorner) {
    TestSitzung t;
    // Points clockwise from the top: side i runs from point i-1 to point i, side 1 north-east.
    const Hexagon h = MakeHexagon(15);
    const int32_t erwartet[7][2] = {{0, -15}, {12, -7},  {12, 7}, {0, 15},
                                    {-12, 7}, {-12, -7}, {0, -15}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(h[i].x, erwartet[i][0]) << i;
        EXPECT_EQ(h[i].y, erwartet[i][1]) << i;
    }
    // Midpoints truncate each coordinate towards zero.
    HexPunkt m = Mitte(h[4], h[5]);
    EXPECT_EQ(m.x, -12);
    EXPECT_EQ(m.y, 0);
    m = Mitte(h[0], h[1]);
    EXPECT_EQ(m.x, 6);
    EXPECT_EQ(m.y, -11);
}

TEST(HexGeometrie, VisiblePartAndCentrePixel) {
    TestSitzung t;
    HexGeometrie g = Geometrie(50, 20);
    EXPECT_EQ(g.midX, 406); // 800 div 2 + 25 div 4
    EXPECT_EQ(g.midY, 300);
    EXPECT_EQ(g.halfCols, 16); // (800 + 25) div 50
    EXPECT_EQ(g.halfRows, 14); // (600 + 22) div 44

    // The same size again changes nothing, even with a new paint area ...
    g.paintWidth = 400;
    g.SetHexSize(15);
    EXPECT_EQ(g.midX, 406);
    // ... so a resize forces the recomputation with size 0 first.
    g.hexSize = 0;
    g.SetHexSize(15);
    EXPECT_EQ(g.midX, 206);
    EXPECT_EQ(g.halfCols, 8);
}

TEST(HexGeometrie, HugeSizesAreBounded) {
    TestSitzung t;
    HexGeometrie g;
    g.paintWidth = 800;
    g.paintHeight = 600;
    g.SetHexSize(2000000000); // typed into the size box: no overflow
    EXPECT_EQ(g.hexSize, MaxHexGroesse);
    EXPECT_EQ(g.colWidth, 17320);
    EXPECT_EQ(g.rowHeight, 15000);
    EXPECT_EQ(g.halfCols, 0);
    EXPECT_EQ(g.halfRows, 0);
}

TEST(HexGeometrie, SizeTwoKeepsTheHexagons) {
    TestSitzung t;
    HexGeometrie g = Geometrie(0, 0, 15, 100, 80);
    const Hexagon innen = g.hexInner;
    g.SetHexSize(1);
    EXPECT_EQ(g.hexSize, 2);
    EXPECT_EQ(g.colWidth, 2);
    EXPECT_EQ(g.rowHeight, 2);
    EXPECT_EQ(g.lineWidth, 3);
    EXPECT_EQ(g.hexInner[1].x, innen[1].x);
    EXPECT_EQ(g.midX, 50);
    EXPECT_EQ(g.halfCols, 25); // (100 + 2) div 4
    EXPECT_EQ(g.halfRows, 20); // (80 + 2) div 4
}

TEST(HexGeometrie, FieldToPixelOddRowsShiftLeft) {
    TestSitzung t;
    t.Welt(100, 50, 7, 50, 20);
    HexGeometrie g = Geometrie(50, 20);
    struct Fall {
        int32_t x, y, px, py;
    };
    const Fall faelle[] = {
        {50, 20, 406, 300}, {51, 20, 431, 300}, {49, 20, 381, 300}, {50, 21, 394, 322},
        {50, 19, 394, 278}, {51, 21, 419, 322}, {50, 22, 406, 344}, {50, -1, 394, -162},
    };
    for (const Fall& f : faelle) {
        HexPunkt p = g.FieldToPixel(Feld(f.x, f.y));
        EXPECT_EQ(p.x, f.px) << f.x << "/" << f.y;
        EXPECT_EQ(p.y, f.py) << f.x << "/" << f.y;
    }
    // The parity of the row itself counts, not the distance to the centre row.
    g.midPos = Feld(50, 21);
    HexPunkt p = g.FieldToPixel(Feld(50, 21));
    EXPECT_EQ(p.x, 394);
    EXPECT_EQ(p.y, 300);
    EXPECT_EQ(g.FieldToPixel(Feld(50, 20)).x, 406);
}

TEST(HexGeometrie, FieldToPixelWrapsTheColumns) {
    TestSitzung t;
    t.Welt(100, 50, 7, 50, 20);
    HexGeometrie g = Geometrie(0, 20); // one turn of the map is 2500 pixels
    EXPECT_EQ(g.FieldToPixel(Feld(99, 20)).x, 381);
    EXPECT_EQ(g.FieldToPixel(Feld(-1, 20)).x, 381);
    EXPECT_EQ(g.FieldToPixel(Feld(100, 20)).x, 406);
    EXPECT_EQ(g.FieldToPixel(Feld(83, 20)).x, -19); // right of the area, one turn back: left
    EXPECT_FALSE(g.FieldVisible(Feld(83, 20)));
    g.midPos = Feld(99, 20);
    EXPECT_EQ(g.FieldToPixel(Feld(0, 20)).x, 431);
    EXPECT_EQ(g.FieldToPixel(Feld(-200, 20)).x, 431);
    EXPECT_EQ(g.FieldToPixel(Feld(300, 21)).x, 419);
}

TEST(HexGeometrie, FieldToPixelOnAMapNarrowerThanTheArea) {
    TestSitzung t;
    t.Welt(10, 30, 7, 5, 14);
    HexGeometrie g = Geometrie(5, 14); // one turn is 250 pixels, the area 800
    // Points inside the area stay; one right of it comes back by one turn only.
    EXPECT_EQ(g.FieldToPixel(Feld(-11, 14)).x, 6);
    EXPECT_EQ(g.FieldToPixel(Feld(20, 14)).x, 781);
    EXPECT_EQ(g.FieldToPixel(Feld(21, 14)).x, 556);
    EXPECT_EQ(g.FieldToPixel(Feld(-12, 14)).x, 231);
    EXPECT_EQ(g.FieldToPixel(Feld(-2, 14)).x, 231);
}

TEST(HexGeometrie, FieldVisibleIncludesTheBorders) {
    TestSitzung t;
    t.Welt(100, 50, 7, 50, 20);
    HexGeometrie g = Geometrie(50, 20, 15, 431, 344);
    // midX = 215 + 6 = 221, midY = 172.
    g.paintHeight = 300; // rows 172 + k * 22
    EXPECT_TRUE(g.FieldVisible(Feld(50, 20)));
    EXPECT_FALSE(g.FieldVisible(Feld(50, 27))); // 326
    g.paintHeight = 326;
    EXPECT_TRUE(g.FieldVisible(Feld(50, 27)));
    EXPECT_TRUE(g.FieldVisible(Feld(42, 20)));  // x = 221 - 200 = 21
    EXPECT_FALSE(g.FieldVisible(Feld(41, 21))); // x = 221 - 225 - 12 < 0
    EXPECT_FALSE(g.FieldVisible(KeinePos));
    g.paintWidth = 422; // x = 221 + 200
    EXPECT_TRUE(g.FieldVisible(Feld(58, 20)));
    g.paintWidth = 421; // on the right border the wrap takes the point one turn back
    EXPECT_FALSE(g.FieldVisible(Feld(58, 20)));
    // A centre on a multiple of the column width puts a field on the left border itself.
    HexGeometrie links = Geometrie(50, 20, 15, 438, 344); // midX = 219 + 6 = 225
    EXPECT_EQ(links.FieldToPixel(Feld(41, 20)).x, 0);
    EXPECT_TRUE(links.FieldVisible(Feld(41, 20)));
    EXPECT_FALSE(links.FieldVisible(Feld(40, 20)));
}

TEST(HexGeometrie, PixelToFieldRoundsToTheNearestBand) {
    TestSitzung t;
    t.Welt(100, 50, 7, 50, 20);
    HexGeometrie g = Geometrie(50, 20);
    struct Fall {
        int32_t px, py, x, y;
    };
    const Fall faelle[] = {
        {406, 300, 50, 20}, {418, 300, 50, 20}, {419, 300, 51, 20}, {394, 300, 50, 20},
        {393, 300, 49, 20}, {406, 310, 50, 20}, {406, 311, 50, 21}, {406, 290, 50, 20},
        {406, 289, 50, 19}, {394, 322, 50, 21}, {382, 322, 50, 21}, {381, 322, 49, 21},
        {0, 0, 34, 6},      {799, 599, 66, 34},
    };
    for (const Fall& f : faelle) {
        TPosition p = g.PixelToField(f.px, f.py);
        EXPECT_EQ(p.X, f.x) << f.px << "," << f.py;
        EXPECT_EQ(p.Y, f.y) << f.px << "," << f.py;
    }
    // The centre of every field of the area leads back to it, realm coordinates included.
    for (int32_t y = 8; y <= 32; ++y)
        for (int32_t x = 36; x <= 64; ++x) {
            HexPunkt m = g.FieldToPixel(Feld(x, y));
            TPosition p = g.PixelToField(m.x, m.y);
            TPosition q = Feld(x, y);
            MakeRel(q);
            ASSERT_EQ(p.X, x);
            ASSERT_EQ(p.Y, y);
            EXPECT_EQ(p.RelX, q.RelX);
            EXPECT_EQ(p.RelY, q.RelY);
        }
}

TEST(HexGeometrie, PixelToFieldWrapsAndStopsAtTheRows) {
    TestSitzung t;
    t.Welt(100, 50, 7, 50, 20);
    HexGeometrie g = Geometrie(0, 1);
    TPosition p = g.PixelToField(381, 300); // left of column 0: the last column
    EXPECT_EQ(p.X, 99);
    EXPECT_EQ(p.Y, 1);
    EXPECT_EQ(p.RelX, 49);
    EXPECT_EQ(p.RelY, 19);
    EXPECT_EQ(g.PixelToField(406, 278).Y, 0);
    p = g.PixelToField(406, 256); // the centre of row -1
    EXPECT_EQ(p.X, KeinFeld);
    EXPECT_EQ(p.RelX, KeinFeld);
    g.midPos = Feld(10, 49);
    EXPECT_EQ(g.PixelToField(406, 300).Y, 49);
    EXPECT_EQ(g.PixelToField(406, 323).X, KeinFeld);
}

TEST(HexGeometrie, ColourTables) {
    TestSitzung t;
    const RGB hoehe[9] = {{0, 255, 255}, {0, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 0},
                          {0, 0, 0},     {0, 0, 0},   {0, 0, 0},       {0, 0, 0}};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(HoeheFarbe(i), hoehe[i]) << i;
    const RGB gelaende[14] = {{0, 0, 255},     {0, 0, 128},    {128, 128, 128}, {0, 255, 255},
                              {0, 128, 0},     {128, 128, 0},  {128, 0, 0},     {255, 255, 0},
                              {255, 255, 255}, {0, 0, 0},      {192, 192, 192}, {128, 0, 128},
                              {0, 128, 128},   {128, 128, 128}};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(GelaendeFarbe(i), gelaende[i]) << i;
    // Values out of the tables (a damaged map) draw as the unknown field.
    EXPECT_EQ(GelaendeFarbe(200), (RGB{128, 128, 128}));
    EXPECT_EQ(HoeheFarbe(200), (RGB{0, 0, 0}));
    EXPECT_EQ(GelaendeFarbe(UnbekanntFeld.Gelaende), (RGB{128, 128, 128}));
    EXPECT_EQ(HoeheFarbe(UnbekanntFeld.Hoehe), (RGB{0, 0, 0}));
}

TEST(HexGeometrie, RealmNumberColour) {
    TestSitzung t;
    const RGB schwarz{0, 0, 0}, weiss{255, 255, 255}, gelb{255, 255, 0}, silber{192, 192, 192};
    struct Fall {
        RGB fuellung;
        int32_t reich;
        bool gesegnet;
        RGB text;
    };
    const Fall faelle[] = {
        {{0, 128, 0}, 7, true, gelb},         {{0, 128, 0}, 7, false, silber},
        {{0, 128, 0}, 8, true, weiss},        {{0, 0, 255}, 8, false, weiss},
        {{255, 255, 255}, 7, true, schwarz},  {{255, 255, 0}, 7, false, schwarz},
        {{192, 192, 192}, 8, false, schwarz}, {{128, 128, 128}, 7, true, schwarz},
        {{128, 128, 0}, 7, true, gelb},       {{0, 0, 0}, 8, false, weiss},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ReichZahlFarbe(f.fuellung, f.reich, 7, f.gesegnet), f.text)
            << int(f.fuellung.r) << "," << int(f.fuellung.g) << "," << int(f.fuellung.b) << " "
            << f.reich;
}

TEST(HexGeometrie, ArmyLabelColours) {
    TestSitzung t;
    const RGB rot{255, 0, 0}, gruen{0, 128, 0}, tuerkis{0, 128, 128}, limone{0, 255, 0},
        weiss{255, 255, 255}, schwarz{0, 0, 0}, grau{128, 128, 128}, blau{0, 0, 255},
        marine{0, 0, 128};
    struct Fall {
        int32_t reich;
        RGB fuellung, text;
    };
    const Fall faelle[] = {
        {7, weiss, schwarz},  {-1, grau, schwarz}, {23, gruen, tuerkis}, {22, limone, gruen},
        {0, limone, rot},     {3, rot, tuerkis},   {91, marine, blau},   {19, blau, marine},
        {99, limone, marine}, {11, limone, blau},
    };
    for (const Fall& f : faelle) {
        ArmeeFarben a = ArmeeFarbe(f.reich, 7);
        EXPECT_EQ(a.fuellung, f.fuellung) << f.reich;
        EXPECT_EQ(a.text, f.text) << f.reich;
    }
    // The own realm first, even a negative one.
    EXPECT_EQ(ArmeeFarbe(-1, -1).fuellung, weiss);
}

} // namespace
