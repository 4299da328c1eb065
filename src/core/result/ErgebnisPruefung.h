// Before an evaluation changes anything: is the file a turn result, of this realm, and newer than
// the turn evaluated last?
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ErgebnisKopf {
    bool spielzugZeile = false; // a line holds "Spielzug:"
    int32_t spielzug = 0;       // the turn number after it (0 when none can be read)
    bool reichZeile = false;    // a line before it holds "Reich " (the realm line of the header)
    int32_t reich = 0;          // the realm number of that line
};

// Reads the header lines the evaluation reads, from the bytes of a result file.
ErgebnisKopf LeseErgebnisKopf(std::string_view daten);
inline ErgebnisKopf LeseErgebnisKopf(const std::vector<char>& daten) {
    return LeseErgebnisKopf(std::string_view(daten.data(), daten.size()));
}

// The sentence that refuses the file, or "" when it is a turn result of the own realm (any realm
// when eigenesReich is not above 0). datei is the name shown to the player.
std::string ErgebnisAblehnung(const std::string& datei, const ErgebnisKopf& kopf,
                              int32_t eigenesReich);

// The question asked before a result whose turn is not above the turn evaluated last.
std::string AelteresErgebnisFrage(const std::string& datei, int32_t zug, int32_t letzterZug);
