// Pieces the benchmark programs share: a fixed pseudo-random sequence, so that every run builds
// the same world, and the one session a benchmark program binds for all of its runs.
#pragma once

#include "app/Programm.h"
#include "app/Sitzung.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A linear congruential sequence from a fixed seed; zufall(n) gives 0 .. n-1.
class Zufall {
public:
    explicit Zufall(uint32_t saat) : z_(saat) {}
    uint32_t operator()(uint32_t n) {
        z_ = z_ * 1103515245u + 12345u;
        return (z_ >> 16) % n;
    }

private:
    uint32_t z_;
};

// The session of a benchmark program, bound for the whole run and silent, with an empty world of
// breite x hoehe fields and the own realm's home at (hx, hy). neu is true on the first call only,
// when the caller fills the world. Without memory for the world the program ends.
inline Sitzung& BenchSitzung(int breite, int hoehe, int eigen, int hx, int hy, bool& neu) {
    static Sitzung s;
    static bool fertig = false;
    neu = !fertig;
    if (fertig) return s;
    fertig = true;
    static SitzungBinden bindung(s);
    s.konsole.stumm = true;
    if (!NeueWelt(breite, hoehe, eigen, hx, hy)) {
        std::fprintf(stderr, "FEHLER: keine Welt von %d x %d Feldern\n", breite, hoehe);
        std::exit(1);
    }
    return s;
}
