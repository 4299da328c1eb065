// What the tools keep for one run: the user-interface port, the trace log and the pending
// input/output error.
#include "tools/Dienste.h"

#include "tools/OrdnerSperre.h"

#include <cstdio>
#include <cstdlib>

DiensteZustand* gebundeneDienste = nullptr;

DiensteZustand::~DiensteZustand() {
    if (log.datei) std::fclose(log.datei);
}

void OhneSitzung(const char* schicht) {
    std::fprintf(stderr,
                 "VelmHelp: Programmfehler: keine Sitzung gebunden (Zustand \"%s\" verlangt); "
                 "vor jedem Aufruf des Kerns eine Sitzung mit SitzungBinden binden\n",
                 schicht);
    std::fflush(stderr);
    std::abort();
}
