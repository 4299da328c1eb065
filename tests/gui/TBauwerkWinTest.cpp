// The building list on the sample world: the boxes and buttons against the core's lines, the
// double click, the resize rules, a picture of the window.
#include "BeispielFenster.h"

#include "listen/BauwerkListe.h"
#include "lists/TBauwerkWin.h"
#include "map/TInfoWin.h"
#include "tools/StringTool.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
TBauwerkWin& Bauwerke(BeispielFenster& f) {
    return f.Win<TBauwerkWin>(FensterArt::Bauwerk);
}
} // namespace

TEST(TBauwerkWin, BoxesAndButtonsChooseTheLines) {
    BeispielFenster f;
    TBauwerkWin& w = Bauwerke(f);
    // The main window's button shows it, filled with the own buildings of every type.
    QTest::mouseClick(f.Main().BauwerkButton(), Qt::LeftButton);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(Zeilen(w.BauwerkLBox()), BauwerkZeilen(BauwerkAuswahl()));
    EXPECT_EQ(w.BauwerkLBox()->count(), 9);

    struct Fall {
        const char* name;
        std::function<void()> klick;
        int zeilen; // -1: only compared with the core
        const char* erste;
    } faelle[] = {
        {"Keine", [&] { w.NullButton()->click(); }, 0, nullptr},
        {"nur Stadt", [&] { w.TypBox(BauBox::Stadt)->click(); }, 1,
         "   4/  0 STD L         180 Furtheim"},
        {"Fremde dazu", [&] { w.FremdeCBox()->click(); }, -1, "   4/  0 STD L      R 7 Furtheim"},
        {"Alle", [&] { w.AllButton()->click(); }, -1, "  10/ -6 BRG L      R21"},
        // A town built on a castle lists under "Stadt" with 'U'; a new one with 'N'.
        {"Bauzeit", [&] { w.BauzeitCBox()->click(); }, 2, "  -1/  2 --- N STD 3 R 7 Neumark"},
        {"keine Eigenen", [&] { w.EigeneCBox()->click(); }, 0, nullptr},
        {"keine Fremden, keine Eigenen", [&] { w.FremdeCBox()->click(); }, 0, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.klick();
        const auto zeilen = Zeilen(w.BauwerkLBox());
        EXPECT_EQ(zeilen, BauwerkZeilen(w.Auswahl()));
        if (fall.zeilen >= 0) {
            EXPECT_EQ(static_cast<int>(zeilen.size()), fall.zeilen);
        }
        if (fall.erste) {
            ASSERT_FALSE(zeilen.empty());
            EXPECT_EQ(zeilen[0], Utf8ToCp(fall.erste));
        }
    }
    // The buttons leave the owner and build time boxes alone.
    EXPECT_TRUE(w.BauzeitCBox()->isChecked());
    EXPECT_FALSE(w.EigeneCBox()->isChecked());
}

TEST(TBauwerkWin, DoubleClickHidesTheListAndGoesToTheBuilding) {
    BeispielFenster f;
    TBauwerkWin& w = Bauwerke(f);
    auto& info = f.Win<TInfoWin>(FensterArt::Info);
    w.show();
    ASSERT_GE(w.BauwerkLBox()->count(), 9);
    // The mine at -2/4 (the eighth own building).
    w.BauwerkLBox()->setCurrentRow(7);
    ASSERT_EQ(VonQt(w.BauwerkLBox()->currentItem()->text()).substr(0, 8), "  -2/  4");
    const QPoint zeile = w.BauwerkLBox()->visualItemRect(w.BauwerkLBox()->currentItem()).center();
    QTest::mouseClick(w.BauwerkLBox()->viewport(), Qt::LeftButton, Qt::NoModifier, zeile);
    QTest::mouseDClick(w.BauwerkLBox()->viewport(), Qt::LeftButton, Qt::NoModifier, zeile);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(GleichePos(f.Karte().MidPos(), PosAus("-2/4")));
    EXPECT_TRUE(GleichePos(f.Karte().MarkerPos(), PosAus("-2/4")));
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(VonQt(info.ShortInfo()->text()).substr(0, 7), " -2/  4");

    // Showing it again rebuilds the list; Enter on a line does what the double click does.
    w.show();
    w.BauwerkLBox()->setCurrentRow(0);
    QTest::keyClick(w.BauwerkLBox(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(GleichePos(f.Karte().MarkerPos(), PosAus("-5/1")));
}

TEST(TBauwerkWin, ResizeRulesMinimumAndPicture) {
    BeispielFenster f;
    TBauwerkWin& w = Bauwerke(f);
    EXPECT_EQ(w.minimumSize(), QSize(140, 311));
    for (const QSize groesse : {QSize(140, 311), TBauwerkWin::Form().entwurf, QSize(700, 500)}) {
        SCOPED_TRACE(groesse.width());
        w.resize(groesse);
        w.show();
        ASSERT_EQ(w.size(), groesse);
        EXPECT_EQ(w.BauwerkLBox()->width(), groesse.width() - 118);
        EXPECT_EQ(w.BauwerkLBox()->height(), groesse.height() - 22);
        ControlsImFenster(w);
    }
    // Every box of the group is whole, and the design size shows the longest line whole.
    w.resize(TBauwerkWin::Form().entwurf);
    w.FremdeCBox()->click();
    QApplication::processEvents();
    for (QAbstractButton* k : w.findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(k->objectName().toStdString());
        EXPECT_GE(k->width(), k->sizeHint().width());
        EXPECT_TRUE(k->parentWidget()->rect().contains(k->geometry()));
    }
    EXPECT_FALSE(w.BauwerkLBox()->horizontalScrollBar()->isVisible());
    const QImage bild = Abbild(w, "TBauwerkWin");
    EXPECT_GT(DunklePunkte(bild, w.BauwerkLBox()->geometry().adjusted(4, 4, -20, -4)), 500);
}
