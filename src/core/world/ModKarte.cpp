// Map editing by hand: the values the edit modes paint, one edit click, the completed edge of a
// double click, the building dialog's record, and the steps that undo and redo each edit.
#include "world/ModKarte.h"

#include "tools/Logfile.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"
#include "world/ImportMap.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr int MaxModReich = 99; // realm numbers of the game; the field keeps 7 bits
constexpr int PaintHoehen = 5;  // "Meereshöhe" .. "Gebirge"

// Writes the field when it changes and records it in the step.
void Schreibe(EditSchritt& s, const TPosition& pos, const TFeld& neu) {
    const TFeld alt = GetOFeld(pos);
    // An unchanged field is neither written nor recorded, so a click that changes nothing leaves
    // the step empty and EditSchritt::Leer reports it.
    if (alt == neu) return;
    SetOFeld(pos, neu);
    s.felder.push_back({pos, alt, neu});
}

// Returns the edge mode's side set as a reference into f, so the caller toggles it in place; every
// mode other than road, bridge and wall falls to the river set.
TSeiten& KantenMenge(TFeld& f, KartenModus mode) {
    switch (mode) {
    case KartenModus::Strasse:
        return f.Strasse;
    case KartenModus::Bruecke:
        return f.Bruecke;
    case KartenModus::Wall:
        return f.Wall;
    default:
        return f.Fluss;
    }
}

// Relies on the enum order: road 6 through river 9 are the only edge modes.
bool IstKantenModus(KartenModus mode) {
    return mode >= KartenModus::Strasse && mode <= KartenModus::Fluss;
}

std::string NichtSpeicherbar(uint8_t gelaende, uint8_t hoehe) {
    return GelaendeName(gelaende) + " auf " + HoehenName(hoehe) + " kann die Karte nicht speichern";
}

// The height nearest to hoehe at which the map file keeps the terrain (the lower one of two
// equally near).
uint8_t NaechsteHoehe(uint8_t gelaende, uint8_t hoehe) {
    // The strict < keeps the first of two equal distances: if a terrain is kept only at heights 1
    // and 3 and hoehe is 2, height 1 wins. When no height works, hoehe comes back unchanged.
    int beste = -1;
    for (int h = 0; h < HoehenAnzahl; ++h)
        if (KarteHaelt(gelaende, static_cast<uint8_t>(h)) &&
            (beste < 0 || std::abs(h - hoehe) < std::abs(beste - hoehe)))
            beste = h;
    return static_cast<uint8_t>(beste < 0 ? hoehe : beste);
}

bool Zahl(std::string text, int32_t& wert) {
    if (!OnlyDigits(text)) return false;
    long long n = 0;
    // Each step clamps at INT32_MAX, so a digit run such as 99999999999 gives 2147483647 instead
    // of overflowing. On a false return wert keeps its old value, which BauwerkAusEingabe uses to
    // keep the record's numbers.
    for (char c : text) n = std::min<long long>(n * 10 + (c - '0'), INT32_MAX);
    wert = static_cast<int32_t>(n);
    return true;
}
} // namespace

int32_t ReichAusText(std::string text) {
    int32_t wert = 0;
    // A non-number and any number above 99 both paint realm 0; a clamped huge input lands here
    // too.
    if (!Zahl(std::move(text), wert) || wert > MaxModReich) return 0;
    return wert;
}

uint8_t ErtragAusText(std::string text) {
    int32_t wert = 0;
    // A number above 100, such as 150, paints 100.
    if (!Zahl(std::move(text), wert)) return 100;
    return static_cast<uint8_t>(std::min(wert, 100));
}

int HoeheAusName(const std::string& name) {
    for (int h = 0; h < PaintHoehen; ++h)
        if (HoehenName(h) == name) return h;
    return -1;
}

int GelaendeAusName(const std::string& name) {
    for (int g = 0; g < GelaendeAnzahl; ++g)
        if (GelaendeName(g) == name) return g;
    return -1;
}

bool KarteHaelt(uint8_t gelaende, uint8_t hoehe) {
    // KartenCodeVon gives 0 for Unbekannt, so that terrain is accepted only at HoeheRand; any
    // other pair is kept exactly when it has a nonzero terrain code.
    if (gelaende == Gel::Unbekannt) return hoehe == HoeheRand;
    return KartenCodeVon(gelaende, hoehe) != 0;
}

EditErgebnis ModifyField(KartenModus mode, const TPosition& pos, const ModWerte& werte,
                         KantenStand& stand) {
    EditErgebnis e;
    e.schritt.modus = mode;
    e.schritt.pos = pos;
    // Viewing and clicks outside the map return an empty step that still carries the mode and the
    // field.
    if (mode == KartenModus::Ansehen || !HatFeld(pos)) return e;
    if (!IstKantenModus(mode)) {
        // The other modes edit a copy of the field and write it once through Schreibe, so one
        // click is one recorded change.
        TFeld f = GetOFeld(pos);
        switch (mode) {
        case KartenModus::Hoehe: {
            const auto h = static_cast<uint8_t>(werte.hoehe);
            if (!KarteHaelt(f.Gelaende, h)) {
                e.meldung = NichtSpeicherbar(f.Gelaende, h);
                return e;
            }
            f.Hoehe = h;
            break;
        }
        case KartenModus::Gelaende:
            f.Gelaende = werte.gelaende;
            if (!KarteHaelt(f.Gelaende, f.Hoehe)) {
                const uint8_t h = NaechsteHoehe(f.Gelaende, f.Hoehe);
                e.meldung =
                    NichtSpeicherbar(f.Gelaende, f.Hoehe) + W(": Höhe wird ") + HoehenName(h);
                f.Hoehe = h;
            }
            break;
        case KartenModus::Reich:
            f.Reich = werte.reich;
            break;
        case KartenModus::Ertrag: {
            // Rounds through the file's yield codes: 50 gives code 2 and comes back as 60, so 60
            // is painted with a message; 0 stays 0 and 90 becomes 100.
            const int stufe = ErtragAusCode(ErtragCodeVon(werte.ertrag));
            if (stufe != werte.ertrag)
                e.meldung = "Die Karte speichert Ertrag " + std::to_string(werte.ertrag) +
                            "% als " + std::to_string(stufe) + "%";
            f.Ertrag = static_cast<uint8_t>(stufe);
            break;
        }
        case KartenModus::Bauwerk:
            e.bauDialog = true;
            return e;
        default:
            return e;
        }
        Schreibe(e.schritt, pos, f);
        return e;
    }

    // Edge modes take two clicks: the first only remembers its field as the start.
    if (!HatFeld(stand.editPos)) {
        stand.editPos = pos;
        return e;
    }
    const int d = RichtungZu(stand.editPos, pos);
    // A d of 0 means pos gives no direction from the start: a click on the start itself keeps it,
    // any other such click makes pos the new start and forgets the last road or bridge edge.
    if (d == 0) {
        if (!GleichePos(pos, stand.editPos)) {
            stand.edgeFrom = KeinePos;
            stand.edgeTo = KeinePos;
            stand.editPos = pos;
        }
        return e;
    }
    e.schritt.pos = stand.editPos;
    TFeld start = GetOFeld(stand.editPos);
    TSeiten& menge = KantenMenge(start, mode);
    // The state before the toggle decides the river's other half below, so both fields end with
    // the side set or both without it.
    const bool vorher = HatSeite(menge, d);
    menge ^= Seite(d);
    Schreibe(e.schritt, stand.editPos, start);
    switch (mode) {
    case KartenModus::Fluss: {
        // A river runs along the side of both fields.
        TFeld ziel = GetOFeld(pos);
        const int g = GegenRichtung(d);
        if (vorher)
            ziel.Fluss &= static_cast<TSeiten>(~Seite(g));
        else
            ziel.Fluss |= Seite(g);
        Schreibe(e.schritt, pos, ziel);
        // A river edge is finished at once, so the next click starts a new one.
        stand.editPos = KeinePos;
        break;
    }
    case KartenModus::Wall:
        break; // the start stays: more walls of the same field follow
    default:
        // Roads and bridges chain: the end field becomes the next start, and the edge is kept for
        // CompleteEdge.
        stand.edgeFrom = stand.editPos;
        stand.edgeTo = pos;
        stand.editPos = pos;
        break;
    }
    return e;
}

EditErgebnis CompleteEdge(KartenModus mode, KantenStand& stand) {
    EditErgebnis e;
    e.schritt.modus = mode;
    e.schritt.pos = stand.edgeTo;
    if (!HatFeld(stand.edgeFrom) || !HatFeld(stand.edgeTo)) return e;
    // The direction runs back from the end field to the start, the opposite of the side
    // ModifyField toggled on the start field.
    const int d = RichtungZu(stand.edgeTo, stand.edgeFrom);
    if (d == 0 || (mode != KartenModus::Strasse && mode != KartenModus::Bruecke)) return e;
    TFeld f = GetOFeld(stand.edgeTo);
    KantenMenge(f, mode) ^= Seite(d);
    Schreibe(e.schritt, stand.edgeTo, f);
    return e;
}

bool BauwerkAusEingabe(const BauEingabe& e, TBauwerk& arbeit, std::string& meldung) {
    auto typOk = [](int t) { return t >= 0 && t < BauTypAnzahl; };
    // Every check comes before the first assignment, so a refused input leaves arbeit untouched.
    if (!typOk(e.typ) || !typOk(e.neuBau)) {
        meldung = W("Unbekannte Bauwerksart: bitte eine aus der Liste wählen");
        return false;
    }
    if (e.zustand < 0 || e.zustand > 3) {
        meldung = W("Unbekannter Zustand: bitte einen aus der Liste wählen");
        return false;
    }
    arbeit.Typ = static_cast<uint8_t>(e.typ);
    arbeit.NeuBau = static_cast<uint8_t>(e.neuBau);
    // The results are ignored: a text that is not a number keeps the record's value.
    Zahl(e.bauzeit, arbeit.Bauzeit);
    Zahl(e.ruestung, arbeit.Ruestung);
    Zahl(e.wtoCode, arbeit.WTOCode);
    // The building file keeps a name in one line: a line break pasted into the name would end
    // it there and make the rest of the file unreadable, so it becomes a blank.
    arbeit.Name = e.name;
    std::replace_if(
        arbeit.Name.begin(), arbeit.Name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    arbeit.Zustand = static_cast<uint8_t>(e.zustand);
    return true;
}

EditSchritt BauwerkSpeichern(TBauwerk rec, const TPosition& dialogPos) {
    // A record without a field of its own is stored at the dialog's field.
    if (!HatFeld(rec.Pos)) rec.Pos = dialogPos;
    EditSchritt s;
    s.modus = KartenModus::Bauwerk;
    s.pos = rec.Pos;
    if (!HatFeld(rec.Pos)) return s;
    BauAenderung b;
    b.pos = rec.Pos;
    const TFeld feldVorher = GetOFeld(rec.Pos);
    // A place of 0 or more means a record exists there; its copy is kept with Next cleared
    // together with that place, so undo can set it back where it was.
    if (const long st = BauwerkStelle(rec.Pos); st >= 0) {
        TBauwerk alt;
        PosBauwerk(rec.Pos, alt);
        alt.Next = 0;
        b.vorher = alt;
        b.stelleVorher = static_cast<size_t>(st);
    }
    // An empty record removes the building instead of storing it.
    if (IstLeer(rec))
        DelBauwerk(rec);
    else
        SetBauwerk(rec);
    if (const long st = BauwerkStelle(rec.Pos); st >= 0) {
        TBauwerk neu;
        PosBauwerk(rec.Pos, neu);
        neu.Next = 0;
        b.nachher = neu;
        b.stelleNachher = static_cast<size_t>(st);
    }
    const TFeld feldNachher = GetOFeld(rec.Pos);
    // Storing or removing a building can change the field's building mark; recording it lets undo
    // restore the mark along with the record.
    if (feldNachher != feldVorher) s.felder.push_back({rec.Pos, feldVorher, feldNachher});
    if (b.vorher || b.nachher) s.bau = b;
    return s;
}

void SchrittZurueck(const EditSchritt& s) {
    if (s.bau) {
        // The building goes back first; fields are then reset last to first, so a field recorded
        // twice ends at its earliest state.
        BauwerkEntnehmen(s.bau->pos);
        if (s.bau->vorher) BauwerkEinsetzen(*s.bau->vorher, s.bau->stelleVorher);
    }
    for (auto it = s.felder.rbegin(); it != s.felder.rend(); ++it) SetOFeld(it->pos, it->vorher);
}

void SchrittVor(const EditSchritt& s) {
    if (s.bau) {
        BauwerkEntnehmen(s.bau->pos);
        if (s.bau->nachher) BauwerkEinsetzen(*s.bau->nachher, s.bau->stelleNachher);
    }
    // Redo replays the fields in their recorded order.
    for (const FeldAenderung& a : s.felder) SetOFeld(a.pos, a.nachher);
}

std::vector<TPosition> SchrittFelder(const EditSchritt& s) {
    std::vector<TPosition> felder;
    for (const FeldAenderung& a : s.felder) felder.push_back(a.pos);
    // The building's field may also be listed among the fields already.
    if (s.bau) felder.push_back(s.bau->pos);
    return felder;
}
