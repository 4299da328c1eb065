// What the tools keep for one run: the user-interface port, the trace log and the pending
// input/output error. The session binds it; every tool reaches it through AktDienste().
#pragma once

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/Oberflaeche.h"
#include "tools/OrdnerSperre.h"
#include "tools/ShowError.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class Schreibsatz;

struct DiensteZustand {
    KonsolenOberflaeche konsole;
    Oberflaeche* ui = &konsole;
    LogZustand log;
    FehlerZustand fehler;
    // While set, every SchreibDatei puts its new file into this set instead of replacing the file
    // at once (an evaluation commits all its files together).
    Schreibsatz* satz = nullptr;
    // World files that exist but could not be read when the world was loaded: the program never
    // writes them, so what the player has there stays as it is (it says so at loading).
    std::set<std::string> ungelesen;
    // World files read only in part: a copy of each is kept once, before the first write that
    // would drop what could not be read (reading alone writes nothing).
    std::set<std::string> beschaedigt;
    // The lock of the working folder while this program may write into it; null otherwise.
    std::unique_ptr<OrdnerSperre> sperre;
    // Why the world is open for reading only (the folder denies writing, or another program
    // holds it); empty while this program may write. Nothing is written into the folder then.
    std::string nurLesen;
    // The files LeseGemerkt read, by the name they were asked for.
    std::map<std::string, GelesenerInhalt> gelesen;
    // How often a map storage was made (a world loaded or created): what a window keeps of the
    // fields of one storage (its undo steps) does not fit the next one.
    uint64_t kartenAnlagen = 0;

    DiensteZustand() = default;
    ~DiensteZustand(); // closes the log file
    DiensteZustand(const DiensteZustand&) = delete;
    DiensteZustand& operator=(const DiensteZustand&) = delete;
};

// A core operation ran while no session was bound: a fault of the program, never of the player's
// data. Says which layer was reached and aborts.
[[noreturn]] void OhneSitzung(const char* schicht);

// The tools' state of the bound session.
extern DiensteZustand* gebundeneDienste;
inline DiensteZustand& AktDienste() {
    if (!gebundeneDienste) OhneSitzung("Dienste");
    return *gebundeneDienste;
}
