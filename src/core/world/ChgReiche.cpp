// The realm table (names, home fields) and the own realm's treaties, with their two files.
#include "world/ChgReiche.h"

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "world/WeltZustand.h"

#include <algorithm>
#include <cstring>

namespace {
ReicheZustand& R() {
    return AktWelt().reiche;
}

// Writes a position as 24 bytes: X, Y, RelX and RelY as 32-bit little-endian values at 0, 4, 8 and
// 12, Ri at byte 16, zero bytes at 17..19, and Reich at 20. PositionAusBytes reads this same
// layout, so the two must change together.
void PositionZuBytes(const TPosition& p, unsigned char* b) {
    PutLE32(b, p.X);
    PutLE32(b + 4, p.Y);
    PutLE32(b + 8, p.RelX);
    PutLE32(b + 12, p.RelY);
    b[16] = p.Ri;
    b[17] = b[18] = b[19] = 0;
    PutLE32(b + 20, p.Reich);
}

TPosition PositionAusBytes(const unsigned char* b) {
    TPosition p;
    p.X = GetLE32(b);
    p.Y = GetLE32(b + 4);
    p.RelX = GetLE32(b + 8);
    p.RelY = GetLE32(b + 12);
    p.Ri = b[16];
    p.Reich = GetLE32(b + 20);
    return p;
}
// The highest realm whose record is to be written: ReichAnzahl, or a higher realm that still
// holds a record. An evaluation counts the realms anew from what the result names; a realm it
// does not name keeps its name and home field in the file.
int32_t HoechstesBelegtesReich() {
    // The clamp keeps a damaged count inside 0..100. For example, with ReichAnzahl 5 and entry 7
    // still holding Nummer 7, the result is 7 and records 0..7 are written. A higher entry whose
    // Nummer differs from its index does not count.
    int32_t bis = std::clamp<int32_t>(R().ReichAnzahl, 0, MaxReich);
    for (int32_t k = MaxReich; k > bis; --k) {
        // The array index is the realm number minus MinReich, so realm -1 sits at index 0.
        const TReich& r = R().reiche[static_cast<size_t>(k - MinReich)];
        if (r.Nummer == k) return k;
    }
    return bis;
}
} // namespace

bool ReichImBereich(int32_t i) {
    return i >= MinReich && i <= MaxReich;
}

TReich& Reich(int32_t i) {
    // Every out-of-range call resets the shared spare entry and returns it. Anything written
    // through that reference is lost at the next out-of-range call.
    if (!ReichImBereich(i)) {
        R().ausserhalb = TReich{};
        return R().ausserhalb;
    }
    return R().reiche[static_cast<size_t>(i - MinReich)];
}

TPosition ReichUrsprung(int32_t i) {
    return ReichImBereich(i) ? Reich(i).Ursprung : KeinePos;
}

int32_t& ReichAnzahl() {
    return R().ReichAnzahl;
}
bool ReicheGeaendert() {
    return R().ReicheGeaendert;
}

void InitReiche() {
    // Runs once per world state. The flag is set before ClrReiche is called, which ends the mutual
    // call between ClrReiche and InitReiche.
    if (R().initialisiert) return;
    R().initialisiert = true;
    R().ReichAnzahl = 0;
    for (int i = 0; i <= 100; ++i) R().Vertraege[static_cast<size_t>(i)] = 0;
    int32_t eigen = AktWelt().programm.EigenesReich;
    // Only the own realm's treaty entry is given the value 2, and only when its number lies in
    // 0..100.
    if (eigen >= 0 && eigen <= 100) R().Vertraege[static_cast<size_t>(eigen)] = 2;
    Reich(0).Ursprung = KeinePos;
    ClrReiche();
    // The clearing above marked the table changed; a freshly set up table counts as unchanged.
    R().ReicheGeaendert = false;
}

void ClrReich(int32_t i) {
    if (i < 0 || i > 100) return;
    // Only clearing the highest counted realm lowers the count, and only by one. ClrReiche
    // therefore sets the count to 0 after its loop.
    if (i == R().ReichAnzahl) R().ReichAnzahl -= 1;
    TReich& r = Reich(i);
    r.Nummer = 0;
    r.Name.clear();
    r.Ursprung = KeinePos;
    R().ReicheGeaendert = true;
    SetKarteGeaendert(true);
}

void ClrReiche() {
    InitReiche();
    // Only realms 1..100 are cleared; entries -1 and 0 keep their contents.
    for (int32_t i = 1; i <= 100; ++i) ClrReich(i);
    R().ReichAnzahl = 0;
}

void SetVertrag(int32_t i, uint8_t wert) {
    if (i < 0 || i > 100) return;
    R().Vertraege[static_cast<size_t>(i)] = wert;
    R().ReicheGeaendert = true;
    SetKarteGeaendert(true);
}

uint8_t GetVertrag(int32_t i) {
    if (i < 0 || i > 100) return 0;
    return R().Vertraege[static_cast<size_t>(i)];
}

bool LoadReiche(const std::string& name) {
    Log(LogQuelle::ChgReiche, "LoadReiche");
    InitReiche();
    ClrReiche();
    if (DateiExistiert(name + ".rch")) {
        LeseDatei f(name + ".rch");
        // A file that exists but does not open is handed to BehalteUngelesen with its error.
        if (!f.Offen()) BehalteUngelesen(name + ".rch", f.Fehler());
        unsigned char b[ReichRecordGroesse];
        // Record k of the file fills entry k, starting at realm 0, so entry -1 is never read.
        // Reading stops after 101 records or at the first short read. ReichAnzahl ends as the
        // highest k whose record carries its own number.
        for (int32_t k = 0; k <= 100 && f.Lesen(b, sizeof b); ++k) {
            TReich& r = Reich(k);
            r.Nummer = GetLE32(b);
            // The length byte is capped at 60, so the name is taken from bytes 5..64 at most.
            size_t laenge = std::min<size_t>(b[4], 60);
            r.Name.assign(reinterpret_cast<const char*>(b + 5), laenge);
            r.Ursprung = PositionAusBytes(b + 68);
            if (r.Nummer == k) R().ReichAnzahl = k;
        }
    }
    if (DateiExistiert(name + ".vtr")) {
        LeseDatei f(name + ".vtr");
        if (!f.Offen()) BehalteUngelesen(name + ".vtr", f.Fehler());
        // A short file gives the treaties it holds; the rest stay as cleared.
        for (size_t i = 0; i < VertragDateiGroesse; ++i) {
            unsigned char v;
            if (!f.Lesen(&v, 1)) break;
            R().Vertraege[i] = v;
        }
    }
    IOResult(); // errors of these two files are not reported
    R().ReicheGeaendert = false;
    return true;
}

bool SaveReiche(const std::string& name) {
    Log(LogQuelle::ChgReiche, "SaveReiche");
    InitReiche();
    {
        SchreibDatei f(name + ".rch");
        for (int32_t k = 0, bis = HoechstesBelegtesReich(); k <= bis; ++k) {
            const TReich& r = Reich(k);
            // Zeroing the buffer leaves unused name bytes and bytes 65..67 at zero; the position
            // fills bytes 68..91.
            unsigned char b[ReichRecordGroesse] = {};
            PutLE32(b, r.Nummer);
            size_t laenge = std::min<size_t>(r.Name.size(), 60);
            b[4] = static_cast<unsigned char>(laenge);
            std::memcpy(b + 5, r.Name.data(), laenge);
            PositionZuBytes(r.Ursprung, b + 68);
            f.Schreiben(b, sizeof b);
        }
        f.Schliessen();
    }
    {
        SchreibDatei f(name + ".vtr");
        f.Schreiben(R().Vertraege.data(), VertragDateiGroesse);
        f.Schliessen();
    }
    IOResult();
    // Every path returns true.
    R().ReicheGeaendert = false;
    return true;
}
