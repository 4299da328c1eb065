// Start-up and tear-down of the modules that are not windows, and the start-up load.
#pragma once

#include <string>
#include <vector>

extern const char* const ProgrammTitel; // "Velmoria Hilfsprogramm"

// The start-up load: working directory (first call only), WELT.DAT, HOME.POS. False when a
// file that exists could not be read (the raised error number is then pending, see Geworfen).
bool StartLaden();

// Steps 1 to 11 of the start-up, before any window exists. Ends the program with the fatal
// report when the world cannot be loaded. args: the command line without the program name.
void ProgrammStart(const std::vector<std::string>& args);

// The tear-down: writes back the realms and the world when they have changed, then frees them.
void ProgrammEnde();
