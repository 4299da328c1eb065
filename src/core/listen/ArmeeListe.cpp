// The lines of the army list: the armies matching a designation pattern or standing on a field.
#include "listen/ArmeeListe.h"

#include "tools/StringTool.h"
#include "world/Definitionen.h"
#include "world/WeltZustand.h"

#include <cstdio>

namespace {
// An army counts as own when its designation carries the realm number set as the current world's
// own realm.
bool IstEigene(const TArmee& a) {
    return a.Id.Reich == AktWelt().programm.EigenesReich;
}

// Aboard: no field of its own in the week, and carried by a ship.
bool AnBord(const TArmee& a, int woche) {
    return !HatFeld(a.Pos[woche]) && IstSchiff(a.Transport);
}
} // namespace

std::string ArmeeZeile(const TArmee& a, int woche, ArmeeListenModus modus, bool mitWochen) {
    // No line for an invalid week or for an army without strength in that week.
    if (!GueltigeWoche(woche) || a.Anzahl[woche] <= 0) return "";
    const bool anBord = AnBord(a, woche);
    std::string zeile = ArmeeWocheText(a, woche);
    char puffer[48];
    if (modus == ArmeeListenModus::Muster) {
        if (anBord) {
            // Aboard, a pattern listing shows the carrying ship's designation text without its
            // first three characters instead of a position.
            zeile += " " + ArmeeIdText(a.Transport).substr(3);
        } else {
            const TPosition pos = AnzeigePos(a.Pos[woche]);
            std::snprintf(puffer, sizeof puffer, " %3d/%d", static_cast<int>(pos.RelX),
                          static_cast<int>(pos.RelY));
            zeile += puffer;
        }
    } else {
        // Either the end terrain code or four blanks when it is unknown. The end value is added
        // only for own armies in the last week.
        if (a.EndGelaende == Gel::Unbekannt)
            zeile += "    ";
        else
            zeile += " " + GelaendeCode(a.EndGelaende, a.EndHoehe);
        if (IstEigene(a) && woche == EndWoche) zeile += " " + std::to_string(a.EndWert);
        // Aboard, the first three characters of the line are blanked in position listings.
        if (anBord) zeile.replace(0, 3, "   ");
    }
    // The week column is "%2d " (three characters), or three blanks for an army aboard.
    // ArmeeAusZeile strips either form by testing for a blank as the third character.
    if (mitWochen) {
        if (anBord) {
            zeile.insert(0, "   ");
        } else {
            std::snprintf(puffer, sizeof puffer, "%2d ", woche);
            zeile.insert(0, puffer);
        }
    }
    return zeile;
}

std::optional<ArmeeListe> ListArmeenMuster(const std::string& muster, int woche) {
    std::string rest = muster;
    bool err = false;
    TArmeeId id;
    // The pattern is parsed from a copy. A pattern that does not read as a designation gives
    // nullopt.
    ReadArmeeId(rest, err, id);
    if (err) return std::nullopt;

    ArmeeListe liste;
    liste.info = "Armeen: " + muster;
    // Jump targets are collected only for patterns without '?'.
    const bool springen = muster.find('?') == std::string::npos;
    // An invalid week still gives the info line, but no lines and zero counts.
    if (!GueltigeWoche(woche)) return liste;
    for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) {
        const TArmee& a = ArmeeAnStelle(i);
        if (a.Anzahl[woche] <= 0 || !ArmeeMatch(a, id)) continue;
        liste.zeilen.push_back(ArmeeZeile(a, woche, ArmeeListenModus::Muster, false));
        // The conditional picks the counter to increment, so eigene plus fremde equals the number
        // of lines.
        ++(IstEigene(a) ? liste.eigene : liste.fremde);
        if (springen) liste.spruenge.push_back({a.Id, a.Pos[woche]});
    }
    return liste;
}

ArmeeListe ListArmeenAnPos(const TPosition& pos, int woche, bool alleWochen) {
    TPosition p = pos;
    // Converted to relative coordinates once, both for the info line and for the comparison with
    // each army's week position.
    MakeRel(p);
    ArmeeListe liste;
    char puffer[48];
    std::snprintf(puffer, sizeof puffer, "Position: %d/%d", static_cast<int>(p.RelX),
                  static_cast<int>(p.RelY));
    liste.info = puffer;

    int von = woche, bis = woche;
    // With alleWochen every week from StartWoche to EndWoche is walked in order, so the lines come
    // grouped by week.
    if (alleWochen) {
        von = StartWoche;
        bis = EndWoche;
    }
    if (!GueltigeWoche(von) || !GueltigeWoche(bis)) return liste;
    for (int w = von; w <= bis; ++w) {
        for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) {
            const TArmee& a = ArmeeAnStelle(i);
            if (a.Anzahl[w] <= 0 || !GleichePos(a.Pos[w], p)) continue;
            liste.zeilen.push_back(ArmeeZeile(a, w, ArmeeListenModus::Position, alleWochen));
            // Below an own ship, the army it carries is listed when that army is present and has
            // no field of its own in the week. It adds a line but is not counted.
            if (IstEigene(a) && IstSchiff(a.Id) && a.Transport.Nr > 0) {
                TArmee fracht;
                GetArmee(a.Transport, fracht);
                if (fracht.Pos[w].X == KeinFeld && fracht.Anzahl[w] > 0)
                    liste.zeilen.push_back(
                        ArmeeZeile(fracht, w, ArmeeListenModus::Position, alleWochen));
            }
            // The counts refer to the requested week only, even when every week is listed.
            if (w == woche) ++(IstEigene(a) ? liste.eigene : liste.fremde);
        }
    }
    return liste;
}

bool ArmeeAusZeile(const std::string& zeile, TArmeeId& id) {
    std::string s = zeile;
    // A week number or the indentation of a carried army stands in front of the designation.
    if (s.size() > 2 && s[2] == ' ') s.erase(0, 3);
    SkipBlanks(s);
    bool err = false;
    ReadArmeeId(s, err, id);
    return !err;
}
