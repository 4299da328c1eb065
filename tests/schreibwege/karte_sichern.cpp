// velm_karte_sichern ORDNER NAME: loads the world in ORDNER as the program does (with the folder's
// lock) and saves its map, buildings, realms and treaties under NAME, as "Karte speichern unter"
// does: under the world's own name the world's save, under another name a copy. For the test that
// watches every write of the program (tests/schreibwege/schreibwege.sh). Exit 0 when saved.
#include "app/KarteWechsel.h"
#include "app/Programm.h"
#include "app/Sitzung.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: velm_karte_sichern ORDNER NAME\n");
        return 2;
    }
    if (::chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    Sitzung s;
    SitzungBinden bindung(s);
    if (!ProgrammStart({}, true)) return 1;
    std::string meldung;
    const bool ok = KarteSichern(argv[2], meldung);
    if (!ok) std::fprintf(stderr, "%s\n", meldung.c_str());
    return ok ? 0 : 1;
}
