// The texts of the map window: the info line for the field under the mouse and the caption.
#pragma once

#include "world/Werkzeug.h"

#include <cstdint>
#include <string>

// "x/y code yield% building condition realm blessed" for a field; the empty line when the
// position has no field.
std::string KartenInfoZeile(const TPosition& pos);
extern const char* const KartenInfoLeer; // "---/--- ???   0%        0"

// The word of a map editing mode (1 to 9); "???" for any other.
const std::string& KartenModusWort(int modus);
// The map window's caption: world, own realm and week in viewing mode (0), else the world and
// the editing mode.
std::string KartenTitel(int modus);
