// The sample turn result of realm 7 "Velmor" (turn 12, year 3, summer), the realm names and two
// culture files.
//
// Every position, field, mark and building in the result is taken from the world in memory, so
// that evaluating the result gives a world that fits the sample map: the armies walk over land
// (the ship over sea), each week reports the fields around every own army as the map has them,
// and the changes of the turn (a road, a wall, a blessed field, a field that changes hands, the
// damaged castle, the lost field, the revolt) are kept in a small overlay from their week on.
#include "Ergebnis.h"

#include "tools/Datei.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/Definitionen.h"
#include "world/Werkzeug.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int Eigen = 7;
constexpr int Rebellen = 22; // the realm that the revolt founds

TPosition Bei(int x, int y) {
    return FeldPos(x, y);
}

std::string PosText(const TPosition& p) {
    return std::to_string(p.RelX) + "/" + std::to_string(p.RelY);
}

std::string Rechts(int zahl, int breite) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%*d", breite, zahl);
    return puffer;
}

// The map as the turn sees it: the world in memory, with the changes of the turn from their week
// on (week 0: the start report, week 14: the end of the turn).
class Karte {
public:
    TFeld Feld(const TPosition& p, int woche) const {
        TFeld f = GetOFeld(p);
        for (const Aenderung& a : liste_)
            if (a.woche <= woche && a.x == p.X && a.y == p.Y) f = a.feld;
        return f;
    }
    void Aendere(int woche, const TPosition& p, const TFeld& f) {
        liste_.push_back({woche, p.X, p.Y, f});
    }
    void SetzeReich(int woche, const TPosition& p, int reich) {
        TFeld f = Feld(p, woche);
        f.Reich = reich;
        Aendere(woche, p, f);
    }

private:
    struct Aenderung {
        int woche;
        int32_t x, y;
        TFeld feld;
    };
    std::vector<Aenderung> liste_;
};

// An army of the turn as the result shows it.
struct Truppe {
    // The designation as the result prints it: own armies without realm ("H.L   1"), foreign
    // ones with it ("03.R.S   2"); "???" before the first point for an unknown realm and in
    // place of an unknown number ("???.K.M ???").
    std::string name;
    bool eigen = false;
    bool schiff = false;
    int reichweite = 1;                      // fields it can move in one week
    std::array<TPosition, Wochen> pos;       // none: carried, or not seen that week
    std::array<int, Wochen> anzahl;          // -1: not there that week
    std::array<std::string, Wochen> traeger; // the carrier in the weeks it is carried
    Truppe() {
        pos.fill(KeinePos);
        anzahl.fill(-1);
    }
};

// An own army that walks one step a week (0: it stays); verluste: {week, new count}.
Truppe Marsch(const std::string& name, int reichweite, TPosition p,
              const std::vector<int>& schritte, int anzahl,
              const std::vector<std::pair<int, int>>& verluste = {}) {
    Truppe t;
    t.name = name;
    t.eigen = true;
    t.reichweite = reichweite;
    for (int w = StartWoche; w <= LetzteZugWoche; ++w) {
        if (w >= ErsteZugWoche && static_cast<size_t>(w - 1) < schritte.size())
            p = NachbarPos(p, schritte[static_cast<size_t>(w - 1)]);
        for (const auto& v : verluste)
            if (v.first == w) anzahl = v.second;
        t.pos[static_cast<size_t>(w)] = p;
        t.anzahl[static_cast<size_t>(w)] = anzahl;
    }
    t.pos[EndWoche] = t.pos[LetzteZugWoche];
    t.anzahl[EndWoche] = t.anzahl[LetzteZugWoche];
    return t;
}

struct Auftritt {
    int woche, x, y, anzahl;
};

// A foreign army, only in the weeks it is listed (week 14: where it stands at the end).
Truppe Fremde(const std::string& name, int reichweite, const std::vector<Auftritt>& auftritte) {
    Truppe t;
    t.name = name;
    t.reichweite = reichweite;
    for (const Auftritt& a : auftritte) {
        t.pos[static_cast<size_t>(a.woche)] = Bei(a.x, a.y);
        t.anzahl[static_cast<size_t>(a.woche)] = a.anzahl;
    }
    return t;
}

std::string Code(const TFeld& f) {
    const std::string& c = GelaendeCode(f.Gelaende, f.Hoehe);
    return c.empty() ? "???" : c;
}

// The marks of one side: W wall, S road, B bridge, F river; "-" for none.
std::string Marken(const TFeld& f, int seite) {
    std::string m;
    if (HatSeite(f.Wall, seite)) m += 'W';
    if (HatSeite(f.Strasse, seite)) m += 'S';
    if (HatSeite(f.Bruecke, seite)) m += 'B';
    if (HatSeite(f.Fluss, seite)) m += 'F';
    return m.empty() ? "-" : m;
}

bool IstLand(const TFeld& f) {
    return f.Gelaende >= Gel::Ebene && f.Gelaende != Gel::Unbekannt;
}

// The field of an own army: terrain, realm, building with its state, the marks of all six sides.
std::string EigenesFeld(const TFeld& f) {
    std::string s = Code(f);
    if (f.Gelaende < Gel::Ebene) return s;
    s += " " + std::to_string(f.Reich) + " " + BauwerkCode(f.Bauwerk);
    if (f.Bauwerk != 0) s += " " + ZustandZeichen(f.Zustand);
    for (int d = 1; d <= 6; ++d) s += " " + std::to_string(d) + ":" + Marken(f, d);
    return s;
}

// A neighbour field: terrain, realm, building and the marks of its side that faces the army.
std::string NachbarFeld(const TFeld& f, int seite) {
    std::string s = Code(f);
    if (f.Gelaende < Gel::Ebene) return s;
    return s + " " + std::to_string(f.Reich) + " " + BauwerkCode(f.Bauwerk) + " " +
           Marken(f, seite);
}

// Fewest steps from a to b, or 99 when b is further than weit steps away.
int Abstand(const TPosition& a, const TPosition& b, int weit) {
    std::vector<TPosition> rand{a};
    for (int n = 0; n <= weit; ++n) {
        std::vector<TPosition> weiter;
        for (const TPosition& p : rand) {
            if (GleichePos(p, b)) return n;
            for (int d = 1; d <= 6; ++d) weiter.push_back(NachbarPos(p, d));
        }
        rand = std::move(weiter);
    }
    return 99;
}

class Ergebnis {
public:
    Ergebnis();
    bool Pruefe() const;
    std::vector<std::string> Text() const;

private:
    // A text line from a UTF-8 literal and ASCII parts.
    void Z(std::vector<std::string>& t, const std::string& utf8) const {
        t.push_back(W(utf8.c_str()));
    }
    const Truppe& Armee(const std::string& name) const;
    std::string P(const std::string& name, int woche) const {
        return PosText(Armee(name).pos[woche]);
    }
    std::string Sichtung(const TPosition& p, int woche) const;
    void Kopf(std::vector<std::string>& t) const;
    void Start(std::vector<std::string>& t) const;
    void Woche(std::vector<std::string>& t, int w) const;
    void Ereignisse(std::vector<std::string>& t, int w) const;
    void Ende(std::vector<std::string>& t) const;
    void Bauwerke(std::vector<std::string>& t) const;
    void Tabelle(std::vector<std::string>& t) const;
    void Post(std::vector<std::string>& t) const;

    Karte karte_;
    std::vector<Truppe> armeen_;
    // Places of the reports.
    TPosition tor1_, tor2_, neuesFeld_, gesegnet_, strasse1_, strasse2_, wall1_, wall2_;
    TPosition verloren_, rebellenStadt_, altwacht_;
    std::vector<TPosition> rebellenLand_;
};

Ergebnis::Ergebnis() {
    // Start of the turn: the gate pair, a neutral field that joins the realm, a blessed field
    // beside the temple, the south-eastern road one field longer, a wall west of Westwacht.
    tor1_ = Bei(33, 12);
    tor2_ = Bei(43, 20);
    neuesFeld_ = Bei(20, 21);
    karte_.SetzeReich(StartWoche, neuesFeld_, Eigen);
    gesegnet_ = Bei(26, 17);
    TFeld f = karte_.Feld(gesegnet_, StartWoche);
    f.Gesegnet = 1;
    karte_.Aendere(StartWoche, gesegnet_, f);
    strasse1_ = Bei(31, 20);
    strasse2_ = NachbarPos(strasse1_, 5);
    f = karte_.Feld(strasse1_, StartWoche);
    f.Strasse |= Seite(5);
    karte_.Aendere(StartWoche, strasse1_, f);
    f = karte_.Feld(strasse2_, StartWoche);
    f.Strasse |= Seite(2);
    karte_.Aendere(StartWoche, strasse2_, f);
    wall1_ = Bei(25, 14);
    wall2_ = NachbarPos(wall1_, 5);
    f = karte_.Feld(wall1_, StartWoche);
    f.Wall |= Seite(5);
    karte_.Aendere(StartWoche, wall1_, f);
    f = karte_.Feld(wall2_, StartWoche);
    f.Wall |= Seite(2);
    karte_.Aendere(StartWoche, wall2_, f);
    // Week 6: the raiders damage Westwacht.
    f = karte_.Feld(wall1_, 6);
    f.Zustand = 1;
    karte_.Aendere(6, wall1_, f);
    // End of the turn: a border field is lost to Sarkand, Furtheim and two fields revolt.
    verloren_ = Bei(35, 18);
    karte_.SetzeReich(EndWoche, verloren_, 21);
    rebellenStadt_ = Bei(34, 15);
    rebellenLand_ = {NachbarPos(rebellenStadt_, 2), NachbarPos(rebellenStadt_, 1)};
    karte_.SetzeReich(EndWoche, rebellenStadt_, Rebellen);
    for (const TPosition& p : rebellenLand_) karte_.SetzeReich(EndWoche, p, Rebellen);
    // A castle that fell to ruin long ago is listed with the buildings again.
    altwacht_ = Bei(22, 17);

    // Own armies. H.L 1 follows the western road to the border of Haldrun, H.L 2 marches from
    // Sturmfels into Sarkand and meets its demons, R.M 3 patrols north of Westwacht, K.L 4
    // guards the mine, K.M 6 lies in Furtheim, and the ship S.M 1 carries K.L 5 along the
    // eastern coast for a raid on Sarkand.
    armeen_.push_back(
        Marsch("H.L   1", 1, Bei(30, 15), {5, 5, 5, 6, 5, 5, 4, 5}, 1200, {{7, 1150}}));
    armeen_.push_back(Marsch("H.L   2", 1, Bei(31, 19), {2, 2, 1, 2, 2, 2, 3, 2, 2, 0, 0, 1, 6},
                             800, {{9, 520}}));
    armeen_.push_back(Marsch("R.M   3", 2, Bei(25, 14), {6, 6, 1, 1, 2, 3, 3, 4, 4, 5, 6, 1, 2},
                             300, {{4, 280}}));
    armeen_.push_back(Marsch("K.L   4", 1, Bei(28, 11), {}, 150));
    Truppe schiff = Marsch("S.M   1", 2, Bei(55, 13), {}, 20);
    schiff.schiff = true;
    const int kurs[][2] = {{55, 13}, {54, 14}, {55, 15}, {54, 16}, {54, 17}, {54, 17}, {54, 17},
                           {54, 17}, {54, 17}, {54, 17}, {54, 17}, {54, 16}, {55, 15}, {54, 14}};
    for (int w = StartWoche; w <= LetzteZugWoche; ++w) schiff.pos[w] = Bei(kurs[w][0], kurs[w][1]);
    schiff.pos[EndWoche] = schiff.pos[LetzteZugWoche];
    armeen_.push_back(schiff);
    Truppe fracht = Marsch("K.L   5", 1, Bei(53, 18), {}, 400, {{7, 380}});
    const int landgang[][2] = {{53, 18}, {52, 18}, {51, 18}, {52, 18}, {53, 18}};
    for (int w = StartWoche; w <= EndWoche; ++w) {
        if (w >= 5 && w <= 9) {
            fracht.pos[w] = Bei(landgang[w - 5][0], landgang[w - 5][1]);
        } else {
            fracht.pos[w] = KeinePos;
            fracht.traeger[w] = "S.M   1";
        }
    }
    armeen_.push_back(fracht);
    armeen_.push_back(Marsch("K.M   6", 1, rebellenStadt_, {}, 120));

    // Foreign armies, in the weeks an own army sees them.
    armeen_.push_back(Fremde("03.H.L   1", 1,
                             {{9, 22, 15, 900},
                              {10, 22, 15, 900},
                              {11, 22, 15, 900},
                              {12, 22, 15, 900},
                              {13, 22, 15, 900},
                              {EndWoche, 23, 14, 900}}));
    armeen_.push_back(Fremde("03.R.S   2", 2, {{5, 25, 15, 250}, {6, 23, 14, 250}}));
    armeen_.push_back(Fremde("03.R.L ???", 2, {{10, 22, 16, 80}}));
    armeen_.push_back(Fremde("???.K.M ???", 1, {{3, 24, 10, 200}}));
    armeen_.push_back(Fremde("???.K.M ???", 1, {{4, 24, 10, 150}}));
    armeen_.push_back(Fremde("???.R.L ???", 2, {{EndWoche, 27, 12, 40}}));
    armeen_.push_back(Fremde("12.H.B   1", 1,
                             {{4, 35, 15, 1100},
                              {5, 34, 16, 1100},
                              {9, 38, 18, 1100},
                              {10, 38, 18, 1100},
                              {11, 38, 18, 1100},
                              {12, 38, 18, 1100},
                              {13, 38, 18, 1100}}));
    armeen_.push_back(Fremde("21.K.L   3", 1, {{6, 51, 18, 300}, {7, 51, 18, 180}}));
    armeen_.push_back(Fremde("21.D.N   2", 1,
                             {{8, 39, 19, 500},
                              {9, 39, 19, 430},
                              {10, 40, 19, 430},
                              {11, 40, 19, 430},
                              {12, 40, 18, 250},
                              {13, 40, 17, 250}}));
    armeen_.push_back(Fremde("21.Z.E   7", 1,
                             {{8, 39, 19, 60},
                              {9, 39, 19, 60},
                              {10, 40, 19, 60},
                              {11, 40, 19, 60},
                              {12, 40, 18, 60},
                              {13, 40, 17, 60}}));
}

const Truppe& Ergebnis::Armee(const std::string& name) const {
    for (const Truppe& t : armeen_)
        if (t.name == name) return t;
    return armeen_.front();
}

// Every army stands on a field it can enter and moves no further in a week than it can.
bool Ergebnis::Pruefe() const {
    bool ok = true;
    for (const Truppe& t : armeen_) {
        const TPosition* vorher = nullptr;
        for (int w = StartWoche; w <= EndWoche; ++w) {
            const TPosition& p = t.pos[static_cast<size_t>(w)];
            if (!HatFeld(p)) {
                vorher = nullptr;
                continue;
            }
            TFeld f = karte_.Feld(p, w);
            bool passt =
                t.schiff ? (f.Gelaende == Gel::Wasser || f.Gelaende == Gel::Tiefsee) : IstLand(f);
            if (!passt) {
                std::fprintf(stderr, "FEHLER: %s kann in Woche %d nicht auf %s stehen\n",
                             t.name.c_str(), w, PosText(p).c_str());
                ok = false;
            }
            if (vorher && w < EndWoche && Abstand(*vorher, p, t.reichweite) > t.reichweite) {
                std::fprintf(stderr, "FEHLER: %s kommt in Woche %d nicht bis %s\n", t.name.c_str(),
                             w, PosText(p).c_str());
                ok = false;
            }
            vorher = &p;
        }
    }
    return ok;
}

// The foreign armies on a field in a week, as designation/count pairs; empty when there are none.
std::string Ergebnis::Sichtung(const TPosition& p, int woche) const {
    std::string s;
    for (const Truppe& t : armeen_) {
        if (t.eigen || t.anzahl[static_cast<size_t>(woche)] < 0 ||
            !GleichePos(t.pos[static_cast<size_t>(woche)], p))
            continue;
        if (!s.empty()) s += "  ";
        s += t.name + Rechts(t.anzahl[static_cast<size_t>(woche)], 6);
    }
    return s;
}

void Ergebnis::Kopf(std::vector<std::string>& t) const {
    Z(t, "==================================================================");
    Z(t, "            V E L M O R I A   -   Ergebnis des Spielzuges");
    Z(t, "==================================================================");
    Z(t, "Welt       : Beispiel");
    Z(t, "Reich 7 (Menschen): Velmor  Spieler: Ida Falkner");
    Z(t, "");
    Z(t, "Bericht zum Beginn des Zuges:");
    Z(t, "Weltentor 417 von " + PosText(tor1_) + " nach " + PosText(tor2_) + " Code 93");
    Z(t, "Feld " + PosText(neuesFeld_) + " gehört jetzt zu Reich 7.");
    Z(t, "");
    Z(t, "Spielzug: 12 Jahr: 3 Jahreszeit: Sommer");
    Z(t, "");
    Z(t, "Feld " + PosText(gesegnet_) + " wurde von den Priestern des Lichtschreins gesegnet.");
    // The marks lines give the whole set of the changed kind for the field.
    auto seiten = [](TSeiten s, char c) {
        std::string m;
        for (int d = 1; d <= 6; ++d) m += HatSeite(s, d) ? c : '-';
        return m;
    };
    Z(t, "Karte: Straße geändert in " + PosText(strasse1_) + " (" +
             seiten(karte_.Feld(strasse1_, StartWoche).Strasse, 'S') + ")");
    Z(t, "Karte: Straße geändert in " + PosText(strasse2_) + " (" +
             seiten(karte_.Feld(strasse2_, StartWoche).Strasse, 'S') + ")");
    Z(t, "Karte: Wall geändert in " + PosText(wall1_) + " (" +
             seiten(karte_.Feld(wall1_, StartWoche).Wall, 'W') + ")");
    Z(t, "Karte: Wall geändert in " + PosText(wall2_) + " (" +
             seiten(karte_.Feld(wall2_, StartWoche).Wall, 'W') + ")");
    Z(t, "");
}

void Ergebnis::Start(std::vector<std::string>& t) const {
    Z(t, "Start Armeen:");
    for (const Truppe& a : armeen_) {
        if (!a.eigen) continue;
        std::string zeile = a.name + Rechts(a.anzahl[0], 7) + "  ";
        zeile += HatFeld(a.pos[0]) ? PosText(a.pos[0]) : a.traeger[0];
        Z(t, zeile);
    }
    Z(t, "Ende Armeen");
    Z(t, "");
}

void Ergebnis::Ereignisse(std::vector<std::string>& t, int w) const {
    switch (w) {
    case 1:
        Z(t, "H.L   1 bricht von Velmburg auf der Straße nach Westen auf.");
        Z(t, "S.M   1 sticht mit K.L   5 an Bord bei " + P("S.M   1", 0) + " in See.");
        break;
    case 2:
        Z(t, "Händler aus den Östlichen Marken erreichen Furtheim.");
        break;
    case 3:
        Z(t, "R.M   3 meldet unbekannte Truppen bei " + P("???.K.M ???", 3) + ".");
        break;
    case 4:
        Z(t, "Gefecht bei " + P("???.K.M ???", 3) + ": R.M   3 gegen unbekannte Truppen.");
        Z(t, "R.M   3 verliert 20 Reiter. Neue Anzahl: 280");
        Z(t, "12.H.B   1 zieht mit Erlaubnis des Königs durch Velmor.");
        break;
    case 5:
        Z(t, "K.L   5 geht bei " + P("K.L   5", 5) + " an Land.");
        Z(t, "03.R.S   2 plündert die Höfe bei " + P("03.R.S   2", 5) + ".");
        break;
    case 6:
        Z(t,
          "03.R.S   2 greift die Burg Westwacht in " + PosText(wall1_) + " an und beschädigt sie.");
        break;
    case 7:
        Z(t, "Schlacht bei " + P("03.R.S   2", 6) + ": H.L   1 stellt die Reiter aus Haldrun.");
        Z(t, "03.R.S   2 wurde aufgerieben.");
        Z(t, "H.L   1 verliert 50 Mann. Neue Anzahl: 1150");
        Z(t, "Gefecht bei " + P("K.L   5", 7) + ": K.L   5 gegen 21.K.L   3.");
        Z(t, "K.L   5: Neue Anzahl: 380");
        Z(t, "21.K.L   3: Neue Anzahl: 180");
        break;
    case 8:
        Z(t, "Späher melden Dämonen bei " + P("21.D.N   2", 8) + ".");
        break;
    case 9:
        Z(t, "Schlacht bei " + P("H.L   2", 9) + ": H.L   2 gegen 21.D.N   2.");
        Z(t, "H.L   2 verliert 280 Mann. Neue Anzahl: 520");
        Z(t, "21.D.N   2: Neue Stärke: 430");
        break;
    case 10:
        Z(t, "K.L   5 geht bei " + P("S.M   1", 10) + " wieder an Bord von S.M   1.");
        break;
    case 11:
        Z(t, "In Velmburg wird das Sommerfest gefeiert.");
        break;
    case 12:
        Z(t, "H.L   2 greift die Dämonen bei " + P("21.D.N   2", 12) + " an.");
        Z(t, "21.D.N   2: Neue Anzahl: 250");
        break;
    case 13:
        Z(t, "Die Beschwörer Sarkands verlieren die Macht über ihre Dämonen.");
        Z(t, "S.M   1 segelt mit K.L   5 an Bord nach Norden.");
        break;
    default:
        break;
    }
}

void Ergebnis::Woche(std::vector<std::string>& t, int w) const {
    char kopf[64];
    std::snprintf(kopf, sizeof kopf, "---------------- W%02d ; Woche %d ----------------", w, w);
    Z(t, kopf);
    Z(t, "Ereignisse:");
    Ereignisse(t, w);
    Z(t, "Sichtungen:");
    for (const Truppe& a : armeen_) {
        if (!a.eigen) continue;
        const TPosition& p = a.pos[static_cast<size_t>(w)];
        if (!HatFeld(p)) {
            Z(t, a.name + ": " + a.traeger[static_cast<size_t>(w)]);
            continue;
        }
        Z(t, a.name + ": " + PosText(p) + ": " + EigenesFeld(karte_.Feld(p, w)));
        std::string s = Sichtung(p, w);
        Z(t, "A: " + (s.empty() ? std::string("-") : s));
        for (int d = 1; d <= 6; ++d) {
            TPosition n = NachbarPos(p, d);
            if (GleichePos(n, p)) continue;
            Z(t, "R" + std::to_string(d) + ": " + PosText(n) + ": " +
                     NachbarFeld(karte_.Feld(n, w), GegenRichtung(d)));
            s = Sichtung(n, w);
            if (!s.empty()) Z(t, "A: " + s);
        }
    }
    Z(t, "Sicht Ende");
    Z(t, "");
}

void Ergebnis::Ende(std::vector<std::string>& t) const {
    Z(t, "Zum Ende des Zuges:");
    Z(t, "Das Feld " + PosText(verloren_) + " ging an Reich 21 (Sarkand) verloren.");
    Z(t, "Die Dämonen 21.D.N   2 sind frei und gehorchen niemandem mehr.");
    Z(t, "");
    Z(t, "Revolte!!!");
    Z(t, "Aufstand in Furtheim: Feld " + PosText(rebellenStadt_) +
             " sagt sich von Velmor los und ist Hauptstadt von Reich " + std::to_string(Rebellen) +
             ".");
    for (const TPosition& p : rebellenLand_)
        Z(t, "Das Land in " + PosText(p) + " schließt sich der Rebellion an.");
    Z(t, "K.M   6 schließt sich der Rebellion an.");
    Z(t, "Revolte Ende");
    Z(t, "");

    // Foreign armies on own land at the end of the turn.
    Z(t, "Sichtungen auf eigenem Gebiet:");
    std::vector<TPosition> felder;
    for (const Truppe& a : armeen_) {
        const TPosition& p = a.pos[EndWoche];
        if (a.eigen || a.anzahl[EndWoche] < 0 || karte_.Feld(p, EndWoche).Reich != Eigen) continue;
        bool neu = true;
        for (const TPosition& q : felder) neu = neu && !GleichePos(p, q);
        if (neu) felder.push_back(p);
    }
    for (const TPosition& p : felder) {
        Z(t, "Feld " + PosText(p) + " (" + Code(karte_.Feld(p, EndWoche)) + "):");
        Z(t, "A: " + Sichtung(p, EndWoche));
    }
    Z(t, "");

    // The yields of every own field; blessed fields are marked with "^".
    Z(t, "Erträge:");
    std::string zeile;
    int inZeile = 0;
    const TWelt& welt = Welt1();
    for (int y = 0; y < welt.Hoehe; ++y)
        for (int x = 0; x < welt.Breite; ++x) {
            TPosition p = Bei(x, y);
            TFeld f = karte_.Feld(p, EndWoche);
            if (f.Reich != Eigen) continue;
            zeile += (inZeile ? " [" : "[") + PosText(p) + " " + Code(f) + " " +
                     std::to_string(f.Ertrag) + (f.Gesegnet ? "^]" : "]");
            if (++inZeile == 6) {
                Z(t, zeile);
                zeile.clear();
                inZeile = 0;
            }
        }
    if (inZeile) Z(t, zeile);
    Z(t, "");

    Z(t, "Verträge:");
    Z(t, "P: 12");
    Z(t, "A: 3");
    Z(t, "");
}

// The own buildings at the end of the turn, then their armament capacities.
void Ergebnis::Bauwerke(std::vector<std::string>& t) const {
    struct Eintrag {
        TBauwerk b;
        std::string bau; // text after the position in the building line
    };
    std::vector<Eintrag> liste;
    TBauwerk b;
    ErstesBauwerk(b);
    for (size_t i = 0; i < BauwerkAnzahl(); ++i, NaechstesBauwerk(b, b)) {
        TFeld f = karte_.Feld(b.Pos, EndWoche);
        if (!HatFeld(b.Pos) || f.Reich != Eigen) continue;
        Eintrag e{b, ""};
        if (f.Bauwerk != 0) e.b.Zustand = f.Zustand;
        // Building work goes on: one turn less to go.
        if (b.NeuBau != 0) {
            e.b.Bauzeit = b.Bauzeit - 1;
            e.bau = " (im Bau, fertig in " + std::to_string(e.b.Bauzeit) +
                    (e.b.Bauzeit == 1 ? " Zug)" : " Zügen)");
        }
        liste.push_back(e);
    }
    TBauwerk ruine = LeerBauwerk;
    ruine.Pos = altwacht_;
    ruine.Typ = Bau::Burg;
    ruine.Name = "Altwacht";
    ruine.Zustand = 3;
    liste.push_back({ruine, ""});

    Z(t, "Bauwerke des Reiches:");
    for (const Eintrag& e : liste)
        t.push_back("- " + BauwerkName(e.b.Typ) + " " + e.b.Name + W(" in ") + PosText(e.b.Pos) +
                    W(e.bau.c_str()));
    Z(t, "");
    Z(t, "Rüstkapazitäten:");
    static const char* const zustand[] = {"intakt", "leicht beschädigt", "schwer beschädigt",
                                          "Ruine"};
    for (const Eintrag& e : liste) {
        if (e.b.Typ == Bau::Weltentor) continue;
        t.push_back(BauwerkName(e.b.Typ) + " " + e.b.Name + ": " + PosText(e.b.Pos) + " " +
                    std::to_string(e.b.Ruestung) + " (" + W(zustand[e.b.Zustand & 3]) + ")");
    }
    Z(t, "");
    Z(t, "Reichsschatz : 18450 Gold");
    Z(t, "Kontostand   : 23,50 DM");
    Z(t, "");
}

// The own armies at the end of the turn: count, morale, field, position (or carrier), fighting
// value, destination (or the army a ship carries).
void Ergebnis::Tabelle(std::vector<std::string>& t) const {
    Z(t, "Armee  Anzahl  Moral  Feld  Position    Wert  Ziel");
    Z(t, "--------------------------------------------------------");
    struct Zeile {
        const char* name;
        int moral;
        std::string ziel;
    };
    const Zeile zeilen[] = {
        {"H.L   1", 95, PosText(Bei(30, 15))}, {"H.L   2", 70, PosText(Bei(31, 19))},
        {"R.M   3", 90, PosText(Bei(25, 14))}, {"K.L   4", 100, ""},
        {"S.M   1", 100, "K.L   5"},           {"K.L   5", 85, ""}};
    for (const Zeile& z : zeilen) {
        const Truppe& a = Armee(z.name);
        const int n = a.anzahl[EndWoche];
        const TPosition& p = a.pos[EndWoche];
        const std::string feld = HatFeld(p) ? Code(karte_.Feld(p, EndWoche)) : "-";
        const std::string ort = HatFeld(p) ? PosText(p) : "(" + a.traeger[EndWoche] + ")";
        char puffer[160];
        std::snprintf(puffer, sizeof puffer, "%-7s %6d %6d  %-4s  %-10s %5d  %s", z.name, n,
                      z.moral, feld.c_str(), ort.c_str(), n * z.moral / 100, z.ziel.c_str());
        std::string s = puffer;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        Z(t, s);
    }
    Z(t, "");
}

void Ergebnis::Post(std::vector<std::string>& t) const {
    Z(t, "Abgabe des nächsten Spielzuges bis spätestens zum 02.08.1997, 18 Uhr!");
    Z(t, "");
    Z(t, "Nachricht von Reich 12 (Östliche Marken):");
    Z(t, "An den König von Velmor:");
    Z(t, "Unser Heer H.B 1 zieht im Sommer durch Euer Land nach Süden, wie es der");
    Z(t, "Vertrag erlaubt. Es wird Eure Felder nicht betreten, wo sie bestellt sind.");
    Z(t, "  Gezeichnet: Marena, Fürstin der Östlichen Marken");
    Z(t, "Nachricht Ende");
    Z(t, "Nachricht von Reich 3 (Haldrun):");
    Z(t, "Die Reiter, die Eure Höfe plünderten, handelten ohne unseren Befehl.");
    Z(t, "Wir halten uns an den Nichtangriffspakt.");
    Z(t, "Nachricht Ende");
    Z(t, "Nachricht von Reich 12 (Östliche Marken):");
    Z(t, "Die Händler aus Furtheim sind auf unseren Märkten willkommen.");
    Z(t, "");
    Z(t, "Wir bieten 500 Gold für Karten der Küsten Sarkands.");
    Z(t, "Nachricht Ende");
    Z(t, "Nachricht von Reich 21 (Sarkand) an alle:");
    Z(t, "Wer den Boden Sarkands betritt, wird ihn nicht wieder verlassen.");
    Z(t, "Nachricht Ende");
    Z(t, "Nachricht von Reich 3 (Haldrun) an alle:");
    Z(t, "Haldrun sucht Verbündete gegen die Dämonen des Südens.");
    Z(t, "Nachricht Ende");
    Z(t, "Nachricht vom Weltenschöpfer:");
    Z(t, "Die Abgabe für Zug 13 ist wegen des Sommerfestes um eine Woche verschoben.");
    Z(t, "Nachricht Ende");
    Z(t, "");
    Z(t, "Gerüchteküche:");
    Z(t, "Man erzählt sich, in den Sümpfen westlich von Westwacht liege ein alter Schatz.");
    Z(t, "Gerücht Ende");
    Z(t, "Gerüchteküche:");
    Z(t, "Die Fürstin der Östlichen Marken soll heimlich mit Sarkand verhandeln.");
    Z(t, "Gerücht Ende");
    Z(t, "Gerüchteküche:");
    Z(t, "In Furtheim gärt es: die Bürger wollen keine Steuern mehr nach Velmburg schicken.");
    Z(t, "Gerücht Ende");
}

std::vector<std::string> Ergebnis::Text() const {
    std::vector<std::string> t;
    Kopf(t);
    Start(t);
    for (int w = ErsteZugWoche; w <= LetzteZugWoche; ++w) Woche(t, w);
    Ende(t);
    Bauwerke(t);
    Tabelle(t);
    Post(t);
    return t;
}

std::vector<std::string> Reiche() {
    // One line per realm with its number and name; the capital lines are for the player only.
    const char* const zeilen[] = {
        "Reich 3: Haldrun",     "Hauptstadt: Haldrunfeste",  "Reich 7: Velmor",
        "Hauptstadt: Velmburg", "Reich 12: Östliche Marken", "Hauptstadt: Ostmark",
        "Reich 21: Sarkand",    "Hauptstadt: Sarkandburg",   "Reich 22: Freie Stadt Furtheim",
        "Hauptstadt: Furtheim",
    };
    std::vector<std::string> t;
    for (const char* z : zeilen) t.push_back(W(z));
    return t;
}

std::vector<std::string> Kultur07() {
    const char* const zeilen[] = {
        "Velmor - das Reich des Lichts im Norden",
        "",
        "Die Velmoren sind ein Volk von Bauern, Händlern und Baumeistern. Ihre",
        "Hauptstadt Velmburg liegt an der Kreuzung der großen Straßen, die das",
        "Reich mit Haldrun im Westen und den Östlichen Marken verbinden.",
        "",
        "Glaube: Die Velmoren ehren das Licht des Nordens. Im Lichtschrein",
        "segnen die Priester jedes Jahr die Felder, deren Erträge dann reicher",
        "ausfallen.",
        "",
        "Heer: Schweres Fußvolk und leichte Reiterei; zur See nur wenige Schiffe.",
        "Gruß: \"Möge das Licht Euren Weg erhellen.\"",
    };
    std::vector<std::string> t;
    for (const char* z : zeilen) t.push_back(W(z));
    return t;
}

std::vector<std::string> Kultur12() {
    const char* const zeilen[] = {
        "Die Östlichen Marken",
        "",
        "Ein Bund von Grenzgrafschaften unter der Fürstin von Ostmark. Die Märker",
        "leben von Holz, Pelzen und dem Handel über die Heilige Stadt Heiligenhall.",
        "Ihre Wälder reichen bis an die Küste des östlichen Meeres.",
        "",
        "Die Märker halten Verträge für heilig; wer sie bricht, gilt als ehrlos.",
        "Mit Velmor sind sie seit dem ersten Jahr in Partnerschaft verbunden.",
    };
    std::vector<std::string> t;
    for (const char* z : zeilen) t.push_back(W(z));
    return t;
}

// Writes the lines (Windows code page) in the game's DOS code page with CR LF.
bool SchreibeDos(const std::string& name, const std::vector<std::string>& zeilen) {
    SchreibDatei f(name);
    for (const std::string& z : zeilen)
        if (!f.SchreibeZeile(WinToDos(z))) break;
    if (f.Schliessen()) return true;
    std::fprintf(stderr, "FEHLER: %s konnte nicht geschrieben werden\n", name.c_str());
    return false;
}
} // namespace

bool SchreibeErgebnis() {
    Ergebnis e;
    if (!e.Pruefe()) return false;
    return SchreibeDos("Ergebnis.txt", e.Text()) && SchreibeDos("Reiche.txt", Reiche()) &&
           SchreibeDos("Kultur07.txt", Kultur07()) && SchreibeDos("Kultur12.txt", Kultur12());
}
