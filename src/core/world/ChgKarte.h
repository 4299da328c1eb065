// The map in memory (8 bytes a field), field access by map coordinates, loading and saving a world.
#pragma once

#include "tools/Dienste.h"
#include "tools/Logfile.h"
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

// The map of the bound session (bound together with it; see SitzungBinden).
extern KarteZustand* gebundeneKarte;
inline KarteZustand& AktKarte() {
    if (!gebundeneKarte) OhneSitzung("Welt");
    return *gebundeneKarte;
}

// The field accessors are defined here, in line: the result reader, the map file writer and the
// map drawing call them for every field they touch, and a call with its log test, index and
// (un)packing out of line cost several times the access itself.
inline uint64_t PackFeld(const TFeld& f) {
    const uint32_t w0 = (f.Bauwerk & 0xFu) | (uint32_t(f.Zustand & 0x3u) << 4) |
                        (SeitenMaske(f.Strasse) << 6) | (SeitenMaske(f.Bruecke) << 12) |
                        (SeitenMaske(f.Wall) << 18) | (SeitenMaske(f.Fluss) << 24);
    const uint32_t w1 = (f.Gelaende & 0xFu) | (uint32_t(f.Hoehe & 0xFu) << 4) |
                        (uint32_t(f.Ertrag & 0x7Fu) << 8) | ((uint32_t(f.Reich) & 0x7Fu) << 15) |
                        (uint32_t(f.HelpInfo & 0x7u) << 22) | (uint32_t(f.Gesegnet & 0x1u) << 25);
    return (uint64_t(w1) << 32) | w0;
}

inline TFeld UnpackFeld(uint64_t wort) {
    const uint32_t w0 = static_cast<uint32_t>(wort);
    const uint32_t w1 = static_cast<uint32_t>(wort >> 32);
    TFeld f;
    f.Bauwerk = w0 & 0xFu;
    f.Zustand = (w0 >> 4) & 0x3u;
    f.Strasse = SeitenAusMaske(w0 >> 6);
    f.Bruecke = SeitenAusMaske(w0 >> 12);
    f.Wall = SeitenAusMaske(w0 >> 18);
    f.Fluss = SeitenAusMaske(w0 >> 24);
    f.Gelaende = w1 & 0xFu;
    f.Hoehe = (w1 >> 4) & 0xFu;
    f.Ertrag = (w1 >> 8) & 0x7Fu;
    f.Reich = static_cast<int32_t>((w1 >> 15) & 0x7Fu);
    f.HelpInfo = (w1 >> 22) & 0x7u;
    f.Gesegnet = (w1 >> 25) & 0x1u;
    return f;
}

// The storage index of map field (x, y), x taken round the world; -1 when there is none.
inline int32_t FeldIndex(int32_t x, int32_t y) {
    const TWelt& w = AktKarte().welten[1];
    if (y < 0 || y >= w.Hoehe || w.Breite <= 0) return -1;
    int32_t xw = x;
    // A division only for the x that lie beyond the map's edges.
    if (xw < 0 || xw >= w.Breite) {
        xw %= w.Breite;
        if (xw < 0) xw += w.Breite;
    }
    const int64_t i = int64_t(w.Start) + int64_t(y) * w.Breite + xw;
    return i > INT32_MAX ? -1 : static_cast<int32_t>(i);
}

// Where a storage word keeps a field's HelpInfo (three bits, see PackFeld).
constexpr int HelpInfoBit = 32 + 22;
constexpr uint64_t HelpInfoMaske = uint64_t(0x7u) << HelpInfoBit;

// For loops that read or change a few bits of many fields: the storage word of map field (x, y),
// or nullptr where the map stores no such field. Such an access is not logged: while the map's
// log source is on, a loop takes GetOFeld and SetOFeld instead, so that the log shows every
// access. A loop that changes a word marks the map as changed (SetKarteGeaendert), as SetOFeld
// does.
inline uint64_t* FeldWort(int32_t x, int32_t y) {
    const int32_t i = FeldIndex(x, y);
    KarteZustand& k = AktKarte();
    return i >= 0 && k.speicher && i < k.FeldAnzahl ? &k.speicher[static_cast<size_t>(i)] : nullptr;
}

// The trace lines of a field access (name, map coordinates, the field); only called while the
// map's log source is on.
void LogFeldZugriff(const char* name, int32_t x, int32_t y, const TFeld& f);

inline void SetOFeld(int32_t x, int32_t y, const TFeld& feld) {
    if (LogAktiv(LogQuelle::ChgKarte)) LogFeldZugriff("SetOFeld", x, y, feld);
    const int32_t i = FeldIndex(x, y);
    if (i < 0) return;
    KarteZustand& k = AktKarte();
    if (k.speicher && i < k.FeldAnzahl) k.speicher[static_cast<size_t>(i)] = PackFeld(feld);
    k.KarteGeaendert = true;
}

inline void SetOFeld(const TPosition& p, const TFeld& feld) {
    SetOFeld(p.X, p.Y, feld);
}

inline TFeld GetOFeld(int32_t x, int32_t y) {
    const int32_t i = FeldIndex(x, y);
    TFeld f;
    if (i < 0) {
        f = UnbekanntFeld;
    } else {
        const KarteZustand& k = AktKarte();
        if (k.speicher && i < k.FeldAnzahl) f = UnpackFeld(k.speicher[static_cast<size_t>(i)]);
    }
    if (LogAktiv(LogQuelle::ChgKarte)) LogFeldZugriff("GetOFeld", x, y, f);
    return f;
}

inline TFeld GetOFeld(const TPosition& p) {
    return GetOFeld(p.X, p.Y);
}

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
