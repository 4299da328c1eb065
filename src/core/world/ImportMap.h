// The "V2.0" map file: big-endian runs of field records, with the buildings marked on the fields.
#pragma once

#include "world/Definitionen.h"

#include <cstdint>
#include <string>
#include <vector>

class LeseDatei;
class SchreibDatei;

// Terrain code of the file <-> terrain and height (0 for combinations without a code).
int KartenCodeVon(uint8_t gelaende, uint8_t hoehe);
void GelaendeAusKartenCode(int code, uint8_t& gelaende, uint8_t& hoehe);
int ErtragCodeVon(int ertrag);
int ErtragAusCode(int code);
int DateiBauCodeVon(int typ);
int BauTypAusDateiCode(int code);

uint64_t FeldRecordAusFeld(const TFeld& f); // A in the high word, B in the low word
// The same for a field's storage word (see PackFeld); its help bits are no part of the record.
uint64_t FeldRecordAusWort(uint64_t wort);
TFeld FeldAusRecord(uint32_t a, uint32_t b);

// False when the file is missing or not of this format, with a raised error pending when it could
// not be read, or with the fatal error "too little memory" pending when its map is too large.
[[nodiscard]] bool LoadKarteVelm(const std::string& name);

// A building marked on a field of the map file: the field, the building's type and state.
struct KartenBauwerk {
    int32_t x = 0, y = 0;
    uint8_t typ = 0, zustand = 0;
};
// LoadKarteVelm that keeps the map's buildings in merken, in the order it would register them,
// instead of registering them: a building file read next replaces them all, so they are
// registered (KartenBauwerkeEintragen) only when none does.
[[nodiscard]] bool LoadKarteVelm(const std::string& name, std::vector<KartenBauwerk>& merken);
// Registers the kept buildings as LoadKarteVelm would have, with the current home position.
void KartenBauwerkeEintragen(const std::vector<KartenBauwerk>& bauwerke);
[[nodiscard]] bool WriteKarte(const std::string& name);
