// The realm table (names, home fields) and the own realm's treaties, with their two files.
#pragma once

#include "world/Werkzeug.h"

#include <array>
#include <cstdint>
#include <string>

struct TReich {
    int32_t Nummer = 0;
    std::string Name; // at most 60 characters
    TPosition Ursprung = KeinePos;
};

constexpr int MinReich = -1;
constexpr int MaxReich = 100;
constexpr size_t ReichRecordGroesse = 92;
constexpr size_t VertragDateiGroesse = 101;

struct ReicheZustand {
    std::array<TReich, MaxReich - MinReich + 1> reiche; // index = realm number + 1
    TReich ausserhalb;                                  // what realm numbers out of range see
    int32_t ReichAnzahl = 0;
    std::array<uint8_t, VertragDateiGroesse> Vertraege{};
    bool ReicheGeaendert = false;
    bool initialisiert = false;
};

void InitReiche();
void ClrReich(int32_t i);
void ClrReiche();
void SetVertrag(int32_t i, uint8_t wert);
uint8_t GetVertrag(int32_t i);
bool LoadReiche(const std::string& name);
bool SaveReiche(const std::string& name);

// Entry i of the table (-1..100); outside that range an empty entry.
TReich& Reich(int32_t i);
bool ReichImBereich(int32_t i);
// A realm number a map field can hold (0 = nobody, up to MaxReich). The map stores it in seven
// bits; a number the game cannot have would come back as some other realm, so it is not written.
inline bool IstReichNr(int32_t r) {
    return r >= 0 && r <= MaxReich;
}
// The home field of realm i; KeinePos for realms outside the table.
TPosition ReichUrsprung(int32_t i);
int32_t& ReichAnzahl();
bool ReicheGeaendert();
