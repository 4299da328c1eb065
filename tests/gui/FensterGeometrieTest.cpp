// Window places against frames: what VelmHelp.cfg keeps for a window and where it puts the window
// again, with the frame margins of real window managers given, and the places of a first start.
#include "TestSitzung.h"

#include "app/FensterGeometrie.h"
#include "app/VelmPrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Zeige(const TFensterPlatz& p) {
    return std::to_string(p.Left) + " " + std::to_string(p.Top) + " " + std::to_string(p.Width) +
           " " + std::to_string(p.Height) + " " + std::to_string(p.ClientWidth) + " " +
           std::to_string(p.ClientHeight);
}

std::string Zeige(const QMargins& m) {
    return std::to_string(m.left()) + "," + std::to_string(m.top()) + "," +
           std::to_string(m.right()) + "," + std::to_string(m.bottom());
}

const QSize Schirm(1600, 1000);

// Frames as window managers draw them: none, the headless platform's, a thin frame with a
// title bar and a bottom handle, a thick one.
const QMargins Rahmen[] = {{0, 0, 0, 0}, {2, 2, 2, 2}, {1, 20, 1, 5}, {4, 30, 4, 4}, {0, 24, 0, 0}};

TEST(FensterGeometrie, PlaceKeptIsTheFrameAndTheInnerSize) {
    const TFensterPlatz p = PlatzAus(QRect(101, 320, 700, 500), QMargins(1, 20, 1, 5));
    EXPECT_EQ(Zeige(p), "100 300 702 525 700 500");
}

TEST(FensterGeometrie, AWindowComesBackWhereItWasLeftThroughTheFile) {
    // Written at one exit, read at the next start and written again at the next exit: the
    // window stands where it was and the file does not change, whatever the frame. (Windows
    // whose frames stand on the screen; the others are pulled onto it.)
    for (const QMargins& rahmen : Rahmen) {
        for (const QRect& innen : {QRect(4, 30, 260, 470), QRect(270, 40, 1300, 900),
                                   QRect(401, 320, 700, 500), QRect(1000, 500, 576, 470)}) {
            SCOPED_TRACE(Zeige(rahmen));
            TestSitzung t;
            SichereFensterPlatz("Main", PlatzAus(innen, rahmen));
            const TFensterPlatz gelesen =
                HoleFensterPlatz("Main", TFensterPlatz(), Schirm.width(), Schirm.height());
            const Platzierung z = PlatzierungAus(gelesen, rahmen, QSize(50, 50), Schirm);
            EXPECT_FALSE(z.innenAusRahmen);
            const QRect wieder(z.rahmenEcke + QPoint(rahmen.left(), rahmen.top()), z.innen);
            EXPECT_EQ(wieder, innen);
            EXPECT_EQ(Zeige(PlatzAus(wieder, rahmen)), Zeige(gelesen));
        }
    }
}

TEST(FensterGeometrie, ALineWithoutInnerSizeTakesTheFrameSizeLessTheFrame) {
    for (const QMargins& rahmen : Rahmen) {
        SCOPED_TRACE(Zeige(rahmen));
        TFensterPlatz p;
        p.Left = 10;
        p.Top = 20;
        p.Width = 500;
        p.Height = 400;
        const Platzierung z = PlatzierungAus(p, rahmen, QSize(50, 50), Schirm);
        EXPECT_TRUE(z.innenAusRahmen);
        EXPECT_EQ(z.rahmenEcke, QPoint(10, 20));
        EXPECT_EQ(z.innen, QSize(500, 400).shrunkBy(rahmen));
    }
}

TEST(FensterGeometrie, SizesTheFileCannotMean) {
    const QSize bisher(300, 200);
    struct Fall {
        const char* was;
        int32_t breite, hoehe, innenBreite, innenHoehe;
        QSize erwartet;
    } faelle[] = {
        {"nothing at all", 0, 0, 0, 0, bisher},
        {"negative", -5, -5, -1, -1, bisher},
        {"frame smaller than the frame", 1, 1, 0, 0, bisher},
        {"larger than the screen", 5000, 5000, 4000, 3000, Schirm},
        {"huge numbers", INT32_MAX, INT32_MAX, 0, 0, Schirm},
        {"inner size wins over the frame size", 900, 900, 640, 480, QSize(640, 480)},
        {"only the inner width", 0, 300, 640, 0, QSize(640, 272)},
    };
    for (const Fall& f : faelle) {
        TFensterPlatz p;
        p.Width = f.breite;
        p.Height = f.hoehe;
        p.ClientWidth = f.innenBreite;
        p.ClientHeight = f.innenHoehe;
        EXPECT_EQ(PlatzierungAus(p, QMargins(4, 24, 4, 4), bisher, Schirm).innen, f.erwartet)
            << f.was;
    }
}

TEST(FensterGeometrie, FirstStartPutsTheMapBesideTheMainWindow) {
    const QSize kleinster(500, 180);
    struct Fall {
        const char* was;
        QRect frei, haupt, erwartet;
    } faelle[] = {
        {"whole screen free", {0, 0, 1600, 1000}, {0, 0, 262, 495}, {262, 0, 1338, 1000}},
        {"a panel at the top and the left",
         {48, 30, 1552, 970},
         {48, 30, 262, 495},
         {310, 30, 1290, 970}},
        {"small screen: never below the smallest map",
         {0, 0, 640, 150},
         {0, 0, 262, 495},
         {262, 0, 500, 180}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KartenRahmenBeimErstenStart(f.frei, f.haupt, kleinster), f.erwartet) << f.was;
}

} // namespace
