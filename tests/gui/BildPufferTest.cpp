// Tests of the picture with a movable origin: what stays in view keeps its pixels through
// moves of the origin and through the copies at the buffer's edge, in every direction.
#include "map/BildPuffer.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The colour of a point of an endless pattern: every point its own colour.
QRgb Muster(int x, int y) {
    return qRgb((x * 7) & 255, (y * 13) & 255, ((x + 3 * y) >> 4) & 255);
}

// A picture showing the pattern shifted by (tx, ty): its pixel (x, y) is the pattern's point
// (x - tx, y - ty).
struct Bild {
    BildPuffer p;
    int tx = 0, ty = 0;
    Bild(int breite, int hoehe) {
        p.Anlegen(breite, hoehe, 3780);
        Malen();
    }
    void Malen() {
        QImage f = p.Malflaeche();
        for (int y = 0; y < f.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(f.scanLine(y));
            for (int x = 0; x < f.width(); ++x) zeile[x] = Muster(x - tx, y - ty);
        }
    }
    // Moves by (sx, sy); every pixel that was in view before and still is must show its
    // point of the pattern. Returns the first wrong pixel as text, empty when all are right.
    std::string Schieben(int sx, int sy) {
        p.Verschieben(sx, sy);
        tx += sx;
        ty += sy;
        const QImage& b = p.Bild();
        std::string fehler;
        for (int y = std::max(0, sy); y < b.height() + std::min(0, sy) && fehler.empty(); ++y)
            for (int x = std::max(0, sx); x < b.width() + std::min(0, sx); ++x)
                if (b.pixel(x, y) != Muster(x - tx, y - ty)) {
                    fehler = std::to_string(x) + "," + std::to_string(y);
                    break;
                }
        // What came into view is drawn by the caller: here all of it, as the pattern.
        Malen();
        return fehler;
    }
};

// Long runs in each direction and diagonally, by small and large steps: the origin reaches
// the buffer's edge again and again, and the pixels are copied to the other side.
TEST(BildPuffer, WhatStaysInViewKeepsItsPixelsInEveryDirection) {
    struct Lauf {
        int sx, sy, schritte;
    };
    const Lauf laeufe[] = {{3, 0, 40}, {-3, 0, 40}, {0, 2, 40},   {0, -2, 40},
                           {5, 4, 30}, {-5, 4, 30}, {5, -4, 30},  {-5, -4, 30},
                           {39, 0, 3}, {0, -29, 3}, {-39, 29, 3}, {1, -1, 100}};
    for (const Lauf& l : laeufe) {
        Bild b(40, 30); // margins of 10 and 7 pixels once it scrolls
        for (int i = 0; i < l.schritte; ++i) {
            SCOPED_TRACE(std::to_string(l.sx) + "/" + std::to_string(l.sy) + " step " +
                         std::to_string(i));
            ASSERT_EQ(b.Schieben(l.sx, l.sy), "");
        }
        EXPECT_GT(b.p.Umzuege(), 0);
    }
}

// The first scroll gives the picture its margins (one copy). Back and forth by a step
// smaller than the margin then only moves the origin; so does a step back after a run in one
// direction has copied the pixels at the buffer's edge.
TEST(BildPuffer, BackAndForthMovesOnlyTheOrigin) {
    Bild b(400, 300); // margins of 100 and 75 once it scrolls
    ASSERT_EQ(b.Schieben(86, 75), "");
    EXPECT_EQ(b.p.Umzuege(), 1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(b.Schieben(-86, -75), "");
        ASSERT_EQ(b.Schieben(86, 75), "");
    }
    EXPECT_EQ(b.p.Umzuege(), 1);
    for (int i = 0; i < 6; ++i) ASSERT_EQ(b.Schieben(-86, 0), "");
    const int umzuege = b.p.Umzuege();
    EXPECT_GT(umzuege, 1);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(b.Schieben(86, 0), "");
        ASSERT_EQ(b.Schieben(-86, 0), "");
    }
    EXPECT_EQ(b.p.Umzuege(), umzuege);
}

// A picture too small for a margin copies at every step, and keeps its pixels all the same.
TEST(BildPuffer, WithoutMarginEveryStepCopies) {
    Bild b(3, 2);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(b.Schieben(1, i % 2 == 0 ? 1 : -1), "") << i;
    EXPECT_EQ(b.p.Umzuege(), 4);
}

// The picture is a view: it follows later changes, and painting on it paints on a copy.
// A copy of the whole buffer is a picture of its own.
TEST(BildPuffer, ViewAndCopies) {
    Bild a(40, 30);
    const QImage sicht = a.p.Bild();
    const QImage stand = a.p.Bild().copy();
    {
        QImage f = a.p.Malflaeche();
        f.setPixel(5, 6, qRgb(1, 2, 3));
    }
    EXPECT_EQ(sicht.pixel(5, 6), qRgb(1, 2, 3));
    EXPECT_EQ(stand.pixel(5, 6), Muster(5, 6));

    QImage gemalt = a.p.Bild();
    {
        QPainter p(&gemalt);
        p.fillRect(gemalt.rect(), Qt::red);
    }
    EXPECT_EQ(a.p.Bild().pixel(0, 0), Muster(0, 0));

    Bild b = a;
    EXPECT_NE(b.p.Bild().constBits(), a.p.Bild().constBits());
    a.p.Malflaeche().fill(Qt::black);
    EXPECT_EQ(b.p.Bild().pixel(5, 6), qRgb(1, 2, 3));
    EXPECT_EQ(b.p.Bild().pixel(0, 0), Muster(0, 0));
    // The copy moves on its own buffer.
    b.Malen();
    for (int i = 0; i < 12; ++i) ASSERT_EQ(b.Schieben(-3, 2), "");
    EXPECT_EQ(b.p.Bild().dotsPerMeterX(), 3780);
}

// Sizes without a picture give a null picture, and moves and paints on it do nothing.
TEST(BildPuffer, NoPictureForSizesWithoutPixelsOrMemory) {
    for (QSize g : {QSize(0, 10), QSize(10, 0), QSize(-5, 5), QSize(INT_MAX, 2),
                    QSize(INT_MAX / 8, INT_MAX / 8)}) {
        BildPuffer p;
        p.Anlegen(g.width(), g.height(), 3780);
        EXPECT_TRUE(p.Bild().isNull()) << g.width() << "x" << g.height();
        EXPECT_TRUE(p.Malflaeche().isNull());
        p.Verschieben(3, 4);
        p.Mitte();
        EXPECT_TRUE(p.Bild().isNull());
    }
}

} // namespace
