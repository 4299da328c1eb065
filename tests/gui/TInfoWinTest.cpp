// The field information window on the sample world: the left click on the map fills it and the
// army list, the focus in map editing, the window's resize rules.
#include "BeispielFenster.h"

#include "listen/ArmeeListe.h"
#include "listen/FeldInfo.h"
#include "lists/TArmeeWin.h"
#include "map/TInfoWin.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

QPoint Punkt(TMapWin& karte, const TPosition& p) {
    const HexPunkt h = karte.Bild().geo.FieldToPixel(p);
    return {h.x, h.y};
}

} // namespace

TEST(TInfoWin, LeftClickOnTheMapFillsTheInformationAndTheArmyList) {
    struct Fall {
        const char* feld;
        const char* kurz;
        int armeen;
    } faelle[] = {
        {"0/0", "  0/  0 bst  60% HST  7  ", 0},
        {"-2/4", nullptr, 1},
        {"24/-6", nullptr, 2}, // the ship and the army it carries (week 14)
    };
    BeispielFenster f;
    TMapWin& karte = f.Karte();
    auto& info = f.Win<TInfoWin>(FensterArt::Info);
    auto& armee = f.Win<TArmeeWin>(FensterArt::Armee);
    karte.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&karte));
    EXPECT_FALSE(info.isVisible());
    // The armies are those of the week the map shows.
    f.Main().WocheScrBar()->setValue(4);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        const TPosition p = PosAus(fall.feld);
        // The map moves under the mouse, which stands still: the click is on the new field.
        karte.MoveMap(p);
        QWidget* flaeche = karte.MapDisplayWidget();
        QTest::mouseClick(flaeche, Qt::LeftButton, Qt::NoModifier, Punkt(karte, p));
        EXPECT_TRUE(info.isVisible());
        const FeldInfoText text = PosInfoText(p);
        EXPECT_EQ(VonQt(info.ShortInfo()->text()), text.kurz);
        if (fall.kurz) {
            EXPECT_EQ(VonQt(info.ShortInfo()->text()), fall.kurz);
        }
        EXPECT_EQ(Zeilen(info.InfoBox()), text.zeilen);
        EXPECT_TRUE(armee.isVisible());
        EXPECT_EQ(armee.Modus(), ArmeeListenModus::Position);
        EXPECT_EQ(Zeilen(armee.ArmeeBox()),
                  ListArmeenAnPos(p, f.t.s.ansicht.ArmeeWoche, false).zeilen);
        EXPECT_EQ(armee.ArmeeBox()->count(), fall.armeen);
    }
}

TEST(TInfoWin, TheFieldGetsTheFocusExceptInMapEditing) {
    BeispielFenster f;
    auto& info = f.Win<TInfoWin>(FensterArt::Info);
    TMapWin& karte = f.Karte();
    karte.show();
    karte.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&karte));

    f.t.s.programm.PStatus = ProgrammStatus::KarteAendern;
    info.PosInfo(PosAus("1/1"));
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(VonQt(info.ShortInfo()->text()), PosInfoText(PosAus("1/1")).kurz);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), &karte);

    f.t.s.programm.PStatus = ProgrammStatus::Normal;
    info.PosInfo(PosAus("0/0"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&info));
}

// In a row an odd distance from home there is no x = 0: 0/1 is the field 1/1, and the field
// information and the army list both name it so.
TEST(TInfoWin, OneFieldOneNameInAnOddRow) {
    const struct {
        const char* eingabe;
        const char* kurz; // the start of the summary line
        const char* position;
    } faelle[] = {
        {"0/1", "  1/  1 ", "Position: 1/1"},
        {"1/1", "  1/  1 ", "Position: 1/1"},
        {"0/-3", "  1/ -3 ", "Position: 1/-3"},
        {"-1/1", " -1/  1 ", "Position: -1/1"},
    };
    BeispielFenster f;
    auto& info = f.Win<TInfoWin>(FensterArt::Info);
    auto& armee = f.Win<TArmeeWin>(FensterArt::Armee);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        info.PosInfo(PosAus(fall.eingabe));
        EXPECT_EQ(VonQt(info.ShortInfo()->text()).substr(0, 8), fall.kurz);
        EXPECT_EQ(VonQt(armee.InfoLabel()->text()), fall.position);
    }
}

TEST(TInfoWin, ResizeRulesAndMinimum) {
    BeispielFenster f;
    auto& info = f.Win<TInfoWin>(FensterArt::Info);
    EXPECT_EQ(info.minimumSize(), TInfoWin::Form().minimum);
    for (const QSize groesse : {TInfoWin::Form().minimum, QSize(224, 204), QSize(500, 400)}) {
        SCOPED_TRACE(groesse.width());
        info.resize(groesse);
        info.show();
        ASSERT_EQ(info.size(), groesse);
        EXPECT_EQ(info.Bevel1()->width(), groesse.width() - 14);
        EXPECT_EQ(info.InfoBox()->width(), groesse.width() - 14);
        EXPECT_EQ(info.ShortInfo()->width(), groesse.width() - 30);
        EXPECT_EQ(info.InfoBox()->height(), groesse.height() - 40);
        ControlsImFenster(info);
    }
    // The summary line fits at the smallest width.
    info.PosInfo(PosAus("0/0"));
    info.resize(TInfoWin::Form().minimum);
    EXPECT_LE(info.ShortInfo()->fontMetrics().horizontalAdvance(info.ShortInfo()->text()),
              info.ShortInfo()->width());
}

TEST(TInfoWin, DrawsTheSummaryAndTheList) {
    BeispielFenster f;
    auto& info = f.Win<TInfoWin>(FensterArt::Info);
    info.PosInfo(PosAus("0/0"));
    const QImage bild = Abbild(info, "TInfoWin");
    EXPECT_GT(DunklePunkte(bild, info.ShortInfo()->geometry()), 50);
    EXPECT_GT(DunklePunkte(bild, info.InfoBox()->geometry().adjusted(4, 4, -4, -4)), 300);
}
