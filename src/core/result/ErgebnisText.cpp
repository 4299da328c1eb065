// A turn result in memory, the one read cursor that every section reader shares, and progress.
//
// The section readers never seek backwards except to the start of the last line read
// (ZeilenStart) or to where a failed search began: a failed search leaves the cursor where it
// was, and a successful one lets the next search start at the line it found.
#include "result/ErgebnisText.h"

#include "result/ErgebnisZustand.h"
#include "tools/Dienste.h"
#include "tools/Logfile.h"
#include "tools/StringTool.h"

namespace {
ErgebnisZustand& E() {
    return AktErgebnis();
}
} // namespace

void SetzePos(TErgebnisText& t, int32_t pos) {
    if (pos >= 0 && pos < t.Groesse) t.LesePos = pos;
}

int32_t HolePos(const TErgebnisText& t) {
    return t.LesePos;
}

bool TextEnde(const TErgebnisText& t) {
    return !t.geladen || t.LesePos >= t.Groesse || t.LesePos < 0;
}

std::string LeseZeile(TErgebnisText& t) {
    E().ZeilenStart = t.LesePos;
    std::string zeile;
    if (TextEnde(t)) return zeile;
    const char* daten = t.Daten.data();
    int32_t ende = t.LesePos;
    while (ende < t.Groesse && daten[ende] != '\n') ++ende;
    zeile.resize(static_cast<size_t>(ende - t.LesePos));
    const unsigned char* tab = DosToWinTabelle();
    size_t n = 0;
    for (int32_t i = t.LesePos; i < ende; ++i) {
        unsigned char c = static_cast<unsigned char>(daten[i]);
        if (c == '\r') continue;
        zeile[n++] = c == '\t' ? ' ' : static_cast<char>(tab[c]);
    }
    zeile.resize(n);
    t.LesePos = ende < t.Groesse ? ende + 1 : ende;
    return zeile;
}

bool SucheText(TErgebnisText& t, const std::string& nadel, std::string& zeile) {
    constexpr uint8_t q = LogQuelle::Ergebnis;
    Log(q, "SucheText");
    Log(q, "Text: " + nadel);
    SetzePos(t, E().ZeilenStart);
    E().SuchStart = HolePos(t);
    do {
        zeile = LeseZeile(t);
        if (zeile.find(nadel) != std::string::npos) {
            Log(q, "Gefunden in: " + zeile);
            return true;
        }
    } while (!TextEnde(t));
    SetzePos(t, E().SuchStart);
    E().ZeilenStart = E().SuchStart;
    Log(q, "Nicht gefunden");
    return false;
}

bool SucheText(TErgebnisText& t, const std::string& nadel) {
    std::string zeile;
    return SucheText(t, nadel, zeile);
}

void Prozent(int32_t schritt) {
    Log(LogQuelle::Ergebnis, "Prozent");
    if (schritt < 0)
        E().Fortschritt = 0;
    else
        E().Fortschritt += schritt;
    AktDienste().ui->Fortschritt(E().Fortschritt);
}
