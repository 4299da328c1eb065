// The window places in VelmHelp.cfg: read when a window is shown, written anew at the exit.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TFensterPlatz {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0, ClientWidth = 0, ClientHeight = 0;
    bool operator==(const TFensterPlatz& o) const {
        return Left == o.Left && Top == o.Top && Width == o.Width && Height == o.Height &&
               ClientWidth == o.ClientWidth && ClientHeight == o.ClientHeight;
    }
};

extern const char* const PrefsDatei; // "VelmHelp.cfg"

// The nine windows whose places are kept, in the order the exit writes them.
const std::vector<std::string>& FensterNamen();

// The place VelmHelp.cfg keeps for a window (the last line that names it), or the default.
TFensterPlatz GespeicherterFensterPlatz(const std::string& name, const TFensterPlatz& vorgabe);
// The place moved onto a screen of the given size as far as it can: left and top are not negative,
// and the right or bottom edge is inside the screen unless the window is larger than the screen.
// Width and height stay.
TFensterPlatz PlatzAufSchirm(TFensterPlatz platz, int32_t bildschirmBreite,
                             int32_t bildschirmHoehe);
// The stored place of a window (the default when there is none), kept on a screen of the given
// size.
TFensterPlatz HoleFensterPlatz(const std::string& name, const TFensterPlatz& vorgabe,
                               int32_t bildschirmBreite, int32_t bildschirmHoehe);
// Appends the place of a window; "Main" starts the file anew.
void SichereFensterPlatz(const std::string& name, const TFensterPlatz& platz);
// Writes the places of all windows in one step: the file is replaced whole or not at all.
void SichereFensterPlaetze(const std::vector<std::pair<std::string, TFensterPlatz>>& plaetze);
