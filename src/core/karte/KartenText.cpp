// The texts of the map window: the info line for the field under the mouse and the caption.
#include "karte/KartenText.h"

#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Definitionen.h"
#include "world/WeltZustand.h"

#include <cstdio>

// Returned unchanged by KartenInfoZeile whenever the position has no field.
const char* const KartenInfoLeer = "---/--- ???   0%        0";

std::string KartenInfoZeile(const TPosition& pos) {
    if (!HatFeld(pos)) return KartenInfoLeer;
    const TFeld f = GetOFeld(pos);
    // Three blanks stand in for the building code when the field has no building.
    const std::string bau = f.Bauwerk != 0 ? BauwerkCode(f.Bauwerk) : std::string("   ");
    char zeile[160];
    // The printed X/Y come from AnzeigePos, not from pos itself; snprintf cuts the line at 159
    // characters.
    const TPosition gezeigt = AnzeigePos(pos);
    std::snprintf(zeile, sizeof zeile, "%03d/%03d %s %3d%% %s %s %2d %s", gezeigt.RelX,
                  gezeigt.RelY, GelaendeCode(f.Gelaende, f.Hoehe).c_str(), f.Ertrag, bau.c_str(),
                  ZustandZeichen(f.Zustand).c_str(), f.Reich, f.Gesegnet ? "S" : " ");
    return zeile;
}

const std::string& KartenModusWort(int modus) {
    static const std::string woerter[KartenModusAnzahl] = {
        "???",    W("Höhe"),   W("Geländeart"), "Bauwerk", "Reich",
        "Ertrag", W("Straße"), W("Brücke"),     "Wall",    W("Fluß")};
    // Only modes from Hoehe through Fluss index the table directly. Viewing mode and any other
    // value, negative ones included, fall back to the first entry.
    const bool bearbeiten = modus >= static_cast<int>(KartenModus::Hoehe) &&
                            modus <= static_cast<int>(KartenModus::Fluss);
    return bearbeiten ? woerter[modus] : woerter[0];
}

std::string KartenTitel(int modus) {
    const std::string& welt = Welt1().Name;
    if (modus == static_cast<int>(KartenModus::Ansehen))
        return welt + " " + Reich(AktWelt().programm.EigenesReich).Name + "  Woche " +
               std::to_string(AktWelt().programm.AktWoche);
    return welt + W(" Karte ändern: ") + KartenModusWort(modus);
}
