// An army's route over the turn: where it stood in each week 0..14 (aboard a ship, where the
// ship stood) and its strength, as the map draws it and the CLI prints it.
#pragma once

#include "world/ChgArmee.h"
#include "world/Werkzeug.h"

#include <string>
#include <vector>

struct RoutenHalt {
    int woche = 0;
    TPosition pos = KeinePos; // KeinePos: no position in that week
    int32_t anzahl = 0;
};

// The fifteen weeks of the army in week order; all without a position for an unknown army.
std::vector<RoutenHalt> ArmeeRoute(const TArmeeId& id);
// "%2d %4d/%-4d %6d": week, own-realm X/Y ("-" for each without a position), strength.
std::string RoutenZeile(const RoutenHalt& halt);
// The column step from one map column to another the short way round the east-west seam of a
// map of the given width: in -breite/2 < d <= breite/2.
int32_t KurzerSchritt(int32_t von, int32_t nach, int32_t breite);
