// "&Welt öffnen..." on the main window's "Sonstiges" page: the folder asked for, the old world
// left by the exit query's rules, every window showing the new world; a folder that cannot be
// opened leaves the program usable in its old world.
#include "TestSitzung.h"

#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/TMainWin.h"
#include "app/WeltWahl.h"
#include "lists/TNachrichtWin.h"
#include "map/TMapWin.h"
#include "map/TModMapWin.h"
#include "orders/TEditWin.h"
#include "tools/OrdnerSperre.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"

#include "TestOberflaeche.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) {
    return QFile::decodeName(p.string().c_str());
}

// The program on a copy of the sample world "a"; "b" is another copy, "leer" an empty folder.
// The user's configuration lies in the test's folder.
struct Programm {
    TestSitzung t;
    TestOberflaeche ui;
    fs::path a, b, leer, konfig;
    std::unique_ptr<Fensterwerk> fenster;

    Programm() {
        const fs::path d = t.Verzeichnis();
        a = d / "a";
        b = d / "b";
        leer = d / "leer";
        konfig = d / "konfig";
        for (const fs::path& p : {a, b}) fs::copy(VELM_BEISPIEL, p);
        fs::create_directories(leer);
        fs::create_directories(konfig);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(konfig));
        t.s.ui = &ui;
        const StartErgebnis s = ProgrammStart({a.string()}, true);
        EXPECT_TRUE(s) << s.meldung;
        fenster = std::make_unique<Fensterwerk>(&ui);
    }
    ~Programm() {
        fenster.reset();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    TMainWin& Haupt() { return *fenster->Main(); }
    TEditWin& Edit() { return *static_cast<TEditWin*>(fenster->Fenster(FensterArt::Edit)); }
    static bool Frei(const fs::path& ordner) {
        const fs::path zurueck = fs::current_path();
        fs::current_path(ordner);
        OrdnerSperre probe;
        const bool frei = probe.Nehmen();
        fs::current_path(zurueck);
        return frei;
    }
};

std::string Inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(WeltOeffnen, TheButtonAsksForAFolderAndNamesAWorldFolder) {
    Programm p;
    TMainWin& m = p.Haupt();
    QPushButton* knopf = m.WeltOeffnenButton();
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("&Welt öffnen..."));
    EXPECT_EQ(knopf->parentWidget(), m.PageControl1()->widget(2)) << "on the Sonstiges page";
    EXPECT_EQ(m.PageControl1()->tabText(2), QStringLiteral("Sonstiges"));

    struct Fall {
        const char* name;
        QString ordner;
        bool antwort; // to "a new world there?"
        bool gewaehlt;
        size_t fragen;
    };
    const Fall faelle[] = {
        {"cancelled", QString(), true, false, 0},
        {"a world", Q(p.b), true, true, 0},
        {"no world, not taken", Q(p.leer), false, false, 1},
        {"no world, a new one", Q(p.leer), true, true, 1},
    };
    for (const Fall& f : faelle) {
        p.ui.fragen.clear();
        p.ui.antwort = f.antwort;
        m.ordnerWaehlen = [&f] { return f.ordner; };
        // Only the signal is watched here: the owner's slot is not to switch worlds.
        QObject::disconnect(&m, &TMainWin::weltGewaehlt, nullptr, nullptr);
        QSignalSpy spy(&m, &TMainWin::weltGewaehlt);
        knopf->click();
        ASSERT_EQ(spy.count(), f.gewaehlt ? 1 : 0) << f.name;
        if (f.gewaehlt) {
            EXPECT_EQ(spy.at(0).at(0).toString(), f.ordner) << f.name;
        }
        EXPECT_EQ(p.ui.fragen.size(), f.fragen) << f.name;
    }
}

TEST(WeltOeffnen, TheOldWorldIsLeftByTheExitRulesAndEveryWindowShowsTheNewOne) {
    Programm p;
    TMainWin& m = p.Haupt();
    m.show();
    p.fenster->Karte()->show();
    // The player has changed orders in the editor, read a message and edited the map.
    p.Edit().SpielzugOeffnen();
    p.Edit().SpielzugEdit()->appendPlainText(QStringLiteral("; neu in a"));
    ASSERT_TRUE(p.Edit().Geaendert());
    p.fenster->FensterZeigen(FensterArt::Nachricht);
    SetKarteGeaendert(true);
    m.WocheScrBar()->setValue(3);
    { std::ofstream(p.b / "Spielzug", std::ios::binary | std::ios::trunc) << "$R 7\r\n; in b\r\n"; }
    p.ui.antwort = true; // "Spielzug wurde geändert. Speichern?" Yes

    m.ordnerWaehlen = [&p] { return Q(p.b); };
    m.WeltOeffnenButton()->click();

    EXPECT_EQ(fs::current_path(), p.b);
    // The old world: the orders saved, the map saved, the window places written, the lock free.
    EXPECT_NE(Inhalt(p.a / "Spielzug").find("; neu in a"), std::string::npos);
    EXPECT_TRUE(fs::exists(p.a / "VelmHelp.cfg"));
    EXPECT_FALSE(fs::exists(p.b / "VelmHelp.cfg"));
    EXPECT_TRUE(Programm::Frei(p.a));
    EXPECT_FALSE(Programm::Frei(p.b));
    EXPECT_FALSE(KarteGeaendert());
    // The windows: the editor shows b's orders unchanged, the viewers of a are closed, the week
    // is the end position again.
    EXPECT_FALSE(p.Edit().Geaendert());
    EXPECT_TRUE(p.Edit().SpielzugEdit()->toPlainText().contains(QStringLiteral("; in b")));
    EXPECT_FALSE(p.fenster->Fenster(FensterArt::Nachricht)->isVisible());
    EXPECT_EQ(m.WocheScrBar()->value(), EndWoche);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("VelmHelp Reich 7"));
    // The next start offers b.
    EXPECT_EQ(LetzterOrdner(), Q(p.b));
    // Nothing of a's orders reaches b when the program ends.
    EXPECT_TRUE(p.Edit().SpeichernFragen());
    EXPECT_EQ(Inhalt(p.b / "Spielzug"), "$R 7\r\n; in b\r\n");
}

TEST(WeltOeffnen, OrdersThePlayerDoesNotWantSavedAreNotSavedAnywhere) {
    Programm p;
    p.Edit().SpielzugOeffnen();
    const std::string vorher = Inhalt(p.a / "Spielzug");
    p.Edit().SpielzugEdit()->appendPlainText(QStringLiteral("; verworfen"));
    p.ui.antwort = false; // "Speichern?" No
    ASSERT_TRUE(p.fenster->WeltOeffnen(Q(p.b)));
    EXPECT_EQ(Inhalt(p.a / "Spielzug"), vorher);
    EXPECT_EQ(Inhalt(p.b / "Spielzug"), Inhalt(fs::path(VELM_BEISPIEL) / "Spielzug"));
    EXPECT_FALSE(p.Edit().Geaendert());
}

TEST(WeltOeffnen, ALockedFolderIsRefusedAndTheProgramStaysInItsWorld) {
    Programm p;
    fs::current_path(p.b);
    OrdnerSperre anderes; // another program has b open
    ASSERT_TRUE(anderes.Nehmen());
    fs::current_path(p.a);
    const QString titel = p.Haupt().windowTitle();
    // Orders the player did not want saved on leaving are dropped even when the program stays:
    // the editor shows the file again.
    p.Edit().SpielzugOeffnen();
    p.Edit().SpielzugEdit()->appendPlainText(QStringLiteral("; verworfen"));
    p.ui.antwort = false;
    EXPECT_FALSE(p.fenster->WeltOeffnen(Q(p.b)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.Edit().Geaendert());
    EXPECT_FALSE(p.Edit().SpielzugEdit()->toPlainText().contains(QStringLiteral("; verworfen")));
    p.ui.antwort = true;
    ASSERT_EQ(p.ui.meldungen.size(), 1u);
    EXPECT_NE(p.ui.meldungen[0].find("schon benutzt"), std::string::npos) << p.ui.meldungen[0];
    EXPECT_EQ(fs::current_path(), p.a);
    EXPECT_FALSE(Programm::Frei(p.a));
    EXPECT_EQ(p.Haupt().windowTitle(), titel);
    EXPECT_EQ(LetzterOrdner(), QString()) << "a refused folder is not remembered";
    // Still usable: the next folder opens.
    p.ui.meldungen.clear();
    EXPECT_TRUE(p.fenster->WeltOeffnen(Q(p.leer)));
    EXPECT_TRUE(p.ui.meldungen.empty());
    EXPECT_EQ(fs::current_path(), p.leer);
}

} // namespace
