// The field information: a one-line summary of a field and its list of edges and building.
#pragma once

#include "world/Werkzeug.h"

#include <string>
#include <vector>

struct FeldInfoText {
    std::string kurz;                // the summary line
    std::vector<std::string> zeilen; // the list lines (the armies come from the army list)
};

FeldInfoText PosInfoText(const TPosition& pos);
