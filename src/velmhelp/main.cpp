// velmhelp [DIR]: the program with its windows. DIR is the working directory with the world;
// without it the world of the current folder, or one the player chooses.
#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/SignalWache.h"
#include "app/Sitzung.h"
#include "app/TWeltWahlDlg.h"
#include "app/Uebersetzung.h"
#include "app/WeltWahl.h"
#include "app/Wiederherstellung.h"
#include "tools/Hauptspeicher.h"

#include "VelmVersion.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
bool Gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    return wert && *wert;
}

// Where the installed program's data lies (sample world, translations), from its own folder.
QString DatenOrdner() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QString::fromUtf8(VELM_DATEN_RELATIV)));
}
} // namespace

int main(int argc, char** argv) {
    HeapMitGrossenSeiten();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmhelp %s\n", VelmVersion);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("Aufruf: velmhelp [VERZEICHNIS]\n"
                    "Startet das Velmoria Hilfsprogramm mit der Welt in VERZEICHNIS. Ohne "
                    "VERZEICHNIS: die Welt des\naktuellen Ordners, sonst fragt das Programm nach "
                    "einem Weltordner oder legt eine Beispielwelt an.\n"
                    "  --version   die Version ausgeben\n");
        return 0;
    }
    // Without a display Qt would abort with a long message; say in one line what is missing.
    if (!Gesetzt("DISPLAY") && !Gesetzt("WAYLAND_DISPLAY") && !Gesetzt("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "velmhelp: keine grafische Anzeige (DISPLAY und WAYLAND_DISPLAY sind "
                             "nicht gesetzt) - in einer Desktop-Sitzung starten oder mit "
                             "'xvfb-run ./run.sh'\n");
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ProgrammTitel));
    QApplication::setApplicationVersion(QString::fromLatin1(VelmVersion));
    QApplication::setDesktopFileName(QStringLiteral("org.velmoria.velmhelp"));
    // The exit query decides when the program ends, not the last window closing.
    app.setQuitOnLastWindowClosed(false);
    QtDeutschLaden(DatenOrdner() + QStringLiteral("/translations"));

    Sitzung sitzung;
    SitzungBinden bindung(sitzung);
    QtOberflaeche oberflaeche;
    sitzung.ui = &oberflaeche;

    // The arguments that Qt left over, exactly as given (file names are bytes here).
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1) {
        // A desktop may hand over a file of the world (WELT.DAT) rather than its folder.
        args[0] =
            QFile::encodeName(OrdnerAusArgument(QFile::decodeName(args[0].c_str()))).toStdString();
    } else if (args.empty() && !IstWeltOrdner(QDir::currentPath())) {
        // Started from a menu, the current folder is rarely a world: the player chooses one.
        // Cancelling ends the program before anything is written.
        const QString ordner =
            WeltOrdnerWaehlen(DialogFragen(nullptr, QDir::currentPath()), LetzterOrdner(),
                              BeispielOrdner(QCoreApplication::applicationDirPath(),
                                             QString::fromUtf8(VELM_DATEN_RELATIV),
                                             QString::fromUtf8(VELM_QUELL_BEISPIEL)),
                              QDir::homePath());
        if (ordner.isEmpty()) return 0;
        args.push_back(QFile::encodeName(ordner).toStdString());
    }
    // The program writes into the world's folder: it holds the folder's lock while it runs. A
    // folder it may not write into is shown for reading only.
    if (const StartErgebnis start = ProgrammStart(args, true, true); !start) return start.exitCode;
    OrdnerMerken(QDir::currentPath());
    // Map edits that an end by a signal kept come back before any window shows the map.
    if (NurLesenGrund().empty()) KartenWiederherstellungAnbieten();

    Fensterwerk fenster(&oberflaeche);
    // From here an end request of the system keeps unsaved orders and map edits first.
    SignalWache wache;
    QObject::connect(&wache, &SignalWache::signalEmpfangen, &fenster, &Fensterwerk::SignalBeenden);
    return fenster.Laufen(ProgrammEnde);
}
