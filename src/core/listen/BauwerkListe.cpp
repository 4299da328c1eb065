// The lines of the building list: filtered by type, owner and build time, grouped by type.
#include "listen/BauwerkListe.h"

#include "world/ChgKarte.h"
#include "world/WeltZustand.h"

#include <cstdio>

// Maps a building type onto its checkbox. Erleuchtet, Finster and Heilig share the temple-city
// box, and any other type counts as not selected.
bool BauwerkAuswahl::TypGewaehlt(int typ) const {
    switch (typ) {
    case Bau::Burg:
        return boxen[static_cast<int>(BauBox::Burg)];
    case Bau::Stadt:
        return boxen[static_cast<int>(BauBox::Stadt)];
    case Bau::Festung:
        return boxen[static_cast<int>(BauBox::Festung)];
    case Bau::Hauptstadt:
        return boxen[static_cast<int>(BauBox::Hauptstadt)];
    case Bau::Erleuchtet:
    case Bau::Finster:
    case Bau::Heilig:
        return boxen[static_cast<int>(BauBox::Tempelstadt)];
    case Bau::Tempel:
        return boxen[static_cast<int>(BauBox::Tempel)];
    case Bau::Mine:
        return boxen[static_cast<int>(BauBox::Mine)];
    case Bau::Weltentor:
        return boxen[static_cast<int>(BauBox::Weltentor)];
    default:
        return false;
    }
}

std::string BauwerkZeile(const TBauwerk& rec, const TFeld& feld, const BauwerkAuswahl& auswahl) {
    char buf[64];
    const TPosition pos = AnzeigePos(rec.Pos);
    std::snprintf(buf, sizeof buf, "%4d/%3d %3s", pos.RelX, pos.RelY,
                  BauwerkCode(feld.Bauwerk).c_str());
    std::string zeile = buf;
    if (auswahl.bauzeit) {
        // N means no building stands on the field yet, A means the record's type equals the
        // field's building, and U means they differ. Then come the record's type code and its
        // remaining build time.
        char art = feld.Bauwerk == 0 ? 'N' : (feld.Bauwerk == rec.Typ ? 'A' : 'U');
        std::snprintf(buf, sizeof buf, " %c %s %d", art, BauwerkCode(rec.Typ).c_str(), rec.Bauzeit);
        zeile += buf;
    } else {
        zeile += " " + ZustandZeichen(rec.Zustand);
        if (rec.Typ == Bau::Weltentor) {
            std::snprintf(buf, sizeof buf, " C%3d", rec.WTOCode);
            zeile += buf;
        } else {
            // Five blanks take the place of the " C%3d" gate code.
            zeile += "     ";
        }
    }
    // With foreign buildings shown, the column holds the field's realm (blank for realm 0 or
    // below). Otherwise it holds the building's armament.
    if (auswahl.fremde) {
        if (feld.Reich > 0) {
            std::snprintf(buf, sizeof buf, " R%2d", feld.Reich);
            zeile += buf;
        } else {
            zeile += "    ";
        }
    } else {
        std::snprintf(buf, sizeof buf, " %6d", rec.Ruestung);
        zeile += buf;
    }
    // Names are shown only for buildings on own fields.
    if (feld.Reich == AktWelt().programm.EigenesReich) zeile += " " + rec.Name;
    return zeile;
}

std::vector<std::string> BauwerkZeilen(const BauwerkAuswahl& auswahl) {
    std::vector<std::string> zeilen;
    const int32_t eigen = AktWelt().programm.EigenesReich;
    // The whole register is walked once for each selected type, which groups the lines by
    // ascending type.
    for (int typ = 1; typ < BauTypAnzahl; ++typ) {
        if (!auswahl.TypGewaehlt(typ)) continue;
        TBauwerk rec;
        // NaechstesBauwerk gets a copy of the current record, because rec is also its output.
        for (ErstesBauwerk(rec); !IstLeer(rec); NaechstesBauwerk(TBauwerk(rec), rec)) {
            TFeld feld = GetOFeld(rec.Pos);
            // In build-time mode a record matches by its own target type, and only while build
            // time remains. Otherwise it matches by the building that currently stands on its
            // field.
            bool passt =
                auswahl.bauzeit ? (rec.Typ == typ && rec.Bauzeit > 0) : feld.Bauwerk == typ;
            // Own and foreign are told apart by the field's realm. With both boxes off nothing is
            // listed; with both on, every owner is.
            bool besitzer =
                (auswahl.eigene && feld.Reich == eigen) || (auswahl.fremde && feld.Reich != eigen);
            if (passt && besitzer) zeilen.push_back(BauwerkZeile(rec, feld, auswahl));
        }
    }
    return zeilen;
}
