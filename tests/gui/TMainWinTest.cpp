// The main window: controls, week change, event list, info labels, own/foreign armies, layout,
// Enter key, event double click, window place and the exit query; the sample result evaluated.
#include "TestSitzung.h"

#include "app/EndAbfrage.h"
#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "result/Ergebnis.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "tools/ZeilenListe.h"
#include "world/ChgArmee.h"

#include "TestOberflaeche.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A session with a world, the port and the program's windows with their connections.
struct Aufbau {
    // The session whose settings, files and view state the windows read and write; the tests reach
    // it as f.t.s.
    TestSitzung t;
    // The test port. Tests set antwort to answer every question, and read fragen and meldungen to
    // see what was asked and reported.
    TestOberflaeche ui;
    // Created only by Erzeuge, so a test can first write the result and preference files and set
    // session values that the windows read when they are built.
    std::unique_ptr<Fensterwerk> fenster;
    TMainWin* haupt = nullptr;
    TMapWin* karte = nullptr;

    // With welt set, a world is built from t.Welt(30, 30, 5, 10, 10). Tests that copy the sample
    // files and call ProgrammStart pass false instead. The port is attached to the session in both
    // cases.
    explicit Aufbau(bool welt = true) {
        if (welt) t.Welt(30, 30, 5, 10, 10);
        t.s.ui = &ui;
    }
    // Builds all windows. haupt and karte point into fenster and stay valid only while it lives.
    void Erzeuge() {
        fenster = std::make_unique<Fensterwerk>(&ui);
        haupt = fenster->Main();
        karte = fenster->Karte();
    }
};

// Collects the text of every row through Text rather than through item objects, converted with
// VonQt, for comparison with string vectors.
std::vector<std::string> Liste(const ZeilenListe* l) {
    std::vector<std::string> z;
    for (int i = 0; i < l->count(); ++i) z.push_back(VonQt(l->Text(i)));
    return z;
}

// Joins lines into file content with CR LF after each line: {"a", "b"} gives "a\r\nb\r\n", the
// form the result and preference files are written in.
std::string Datei(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

// Fields in these tests are given relative, through RelPos with a fixed third argument of 5.
TPosition P(int rx, int ry) {
    return RelPos(rx, ry, 5);
}

// Gives the six numbers of a window place, separated by single spaces: left, top, width, height,
// client width and client height, as they follow the name in a WIN line.
std::string Zeige(const TFensterPlatz& p) {
    return std::to_string(p.Left) + " " + std::to_string(p.Top) + " " + std::to_string(p.Width) +
           " " + std::to_string(p.Height) + " " + std::to_string(p.ClientWidth) + " " +
           std::to_string(p.ClientHeight);
}

// The own realm is set before the windows are built, because the title comes from it: realm 7
// gives "VelmHelp Reich 7".
TEST(TMainWin, ControlsWithTextsAndHints) {
    Aufbau f;
    f.t.s.programm.EigenesReich = 7;
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    EXPECT_EQ(m.windowTitle(), QStringLiteral("VelmHelp Reich 7"));
    EXPECT_EQ(m.WocheScrBar()->minimum(), StartWoche);
    EXPECT_EQ(m.WocheScrBar()->maximum(), EndWoche);
    // A new main window starts at the end position, the maximum of the week range.
    EXPECT_EQ(m.WocheScrBar()->value(), EndWoche);
    EXPECT_EQ(m.WocheScrBar()->orientation(), Qt::Horizontal);
    EXPECT_EQ(m.WocheScrBar()->toolTip(), QStringLiteral("Woche auswählen"));
    EXPECT_EQ(m.GroupBox1()->title(), QStringLiteral("Armeen anzeigen"));
    EXPECT_TRUE(m.EigeneCBox()->isChecked());
    EXPECT_TRUE(m.FremdeCBox()->isChecked());
    EXPECT_EQ(m.ArmeePatternEdit()->text(), QStringLiteral("?.?.? ?"));
    EXPECT_EQ(m.ArmeePatternEdit()->toolTip(), QStringLiteral("Suchmuster"));
    EXPECT_EQ(m.EreignisBox()->toolTip(), QStringLiteral("Doppelcklick: Position anspringen"));
    EXPECT_EQ(m.EreignisBox()->selectionMode(), QAbstractItemView::SingleSelection);

    // For each button: its text with the ampersand of its shortcut, its tool tip, and whether it
    // starts enabled.
    struct Knopf {
        QAbstractButton* knopf;
        const char* text;
        const char* hinweis;
        bool aktiv;
    } knoepfe[] = {
        {m.EigeneCBox(), "&Eigene", "Eigene Armeen darstellen", true},
        {m.FremdeCBox(), "&Fremde", "Fremde Armeen darstellen", true},
        {m.ErgebnisButton(), "Ergebnis &auswerten", "Ergebnis auswerten", true},
        {m.ModMapButton(), "&Karte ändern", "Karte ändern", true},
        {m.EditSpielzugButton(), "Spiel&zug", "Spielzug ändern", true},
        {m.BauwerkButton(), "&Bauwerke", "Bauwerke auflisten", true},
        {m.SearchArmeeButton(), "Armee &suchen", "Suche Armeen nach Suchmuster", true},
        {m.NachrichtButton(), "&Nachrichten", "Nachrichten anzeigen", true},
        {m.GeruechtButton(), "&Gerüchte", "Gerüchte anzeigen", true},
        {m.KulturButton(), "K&ultur", "Kulturen anzeigen", true},
        {m.VertragButton(), "&Verträge", "Zeige alle Verträge", true},
    };
    for (const Knopf& k : knoepfe) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(k.knopf->text(), QString::fromUtf8(k.text));
        EXPECT_EQ(k.knopf->toolTip(), QString::fromUtf8(k.hinweis));
        EXPECT_EQ(k.knopf->isEnabled(), k.aktiv);
    }
    EXPECT_TRUE(m.ArmeePatternEdit()->isEnabled());

    QTabWidget* seiten = m.PageControl1();
    ASSERT_EQ(seiten->count(), 3);
    EXPECT_EQ(seiten->tabText(0), QStringLiteral("Ereignisse"));
    EXPECT_EQ(seiten->tabText(1), QStringLiteral("Info"));
    EXPECT_EQ(seiten->tabText(2), QStringLiteral("Sonstiges"));
    EXPECT_TRUE(seiten->widget(0)->isAncestorOf(m.EreignisBox()));
    EXPECT_TRUE(seiten->widget(1)->isAncestorOf(m.RSchatz()));
    EXPECT_TRUE(seiten->widget(1)->isAncestorOf(m.AbgabeLabel()));
    EXPECT_TRUE(seiten->widget(2)->isAncestorOf(m.VertragButton()));
    // Each info label must sit directly in a group box; the titles are collected in label order,
    // so the two money labels share one box and the three turn labels another.
    std::vector<QString> gruppen;
    for (QLabel* l : {m.RSchatz(), m.SKonto(), m.SpielzugLabel(), m.JahrLabel(),
                      m.JahreszeitLabel(), m.AbgabeLabel()})
        gruppen.push_back(qobject_cast<QGroupBox*>(l->parentWidget())->title());
    EXPECT_EQ(gruppen,
              (std::vector<QString>{QStringLiteral("Gelder"), QStringLiteral("Gelder"),
                                    QStringLiteral("Spielzug"), QStringLiteral("Spielzug"),
                                    QStringLiteral("Spielzug"), QStringLiteral("Abgabetermin")}));
}

// Setting the selector updates both the week text and the session's current week. Turn weeks are
// padded to two places, so 1 shows as "Woche  1" and 10 as "Woche 10", and the two ends have their
// own names.
TEST(TMainWin, WeekChangeTextsAndWeek) {
    Aufbau f;
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    struct Fall {
        int woche;
        const char* text;
    } faelle[] = {{StartWoche, "Startposition"},
                  {ErsteZugWoche, "Woche  1"},
                  {3, "Woche  3"},
                  {9, "Woche  9"},
                  {10, "Woche 10"},
                  {LetzteZugWoche, "Woche 13"},
                  {EndWoche, "Endposition"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.woche);
        m.WocheScrBar()->setValue(fall.woche);
        EXPECT_EQ(m.WocheText()->text(), QString::fromUtf8(fall.text));
        EXPECT_EQ(f.t.s.programm.AktWoche, fall.woche);
    }
}

TEST(TMainWin, EventListFollowsTheWeek) {
    Aufbau f;
    // Each "#$WOCHE=n" key line opens the section of week n. The other key lines are not shown,
    // and sections may come in any order, 14 before 5.
    f.t.Schreibe(ErgebnisDatei, Datei({"#$SPIELZUG=12", "#$WOCHE=0", "Start eins", "Start zwei",
                                       "#$WOCHE=1", "#$WOCHE=2", "Woche zwei", "#$WOCHE=3",
                                       "#$# geschuetzt", "#$WOCHE=14", "Ende", "#$WOCHE=5"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    // At creation the list shows the events of the selected week (the end position).
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"Ende"}));
    // Week 0, the start position, shows the two lines of its section in file order.
    m.WocheScrBar()->setValue(StartWoche);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"Start eins", "Start zwei"}));
    m.WocheScrBar()->setValue(2);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"Woche zwei"}));
    // A week without a section keeps what the list showed.
    m.WocheScrBar()->setValue(7);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"Woche zwei"}));
    // A week whose key line ends the file, too.
    m.WocheScrBar()->setValue(5);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"Woche zwei"}));
    // A week with an empty section empties the list.
    m.WocheScrBar()->setValue(1);
    EXPECT_TRUE(Liste(m.EreignisBox()).empty());
    // A protected text line comes back as it was in the result.
    m.WocheScrBar()->setValue(3);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"#$ geschuetzt"}));
}

// One event made of 40 copies of a phrase, far wider than the list, must be broken at spaces into
// rows that each fit, are each filled as far as possible, and together give the text back.
TEST(TMainWin, LongEventsAreWrappedToTheListWidth) {
    Aufbau f;
    std::string lang;
    for (int i = 0; i < 40; ++i) lang += W("Schlacht bei Übersee ");
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=14", lang, "kurz"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    m.resize(260, 500);
    const QFontMetrics metrik(m.EreignisBox()->font());
    // The usable width is the list width less 15 pixels, the same margin SampleResultEvaluated
    // checks against.
    const int nutzbar = m.EreignisBox()->width() - 15;
    const std::vector<std::string> zeilen = Liste(m.EreignisBox());
    ASSERT_GT(zeilen.size(), 3u);
    std::string zusammen;
    for (size_t i = 0; i + 1 < zeilen.size(); ++i) {
        EXPECT_LE(metrik.horizontalAdvance(ZuQt(zeilen[i])), nutzbar) << zeilen[i];
        // Each line is as full as it can be: the next word would not have fitted.
        const std::string naechstes = zeilen[i + 1].substr(0, zeilen[i + 1].find(' ') + 1);
        // The fill check skips the pair whose next row is "kurz", a separate event that never
        // shared a row with the wrapped text. The loop also leaves "kurz" out of the joined text.
        if (i + 2 < zeilen.size()) {
            EXPECT_GT(metrik.horizontalAdvance(ZuQt(zeilen[i] + naechstes)), nutzbar);
        }
        zusammen += zeilen[i];
    }
    // The rows of the long event, joined, equal it character for character, so no space is lost or
    // added at a break.
    EXPECT_EQ(zusammen, lang);
    EXPECT_EQ(zeilen.back(), "kurz");
    // A wider window breaks the text into fewer lines.
    m.resize(520, 500);
    // At 520 pixels the text needs fewer rows, which shows that the wrap is redone on resize.
    EXPECT_LT(Liste(m.EreignisBox()).size(), zeilen.size());
}

// The result keys fill the labels, each after its prefix. SCHATZ appears twice and 12345 is shown,
// so the first occurrence is the one used.
TEST(TMainWin, InfoLabelsFromTheResultKeys) {
    Aufbau f;
    f.t.Schreibe(ErgebnisDatei,
                 Datei({"#$SCHATZ=12345", "#$KONTO=17 DM", "#$SPIELZUG=12", "#$JAHR=431",
                        W("#$JAHRESZEIT=Frühling"), "#$ABGABE=3. Mai", "#$SCHATZ=99"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    EXPECT_EQ(m.RSchatz()->text(), QStringLiteral("Reichsschatz: 12345"));
    EXPECT_EQ(m.SKonto()->text(), QStringLiteral("Spielerkonto: 17 DM"));
    EXPECT_EQ(m.SpielzugLabel()->text(), QStringLiteral("Spielzug: 12"));
    EXPECT_EQ(m.JahrLabel()->text(), QStringLiteral("Jahr: 431"));
    EXPECT_EQ(m.JahreszeitLabel()->text(), QStringLiteral("Jahreszeit: Frühling"));
    EXPECT_EQ(m.AbgabeLabel()->text(), QStringLiteral("3. Mai"));

    // Without the store the labels show their prefixes only, the deadline nothing.
    fs::remove(ErgebnisDatei);
    // Changing the realm and calling UpdateInfo rebuilds the title as well as the labels.
    f.t.s.programm.EigenesReich = 9;
    m.UpdateInfo();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("VelmHelp Reich 9"));
    EXPECT_EQ(m.RSchatz()->text(), QStringLiteral("Reichsschatz: "));
    EXPECT_EQ(m.SKonto()->text(), QStringLiteral("Spielerkonto: "));
    EXPECT_EQ(m.SpielzugLabel()->text(), QStringLiteral("Spielzug: "));
    EXPECT_EQ(m.JahrLabel()->text(), QStringLiteral("Jahr: "));
    EXPECT_EQ(m.JahreszeitLabel()->text(), QStringLiteral("Jahreszeit: "));
    EXPECT_EQ(m.AbgabeLabel()->text(), QString());
}

// A box is clicked only when its state differs from the case, so the four cases reach every pair
// in turn. The flags name neither (Keine), one side only (Eigene or Fremde) or both (Alle).
TEST(TMainWin, OwnAndForeignBoxesSetTheArmyFlags) {
    Aufbau f;
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    struct Fall {
        bool eigene, fremde;
        int flags;
    } faelle[] = {{false, true, ArmeeAnzeige::Fremde},
                  {false, false, ArmeeAnzeige::Keine},
                  {true, false, ArmeeAnzeige::Eigene},
                  {true, true, ArmeeAnzeige::Alle}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.flags);
        if (m.EigeneCBox()->isChecked() != fall.eigene)
            QTest::mouseClick(m.EigeneCBox(), Qt::LeftButton);
        if (m.FremdeCBox()->isChecked() != fall.fremde)
            QTest::mouseClick(m.FremdeCBox(), Qt::LeftButton);
        EXPECT_EQ(m.EigeneCBox()->isChecked(), fall.eigene);
        EXPECT_EQ(m.FremdeCBox()->isChecked(), fall.fremde);
        EXPECT_EQ(f.t.s.ansicht.ArmeeFlags, fall.flags);
    }
}

// The week change sets ArmeeWoche, the week whose armies are looked up for display; both a turn
// week and the start position are checked.
TEST(TMainWin, WeekChangeMovesTheArmyLayer) {
    Aufbau f;
    f.Erzeuge();
    f.haupt->WocheScrBar()->setValue(6);
    EXPECT_EQ(f.t.s.ansicht.ArmeeWoche, 6);
    f.haupt->WocheScrBar()->setValue(StartWoche);
    EXPECT_EQ(f.t.s.ansicht.ArmeeWoche, StartWoche);
}

// A resize runs the week change again, which rereads the result file: "alt" written before
// creation gives way to "neu" written afterwards.
TEST(TMainWin, ResizingRunsTheWeekChange) {
    Aufbau f;
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=14", "alt"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"alt"}));
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=14", "neu"}));
    m.resize(m.width() + 10, m.height());
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"neu"}));
    // A narrow window leaves everything as it was. The window's minimum size keeps it wider, so
    // the size comes in a resize event of its own.
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=14", "schmal"}));
    // A resize event of width 120 is sent directly, bypassing the minimum size. Because the list
    // still shows "neu", the narrow size did not rerun the week change.
    QResizeEvent schmal(QSize(120, m.height()), m.size());
    QCoreApplication::sendEvent(&m, &schmal);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"neu"}));
}

// While the map is being edited, the week change still updates the text, the events and the army
// week, but it leaves the marker set on the map.
TEST(TMainWin, WeekChangeLeavesTheMapAloneWhileItIsEdited) {
    Aufbau f;
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=3", "drei", "#$WOCHE=4", "vier"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    TMapWin& k = *f.karte;
    k.show();
    const TPosition ziel = P(2, 3);
    k.SetMarker(ziel);
    f.t.s.programm.PStatus = ProgrammStatus::KarteAendern;
    m.WocheScrBar()->setValue(3);
    EXPECT_EQ(m.WocheText()->text(), QStringLiteral("Woche  3"));
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"drei"}));
    EXPECT_EQ(f.t.s.ansicht.ArmeeWoche, 3);
    EXPECT_EQ(k.MarkerPos().X, ziel.X);
    EXPECT_EQ(k.MarkerPos().Y, ziel.Y);
    // In normal operation the week change removes the marker.
    f.t.s.programm.PStatus = ProgrammStatus::Normal;
    m.WocheScrBar()->setValue(4);
    EXPECT_EQ(Liste(m.EreignisBox()), (std::vector<std::string>{"vier"}));
    EXPECT_FALSE(HatFeld(k.MarkerPos()));
}

// Tab first shows which widget follows the week selector. Return on the selector must reach that
// same widget, and Enter moves on again, while the week value stays as it was.
TEST(TMainWin, EnterMovesTheFocusLikeTab) {
    Aufbau f;
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.WocheScrBar()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* nachTab = QApplication::focusWidget();
    ASSERT_NE(nachTab, m.WocheScrBar());
    m.WocheScrBar()->setFocus();
    const int wert = m.WocheScrBar()->value();
    QTest::keyClick(m.WocheScrBar(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), nachTab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QWidget* danach = QApplication::focusWidget();
    EXPECT_NE(danach, nachTab);
    EXPECT_EQ(m.WocheScrBar()->value(), wert);
}

// The focus mark: a frame in the highlight colour at the control's left edge.
bool ZeigtFokus(QWidget* w) {
    // Grabs the widget into an image and compares the pixel at its left edge, half way down, with
    // the active highlight colour of its palette.
    const QImage bild = w->grab().toImage();
    return bild.pixelColor(0, bild.height() / 2) ==
           w->palette().color(QPalette::Active, QPalette::Highlight);
}

// Focus starts on the result button. Up to 20 Tab presses must then reach the week selector, whose
// focus mark appears only once it holds the focus.
TEST(TMainWin, WeekSelectorTakesTheFocusAndMovesWithTheKeys) {
    Aufbau f;
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.ErgebnisButton()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(ZeigtFokus(m.WocheScrBar()));
    // TAB goes round the controls and comes to the week selector, which shows it.
    bool erreicht = false;
    for (int i = 0; i < 20 && !erreicht; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        erreicht = QApplication::focusWidget() == m.WocheScrBar();
    }
    ASSERT_TRUE(erreicht);
    EXPECT_TRUE(ZeigtFokus(m.WocheScrBar()));

    // Each key moves the week by one at most: Left, Up and PageUp go back, Right, Down and
    // PageDown go forward, and Home and End jump to the ends. At either end a further step stays
    // where it is, and the text follows each move.
    struct Taste {
        Qt::Key taste;
        int woche;
        const char* text;
    } tasten[] = {
        {Qt::Key_Left, LetzteZugWoche, "Woche 13"},    {Qt::Key_Up, LetzteZugWoche - 1, "Woche 12"},
        {Qt::Key_Right, LetzteZugWoche, "Woche 13"},   {Qt::Key_Down, EndWoche, "Endposition"},
        {Qt::Key_Right, EndWoche, "Endposition"},      {Qt::Key_PageUp, LetzteZugWoche, "Woche 13"},
        {Qt::Key_Home, StartWoche, "Startposition"},   {Qt::Key_Left, StartWoche, "Startposition"},
        {Qt::Key_PageDown, ErsteZugWoche, "Woche  1"}, {Qt::Key_End, EndWoche, "Endposition"},
    };
    for (const Taste& t : tasten) {
        QTest::keyClick(m.WocheScrBar(), t.taste);
        EXPECT_EQ(m.WocheScrBar()->value(), t.woche) << t.text;
        EXPECT_EQ(f.t.s.programm.AktWoche, t.woche) << t.text;
        EXPECT_EQ(m.WocheText()->text(), QString::fromUtf8(t.text));
    }
    // The keys moved the week and left the focus where it was.
    EXPECT_TRUE(m.WocheScrBar()->hasFocus());

    // An empty event list shows the focus, too.
    m.EreignisBox()->clear();
    // Without the focus the empty list shows no mark. Focus given with the tab reason draws the
    // mark, and the week selector loses its own.
    EXPECT_FALSE(ZeigtFokus(m.EreignisBox()));
    m.EreignisBox()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ZeigtFokus(m.EreignisBox()));
    EXPECT_FALSE(ZeigtFokus(m.WocheScrBar()));
}

TEST(TMainWin, EnterOnASelectedEventJumpsLikeTheDoubleClick) {
    Aufbau f;
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=14", "Feld 3/2 leer", "Feld 5/5 leer"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    // The map window first: the window shown last becomes the active one.
    f.karte->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.karte));
    m.show();
    m.activateWindow();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    // Both events are in the end section, the week shown at creation, so the list has two rows.
    ZeilenListe* box = m.EreignisBox();
    ASSERT_EQ(box->count(), 2);

    // Without a selected event Enter moves on, as TAB does.
    box->setFocus(Qt::TabFocusReason);
    // With nothing selected, Return moves the focus away like Tab and sets no marker.
    box->clearSelection();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_FALSE(HatFeld(f.karte->MarkerPos()));

    box->setFocus(Qt::TabFocusReason);
    // With row 1 selected, Return puts the marker on 5/5, centres the map there, and leaves the
    // focus in the list.
    box->setCurrentRow(1);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(GleichePos(f.karte->MarkerPos(), P(5, 5)));
    EXPECT_TRUE(GleichePos(f.karte->MidPos(), P(5, 5)));
    EXPECT_TRUE(box->hasFocus());
    // Up selects row 0, and Enter (the keypad key) acts like Return: the marker moves to 3/2.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_TRUE(GleichePos(f.karte->MarkerPos(), P(3, 2)));
}

// Double-clicking an event jumps to the position of the army it names if that army has one in the
// shown week, otherwise to the field the text names. A line naming neither changes nothing.
TEST(TMainWin, EventDoubleClickJumpsToTheArmyOrTheField) {
    Aufbau f;
    TArmee a = LeerArmee;
    a.Id.Reich = 5;
    a.Id.Code1 = 7; // H
    a.Id.Code2 = 3; // K
    a.Id.Nr = 3;
    // Positions exist only from the start up to week 4, so in week 5 the army has none.
    for (int w = StartWoche; w <= 4; ++w) {
        a.Anzahl[w] = 100;
        a.Pos[w] = P(1, 1);
    }
    SetArmee(a);
    f.t.Schreibe(ErgebnisDatei,
                 Datei({"#$WOCHE=4", "Karawane 05.H.K  3 zieht nach 12/7", "#$WOCHE=5",
                        "Karawane 05.H.K  3 zieht nach 12/7", "Nichts zu sehen"}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    TMapWin& k = *f.karte;
    m.show();
    m.resize(400, 500);
    k.show();
    m.WocheScrBar()->setValue(4);
    ZeilenListe* box = m.EreignisBox();
    ASSERT_EQ(box->count(), 1);
    // Selects the row, then clicks and double-clicks at the centre of its rectangle in the
    // viewport.
    auto doppelklick = [box](int zeile) {
        box->setCurrentRow(zeile);
        QRect r = box->visualRect(box->model()->index(zeile, 0));
        // A double click of a list is a press, a release and the double click event.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, r.center());
    };
    // In week 4 the army has a position, so the jump goes to its field 1/1 and not to 12/7 from
    // the text; marker and centre both move there.
    doppelklick(0);
    EXPECT_EQ(k.MarkerPos().X, P(1, 1).X);
    EXPECT_EQ(k.MarkerPos().Y, P(1, 1).Y);
    EXPECT_EQ(k.MidPos().X, P(1, 1).X);
    EXPECT_EQ(k.MidPos().Y, P(1, 1).Y);

    // In week 5 the caravan has no position: the field of the text.
    m.WocheScrBar()->setValue(5);
    ASSERT_EQ(box->count(), 2);
    doppelklick(0);
    EXPECT_EQ(k.MarkerPos().X, P(12, 7).X);
    EXPECT_EQ(k.MarkerPos().Y, P(12, 7).Y);
    // A line that names nothing changes nothing.
    doppelklick(1);
    EXPECT_EQ(k.MarkerPos().X, P(12, 7).X);
    EXPECT_EQ(k.MarkerPos().Y, P(12, 7).Y);
}

// From "WIN Main 20 30 300 460 292 433", the window takes position 20, 30 and the client size 292
// by 433, not the outer 300 by 460.
TEST(TMainWin, ShowingTakesTheStoredPlaceEveryTime) {
    Aufbau f;
    f.t.Schreibe(PrefsDatei, "; VelmHelp Preferences\r\nWIN Main 20 30 300 460 292 433\r\n");
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    EXPECT_EQ(m.pos(), QPoint(20, 30));
    EXPECT_EQ(m.size(), QSize(292, 433));
    m.hide();
    m.move(100, 100);
    m.resize(250, 400);
    m.show();
    // Showing again restores the stored place, undoing the move and resize made while the window
    // was hidden.
    EXPECT_EQ(m.pos(), QPoint(20, 30));
    EXPECT_EQ(m.size(), QSize(292, 433));

    // A line without the inner size keeps the frame size instead of shrinking to nothing.
    m.hide();
    f.t.Schreibe(PrefsDatei, "WIN Main 10 10 260 480\r\n");
    m.show();
    EXPECT_EQ(m.pos(), QPoint(10, 10));
    // With only four numbers, 260 by 480 is taken as the frame size, and the window size is that
    // less the frame's extra width and height.
    EXPECT_EQ(m.size(), QSize(260 - (m.frameGeometry().width() - m.width()),
                              480 - (m.frameGeometry().height() - m.height())));
}

// Yes to the single exit question writes the preference file: a header line and nine WIN lines,
// Main first and then the other windows in the order of namen.
TEST(TMainWin, ExitQueryYesWritesNineWindowsMainFirst) {
    Aufbau f;
    f.Erzeuge();
    f.haupt->show();
    f.haupt->move(5, 15);
    f.haupt->resize(230, 480);
    f.ui.antwort = true;
    EXPECT_TRUE(f.fenster->BeendenFragen());
    EXPECT_EQ(f.ui.fragen, (std::vector<std::string>{"Programm beenden?"}));
    const std::string inhalt = f.t.Lies(PrefsDatei);
    std::vector<std::string> zeilen;
    // Splits on CR LF. Text after the last CR LF is not collected, so a count of 10 also means
    // that every line ended with CR LF.
    for (size_t a = 0, e; (e = inhalt.find("\r\n", a)) != std::string::npos; a = e + 2)
        zeilen.push_back(inhalt.substr(a, e - a));
    ASSERT_EQ(zeilen.size(), 10u);
    EXPECT_EQ(zeilen[0], "; VelmHelp Preferences");
    EXPECT_EQ(zeilen[1], "WIN Main " + Zeige(FensterPlatz(*f.haupt)));
    // The Main line starts with the position set by move(5, 15).
    EXPECT_EQ(zeilen[1].rfind("WIN Main 5 15 ", 0), 0u);
    EXPECT_EQ(zeilen[2], "WIN Karte " + Zeige(FensterPlatz(*f.karte)));
    const char* namen[] = {"Main",   "Karte",     "Armee",    "Info",   "Spielzug",
                           "Kultur", "Nachricht", "Geruecht", "Bauwerk"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(zeilen[i + 1].rfind(std::string("WIN ") + namen[i] + " ", 0), 0u);
    // Every window writes its real place.
    EXPECT_EQ(zeilen[4], "WIN Info " + Zeige(FensterPlatz(*f.fenster->Fenster(FensterArt::Info))));
    EXPECT_EQ(zeilen[8],
              "WIN Geruecht " + Zeige(FensterPlatz(*f.fenster->Fenster(FensterArt::Geruecht))));
    // The edit window of kind Edit is stored under the name "Spielzug".
    EXPECT_EQ(zeilen[5],
              "WIN Spielzug " + Zeige(FensterPlatz(*f.fenster->Fenster(FensterArt::Edit))));
    // Every line reads back as it was written.
    EXPECT_EQ(Zeige(HoleFensterPlatz("Main", TFensterPlatz(), 4000, 4000)),
              Zeige(FensterPlatz(*f.haupt)));
    EXPECT_TRUE(f.ui.meldungen.empty());
}

// No to the question returns false and leaves the preference file as it was. Closing the main
// window then asks a second time and is refused, with no geschlossen signal.
TEST(TMainWin, ExitQueryNoLeavesTheFileAndTheWindow) {
    Aufbau f;
    const std::string alt = "; VelmHelp Preferences\r\nWIN Karte 1 2 3 4 5 6\r\n";
    f.t.Schreibe(PrefsDatei, alt);
    f.Erzeuge();
    f.haupt->show();
    QSignalSpy geschlossen(f.haupt, &TMainWin::geschlossen);
    f.ui.antwort = false;
    EXPECT_FALSE(f.fenster->BeendenFragen());
    EXPECT_FALSE(f.haupt->close());
    EXPECT_TRUE(f.haupt->isVisible());
    EXPECT_EQ(geschlossen.count(), 0);
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_EQ(f.t.Lies(PrefsDatei), alt);

    // Yes closes the window and tells the program to end.
    f.ui.antwort = true;
    // With Yes, the same close succeeds, emits geschlossen once, and rewrites the preference file.
    EXPECT_TRUE(f.haupt->close());
    EXPECT_FALSE(f.haupt->isVisible());
    EXPECT_EQ(geschlossen.count(), 1);
    EXPECT_NE(f.t.Lies(PrefsDatei), alt);
}

// When the map window's close was answered Yes, closing the main window afterwards asks nothing
// more.
TEST(TMainWin, ExitAfterTheMapWindowsQueryDoesNotAskAgain) {
    Aufbau f;
    f.Erzeuge();
    f.haupt->show();
    f.karte->show();
    f.ui.antwort = true;
    EXPECT_TRUE(f.karte->close());
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    f.ui.fragen.clear();
    EXPECT_TRUE(f.haupt->close());
    EXPECT_TRUE(f.ui.fragen.empty());
}

TEST(TMainWin, ResultButtonAsksForAnExistingFileAndEvaluatesIt) {
    Aufbau f(false);
    // Every sample file from VELM_BEISPIEL is copied into the working directory before
    // ProgrammStart reads it.
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), e.path().filename());
    ASSERT_TRUE(ProgrammStart({}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();

    // The dialog: title, filters, an existing file only.
    std::unique_ptr<QFileDialog> dialog(TMainWin::ErgebnisDialog(&m));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ergebnis auswerten"));
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{QStringLiteral("Texte (*.txt)"), QStringLiteral("Alles (*)")}));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));

    // Cancelling evaluates nothing; choosing the sample result evaluates it.
    int gefragt = 0;
    QString antwort;
    // dateiWaehlen stands in for the dialog and counts its calls. An empty QString answer counts
    // as cancelled.
    m.dateiWaehlen = [&] {
        ++gefragt;
        return antwort;
    };
    // Cancelled: asked once, no result store written, and the week stays at the end position.
    QTest::mouseClick(m.ErgebnisButton(), Qt::LeftButton);
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(fs::exists(ErgebnisDatei));
    EXPECT_EQ(m.WocheScrBar()->value(), EndWoche);

    antwort = QDir::current().absoluteFilePath(QStringLiteral("Ergebnis.txt"));
    QTest::mouseClick(m.ErgebnisButton(), Qt::LeftButton);
    EXPECT_EQ(gefragt, 2);
    EXPECT_TRUE(fs::exists(ErgebnisDatei));
    // After the evaluation the week jumps to the start position, and the list shows that week's
    // events.
    EXPECT_EQ(m.WocheScrBar()->value(), StartWoche);
    EXPECT_GT(m.EreignisBox()->count(), 0);
    // The file in the working directory is named relative to it.
    EXPECT_EQ(HoleWert("ERGEBNIS"), "Ergebnis.txt");
    ProgrammEnde();
}

TEST(TMainWin, SampleResultEvaluated) {
    Aufbau f(false);
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), e.path().filename());
    ASSERT_TRUE(ProgrammStart({}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    f.karte->show();
    ASSERT_EQ(m.WocheScrBar()->value(), EndWoche);
    // Auswerten is called directly with the file name, without the button and the dialog.
    EXPECT_TRUE(m.Auswerten(QStringLiteral("Ergebnis.txt")));
    // One short message says what was read.
    EXPECT_EQ(f.ui.meldungen, (std::vector<std::string>{W(
                                  "Zug 12 ausgewertet: 7 eigene, 12 fremde Armeen, 6 Nachrichten, "
                                  "3 Gerüchte")}));
    EXPECT_EQ(m.WocheScrBar()->value(), StartWoche);
    EXPECT_EQ(f.t.s.programm.AktWoche, StartWoche);
    EXPECT_EQ(m.WocheText()->text(), QStringLiteral("Startposition"));
    EXPECT_TRUE(m.isEnabled());
    EXPECT_NE(m.SpielzugLabel()->text(), QStringLiteral("Spielzug: "));
    EXPECT_EQ(m.SpielzugLabel()->text(), QStringLiteral("Spielzug: ") + ZuQt(HoleWert("SPIELZUG")));
    EXPECT_EQ(m.RSchatz()->text(), QStringLiteral("Reichsschatz: ") + ZuQt(HoleWert("SCHATZ")));

    // Each week's list holds that week's events, wrapped into lines that fit the list.
    const QFontMetrics metrik(m.EreignisBox()->font());
    // For one week: the displayed rows, joined, equal that week's events joined, each row fits the
    // usable width, and there are at least as many rows as events, since wrapping only splits.
    auto pruefeWoche = [&](int woche) {
        SCOPED_TRACE(woche);
        std::vector<std::string> ereignisse;
        ASSERT_TRUE(ZeigeEreignisse(woche, ereignisse));
        const std::vector<std::string> zeilen = Liste(m.EreignisBox());
        std::string alle, gezeigt;
        for (const auto& e : ereignisse) alle += e;
        for (const auto& z : zeilen) {
            gezeigt += z;
            EXPECT_LE(metrik.horizontalAdvance(ZuQt(z)), m.EreignisBox()->width() - 15) << z;
        }
        EXPECT_EQ(gezeigt, alle);
        EXPECT_GE(zeilen.size(), ereignisse.size());
    };
    ASSERT_GT(m.EreignisBox()->count(), 0);
    pruefeWoche(StartWoche);
    for (int woche = ErsteZugWoche; woche <= EndWoche; ++woche) {
        m.WocheScrBar()->setValue(woche);
        EXPECT_EQ(f.t.s.programm.AktWoche, woche);
        std::vector<std::string> ereignisse;
        // Weeks for which ZeigeEreignisse fails are skipped, because the list then keeps what it
        // showed before.
        if (ZeigeEreignisse(woche, ereignisse)) pruefeWoche(woche);
    }
    EXPECT_EQ(m.WocheText()->text(), QStringLiteral("Endposition"));
    ProgrammEnde();
}

// The evaluation changes Armeen.arm. Evaluating the same turn again asks first, and No leaves
// everything. The undo button asks as well and, on Yes, restores the file from before the
// evaluation.
TEST(TMainWin, AelteresErgebnisFragtUndRueckgaengigBringtDieWeltZurueck) {
    Aufbau f(false);
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), e.path().filename());
    ASSERT_TRUE(ProgrammStart({}));
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    const std::string armeenVorher = f.t.Lies("Armeen.arm");
    ASSERT_TRUE(m.Auswerten(QStringLiteral("Ergebnis.txt")));
    const std::string armeenNachher = f.t.Lies("Armeen.arm");
    ASSERT_NE(armeenNachher, armeenVorher);

    // The same turn again: a question whose default is No; No leaves everything.
    f.ui.antwort = false;
    f.ui.meldungen.clear();
    EXPECT_FALSE(m.Auswerten(QStringLiteral("Ergebnis.txt")));
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_EQ(f.ui.fragen[0],
              "Ergebnis.txt ist Zug 12, ausgewertet ist schon Zug 12. Trotzdem auswerten?");
    EXPECT_TRUE(f.ui.meldungen.empty());
    EXPECT_EQ(f.t.Lies("Armeen.arm"), armeenNachher);

    // "Auswertung rückgängig" on the "Sonstiges" page: No keeps, Yes brings the world back.
    QPushButton* knopf = m.RueckgaengigButton();
    EXPECT_EQ(knopf->text(), QStringLiteral("Auswertung &rückgängig"));
    EXPECT_TRUE(knopf->isEnabled());
    knopf->click();
    // The undo button asked the second question, and No left the armies file unchanged.
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_EQ(f.t.Lies("Armeen.arm"), armeenNachher);
    f.ui.antwort = true;
    knopf->click();
    // Yes restores the armies file byte for byte, removes the result store, and resets the week
    // and the labels to their state without a result.
    EXPECT_EQ(f.t.Lies("Armeen.arm"), armeenVorher);
    EXPECT_FALSE(fs::exists(ErgebnisDatei));
    EXPECT_EQ(m.WocheScrBar()->value(), EndWoche);
    EXPECT_EQ(m.SpielzugLabel()->text(), QStringLiteral("Spielzug: "));
    // Nothing more to undo: said, nothing asked.
    f.ui.meldungen.clear();
    knopf->click();
    // The count stays at three: the earlier Yes click asked the third question, and this click
    // asks none and only reports.
    EXPECT_EQ(f.ui.fragen.size(), 3u);
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0].rfind("Es gibt keine ausgewertete Runde", 0), 0u);
    ProgrammEnde();
}

} // namespace

// A week of very many events: the list holds its lines as plain byte strings behind a model,
// not as an item object per line. A list with an item per line costs well over a hundred bytes
// a line (the item, its data list, the text as a QString); this one costs the line's string.
// The heap in use is measured with the list emptied (the store read and kept) and filled. The
// lines are wrapped in slices of time: the week change returns with the first rows shown, the
// window answers meanwhile, and the rest follow from the message loop.
TEST(TMainWin, AWeekOfManyEventsCostsLittleMoreThanItsLines) {
    Aufbau f;
    constexpr int Anzahl = 200000;
    std::vector<std::string> zeilen{"#$WOCHE=1", "#$WOCHE=2"};
    // Week 2 gets 200000 events "E 0" to "E 199999", between week 1's empty section and week 3's.
    for (int i = 0; i < Anzahl; ++i) zeilen.push_back("E " + std::to_string(i));
    zeilen.push_back("#$WOCHE=3");
    f.t.Schreibe(ErgebnisDatei, Datei(zeilen));
    // clear and shrink_to_fit free the test's own copy of the lines, so it does not count in the
    // heap measurements.
    zeilen.clear();
    zeilen.shrink_to_fit();
    f.Erzeuge();
    TMainWin& m = *f.haupt;
    m.show();
    // Heap in use according to glibc's mallinfo2: bytes in allocated ordinary blocks plus bytes in
    // mmapped blocks.
    auto belegt = [] {
        const struct mallinfo2 i = mallinfo2();
        return static_cast<long long>(i.uordblks + i.hblkhd);
    };
    auto alleDa = [&m] {
        // Waits up to 120 seconds, running the message loop, until all 200000 rows are present.
        return QTest::qWaitFor([&m] { return m.EreignisBox()->count() == Anzahl; }, 120000);
    };
    // Right after the change, some rows are present but not all; the rest arrive from the message
    // loop.
    m.WocheScrBar()->setValue(2);
    EXPECT_GT(m.EreignisBox()->count(), 0);
    EXPECT_LT(m.EreignisBox()->count(), Anzahl);
    ASSERT_TRUE(alleDa());
    m.WocheScrBar()->setValue(1); // an empty section: an empty list
    ASSERT_EQ(m.EreignisBox()->count(), 0);
    // The baseline is taken with the list empty after week 2 has been loaded once, so anything
    // kept from reading the store counts in both measurements.
    const long long leer = belegt();
    m.WocheScrBar()->setValue(2);
    ASSERT_TRUE(alleDa());
    const long long voll = belegt();
    // The average growth per line must stay below 80 bytes, under 16,000,000 bytes for all 200000
    // lines.
    EXPECT_LT((voll - leer) / Anzahl, 80) << "bytes a line";
    for (int i : {0, Anzahl / 2, Anzahl - 1})
        EXPECT_EQ(VonQt(m.EreignisBox()->Text(i)), "E " + std::to_string(i));
    // The view draws the rows in sight: the last one can be shown and selected.
    m.EreignisBox()->setCurrentRow(Anzahl - 1);
    m.EreignisBox()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(m.EreignisBox()->GewaehlteZeile(), Anzahl - 1);
    // Another week while one is still being wrapped: only the new week's lines are shown.
    m.WocheScrBar()->setValue(1);
    m.WocheScrBar()->setValue(2);
    m.WocheScrBar()->setValue(1);
    QTest::qWait(200);
    EXPECT_EQ(m.EreignisBox()->count(), 0);
}
