// The exit query, and the window places of VelmHelp.cfg as the windows take and give them.
#pragma once

#include "app/VelmPrefs.h"

#include <QMargins>
#include <QSize>

#include <functional>
#include <string>

class QWidget;

// How far a window's frame reaches beyond its inner area on each side; nothing while the window
// has no frame (yet).
QMargins Rahmen(const QWidget& fenster);
// The place of a window as the file keeps it: frame position and size, inner size.
TFensterPlatz FensterPlatz(const QWidget& fenster);

// Gives a window its stored place under the name; its current place is the default. Called just
// before the window is shown: a window that has not been on the screen yet has no frame, and its
// frame's corner is then placed by the window manager where the file says. Returns the frame size
// still to be fitted once the frame is known (a line without inner size on such a window; see
// PasseRahmenGroesseAn), else an empty size.
QSize NimmFensterPlatz(QWidget& fenster, const std::string& name);
// Gives a window that now has its frame the inner size that fills the frame size.
void PasseRahmenGroesseAn(QWidget& fenster, const QSize& rahmenGroesse);

// The place of a window's form as it is designed, for a window that does not exist.
TFensterPlatz EntwurfsPlatz(const std::string& name);

// The windows by their names in VelmHelp.cfg; null for a window that does not exist (yet).
using FensterNachNamen = std::function<const QWidget*(const std::string&)>;

// Asks "Programm beenden?"; on Yes writes the places of the nine windows anew (existing windows
// with their current places, the others with the places of their forms). True: the program may
// end.
bool ProgrammBeenden(const FensterNachNamen& fenster);
// Writes the places of the nine windows as the exit query does, without asking: before the
// program leaves its world for another one.
void FensterPlaetzeSichern(const FensterNachNamen& fenster);
