// What one hex field holds, and the game's terrain and height vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A set of hex sides 1..6: bit k stands for side k (1 north-east, 2 east, 3 south-east,
// 4 south-west, 5 west, 6 north-west).
using TSeiten = uint16_t;

constexpr TSeiten Seite(int k) {
    return static_cast<TSeiten>(1u << k);
}
constexpr bool HatSeite(TSeiten s, int k) {
    return (s & Seite(k)) != 0;
}
// The 6-bit mask of the map storage and the map file: bit k-1 for side k.
constexpr uint32_t SeitenMaske(TSeiten s) {
    return (s >> 1) & 0x3Fu;
}
constexpr TSeiten SeitenAusMaske(uint32_t m) {
    return static_cast<TSeiten>((m & 0x3Fu) << 1);
}

struct TFeld {
    uint8_t Gelaende = 0;
    uint8_t Hoehe = 0;
    uint8_t Ertrag = 0;
    uint8_t Bauwerk = 0;
    uint8_t Zustand = 0;
    TSeiten Strasse = 0;
    TSeiten Fluss = 0;
    TSeiten Wall = 0;
    TSeiten Bruecke = 0;
    int32_t Reich = 0;
    uint8_t HelpInfo = 0;
    uint8_t Gesegnet = 0;

    bool operator==(const TFeld& o) const {
        return Gelaende == o.Gelaende && Hoehe == o.Hoehe && Ertrag == o.Ertrag &&
               Bauwerk == o.Bauwerk && Zustand == o.Zustand && Strasse == o.Strasse &&
               Fluss == o.Fluss && Wall == o.Wall && Bruecke == o.Bruecke && Reich == o.Reich &&
               HelpInfo == o.HelpInfo && Gesegnet == o.Gesegnet;
    }
    bool operator!=(const TFeld& o) const { return !(*this == o); }
};

namespace Gel {
constexpr uint8_t Wasser = 0, Tiefsee = 1, Strudel = 2, Riff = 3, Ebene = 4, Wald = 5, Steppe = 6,
                  Wueste = 7, Eis = 8, Vulkan = 9, Eiswueste = 10, Sumpf = 11, Dschungel = 12,
                  Unbekannt = 13;
}
constexpr int GelaendeAnzahl = 14;
constexpr int HoehenAnzahl = 9;
constexpr uint8_t HoeheRand = 8;

// A field with terrain "Unbekannt" at "Höhe Rand": the content of a fresh map storage and what
// a position outside the map reads as. A constant rather than a variable set up at start-up, so
// that static data of other files may copy it whatever their order of initialisation.
constexpr TFeld MakeUnbekanntFeld() {
    TFeld f;
    f.Gelaende = Gel::Unbekannt;
    f.Hoehe = HoeheRand;
    return f;
}
inline constexpr TFeld UnbekanntFeld = MakeUnbekanntFeld();

// Names in the Windows code page.
const std::string& GelaendeName(int gelaende);
const std::string& HoehenName(int hoehe);
// The three-letter code of a terrain at a height; empty where the game has none.
const std::string& GelaendeCode(int gelaende, int hoehe);

void ReadGelaende(std::string& s, uint8_t& gelaende, uint8_t& hoehe, bool& err);
void ReadGelaende(std::string_view& s, uint8_t& gelaende, uint8_t& hoehe, bool& err);

// Trace log lines with the terrain, height, yield and realm of a field.
void LogFeld(uint8_t quelle, const TFeld& f);
