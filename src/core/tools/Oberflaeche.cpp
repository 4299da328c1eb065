// The one door through which the core reaches the user: message boxes, questions, progress,
// redraws.
#include "tools/Oberflaeche.h"

#include "tools/StringTool.h"

#include <cstdio>

void KonsolenOberflaeche::Meldung(const std::string& text) {
    meldungen.push_back(text);
    if (!stumm) std::fprintf(stderr, "%s\n", CpToUtf8(text).c_str());
}

bool KonsolenOberflaeche::FrageJaNein(const std::string& text, bool neinVorgabe) {
    fragen.push_back(text);
    fragenMitNeinVorgabe.push_back(neinVorgabe);
    return antwort;
}
