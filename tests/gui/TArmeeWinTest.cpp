// The army list on the sample world: both listings, week numbers, a carried army under its ship,
// the jumps to the map, the double click, the week change, the army search of the main window
// and the resize rules.
#include "BeispielFenster.h"

#include "listen/ArmeeListe.h"
#include "lists/TArmeeWin.h"
#include "tools/StringTool.h"
#include "tools/ZeilenListe.h"
#include "world/ChgArmee.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

TArmeeWin& Armee(BeispielFenster& f) {
    return f.Win<TArmeeWin>(FensterArt::Armee);
}

TPosition Pos(const char* text) {
    return PosAus(text);
}

void WaehleZeile(QListWidget* l, const std::string& anfang) {
    for (int i = 0; i < l->count(); ++i)
        if (VonQt(l->item(i)->text()).rfind(anfang, 0) == 0) {
            l->setCurrentRow(i);
            return;
        }
    ADD_FAILURE() << "keine Zeile " << anfang;
}

} // namespace

TEST(TArmeeWin, PatternListingsAndTheirJumps) {
    struct Fall {
        const char* muster;
        int woche;
        int eigene, fremde;
        const char* ziel;     // where the map goes, or null: it stays
        bool markerWeg;       // the marker is removed
        const char* gewaehlt; // the army that is selected, or null
    } faelle[] = {
        // Every army of the week, the map stays.
        {"?.?.? ?", 14, 6, 5, nullptr, false, nullptr},
        {"?.?.? ?", 3, 6, 5, nullptr, false, nullptr},
        {"07.?.? ?", 14, 6, 0, nullptr, false, nullptr},
        {"21.?.? ?", 14, 0, 2, nullptr, false, nullptr},
        // A full designation: the map goes to the army and it blinks.
        {"07.H.L 1", 7, 1, 0, "-6/0", false, "07.H.L 1"},
        // Aboard a ship it has no field: the map stays, the marker goes.
        {"07.K.L 5", 14, 1, 0, nullptr, true, "07.K.L 5"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.muster) + " Woche " + std::to_string(fall.woche));
        BeispielFenster f;
        TArmeeWin& w = Armee(f);
        TMapWin& karte = f.Karte();
        karte.SetMarker(Pos("1/1"));
        const TPosition mitte = karte.MidPos();
        QSignalSpy gelistet(&w, &TArmeeWin::gelistet);

        w.ListArmeenMuster(fall.muster, fall.woche);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(gelistet.count(), 1);
        EXPECT_EQ(w.Modus(), ArmeeListenModus::Muster);
        const auto erwartet = ListArmeenMuster(fall.muster, fall.woche);
        ASSERT_TRUE(erwartet);
        EXPECT_EQ(Zeilen(w.ArmeeBox()), erwartet->zeilen);
        EXPECT_EQ(w.InfoLabel()->text(),
                  QStringLiteral("Armeen: ") + QString::fromUtf8(fall.muster));
        EXPECT_EQ(w.Eigene()->text(), QString::number(fall.eigene));
        EXPECT_EQ(w.Fremde()->text(), QString::number(fall.fremde));
        if (fall.ziel) {
            EXPECT_TRUE(GleichePos(karte.MidPos(), Pos(fall.ziel)));
            EXPECT_TRUE(GleichePos(karte.MarkerPos(), Pos(fall.ziel)));
        } else {
            EXPECT_TRUE(GleichePos(karte.MidPos(), mitte));
            EXPECT_EQ(HatFeld(karte.MarkerPos()), !fall.markerWeg);
        }
        if (fall.gewaehlt)
            EXPECT_EQ(karte.Bild().selected.Id, IdAus(fall.gewaehlt));
        else
            EXPECT_EQ(karte.Bild().selected.Id.Nr, 0);
    }
}

TEST(TArmeeWin, NoDesignationLeavesTheWindowAsItWas) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    w.ListArmeenAnPos(Pos("-2/4"), 14);
    const auto vorher = Zeilen(w.ArmeeBox());
    for (const char* muster : {"xyz", "07.K", "abc 5"}) {
        SCOPED_TRACE(muster);
        w.ListArmeenMuster(muster, 14);
        EXPECT_EQ(Zeilen(w.ArmeeBox()), vorher);
        EXPECT_EQ(w.InfoLabel()->text(), QStringLiteral("Position: -2/4"));
        EXPECT_EQ(w.Modus(), ArmeeListenModus::Position);
    }
}

TEST(TArmeeWin, FieldListingsWithWeeksAndTheCarriedArmy) {
    struct Fall {
        const char* feld;
        int woche;
        bool alleWochen;
        std::vector<const char*> zeilen;
        int eigene;
    } faelle[] = {
        // The ship and, indented below it, the army it carries.
        {"24/-6", 4, false, {"07.S.M   1     20 was", "   K.L   5    400    "}, 1},
        // The end position shows the own army's end value.
        {"-2/4", 14, false, {"07.K.L   4    150 bla 150"}, 1},
        // An army passing in week 3 only: the line has its week, the count the given week.
        {"-3/0", 7, true, {" 3 07.H.L   1   1200 tla"}, 0},
        {"-3/0", 3, true, {" 3 07.H.L   1   1200 tla"}, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + " Woche " + std::to_string(fall.woche));
        BeispielFenster f;
        TArmeeWin& w = Armee(f);
        w.WochenCBox()->setChecked(fall.alleWochen);
        w.ListArmeenAnPos(Pos(fall.feld), fall.woche);
        EXPECT_EQ(w.Modus(), ArmeeListenModus::Position);
        EXPECT_EQ(w.InfoLabel()->text(),
                  QStringLiteral("Position: ") + QString::fromUtf8(fall.feld));
        std::vector<std::string> erwartet;
        for (const char* z : fall.zeilen) erwartet.push_back(Utf8ToCp(z));
        EXPECT_EQ(Zeilen(w.ArmeeBox()), erwartet);
        EXPECT_EQ(Zeilen(w.ArmeeBox()),
                  ListArmeenAnPos(Pos(fall.feld), fall.woche, fall.alleWochen).zeilen);
        EXPECT_EQ(w.Eigene()->text(), QString::number(fall.eigene));
    }
}

TEST(TArmeeWin, DoubleClickGoesToTheArmyInTheSelectedWeek) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    f.Main().WocheScrBar()->setValue(7);
    w.WochenCBox()->setChecked(true);
    w.ListArmeenAnPos(Pos("-3/0"), 7);
    QSignalSpy suchen(&w, &TArmeeWin::armeeZeileSuchen);

    // The line of week 3; the map goes to where the army stands in week 7.
    WaehleZeile(w.ArmeeBox(), " 3 07.H.L");
    const QPoint zeile = w.ArmeeBox()->visualItemRect(w.ArmeeBox()->currentItem()).center();
    QTest::mouseClick(w.ArmeeBox()->viewport(), Qt::LeftButton, Qt::NoModifier, zeile);
    QTest::mouseDClick(w.ArmeeBox()->viewport(), Qt::LeftButton, Qt::NoModifier, zeile);
    EXPECT_TRUE(GleichePos(f.Karte().MidPos(), Pos("-6/0")));
    EXPECT_TRUE(GleichePos(f.Karte().MarkerPos(), Pos("-6/0")));
    EXPECT_EQ(f.Karte().Bild().selected.Id, IdAus("07.H.L 1"));
    ASSERT_EQ(suchen.count(), 1);
    EXPECT_EQ(suchen[0][0].value<TArmeeId>(), IdAus("07.H.L 1"));

    // The carried army (its line without the realm) goes with its ship; Enter does what the
    // double click does.
    f.Main().WocheScrBar()->setValue(4);
    w.WochenCBox()->setChecked(false);
    w.ListArmeenAnPos(Pos("24/-6"), 4);
    f.Karte().MoveMap(Pos("0/0"));
    WaehleZeile(w.ArmeeBox(), "   K.L");
    QTest::keyClick(w.ArmeeBox(), Qt::Key_Return);
    EXPECT_TRUE(GleichePos(f.Karte().MidPos(), Pos("24/-6")));
    EXPECT_EQ(f.Karte().Bild().selected.Id, IdAus("07.K.L 5"));
    ASSERT_EQ(suchen.count(), 2);
    EXPECT_EQ(suchen[1][0].value<TArmeeId>(), IdAus("07.K.L 5"));

    // Without a selected line nothing happens.
    w.ArmeeBox()->clearSelection();
    QTest::keyClick(w.ArmeeBox(), Qt::Key_Return);
    EXPECT_EQ(suchen.count(), 2);
}

TEST(TArmeeWin, WeekChangeRepeatsTheListingWhileVisible) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    w.ListArmeenMuster("?.?.? ?", 14);
    f.Main().WocheScrBar()->setValue(3);
    EXPECT_EQ(Zeilen(w.ArmeeBox()), ListArmeenMuster("?.?.? ?", 3)->zeilen);

    w.ListArmeenAnPos(Pos("-3/0"), 3);
    EXPECT_EQ(w.ArmeeBox()->count(), 1);
    f.Main().WocheScrBar()->setValue(7);
    EXPECT_EQ(w.ArmeeBox()->count(), 0);
    EXPECT_EQ(w.Eigene()->text(), QStringLiteral("0"));
    // The week box repeats the listing at once, for the program's week.
    w.WochenCBox()->setChecked(true);
    EXPECT_EQ(Zeilen(w.ArmeeBox()), ListArmeenAnPos(Pos("-3/0"), 7, true).zeilen);

    // A closed list stays as it was.
    w.close();
    f.Main().WocheScrBar()->setValue(3);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Zeilen(w.ArmeeBox()), ListArmeenAnPos(Pos("-3/0"), 7, true).zeilen);
}

TEST(TArmeeWin, MainWindowSearchByButtonAndEnter) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    TMainWin& m = f.Main();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    EXPECT_FALSE(w.isVisible());

    m.ArmeePatternEdit()->setText(QStringLiteral("21.?.? ?"));
    QTest::mouseClick(m.SearchArmeeButton(), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.InfoLabel()->text(), QStringLiteral("Armeen: 21.?.? ?"));
    EXPECT_EQ(w.ArmeeBox()->count(), 2);

    // Enter in the edit moves on, and leaving the edit searches.
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.ArmeePatternEdit()->setFocus(Qt::OtherFocusReason);
    m.ArmeePatternEdit()->setText(QStringLiteral("03.?.? ?"));
    QTest::keyClick(m.ArmeePatternEdit(), Qt::Key_Return);
    EXPECT_FALSE(m.ArmeePatternEdit()->hasFocus());
    EXPECT_EQ(w.InfoLabel()->text(), QStringLiteral("Armeen: 03.?.? ?"));
    EXPECT_EQ(w.Fremde()->text(), QStringLiteral("2"));
}

TEST(TArmeeWin, EventFieldListsTheArmiesOfTheField) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    f.Main().EreignisBox()->addItem(QStringLiteral("Kampf auf Feld -2/4"));
    f.Main().EreignisBox()->setCurrentRow(f.Main().EreignisBox()->count() - 1);
    QTest::keyClick(f.Main().EreignisBox(), Qt::Key_Return);
    EXPECT_TRUE(GleichePos(f.Karte().MarkerPos(), Pos("-2/4")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.InfoLabel()->text(), QStringLiteral("Position: -2/4"));
    EXPECT_EQ(Zeilen(w.ArmeeBox()), ListArmeenAnPos(Pos("-2/4"), EndWoche, false).zeilen);
}

TEST(TArmeeWin, ResizeRulesAndMinimum) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    EXPECT_EQ(w.minimumSize(), TArmeeWin::Form().minimum);
    for (const QSize groesse : {TArmeeWin::Form().minimum, QSize(300, 360), QSize(640, 700)}) {
        SCOPED_TRACE(groesse.width());
        w.resize(groesse);
        w.show();
        ASSERT_EQ(w.size(), groesse);
        EXPECT_EQ(w.ArmeeBox()->width(), groesse.width() - 14);
        EXPECT_EQ(w.ArmeeBox()->height(), groesse.height() - 107);
        EXPECT_EQ(w.InfoLabel()->width(), groesse.width() - 30);
        EXPECT_EQ(w.Eigene()->y(), groesse.height() - 36);
        EXPECT_EQ(w.Fremde()->y(), groesse.height() - 20);
        ControlsImFenster(w);
    }
}

TEST(TArmeeWin, DrawsItsLinesAndScrollsWhatDoesNotFit) {
    BeispielFenster f;
    TArmeeWin& w = Armee(f);
    w.resize(TArmeeWin::Form().entwurf);
    w.WochenCBox()->setChecked(true);
    w.ListArmeenAnPos(PosAus("-2/4"), EndWoche);
    ASSERT_EQ(w.ArmeeBox()->count(), 15);
    const QImage bild = Abbild(w, "TArmeeWin");
    // Text in the list, the info line and the counts.
    const QRect liste = w.ArmeeBox()->geometry();
    EXPECT_GT(DunklePunkte(bild, liste.adjusted(4, 4, -20, -4)), 200);
    EXPECT_GT(DunklePunkte(bild, w.InfoLabel()->geometry()), 20);
    EXPECT_GT(DunklePunkte(bild, w.Eigene()->geometry()), 5);
    // Every line fits the list's width: no horizontal bar at the design size.
    EXPECT_FALSE(w.ArmeeBox()->horizontalScrollBar()->isVisible());
    w.resize(TArmeeWin::Form().minimum);
    QApplication::processEvents();
    EXPECT_TRUE(w.ArmeeBox()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(w.ArmeeBox()->horizontalScrollBar()->isVisible());
}
