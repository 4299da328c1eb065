// The lines of the building list: filtered by type, owner and build time, grouped by type.
#pragma once

#include "world/ChgBauwerke.h"
#include "world/Definitionen.h"

#include <array>
#include <string>
#include <vector>

// The eight type boxes of the list, top to bottom.
enum class BauBox { Burg, Stadt, Festung, Hauptstadt, Tempelstadt, Tempel, Mine, Weltentor };
constexpr int BauBoxAnzahl = 8;

struct BauwerkAuswahl {
    std::array<bool, BauBoxAnzahl> boxen{true, true, true, true, true, true, true, true};
    bool eigene = true;
    bool fremde = false;
    bool bauzeit = false;

    // Whether building type 1..10 is selected by the boxes.
    bool TypGewaehlt(int typ) const;
};

// The line of one building record standing on field feld.
std::string BauwerkZeile(const TBauwerk& rec, const TFeld& feld, const BauwerkAuswahl& auswahl);
// Every listed line, grouped by type 1..10, each group in register order.
std::vector<std::string> BauwerkZeilen(const BauwerkAuswahl& auswahl);
