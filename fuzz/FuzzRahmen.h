// The frame of every fuzz target: each input runs in a fresh session (TestSitzung) in a fresh
// temporary working directory, with silent messages; and the helpers the targets share.
#pragma once

#include "TestSitzung.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

// AddressSanitizer keeps freed memory aside (256 MB by default) before it gives it out again; each
// input's session allocates and frees a few hundred kilobytes, so with the default every input
// works on fresh pages, and the page faults cost more than the input. 16 MB still hold the memory
// of many inputs back from reuse.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

// Larger inputs say nothing new about a reader and only slow the search down.
constexpr size_t MaxEingabe = size_t(1) << 20;

// Several files in one input are separated by this line.
inline const std::string DateiTrenner = "\n--8<--\n";

// The input split at DateiTrenner; always at least one part.
inline std::vector<std::string> Teile(const uint8_t* daten, size_t groesse) {
    const std::string alles(reinterpret_cast<const char*>(daten), groesse);
    std::vector<std::string> teile;
    size_t von = 0;
    for (size_t p; (p = alles.find(DateiTrenner, von)) != std::string::npos;) {
        teile.push_back(alles.substr(von, p - von));
        von = p + DateiTrenner.size();
    }
    teile.push_back(alles.substr(von));
    return teile;
}

// Whether a map file declares between 2^13 fields (four times the sample world) and the largest map
// the program accepts: such maps are read by the same code as small ones, only slower by their
// size (every field is stored, and a marked one becomes a building), so the targets skip them;
// larger ones still reach the out-of-memory report.
inline bool GrosseKarte(const std::string& karte) {
    if (karte.size() < 8 || karte.compare(0, 4, "V2.0") != 0) return false;
    const auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(karte[i])); };
    const int64_t h = static_cast<int32_t>((b(4) << 24) | (b(5) << 16) | (b(6) << 8) | b(7));
    if (h <= 0) return false;
    const int64_t n = 2 * h * h;
    return n > (int64_t(1) << 13) && n <= MaxFelder;
}

// A broken property of the readers (not a sanitizer finding) is a crash for the fuzzer too.
inline void Pruefe(bool bedingung, const char* was) {
    if (bedingung) return;
    std::fprintf(stderr, "Fuzz-Pruefung verletzt: %s\n", was);
    std::abort();
}

// The building register as a sorted list of everything a building file keeps of it: the list
// order is not kept by a save and a load (each load puts the records at the head).
using BauwerkWerte = std::tuple<int32_t, int32_t, int32_t, int32_t, int, std::string, int, int32_t,
                                int32_t, int, int32_t>;
inline std::vector<BauwerkWerte> BauwerkListe() {
    std::vector<BauwerkWerte> liste;
    TBauwerk b;
    for (ErstesBauwerk(b); !IstLeer(b); NaechstesBauwerk(b, b))
        liste.emplace_back(b.Pos.X, b.Pos.Y, b.Pos.RelX, b.Pos.RelY, b.Typ, b.Name, b.Zustand,
                           b.Ruestung, b.Bauzeit, b.NeuBau, b.WTOCode);
    Pruefe(liste.size() == BauwerkAnzahl(), "walking the building register misses buildings");
    std::sort(liste.begin(), liste.end());
    return liste;
}
