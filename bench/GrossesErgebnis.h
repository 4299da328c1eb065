// Large generated turn results of realm 7, for the benchmarks and the kill test.
//
// Own armies that each report their field, six neighbour fields and the foreign and unknown
// armies in view, for all thirteen weeks. The text grows linearly with the number of own armies
// (about 4.5 kB each). The armies stand on a grid of fields (own-realm coordinates) that the form
// fits to the map the result is evaluated on.
#pragma once

#include "world/Domaene.h"

#include <climits>
#include <cstdio>
#include <string>

struct ErgebnisForm {
    int eigeneArmeen = 1000;
    int spielzug = 12;
    // Army i stands in week w on X = (i % spalten) * abstand + x0 + w,
    // Y = ((i / spalten) % zeilen) * abstand + y0.
    int spalten = 60;
    int zeilen = INT_MAX;
    int abstand = 3;
    int x0 = -90;
    int y0 = -45;
    // Sections in the order of a result: treaties, buildings and treasury before the closing army
    // table, the deadline, messages and rumours after it (empty: none).
    std::string vorArmeeTabelle;
    std::string schluss;
};

inline std::string ErgebnisText(const ErgebnisForm& f) {
    std::string t;
    t.reserve(static_cast<size_t>(f.eigeneArmeen) * 4500);
    t += "Welt       : Velmoria\r\nReich 7 (Menschen): Velmor  Spieler: Bench Mark\r\n";
    t += "Spielzug: " + std::to_string(f.spielzug) + " Jahr: 3 Jahreszeit: Sommer\r\n";
    t += "Start Armeen:\r\n";
    auto pos = [&f](int i, int w) {
        int x = (i % f.spalten) * f.abstand + f.x0 + w;
        int y = ((i / f.spalten) % f.zeilen) * f.abstand + f.y0;
        return std::to_string(x) + "/" + std::to_string(y);
    };
    for (int i = 1; i <= f.eigeneArmeen; ++i)
        t += "K.L " + std::to_string(i) + " 150 " + pos(i, StartWoche) + "\r\n";
    t += "Ende Armeen\r\n";
    for (int w = ErsteZugWoche; w <= LetzteZugWoche; ++w) {
        char kopf[16];
        std::snprintf(kopf, sizeof kopf, "W%02d ;", w);
        t += std::string(kopf) + " Woche " + std::to_string(w) + "\r\nEreignisse:\r\n";
        for (int i = 1; i <= f.eigeneArmeen; i += 7)
            t += "K.L " + std::to_string(i) + ": Neue Anzahl: " + std::to_string(150 - w) + "\r\n";
        t += "Sichtungen:\r\n";
        for (int i = 1; i <= f.eigeneArmeen; ++i) {
            t += "K.L " + std::to_string(i) + ": " + pos(i, w) +
                 ": tla 7 --- 1:- 2:S 3:- 4:F 5:- 6:-\r\n";
            t += "A: 03.H.L " + std::to_string(i) + " 900 03.K.M ??? 200\r\n";
            for (int d = 1; d <= 6; ++d)
                t += "R" + std::to_string(d) + ": " + pos(i, w) + ": hwa 3 --- S\r\n";
            t += "A: 12.R.S " + std::to_string(i) + " 40\r\n";
        }
        t += "Sicht Ende\r\n";
    }
    t += f.vorArmeeTabelle;
    t += "Armee  Anzahl\r\n------\r\n";
    for (int i = 1; i <= f.eigeneArmeen; ++i)
        t += "K.L " + std::to_string(i) + " 140 0 tla " + pos(i, LetzteZugWoche) + " 140\r\n";
    t += f.schluss;
    return t;
}

// The benchmarks' result: turn 12 on a 400 x 200 world around its capital.
inline std::string Ergebnis(int eigeneArmeen) {
    ErgebnisForm f;
    f.eigeneArmeen = eigeneArmeen;
    return ErgebnisText(f);
}
