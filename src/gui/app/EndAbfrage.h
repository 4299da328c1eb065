// The exit query, and the window places of VelmHelp.cfg as the windows take and give them.
#pragma once

#include "app/VelmPrefs.h"

#include <string>

class QWidget;

// The place of a window as the file keeps it: frame position and size, inner size.
TFensterPlatz FensterPlatz(const QWidget& fenster);
// Gives a window its stored place under the name; its current place is the default. Called by
// each window when it is shown (the main window every time, the others the first time).
void NimmFensterPlatz(QWidget& fenster, const std::string& name);
// The place of a window's form as it is designed, for a window that does not exist.
TFensterPlatz EntwurfsPlatz(const std::string& name);

// Asks "Programm beenden?"; on Yes writes the places of the nine windows anew (existing windows
// with their current places, the others with the places of their forms). True: the program may
// end.
bool ProgrammBeenden();
