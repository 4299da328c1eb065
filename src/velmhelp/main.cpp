// velmhelp [DIR]: the program with its windows. DIR is the working directory with the world.
#include "app/EndAbfrage.h"
#include "app/Fenster.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/Sitzung.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "tools/TLogWin.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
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
    // The main window's close ends the program, even while other windows are open.
    app.setQuitOnLastWindowClosed(false);

    Sitzung sitzung;
    SitzungBinden bindung(sitzung);
    QtOberflaeche oberflaeche;
    sitzung.ui = &oberflaeche;

    // The arguments that Qt left over, exactly as given (file names are bytes here).
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    if (const StartErgebnis start = ProgrammStart(args); !start) return start.exitCode;

    // The windows in their fixed order, the main window first.
    auto haupt = std::make_unique<TMainWin>();
    AlleFenster().main = haupt.get();
    auto karte = std::make_unique<TMapWin>();
    AlleFenster().karte = karte.get();
    // 3 the map editing window, 4 the field information, 5 the building dialog.
    auto log = std::make_unique<TLogWin>();
    AlleFenster().log = log.get();
    // 7 the army list, 8 the turn editor, 9 to 12 the message, rumour, culture and treaty
    // viewers, 13 the building list.

    TMainWin* hauptFenster = haupt.get();
    // The map window's close asks the same question; its Yes closes the main window too.
    karte->beendenFrage = [hauptFenster] {
        const bool ja = ProgrammBeenden();
        if (ja) hauptFenster->endeBestaetigt = true;
        return ja;
    };
    QObject::connect(hauptFenster, &TMainWin::geschlossen, &app, [] { QApplication::exit(0); });

    haupt->show();
    karte->show();
    const int ergebnis = app.exec();

    ProgrammEnde();
    // No window is reached through the table while the windows go.
    AlleFenster() = Fenster{};
    return ergebnis;
}
