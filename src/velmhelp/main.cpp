// velmhelp [DIR]: the program with its windows. DIR is the working directory with the world.
#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/Sitzung.h"
#include "app/Uebersetzung.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
bool Gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    return wert && *wert;
}
} // namespace

int main(int argc, char** argv) {
    // Without a display Qt would abort with a long message; say in one line what is missing.
    if (!Gesetzt("DISPLAY") && !Gesetzt("WAYLAND_DISPLAY") && !Gesetzt("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "velmhelp: keine grafische Anzeige (DISPLAY und WAYLAND_DISPLAY sind "
                             "nicht gesetzt) - in einer Desktop-Sitzung starten oder mit "
                             "'xvfb-run ./run.sh'\n");
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ProgrammTitel));
    // The exit query decides when the program ends, not the last window closing.
    app.setQuitOnLastWindowClosed(false);
    QtDeutschLaden();

    Sitzung sitzung;
    SitzungBinden bindung(sitzung);
    QtOberflaeche oberflaeche;
    sitzung.ui = &oberflaeche;

    // The arguments that Qt left over, exactly as given (file names are bytes here).
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The program writes into the world's folder: it holds the folder's lock while it runs.
    if (const StartErgebnis start = ProgrammStart(args, true); !start) return start.exitCode;

    Fensterwerk fenster(&oberflaeche);
    return fenster.Laufen(ProgrammEnde);
}
