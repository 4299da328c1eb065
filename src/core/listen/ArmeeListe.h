// The lines of the army list: the armies matching a designation pattern or standing on a field.
#pragma once

#include "world/ChgArmee.h"
#include "world/Werkzeug.h"

#include <optional>
#include <string>
#include <vector>

enum class ArmeeListenModus { Muster, Position };

// Where the map goes for one army of a pattern listing: its own position in the week (KeinePos
// when it has none, e.g. aboard a ship: then the map stays and the marker goes).
struct ArmeeSprung {
    TArmeeId id;
    TPosition pos;
};

struct ArmeeListe {
    std::string info; // the text above the list
    std::vector<std::string> zeilen;
    int eigene = 0;
    int fremde = 0;
    // Pattern listings without '?' only: the armies to jump to, in list order (the last one
    // stays selected).
    std::vector<ArmeeSprung> spruenge;
};

// The line of an army in week woche; empty when the army is not there in that week.
std::string ArmeeZeile(const TArmee& a, int woche, ArmeeListenModus modus, bool mitWochen);

// The armies present in the week that match the pattern; nothing when the pattern is not a
// designation (the list then stays as it was).
std::optional<ArmeeListe> ListArmeenMuster(const std::string& muster, int woche);

// The armies on the field of pos in the week, or in every week when alleWochen (the counts
// still count the given week only). Below an own ship its carried army follows.
ArmeeListe ListArmeenAnPos(const TPosition& pos, int woche, bool alleWochen);

// The designation of a list line (with or without a week number, also an indented carried
// army); false when it cannot be read. An empty line reads as the all-zero designation, which
// names no army (Nr 0).
bool ArmeeAusZeile(const std::string& zeile, TArmeeId& id);
