// A turn result in memory, the one read cursor that every section reader shares, and progress.
//
// The section readers never seek backwards except to the start of the last line read
// (ZeilenStart) or to where a failed search began: a failed search leaves the cursor where it
// was, and a successful one lets the next search start at the line it found.
#include "result/ErgebnisText.h"

#include "result/ErgebnisZustand.h"
#include "tools/Dienste.h"
#include "tools/Logfile.h"
#include "tools/StringTool.h"

#include <cstdint>
#include <cstring>

namespace {
ErgebnisZustand& E() {
    return AktErgebnis();
}

// Whether the n bytes at p hold no CR, no TAB and no byte of the upper half, so that the line
// can be taken as it is. Eight bytes are tested at a time: a line is read at least twice and
// tested byte by byte this took as long as splitting the text into lines.
bool Schlicht(const char* p, size_t n) {
    constexpr uint64_t eins = 0x0101010101010101ULL, hoch = 0x8080808080808080ULL;
    // Whether one of the eight bytes of v is 0.
    auto nullByte = [](uint64_t v) { return ((v - eins) & ~v & hoch) != 0; };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if ((w & hoch) != 0 || nullByte(w ^ (eins * '\r')) || nullByte(w ^ (eins * '\t')))
            return false;
    }
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '\r' || c == '\t' || c >= 0x80) return false;
    }
    return true;
}
} // namespace

void SetzePos(TErgebnisText& t, int32_t pos) {
    if (pos >= 0 && pos < t.Groesse) t.LesePos = pos;
}

int32_t HolePos(const TErgebnisText& t) {
    return t.LesePos;
}

bool TextEnde(const TErgebnisText& t) {
    return !t.geladen || t.LesePos >= t.Groesse || t.LesePos < 0;
}

std::string LeseZeile(TErgebnisText& t) {
    std::string zeile;
    LeseZeile(t, zeile);
    return zeile;
}

void LeseZeile(TErgebnisText& t, std::string& zeile) {
    E().ZeilenStart = t.LesePos;
    zeile.clear();
    if (TextEnde(t)) return;
    const char* daten = t.Daten.data() + t.LesePos;
    const size_t rest = static_cast<size_t>(t.Groesse - t.LesePos);
    const void* lf = std::memchr(daten, '\n', rest);
    const size_t laenge = lf ? static_cast<size_t>(static_cast<const char*>(lf) - daten) : rest;
    // Most lines are plain ASCII ending in CR: they are taken as they are. Any other byte that
    // the conversion changes (CR inside the line, TAB, a byte of the upper half) sends the line
    // through the table.
    size_t n = laenge;
    if (n > 0 && daten[n - 1] == '\r') --n;
    if (Schlicht(daten, n)) {
        zeile.assign(daten, n);
    } else {
        const unsigned char* tab = DosToWinTabelle();
        zeile.resize(laenge);
        size_t k = 0;
        for (size_t i = 0; i < laenge; ++i) {
            const unsigned char c = static_cast<unsigned char>(daten[i]);
            if (c == '\r') continue;
            zeile[k++] = c == '\t' ? ' ' : static_cast<char>(tab[c]);
        }
        zeile.resize(k);
    }
    t.LesePos += static_cast<int32_t>(lf ? laenge + 1 : laenge);
}

bool SucheText(TErgebnisText& t, const std::string& nadel, std::string& zeile) {
    constexpr uint8_t q = LogQuelle::Ergebnis;
    Log(q, "SucheText");
    Log(q, "Text: " + nadel);
    SetzePos(t, E().ZeilenStart);
    E().SuchStart = HolePos(t);
    do {
        zeile = LeseZeile(t);
        if (zeile.find(nadel) != std::string::npos) {
            Log(q, "Gefunden in: " + zeile);
            return true;
        }
    } while (!TextEnde(t));
    SetzePos(t, E().SuchStart);
    E().ZeilenStart = E().SuchStart;
    Log(q, "Nicht gefunden");
    return false;
}

bool SucheText(TErgebnisText& t, const std::string& nadel) {
    std::string zeile;
    return SucheText(t, nadel, zeile);
}

void Prozent(int32_t schritt) {
    Log(LogQuelle::Ergebnis, "Prozent");
    if (schritt < 0)
        E().Fortschritt = 0;
    else
        E().Fortschritt += schritt;
    AktDienste().ui->Fortschritt(E().Fortschritt);
}
