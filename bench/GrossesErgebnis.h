// Large generated turn results of realm 7, for the benchmarks and the kill test.
//
// Own armies that each report their field, six neighbour fields and the foreign armies in view,
// for all thirteen weeks; every second one also sees an army of unknown number. The text grows
// linearly with the number of own armies (about 4.5 kB each). The armies stand on a grid of
// fields (own-realm coordinates) that the form fits to the map the result is evaluated on.
#pragma once

#include "tools/StringTool.h"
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
    // Every this many own armies one sees an army of unknown number each week. The default keeps
    // 13 weeks of 1,000 own armies below the number of unknown armies a result may add, so that
    // every sighting is taken and the work grows with the text.
    int unbekanntJede = 2;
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
            t += "A: 03.H.L " + std::to_string(i) + " 900";
            if (i % f.unbekanntJede == 0) t += " 03.K.M ??? 200";
            t += "\r\n";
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

// A text in the result's DOS code page, as the game writes it.
inline std::string DosText(const char* utf8) {
    return WinToDos(W(utf8));
}

// The sections between the weeks and the closing army table as a result has them, growing with
// the own armies: foreign armies seen on own territory, yields, treaties, the realm's buildings
// with their capacities and the treasury.
inline std::string EndAbschnitte(const ErgebnisForm& f) {
    auto pos = [&f](int i) {
        int x = (i % f.spalten) * f.abstand + f.x0 + LetzteZugWoche;
        int y = ((i / f.spalten) % f.zeilen) * f.abstand + f.y0;
        return std::to_string(x) + "/" + std::to_string(y);
    };
    std::string t = "\r\nZum Ende des Zuges:\r\n\r\nSichtungen auf eigenem Gebiet:\r\n";
    for (int i = 10; i <= f.eigeneArmeen; i += 10)
        t += "Feld " + pos(i) + ":\r\nA: 05.K.L " + std::to_string(i) + " 30\r\n";
    t += "\r\n" + DosText("Erträge:\r\n");
    for (int i = 1; i <= f.eigeneArmeen; i += 10)
        t += "[" + pos(i) + " bst 20] [" + pos(i + 1) + " hst 40]\r\n";
    t += "\r\n" + DosText("Verträge:\r\nP: 12\r\nA: 3\r\nA: 5\r\n\r\n");
    t += "Bauwerke des Reiches:\r\n";
    for (int i = 5; i <= f.eigeneArmeen; i += 50)
        t += "- Burg Wacht" + std::to_string(i) + " in " + pos(i) + "\r\n";
    t += "\r\n" + DosText("Rüstkapazitäten:\r\n");
    for (int i = 5; i <= f.eigeneArmeen; i += 50)
        t += "Burg Wacht" + std::to_string(i) + ": " + pos(i) + " 100 (intakt)\r\n";
    t += "\r\nReichsschatz : 5000 Gold\r\n\r\n";
    return t;
}

// The benchmarks' result: turn 12 on a 400 x 200 world around its capital, with every section.
inline std::string Ergebnis(int eigeneArmeen) {
    ErgebnisForm f;
    f.eigeneArmeen = eigeneArmeen;
    f.vorArmeeTabelle = EndAbschnitte(f);
    f.schluss = DosText("\r\nAbgabe des nächsten Spielzuges bis spätestens zum 01.08.1997, 18 "
                        "Uhr!\r\n\r\n");
    return ErgebnisText(f);
}
