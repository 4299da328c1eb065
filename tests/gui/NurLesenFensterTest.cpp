// The windows on a world open for reading only: the main window says so, and what would write into
// the folder is refused with the reason.
#include "TestSitzung.h"

#include "app/EndAbfrage.h"
#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/TMainWin.h"
#include "orders/TEditWin.h"
#include "tools/OrdnerSperre.h"
#include "tools/StringTool.h"

#include "TestOberflaeche.h"
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {
// Builds a test world with a world file and a home position, starts the program on it and opens
// its windows; with besetzt set, a second lock on the folder is taken first, so the program finds
// the world held by another.
struct Aufbau {
    TestSitzung t;
    TestOberflaeche ui;
    OrdnerSperre anderes; // another program on the same world
    std::unique_ptr<Fensterwerk> fenster;

    explicit Aufbau(bool besetzt) {
        t.s.ui = &ui;
        t.Schreibe("WELT.DAT", "WELT x\r\n");
        t.Schreibe("HOME.POS", "REICH 3\r\nPOS 100/50\r\n");
        if (besetzt && !anderes.Nehmen()) ADD_FAILURE() << anderes.Meldung();
        const StartErgebnis start = ProgrammStart({}, true, true);
        if (!start) ADD_FAILURE() << start.meldung;
        // Start-up messages are dropped so that each case can demand exactly one message, the
        // refusal.
        ui.meldungen.clear();
        fenster = std::make_unique<Fensterwerk>(&ui);
    }
    // Looks the button up by object name in the main window; a missing button fails through
    // ASSERT_NE, which returns only from this helper.
    void Klick(const char* knopf) {
        auto* k = fenster->Main()->findChild<QPushButton*>(QString::fromLatin1(knopf));
        ASSERT_NE(k, nullptr) << knopf;
        k->click();
    }
};
} // namespace

TEST(NurLesenFenster, WasSchreibenWuerdeWirdAbgelehnt) {
    const std::string grund = W(" geht nicht: Die Welt ist nur zum Lesen geöffnet (der Ordner ");
    // Each case pairs an action with the text the refusal must begin with; that text is joined
    // with grund before the prefix check.
    struct Fall {
        const char* was;
        std::function<void(Aufbau&)> tun;
        std::string meldung; // the start of the refusal
    } faelle[] = {
        {"evaluate", [](Aufbau& a) { a.Klick("ErgebnisButton"); }, "Auswerten"},
        {"evaluate a file",
         [](Aufbau& a) { EXPECT_FALSE(a.fenster->Main()->Auswerten(QStringLiteral("x.erg"))); },
         "Auswerten"},
        {"undo", [](Aufbau& a) { a.Klick("RueckgaengigButton"); },
         W("Die Auswertung rückgängig machen")},
        {"edit the map",
         [](Aufbau& a) {
             a.Klick("ModMapButton");
             EXPECT_FALSE(a.fenster->Fenster(FensterArt::ModKarte)->isVisible());
             EXPECT_NE(Akt().programm.PStatus, ProgrammStatus::KarteAendern);
         },
         W("Die Karte ändern")},
        {"save orders",
         [](Aufbau& a) {
             auto* editor = static_cast<TEditWin*>(a.fenster->Fenster(FensterArt::Edit));
             EXPECT_FALSE(editor->SaveSpielzug("Spielzug"));
             EXPECT_FALSE(fs::exists("Spielzug"));
         },
         "Den Spielzug speichern"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh world and lock for each case, so nothing written or shown by one case reaches
        // the next.
        Aufbau a(true);
        bool dialog = false;
        // Replaces the file chooser so the test sees whether a dialog would have opened; the
        // refusal has to come before any file is asked for.
        a.fenster->Main()->dateiWaehlen = [&] {
            dialog = true;
            return QString();
        };
        EXPECT_TRUE(a.fenster->Main()->windowTitle().endsWith(QStringLiteral(" - nur lesen")))
            << a.fenster->Main()->windowTitle().toStdString();
        f.tun(a);
        EXPECT_FALSE(dialog);
        ASSERT_EQ(a.ui.meldungen.size(), 1u);
        // rfind from position 0 returns 0 only when the message starts with that text, so this is
        // a prefix check.
        EXPECT_EQ(a.ui.meldungen[0].rfind(f.meldung + grund, 0), 0u) << a.ui.meldungen[0];
        // The window places are not written either.
        FensterPlaetzeSichern(nullptr);
        EXPECT_FALSE(fs::exists(PrefsDatei));
    }
    // A world this program holds is written, and its caption says nothing of reading.
    Aufbau frei(false);
    // The contrast case: with no other lock, the caption lacks "nur lesen" and the window places
    // reach the preferences file.
    EXPECT_FALSE(frei.fenster->Main()->windowTitle().contains(QStringLiteral("nur lesen")));
    FensterPlaetzeSichern(nullptr);
    EXPECT_TRUE(fs::exists(PrefsDatei));
}
