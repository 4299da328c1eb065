// The thirteen windows of the program in their start-up order, with the names under which
// VelmHelp.cfg keeps their places.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class FensterArt : uint8_t {
    Main,      // TMainWin, the main window; its closing ends the program
    Karte,     // TMapWin, the map
    ModKarte,  // TModMapWin, map editing
    Info,      // TInfoWin, field information
    ModBau,    // TModBauWin, the building dialog
    Log,       // TLogWin, the log window
    Armee,     // TArmeeWin, the army list
    Edit,      // TEditWin, the turn editor
    Nachricht, // TNachrichtWin, the message viewer
    Geruecht,  // TGeruechtWin, the rumour viewer
    Kultur,    // TKulturWin, the culture viewer
    Vertrag,   // TVertragWin, the treaty viewer
    Bauwerk,   // TBauwerkWin, the building list
};
constexpr int FensterAnzahl = 13;

struct FensterAngabe {
    FensterArt art;
    const char* klasse;
    // The window's name in VelmHelp.cfg; null for a window that keeps the place of its form.
    const char* platzName;
    // The stored place is taken on every showing (else on the first one only).
    bool platzBeiJedemZeigen;
};

// All thirteen in the order in which they are created.
extern const std::array<FensterAngabe, FensterAnzahl> FensterReihe;

constexpr int Index(FensterArt art) {
    return static_cast<int>(art);
}
inline const FensterAngabe& Angabe(FensterArt art) {
    return FensterReihe[static_cast<std::size_t>(Index(art))];
}
