// Map coordinates and positions (map <-> own-realm coordinates, neighbours), plus file-name
// helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TPosition {
    int32_t X = 9999;
    int32_t Y = 9999;
    int32_t RelX = 9999;
    int32_t RelY = 9999;
    uint8_t Ri = 0;
    int32_t Reich = 0;
};

constexpr int32_t KeinFeld = 9999;
constexpr TPosition KeinePos{};

inline bool HatFeld(const TPosition& p) {
    return p.X != KeinFeld && p.Y != KeinFeld;
}

// The home field of the own realm, the origin of own-realm coordinates.
struct WerkzeugZustand {
    TPosition heimat = KeinePos;
};

bool NormPos(TPosition& p);
// The position of map field (x, y), normalised, with its own-realm coordinates.
TPosition FeldPos(int32_t x, int32_t y);
void MakeRel(TPosition& p);
void MakeAbs(TPosition& p);
// The position as it is shown: its own-realm coordinates taken again from its field, so that a
// field has one name (in rows an odd distance from home, 0/1 and 1/1 are one field, shown 1/1).
// A position without a field is returned as it is.
TPosition AnzeigePos(const TPosition& p);
void SetHome(const TPosition& p);
const TPosition& Heimat();
TPosition NachbarPos(const TPosition& p, int richtung);
int RichtungZu(const TPosition& a, const TPosition& b);
int GegenRichtung(int richtung);
bool GleichePos(const TPosition& a, const TPosition& b);
void ReadPos(std::string& s, bool& err, TPosition& p);
void ReadPos(std::string_view& s, bool& err, TPosition& p);
// A trace log line with the position's map and own-realm coordinates.
void LogPos(uint8_t quelle, const TPosition& p);

bool OnlyDigits(std::string& s);
std::string ExtractPName(const std::string& name);
std::string ExtractName(const std::string& name);
std::string CutExtension(const std::string& text);
