// Loading another map in place of the world in memory, from the map editing window.
#include "app/KarteWechsel.h"

#include "app/Sitzung.h"
#include "tools/ShowError.h"
#include "world/ChgKarte.h"

namespace {
// The reason a load failed, from the pending errors and messages of the session it ran in.
std::string Grund(Sitzung& s) {
    if (const std::optional<uint8_t> fatal = NimmFatal()) return FatalMeldung(*fatal);
    if (std::string m = NimmGeworfenMeldung(); !m.empty()) return m;
    if (!s.konsole.meldungen.empty()) return s.konsole.meldungen.back();
    return "FEHLER: Die Karte kann nicht geladen werden";
}
} // namespace

bool KarteWechseln(const std::string& name, std::string& meldung) {
    Sitzung& akt = Akt();
    {
        Sitzung probe;
        probe.konsole.stumm = true;
        probe.programm.EigenesReich = akt.programm.EigenesReich;
        probe.programm.verzeichnisBearbeitet = true;
        SitzungBinden bindung(probe);
        if (!LoadKarte(name) || Geworfen() || FatalAnstehend()) {
            meldung = Grund(probe);
            return false;
        }
    }
    if (!LoadKarte(name)) {
        meldung = Grund(akt);
        return false;
    }
    // The start-up files read again while loading name the world of WELT.DAT; the world in
    // memory is the loaded one, and it is saved under its own name.
    akt.programm.WeltName = name;
    return true;
}
