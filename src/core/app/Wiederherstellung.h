// What an end by a signal of the system leaves for the next start: the unsaved orders and map
// edits in recovery files beside the world, and a turn save cut short, so that the next start can
// offer them instead of losing them.
#pragma once

#include "tools/Schreibsatz.h"

#include <string>

extern const char* const SpielzugWiederherstellen; // "Spielzug.wiederherstellen"

// The names a recovery may take, in order: basis, then basis + "-2" up to basis + "-9".
std::string WiederherstellName(const std::string& basis, int nr);

// Puts inhalt into a new recovery file of the world folder, all or nothing: a temporary file
// beside it, synced, then linked in under the first free name of basis (nothing that stands there,
// a link neither, is ever replaced). 0 and the name taken, or the error number.
int SchreibeWiederherstellung(const std::string& basis, const std::string& inhalt,
                              std::string& name);

// The first recovery file of basis that lies in the world folder as a regular file (links and
// anything else are left alone); "" when there is none.
std::string GefundeneWiederherstellung(const std::string& basis, const std::string& endung = "");

// The recovery of the map edits: the world saved under WeltName + ".wiederherstellen" (with its
// .map, .geb, .rch and .vtr), as one write set, under the first name whose four files are all
// free. The world's own files and the map's changed flag stay as they were. 0 and the name
// (without an ending), or the error with the file.
SatzFehler SichereKarteZurWiederherstellung(std::string& name);

// The map edits a signal end kept, offered at a start with windows: on Yes they are loaded as
// the map in memory, changed and not saved (the end saves them as it saves every map edit), and
// their files are removed. A recovery that cannot be loaded is reported and stays; the world is
// then loaded again as it was. True when the recovered edits are in memory now.
bool KartenWiederherstellungAnbieten();

// At a start, before the temporary files of unfinished saves are cleaned away: a turn file save
// cut short left its new text only in such a file. A text that differs from the turn file is kept
// as a recovery of the orders (to be offered); one that does not is left for the cleaning. The
// number of texts kept.
int AbgebrocheneSpielzugSicherungRetten();
