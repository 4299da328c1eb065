// velmhelp-beispiel: writes the invented sample world of the repository with the core's writers.
//
// The world "Beispiel" is 60 x 30 fields. The own realm 7 ("Velmor") holds the middle of a
// continent with its capital at 0/0; realms 3, 12 and 21 are its neighbours.
#include "Ergebnis.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "tools/Datei.h"
#include "tools/ListTool.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Werkzeug.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int Breite = 60, Hoehe = 30;
constexpr int Eigen = 7;
constexpr int HeimX = 30, HeimY = 15;

// A small deterministic noise so that the land looks irregular but is the same on every run.
uint32_t Rauschen(int x, int y, uint32_t salz) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 salz * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

TPosition Abs(int x, int y) {
    return FeldPos(x, y);
}

// Marks side k of field p and the facing side of its neighbour.
void Kante(const TPosition& p, int k, TSeiten TFeld::*menge) {
    TFeld a = GetOFeld(p);
    a.*menge |= Seite(k);
    SetOFeld(p, a);
    TPosition n = NachbarPos(p, k);
    if (GleichePos(n, p)) return;
    TFeld b = GetOFeld(n);
    b.*menge |= Seite(GegenRichtung(k));
    SetOFeld(n, b);
}

// A path of steps from a start field; every step marks the edge it crosses.
TPosition Pfad(TPosition p, const std::vector<int>& schritte, TSeiten TFeld::*menge) {
    for (int k : schritte) {
        Kante(p, k, menge);
        p = NachbarPos(p, k);
    }
    return p;
}

void Gelaende() {
    for (int y = 0; y < Hoehe; ++y) {
        for (int x = 0; x < Breite; ++x) {
            TFeld f = UnbekanntFeld;
            int dx = x - HeimX, dy = y - HeimY;
            int dist2 = dx * dx + 3 * dy * dy;
            uint32_t r = Rauschen(x, y, 1);
            if (y == 0 || y == Hoehe - 1) {
                f.Gelaende = Gel::Eis;
                f.Hoehe = 1;
            } else if (y <= 2 || y >= Hoehe - 3) {
                f.Gelaende = (r % 3 == 0) ? Gel::Eiswueste : Gel::Eis;
                f.Hoehe = f.Gelaende == Gel::Eis ? 1 : static_cast<uint8_t>(1 + r % 3);
            } else if (dist2 > 520 + static_cast<int>(r % 160)) {
                uint32_t m = r % 20;
                f.Gelaende = m < 12   ? Gel::Tiefsee
                             : m < 17 ? Gel::Wasser
                             : m < 19 ? Gel::Riff
                                      : Gel::Strudel;
                f.Hoehe = 0;
            } else {
                // Land: belts of terrain from west to east, heights from the noise.
                static const uint8_t guertel[] = {Gel::Sumpf,  Gel::Dschungel, Gel::Wald,
                                                  Gel::Ebene,  Gel::Ebene,     Gel::Steppe,
                                                  Gel::Wueste, Gel::Steppe,    Gel::Wald};
                int band = (x - 8 + static_cast<int>(r % 5)) / 5;
                if (band < 0) band = 0;
                if (band > 8) band = 8;
                f.Gelaende = guertel[band];
                f.Hoehe = static_cast<uint8_t>(1 + (Rauschen(x, y, 2) % 3));
                f.Ertrag = static_cast<uint8_t>(20 * (Rauschen(x, y, 3) % 6));
            }
            // Unexplored fields far to the east and west.
            if ((x < 4 || x >= 57) && y > 2 && y < Hoehe - 3) {
                f = UnbekanntFeld;
            }
            SetOFeld(x, y, f);
        }
    }
    // A volcano and a few special fields.
    auto setze = [](int x, int y, uint8_t g, uint8_t h) {
        TFeld f = GetOFeld(x, y);
        f.Gelaende = g;
        f.Hoehe = h;
        SetOFeld(x, y, f);
    };
    setze(36, 11, Gel::Vulkan, 2);
    setze(22, 19, Gel::Eiswueste, 2);
    setze(24, 12, Gel::Sumpf, 3);
    setze(40, 18, Gel::Dschungel, 3);
}

// Realm areas: every land field gets the realm whose centre is nearest.
void Reiche() {
    struct Zentrum {
        int reich, x, y;
    };
    const Zentrum zentren[] = {{Eigen, HeimX, HeimY}, {3, 16, 12}, {12, 44, 10}, {21, 40, 21}};
    for (int y = 1; y < Hoehe - 1; ++y)
        for (int x = 0; x < Breite; ++x) {
            TFeld f = GetOFeld(x, y);
            if (f.Gelaende <= Gel::Riff || f.Gelaende == Gel::Unbekannt || f.Gelaende == Gel::Eis)
                continue;
            int best = 0, bestD = 1 << 30;
            for (const Zentrum& z : zentren) {
                int d = (x - z.x) * (x - z.x) + 3 * (y - z.y) * (y - z.y);
                if (d < bestD) {
                    bestD = d;
                    best = z.reich;
                }
            }
            f.Reich = bestD < 200 ? best : 0;
            SetOFeld(x, y, f);
        }

    ReichAnzahl() = 21;
    const struct {
        int nr;
        std::string name;
    } namen[] = {{3, "Haldrun"}, {Eigen, "Velmor"}, {12, W("Östliche Marken")}, {21, "Sarkand"}};
    for (const auto& n : namen) {
        Reich(n.nr).Nummer = n.nr;
        Reich(n.nr).Name = n.name;
    }
    SetVertrag(3, 1);
    SetVertrag(12, 2);
    SetVertrag(21, 0);
}

void Kanten() {
    const TPosition heim = Abs(HeimX, HeimY);
    // Roads from the capital to the west, the east and the south-east.
    Pfad(heim, {5, 5, 5, 6, 5, 5, 4, 5, 5}, &TFeld::Strasse);
    Pfad(heim, {2, 2, 1, 2, 2, 2, 3, 2, 2}, &TFeld::Strasse);
    Pfad(heim, {3, 3, 4, 3, 3}, &TFeld::Strasse);
    // A river from the northern hills to the southern sea; where the eastern road crosses it,
    // the road gets a bridge.
    Pfad(Abs(33, 6), {3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4}, &TFeld::Fluss);
    Pfad(Abs(20, 9), {4, 3, 4, 4, 3, 4, 4, 3}, &TFeld::Fluss);
    for (int x = 30; x < 40; ++x)
        for (int y = 13; y < 17; ++y) {
            TFeld f = GetOFeld(x, y);
            if (f.Strasse && f.Fluss) {
                f.Bruecke = static_cast<TSeiten>(f.Strasse & ~f.Fluss);
                if (!f.Bruecke) f.Bruecke = f.Strasse;
                SetOFeld(x, y, f);
            }
        }
    // Walls around the capital.
    for (int k = 1; k <= 6; ++k) {
        TPosition n = NachbarPos(heim, k);
        Kante(n, k, &TFeld::Wall);
    }
    // Blessed fields near the temple.
    for (TPosition p : {Abs(27, 17), Abs(28, 17), Abs(27, 18)}) {
        TFeld f = GetOFeld(p);
        f.Gesegnet = 1;
        SetOFeld(p, f);
    }
}

void Bauwerke() {
    struct B {
        int x, y, typ, neuBau, zustand, bauzeit, ruestung, code;
        const char* name;
    };
    const B liste[] = {
        {HeimX, HeimY, Bau::Hauptstadt, 0, 0, 0, 1200, 0, "Velmburg"},
        {25, 14, Bau::Burg, 0, 0, 0, 350, 0, "Westwacht"},
        {34, 15, Bau::Stadt, 0, 1, 0, 180, 0, "Furtheim"},
        {31, 19, Bau::Festung, 0, 0, 0, 600, 0, "Sturmfels"},
        {27, 17, Bau::Tempel, 0, 0, 0, 40, 0, "Lichtschrein"},
        {28, 11, Bau::Mine, 0, 2, 0, 0, 0, "Erzgrube"},
        {33, 12, Bau::Weltentor, 0, 0, 0, 0, 417, "Sternentor"},
        {26, 19, Bau::Erleuchtet, 0, 0, 0, 500, 0, "Sonnenstadt"},
        // Under construction: a new town on an empty field, a castle being turned into a town.
        {29, 13, Bau::Stadt, Bau::Stadt, 0, 3, 0, 0, "Neumark"},
        {35, 17, Bau::Stadt, Bau::Stadt, 0, 2, 90, 0, "Dornwall"},
        // Foreign buildings.
        {16, 12, Bau::Hauptstadt, 0, 0, 0, 900, 0, "Haldrunfeste"},
        {18, 14, Bau::Finster, 0, 3, 0, 0, 0, "Schattenhain"},
        {44, 10, Bau::Hauptstadt, 0, 0, 0, 800, 0, "Ostmark"},
        {41, 9, Bau::Heilig, 0, 0, 0, 300, 0, "Heiligenhall"},
        {40, 21, Bau::Burg, 0, 1, 0, 250, 0, "Sarkandburg"},
        {43, 20, Bau::Weltentor, 0, 0, 0, 0, 93, "Wuestentor"},
    };
    // The castle that is being turned into a town stands on its field as a castle first.
    TBauwerk burg = LeerBauwerk;
    burg.Pos = Abs(35, 17);
    burg.Typ = Bau::Burg;
    burg.Name = "Dornwall";
    SetBauwerk(burg);
    for (const B& b : liste) {
        TBauwerk rec = LeerBauwerk;
        rec.Pos = Abs(b.x, b.y);
        rec.Typ = static_cast<uint8_t>(b.typ);
        rec.NeuBau = static_cast<uint8_t>(b.neuBau);
        rec.Zustand = static_cast<uint8_t>(b.zustand);
        rec.Bauzeit = b.bauzeit;
        rec.Ruestung = b.ruestung;
        rec.WTOCode = b.code;
        rec.Name = b.name;
        SetBauwerk(rec);
    }
}

TArmeeId Id(int reich, char c1, char c2, int nr) {
    TArmeeId id;
    id.Reich = reich;
    for (int i = 0; i < Code1Anzahl; ++i)
        if (Code1Zeichen(i) == c1) id.Code1 = static_cast<uint8_t>(i);
    for (int i = 0; i < Code2Anzahl; ++i)
        if (Code2Zeichen(i) == c2) id.Code2 = static_cast<uint8_t>(i);
    id.Nr = nr;
    return id;
}

// An army that walks the given directions, one step a week from week 1 on.
void Armee(const TArmeeId& id, TPosition start, const std::vector<int>& schritte, int anzahl,
           int verlustWoche = -1) {
    TArmee a = LeerArmee;
    a.Id = id;
    TPosition p = start;
    for (int w = StartWoche; w < Wochen; ++w) {
        if (w >= ErsteZugWoche && static_cast<size_t>(w - 1) < schritte.size())
            p = NachbarPos(p, schritte[static_cast<size_t>(w - 1)]);
        a.Pos[static_cast<size_t>(w)] = p;
        int n = anzahl;
        if (verlustWoche >= 0 && w >= verlustWoche) n = anzahl / 2;
        a.Anzahl[static_cast<size_t>(w)] = n;
    }
    if (id.Reich == Eigen) {
        a.EndWert = a.Anzahl[EndWoche];
        TFeld f = GetOFeld(a.Pos[EndWoche]);
        a.EndGelaende = f.Gelaende;
        a.EndHoehe = f.Hoehe;
    }
    SetArmee(a);
}

bool IstWasser(const TPosition& p) {
    return GetOFeld(p).Gelaende <= Gel::Riff;
}

// Steps over water only, never straight back to the field of the week before.
std::vector<int> Seeweg(TPosition p, int wochen) {
    std::vector<int> schritte;
    TPosition vorher = p;
    for (int w = 0; w < wochen; ++w) {
        int wahl = 0;
        for (int k : {3, 4, 2, 1, 6, 5}) {
            TPosition n = NachbarPos(p, k);
            if (IstWasser(n) && !GleichePos(n, p) && !GleichePos(n, vorher)) {
                wahl = k;
                break;
            }
        }
        schritte.push_back(wahl);
        vorher = p;
        if (wahl) p = NachbarPos(p, wahl);
    }
    return schritte;
}

void Armeen() {
    const TPosition heim = Abs(HeimX, HeimY);
    Armee(Id(Eigen, 'H', 'L', 1), heim, {5, 5, 5, 6, 5, 5, 4, 5, 5}, 1200);
    Armee(Id(Eigen, 'H', 'L', 2), Abs(31, 19), {2, 2, 1, 2, 2, 2, 3, 2, 2, 0, 0, 1, 6}, 800, 9);
    Armee(Id(Eigen, 'R', 'M', 3), Abs(25, 14), {6, 6, 1, 1, 2, 3, 3, 4, 4, 5, 6, 1, 2}, 300);
    Armee(Id(Eigen, 'K', 'L', 4), Abs(28, 11), {}, 150);
    // A ship in the eastern sea with the army K.L 5 aboard for the whole turn: the army has no
    // field of its own and stands where the ship is.
    const TArmeeId schiff = Id(Eigen, 'S', 'M', 1);
    const TArmeeId fracht = Id(Eigen, 'K', 'L', 5);
    Armee(schiff, Abs(55, 17), Seeweg(Abs(55, 17), 13), 20);
    TArmee s = LeerArmee;
    GetArmee(schiff, s);
    s.Transport = fracht;
    SetArmee(s);
    TArmee k = LeerArmee;
    k.Id = fracht;
    k.Transport = schiff;
    k.Anzahl.fill(400);
    k.EndWert = 400;
    SetArmee(k);
    // Foreign armies.
    Armee(Id(3, 'H', 'L', 1), Abs(17, 13), {2, 2, 2, 1, 2, 2, 2, 0, 0, 5, 5, 5, 5}, 900);
    Armee(Id(3, 'R', 'S', 2), Abs(20, 15), {3, 2, 2, 3, 2, 1, 1, 6, 5, 5}, 250, 6);
    Armee(Id(12, 'H', 'B', 1), Abs(43, 10), {5, 4, 5, 4, 4, 5, 4, 5, 3, 2, 1, 2, 1}, 1100);
    Armee(Id(21, 'Z', 'E', 7), Abs(40, 21), {6, 5, 6, 5, 1, 2, 3, 2, 4, 5}, 60);
    Armee(Id(21, 'D', 'N', 2), Abs(38, 20), {1, 1, 6, 6, 6, 5, 5, 4}, 500, 12);
}

// A turn file with orders in every section; SaveLines stores it in the game's DOS code page.
void Spielzug() {
    const char* const zeilen[] = {
        "; Spielzug des Reiches 7 (Velmor) - Beispiel",
        "$R",
        "; Rüstung: Armee, Anzahl, X, Y (Schiffe mit Richtung)",
        "H.L 6 300 0 0",
        "+R.M 7 120 -5 1",
        "S.M 2 8 1 -4 3",
        "$A",
        "; Armeen: Bewegungen und Befehl",
        "H.L 1 5556 A+",
        "H.L 2 2221 E",
        "R.M 3 0 V-",
        "S.M 1 2233 Z",
        "K.L 5 0 P",
        "$B",
        "; Bauwerke",
        "STD 0 1 Neue Stadt Nordtor",
        "BRG -2 1 Grenzwacht",
        "$V",
        "12 P",
        "3 A",
        "$G",
        "12 500",
        "$L",
        "21 2 0",
        "$N",
        "An Reich 12: Gruß aus Velmburg, unsere Händler kommen im Frühjahr.",
        "$K",
        "Die Velmoren ehren das Licht des Nordens.",
        "$S",
        "Bitte um Karte der östlichen Meere.",
    };
    std::vector<std::string> text;
    for (const char* z : zeilen) text.push_back(W(z));
    SaveLines(text, "Spielzug");
}

bool SchreibeText(const std::string& name, const std::vector<std::string>& zeilen) {
    SchreibDatei f(name);
    for (const std::string& z : zeilen) f.SchreibeZeile(z);
    return f.Schliessen();
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: velmhelp-beispiel ZIELVERZEICHNIS\n");
        return 2;
    }
    if (::chdir(argv[1]) != 0) {
        std::fprintf(stderr, "FEHLER: Verzeichnis %s kann nicht betreten werden\n", argv[1]);
        return 1;
    }
    Sitzung sitzung;
    SitzungBinden bindung(sitzung);
    Akt().programm.WeltName = "Beispiel";
    if (!NeueWelt(Breite, Hoehe, Eigen, HeimX, HeimY)) return 1;
    Reich(Eigen).Nummer = Eigen;

    Gelaende();
    Reiche();
    Reich(Eigen).Ursprung = Heimat();
    Kanten();
    Bauwerke();
    Armeen();
    SortArmeen();

    bool ok = SaveKarte("Beispiel");
    SaveArmeen("Armeen.arm");
    Spielzug();
    ok = ok && SchreibeText("WELT.DAT", {"WELT Beispiel.map"}) &&
         SchreibeText("HOME.POS",
                      {"REICH " + std::to_string(Eigen), "POS " + std::to_string(3 * HeimX + 137) +
                                                             "/" + std::to_string(5 * HeimY + 87)});
    if (!ok) {
        std::fprintf(stderr, "FEHLER: die Beispielwelt konnte nicht geschrieben werden\n");
        return 1;
    }
    if (!SchreibeErgebnis()) return 1;
    return 0;
}
