// The weekly army sightings of a result: start armies, weeks 1..13, end-of-turn army table.
//
// Every army, own or foreign, gets a position and a count for each week. While a week's
// sightings are read, the fields around the own armies are updated from the result, and the
// field's HelpInfo bits remember for that week which fields were seen and how:
//   1  an own army stands on the field,
//   2  the field was described by a neighbour line ("R" line),
//   4  the field is a neighbour of a field with an own army.
#include "result/ErgebnisArmeen.h"

#include "result/Ergebnis.h"
#include "result/ErgebnisZustand.h"
#include "tools/Logfile.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Definitionen.h"
#include "world/WeltZustand.h"

namespace {
constexpr uint8_t Q = LogQuelle::Ergebnis;

constexpr uint8_t HelpEigen = 1, HelpBeschrieben = 2, HelpNachbar = 4;

bool Enthaelt(std::string_view s, std::string_view nadel) {
    return s.find(nadel) != std::string_view::npos;
}

bool BeginntMit(std::string_view s, char c) {
    return !s.empty() && s[0] == c;
}

// A position that cannot be read stands for no field; the scanner may have filled in half of
// one before it failed.
TPosition LiesPos(std::string_view& s, bool& err) {
    TPosition p;
    ReadPos(s, err, p);
    if (err) p = KeinePos;
    return p;
}

TPosition LiesPos(std::string& s, bool& err) {
    TPosition p;
    ReadPos(s, err, p);
    if (err) p = KeinePos;
    return p;
}

// An army the register holds. A found army has an army number other than 0; an empty record
// that a carrier line stored does not count.
bool ImRegister(const TArmee& a) {
    return a.Selbst != 0 && a.Id.Nr != 0;
}

// The army with this designation, or an empty army that carries it.
TArmee ArmeeOderNeu(const TArmeeId& id) {
    const TArmee* vorhanden = FindeArmee(id);
    if (vorhanden && ImRegister(*vorhanden)) return *vorhanden;
    TArmee a = LeerArmee;
    a.Id = id;
    return a;
}

bool IstSeite(int d) {
    return d >= 1 && d <= 6;
}

// Puts side d into the sets whose letter the marks word holds (one pass over the word: it is
// read for six sides of every field an own army reports).
void SetzeMarken(TFeld& f, std::string_view marken, int d) {
    if (!IstSeite(d)) return;
    const TSeiten s = Seite(d);
    for (const char c : marken) {
        switch (c) {
        case 'W':
            f.Wall |= s;
            break;
        case 'S':
            f.Strasse |= s;
            break;
        case 'B':
            f.Bruecke |= s;
            break;
        case 'F':
            f.Fluss |= s;
            break;
        default:
            break;
        }
    }
}

// The HelpInfo bits are read and changed straight in the map's storage words, several times for
// every line of the sightings. While the map's log is on (or for a field the map does not
// store) they go through GetOFeld and SetOFeld, so that the log shows the same accesses.
uint64_t* HelpWort(const TPosition& p) {
    return LogAktiv(LogQuelle::ChgKarte) ? nullptr : FeldWort(p.X, p.Y);
}

void SetzeHelpInfo(const TPosition& p, uint8_t wert) {
    if (!HatFeld(p)) return;
    if (uint64_t* w = HelpWort(p)) {
        *w = (*w & ~HelpInfoMaske) | (uint64_t(wert & 0x7u) << HelpInfoBit);
        SetKarteGeaendert(true);
        return;
    }
    TFeld f = GetOFeld(p);
    f.HelpInfo = wert;
    SetOFeld(p, f);
}

// Adds bits to a field's HelpInfo; a position without a field changes nothing.
void OderHelpInfo(const TPosition& p, uint8_t bits) {
    if (uint64_t* w = HelpWort(p)) {
        *w |= uint64_t(bits & 0x7u) << HelpInfoBit;
        SetKarteGeaendert(true);
        return;
    }
    TFeld f = GetOFeld(p);
    f.HelpInfo |= bits;
    SetOFeld(p, f);
}

uint8_t HelpInfo(const TPosition& p) {
    if (!HatFeld(p)) return 0;
    if (const uint64_t* w = HelpWort(p)) return static_cast<uint8_t>((*w >> HelpInfoBit) & 0x7u);
    return GetOFeld(p).HelpInfo;
}

// The line of an own army (written without realm, such as "K.L  12: ..."): the designation is
// taken from the front of the rest.
bool EigeneArmeeZeile(std::string_view zeile, std::string_view& rest, TArmeeId& id) {
    if (zeile.size() < 2 || zeile[1] != '.') return false;
    rest = zeile;
    bool err = false;
    ReadArmeeId(rest, err, id);
    return !err;
}

// The realm number of a field in a sighting: a number the map cannot hold (seven bits) leaves the
// field's realm as it was rather than being cut to another realm.
void LeseFeldReich(std::string_view& s, TFeld& f, bool& err) {
    const int32_t reich = ReadInt(s, err);
    if (IstReichNr(reich)) f.Reich = reich;
}

// The field part of an own army's line: terrain, realm, building with its state letter and
// the marks of the six sides.
void LeseFeldTeil(std::string_view& s, TFeld& f) {
    bool err = false;
    ReadGelaende(s, f.Gelaende, f.Hoehe, err);
    if (f.Gelaende < Gel::Ebene) return;
    LeseFeldReich(s, f, err);
    f.Bauwerk = ReadBauTyp(s, err);
    if (f.Bauwerk != 0) {
        char c = ReadChar(s, err);
        if (!err) {
            switch (c) {
            case 'I':
                f.Zustand = 0;
                break;
            case 'L':
                f.Zustand = 1;
                break;
            case 'S':
                f.Zustand = 2;
                break;
            case 'R':
                f.Zustand = 3;
                break;
            default:
                break;
            }
        }
    }
    f.Strasse = f.Fluss = f.Wall = f.Bruecke = 0;
    std::string_view marken;
    for (int d = 1; d <= 6; ++d) {
        ReadInt(s, err);
        ReadChar(s, err);
        ReadWord(s, err, marken);
        SetzeMarken(f, marken, d);
    }
}

// First pass, own army: its position (or carrier) for the week and the field it stands on.
void EigeneArmeeFelder(std::string_view rest, const TArmeeId& id, int w, bool& aktuell) {
    bool err = false;
    if (ReadChar(rest, err) != ':' || err) return;
    std::string_view behalten = rest;
    TPosition pos = LiesPos(rest, err);
    aktuell = !err;
    TArmee a = ArmeeOderNeu(id);
    // A line cut off after the colon names no carrier either.
    SkipBlanks(behalten);
    if (!aktuell && !behalten.empty()) {
        TArmeeId traeger;
        ReadArmeeId(behalten, err, traeger);
        if (!err) {
            aktuell = true;
            a.Transport = traeger;
            pos = KeinePos;
            // An unknown carrier leaves an empty record holding the cargo; it is never saved.
            TArmee t;
            GetArmee(traeger, t);
            t.Transport = a.Id;
            SetArmee(t);
        }
    }
    if (!aktuell) return;
    a.Pos[w] = pos;
    if (a.Anzahl[w] < 0) a.Anzahl[w] = a.Anzahl[w - 1];
    SetArmee(a);
    if (!HatFeld(pos)) return;
    TFeld f = GetOFeld(pos);
    if (ReadChar(rest, err) == ':' && !err) LeseFeldTeil(rest, f);
    f.HelpInfo = HelpEigen | HelpBeschrieben | HelpNachbar;
    SetOFeld(pos, f);
    for (int d = 1; d <= 6; ++d) OderHelpInfo(NachbarPos(pos, d), HelpNachbar);
}

// First pass, neighbour line "R<side> <pos> <terrain> <realm> <building> <marks>": the field
// beyond side d of the own army's field. Its marks word describes the side that faces the own
// army's field, which is the opposite side seen from the neighbour.
void NachbarFeld(std::string_view s) {
    bool err = false;
    ReadChar(s, err); // "R"
    int d = ReadInt(s, err);
    ReadChar(s, err);
    TPosition pos = LiesPos(s, err);
    if (!HatFeld(pos)) return;
    TFeld f = GetOFeld(pos);
    ReadChar(s, err);
    ReadGelaende(s, f.Gelaende, f.Hoehe, err);
    if (f.Gelaende >= Gel::Ebene) {
        LeseFeldReich(s, f, err);
        f.Bauwerk = ReadBauTyp(s, err);
        const int g = GegenRichtung(d);
        if (IstSeite(g)) {
            const TSeiten ohne = static_cast<TSeiten>(~Seite(g));
            f.Wall &= ohne;
            f.Strasse &= ohne;
            f.Bruecke &= ohne;
            f.Fluss &= ohne;
            std::string_view marken;
            ReadWord(s, err, marken);
            SetzeMarken(f, marken, g);
        }
    }
    f.HelpInfo |= HelpBeschrieben;
    SetOFeld(pos, f);
}

// An army's count in the result: a number of 0 or more. A negative number is no count the game
// writes (a position standing where the count belongs, say); it is kept as -1, the register's
// value for a count not known, so that no other negative count reaches the armies and their file.
template <class Text> int32_t LiesAnzahl(Text& s, bool& err) {
    const int32_t n = ReadInt(s, err);
    return n < 0 ? -1 : n;
}

// One sighting (designation and count) from the front of the rest of a sighting line; false
// when none can be read there.
bool LiesSichtung(std::string_view& rest, TArmeeId& id, int32_t& anzahl) {
    bool err = false;
    ReadArmeeId(rest, err, id);
    if (!err) anzahl = LiesAnzahl(rest, err);
    return !err;
}

void ErsterDurchgang(TErgebnisText& t, int w) {
    bool aktuell = false;
    std::string text;
    do {
        std::string_view zeile = LeseZeileAnsicht(t, text);
        SkipBlanks(zeile);
        if (Enthaelt(zeile, "Sicht Ende")) break;
        if (zeile.size() < 2) continue;
        std::string_view rest;
        TArmeeId id;
        if (EigeneArmeeZeile(zeile, rest, id))
            EigeneArmeeFelder(rest, id, w, aktuell);
        else if (aktuell && BeginntMit(zeile, 'R'))
            NachbarFeld(zeile);
    } while (!TextEnde(t));
}

// Second pass: the sightings, each field's once a week (see the HelpInfo bits).
void ZweiterDurchgang(TErgebnisText& t, int w) {
    bool aktuell = false, sichten = false;
    TPosition eigenPos = KeinePos, schauPos = KeinePos;
    std::string text;
    do {
        std::string_view zeile = LeseZeileAnsicht(t, text);
        SkipBlanks(zeile);
        if (Enthaelt(zeile, "Sicht Ende")) break;
        if (zeile.empty()) continue;
        std::string_view rest;
        TArmeeId id;
        bool err = false;
        if (EigeneArmeeZeile(zeile, rest, id)) {
            if (LogAktiv(Q)) Log(Q, "Armee: " + ArmeeIdText(id));
            if (ReadChar(rest, err) != ':' || err) continue;
            SetzeHelpInfo(eigenPos, 0);
            eigenPos = LiesPos(rest, err);
            aktuell = !err;
            if (aktuell) {
                LogPos(Q, eigenPos);
                schauPos = eigenPos;
                sichten = (HelpInfo(schauPos) & HelpEigen) != 0;
            } else {
                schauPos = KeinePos;
            }
        } else if (aktuell && BeginntMit(zeile, 'A')) {
            ReadChar(zeile, err);
            if (sichten) {
                ArmeeSichtung(schauPos, zeile, w);
                SetzeHelpInfo(schauPos, 0);
            }
        } else if (aktuell && BeginntMit(zeile, 'R')) {
            ReadChar(zeile, err);
            int d = ReadInt(zeile, err);
            // A side that is no side names no neighbour: nothing is sighted there.
            schauPos = IstSeite(d) && HatFeld(eigenPos) ? NachbarPos(eigenPos, d) : KeinePos;
            const uint8_t h = HelpInfo(schauPos);
            sichten = HatFeld(schauPos) && (h & HelpNachbar) != 0 && (h & HelpEigen) == 0;
        }
    } while (!TextEnde(t));
    SetzeHelpInfo(eigenPos, 0);
}
} // namespace

void StartArmeen(TErgebnisText& t) {
    Log(Q, "StartArmeen");
    ClrArmeen();
    if (!SucheText(t, "Start Armeen")) return;
    do {
        std::string zeile = LeseZeile(t);
        if (Enthaelt(zeile, "Ende Armeen")) return;
        TArmee a = LeerArmee;
        bool err = false;
        ReadArmeeId(zeile, err, a.Id);
        // A line whose designation does not read (a negative number, say) is no army of the list.
        if (err) continue;
        a.Anzahl[0] = LiesAnzahl(zeile, err);
        // The rest is the start position, or the carrier's designation, which may begin with
        // a digit as well ("05.S.M 1"): whatever does not read as a position is the carrier.
        SkipBlanks(zeile);
        std::string kopie = zeile;
        TPosition pos = LiesPos(kopie, err);
        if (!err)
            a.Pos[0] = pos;
        else
            ReadArmeeId(zeile, err, a.Transport);
        if (a.Id.Nr != 0) SetArmee(a);
    } while (!TextEnde(t));
}

void LeseWoche(TErgebnisText& t, int woche) {
    Log(Q, "LeseWoche");
    Log(Q, "Woche: " + std::to_string(woche));
    if (woche < ErsteZugWoche || woche > LetzteZugWoche) return;
    std::string marke = std::to_string(woche) + " ;";
    marke.insert(0, marke.size() == 3 ? "W0" : "W");
    if (!SucheText(t, marke)) return;
    if (!SucheText(t, "Ereignisse:")) return;
    KopiereEreignisse(t, woche, "Sichtungen:");
    Prozent(2);
    const int32_t abschnitt = HolePos(t);

    ErsterDurchgang(t, woche);
    Prozent(2);
    SetzePos(t, abschnitt);
    ZweiterDurchgang(t, woche);
    Prozent(1);
    AltSichtungen(woche);
    Prozent(1);
}

void VerlustZeile(int woche, const std::string& zeile) {
    if (!GueltigeWoche(woche)) return;
    static const std::string NeueStaerke = W("Neue Stärke");
    std::string rest = zeile;
    bool err = false;
    TArmeeId id;
    ReadArmeeId(rest, err, id);
    if (err) return;
    int32_t anzahl = -1;
    if (Enthaelt(rest, "aufgerieben")) {
        anzahl = 0;
    } else {
        size_t p = rest.find("Neue Anzahl");
        if (p == std::string::npos) p = rest.find(NeueStaerke);
        if (p != std::string::npos) p = rest.find(':', p);
        if (p != std::string::npos) {
            std::string zahl = rest.substr(p + 1);
            int32_t n = ReadInt(zahl, err);
            if (!err) anzahl = n;
        }
    }
    if (anzahl < 0) return;
    TArmee a;
    GetArmee(id, a);
    if (!ImRegister(a)) return;
    a.Anzahl[woche] = anzahl;
    SetArmee(a);
}

void ArmeeSichtung(const TPosition& pos, std::string_view zeile, int woche) {
    if (!GueltigeWoche(woche)) return;
    bool err = false;
    char c = ReadChar(zeile, err);
    if (!err && c == 'A') c = ReadChar(zeile, err);
    if (err || c != ':' || zeile.empty() || zeile[0] == '-') return;
    Log(Q, "ArmeeSichtung");
    if (LogAktiv(Q)) Log(Q, std::string(zeile));
    int32_t& naechste = AktErgebnis().NaechsteArmeeNr;
    for (;;) {
        TArmeeId id;
        int32_t anzahl = 0;
        if (!LiesSichtung(zeile, id, anzahl)) break;
        TArmee a;
        if (id.Nr > 0) {
            a = ArmeeOderNeu(id);
        } else {
            // Each sighting of an army without a known number is a new army, numbered in the
            // order of sighting. A number that an army of the same realm and kind already has
            // is passed over, so that the known army is not overwritten.
            if (AktErgebnis().unbekannteArmeen >= MaxUnbekannteArmeen) {
                AktErgebnis().begrenzt = true;
                continue;
            }
            ++AktErgebnis().unbekannteArmeen;
            a = LeerArmee;
            a.Id = id;
            const TArmee* vorhanden;
            do {
                a.Id.Nr = naechste;
                naechste = naechste < INT32_MAX ? naechste + 1 : 1;
                vorhanden = FindeArmee(a.Id);
            } while (vorhanden && vorhanden->Selbst != 0);
        }
        a.Anzahl[woche] = anzahl;
        a.Pos[woche] = pos;
        SetArmee(a);
    }
}

void AltSichtungen(int woche) {
    Log(Q, "AltSichtungen");
    // Carried over from the week before, which must be a week of the turn.
    if (woche <= ErsteZugWoche || woche > EndWoche) return;
    for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) {
        // Only the armies that change are copied out: most stay as they are.
        const TArmee& r = ArmeeAnStelle(i);
        if (HatFeld(r.Pos[woche]) || !HatFeld(r.Pos[woche - 1])) continue;
        const uint8_t h = HelpInfo(r.Pos[woche - 1]);
        if (h == HelpNachbar || (h & HelpEigen) != 0 ||
            (woche == EndWoche && r.Anzahl[woche] < 0)) {
            TArmee a = r;
            a.Pos[woche] = a.Pos[woche - 1];
            a.Anzahl[woche] = a.Anzahl[woche - 1];
            SetArmee(a);
        }
    }
}

void ClrHelpInfo() {
    Log(Q, "ClrHelpInfo");
    // Straight on the map storage: only fields that carry a flag change.
    LoescheHelpInfo();
}

void LeseEigeneSichtungen(TErgebnisText& t) {
    Log(Q, "LeseEigeneSichtungen");
    static const std::string Ertraege = W("Erträge");
    if (!SucheText(t, "Sichtungen auf eigenem Gebiet:")) return;
    // A foreign army seen on own territory in the last week is gone at the end unless the
    // list below names it again.
    const int32_t eigen = AktWelt().programm.EigenesReich;
    for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) {
        TArmee a = ArmeeAnStelle(i);
        if (!HatFeld(a.Pos[LetzteZugWoche]) || a.Id.Reich == eigen) continue;
        if (GetOFeld(a.Pos[LetzteZugWoche]).Reich != eigen) continue;
        a.Anzahl[EndWoche] = 0;
        a.Pos[EndWoche] = a.Pos[LetzteZugWoche];
        SetArmee(a);
    }
    TPosition pos = KeinePos;
    do {
        std::string zeile = LeseZeile(t);
        SkipBlanks(zeile);
        if (Enthaelt(zeile, Ertraege)) return;
        if (zeile.empty()) continue;
        bool err = false;
        if (zeile.rfind("Feld", 0) == 0) {
            std::string wort;
            ReadWord(zeile, err, wort);
            pos = LiesPos(zeile, err);
            if (err) return;
        } else if (BeginntMit(zeile, 'A')) {
            ArmeeSichtung(pos, zeile, EndWoche);
        }
    } while (!TextEnde(t));
}

void LeseArmeeAnzahl(TErgebnisText& t) {
    Log(Q, "LeseArmeeAnzahl");
    if (!SucheText(t, "Armee  Anzahl")) return;
    std::string zeile = LeseZeile(t);
    if (!BeginntMit(zeile, '-')) return;
    const int32_t eigen = AktWelt().programm.EigenesReich;
    for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) {
        TArmee a = ArmeeAnStelle(i);
        if (a.Id.Reich != eigen) continue;
        a.Anzahl[EndWoche] = 0;
        SetArmee(a);
    }
    do {
        zeile = LeseZeile(t);
        bool err = false;
        TArmeeId id;
        ReadArmeeId(zeile, err, id);
        if (err) return;
        TArmee a;
        GetArmee(id, a);
        if (!ImRegister(a)) continue;
        a.Anzahl[EndWoche] = LiesAnzahl(zeile, err);
        ReadInt(zeile, err);
        std::string wort;
        ReadWord(zeile, err, wort);
        if (BeginntMit(wort, '-')) {
            a.EndGelaende = Gel::Unbekannt;
            a.EndHoehe = HoeheRand;
        } else {
            ReadGelaende(wort, a.EndGelaende, a.EndHoehe, err);
        }
        SkipBlanks(zeile);
        if (!zeile.empty()) {
            if (zeile[0] == '(') {
                zeile.erase(0, 1);
                ReadArmeeId(zeile, err, a.Transport);
                ReadChar(zeile, err);
                a.Pos[EndWoche] = KeinePos;
                a.EndWert = ReadInt(zeile, err);
            } else {
                a.Pos[EndWoche] = LiesPos(zeile, err);
                a.EndWert = ReadInt(zeile, err);
            }
        }
        SkipBlanks(zeile);
        if (!zeile.empty()) {
            std::string behalten = zeile;
            a.Ziel = LiesPos(zeile, err);
            if (err) {
                TArmeeId ziel;
                ReadArmeeId(behalten, err, ziel);
                if (!err) a.Transport = ziel;
            }
        } else {
            a.Ziel = KeinePos;
        }
        SetArmee(a);
    } while (!TextEnde(t));
}
