// Tests of the map drawing: fields, the whole map, the cheap scroll, the marker outline and the
// army labels, read back from the pixels of the image.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "map/KartenBild.h"
#include "tools/Logfile.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/Definitionen.h"
#include "world/Domaene.h"

#include <QFontMetrics>
#include <QPalette>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr int Eigen = 7;

const QRgb Gruen = qRgb(0, 128, 0), Blau = qRgb(0, 0, 255), Rot = qRgb(255, 0, 0),
           Weiss = qRgb(255, 255, 255), Schwarz = qRgb(0, 0, 0), Gelb = qRgb(255, 255, 0),
           Silber = qRgb(192, 192, 192), Grau = qRgb(128, 128, 128), Magenta = qRgb(255, 0, 255),
           Tuerkis = qRgb(0, 128, 128), Limone = qRgb(0, 255, 0), Cyan = qRgb(0, 255, 255),
           Kastanie = qRgb(128, 0, 0);

QRgb Rgb(const RGB& c) {
    return qRgb(c.r, c.g, c.b);
}

TPosition Feld(int32_t x, int32_t y) {
    TPosition p = KeinePos;
    p.X = x;
    p.Y = y;
    return p;
}

void Aendere(int32_t x, int32_t y, const std::function<void(TFeld&)>& wie) {
    TFeld f = GetOFeld(x, y);
    wie(f);
    SetOFeld(x, y, f);
}

// A paint area of the given size and hex size, cleared, centred on (mx, my) without drawing.
struct Karte {
    KartenBild k;
    Karte(int breite, int hoehe, int groesse, int32_t mx, int32_t my) {
        k.SetzeGroesse(breite, hoehe);
        k.SetHexSize(groesse);
        k.ClearMap();
        k.SetMidPos(Feld(mx, my));
    }
    QRgb Px(int x, int y) const { return k.Bild().pixel(x, y); }
    HexPunkt Mitte(int32_t x, int32_t y) const { return k.geo.FieldToPixel(Feld(x, y)); }
};

int Zaehle(const QImage& bild, const QRect& r, QRgb farbe) {
    int n = 0;
    const QRect in = r.intersected(bild.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (bild.pixel(x, y) == farbe) ++n;
    return n;
}

// The smallest rectangle around every pixel of that colour (empty when there is none).
QRect Umriss(const QImage& bild, QRgb farbe) {
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) == farbe) r |= QRect(x, y, 1, 1);
    return r;
}

// How many pixels of two images of one size differ, leaving out a frame of that width.
int Abweichungen(const QImage& a, const QImage& b, int rand) {
    int n = 0;
    for (int y = rand; y < a.height() - rand; ++y) {
        const auto* za = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* zb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = rand; x < a.width() - rand; ++x)
            if (za[x] != zb[x]) ++n;
    }
    return n;
}

// The first pixel where two images differ, as text; empty when they are equal.
std::string Unterschied(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "size";
    if (Abweichungen(a, b, 0) == 0) return {};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " +
                       QString::number(a.pixel(x, y), 16).toStdString() +
                       " != " + QString::number(b.pixel(x, y), 16).toStdString();
    return {};
}

TArmee Armee(int32_t reich, uint8_t code1, uint8_t code2, int32_t nr, const TPosition& pos) {
    TArmee a;
    a.Id = TArmeeId{reich, code1, code2, nr};
    TPosition p = pos;
    MakeRel(p);
    a.Pos.fill(p);
    a.Anzahl.fill(100);
    SetArmee(a);
    return a;
}

// A world of 20 x 20 water fields of one height (the outline colour), own realm at (10, 10).
void WasserWelt(TestSitzung& t, uint8_t hoehe) {
    t.Welt(20, 20, Eigen, 10, 10);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            Aendere(x, y, [hoehe](TFeld& f) {
                f.Gelaende = Gel::Wasser;
                f.Hoehe = hoehe;
            });
}

QFontMetrics Metrik(const KartenBild& k, int punkte) {
    return QFontMetrics(KartenBild::Schrift(punkte), &k.Bild());
}

TEST(KartenBild, GeometryOfThePaintArea) {
    TestSitzung t;
    t.Welt(100, 50, Eigen, 50, 25);
    KartenBild k;
    EXPECT_EQ(k.geo.hexSize, 15);
    k.SetzeGroesse(800, 600);
    EXPECT_EQ(k.Bild().size(), QSize(800, 600));
    EXPECT_EQ(k.geo.colWidth, 25);
    EXPECT_EQ(k.geo.rowHeight, 22);
    EXPECT_EQ(k.geo.lineWidth, 3);
    EXPECT_EQ(k.geo.hexInner[3].y, 14);
    EXPECT_EQ(k.geo.hexBridge[3].y, 12);
    EXPECT_EQ(k.geo.midX, 406);
    EXPECT_EQ(k.geo.halfCols, 16);
    k.SetHexSize(50);
    EXPECT_EQ(k.geo.colWidth, 86);
    EXPECT_EQ(k.geo.rowHeight, 75);
    EXPECT_EQ(k.geo.lineWidth, 10);
    EXPECT_EQ(k.geo.hexInner[3].y, 45);
    EXPECT_EQ(k.geo.hexBridge[3].y, 40);
    // A new size of the area keeps the hex size and recomputes the rest.
    k.SetzeGroesse(400, 300);
    EXPECT_EQ(k.geo.hexSize, 50);
    EXPECT_EQ(k.geo.midX, 221);
    EXPECT_EQ(k.geo.halfRows, 2);
    // Cleared in the button face colour of the desktop.
    EXPECT_EQ(k.Bild().pixel(0, 0), QPalette().color(QPalette::Button).rgb());
    EXPECT_EQ(k.Bild().pixel(399, 299), QPalette().color(QPalette::Button).rgb());
}

TEST(KartenBild, FillAndOutlineByTerrainAndHeight) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    for (int g = 0; g < GelaendeAnzahl; ++g)
        for (int h : {0, 1, 2, 3, 4, 8}) {
            Aendere(10, 10, [&](TFeld& f) {
                f.Gelaende = uint8_t(g);
                f.Hoehe = uint8_t(h);
            });
            Karte m(200, 150, 15, 10, 10);
            m.k.DrawField(Feld(10, 10));
            const HexPunkt c = m.Mitte(10, 10);
            SCOPED_TRACE(std::to_string(g) + "/" + std::to_string(h));
            EXPECT_EQ(m.Px(c.x, c.y), Rgb(GelaendeFarbe(g)));
            EXPECT_EQ(m.Px(c.x - 9, c.y + 3), Rgb(GelaendeFarbe(g)));
            // The east and west sides of the inner hexagon carry the outline of width 3.
            EXPECT_EQ(m.Px(c.x + 12, c.y), Rgb(HoeheFarbe(h)));
            EXPECT_EQ(m.Px(c.x - 12, c.y + 2), Rgb(HoeheFarbe(h)));
            EXPECT_EQ(m.Px(c.x, c.y - 14), Rgb(HoeheFarbe(h)));
            // Nothing beyond the pen.
            EXPECT_EQ(m.Px(c.x + 15, c.y), QPalette().color(QPalette::Button).rgb());
        }
}

TEST(KartenBild, SizeTwoDrawsTwoPixels) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    Aendere(10, 10, [](TFeld& f) {
        f.Gelaende = Gel::Wueste;
        f.Fluss = 0x7E;
        f.Reich = 5;
    });
    Karte m(60, 40, 2, 10, 10);
    m.k.DrawField(Feld(10, 10));
    const HexPunkt c = m.Mitte(10, 10);
    EXPECT_EQ(m.k.geo.colWidth, 2);
    EXPECT_EQ(Zaehle(m.k.Bild(), m.k.Bild().rect(), Gelb), 2);
    EXPECT_EQ(m.Px(c.x, c.y), Gelb);
    EXPECT_EQ(m.Px(c.x, c.y - 1), Gelb);
    EXPECT_EQ(Zaehle(m.k.Bild(), m.k.Bild().rect(), QPalette().color(QPalette::Button).rgb()),
              60 * 40 - 2);
    // Armies are not drawn at this size.
    Armee(23, 0, 0, 1, Feld(10, 10));
    m.k.ShowArmeen(true);
    EXPECT_EQ(Zaehle(m.k.Bild(), m.k.Bild().rect(), Gelb), 2);
}

// What the fields show at each hex size: the outline, the edge marks, the realm number (on the
// first field) and the building code (on the second).
TEST(KartenBild, SizeThresholds) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    Aendere(10, 10, [](TFeld& f) {
        f.Hoehe = 3;    // grey outline
        f.Fluss = 0x7E; // all six sides
        f.Reich = 5;    // foreign: white number
    });
    Aendere(13, 10, [](TFeld& f) {
        f.Hoehe = 3;
        f.Bauwerk = 3; // "FES": black code
    });
    struct Fall {
        int s;
        bool fluss, zahl, code;
    };
    const Fall faelle[] = {
        {3, false, false, false}, {4, true, false, false}, {10, true, false, false},
        {11, true, true, false},  {13, true, true, false}, {14, true, true, true},
        {30, true, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.s);
        Karte m(300, 150, f.s, 11, 10);
        m.k.DrawField(Feld(10, 10));
        m.k.DrawField(Feld(13, 10));
        const HexPunkt c = m.Mitte(10, 10), b = m.Mitte(13, 10);
        const int r = f.s + 3;
        const QRect feld(c.x - r, c.y - r, 2 * r + 1, 2 * r + 1);
        const QRect bau(b.x - r, b.y - r, 2 * r + 1, 2 * r + 1);
        EXPECT_EQ(m.Px(c.x, c.y - f.s / 2), Gruen);
        EXPECT_EQ(m.Px(b.x, b.y - m.k.geo.hexInner[3].y), Grau);
        EXPECT_EQ(Zaehle(m.k.Bild(), feld, Blau) > 0, f.fluss);
        EXPECT_EQ(Zaehle(m.k.Bild(), feld, Weiss) > 0, f.zahl);
        EXPECT_EQ(Zaehle(m.k.Bild(), bau, Schwarz) > 0, f.code);
        EXPECT_EQ(Zaehle(m.k.Bild(), bau, Blau), 0);
    }
}

TEST(KartenBild, RiverOnTheOuterHexagonWallOnTheInner) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    Aendere(10, 10, [](TFeld& f) {
        f.Fluss = Seite(2);
        f.Wall = Seite(2);
        f.Strasse = Seite(5);
        f.Bruecke = Seite(4);
    });
    Karte m(200, 150, 30, 10, 10);
    m.k.DrawField(Feld(10, 10));
    const HexPunkt c = m.Mitte(10, 10);
    // Size 30: outer half width 25, inner radius 27 with half width 23, pen widths 5 and 2.
    EXPECT_EQ(m.k.geo.hexOuter[1].x, 25);
    EXPECT_EQ(m.k.geo.hexInner[1].x, 23);
    EXPECT_EQ(m.Px(c.x + 25, c.y), Blau);
    EXPECT_EQ(m.Px(c.x + 27, c.y), Blau);
    EXPECT_EQ(m.Px(c.x + 23, c.y), Rot);
    EXPECT_EQ(Zaehle(m.k.Bild(), QRect(c.x + 19, c.y - 5, 3, 10), Rot), 0);
    // The road runs from the centre to the middle of the west side, the bridge from the outer
    // to the bridge hexagon on the south-west side; the other sides stay clear.
    EXPECT_EQ(m.Px(c.x - 12, c.y), Schwarz);
    EXPECT_EQ(m.Px(c.x + 12, c.y), Gruen);
    const HexPunkt a = Mitte(m.k.geo.hexOuter[3], m.k.geo.hexOuter[4]);
    const HexPunkt b = Mitte(m.k.geo.hexBridge[3], m.k.geo.hexBridge[4]);
    EXPECT_EQ(m.Px(c.x + (a.x + b.x) / 2, c.y + (a.y + b.y) / 2), Weiss);
    EXPECT_EQ(Zaehle(m.k.Bild(), QRect(c.x - 5, c.y - 30, 30, 20), Weiss), 0);
}

TEST(KartenBild, RealmNumberColours) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    struct Fall {
        uint8_t gelaende;
        int32_t reich;
        uint8_t gesegnet;
        QRgb text;
    };
    const Fall faelle[] = {
        {Gel::Ebene, Eigen, 1, Gelb},      {Gel::Ebene, Eigen, 0, Silber},
        {Gel::Ebene, 12, 1, Weiss},        {Gel::Wueste, Eigen, 1, Schwarz},
        {Gel::Eis, 12, 0, Schwarz},        {Gel::Eiswueste, Eigen, 0, Schwarz},
        {Gel::Strudel, Eigen, 1, Schwarz}, {Gel::Vulkan, 12, 0, Weiss},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.gelaende) + " " + std::to_string(f.reich));
        Aendere(10, 10, [&](TFeld& feld) {
            feld.Gelaende = f.gelaende;
            feld.Hoehe = f.gelaende == Gel::Vulkan ? 1 : 4; // an outline unlike every text
            feld.Reich = f.reich;
            feld.Gesegnet = f.gesegnet;
        });
        Karte m(200, 150, 15, 10, 10);
        m.k.DrawField(Feld(10, 10));
        const HexPunkt c = m.Mitte(10, 10);
        const QRect text(c.x - 7, c.y - 6, 15, 13);
        EXPECT_GT(Zaehle(m.k.Bild(), text, f.text), 0);
        // The box behind the number is the fill colour: no other colour appears.
        const QRgb fuellung = Rgb(GelaendeFarbe(f.gelaende));
        EXPECT_EQ(Zaehle(m.k.Bild(), text, f.text) + Zaehle(m.k.Bild(), text, fuellung), 15 * 13);
    }
}

TEST(KartenBild, OddRowsLieHalfAColumnLeft) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    Aendere(10, 11, [](TFeld& f) { f.Gelaende = Gel::Wueste; });
    Aendere(10, 12, [](TFeld& f) { f.Gelaende = Gel::Wasser; });
    Karte m(300, 200, 15, 10, 10);
    m.k.DrawMap(Feld(10, 10));
    const int x = m.k.geo.midX, y = m.k.geo.midY;
    EXPECT_EQ(m.Px(x, y + 44), Blau); // row 12 lies under the centre
    EXPECT_EQ(m.Px(x - 12, y + 22), Gelb);
    EXPECT_EQ(m.Px(x - 20, y + 22), Gelb);
    EXPECT_EQ(m.Px(x - 4, y + 22), Gelb);
    EXPECT_EQ(m.Px(x + 4, y + 22), Gruen); // the next field of the odd row
    EXPECT_EQ(m.Px(x + 13, y + 22), Gruen);
}

TEST(KartenBild, RowsOutsideTheMapAreGrey) {
    TestSitzung t;
    t.Welt(20, 10, Eigen, 10, 5);
    Karte m(300, 200, 15, 10, 0);
    m.k.DrawMap(Feld(10, 0));
    const HexPunkt c = m.Mitte(10, -1);
    EXPECT_EQ(m.Px(c.x, c.y), Grau);
    EXPECT_EQ(m.Px(c.x + 12, c.y), Schwarz);
    for (int x = 0; x < 300; ++x) {
        const QRgb p = m.Px(x, 0);
        EXPECT_TRUE(p == Grau || p == Schwarz) << x;
    }
    EXPECT_EQ(m.Px(m.k.geo.midX, m.k.geo.midY), Gruen);
}

TEST(KartenBild, MapNarrowerThanTheAreaRepeats) {
    TestSitzung t;
    t.Welt(10, 30, Eigen, 5, 15);
    for (int x = 0; x < 10; ++x) Aendere(x, 14 + x % 3, [&](TFeld& f) { f.Gelaende = uint8_t(x); });
    Karte m(800, 600, 15, 5, 14);
    m.k.DrawMap(Feld(5, 14));
    const QRgb knopf = QPalette().color(QPalette::Button).rgb();
    // One turn of the map is 250 pixels: the picture repeats, and no gap is left.
    for (int y = 200; y < 400; ++y)
        for (int x = 30; x < 520; ++x) {
            ASSERT_EQ(m.Px(x, y), m.Px(x + 250, y)) << x << "," << y;
            ASSERT_NE(m.Px(x, y), knopf) << x << "," << y;
        }
}

// Fields cut by the borders are drawn too, so the area is covered up to its edges.
TEST(KartenBild, FullRedrawCoversTheArea) {
    TestSitzung t;
    t.Welt(100, 60, Eigen, 50, 30);
    const QRgb knopf = QPalette().color(QPalette::Button).rgb();
    for (int s : {5, 15, 50})
        for (QSize g : {QSize(800, 600), QSize(780, 590), QSize(333, 251)}) {
            Karte m(g.width(), g.height(), s, 50, 30);
            m.k.DrawMap(Feld(50, 30));
            EXPECT_EQ(Zaehle(m.k.Bild(), m.k.Bild().rect(), knopf), 0) << s << " " << g.width();
        }
}

// A world with every kind of fill, realm numbers, buildings and army labels, all of one height.
// Neighbouring outlines share their pixels, so with heights or edge marks that differ the
// pixels on a shared side would depend on which of the two fields was drawn last.
void BunteWelt(TestSitzung& t, bool mitKanten) {
    t.Welt(120, 60, Eigen, 60, 30);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            Aendere(x, y, [&](TFeld& f) {
                f.Gelaende = uint8_t((x * 7 + y * 3) % 13);
                f.Hoehe = 2;
                if (x % 4 == 0) f.Reich = (x + y) % 40;
                if (!mitKanten) return;
                if ((x + y) % 11 == 0) f.Bauwerk = uint8_t(1 + (x % 10));
                if ((x + y) % 5 == 0) f.Strasse = Seite(1 + (x % 6)) | Seite(1 + (y % 6));
                if ((x * y) % 7 == 1) f.Wall = Seite(1 + (y % 6));
                if ((x + 2 * y) % 9 == 0) f.Bruecke = Seite(1 + ((x + y) % 6));
                if ((3 * x + y) % 8 == 0) f.Fluss = Seite(1 + (x % 6));
            });
    if (mitKanten) return;
    for (int i = 0; i < 40; ++i)
        Armee(i % 3 == 0 ? Eigen : 20 + i, uint8_t(i % 11), uint8_t(i % 9), 1 + i,
              Feld(40 + (i * 7) % 40, 15 + (i * 5) % 30));
}

// The scroll from (60, 30) by (dx, dy), starting from a drawn picture, and a full redraw at
// the new centre.
struct Scroll {
    KartenBild a;
    Karte b;
    Scroll(const KartenBild& start, int dx, int dy)
        : a(start), b(start.Bild().width(), start.Bild().height(), start.geo.hexSize, 60, 30) {
        a.MoveMap(Feld(60 + dx, 30 + dy));
        b.k.DrawMap(Feld(60 + dx, 30 + dy));
    }
};

// The strongest test of the strips: after the scroll every pixel is what a full redraw at the
// new centre paints. Two things of the toolkit's one-pixel lines (hex sizes below 10) are left
// out: a line cut by the border of the image is rasterised from the cut, so the first column
// may differ by a pixel; and the two fields of a shared side draw it in opposite directions,
// which at size 5 puts a few tie pixels of a sloped side in the field drawn last.
TEST(KartenBild, MoveMapGivesTheImageOfAFullRedraw) {
    TestSitzung t;
    BunteWelt(t, false);
    for (int s : {3, 5, 8, 13, 15, 30, 50})
        for (QSize g : {QSize(780, 590), QSize(333, 251), QSize(545, 409)}) {
            Karte start(g.width(), g.height(), s, 60, 30);
            start.k.DrawMap(Feld(60, 30));
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    SCOPED_TRACE(std::to_string(s) + " " + std::to_string(g.width()) + " " +
                                 std::to_string(dx) + "/" + std::to_string(dy));
                    Scroll v(start.k, dx, dy);
                    ASSERT_EQ(v.a.geo.midPos.X, 60 + dx);
                    ASSERT_EQ(v.a.geo.midPos.Y, 30 + dy);
                    if (v.a.geo.lineWidth > 1)
                        ASSERT_EQ(Unterschied(v.a.Bild(), v.b.k.Bild()), "");
                    else
                        ASSERT_LE(Abweichungen(v.a.Bild(), v.b.k.Bild(), 1), s == 5 ? 16 : 0);
                }
        }
}

// With edge marks the last drawn of two neighbours owns their shared side. Scrolling down
// redraws rows below the copied ones, which is the order of a full redraw.
TEST(KartenBild, MoveMapDownWithEdgeMarks) {
    TestSitzung t;
    BunteWelt(t, true);
    for (int s : {5, 15, 30})
        for (int dy = 1; dy <= 3; ++dy) {
            SCOPED_TRACE(std::to_string(s) + " " + std::to_string(dy));
            Karte start(780, 590, s, 60, 30);
            start.k.DrawMap(Feld(60, 30));
            Scroll v(start.k, 0, dy);
            ASSERT_LE(Abweichungen(v.a.Bild(), v.b.k.Bild(), 1), s == 5 ? 16 : 0);
        }
}

// Labels move with the picture and are drawn again only where something changed: a walk of
// single and double steps in every direction over a view crowded with labels (neighbours
// overlap, the later army in the list on top; labels cross the strips' edges and the borders,
// appear and disappear), compared after every step with a full redraw at the new centre.
// The area stays within the map's rows: at line width 1 the outline shared with a row outside
// the map depends on which of the two was drawn last (the tie pixels of the test above).
TEST(KartenBild, MoveMapWithCrowdedLabelsInEveryDirection) {
    TestSitzung t;
    BunteWelt(t, false);
    int32_t nr = 100;
    for (int y = 4; y < 56; ++y)
        for (int x = 20; x < 100; ++x)
            if ((x + 2 * y) % 3 != 0)
                Armee(x % 5 == 0 ? Eigen : 10 + (x * y) % 60, uint8_t(x % 11), uint8_t(y % 9), nr++,
                      Feld(x, y));
    const QPoint schritte[] = {{1, 0},   {1, 0},  {0, 1},   {-1, 1}, {-2, 0}, {0, -2}, {2, 2},
                               {-1, -1}, {1, -1}, {-2, -2}, {2, -1}, {0, 2},  {-1, 0}, {2, 1}};
    for (int s : {5, 7, 13, 15, 50})
        for (QSize g : {QSize(611, 333), QSize(400, 290)}) {
            Karte a(g.width(), g.height(), s, 60, 30);
            a.k.DrawMap(Feld(60, 30));
            int x = 60, y = 30;
            for (const QPoint& d : schritte) {
                x += d.x();
                y += d.y();
                SCOPED_TRACE(std::to_string(s) + " " + std::to_string(g.width()) + " to " +
                             std::to_string(x) + "/" + std::to_string(y));
                a.k.MoveMap(Feld(x, y));
                ASSERT_EQ(a.k.geo.midPos.X, x);
                Karte b(g.width(), g.height(), s, 60, 30);
                b.k.DrawMap(Feld(x, y));
                ASSERT_EQ(Unterschied(a.k.Bild(), b.k.Bild()), "");
            }
        }
}

// Long walks in one direction and diagonally: the picture's origin runs into the edge of its
// buffer again and again, and the pixels are copied to its other side. After every step the
// picture is what a full redraw at the new centre paints. A resize after the walk gives the
// picture of the new size. The view stays within the map's rows (see the test above).
TEST(KartenBild, MoveMapFarInOneDirectionPastTheEdgeOfTheBuffer) {
    TestSitzung t;
    BunteWelt(t, false);
    int32_t nr = 100;
    for (int y = 10; y < 50; ++y)
        for (int x = 0; x < 120; x += 2)
            if ((x + y) % 3 != 0)
                Armee(x % 10 == 0 ? Eigen : 10 + (x * y) % 60, uint8_t(x % 11), uint8_t(y % 9),
                      nr++, Feld(x, y));
    struct Lauf {
        int dx, dy;
    };
    const Lauf laeufe[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {2, -1}};
    for (int s : {5, 15, 50})
        for (const Lauf& l : laeufe) {
            // Small pictures: at size 5 the rows in view stay inside the map's 60 rows.
            const QSize g = s == 5 ? QSize(420, 150) : QSize(611, 333);
            const int schritte = s == 5 ? 34 : (s == 15 ? 14 : 8);
            const int hoch = s == 5 ? 16 : 12; // how far the walk may go up or down
            Karte a(g.width(), g.height(), s, 60, 30);
            a.k.DrawMap(Feld(60, 30));
            int x = 60, y = 30;
            for (int i = 0; i < schritte; ++i) {
                x += l.dx;
                if (std::abs(y + l.dy - 30) <= hoch) y += l.dy;
                SCOPED_TRACE(std::to_string(s) + " " + std::to_string(l.dx) + "/" +
                             std::to_string(l.dy) + " to " + std::to_string(x) + "/" +
                             std::to_string(y));
                a.k.MoveMap(Feld(x, y));
                ASSERT_EQ(a.k.geo.midPos.Y, y);
                Karte b(g.width(), g.height(), s, 60, 30);
                b.k.DrawMap(Feld(x, y));
                if (a.k.geo.lineWidth > 1)
                    ASSERT_EQ(Unterschied(a.k.Bild(), b.k.Bild()), "");
                else
                    ASSERT_LE(Abweichungen(a.k.Bild(), b.k.Bild(), 1), 16);
            }
            EXPECT_GT(a.k.Umzuege(), 0) << s << " " << l.dx << "/" << l.dy;

            // A new size after the walk: the same picture as a fresh one of that size.
            SCOPED_TRACE("resized");
            a.k.SetzeGroesse(g.width() - 77, g.height() + 31);
            a.k.DrawMap(a.k.geo.midPos);
            Karte b(g.width() - 77, g.height() + 31, s, 60, 30);
            b.k.DrawMap(Feld(x, y));
            ASSERT_EQ(Unterschied(a.k.Bild(), b.k.Bild()), "");
        }
}

// On a map narrower than the area a label stands on one copy of its field; a scroll across
// the seam moves it to another copy, far from where the picture moved it.
TEST(KartenBild, MoveMapMovesLabelsBetweenTheCopiesOfANarrowMap) {
    TestSitzung t;
    t.Welt(10, 60, Eigen, 5, 30);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 10; ++x) {
            Aendere(x, y, [&](TFeld& f) { f.Gelaende = uint8_t((x + y) % 13); });
            Armee(x == 3 ? Eigen : 20 + y, uint8_t(y % 11), uint8_t(x % 9), 1 + x + 10 * y,
                  Feld(x, y));
        }
    for (int s : {7, 15}) {
        Karte a(700, 400, s, 5, 30);
        a.k.DrawMap(Feld(5, 30));
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE(std::to_string(s) + " " + std::to_string(i));
            const TPosition ziel = Feld(5 + i, 30 + (i % 2));
            a.k.MoveMap(ziel);
            Karte b(700, 400, s, 5, 30);
            b.k.DrawMap(ziel);
            ASSERT_EQ(Unterschied(a.k.Bild(), b.k.Bild()), "");
        }
    }
}

TEST(KartenBild, MoveMapAcrossTheSeamAndFar) {
    TestSitzung t;
    BunteWelt(t, false);
    // From column 0 one to the left: the position as passed is column -1.
    Karte a(400, 300, 15, 0, 30);
    a.k.DrawMap(Feld(0, 30));
    a.k.MoveMap(Feld(-1, 31));
    EXPECT_EQ(a.k.geo.midPos.X, 119);
    Karte b(400, 300, 15, 0, 30);
    b.k.DrawMap(Feld(119, 31));
    EXPECT_EQ(Unterschied(a.k.Bild(), b.k.Bild()), "");
    // A long move redraws everything.
    a.k.MoveMap(Feld(60, 20));
    b.k.DrawMap(Feld(60, 20));
    EXPECT_EQ(Unterschied(a.k.Bild(), b.k.Bild()), "");
    EXPECT_EQ(a.k.oPos.X, 60);
}

TEST(KartenBild, MoveMapIgnoresWhatIsNoCentre) {
    TestSitzung t;
    BunteWelt(t, false);
    Karte a(300, 200, 15, 60, 0);
    a.k.DrawMap(Feld(60, 0));
    int rollbalken = 0;
    a.k.rollbalkenSetzen = [&] { ++rollbalken; };
    const QImage vorher = a.k.Bild().copy();
    a.k.MoveMap(KeinePos);
    a.k.MoveMap(Feld(60, 0));
    a.k.MoveMap(Feld(61, -1)); // a row above the map: neither moved nor drawn
    EXPECT_EQ(a.k.geo.midPos.X, 60);
    EXPECT_EQ(a.k.geo.midPos.Y, 0);
    EXPECT_EQ(Unterschied(a.k.Bild(), vorher), "");
    EXPECT_EQ(rollbalken, 0);
    a.k.MoveMap(Feld(61, 1));
    EXPECT_EQ(rollbalken, 1);
}

TEST(KartenBild, SetMidPosAndTheCallbacks) {
    TestSitzung t;
    t.Welt(100, 50, Eigen, 50, 25);
    KartenBild k;
    k.SetzeGroesse(200, 100);
    int mitte = 0, rollbalken = 0, geaendert = 0;
    k.mitteGesetzt = [&] { ++mitte; };
    k.rollbalkenSetzen = [&] { ++rollbalken; };
    k.geaendert = [&] { ++geaendert; };
    // Realm coordinates only: the map coordinates are computed.
    TPosition p = KeinePos;
    p.RelX = 2;
    p.RelY = 0;
    p.Reich = Eigen;
    k.SetMidPos(p);
    EXPECT_EQ(k.geo.midPos.X, 52);
    EXPECT_EQ(k.geo.midPos.Y, 25);
    EXPECT_EQ(mitte, 1);
    // Map coordinates beyond the seam are normalised, the realm coordinates made.
    k.SetMidPos(Feld(-1, 25));
    EXPECT_EQ(k.geo.midPos.X, 99);
    EXPECT_EQ(k.geo.midPos.RelX, 49);
    // A row outside the map keeps the centre; the window is told all the same.
    k.SetMidPos(Feld(10, 50));
    EXPECT_EQ(k.geo.midPos.X, 99);
    EXPECT_EQ(mitte, 3);
    EXPECT_EQ(geaendert, 0);
    // DrawMap with no position keeps the centre and redraws around it.
    k.DrawMap(KeinePos);
    EXPECT_EQ(k.geo.midPos.X, 99);
    EXPECT_EQ(k.oPos.X, 99);
    EXPECT_EQ(k.lastSize, 15);
    EXPECT_EQ(rollbalken, 1);
    EXPECT_EQ(geaendert, 1);
}

TEST(KartenBild, DrawMapSilencesTheFieldLog) {
    TestSitzung t;
    t.Welt(30, 20, Eigen, 15, 10);
    const uint32_t quellen = (1u << LogQuelle::ShowKarte) | (1u << LogQuelle::ChgKarte);
    ASSERT_TRUE(OpenLog("karte.log", quellen));
    KartenBild k;
    k.SetzeGroesse(200, 100);
    k.DrawMap(Feld(15, 10));
    k.MoveMap(Feld(16, 10));
    EXPECT_EQ(LogQuellen(), quellen);
    GetOFeld(3, 4); // outside the drawing the field reads are logged again
    CloseLog(LogQuelle::ShowKarte);
    CloseLog(LogQuelle::ChgKarte);
    const std::string log = t.Lies("karte.log");
    EXPECT_NE(log.find("DrawMap"), std::string::npos);
    EXPECT_NE(log.find("midPos:"), std::string::npos);
    EXPECT_NE(log.find("Draw the Map"), std::string::npos);
    EXPECT_EQ(log.find("mapX :"), log.rfind("mapX :")) << log; // the one read after drawing
    EXPECT_NE(log.find("mapX :"), std::string::npos);
}

TEST(KartenBild, BlinkMarkerAlternatesTheSides) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    Karte m(200, 150, 15, 10, 10);
    m.k.DrawMap(Feld(10, 10));
    m.k.mPos = Feld(11, 10);
    const HexPunkt c = m.Mitte(11, 10);
    // Phase 0: the sides 1, 3, 5 white, 2, 4, 6 magenta; pen width 1.
    m.k.BlinkMarker();
    EXPECT_EQ(m.k.markerPhase, 1);
    EXPECT_EQ(m.Px(c.x + 12, c.y), Magenta);
    EXPECT_EQ(m.Px(c.x + 11, c.y), Gruen);
    EXPECT_EQ(m.Px(c.x + 13, c.y), Gruen);
    EXPECT_EQ(m.Px(c.x - 12, c.y), Weiss);
    EXPECT_EQ(m.Px(c.x + 6, c.y - 11), Weiss);   // side 1
    EXPECT_EQ(m.Px(c.x - 6, c.y - 11), Magenta); // side 6
    m.k.BlinkMarker();
    EXPECT_EQ(m.k.markerPhase, 0);
    EXPECT_EQ(m.Px(c.x + 12, c.y), Weiss);
    EXPECT_EQ(m.Px(c.x - 12, c.y), Magenta);
    EXPECT_EQ(m.Px(c.x + 6, c.y - 11), Magenta);
    // Out of sight: nothing drawn, the phase stays.
    m.k.mPos = Feld(0, 0);
    const QImage vorher = m.k.Bild().copy();
    m.k.BlinkMarker();
    EXPECT_EQ(m.k.markerPhase, 0);
    EXPECT_EQ(Unterschied(m.k.Bild(), vorher), "");
    m.k.mPos = KeinePos;
    m.k.BlinkMarker();
    EXPECT_EQ(m.k.markerPhase, 0);
}

// The label of one army of realm 23 on a water field at each size: none up to 4, one letter
// box up to 12, two line boxes from 13 on. The font by hex size: 5 to 7 at the hex size in
// points, 13 to 15 at half of it, 8 points at every other size.
TEST(KartenBild, ArmyLabelShapesBySize) {
    TestSitzung t;
    WasserWelt(t, 0);
    Armee(23, 0, 0, 12, Feld(10, 10)); // K.L 12
    struct Fall {
        int s, punkte; // punkte 0: no label
    };
    const Fall faelle[] = {{3, 0},  {4, 0},  {5, 5},  {6, 6},  {7, 7},  {8, 8}, {11, 8},
                           {12, 8}, {13, 6}, {14, 7}, {15, 7}, {16, 8}, {30, 8}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.s);
        Karte m(300, 240, f.s, 10, 10);
        m.k.DrawMap(Feld(10, 10));
        const HexPunkt c = m.Mitte(10, 10);
        const QRect box = Umriss(m.k.Bild(), Gruen);
        if (f.punkte == 0) {
            EXPECT_TRUE(box.isEmpty());
            EXPECT_EQ(Zaehle(m.k.Bild(), m.k.Bild().rect(), Tuerkis), 0);
            continue;
        }
        EXPECT_EQ(KartenBild::ArmeeSchriftPunkte(f.s), f.punkte);
        EXPECT_GT(Zaehle(m.k.Bild(), box, Tuerkis), 0);
        const QFontMetrics fm = Metrik(m.k, f.punkte);
        if (f.s <= 12) {
            const int w = fm.horizontalAdvance(QStringLiteral("K"));
            EXPECT_EQ(box, QRect(c.x - w / 2, c.y - fm.height() / 2, w, fm.height()));
        } else {
            const int breite = fm.horizontalAdvance(QStringLiteral("K.L"));
            EXPECT_EQ(box.left(), c.x - breite / 2);
            EXPECT_EQ(box.top(), c.y - fm.height());
            EXPECT_EQ(box.height(), 2 * fm.height());
            EXPECT_GE(box.width(), breite);
            EXPECT_LE(box.width(), breite + fm.horizontalAdvance(QLatin1Char(' ')));
        }
    }
}

TEST(KartenBild, ArmyLabelColoursOfRealms) {
    TestSitzung t;
    WasserWelt(t, 4);
    struct Fall {
        int32_t reich;
        QRgb box, text;
    };
    const Fall faelle[] = {{23, Gruen, Tuerkis},
                           {22, Limone, Gruen},
                           {-1, Grau, Schwarz},
                           {Eigen, Weiss, Schwarz},
                           {30, Tuerkis, Rot}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.reich);
        ClrArmeen();
        Armee(f.reich, 1, 2, 5, Feld(10, 10));
        Karte m(200, 160, 20, 10, 10);
        m.k.DrawMap(Feld(10, 10));
        const HexPunkt c = m.Mitte(10, 10);
        const QRect box = Umriss(m.k.Bild(), f.box);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(box.contains(c.x, c.y));
        EXPECT_GT(Zaehle(m.k.Bild(), box, f.text), 0);
        // Two lines of the label font: the number line is there, with the realm's text colour.
        const QFontMetrics fm = Metrik(m.k, 8);
        EXPECT_EQ(box.height(), 2 * fm.height());
        EXPECT_GT(Zaehle(m.k.Bild(), QRect(box.left(), c.y, box.width(), fm.height()), f.text), 0);
    }
}

TEST(KartenBild, UnknownRealmShowsQuestionMarks) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    // The number line of an unknown realm is "???", as wide as that text, not the number.
    Armee(-1, 0, 0, 1, Feld(10, 10));
    Karte m(200, 160, 20, 10, 10);
    m.k.DrawMap(Feld(10, 10));
    const HexPunkt c = m.Mitte(10, 10);
    const QFontMetrics fm = Metrik(m.k, 8);
    const int breite = std::max(fm.horizontalAdvance(QStringLiteral("K.L")),
                                fm.horizontalAdvance(QStringLiteral("???")));
    const QRect zeile2 = Umriss(m.k.Bild().copy(0, c.y, 200, fm.height()), Grau);
    EXPECT_EQ(zeile2.left(), c.x - breite / 2);
    EXPECT_GE(zeile2.width(), fm.horizontalAdvance(QStringLiteral("???")));
    EXPECT_GT(Zaehle(m.k.Bild(), QRect(zeile2.left(), c.y, zeile2.width(), fm.height()), Schwarz),
              0);
}

TEST(KartenBild, ArmyFlagsAndWeek) {
    TestSitzung t;
    t.Welt(20, 20, Eigen, 10, 10);
    TArmee eigene = Armee(Eigen, 0, 0, 1, Feld(9, 10));
    TArmee fremde = Armee(23, 0, 0, 1, Feld(11, 10));
    eigene.Anzahl[3] = 0; // gone in week 3
    SetArmee(eigene);
    fremde.Pos[3] = Feld(11, 12);
    MakeRel(fremde.Pos[3]);
    SetArmee(fremde);
    Karte m(300, 200, 15, 10, 10);
    m.k.DrawMap(Feld(10, 10));
    auto eigenSichtbar = [&] { return Zaehle(m.k.Bild(), m.k.Bild().rect(), Weiss) > 0; };
    auto fremdAuf = [&](int y) {
        const HexPunkt c = m.Mitte(11, y);
        return Zaehle(m.k.Bild(), QRect(c.x - 8, c.y - 12, 17, 25), Tuerkis) > 0;
    };
    EXPECT_TRUE(eigenSichtbar());
    EXPECT_TRUE(fremdAuf(10));

    m.k.SetArmeeFlags(ArmeeAnzeige::Fremde);
    EXPECT_FALSE(eigenSichtbar());
    EXPECT_TRUE(fremdAuf(10));
    m.k.SetArmeeFlags(ArmeeAnzeige::Keine);
    EXPECT_FALSE(fremdAuf(10));
    m.k.SetArmeeFlags(ArmeeAnzeige::Eigene);
    EXPECT_TRUE(eigenSichtbar());
    EXPECT_FALSE(fremdAuf(10));
    m.k.SetArmeeFlags(ArmeeAnzeige::Alle);
    EXPECT_EQ(Akt().ansicht.ArmeeFlags, ArmeeAnzeige::Alle);

    // The same week again or a week out of range: nothing is drawn at all.
    int geaendert = 0;
    m.k.geaendert = [&] { ++geaendert; };
    m.k.SetArmeeWoche(StartWoche);
    m.k.SetArmeeWoche(EndWoche + 1);
    m.k.SetArmeeWoche(StartWoche - 1);
    EXPECT_EQ(geaendert, 0);
    EXPECT_EQ(Akt().ansicht.ArmeeWoche, StartWoche);
    m.k.SetArmeeWoche(3);
    EXPECT_EQ(Akt().ansicht.ArmeeWoche, 3);
    EXPECT_FALSE(eigenSichtbar());
    EXPECT_FALSE(fremdAuf(10));
    EXPECT_TRUE(fremdAuf(12));
    // MoveMap keeps the labels where they belong.
    m.k.MoveMap(Feld(11, 10));
    EXPECT_TRUE(fremdAuf(12));
    EXPECT_FALSE(fremdAuf(10));

    // The end position is the last week the labels show.
    const int vorher = geaendert;
    m.k.SetArmeeWoche(EndWoche);
    EXPECT_EQ(Akt().ansicht.ArmeeWoche, EndWoche);
    EXPECT_GT(geaendert, vorher);
    EXPECT_TRUE(eigenSichtbar());
    EXPECT_TRUE(fremdAuf(10));
    EXPECT_FALSE(fremdAuf(12));
    // Its labels are erased like those of any other week.
    m.k.SetArmeeFlags(ArmeeAnzeige::Keine);
    EXPECT_FALSE(eigenSichtbar());
    EXPECT_FALSE(fremdAuf(10));
}

// The selected army blinks in the week the labels show, the end position included.
TEST(KartenBild, SelectedArmyBlinks) {
    for (int woche : {StartWoche, EndWoche}) {
        SCOPED_TRACE(woche);
        TestSitzung t;
        t.Welt(20, 20, Eigen, 10, 10);
        Armee(23, 0, 0, 4, Feld(11, 10));
        Akt().ansicht.ArmeeWoche = woche;
        Karte m(300, 200, 15, 10, 10);
        m.k.DrawMap(Feld(10, 10));
        const HexPunkt c = m.Mitte(11, 10);
        const QRect feld(c.x - 10, c.y - 12, 21, 25);
        ASSERT_GT(Zaehle(m.k.Bild(), feld, Tuerkis), 0);

        EXPECT_FALSE(m.k.SelectArmee(TArmeeId{23, 0, 0, 5}));
        const QImage vorher = m.k.Bild().copy();
        m.k.BlinkArmee();
        EXPECT_EQ(Unterschied(m.k.Bild(), vorher), "");

        EXPECT_TRUE(m.k.SelectArmee(TArmeeId{23, 0, 0, 4}));
        m.k.BlinkArmee();
        EXPECT_EQ(Zaehle(m.k.Bild(), feld, Tuerkis), 0);
        EXPECT_EQ(Zaehle(m.k.Bild(), feld, Gruen), 21 * 25);
        m.k.BlinkArmee();
        EXPECT_GT(Zaehle(m.k.Bild(), feld, Tuerkis), 0);
        // The selection is a copy: a later change of the register does not reach it.
        TArmee a;
        GetArmee(TArmeeId{23, 0, 0, 4}, a);
        a.Pos.fill(Feld(9, 9));
        SetArmee(a);
        m.k.BlinkArmee();
        EXPECT_EQ(Zaehle(m.k.Bild(), feld, Tuerkis), 0);
    }
}

// The sample world as the program loads it: the capital at the centre.
TEST(KartenBild, SampleWorldAroundTheCapital) {
    TestSitzung t;
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
    ASSERT_TRUE(ProgrammStart({}));
    const TPosition haupt = HauptstadtPos();
    ASSERT_EQ(haupt.X, 30);
    ASSERT_EQ(haupt.Y, 15);
    Akt().ansicht.ArmeeFlags = ArmeeAnzeige::Keine; // the field itself, without the armies on it
    KartenBild k;
    k.SetzeGroesse(400, 300);
    k.DrawMap(haupt);
    const HexPunkt c = k.geo.FieldToPixel(haupt);
    EXPECT_EQ(c.x, k.geo.midX - 12); // row 15 is odd
    // Mountain steppe: maroon fill, grey outline; the code "HST" in black over the number.
    EXPECT_EQ(k.Bild().pixel(c.x, c.y - 11), Kastanie);
    EXPECT_EQ(k.Bild().pixel(c.x - 6, c.y - 10), Grau); // the north-west side, without road
    EXPECT_GT(Zaehle(k.Bild(), QRect(c.x - 12, c.y - 6, 25, 13), Schwarz), 0);
    // West of it lies the own realm's plain with its number in silver.
    const HexPunkt w = k.geo.FieldToPixel(Feld(27, 15));
    EXPECT_EQ(GetOFeld(27, 15).Reich, Eigen);
    EXPECT_GT(Zaehle(k.Bild(), QRect(w.x - 6, w.y - 6, 13, 13), Silber) +
                  Zaehle(k.Bild(), QRect(w.x - 6, w.y - 6, 13, 13), Gelb),
              0);
    // The corners of the area show map, not the background.
    EXPECT_NE(k.Bild().pixel(0, 0), QPalette().color(QPalette::Button).rgb());
    EXPECT_NE(k.Bild().pixel(399, 299), QPalette().color(QPalette::Button).rgb());
}

} // namespace
