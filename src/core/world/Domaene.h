// Named values of the game and the program that every layer shares: the weeks of a turn, which
// armies the map labels, the program status and the map window's modes.
#pragma once

#include <cstdint>

// A turn is recorded for 15 week indexes: the start position, the 13 weeks of the turn and the end
// position.
constexpr int StartWoche = 0;
constexpr int ErsteZugWoche = 1;
constexpr int LetzteZugWoche = 13;
constexpr int EndWoche = 14;
constexpr int Wochen = 15;

constexpr bool GueltigeWoche(int woche) {
    return woche >= StartWoche && woche <= EndWoche;
}

// Which armies the army layer labels: a byte of two bits, as stored in the program state.
namespace ArmeeAnzeige {
constexpr uint8_t Keine = 0;
constexpr uint8_t Eigene = 1; // bit 0: the own realm's armies
constexpr uint8_t Fremde = 2; // bit 1: every other realm's armies
constexpr uint8_t Alle = Eigene | Fremde;
} // namespace ArmeeAnzeige

// The program status: normal operation, or the map is being edited by hand.
enum class ProgrammStatus : uint8_t { Normal = 0, KarteAendern = 1 };

// The map window's mode: viewing, or one of the nine edit modes of map editing.
enum class KartenModus : uint8_t {
    Ansehen = 0,
    Hoehe = 1,
    Gelaende = 2,
    Bauwerk = 3,
    Reich = 4,
    Ertrag = 5,
    Strasse = 6,
    Bruecke = 7,
    Wall = 8,
    Fluss = 9,
};
constexpr int KartenModusAnzahl = 10;
