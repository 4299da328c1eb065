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
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
ErgebnisZustand& E() {
    return AktErgebnis();
}

// Where the line that starts at p ends (the index of its LF, or n when the text ends first), and
// where its first byte is that the conversion changes (CR, TAB, a byte of the upper half; n when
// there is none). One pass over the bytes, many at a time: every line is read twice, and finding
// the line end and testing its bytes apart took as long as splitting the text into lines.
struct ZeilenBlick {
    size_t laenge;
    size_t erstesSonder;
};

ZeilenBlick Ueberblick(const char* p, size_t n) {
    size_t sonder = n;
    size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time; a bit of a mask stands for a byte, the lowest for the first.
    const __m128i nl = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // A byte of the upper half has its top bit set already.
        const unsigned s = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, tab)), v)));
        if (s != 0 && sonder == n) sonder = i + static_cast<size_t>(__builtin_ctz(s));
        const unsigned lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)));
        if (lf != 0) return {i + static_cast<size_t>(__builtin_ctz(lf)), sonder};
    }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr uint64_t eins = 0x0101010101010101ULL, hoch = 0x8080808080808080ULL;
    // The lowest set bit marks the first byte of v that is 0 (bits above it may be set
    // wrongly, which never matters: only the first of each kind is taken).
    auto nullBytes = [](uint64_t v) { return (v - eins) & ~v & hoch; };
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        const uint64_t s = (w & hoch) | nullBytes(w ^ (eins * '\r')) | nullBytes(w ^ (eins * '\t'));
        if (s != 0 && sonder == n) sonder = i + static_cast<size_t>(__builtin_ctzll(s)) / 8;
        const uint64_t lf = nullBytes(w ^ (eins * '\n'));
        if (lf != 0) return {i + static_cast<size_t>(__builtin_ctzll(lf)) / 8, sonder};
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '\n') return {i, sonder};
        if (sonder == n && (c == '\r' || c == '\t' || c >= 0x80)) sonder = i;
    }
    return {n, sonder};
}
} // namespace

void SetzePos(TErgebnisText& t, int32_t pos) {
    if (pos >= 0 && pos < t.Groesse) t.LesePos = pos;
}

int32_t HolePos(const TErgebnisText& t) {
    return t.LesePos;
}

std::string LeseZeile(TErgebnisText& t) {
    std::string zeile;
    LeseZeile(t, zeile);
    return zeile;
}

void LeseZeile(TErgebnisText& t, std::string& zeile) {
    const std::string_view v = LeseZeileAnsicht(t, zeile);
    if (v.data() != zeile.data()) zeile.assign(v.data(), v.size());
}

std::string_view LeseZeileAnsicht(TErgebnisText& t, std::string& puffer) {
    E().ZeilenStart = t.LesePos;
    if (TextEnde(t)) {
        puffer.clear();
        return puffer;
    }
    const char* daten = t.Daten.data() + t.LesePos;
    const size_t rest = static_cast<size_t>(t.Groesse - t.LesePos);
    const ZeilenBlick blick = Ueberblick(daten, rest);
    const size_t laenge = blick.laenge;
    t.LesePos += static_cast<int32_t>(laenge < rest ? laenge + 1 : laenge);
    // Most lines are plain ASCII ending in CR: they are taken as they are. Any other byte that
    // the conversion changes (CR inside the line, TAB, a byte of the upper half) sends the line
    // through the table.
    size_t n = laenge;
    if (n > 0 && daten[n - 1] == '\r') --n;
    if (blick.erstesSonder >= n) return std::string_view(daten, n);
    const unsigned char* tab = DosToWinTabelle();
    puffer.resize(laenge);
    size_t k = 0;
    for (size_t i = 0; i < laenge; ++i) {
        const unsigned char c = static_cast<unsigned char>(daten[i]);
        if (c == '\r') continue;
        puffer[k++] = c == '\t' ? ' ' : static_cast<char>(tab[c]);
    }
    puffer.resize(k);
    return puffer;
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
