// Error reports: the pending input/output error, fatal errors that end the program, error boxes.
#pragma once

#include <cstdint>
#include <string>

struct FehlerZustand {
    int ioFehler = 0; // the pending input/output error number; 0 none
    int geworfen = 0; // a raised input/output error on its way up; 0 none
};

namespace Fatal {
constexpr uint8_t ZuWenigSpeicher = 0, DateiNichtGeoeffnet = 1, IoPrefix = 2;
}

std::string FatalText(uint8_t index);
// Takes the pending error number; reports it when it is not 0.
void IOCheck();
// Takes the pending error number without a report (for files whose errors are not reported).
int IOResult();
// Reports and ends the program at once, without the tear-down.
[[noreturn]] void FatalError(uint8_t index);
void ErrorBox(const std::string& text);
// A raised input/output error reaches the user as "I/O-Fehler %d".
void MeldeIoFehler(int nummer);

// A raised input/output error: the failing load or save stops and hands the number up to the
// event or start-up step that called it, which reports it (MeldeIoFehler) or ends the program.
void Wirf(int nummer);
// The raised error number (0 none); NimmGeworfen also clears it.
int Geworfen();
int NimmGeworfen();
