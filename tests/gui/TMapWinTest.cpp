// The map window: controls and layouts, the boxes, scroll bars, mouse, marker, blinking, captions.
#include "TestSitzung.h"

#include "karte/KartenText.h"
#include "map/TMapWin.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

constexpr int Breite = 40, Hoehe = 30, Eigen = 5, HeimX = 20, HeimY = 15;

// A plain world of 40 x 30 fields, own realm 5 with its home and capital at (20, 15).
void Welt(TestSitzung& t) {
    t.Welt(Breite, Hoehe, Eigen, HeimX, HeimY);
    Akt().bauwerke.HauptstadtPos = Heimat();
}

TPosition Feld(int x, int y) {
    TPosition p = KeinePos;
    p.X = x;
    p.Y = y;
    MakeRel(p);
    return p;
}

bool Gleich(const TPosition& a, const TPosition& b) {
    return a.X == b.X && a.Y == b.Y;
}

QPoint Punkt(TMapWin& w, const TPosition& p) {
    const HexPunkt h = w.Bild().geo.FieldToPixel(p);
    return {h.x, h.y};
}

// Shows the window and makes it the active one, so that focus changes reach its controls.
bool Zeigen(TMapWin& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Types a text into a box and presses Enter.
void Eingeben(QWidget* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    QLineEdit* le = qobject_cast<QLineEdit*>(box);
    if (auto* c = qobject_cast<QComboBox*>(box)) le = c->lineEdit();
    le->selectAll();
    le->del();
    QTest::keyClicks(le, text);
    QTest::keyClick(le, Qt::Key_Return);
}

// A double click as the platforms deliver it: press, release, the second press as a double
// click, release.
void Doppelklick(QWidget* w, const QPoint& p) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
}

std::string Utf8(const QString& s) {
    return s.toStdString();
}

} // namespace

TEST(TMapWin, ControlsAsLaidOutAtCreation) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    EXPECT_EQ(w.size(), QSize(576, 470));
    EXPECT_EQ(w.pos(), QPoint(272, 12));
    EXPECT_EQ(w.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w.font().pixelSize(), 11);

    struct Platz {
        const char* name;
        QWidget* w;
        QRect r;
    };
    const Platz plaetze[] = {
        {"MapDisplay", w.MapDisplayWidget(), {8, 40, 545, 409}},
        {"Rahmen1", w.Rahmen1(), {8, 8, 225, 25}},
        {"MapInfo", w.MapInfo(), {16, 16, 147, 15}},
        {"ProzentBar", w.ProzentBar(), {16, 16, 209, 9}},
        {"CenterButton", w.CenterButton(), {240, 8, 73, 25}},
        {"MarkButton", w.MarkButton(), {320, 8, 49, 25}},
        {"HexGroesse", w.HexGroesse(), {432, 8, 49, 21}},
        {"InpPosition", w.InpPosition(), {520, 8, 49, 21}},
        {"ScrollMapX", w.ScrollMapX(), {8, 448, 545, 17}},
        {"ScrollMapY", w.ScrollMapY(), {552, 40, 17, 409}},
    };
    // Before the window is shown and after its first layout (client width 576) alike.
    for (int runde = 0; runde < 2; ++runde) {
        for (const Platz& p : plaetze) EXPECT_EQ(p.w->geometry(), p.r) << p.name << runde;
        EXPECT_EQ(w.Label1()->pos(), QPoint(376, 16));
        EXPECT_EQ(w.Label3()->pos(), QPoint(496, 16));
        if (runde == 0) {
            ASSERT_TRUE(Zeigen(w));
        }
    }

    EXPECT_EQ(w.CenterButton()->text(), QStringLiteral("&Hauptstadt"));
    EXPECT_EQ(w.CenterButton()->toolTip(), QStringLiteral("Hauptstadt wird Kartenmittelpunkt"));
    EXPECT_EQ(w.MarkButton()->text(), QStringLiteral("&Marker"));
    EXPECT_EQ(w.MarkButton()->toolTip(), QStringLiteral("Springe markierte Position an"));
    EXPECT_FALSE(w.MarkButton()->isEnabled());
    EXPECT_EQ(w.Label1()->text(), QStringLiteral("Hex&Größe"));
    EXPECT_EQ(w.Label1()->buddy(), w.HexGroesse());
    EXPECT_EQ(w.Label3()->text(), QStringLiteral("&Pos"));
    EXPECT_EQ(w.Label3()->buddy(), w.InpPosition());
    EXPECT_EQ(w.HexGroesse()->toolTip(), QStringLiteral("Größe der Hexfelder in Punkten"));
    EXPECT_EQ(w.InpPosition()->toolTip(), QStringLiteral("Mittelpunkt des Kartenausschnittes"));
    EXPECT_EQ(w.MapInfo()->text(), QStringLiteral("??:?? ?? ubk --- 100%"));
    EXPECT_EQ(w.MapInfo()->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(w.MapInfo()->font().pixelSize(), 12);
    EXPECT_FALSE(w.ProzentBar()->isVisible());
    EXPECT_EQ(w.ProzentBar()->minimum(), 0);
    EXPECT_EQ(w.ProzentBar()->maximum(), 100);
    EXPECT_EQ(w.MapDisplayWidget()->cursor().shape(), Qt::CrossCursor);

    QStringList items;
    for (int i = 0; i < w.HexGroesse()->count(); ++i) items << w.HexGroesse()->itemText(i);
    EXPECT_EQ(items.join(QLatin1Char(',')), QStringLiteral("5,10,15,20,25,30,40,45,50"));
    EXPECT_EQ(w.HexGroesse()->currentText(), QStringLiteral("15"));
    EXPECT_EQ(w.Bild().geo.hexSize, 15);

    // The centre is the capital; the bars stand on it, X turns from -1 to the map width.
    EXPECT_TRUE(Gleich(w.MidPos(), Heimat()));
    EXPECT_EQ(w.InpPosition()->text(), QStringLiteral("0/0"));
    EXPECT_EQ(w.ScrollMapX()->minimum(), -1);
    EXPECT_EQ(w.ScrollMapX()->maximum(), Breite);
    EXPECT_EQ(w.ScrollMapX()->value(), HeimX);
    EXPECT_EQ(w.ScrollMapX()->pageStep(), 10);
    EXPECT_EQ(w.ScrollMapY()->minimum(), 0);
    EXPECT_EQ(w.ScrollMapY()->maximum(), Hoehe - 1);
    EXPECT_EQ(w.ScrollMapY()->value(), HeimY);
    EXPECT_EQ(w.ScrollMapY()->pageStep(), 5);
    EXPECT_FALSE(w.BlinkUhr()->isActive());
    EXPECT_EQ(w.BlinkUhr()->interval(), 500);
}

TEST(TMapWin, WithoutCapitalTheCentreIsTheMiddleOfTheMap) {
    TestSitzung t;
    t.Welt(Breite, Hoehe, Eigen, 3, 4);
    TMapWin w;
    EXPECT_EQ(w.MidPos().X, Breite / 2);
    EXPECT_EQ(w.MidPos().Y, Hoehe / 2);
    // Realm coordinates from the own realm's home field.
    const TPosition erwartet = Feld(Breite / 2, Hoehe / 2);
    EXPECT_EQ(w.MidPos().RelX, erwartet.RelX);
    EXPECT_EQ(w.MidPos().RelY, erwartet.RelY);
    EXPECT_EQ(w.InpPosition()->text(),
              QStringLiteral("%1/%2").arg(erwartet.RelX).arg(erwartet.RelY));
}

TEST(TMapWin, StoredPlaceIsAppliedOnFirstShow) {
    // Left and top are those of the frame; the client size decides the size, and without it
    // the outer size does (the window must not shrink to nothing).
    struct Fall {
        const char* zeile;
        QPoint ecke;
        QSize innen, aussen;
    };
    const Fall faelle[] = {
        {"WIN Karte 100 50 600 400 592 373\r\n", {100, 50}, {592, 373}, {}},
        {"WIN Karte 10 20 500 400\r\n", {10, 20}, {}, {500, 400}},
        // Kept on the screen: its right edge at the screen's, a negative top becomes 0.
        {"WIN Karte 2000 -20 520 250 500 220\r\n", {-2, 0}, {500, 220}, {}},
        {"WIN Main 10 20 500 400 480 380\r\n", {-1, -1}, {576, 470}, {}},
    };
    for (const Fall& f : faelle) {
        TestSitzung t;
        Welt(t);
        t.Schreibe("VelmHelp.cfg", std::string("; VelmHelp Preferences\r\n") + f.zeile);
        TMapWin w;
        ASSERT_TRUE(Zeigen(w));
        auto passt = [&] {
            return f.innen.isValid() ? w.size() == f.innen : w.frameGeometry().size() == f.aussen;
        };
        EXPECT_TRUE(QTest::qWaitFor(passt, 2000)) << f.zeile;
        QPoint ecke = f.ecke;
        if (ecke.x() == -2) ecke.setX(QGuiApplication::primaryScreen()->size().width() - 520);
        if (ecke.x() >= 0) {
            EXPECT_EQ(w.frameGeometry().topLeft(), ecke) << f.zeile;
        }
        // The second showing keeps where the user has put the window.
        w.hide();
        w.resize(550, 350);
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(550, 350); }, 2000));
    }
}

TEST(TMapWin, HexSizeBox) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QComboBox* box = w.HexGroesse();

    Eingeben(box, QStringLiteral("12"));
    EXPECT_EQ(w.Bild().geo.hexSize, 12);
    EXPECT_EQ(w.Bild().geo.colWidth, 20); // trunc(24 * 0.866)
    EXPECT_FALSE(box->hasFocus());        // Enter moved on, which ran the exit
    EXPECT_EQ(box->count(), 9);           // and added nothing to the list

    // Below 2: "3" without redrawing; the 3 takes effect when the box is left next time.
    Eingeben(box, QStringLiteral("1"));
    EXPECT_EQ(box->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w.Bild().geo.hexSize, 12);
    Eingeben(box, QStringLiteral("0"));
    EXPECT_EQ(box->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w.Bild().geo.hexSize, 12);

    // Not a number: the current size comes back.
    for (const QString& text : {QStringLiteral("ab"), QStringLiteral(""), QStringLiteral("1x"),
                                QStringLiteral("-5"), QStringLiteral("99999999999")}) {
        Eingeben(box, text);
        EXPECT_EQ(box->currentText(), QStringLiteral("12")) << Utf8(text);
        EXPECT_EQ(w.Bild().geo.hexSize, 12) << Utf8(text);
    }

    // Blanks are dropped; 2 is the two-pixel drawing.
    Eingeben(box, QStringLiteral(" 2 "));
    EXPECT_EQ(w.Bild().geo.hexSize, 2);
    EXPECT_EQ(w.Bild().geo.colWidth, 2);
    Eingeben(box, QStringLiteral("50"));
    EXPECT_EQ(w.Bild().geo.hexSize, 50);
    EXPECT_EQ(w.Bild().geo.colWidth, 86);

    // Leaving the box by a click elsewhere runs the same exit.
    box->setFocus(Qt::OtherFocusReason);
    box->setEditText(QStringLiteral("20"));
    w.InpPosition()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.Bild().geo.hexSize, 20);
}

TEST(TMapWin, PositionBox) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QLineEdit* box = w.InpPosition();

    Eingeben(box, QStringLiteral("3/-2"));
    EXPECT_EQ(w.MidPos().RelX, 3);
    EXPECT_EQ(w.MidPos().RelY, -2);
    TPosition erwartet = KeinePos;
    erwartet.RelX = 3;
    erwartet.RelY = -2;
    erwartet.Reich = Eigen;
    MakeAbs(erwartet);
    EXPECT_TRUE(Gleich(w.MidPos(), erwartet));
    EXPECT_EQ(w.ScrollMapX()->value(), erwartet.X);
    EXPECT_EQ(w.ScrollMapY()->value(), erwartet.Y);
    EXPECT_TRUE(Gleich(w.ClickPos(), erwartet));
    EXPECT_EQ(box->text(), QStringLiteral("3/-2"));
    EXPECT_FALSE(box->hasFocus());

    // What cannot be read, or names no field, shows the centre again.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("3"), QStringLiteral("3-2"),
                                QStringLiteral("0/99")}) {
        Eingeben(box, text);
        EXPECT_EQ(box->text(), QStringLiteral("3/-2")) << Utf8(text);
        EXPECT_TRUE(Gleich(w.MidPos(), erwartet)) << Utf8(text);
    }

    // Columns wrap around the map: the box shows the centre as the coordinates name it.
    Eingeben(box, QStringLiteral("%1/0").arg(Breite));
    EXPECT_TRUE(Gleich(w.MidPos(), Heimat()));
    EXPECT_EQ(box->text(), QStringLiteral("0/0"));
    // A row an odd distance from home has no x = 0: 0/1 is the field 1/1 and is shown so.
    Eingeben(box, QStringLiteral("0/1"));
    EXPECT_EQ(box->text(), QStringLiteral("1/1"));
    EXPECT_EQ(w.MidPos().X, HeimX);
    EXPECT_EQ(w.MidPos().Y, HeimY - 1);
}

TEST(TMapWin, ScrollBarsTurnTheMapEndlessly) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QScrollBar* x = w.ScrollMapX();
    QScrollBar* y = w.ScrollMapY();

    x->setValue(0);
    EXPECT_EQ(w.MidPos().X, 0);
    EXPECT_EQ(w.MidPos().Y, HeimY);
    EXPECT_EQ(w.InpPosition()->text(), QStringLiteral("%1/0").arg(Feld(0, HeimY).RelX));
    // Left from column 0: the last column, and the bar stands on it.
    x->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w.MidPos().X, Breite - 1);
    EXPECT_EQ(x->value(), Breite - 1);
    // Right from the last column: column 0.
    x->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.MidPos().X, 0);
    EXPECT_EQ(x->value(), 0);
    x->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.MidPos().X, 10);

    y->setValue(0);
    EXPECT_EQ(w.MidPos().Y, 0);
    EXPECT_EQ(w.MidPos().X, 10);
    EXPECT_EQ(w.MidPos().RelY, HeimY);
    y->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.MidPos().Y, 5);
    y->setValue(Hoehe - 1);
    EXPECT_EQ(w.MidPos().Y, Hoehe - 1);

    // The arrow keys move one field, the page keys ten columns or five rows.
    x->setFocus(Qt::OtherFocusReason);
    struct Taste {
        QScrollBar* bar;
        Qt::Key taste;
        int x, y;
    };
    const Taste tasten[] = {
        {x, Qt::Key_Right, 11, Hoehe - 1},    {x, Qt::Key_Left, 10, Hoehe - 1},
        {x, Qt::Key_PageDown, 20, Hoehe - 1}, {x, Qt::Key_PageUp, 10, Hoehe - 1},
        {y, Qt::Key_Up, 10, Hoehe - 2},       {y, Qt::Key_PageUp, 10, Hoehe - 7},
        {y, Qt::Key_Down, 10, Hoehe - 6},     {y, Qt::Key_PageDown, 10, Hoehe - 1},
    };
    for (const Taste& k : tasten) {
        k.bar->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(k.bar, k.taste);
        EXPECT_EQ(w.MidPos().X, k.x) << k.taste;
        EXPECT_EQ(w.MidPos().Y, k.y) << k.taste;
        EXPECT_EQ(x->value(), k.x) << k.taste;
        EXPECT_EQ(y->value(), k.y) << k.taste;
    }
}

TEST(TMapWin, KeysInTheScrollBars) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QScrollBar* x = w.ScrollMapX();
    QScrollBar* y = w.ScrollMapY();

    y->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(y, Qt::Key_Left);
    EXPECT_TRUE(x->hasFocus());
    QTest::keyClick(x, Qt::Key_Down);
    EXPECT_TRUE(y->hasFocus());
    QTest::keyClick(y, Qt::Key_Right);
    EXPECT_TRUE(x->hasFocus());
    QTest::keyClick(x, Qt::Key_Up);
    EXPECT_TRUE(y->hasFocus());
    // The keys that only changed the focus moved nothing.
    EXPECT_TRUE(Gleich(w.MidPos(), Heimat()));
    EXPECT_EQ(x->value(), HeimX);
    EXPECT_EQ(y->value(), HeimY);

    QTest::keyClick(y, Qt::Key_P);
    EXPECT_TRUE(w.InpPosition()->hasFocus());
    x->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(x, Qt::Key_G);
    EXPECT_TRUE(w.HexGroesse()->hasFocus());
}

// The focus mark: a frame in the highlight colour at the control's left edge.
bool ZeigtFokus(QWidget* w) {
    const QImage bild = w->grab().toImage();
    return bild.pixelColor(0, bild.height() / 2) ==
           w->palette().color(QPalette::Active, QPalette::Highlight);
}

TEST(TMapWin, ArrowKeysScrollTheMapWheneverTheWindowHasTheFocus) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    // The map itself takes the focus first and shows it.
    QWidget* karte = w.MapDisplayWidget();
    EXPECT_TRUE(karte->hasFocus());
    EXPECT_TRUE(ZeigtFokus(karte));
    EXPECT_FALSE(ZeigtFokus(w.ScrollMapX()));

    struct Taste {
        QWidget* control;
        Qt::Key taste;
        int dx, dy;
    };
    const Taste tasten[] = {
        {karte, Qt::Key_Right, 1, 0},
        {karte, Qt::Key_Left, -1, 0},
        {karte, Qt::Key_Down, 0, 1},
        {karte, Qt::Key_Up, 0, -1},
        {karte, Qt::Key_PageDown, 0, 5},
        {karte, Qt::Key_PageUp, 0, -5},
        {w.CenterButton(), Qt::Key_Right, 1, 0},
        {w.CenterButton(), Qt::Key_Down, 0, 1},
        // In the boxes the keys edit the text and leave the map alone.
        {w.InpPosition(), Qt::Key_Left, 0, 0},
        {w.HexGroesse(), Qt::Key_Right, 0, 0},
    };
    for (const Taste& k : tasten) {
        SCOPED_TRACE(k.control->objectName().toStdString() + " " + std::to_string(k.taste));
        k.control->setFocus(Qt::TabFocusReason);
        const TPosition vorher = w.MidPos();
        QTest::keyClick(k.control, k.taste);
        EXPECT_EQ(w.MidPos().X, vorher.X + k.dx);
        EXPECT_EQ(w.MidPos().Y, vorher.Y + k.dy);
        EXPECT_EQ(w.ScrollMapX()->value(), w.MidPos().X);
        EXPECT_EQ(w.ScrollMapY()->value(), w.MidPos().Y);
        EXPECT_TRUE(k.control->hasFocus());
    }
    EXPECT_FALSE(ZeigtFokus(karte));
    w.ScrollMapY()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ZeigtFokus(w.ScrollMapY()));

    // The map is reached with TAB.
    bool erreicht = false;
    for (int i = 0; i < 12 && !erreicht; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        erreicht = karte->hasFocus();
    }
    EXPECT_TRUE(erreicht);
}

TEST(TMapWin, HexSizeChosenFromTheListAppliesAtOnce) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QComboBox* box = w.HexGroesse();
    box->setFocus(Qt::TabFocusReason);
    auto waehle = [box](int zeile) {
        box->showPopup();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->isVisible(); }, 2000));
        liste->setCurrentIndex(box->model()->index(zeile, 0));
        QTest::keyClick(liste, Qt::Key_Return);
    };
    waehle(4);
    EXPECT_EQ(box->currentText(), QStringLiteral("25"));
    EXPECT_EQ(w.Bild().geo.hexSize, 25);
    EXPECT_TRUE(box->hasFocus());
    waehle(0);
    EXPECT_EQ(w.Bild().geo.hexSize, 5);

    // A typed size waits for Enter or the leaving of the box, even when it is in the list and
    // another window takes the focus.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("40"));
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    EXPECT_EQ(w.Bild().geo.hexSize, 5);
    ASSERT_TRUE(Zeigen(w));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.Bild().geo.hexSize, 40);
}

TEST(TMapWin, RightClickCentres) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();
    std::vector<TPosition> geklickt;
    QObject::connect(&w, &TMapWin::feldGeklickt, [&](TPosition p) { geklickt.push_back(p); });

    // On the centre: nothing moves.
    QTest::mouseClick(karte, Qt::RightButton, Qt::NoModifier, Punkt(w, w.MidPos()));
    EXPECT_TRUE(Gleich(w.MidPos(), Heimat()));

    const TPosition ziel = Feld(HeimX + 3, HeimY - 2);
    QTest::mouseClick(karte, Qt::RightButton, Qt::NoModifier, Punkt(w, ziel));
    EXPECT_TRUE(Gleich(w.MidPos(), ziel));
    EXPECT_EQ(w.MidPos().RelX, ziel.RelX);
    EXPECT_EQ(w.ScrollMapX()->value(), ziel.X);
    EXPECT_EQ(w.ScrollMapY()->value(), ziel.Y);
    EXPECT_EQ(w.InpPosition()->text(), QStringLiteral("%1/%2").arg(ziel.RelX).arg(ziel.RelY));
    // A right click is no click on a field.
    EXPECT_TRUE(geklickt.empty());
    EXPECT_FALSE(HatFeld(w.MarkerPos()));

    // Far away (a full redraw instead of a scroll) and across the map's seam.
    w.MoveMap(Feld(2, 3));
    QTest::mouseClick(karte, Qt::RightButton, Qt::NoModifier, Punkt(w, Feld(Breite - 1, 3)));
    EXPECT_TRUE(Gleich(w.MidPos(), Feld(Breite - 1, 3)));
    EXPECT_EQ(w.ScrollMapX()->value(), Breite - 1);
}

TEST(TMapWin, LeftClickGivesTheFieldAndNothingOffTheMap) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();
    std::vector<TPosition> geklickt;
    QObject::connect(&w, &TMapWin::feldGeklickt, [&](TPosition p) { geklickt.push_back(p); });

    const TPosition ziel = Feld(HeimX - 1, HeimY + 1);
    QTest::mouseMove(karte, Punkt(w, ziel));
    QTest::mouseClick(karte, Qt::LeftButton, Qt::NoModifier, Punkt(w, ziel));
    ASSERT_EQ(geklickt.size(), 1u);
    EXPECT_TRUE(Gleich(geklickt[0], ziel));
    EXPECT_EQ(geklickt[0].RelX, ziel.RelX);
    EXPECT_TRUE(Gleich(w.ClickPos(), ziel));

    // With row 0 in the centre, a point two rows higher lies above the map.
    w.MoveMap(Feld(HeimX, 0));
    ASSERT_EQ(w.MidPos().Y, 0);
    const QPoint oben = Punkt(w, w.MidPos()) - QPoint(0, 2 * w.Bild().geo.rowHeight);
    QTest::mouseMove(karte, oben);
    EXPECT_EQ(w.MapInfo()->text(), QString::fromLatin1(KartenInfoLeer));
    QTest::mouseClick(karte, Qt::LeftButton, Qt::NoModifier, oben);
    EXPECT_EQ(geklickt.size(), 1u);
    EXPECT_FALSE(HatFeld(w.ClickPos()));
    EXPECT_FALSE(HatFeld(w.MarkerPos()));

    // A press on the map released outside it is no click.
    QTest::mousePress(karte, Qt::LeftButton, Qt::NoModifier, Punkt(w, w.MidPos()));
    QTest::mouseRelease(karte, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(geklickt.size(), 1u);
}

TEST(TMapWin, DoubleClickSetsAndRemovesTheMarker) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();
    std::vector<TPosition> geklickt;
    QObject::connect(&w, &TMapWin::feldGeklickt, [&](TPosition p) { geklickt.push_back(p); });

    const TPosition a = Feld(HeimX + 2, HeimY);
    Doppelklick(karte, Punkt(w, a));
    // One click first, then the double click.
    ASSERT_EQ(geklickt.size(), 1u);
    EXPECT_TRUE(Gleich(geklickt[0], a));
    EXPECT_TRUE(Gleich(w.MarkerPos(), a));
    EXPECT_TRUE(w.MarkButton()->isEnabled());
    EXPECT_TRUE(w.MarkerBlinkt());
    EXPECT_TRUE(w.BlinkUhr()->isActive());

    // Elsewhere: the marker moves.
    const TPosition b = Feld(HeimX - 2, HeimY + 1);
    Doppelklick(karte, Punkt(w, b));
    EXPECT_EQ(geklickt.size(), 2u);
    EXPECT_TRUE(Gleich(w.MarkerPos(), b));
    EXPECT_TRUE(w.MarkButton()->isEnabled());

    // The marker button jumps to it.
    w.MoveMap(Feld(3, 3));
    QTest::mouseClick(w.MarkButton(), Qt::LeftButton);
    EXPECT_TRUE(Gleich(w.MidPos(), b));
    QTest::mouseClick(w.CenterButton(), Qt::LeftButton);
    EXPECT_TRUE(Gleich(w.MidPos(), Heimat()));

    // On the marker: it goes, with its button and the blinking.
    Doppelklick(karte, Punkt(w, b));
    EXPECT_EQ(geklickt.size(), 3u);
    EXPECT_FALSE(HatFeld(w.MarkerPos()));
    EXPECT_FALSE(w.MarkButton()->isEnabled());
    EXPECT_FALSE(w.MarkerBlinkt());
    EXPECT_FALSE(w.BlinkUhr()->isActive());
}

TEST(TMapWin, DoubleClickSwitchesArmyBlinkingOff) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    w.SetArmeeBlink(true);
    EXPECT_TRUE(w.BlinkUhr()->isActive());
    Doppelklick(w.MapDisplayWidget(), Punkt(w, w.MidPos()));
    EXPECT_FALSE(w.ArmeeBlinkt());
    EXPECT_TRUE(w.MarkerBlinkt());
    EXPECT_TRUE(w.BlinkUhr()->isActive());
}

TEST(TMapWin, BlinkClockRunsWhileMarkerOrArmyBlinks) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    QTimer* uhr = w.BlinkUhr();
    EXPECT_FALSE(uhr->isActive());

    w.SetMarker(Feld(HeimX + 1, HeimY));
    EXPECT_TRUE(uhr->isActive());
    EXPECT_TRUE(w.MarkButton()->isEnabled());
    w.SetMarker(KeinePos);
    EXPECT_FALSE(uhr->isActive());
    EXPECT_FALSE(w.MarkButton()->isEnabled());

    // Both on: the clock runs until both are off, in either order.
    w.SetMarker(Feld(HeimX + 1, HeimY));
    w.SetArmeeBlink(true);
    w.SetMarker(KeinePos);
    EXPECT_TRUE(uhr->isActive());
    w.SetArmeeBlink(false);
    EXPECT_FALSE(uhr->isActive());

    w.SetArmeeBlink(true);
    w.SetMarker(Feld(HeimX + 1, HeimY));
    w.SetArmeeBlink(false);
    EXPECT_TRUE(uhr->isActive());
    w.SetMarker(KeinePos);
    EXPECT_FALSE(uhr->isActive());

    // An army that is not in the register does not blink.
    TArmeeId id;
    id.Reich = 7;
    id.Nr = 12;
    w.SetArmeeBlink(true);
    w.SelectArmee(id);
    EXPECT_FALSE(w.ArmeeBlinkt());
    EXPECT_FALSE(uhr->isActive());
}

TEST(TMapWin, BlinkStepsFlipTheMarkerPhase) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    w.SetMarker(Feld(HeimX + 1, HeimY));
    const int phase = w.Bild().markerPhase;
    // The first step comes at once, the next one half a second later.
    QElapsedTimer uhr;
    uhr.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Bild().markerPhase != phase; }, 2000));
    const qint64 erster = uhr.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Bild().markerPhase == phase; }, 3000));
    EXPECT_GE(uhr.elapsed() - erster, 250);
    // Without a marker the clock stands and the phase stays.
    w.SetMarker(KeinePos);
    const int fest = w.Bild().markerPhase;
    QTest::qWait(700);
    EXPECT_EQ(w.Bild().markerPhase, fest);
}

TEST(TMapWin, PaintShowsTheMapAndKeepsTheMarkerPhase) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();
    auto farbe = [&](const QPoint& p) { return karte->grab().toImage().pixelColor(p); };
    const QPoint mitte = Punkt(w, w.MidPos());
    EXPECT_EQ(farbe(mitte), QColor(0, 128, 0)); // plain land

    // The east side of the marked field's outline after one blink step; a repaint of the
    // box shows the picture as it is and does not wipe the outline out.
    const TPosition m = Feld(HeimX + 1, HeimY);
    w.SetMarker(m);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Bild().markerPhase == 1; }, 1000));
    w.BlinkUhr()->stop();
    const HexPunkt ecke = w.Bild().geo.hexInner[1];
    const QPoint seite = Punkt(w, m) + QPoint(ecke.x, 0);
    const QColor aussen = farbe(seite);
    EXPECT_TRUE(aussen == QColor(255, 255, 255) || aussen == QColor(255, 0, 255))
        << Utf8(aussen.name());
    karte->repaint();
    EXPECT_EQ(farbe(seite), aussen);
}

// Scrolled by the keys far in two directions (the picture's buffer runs out of room and its
// pixels are copied), then resized: the window shows the map as a fresh picture of that size
// at that centre, before and after the resize.
TEST(TMapWin, ScrollFarThenResizeShowsTheMapAsDrawnAnew) {
    TestSitzung t;
    Welt(t);
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x) {
            TFeld f = GetOFeld(x, y);
            f.Gelaende = uint8_t((x * 5 + y * 3) % 13);
            f.Hoehe = 2;
            if ((x + y) % 4 == 0) f.Reich = (x + y) % 40;
            SetOFeld(x, y, f);
        }
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();
    karte->setFocus(Qt::OtherFocusReason);
    // The picture as a fresh full redraw paints it, and the box showing exactly that picture
    // (inside the focus mark at its edge).
    auto pruefen = [&] {
        const KartenBild& k = w.Bild();
        KartenBild frisch;
        frisch.SetzeGroesse(k.Bild().width(), k.Bild().height());
        frisch.SetHexSize(k.geo.hexSize);
        frisch.ClearMap();
        frisch.DrawMap(w.MidPos());
        ASSERT_EQ(k.Bild().size(), karte->size());
        const QImage gezeigt = karte->grab().toImage();
        for (int y = 0; y < k.Bild().height(); ++y)
            for (int x = 0; x < k.Bild().width(); ++x) {
                ASSERT_EQ(k.Bild().pixel(x, y), frisch.Bild().pixel(x, y)) << x << "," << y;
                if (x >= 4 && y >= 4 && x < karte->width() - 4 && y < karte->height() - 4) {
                    ASSERT_EQ(gezeigt.pixel(x, y), k.Bild().pixel(x, y)) << x << "," << y;
                }
            }
    };
    for (int i = 0; i < 14; ++i) QTest::keyClick(karte, Qt::Key_Right);
    for (int i = 0; i < 5; ++i) QTest::keyClick(karte, Qt::Key_Up);
    EXPECT_EQ(w.MidPos().X, HeimX + 14);
    EXPECT_EQ(w.MidPos().Y, HeimY - 5);
    EXPECT_GT(w.Bild().Umzuege(), 0);
    pruefen();
    w.resize(w.width() + 93, w.height() + 57);
    pruefen();
    for (int i = 0; i < 9; ++i) QTest::keyClick(karte, Qt::Key_Left);
    w.resize(w.width() - 150, w.height() - 40);
    pruefen();
}

TEST(TMapWin, InfoLine) {
    TestSitzung t;
    Welt(t);
    TFeld f = GetOFeld(HeimX + 1, HeimY);
    f.Gelaende = Gel::Wald;
    f.Hoehe = 1;
    f.Ertrag = 75;
    f.Bauwerk = 4; // HST
    f.Zustand = 2;
    f.Reich = 12;
    f.Gesegnet = 1;
    SetOFeld(HeimX + 1, HeimY, f);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();

    const TPosition wald = Feld(HeimX + 1, HeimY);
    QTest::mouseMove(karte, Punkt(w, wald));
    EXPECT_TRUE(Gleich(w.MousePos(), wald));
    const std::string code = GelaendeCode(Gel::Wald, 1);
    EXPECT_EQ(Utf8(w.MapInfo()->text()), "001/000 " + code + "  75% HST S 12 S");

    // A field without building: three blanks, and still the condition letter I.
    const TPosition links = Feld(HeimX - 3, HeimY + 2);
    QTest::mouseMove(karte, Punkt(w, links));
    EXPECT_EQ(Utf8(w.MapInfo()->text()),
              "-03/-02 " + GelaendeCode(Gel::Ebene, 1) + "   0%     I  0  ");
    EXPECT_EQ(KartenInfoZeile(KeinePos), "---/--- ???   0%        0");
}

TEST(TMapWin, CaptionByMapMode) {
    TestSitzung t;
    Welt(t);
    Akt().karte.welten[1].Name = W("Südmark");
    Reich(Eigen).Name = W("Königreich Öd");
    Akt().programm.AktWoche = 7;
    TMapWin w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Südmark Königreich Öd  Woche 7"));

    const struct {
        KartenModus modus;
        const char* wort;
    } worte[] = {{KartenModus::Hoehe, "Höhe"},      {KartenModus::Gelaende, "Geländeart"},
                 {KartenModus::Bauwerk, "Bauwerk"}, {KartenModus::Reich, "Reich"},
                 {KartenModus::Ertrag, "Ertrag"},   {KartenModus::Strasse, "Straße"},
                 {KartenModus::Bruecke, "Brücke"},  {KartenModus::Wall, "Wall"},
                 {KartenModus::Fluss, "Fluß"}};
    for (const auto& m : worte) {
        w.SetMapMode(m.modus);
        EXPECT_EQ(w.windowTitle(),
                  QStringLiteral("Südmark Karte ändern: ") + QString::fromUtf8(m.wort));
        EXPECT_EQ(w.ModMode(), m.modus);
    }
    // A mode beyond the nine has no word.
    w.SetMapMode(static_cast<KartenModus>(KartenModusAnzahl));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Südmark Karte ändern: ???"));

    // A mode change drops the marker and the pending positions.
    w.SetMarker(Feld(3, 3));
    w.EditPos() = Feld(4, 4);
    w.EdgeFrom() = Feld(4, 4);
    w.EdgeTo() = Feld(5, 4);
    Akt().programm.AktWoche = 3;
    w.SetMapMode(KartenModus::Ansehen);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Südmark Königreich Öd  Woche 3"));
    EXPECT_FALSE(HatFeld(w.MarkerPos()));
    EXPECT_FALSE(w.MarkButton()->isEnabled());
    EXPECT_FALSE(w.BlinkUhr()->isActive());
    EXPECT_FALSE(HatFeld(w.EditPos()));
    EXPECT_FALSE(HatFeld(w.EdgeFrom()));
    EXPECT_FALSE(HatFeld(w.EdgeTo()));
    EXPECT_FALSE(HatFeld(w.ClickPos()));
}

TEST(TMapWin, ClicksWhileTheMapIsEdited) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    QWidget* karte = w.MapDisplayWidget();
    std::vector<std::string> ereignisse;
    QObject::connect(&w, &TMapWin::feldGeklickt, [&](TPosition p) {
        ereignisse.push_back("info " + std::to_string(p.X) + "," + std::to_string(p.Y));
    });
    QObject::connect(&w, &TMapWin::feldBearbeiten, [&](KartenModus m, TPosition p) {
        ereignisse.push_back("edit" + std::to_string(static_cast<int>(m)) + " " +
                             std::to_string(p.X) + "," + std::to_string(p.Y));
    });
    QObject::connect(&w, &TMapWin::kanteVollenden, [&](KartenModus m) {
        ereignisse.push_back("kante" + std::to_string(static_cast<int>(m)));
    });

    Akt().programm.PStatus = ProgrammStatus::KarteAendern;
    w.SetMapMode(KartenModus::Gelaende);
    const QPoint p = Punkt(w, Feld(HeimX + 1, HeimY));
    QTest::mouseClick(karte, Qt::LeftButton, Qt::NoModifier, p);
    w.SetMapMode(KartenModus::Bauwerk);
    QTest::mouseClick(karte, Qt::LeftButton, Qt::NoModifier, p);
    w.SetMapMode(KartenModus::Strasse);
    Doppelklick(karte, p);
    const std::vector<std::string> erwartet = {"edit2 21,15", "info 21,15", "edit3 21,15",
                                               "edit6 21,15", "info 21,15", "kante6"};
    EXPECT_EQ(ereignisse, erwartet);
    // In an editing mode the double click leaves the marker alone.
    EXPECT_FALSE(HatFeld(w.MarkerPos()));

    // The painted values; heights outside 0..4 keep the last one.
    w.SetMapInfo(4, Gel::Wald, 80, 12);
    EXPECT_EQ(w.ModHoehe(), 4);
    w.SetMapInfo(7, Gel::Wald, 80, 12);
    EXPECT_EQ(w.ModHoehe(), 4);
    EXPECT_EQ(w.ModGelaende(), Gel::Wald);
    EXPECT_EQ(w.ModErtrag(), 80);
    EXPECT_EQ(w.ModReich(), 12);
}

TEST(TMapWin, ProgressBarInPlaceOfTheInfoLine) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    w.ZeigeFortschritt(true);
    EXPECT_FALSE(w.MapInfo()->isVisible());
    EXPECT_TRUE(w.ProzentBar()->isVisible());
    EXPECT_EQ(w.ProzentBar()->value(), 0);
    w.SetzeFortschritt(40);
    EXPECT_EQ(w.ProzentBar()->value(), 40);
    w.ZeigeFortschritt(false);
    EXPECT_TRUE(w.MapInfo()->isVisible());
    EXPECT_FALSE(w.ProzentBar()->isVisible());
}

TEST(TMapWin, CloseAsksTheExitQuery) {
    TestSitzung t;
    Welt(t);
    TMapWin w;
    ASSERT_TRUE(Zeigen(w));
    int fragen = 0;
    w.beendenFrage = [&] {
        ++fragen;
        return false;
    };
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    w.beendenFrage = [&] {
        ++fragen;
        return true;
    };
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fragen, 2);
    // Without a query the window closes.
    TMapWin ohne;
    ohne.show();
    EXPECT_TRUE(ohne.close());
}
