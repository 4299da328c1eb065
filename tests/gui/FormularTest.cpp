// Forms as data: the coordinates and ranges of a form row, the resize rules of the main and the
// map window on a table of inner sizes (without widgets), and the real windows, which follow the
// same rules, snap to their minimum size and keep every control whole there.
#include "TestSitzung.h"

#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "tools/Formular.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Platz = std::function<QRect(const char*)>;

std::string Text(const QSize& s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The places a form gives at a size, starting from nothing.
FormPlaetze Plaetze(const Formular& form, const QSize& groesse) {
    FormPlaetze p;
    Anordnen(form, groesse, p);
    return p;
}

Platz AusPlaetzen(const FormPlaetze& p) {
    return [&p](const char* name) { return p.at(name); };
}

Platz AusFenster(const QWidget& fenster) {
    return [&fenster](const char* name) {
        const QWidget* w = fenster.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->geometry() : QRect();
    };
}

// The resize rules of the main window, for an inner size above 140 x 300, as written for its
// form (the check box rule keeps the 210 of the form the rules were made for).
void PruefeHauptRegeln(const Platz& platz, int w, int h) {
    SCOPED_TRACE(Text(QSize(w, h)));
    EXPECT_EQ(platz("PageControl1").width(), w - 17);
    EXPECT_EQ(platz("PageControl1").height(), h - 181);
    EXPECT_EQ(platz("EreignisBox").width(), w - 41);
    EXPECT_EQ(platz("EreignisBox").height(), h - 237);
    EXPECT_EQ(platz("ErgebnisButton").width(), (w - 17) / 2);
    EXPECT_EQ(platz("ModMapButton").width(), (w - 17) / 2);
    for (const char* knopf : {"EditSpielzugButton", "BauwerkButton"}) {
        const int links = w / 2 + 4;
        EXPECT_EQ(platz(knopf).x(), links) << knopf;
        EXPECT_EQ(platz(knopf).width(), w - 9 - links) << knopf;
    }
    EXPECT_EQ(platz("SearchArmeeButton").x(), w - 90);
    EXPECT_EQ(platz("ArmeePatternEdit").width(), w - 105);
    EXPECT_EQ(platz("WocheScrBar").width(), w - 89);
    EXPECT_EQ(platz("GroupBox1").width(), w - 17);
    EXPECT_EQ(platz("FremdeCBox").x(), 104 - (210 - w) / 2);
}

// The two layouts of the map window: from an inner width of 576 the position box stands in the
// top row, below it under the buttons.
void PruefeKartenRegeln(const Platz& platz, int cw, int ch) {
    SCOPED_TRACE(Text(QSize(cw, ch)));
    const bool schmal = cw < 576;
    EXPECT_EQ(platz("Label3").topLeft(), schmal ? QPoint(192, 48) : QPoint(496, 16));
    EXPECT_EQ(platz("InpPosition").topLeft(), schmal ? QPoint(216, 40) : QPoint(520, 8));
    const int oben = schmal ? 72 : 40, weniger = schmal ? 93 : 61;
    EXPECT_EQ(platz("ScrollMapY").topLeft(), QPoint(cw - 24, oben));
    EXPECT_EQ(platz("ScrollMapY").height(), ch - weniger);
    EXPECT_EQ(platz("ScrollMapX").y(), ch - 22);
    EXPECT_EQ(platz("ScrollMapX").width(), cw - 31);
    EXPECT_EQ(platz("MapDisplay").topLeft(), QPoint(8, oben));
    EXPECT_EQ(platz("MapDisplay").size(), QSize(cw - 31, ch - weniger));
    // The buttons and the hex size box stay where they are.
    EXPECT_EQ(platz("HexGroesse").topLeft(), QPoint(432, 8));
    EXPECT_EQ(platz("MarkButton").topLeft(), QPoint(320, 8));
}

QString OhneKuerzel(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Where a control shows something that must not be cut or covered: a label its text, a frame
// nothing of its own (it lies behind what it frames), any other control its whole place.
QRect Inhalt(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        const QFontMetrics m(l->font());
        return QRect(l->pos(), QSize(m.horizontalAdvance(OhneKuerzel(l->text())), m.height()));
    }
    if (qobject_cast<const QFrame*>(w) && !qobject_cast<const QAbstractScrollArea*>(w) &&
        !qobject_cast<const QLabel*>(w))
        return {};
    return w->geometry();
}

// What a control needs to be whole: its text fits, its list or bar has room to work.
void PruefeGanz(const QWidget* w) {
    const std::string name = w->objectName().toStdString();
    SCOPED_TRACE(name);
    const QFontMetrics m(w->font());
    if (auto* k = qobject_cast<const QCheckBox*>(w)) {
        EXPECT_LE(k->sizeHint().width(), k->width());
    } else if (auto* k = qobject_cast<const QAbstractButton*>(w)) {
        EXPECT_LE(m.horizontalAdvance(OhneKuerzel(k->text())) + 2, k->width()) << "text cut";
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        EXPECT_LE(Inhalt(l).right(), w->parentWidget()->rect().right());
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        EXPECT_LE(m.horizontalAdvance(g->title()) + 12, g->width());
    } else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        EXPECT_LE(t->tabBar()->sizeHint().width(), t->width());
    } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) {
        EXPECT_LE(w->minimumSizeHint().width(), w->width());
    } else if (auto* b = qobject_cast<const QScrollBar*>(w)) {
        const int laenge = b->orientation() == Qt::Horizontal ? b->width() : b->height();
        EXPECT_GE(laenge, 3 * 17); // both arrows and a slider
    } else if (qobject_cast<const QFrame*>(w) && !qobject_cast<const QAbstractScrollArea*>(w)) {
        // a frame drawn behind the controls it frames
    } else {
        EXPECT_GE(w->height(), 3 * m.height()) << "list or map too low";
        EXPECT_GE(w->width(), 50);
    }
    // Inside its parent, and not covered by a visible sibling.
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
        << "outside " << w->parentWidget()->objectName().toStdString();
    // The map's scroll bars overlap the map by one pixel, as its form has it.
    const QRect eigen = Inhalt(w);
    for (const QObject* o : w->parentWidget()->children()) {
        auto* n = qobject_cast<const QWidget*>(o);
        if (!n || n == w || n->isHidden() || n->isWindow() || n->objectName().isEmpty()) continue;
        const QRect schnitt = eigen & Inhalt(n);
        EXPECT_FALSE(schnitt.width() > 1 && schnitt.height() > 1)
            << "covered by " << n->objectName().toStdString();
    }
}

// Every control of a form whole at the window's current size; each page of a paged control is
// shown in turn, so that it has its size.
void PruefeAlleGanz(QWidget& fenster, const Formular& form) {
    const QList<QTabWidget*> seiten = fenster.findChildren<QTabWidget*>();
    const int durchlaeufe = seiten.empty() ? 1 : seiten.front()->count();
    for (int i = 0; i < durchlaeufe; ++i) {
        if (!seiten.empty()) seiten.front()->setCurrentIndex(i);
        for (const FormZeile& z : form.zeilen) {
            QWidget* w = fenster.findChild<QWidget*>(QString::fromStdString(z.control));
            ASSERT_NE(w, nullptr) << z.control;
            if (w->isVisibleTo(&fenster)) PruefeGanz(w);
        }
    }
    if (!seiten.empty()) seiten.front()->setCurrentIndex(0);
}

// ---- rows of a form ------------------------------------------------------------------------

TEST(Formular, EdgesFromTheInnerSize) {
    struct Fall {
        const char* was;
        Mass mass;
        int n, bisher, erwartet;
    } faelle[] = {
        {"fixed", Bei(8), 300, 5, 8},
        {"anchored to the edge", VorRand(9), 300, 5, 291},
        {"anchored, small window", VorRand(9), 4, 5, -5},
        {"half", Haelfte(4, 0), 301, 5, 154},
        // The division rounds towards zero on both sides of the base.
        {"half above the base", Haelfte(104, -210), 211, 5, 104},
        {"half above the base, even", Haelfte(104, -210), 212, 5, 105},
        {"half below the base", Haelfte(104, -210), 209, 5, 104},
        {"half below the base, even", Haelfte(104, -210), 208, 5, 103},
        {"half far below the base", Haelfte(104, -210), 141, 5, 70},
        {"stays", Bleibt(), 300, 5, 5},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.mass.Wert(f.n, f.bisher), f.erwartet) << f.was;

    EXPECT_TRUE(Ab(141).Enthaelt(141));
    EXPECT_FALSE(Ab(141).Enthaelt(140));
    EXPECT_TRUE(Bis(575).Enthaelt(575));
    EXPECT_FALSE(Bis(575).Enthaelt(576));
    EXPECT_TRUE(Immer.Enthaelt(-1));
}

TEST(Formular, RowsApplyInOrderAndOnlyWithinTheirRanges) {
    const Formular form{{200, 100},
                        {50, 50},
                        {
                            {"a", Bei(10), Bei(20), VorRand(10), Bei(40)},
                            {"a", Bleibt(), Bleibt(), Bleibt(), VorRand(5), Immer, Ab(150)},
                            {"b", Bei(1), Bei(2), Bleibt(), Bleibt(), Bis(99)},
                        }};
    FormPlaetze p{{"b", QRect(7, 7, 30, 40)}};
    Anordnen(form, QSize(200, 100), p);
    EXPECT_EQ(p.at("a"), QRect(10, 20, 180, 20));
    // The row of b does not hold at this width: b stays.
    EXPECT_EQ(p.at("b"), QRect(7, 7, 30, 40));

    // The second row of a holds from a height of 150 and keeps what the first row set.
    Anordnen(form, QSize(90, 160), p);
    EXPECT_EQ(p.at("a"), QRect(10, 20, 70, 135));
    // b moves and keeps its size.
    EXPECT_EQ(p.at("b"), QRect(1, 2, 30, 40));
}

// ---- the main window's rules -----------------------------------------------------------------

TEST(TMainWinForm, RulesOnATableOfSizes) {
    const Formular& form = TMainWin::Form();
    for (const QSize s :
         {QSize(141, 301), QSize(209, 400), QSize(210, 470), QSize(211, 471), QSize(260, 470),
          QSize(300, 520), QSize(301, 521), QSize(1200, 900), form.minimum, form.entwurf}) {
        const FormPlaetze p = Plaetze(form, s);
        PruefeHauptRegeln(AusPlaetzen(p), s.width(), s.height());
    }

    // At 300 x 520, in numbers.
    const FormPlaetze p = Plaetze(form, QSize(300, 520));
    EXPECT_EQ(p.at("PageControl1").size(), QSize(283, 339));
    EXPECT_EQ(p.at("EreignisBox").size(), QSize(259, 283));
    EXPECT_EQ(p.at("ErgebnisButton").width(), 141);
    EXPECT_EQ(p.at("ModMapButton").width(), 141);
    EXPECT_EQ(p.at("EditSpielzugButton").x(), 154);
    EXPECT_EQ(p.at("EditSpielzugButton").width(), 137);
    EXPECT_EQ(p.at("BauwerkButton").x(), 154);
    EXPECT_EQ(p.at("BauwerkButton").width(), 137);
    EXPECT_EQ(p.at("SearchArmeeButton").x(), 210);
    EXPECT_EQ(p.at("ArmeePatternEdit").width(), 195);
    EXPECT_EQ(p.at("WocheScrBar").width(), 211);
    EXPECT_EQ(p.at("GroupBox1").width(), 283);
    EXPECT_EQ(p.at("FremdeCBox").x(), 104 + 45);

    // The check box's place divides rounding towards zero on both sides of the 210.
    struct Fall {
        int breite, links;
    } faelle[] = {{210, 104}, {211, 104}, {212, 105}, {209, 104}, {208, 103}, {141, 70}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Plaetze(form, QSize(f.breite, 520)).at("FremdeCBox").x(), f.links) << f.breite;
}

TEST(TMainWinForm, SmallSizesLeaveTheControlsAsTheyAre) {
    // At 140 pixels or below, and at 300 pixels height or below, the controls stay as they are.
    const Formular& form = TMainWin::Form();
    FormPlaetze p = Plaetze(form, QSize(250, 400));
    const FormPlaetze vorher = p;
    Anordnen(form, QSize(140, 300), p);
    EXPECT_EQ(p, vorher);
    Anordnen(form, QSize(141, 300), p);
    EXPECT_EQ(p.at("EreignisBox").width(), 100);
    EXPECT_EQ(p.at("EreignisBox").height(), vorher.at("EreignisBox").height());
    EXPECT_EQ(p.at("WocheScrBar").width(), 52);
    Anordnen(form, QSize(140, 301), p);
    EXPECT_EQ(p.at("EreignisBox").width(), 100);
    EXPECT_EQ(p.at("EreignisBox").height(), 64);
    EXPECT_EQ(p.at("PageControl1").height(), 120);
}

// ---- the map window's rules ------------------------------------------------------------------

TEST(TMapWinForm, TwoLayoutsOnATableOfSizes) {
    const Formular& form = TMapWin::Form();
    for (const QSize s : {QSize(400, 300), QSize(575, 470), QSize(576, 470), QSize(577, 200),
                          QSize(1500, 950), form.minimum, form.entwurf})
        PruefeKartenRegeln(AusPlaetzen(Plaetze(form, s)), s.width(), s.height());

    // The layouts in numbers.
    struct Fall {
        int cw, ch;
        QPoint label3, pos;
        QRect scrollY, display, scrollX;
    };
    const Fall faelle[] = {
        {575, 470, {192, 48}, {216, 40}, {551, 72, 17, 377}, {8, 72, 544, 377}, {8, 448, 544, 17}},
        {576, 470, {496, 16}, {520, 8}, {552, 40, 17, 409}, {8, 40, 545, 409}, {8, 448, 545, 17}},
        {700, 500, {496, 16}, {520, 8}, {676, 40, 17, 439}, {8, 40, 669, 439}, {8, 478, 669, 17}},
        {400, 300, {192, 48}, {216, 40}, {376, 72, 17, 207}, {8, 72, 369, 207}, {8, 278, 369, 17}},
    };
    for (const Fall& f : faelle) {
        const FormPlaetze p = Plaetze(form, QSize(f.cw, f.ch));
        EXPECT_EQ(p.at("Label3").topLeft(), f.label3) << f.cw;
        EXPECT_EQ(p.at("InpPosition").topLeft(), f.pos) << f.cw;
        EXPECT_EQ(p.at("ScrollMapY"), f.scrollY) << f.cw;
        EXPECT_EQ(p.at("MapDisplay"), f.display) << f.cw;
        EXPECT_EQ(p.at("ScrollMapX"), f.scrollX) << f.cw;
        EXPECT_EQ(p.at("HexGroesse").topLeft(), QPoint(432, 8));
        EXPECT_EQ(p.at("MarkButton").topLeft(), QPoint(320, 8));
    }
}

// ---- the windows -----------------------------------------------------------------------------

// Inner sizes asked of a window, from far below its minimum to far above its design size.
std::vector<QSize> Groessen(const Formular& form) {
    const QSize min = form.minimum;
    return {QSize(100, 100),
            min - QSize(1, 1),
            QSize(min.width() - 1, 800),
            min,
            QSize(min.width(), 900),
            form.entwurf,
            QSize(1400, 950),
            min};
}

TEST(TMainWinForm, WindowFollowsTheRulesSnapsToItsMinimumAndKeepsItsControlsWhole) {
    TestSitzung t;
    t.Welt(30, 30, 5, 10, 10);
    TMainWin m;
    m.show();
    const Formular& form = TMainWin::Form();
    EXPECT_EQ(m.minimumSize(), form.minimum);
    for (const QSize& verlangt : Groessen(form)) {
        SCOPED_TRACE(Text(verlangt));
        m.resize(verlangt);
        ASSERT_EQ(m.size(), verlangt.expandedTo(form.minimum));
        PruefeHauptRegeln(AusFenster(m), m.width(), m.height());
        PruefeAlleGanz(m, form);
    }
}

TEST(TMapWinForm, WindowFollowsTheRulesSnapsToItsMinimumAndKeepsItsControlsWhole) {
    TestSitzung t;
    t.Welt(40, 30, 5, 20, 15);
    TMapWin w;
    w.show();
    const Formular& form = TMapWin::Form();
    EXPECT_EQ(w.minimumSize(), form.minimum);
    std::vector<QSize> groessen = Groessen(form);
    groessen.insert(groessen.end(), {QSize(575, 470), QSize(576, 470), QSize(577, 300)});
    for (const QSize& verlangt : groessen) {
        SCOPED_TRACE(Text(verlangt));
        w.resize(verlangt);
        ASSERT_EQ(w.size(), verlangt.expandedTo(form.minimum));
        PruefeKartenRegeln(AusFenster(w), w.width(), w.height());
        PruefeAlleGanz(w, form);
        // The drawing takes the new size of the paint area, keeping the hex size.
        EXPECT_EQ(w.Bild().geo.paintWidth, w.MapDisplayWidget()->width());
        EXPECT_EQ(w.Bild().geo.paintHeight, w.MapDisplayWidget()->height());
        EXPECT_EQ(w.Bild().geo.hexSize, 15);
    }
}

} // namespace
