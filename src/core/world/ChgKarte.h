// The map in memory (8 bytes a field), field access by map coordinates, loading and saving a world.
#pragma once

#include "world/Definitionen.h"
#include "world/Werkzeug.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct TWelt {
    int32_t Nr = 0;
    std::string Name;
    int32_t Start = 0;
    int32_t Breite = 0;
    int32_t Hoehe = 0;
};

// The map storage of the one world: 8 bytes a field (see PackFeld).
struct KarteZustand {
    std::array<TWelt, 2> welten; // only index 1 is used
    int32_t WeltAnzahl = 0;
    int32_t FeldAnzahl = 0;
    std::unique_ptr<uint64_t[]> speicher;
    bool KarteGeaendert = false;
};

// The largest map the program accepts: 524 288 fields, a map of 1024 x 512 (the game's maps
// have up to 400 x 200). A map file may mark a building on every field, and each becomes a
// record of the building register, so this bound also keeps a small damaged or hostile file
// from making the program spend gigabytes and minutes. Anything larger is reported as too
// little memory rather than attempted.
constexpr int64_t MaxFelder = int64_t(1) << 19;

uint64_t PackFeld(const TFeld& f);
TFeld UnpackFeld(uint64_t wort);

int32_t FeldIndex(int32_t x, int32_t y);
void SetOFeld(int32_t x, int32_t y, const TFeld& feld);
void SetOFeld(const TPosition& p, const TFeld& feld);
TFeld GetOFeld(int32_t x, int32_t y);
TFeld GetOFeld(const TPosition& p);
// A fresh storage of n fields. False for a negative n (nothing happens) and, as the fatal error
// "too little memory", for no fields or more than MaxFelder; the map in memory is then kept.
[[nodiscard]] bool InitKarte(int32_t n);
void ClrKarte();
bool InitWelt(int32_t breite, int32_t hoehe);
int KartenFormat(const std::string& dateiName);
// Loads the world's map, realms and buildings. False when it could not: a raised error or a fatal
// error is then pending (see Geworfen, FatalAnstehend), or the format was refused with a message.
[[nodiscard]] bool LoadKarte(const std::string& name);
// Saves map, buildings and realms; false with a raised error pending when a file failed.
[[nodiscard]] bool SaveKarte(const std::string& name);

// Clears the help flags of every field of the storage at once; true when one was set.
bool LoescheHelpInfo();

const TWelt& Welt1();
bool KarteGeaendert();
void SetKarteGeaendert(bool wert);
