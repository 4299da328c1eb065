// Where a double click on an event line jumps: the army it names, or else the field it names.
#pragma once

#include "world/ChgArmee.h"
#include "world/Werkzeug.h"

#include <optional>
#include <string>

struct EreignisZiel {
    bool istArmee = false; // true: jump to the army id (and its position)
    TArmeeId id;
    TPosition pos = KeinePos; // map position, always with a field
};

std::optional<EreignisZiel> EreignisSprung(const std::string& ereignis, int woche);
