// What the result reader keeps for one run: the reader state shared by all section readers of one
// evaluation and the player information of the last result. The session binds it; the readers
// reach it through AktErgebnis().
#pragma once

#include "tools/Dienste.h"

#include <cstdint>
#include <string>

struct TSpielerInfo {
    std::string Spieler;
    std::string ReichName;
    int32_t ReichNr = 0;
    int32_t Spielzug = 0;
    int32_t Jahr = 0;
    std::string Jahreszeit;
    std::string Welt;
};

// The most armies without a known number that one result may add.
constexpr int32_t MaxUnbekannteArmeen = 10000;

struct ErgebnisZustand {
    int32_t ZeilenStart = 0;
    int32_t SuchStart = 0;
    int32_t Fortschritt = 0;
    int32_t NaechsteArmeeNr = 1;
    TSpielerInfo SpielerInfo;
    // During an evaluation the new ERGEBNIS.DAT is built here and written with the other world
    // files at the end; until then the key store is read from here.
    int32_t unbekannteArmeen = 0; // added by this evaluation
    bool begrenzt = false;        // armies were left out at a limit
    bool sammeln = false;
    std::string neuerSpeicher;
};

// The result reader's state of the bound session.
extern ErgebnisZustand* gebundenesErgebnis;
inline ErgebnisZustand& AktErgebnis() {
    if (!gebundenesErgebnis) OhneSitzung("Ergebnis");
    return *gebundenesErgebnis;
}
