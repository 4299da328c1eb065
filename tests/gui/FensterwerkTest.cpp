// The owner of the windows: the thirteen in their order with their names, the connections between
// the windows, the port that reaches them, the end of the program, the places of a first start.
#include "TestSitzung.h"

#include "app/EndAbfrage.h"
#include "app/Fensterwerk.h"
#include "app/QtOberflaeche.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "result/Ergebnis.h"
#include "tools/StringTool.h"
#include "tools/TLogWin.h"
#include "tools/ZeilenListe.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include "TestOberflaeche.h"
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The realm the test world is built around; the army's id, the relative positions and the realm's
// name below all use it.
constexpr int Eigen = 5;

// A session with a small generated world and the test interface as its ui; the window owner is
// created last, on that same interface, so it is built with the world and the interface already in
// place.
struct Aufbau {
    TestSitzung t;
    TestOberflaeche ui;
    std::unique_ptr<Fensterwerk> fenster;

    Aufbau() {
        t.Welt(30, 30, Eigen, 10, 10);
        t.s.ui = &ui;
        fenster = std::make_unique<Fensterwerk>(&ui);
    }
    TMainWin& Haupt() { return *fenster->Main(); }
    TMapWin& Karte() { return *fenster->Karte(); }
};

// Joins the lines into a file's text with CRLF after each line, e.g. {"a", "b"} gives
// "a\r\nb\r\n".
std::string Datei(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

TEST(Fensterwerk, TheThirteenWindowsInTheirOrderWithTheirNames) {
    const char* klassen[] = {"TMainWin",      "TMapWin",      "TModMapWin", "TInfoWin",
                             "TModBauWin",    "TLogWin",      "TArmeeWin",  "TEditWin",
                             "TNachrichtWin", "TGeruechtWin", "TKulturWin", "TVertragWin",
                             "TBauwerkWin"};
    ASSERT_EQ(FensterReihe.size(), std::size(klassen));
    for (size_t i = 0; i < FensterReihe.size(); ++i) {
        // A window's index must equal its place in the table, so the table can be read by window
        // kind.
        EXPECT_EQ(Index(FensterReihe[i].art), int(i));
        EXPECT_STREQ(FensterReihe[i].klasse, klassen[i]);
    }

    // Each of the nine names of VelmHelp.cfg belongs to exactly one window.
    for (const std::string& name : FensterNamen()) {
        // Entries without a place name hold a null pointer and are skipped before the comparison.
        int treffer = 0;
        for (const FensterAngabe& a : FensterReihe)
            if (a.platzName && name == a.platzName) ++treffer;
        EXPECT_EQ(treffer, 1) << name;
    }
    // Nine of the thirteen entries carry a place name; the other four have none.
    int mitNamen = 0;
    for (const FensterAngabe& a : FensterReihe) mitNamen += a.platzName ? 1 : 0;
    EXPECT_EQ(mitNamen, 9);

    // The windows that are part of the program so far, each of its own class; the owner finds
    // them by their names.
    Aufbau f;
    // For each entry: the window exists, Qt's meta-object reports the class the table names, and
    // the lookup by place name returns that same window.
    for (const FensterAngabe& a : FensterReihe) {
        QWidget* w = f.fenster->Fenster(a.art);
        // Every one of the thirteen windows is part of the program now.
        const bool da = true;
        // ASSERT stops the test at the first missing window, before its class is read.
        ASSERT_EQ(w != nullptr, da) << a.klasse;
        if (w) {
            EXPECT_STREQ(w->metaObject()->className(), a.klasse);
        }
        if (a.platzName) {
            EXPECT_EQ(f.fenster->FensterMitNamen(a.platzName), w) << a.platzName;
        }
    }
    // A name that is not one of the place names finds no window.
    EXPECT_EQ(f.fenster->FensterMitNamen("Log"), nullptr);
}

TEST(Fensterwerk, WeekChangeReachesTheMapCaptionAndTheArmyLayer) {
    Aufbau f;
    // The caption is built from world 1's name and the own realm's name, then two spaces and the
    // week.
    Akt().karte.welten[1].Name = W("Südmark");
    Reich(Eigen).Name = "Velmor";
    // Moving the main window's week bar alone updates both the map caption and the week of the
    // army layer.
    f.Haupt().WocheScrBar()->setValue(6);
    EXPECT_EQ(f.Karte().windowTitle(), QStringLiteral("Südmark Velmor  Woche 6"));
    EXPECT_EQ(f.t.s.ansicht.ArmeeWoche, 6);
    // StartWoche appears in the caption as week 0.
    f.Haupt().WocheScrBar()->setValue(StartWoche);
    EXPECT_EQ(f.Karte().windowTitle(), QStringLiteral("Südmark Velmor  Woche 0"));
    EXPECT_EQ(f.t.s.ansicht.ArmeeWoche, StartWoche);

    // While the map is edited, its caption stays; the army layer follows the week all the same.
    f.Karte().SetMapMode(KartenModus::Hoehe);
    f.t.s.programm.PStatus = ProgrammStatus::KarteAendern;
    f.Haupt().WocheScrBar()->setValue(LetzteZugWoche);
    EXPECT_EQ(f.Karte().windowTitle(), QStringLiteral("Südmark Karte ändern: Höhe"));
    EXPECT_EQ(f.t.s.ansicht.ArmeeWoche, LetzteZugWoche);
}

TEST(Fensterwerk, EventDoubleClickSelectsTheArmyAndSetsTheMarker) {
    Aufbau f;
    // A camp two fields across and one back, relative to the own realm.
    const TPosition lager = RelPos(2, -1, Eigen);
    TArmee a = LeerArmee;
    a.Id = ArmeeId(Eigen, 0, 0, 12); // 05.K.L 12
    // The army stands there with 50 in every week, so it is found whichever week is shown.
    for (int w = StartWoche; w <= EndWoche; ++w) {
        a.Anzahl[w] = 50;
        a.Pos[w] = lager;
    }
    SetArmee(a);
    // Week 3's result: one header line and two event lines, which become the box's two rows.
    f.t.Schreibe(ErgebnisDatei, Datei({"#$WOCHE=3", "Heer 05.K.L  12 lagert", "Feld 4/4 leer"}));
    TMainWin& m = f.Haupt();
    TMapWin& k = f.Karte();
    // Shown, so that the list has laid-out rows whose centres can be clicked.
    m.show();
    k.show();
    m.WocheScrBar()->setValue(3);
    ZeilenListe* box = m.EreignisBox();
    ASSERT_EQ(box->count(), 2);

    // Selects the row, then clicks and double-clicks at the centre of its rectangle in the
    // viewport.
    auto doppelklick = [box](int zeile) {
        box->setCurrentRow(zeile);
        const QPoint p = box->visualRect(box->model()->index(zeile, 0)).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, p);
    };
    // The army row puts the marker and the map's centre on the camp, makes the army blink, selects
    // it and enables the mark button.
    doppelklick(0);
    EXPECT_TRUE(GleichePos(k.MarkerPos(), lager));
    EXPECT_TRUE(GleichePos(k.MidPos(), lager));
    EXPECT_TRUE(k.ArmeeBlinkt());
    EXPECT_EQ(IdText(k.Bild().selected.Id), IdText(a.Id));
    EXPECT_TRUE(k.MarkButton()->isEnabled());

    // A field: the map jumps and marks it.
    doppelklick(1);
    // The field row jumps to field 4/4, read relative to the own realm.
    EXPECT_TRUE(GleichePos(k.MarkerPos(), RelPos(4, 4, Eigen)));
    EXPECT_TRUE(GleichePos(k.MidPos(), RelPos(4, 4, Eigen)));
}

TEST(Fensterwerk, YesToTheMapWindowsQueryEndsTheProgramOnceWithTheTearDown) {
    Aufbau f;
    // Counts how often the owner announces the end.
    QSignalSpy beendet(f.fenster.get(), &Fensterwerk::beendet);
    int abbau = 0;
    bool sichtbarBeimAbbau = false;
    f.fenster->StartFensterZeigen();
    // First No (the program goes on), then Yes; a stuck loop ends after a few seconds.
    QTimer::singleShot(0, [&] {
        // Runs once the event loop has started; the inner timer gives Yes only in a later turn,
        // after No has left the map open.
        f.ui.antwort = false;
        EXPECT_FALSE(f.Karte().close());
        EXPECT_TRUE(f.Karte().isVisible());
        QTimer::singleShot(0, [&] {
            f.ui.antwort = true;
            EXPECT_TRUE(f.Karte().close());
        });
    });
    // Ends the loop with 99 after five seconds, so a loop that never ends fails the exit-code
    // check instead of hanging the run.
    QTimer notbremse;
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(5000);
    // Runs the event loop, calls the tear-down given here and returns the loop's exit code.
    const int code = f.fenster->Laufen([&] {
        ++abbau;
        sichtbarBeimAbbau = f.Haupt().isVisible();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(abbau, 1);
    EXPECT_EQ(beendet.count(), 1);
    // Each close of the map asks exactly once.
    EXPECT_EQ(f.ui.fragen, (std::vector<std::string>{"Programm beenden?", "Programm beenden?"}));
    // The tear-down runs while the windows still exist; the places were written before.
    EXPECT_TRUE(sichtbarBeimAbbau);
    // rfind at position 0 checks only that the file begins with the header and the main window's
    // line.
    EXPECT_EQ(f.t.Lies(PrefsDatei).rfind("; VelmHelp Preferences\r\nWIN Main ", 0), 0u);

    // The main window closes afterwards without asking again, and ends nothing a second time.
    EXPECT_TRUE(f.Haupt().close());
    // Still two questions: this close asks nothing.
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_EQ(beendet.count(), 1);
}

TEST(Fensterwerk, ClosingTheMainWindowEndsTheProgram) {
    Aufbau f;
    int abbau = 0;
    f.fenster->StartFensterZeigen();
    QTimer::singleShot(0, [&] { f.Haupt().close(); });
    QTimer notbremse;
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(5000);
    EXPECT_EQ(f.fenster->Laufen([&] { ++abbau; }), 0);
    EXPECT_EQ(abbau, 1);
    // A single question is asked on the way to the end.
    EXPECT_EQ(f.ui.fragen.size(), 1u);
}

TEST(Fensterwerk, ThePortReachesTheWindowsThroughTheOwner) {
    Aufbau f;
    // The interface's week setter moves the main window's bar, which sets the program's current
    // week.
    f.ui.SetzeWoche(3);
    EXPECT_EQ(f.Haupt().WocheScrBar()->value(), 3);
    EXPECT_EQ(f.t.s.programm.AktWoche, 3);

    // While an evaluation runs, both windows are disabled and the map's progress bar is shown;
    // isVisibleTo judges it relative to the map window, so it holds whether or not that window is
    // on screen.
    f.ui.AuswertungBeginnt();
    EXPECT_FALSE(f.Haupt().isEnabled());
    EXPECT_FALSE(f.Karte().isEnabled());
    EXPECT_TRUE(f.Karte().ProzentBar()->isVisibleTo(&f.Karte()));
    f.ui.Fortschritt(40);
    EXPECT_EQ(f.Karte().ProzentBar()->value(), 40);
    f.ui.AuswertungEndet();
    EXPECT_TRUE(f.Haupt().isEnabled());
    EXPECT_TRUE(f.Karte().isEnabled());
    EXPECT_FALSE(f.Karte().ProzentBar()->isVisibleTo(&f.Karte()));

    // Once the windows are gone, the port reaches nothing.
    f.fenster.reset();
    f.ui.SetzeWoche(5);
    f.ui.AuswertungBeginnt();
    f.ui.AuswertungEndet();
    f.ui.LogZeile("nach dem Ende");
    EXPECT_GT(f.ui.TextBreite("abc"), 0);
}

TEST(Fensterwerk, BringWindowsToFrontByProgramStatus) {
    // The windows raised for each program status, in the order the list gives.
    EXPECT_EQ(Fensterwerk::VorneFenster(ProgrammStatus::Normal),
              (std::vector<FensterArt>{FensterArt::Armee, FensterArt::Info, FensterArt::Edit}));
    EXPECT_EQ(Fensterwerk::VorneFenster(ProgrammStatus::KarteAendern),
              (std::vector<FensterArt>{FensterArt::ModKarte, FensterArt::Edit}));
}

TEST(Fensterwerk, FirstStartPutsTheMainWindowTopLeftAndTheMapBesideIt) {
    Aufbau f;
    f.fenster->StartFensterZeigen();
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect haupt = f.Haupt().frameGeometry(), karte = f.Karte().frameGeometry();
    EXPECT_EQ(haupt.topLeft(), frei.topLeft());
    EXPECT_EQ(f.Haupt().size(), TMainWin::Form().entwurf);
    // QRect::right() is the last pixel column, so +1 is the column right beside the main window.
    EXPECT_EQ(karte.left(), haupt.right() + 1);
    EXPECT_EQ(karte.top(), frei.top());
    EXPECT_EQ(karte.right(), frei.right());
    EXPECT_EQ(karte.bottom(), frei.bottom());
}

TEST(Fensterwerk, StoredPlacesWinOverTheFirstStart) {
    Aufbau f;
    // Each WIN line holds left, top, frame width, frame height, inner width and inner height; the
    // frame corner comes from the first two and the window's size from the last two, e.g. Main at
    // (30, 40) with 300 by 480.
    f.t.Schreibe(PrefsDatei, "; VelmHelp Preferences\r\n"
                             "WIN Main 30 40 304 504 300 480\r\n"
                             "WIN Karte 280 50 504 344 500 320\r\n");
    f.fenster->StartFensterZeigen();
    EXPECT_EQ(f.Haupt().frameGeometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(f.Haupt().size(), QSize(300, 480));
    EXPECT_EQ(f.Karte().frameGeometry().topLeft(), QPoint(280, 50));
    EXPECT_EQ(f.Karte().size(), QSize(500, 320));
}

} // namespace
