// Start-up and tear-down of the modules that are not windows, and the start-up load.
#pragma once

#include "world/StartDateien.h"

#include <cstdint>
#include <string>
#include <vector>

extern const char* const ProgrammTitel; // "Velmoria Hilfsprogramm"

// How the start-up ended. When the world could not be loaded, the message has been shown through
// the user interface; the program then ends with exitCode, without the tear-down.
struct [[nodiscard]] StartErgebnis {
    int exitCode = 0;    // 0: the world is loaded
    std::string meldung; // the message shown (Windows code page); empty when loaded
    bool Geladen() const { return exitCode == 0; }
    explicit operator bool() const { return Geladen(); }
};

// Steps 1 to 11 of the start-up, before any window exists. args: the command line without the
// program name. sperren: the program will write into the working folder, so it takes the folder's
// lock first (and fails when another program holds it). nurLesenErlaubt: a folder this program may
// not write into (no right, or another program holds its lock) is opened for reading instead; a
// folder in use by another program only when the player says so. The world is then loaded but
// nothing is ever written into its folder (NurLesenGrund says why).
StartErgebnis ProgrammStart(const std::vector<std::string>& args, bool sperren = false,
                            bool nurLesenErlaubt = false);

// Why the world is open for reading only; empty while it may be written.
const std::string& NurLesenGrund();
// Before an operation that writes into the world's folder: true (and the player is told that was
// cannot be done, and why) when the world is open for reading only.
bool SchreibenAbgelehnt(const std::string& was);

// Keeps freed memory in the process for the next load or evaluation (see Programm.cpp); the start
// calls it, and so does anything that measures the program's work without starting it.
void SpeicherBehalten();

// A new world of breite x hoehe fields (deep sea between polar ice) whose own realm has its
// home field at map (hx, hy): for the sample world generator, benchmarks and tests. False (with
// the fatal error reported) when the map cannot have that many fields.
[[nodiscard]] bool NeueWelt(int32_t breite, int32_t hoehe, int32_t eigenesReich, int32_t hx,
                            int32_t hy);

// Loads the world of the working directory again, as at start-up (the working directory stays):
// after the files changed under the running program (an undone evaluation, a failed one).
StartErgebnis WeltNeuLaden();

// The tear-down: writes back the realms and the world when they have changed, then frees them.
void ProgrammEnde();
