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

// The sentence that refuses the text of a result whose header the rules above accept, or "" when
// it can be evaluated whole: a text converted to UTF-8 or UTF-16 (the game writes its own code
// page: umlauts and headings would be misread), a number no reader can hold (it would wrap to
// another turn, realm or strength), or a text cut short (a section that begins without its end,
// or a part of the turn missing: the start armies, any of the 13 weeks, the end of a revolt, a
// message or a rumour). datei is the name shown to the player; lines are counted from 1.
std::string ErgebnisTextAblehnung(const std::string& datei, std::string_view daten);

// Both, as the evaluation applies them: the header first, then the text.
std::string ErgebnisAblehnung(const std::string& datei, std::string_view daten,
                              const ErgebnisKopf& kopf, int32_t eigenesReich);

// The question asked before a result whose turn is not above the turn evaluated last.
std::string AelteresErgebnisFrage(const std::string& datei, int32_t zug, int32_t letzterZug);
