// The route of the selected army on the map: the short way across the seam, aboard a ship, the
// stations with their weeks, the main window's "Route" box switching it in the map window.
#include "BeispielFenster.h"

#include "app/Fensterwerk.h"
#include "app/QtOberflaeche.h"
#include "app/TMainWin.h"
#include "listen/ArmeeRoute.h"
#include "map/KartenBild.h"
#include "map/TMapWin.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int Breite = 20, Eigen = 7;

// The army 07.K.L 5 marches east across the seam (columns 17, 18, 19, 0, 1 in row 5), rides
// the ship 07.S.M 1 in weeks 5 and 6 (columns 4 and 5 of row 6) and stands at column 6 of row 7
// from week 7 on.
struct Seefahrt : TestSitzung {
    TArmeeId heer = IdAus("07.K.L 5"), schiff = IdAus("07.S.M 1");
    Seefahrt() {
        Welt(Breite, 12, Eigen, 10, 4);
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
            a.Anzahl[w] = 400;
            if (w < 5) a.Pos[w] = FeldPos(spalten[w], 5);
            if (w >= 7) a.Pos[w] = FeldPos(6, 7);
        }
        SetArmee(a);
        SortArmeen();
    }
};

bool IstRoute(QRgb c) {
    return qRed(c) > 230 && qGreen(c) > 90 && qGreen(c) < 150 && qBlue(c) < 40;
}
bool IstGewaehlt(QRgb c) {
    return qRed(c) > 190 && qGreen(c) < 40 && qBlue(c) < 40;
}

int Zaehle(const QImage& bild, bool (*art)(QRgb)) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += art(bild.pixel(x, y)) ? 1 : 0;
    return n;
}

// Some pixel of that kind within a few pixels of a point.
bool Nahe(const QImage& bild, QPoint p, bool (*art)(QRgb), int r = 2) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (bild.valid(p.x() + dx, p.y() + dy) && art(bild.pixel(p.x() + dx, p.y() + dy)))
                return true;
    return false;
}

QPoint Punkt(const KartenBild& k, int x, int y) {
    const HexPunkt h = k.geo.FieldToPixel(FeldPos(x, y));
    return {h.x, h.y};
}
} // namespace

TEST(RoutenBild, TheShortWayAcrossTheSeamAndTheShip) {
    Seefahrt t;
    KartenBild k;
    k.SetzeGroesse(360, 300);
    k.SetHexSize(15);
    k.ClearMap();
    // The seam lies in the middle of the picture: column 19 left of it, column 0 right of it.
    k.DrawMap(FeldPos(19, 5));
    ASSERT_LT(Punkt(k, 19, 5).x(), Punkt(k, 0, 5).x());
    QImage bild = k.Bild().copy();
    EXPECT_EQ(Zaehle(bild, IstRoute), 0);
    {
        QPainter p(&bild);
        k.RouteZeichnen(p, t.heer, 6);
    }
    // Along the stations of weeks 0 to 4, across the seam between 19 and 0.
    const QPoint a = Punkt(k, 19, 5), b = Punkt(k, 0, 5);
    EXPECT_TRUE(Nahe(bild, (a + b) / 2, IstRoute));
    EXPECT_TRUE(Nahe(bild, (Punkt(k, 17, 5) + Punkt(k, 18, 5)) / 2, IstRoute));
    // Not the long way round: nothing of the line between column 19 and column 0 westward.
    const QPoint lang = Punkt(k, 10, 5);
    if (bild.rect().contains(lang)) {
        EXPECT_FALSE(Nahe(bild, lang, IstRoute, 4));
    }
    // Aboard the ship (weeks 5 and 6) the route goes with it; week 6 is the selected station.
    EXPECT_TRUE(Nahe(bild, (Punkt(k, 1, 5) + Punkt(k, 4, 6)) / 2, IstRoute));
    const QPoint sechs = Punkt(k, 5, 6);
    const int r = std::max(5, k.geo.hexSize * 3 / 5);
    EXPECT_TRUE(Nahe(bild, sechs + QPoint(r, 0), IstGewaehlt, 2));
    EXPECT_FALSE(Nahe(bild, Punkt(k, 6, 7) + QPoint(r, 0), IstGewaehlt, 1));

    // An army without any position draws nothing.
    QImage leer = k.Bild().copy();
    {
        QPainter p(&leer);
        k.RouteZeichnen(p, IdAus("03.R.S 9"), 6);
    }
    EXPECT_EQ(leer, k.Bild());
}

TEST(RoutenBild, TheRouteBoxSwitchesItInTheMapWindow) {
    Seefahrt t;
    QtOberflaeche ui;
    t.s.ui = &ui;
    Fensterwerk fenster(&ui);
    TMainWin& haupt = *fenster.Main();
    TMapWin& karte = *fenster.Karte();
    karte.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&karte));
    EXPECT_TRUE(haupt.RouteCBox()->isChecked());
    EXPECT_EQ(haupt.RouteCBox()->text(), QStringLiteral("&Route"));
    karte.MoveMap(FeldPos(19, 5));
    karte.SelectArmee(t.heer);
    const auto bild = [&] { return karte.MapDisplayWidget()->grab().toImage(); };
    const int mit = Zaehle(bild(), IstRoute);
    EXPECT_GT(mit, 50);
    haupt.RouteCBox()->click();
    EXPECT_FALSE(karte.RouteZeigen());
    EXPECT_EQ(Zaehle(bild(), IstRoute), 0);
    haupt.RouteCBox()->click();
    EXPECT_EQ(Zaehle(bild(), IstRoute), mit);
    // The box is whole in the group's title row, also at the smallest main window.
    haupt.resize(TMainWin::Form().minimum);
    haupt.show();
    QCheckBox* box = haupt.RouteCBox();
    EXPECT_GE(box->width(), box->sizeHint().width());
    EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry()));
    const QImage h = Abbild(haupt, "TMainWin");
    EXPECT_GT(DunklePunkte(h, box->geometry().translated(box->parentWidget()->pos())), 20);
    karte.resize(500, 400);
    Abbild(karte, "TMapWinRoute");
    t.s.ui = nullptr;
}
