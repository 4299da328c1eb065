// Before an evaluation changes anything: is the file a turn result, of this realm, and newer?
#include "result/ErgebnisPruefung.h"

#include "tools/StringTool.h"

#include <algorithm>
#include <cstring>

namespace {
// The line [anfang, ende) of the data holds the needle.
bool Enthaelt(const char* anfang, const char* ende, const char* nadel) {
    const size_t n = std::strlen(nadel);
    return std::search(anfang, ende, nadel, nadel + n) != ende;
}

// The first word is passed over, then the number is read, as the header readers do.
int32_t ZahlNachWort(const char* anfang, const char* ende) {
    std::string zeile(anfang, ende);
    bool err = false;
    std::string wort;
    ReadWord(zeile, err, wort);
    err = false;
    const int32_t zahl = ReadInt(zeile, err);
    return err ? 0 : zahl;
}
} // namespace

ErgebnisKopf LeseErgebnisKopf(std::string_view daten) {
    ErgebnisKopf kopf;
    const char* p = daten.data();
    const char* ende = p + daten.size();
    while (p < ende && !kopf.spielzugZeile) {
        const char* nl = std::find(p, ende, '\n');
        const char* zeilenEnde = nl;
        if (zeilenEnde > p && zeilenEnde[-1] == '\r') --zeilenEnde;
        if (Enthaelt(p, zeilenEnde, "Spielzug:")) {
            kopf.spielzugZeile = true;
            kopf.spielzug = ZahlNachWort(p, zeilenEnde);
        } else if (!kopf.reichZeile && Enthaelt(p, zeilenEnde, "Reich ")) {
            kopf.reichZeile = true;
            kopf.reich = ZahlNachWort(p, zeilenEnde);
        }
        p = nl == ende ? ende : nl + 1;
    }
    return kopf;
}

std::string ErgebnisAblehnung(const std::string& datei, const ErgebnisKopf& kopf,
                              int32_t eigenesReich) {
    if (!kopf.spielzugZeile)
        return datei + " ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt.";
    if (!kopf.reichZeile)
        return datei + " ist kein Spielergebnis: die Zeile \"Reich\" vor \"Spielzug:\" fehlt.";
    if (eigenesReich > 0 && kopf.reich != eigenesReich)
        return datei + " ist das Ergebnis von Reich " + std::to_string(kopf.reich) +
               ", dies ist Reich " + std::to_string(eigenesReich) + ".";
    return std::string();
}

std::string AelteresErgebnisFrage(const std::string& datei, int32_t zug, int32_t letzterZug) {
    return datei + " ist Zug " + std::to_string(zug) + ", ausgewertet ist schon Zug " +
           std::to_string(letzterZug) + ". Trotzdem auswerten?";
}
