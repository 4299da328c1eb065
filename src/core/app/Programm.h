// Start-up and tear-down of the modules that are not windows, and the start-up load.
#pragma once

#include "world/StartDateien.h"

#include <cstdint>
#include <string>
#include <vector>

extern const char* const ProgrammTitel; // "Velmoria Hilfsprogramm"

// Steps 1 to 11 of the start-up, before any window exists. Ends the program with the fatal
// report when the world cannot be loaded. args: the command line without the program name.
void ProgrammStart(const std::vector<std::string>& args);

// A new world of breite x hoehe fields (deep sea between polar ice) whose own realm has its
// home field at map (hx, hy): for the sample world generator, benchmarks and tests.
void NeueWelt(int32_t breite, int32_t hoehe, int32_t eigenesReich, int32_t hx, int32_t hy);

// The tear-down: writes back the realms and the world when they have changed, then frees them.
void ProgrammEnde();
