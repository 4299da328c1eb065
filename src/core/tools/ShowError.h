// Error reports: the pending input/output error, fatal errors, error boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct FehlerZustand {
    int ioFehler = 0;             // the pending input/output error number; 0 none
    int geworfen = 0;             // a raised input/output error on its way up; 0 none
    std::optional<uint8_t> fatal; // a reported fatal error on its way up (its Fatal index)
};

namespace Fatal {
constexpr uint8_t ZuWenigSpeicher = 0, DateiNichtGeoeffnet = 1, IoPrefix = 2;
}

// The exit code of a program that ends because of a fatal error or a failed start-up load.
constexpr int FatalExitCode = 1;

std::string FatalText(uint8_t index);
// The message a fatal error shows: "FEHLER: " and its text.
std::string FatalMeldung(uint8_t index);
// The message a raised input/output error shows: "I/O-Fehler %d".
std::string IoFehlerMeldung(int nummer);
// Takes the pending error number; reports it when it is not 0.
void IOCheck();
// Takes the pending error number without a report (for files whose errors are not reported).
int IOResult();
// Reports a fatal error and keeps it pending: the operation that met it fails, and the start-up
// hands it up to the program, which ends without the tear-down. The core never ends the process.
void FatalError(uint8_t index);
// The pending fatal error, if any; NimmFatal also clears it.
std::optional<uint8_t> FatalAnstehend();
std::optional<uint8_t> NimmFatal();
void ErrorBox(const std::string& text);
// A raised input/output error reaches the user as "I/O-Fehler %d".
void MeldeIoFehler(int nummer);

// A raised input/output error: the failing load or save stops and hands the number up to the
// event or start-up step that called it, which reports it (MeldeIoFehler) or ends the program.
void Wirf(int nummer);
// The raised error number (0 none); NimmGeworfen also clears it.
int Geworfen();
int NimmGeworfen();
