// The realm reports of a result: start-of-turn changes, end-of-turn events, revolt, yields,
// treaties, buildings and capacities, treasury, account and deadline.
//
// Every reader works on the lines of the shared cursor (ErgebnisText) and changes the map, the
// building register, the treaties and a few armies. Lines that are copied to ERGEBNIS.DAT go
// through ErgebnisAnhang::Text, so a copied line can never pose as a key line.
#include "result/ErgebnisReich.h"

#include "result/Ergebnis.h"
#include "result/ErgebnisZustand.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Definitionen.h"
#include "world/WeltZustand.h"
#include "world/Werkzeug.h"

namespace {
ErgebnisZustand& E() {
    return AktErgebnis();
}

bool Enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

// A position read from the front of s; false when the text holds none (ReadPos may have filled
// in coordinates before it failed, so only its error flag counts).
bool LesePosition(std::string& s, TPosition& p) {
    bool err = false;
    ReadPos(s, err, p);
    if (err) p = KeinePos;
    return !err;
}

void SetzeFeldReich(const TPosition& p, int32_t reich) {
    if (!HatFeld(p) || !IstReichNr(reich)) return;
    TFeld f = GetOFeld(p);
    f.Reich = reich;
    SetOFeld(p, f);
}

// The number after the first occurrence of marke in text; false when either is missing.
bool ZahlNach(const std::string& marke, const std::string& text, int32_t& zahl) {
    std::string rest;
    if (!ExtractAfter(marke, text, rest)) return false;
    bool err = false;
    zahl = ReadInt(rest, err);
    return !err;
}

// An army of the register with this designation; a found army has a number other than 0.
bool FindeArmee(const TArmeeId& id, TArmee& armee) {
    GetArmee(id, armee);
    return armee.Id.Nr != 0;
}

void SetzeWeltentor(const TPosition& p, int32_t code) {
    TBauwerk b;
    PosBauwerk(p, b);
    b.Pos = p;
    b.WTOCode = code;
    b.Typ = Bau::Weltentor;
    SetBauwerk(b);
}

// The building type whose name stands at the very start of s (the highest index when several
// do); -1 when none does.
int TypAmAnfang(const std::string& s) {
    int typ = -1;
    for (int i = 0; i < BauTypAnzahl; ++i) {
        const std::string& name = BauwerkName(i);
        if (s.compare(0, name.size(), name) == 0) typ = i;
    }
    return typ;
}

uint8_t ZustandAusZeichen(char c) {
    switch (c) {
    case 'L':
    case 'l':
        return 1;
    case 'S':
    case 's':
        return 2;
    case 'R':
    case 'r':
        return 3;
    default:
        return 0;
    }
}

void EndeZeile(const std::string& zeile) {
    static const std::string daemonen = W("Die Dämonen");
    std::string rest;
    bool err = false;
    if (ExtractAfter("Das Feld", zeile, rest)) {
        TPosition p;
        int32_t reich = 0;
        if (LesePosition(rest, p) && ZahlNach("Reich", zeile, reich) && Enthaelt(zeile, "verloren"))
            SetzeFeldReich(p, reich);
    } else if (ExtractAfter(daemonen, zeile, rest)) {
        TArmeeId id;
        ReadArmeeId(rest, err, id);
        TArmee alt;
        if (err || !FindeArmee(id, alt) || !Enthaelt(rest, "frei")) return;
        // An army of realm 0 is free already; its freed twin would share its designation and
        // overwrite it.
        if (alt.Id.Reich == 0) return;
        TArmee frei = LeerArmee;
        frei.Id = alt.Id;
        frei.Id.Reich = 0;
        frei.Anzahl[EndWoche] = alt.Anzahl[LetzteZugWoche];
        frei.Pos[EndWoche] = alt.Pos[LetzteZugWoche];
        alt.Anzahl[EndWoche] = 0;
        alt.Pos[EndWoche] = KeinePos;
        SetArmee(alt);
        SetArmee(frei);
    }
}

// One line of the revolt report; r is the rebel realm (0 until the first "Feld" line names it).
void RevolteZeile(const std::string& zeile, int32_t& r) {
    std::string rest;
    bool err = false;
    if (ExtractAfter("Feld", zeile, rest)) {
        TPosition p;
        int32_t reich = 0;
        if (!LesePosition(rest, p) || r != 0) return;
        // The rebels need a realm number the map can hold; realm 0 is nobody.
        if (!ZahlNach("Reich", zeile, reich) || reich < 1 || reich > MaxReich) return;
        r = reich;
        if (!HatFeld(p)) return;
        TFeld f = GetOFeld(p);
        f.Reich = r;
        f.Bauwerk = Bau::Hauptstadt;
        SetOFeld(p, f);
        TBauwerk b;
        PosBauwerk(p, b);
        b.Pos = p;
        b.Typ = Bau::Hauptstadt;
        SetBauwerk(b);
    } else if (r > 0 && Enthaelt(zeile, "sich der Rebellion an")) {
        if (ExtractAfter(" in ", zeile, rest)) {
            TPosition p;
            if (LesePosition(rest, p)) SetzeFeldReich(p, r);
            return;
        }
        std::string s = zeile;
        TArmeeId id;
        ReadArmeeId(s, err, id);
        TArmee armee;
        if (err || !FindeArmee(id, armee)) return;
        // An army of the rebel realm has no side to change to; its copy would replace it.
        if (armee.Id.Reich == r) return;
        TArmee kopie = armee;
        // The copy is an army of its own: without the node reference it is stored by its
        // designation instead of over the army it was copied from.
        kopie.Selbst = 0;
        kopie.Next = 0;
        armee.Anzahl[EndWoche] = 0;
        armee.Pos[EndWoche] = KeinePos;
        SetArmee(armee);
        kopie.Id.Reich = r;
        for (int w = StartWoche; w < EndWoche; ++w) {
            kopie.Anzahl[w] = 0;
            kopie.Pos[w] = KeinePos;
        }
        kopie.Anzahl[EndWoche] = armee.Anzahl[LetzteZugWoche];
        kopie.Pos[EndWoche] = armee.Pos[LetzteZugWoche];
        SetArmee(kopie);
    }
}

// One item "[" position terrain yield "]", with an optional "^" for a blessed field.
void ErtragsEintrag(std::string eintrag) {
    size_t dach = eintrag.find('^');
    const bool gesegnet = dach != std::string::npos;
    if (gesegnet) eintrag[dach] = ' ';
    bool err = false;
    ReadChar(eintrag, err);
    TPosition p;
    if (!LesePosition(eintrag, p) || !HatFeld(p)) return;
    TFeld f = GetOFeld(p);
    ReadGelaende(eintrag, f.Gelaende, f.Hoehe, err);
    int32_t ertrag = ReadInt(eintrag, err);
    // The field holds yields of 0 to 127 only.
    if (err || ertrag < 0 || ertrag > 127) return;
    f.Ertrag = static_cast<uint8_t>(ertrag);
    // The yields are those of own fields; an own realm the map cannot hold (HOME.POS may say
    // "REICH -1") leaves the field's realm as it is rather than cutting the number to seven bits.
    const int32_t eigen = AktWelt().programm.EigenesReich;
    if (IstReichNr(eigen)) f.Reich = eigen;
    f.Gesegnet = gesegnet ? 1 : 0;
    SetOFeld(p, f);
}

// The items of one yield line, left to right. The line is walked with an index rather than
// shortened from the front, so a long line of many items costs its length once.
void ErtragsZeile(const std::string& zeile) {
    size_t pos = 0;
    while (pos < zeile.size() && zeile[pos] == '[') {
        size_t zu = zeile.find(']', pos);
        // An item without its closing bracket is cut off; what it holds cannot be trusted.
        if (zu == std::string::npos) return;
        std::string eintrag = zeile.substr(pos, zu - pos + 1);
        pos = zu + 1;
        while (pos < zeile.size() && zeile[pos] == ' ') ++pos;
        if (eintrag.size() > 2) ErtragsEintrag(eintrag);
    }
}

// A building line before the capacities: a first word, type name, name, " in ", position,
// optionally more text with " in " and the build time.
void BauwerksZeile(const std::string& zeile) {
    std::string s = zeile;
    std::string wort;
    bool err = false;
    ReadWord(s, err, wort);
    int typ = TypAmAnfang(s);
    if (typ <= 0) return;
    s.erase(0, BauwerkName(typ).size());
    TrimBlanks(s);
    size_t in = s.find(" in ");
    if (in == std::string::npos) return;
    std::string name = s.substr(0, in);
    TrimBlanks(name);
    std::string rest = s.substr(in + 4);
    TPosition p;
    if (!LesePosition(rest, p)) return;
    TBauwerk b;
    PosBauwerk(p, b);
    b.Pos = p;
    b.Typ = static_cast<uint8_t>(typ);
    b.Name = name;
    // Reading the position took the blank in front of a following " in " with it.
    std::string zeit;
    if (ExtractAfter(" in ", " " + rest, zeit)) {
        b.Bauzeit = ReadInt(zeit, err);
        if (err) return;
    } else {
        b.Bauzeit = 0;
    }
    SetBauwerk(b);
}

// A capacity line: type name, name, ":", position, armament, optionally "(" and a state word.
void KapazitaetsZeile(const std::string& zeile) {
    int typ = TypAmAnfang(zeile);
    if (typ <= 0) return;
    std::string s = zeile.substr(BauwerkName(typ).size());
    TrimBlanks(s);
    size_t doppelpunkt = s.find(':');
    if (doppelpunkt == std::string::npos) return;
    std::string name = s.substr(0, doppelpunkt);
    TrimBlanks(name);
    std::string rest = s.substr(doppelpunkt + 1);
    TPosition p;
    if (!LesePosition(rest, p) || !HatFeld(p)) return;
    TBauwerk b;
    PosBauwerk(p, b);
    b.Pos = p;
    b.Typ = static_cast<uint8_t>(typ);
    b.Name = name;
    bool err = false;
    b.Ruestung = ReadInt(rest, err);
    size_t klammer = rest.find('(');
    if (klammer != std::string::npos)
        b.Zustand = ZustandAusZeichen(klammer + 1 < rest.size() ? rest[klammer + 1] : ' ');
    SetBauwerk(b);
}
} // namespace

void StartZeile(const std::string& zeile) {
    static const std::string geaendert = W("geändert");
    std::string rest;
    bool err = false;
    TPosition p;
    if (Enthaelt(zeile, "Weltentor")) {
        // Each marker is looked for behind what has been read, in the order of the line.
        ExtractAfter("Weltentor", zeile, rest);
        int32_t g1 = ReadInt(rest, err);
        const bool g1Fehlt = err;
        std::string von;
        if (!ExtractAfter("von", rest, von) || g1Fehlt) return;
        if (!LesePosition(von, p)) return;
        SetzeWeltentor(p, g1);
        std::string nach;
        if (!ExtractAfter("nach", von, nach)) return;
        TPosition p2;
        const bool p2Da = LesePosition(nach, p2);
        std::string code;
        if (!ExtractAfter("Code", nach, code) || !p2Da) return;
        int32_t g2 = ReadInt(code, err);
        if (err) return;
        SetzeWeltentor(p2, g2);
    } else if (ExtractAfter("Feld", zeile, rest)) {
        if (Enthaelt(rest, "jetzt")) {
            const bool posDa = LesePosition(rest, p);
            int32_t reich = 0;
            if (!posDa || !ZahlNach("Reich", zeile, reich)) return;
            SetzeFeldReich(p, reich);
        } else if (Enthaelt(rest, "gesegnet")) {
            if (!LesePosition(rest, p) || !HatFeld(p)) return;
            TFeld f = GetOFeld(p);
            f.Gesegnet = 1;
            SetOFeld(p, f);
        }
    } else if (Enthaelt(zeile, geaendert) && ExtractAfter("in", zeile, rest)) {
        if (!LesePosition(rest, p)) return;
        size_t auf = rest.find('(');
        if (auf == std::string::npos) return;
        // The marks of sides 1 to 6 inside the parentheses; a side whose character is missing
        // (the closing parenthesis comes early or the line ends) counts as "-".
        char zeichen[6];
        bool zu = false;
        for (size_t i = 0; i < 6; ++i) {
            size_t k = auf + 1 + i;
            if (k >= rest.size() || rest[k] == ')') zu = true;
            zeichen[i] = zu ? '-' : rest[k];
        }
        if (!HatFeld(p)) return;
        TFeld f = GetOFeld(p);
        std::string art = zeile;
        std::string wort;
        ReadWord(art, err, wort);
        TSeiten* menge = nullptr;
        switch (art.empty() ? ' ' : art[0]) {
        case 'B':
            menge = &f.Bruecke;
            break;
        case 'F':
            menge = &f.Fluss;
            break;
        case 'S':
            menge = &f.Strasse;
            break;
        case 'W':
            menge = &f.Wall;
            break;
        default:
            break;
        }
        if (menge) {
            *menge = 0;
            for (int i = 0; i < 6; ++i)
                if (zeichen[i] != '-') *menge = static_cast<TSeiten>(*menge | Seite(i + 1));
        }
        SetOFeld(p, f);
    }
}

void LeseEndeEreignisse(TErgebnisText& t) {
    ErgebnisAnhang anhang;
    while (true) {
        std::string zeile = LeseZeile(t);
        SkipBlanks(zeile);
        if (Enthaelt(zeile, "Revolte!!!") || Enthaelt(zeile, "Sichtungen auf eigenem") ||
            TextEnde(t))
            break;
        if (zeile.empty()) continue;
        anhang.Text(zeile);
        EndeZeile(zeile);
    }
}

void LeseRevolte(TErgebnisText& t) {
    ErgebnisAnhang anhang;
    SetzePos(t, E().ZeilenStart);
    int32_t r = 0;
    while (true) {
        std::string zeile = LeseZeile(t);
        SkipBlanks(zeile);
        if (Enthaelt(zeile, "Revolte Ende") || Enthaelt(zeile, "Sichtungen auf eigenem") ||
            TextEnde(t))
            break;
        if (zeile.empty()) continue;
        anhang.Text(zeile);
        RevolteZeile(zeile, r);
    }
}

void LeseErtraege(TErgebnisText& t) {
    static const std::string ertraege = W("Erträge");
    if (!SucheText(t, ertraege)) return;
    while (true) {
        std::string zeile = LeseZeile(t);
        SkipBlanks(zeile);
        if (zeile.empty() || zeile[0] != '[' || TextEnde(t)) break;
        ErtragsZeile(zeile);
    }
}

void LeseVertraege(TErgebnisText& t) {
    static const std::string vertraege = W("Verträge");
    if (!SucheText(t, vertraege)) return;
    const int32_t eigen = AktWelt().programm.EigenesReich;
    for (int32_t i = 0; i <= MaxReich; ++i) SetVertrag(i, i == eigen ? 2 : 0);
    while (true) {
        std::string zeile = LeseZeile(t);
        SkipBlanks(zeile);
        if (zeile.empty() || (zeile[0] != 'A' && zeile[0] != 'P') || TextEnde(t)) break;
        bool err = false;
        const uint8_t art = ReadChar(zeile, err) == 'P' ? 2 : 1;
        ReadChar(zeile, err);
        int32_t n = ReadInt(zeile, err);
        if (err) n = 0;
        SetVertrag(n, art);
        // Only realms the tables hold count: the realm and treaty files and the treaty list
        // go up to the highest realm number.
        if (n > ReichAnzahl() && n <= MaxReich) ReichAnzahl() = n;
    }
}

void LeseRuestkapazitaeten(TErgebnisText& t) {
    static const std::string kapazitaeten = W("Rüstkapazitäten");
    {
        ErgebnisAnhang anhang;
        while (true) {
            std::string zeile = LeseZeile(t);
            const bool kopf = Enthaelt(zeile, kapazitaeten);
            if (!zeile.empty() && !kopf) {
                anhang.Text(zeile);
                BauwerksZeile(zeile);
            }
            if (kopf || TextEnde(t)) break;
        }
    }
    if (!SucheText(t, kapazitaeten)) return;
    while (true) {
        std::string zeile = LeseZeile(t);
        SkipBlanks(zeile);
        if (zeile.empty() || TextEnde(t)) break;
        KapazitaetsZeile(zeile);
    }
}

void LeseKonto(TErgebnisText& t) {
    std::string zeile;
    std::string wort;
    bool err = false;
    if (SucheText(t, "Reichsschatz", zeile)) {
        ReadWord(zeile, err, wort);
        ReadChar(zeile, err);
        SetzeWert("SCHATZ", zeile);
    }
    if (SucheText(t, "Kontostand", zeile)) {
        ReadWord(zeile, err, wort);
        ReadChar(zeile, err);
        std::string wert;
        ReadWord(zeile, err, wert);
        SetzeWert("KONTO", wert + " DM");
    }
}

void LeseAbgabe(TErgebnisText& t) {
    std::string zeile;
    if (!SucheText(t, "Abgabe", zeile)) return;
    std::string wert;
    if (!ExtractAfter("zum", zeile, wert)) return;
    size_t ende = wert.find('!');
    if (ende != std::string::npos) wert.resize(ende);
    SetzeWert("ABGABE", wert);
}
