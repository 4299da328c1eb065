// Times two window jobs on large inputs, for a run under "/usr/bin/time -v" (peak memory):
//   fenster_messung spielzug DATEI [TASTEN]  loads DATEI into the turn editor, then types TASTEN
//                                            keys (default 20) with the live check on
//   fenster_messung woche W                  shows week W's events in the main window
// Both run in the world of the working directory (its start-up load first), on Qt's offscreen
// platform unless another is asked for. Prints the times in milliseconds.
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "app/TMainWin.h"
#include "orders/TEditWin.h"
#include "tools/ZeilenListe.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
void Taste(QWidget* w, int taste, const QString& text) {
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
}

int Spielzug(const char* datei, int tasten) {
    TEditWin e;
    e.resize(640, 420);
    e.show();
    QApplication::processEvents();
    QElapsedTimer uhr;
    uhr.start();
    e.LoadSpielzug(datei);
    QApplication::processEvents();
    const double laden = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    QPlainTextEdit* text = e.SpielzugEdit();
    e.SyntaxCBox()->setChecked(true);
    QTextCursor c(text->document()->findBlockByNumber(text->document()->blockCount() / 2));
    text->setTextCursor(c);
    uhr.restart();
    for (int i = 0; i < tasten; ++i) {
        // Letters, and every fifth key a move to the next line (the live check runs then).
        if (i % 5 == 4)
            Taste(text, Qt::Key_Down, QString());
        else
            Taste(text, Qt::Key_X, QStringLiteral("x"));
        QApplication::processEvents();
    }
    const double proTaste = static_cast<double>(uhr.nsecsElapsed()) / 1e6 / tasten;
    std::printf("laden_ms %.1f  taste_ms %.2f  zeilen %d\n", laden, proTaste,
                text->document()->blockCount());
    e.hide();
    return 0;
}

int Woche(int woche) {
    TMainWin m;
    m.show();
    QApplication::processEvents();
    QElapsedTimer uhr;
    uhr.start();
    m.WocheScrBar()->setValue(woche);
    const double gezeigt = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    // The rest of the week is wrapped in the message loop: until the list is complete, with the
    // longest time the loop was not free for the player.
    double laengste = 0;
    while (!m.EreignisseVollstaendig()) {
        QElapsedTimer schritt;
        schritt.start();
        QApplication::processEvents();
        laengste = std::max(laengste, static_cast<double>(schritt.nsecsElapsed()) / 1e6);
    }
    const double fertig = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    const int zeilen = m.EreignisBox()->count();
    std::printf("woche_ms %.1f  alle_zeilen_ms %.1f  laengste_sperre_ms %.1f  zeilen %d\n", gezeigt,
                fertig, laengste, zeilen);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sitzung sitzung;
    SitzungBinden bindung(sitzung);
    KonsolenOberflaeche ui;
    sitzung.ui = &ui;
    if (const StartErgebnis start = ProgrammStart({}); !start) return 1;
    if (argc >= 3 && std::strcmp(argv[1], "spielzug") == 0)
        return Spielzug(argv[2], argc >= 4 ? std::atoi(argv[3]) : 20);
    if (argc == 3 && std::strcmp(argv[1], "woche") == 0) return Woche(std::atoi(argv[2]));
    std::fprintf(stderr, "Aufruf: fenster_messung spielzug DATEI [TASTEN] | woche W\n");
    return 2;
}
