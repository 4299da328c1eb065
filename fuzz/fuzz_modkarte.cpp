// Fuzzes the map editing by hand: the input is a sequence of clicks, double clicks, building
// dialogs, undos and redos on a small world. After every operation the world must be one the map
// file can keep (every field's values in range, every building on a field of the map, once);
// an undo must give back exactly the world before its step and a redo the world after it; and at
// the end the world saved reads back as it was.
//
// Input: records of 4 bytes: operation, x, y, value (the building dialog takes 4 more bytes and
// up to 8 bytes of name).
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "tools/ShowError.h"
#include "world/ChgReiche.h"
#include "world/ModKarte.h"
#include "world/WeltZustand.h"
#include "world/Werkzeug.h"

namespace {
constexpr int Breite = 16, Hoehe = 8, Eigen = 7, HeimX = 6, HeimY = 4;
// Longer sequences only repeat what shorter ones reach.
constexpr size_t MaxSchritte = 256;

struct Stand {
    std::vector<uint64_t> karte;
    std::vector<BauwerkWerte> bauwerke;
    bool operator==(const Stand& o) const { return karte == o.karte && bauwerke == o.bauwerke; }
};

Stand JetzigerStand() {
    const KarteZustand& k = AktWelt().karte;
    return {std::vector<uint64_t>(k.speicher.get(), k.speicher.get() + k.FeldAnzahl),
            BauwerkListe()};
}

// The world is one the map file can keep.
void PruefeWelt() {
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x) {
            const TFeld f = GetOFeld(x, y);
            Pruefe(f.Gelaende < GelaendeAnzahl && f.Hoehe < HoehenAnzahl,
                   "a field's terrain or height out of range");
            Pruefe(KarteHaelt(f.Gelaende, f.Hoehe), "a field the map file cannot keep");
            Pruefe(f.Ertrag <= 100, "a field's yield above 100");
            Pruefe(f.Reich >= 0 && f.Reich <= MaxReich, "a field's realm out of range");
            Pruefe(f.Bauwerk < BauTypAnzahl && f.Zustand <= 3,
                   "a field's building mark out of range");
            // Sides 1..6 are bits 1..6.
            for (TSeiten seiten : {f.Strasse, f.Fluss, f.Wall, f.Bruecke})
                Pruefe((seiten & ~0x7Eu) == 0, "a field's sides out of range");
        }
    const std::vector<BauwerkWerte> liste = BauwerkListe();
    for (size_t i = 0; i < liste.size(); ++i) {
        TPosition p = KeinePos;
        p.X = std::get<0>(liste[i]);
        p.Y = std::get<1>(liste[i]);
        Pruefe(HatFeld(p), "a building outside the map");
        Pruefe(std::get<4>(liste[i]) < BauTypAnzahl, "a building of unknown type");
        Pruefe(i == 0 || std::get<0>(liste[i - 1]) != p.X || std::get<1>(liste[i - 1]) != p.Y,
               "two buildings on one field");
        Pruefe(IstBauwerk(p), "a building the register does not find at its field");
    }
}

TPosition Feld(uint8_t x, uint8_t y) {
    // As the map window gives a click: a field (the map wraps east to west, so a column beside
    // it is one at the other edge), or none above and below the map.
    const int32_t fy = int32_t(y % (Hoehe + 2)) - 1;
    if (fy < 0 || fy >= Hoehe) return KeinePos;
    return FeldPos(int32_t(x % (Breite + 2)) - 1, fy);
}

std::string Ziffern(uint8_t b) {
    // Numbers the edit boxes may hold, a few that are none, and one past the range.
    static const char* const texte[] = {"0", "1", "99", "100", "101", "", "x", " 7", "2147483648"};
    return b < 9 ? texte[b] : std::to_string(b);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    static GemerkteSitzung gemerkt(
        [](TestSitzung& t) { t.Welt(Breite, Hoehe, Eigen, HeimX, HeimY); });
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    PruefeWelt();

    ModWerte werte;
    KantenStand kanten;
    // Steps with the world before and after each, as the editor's undo list keeps them.
    struct Eintrag {
        EditSchritt schritt;
        Stand vorher, nachher;
    };
    std::vector<Eintrag> zurueck, vor;
    auto merke = [&](EditSchritt s, Stand vorher) {
        if (s.Leer()) {
            Pruefe(JetzigerStand() == vorher, "an empty step changed the world");
            return;
        }
        for (const TPosition& p : SchrittFelder(s)) Pruefe(HatFeld(p), "a step outside the map");
        zurueck.push_back({std::move(s), std::move(vorher), JetzigerStand()});
        vor.clear();
    };

    size_t i = 0;
    for (size_t n = 0; n < MaxSchritte && i + 4 <= groesse; ++n) {
        const uint8_t op = daten[i], x = daten[i + 1], y = daten[i + 2], wert = daten[i + 3];
        i += 4;
        const TPosition pos = Feld(x, y);
        Stand vorher = JetzigerStand();
        switch (op % 8) {
        case 0:
        case 1:
        case 2: { // a click in one of the modes, with the edit boxes as the value says
            const auto mode = static_cast<KartenModus>(wert % KartenModusAnzahl);
            werte.hoehe = HoeheAusName(HoehenName(wert / 16 % 6));
            if (werte.hoehe < 0) werte.hoehe = 0;
            werte.gelaende = static_cast<uint8_t>(wert % GelaendeAnzahl);
            werte.ertrag = ErtragAusText(Ziffern(wert / 10));
            werte.reich = ReichAusText(Ziffern(wert / 7));
            Pruefe(werte.ertrag <= 100 && werte.reich >= 0 && werte.reich <= 99,
                   "an edit box value out of range");
            EditErgebnis e = ModifyField(mode, pos, werte, kanten);
            if (e.bauDialog) Pruefe(HatFeld(pos), "a building dialog beside the map");
            merke(std::move(e.schritt), std::move(vorher));
            break;
        }
        case 3: { // a double click
            const auto mode = static_cast<KartenModus>(wert % KartenModusAnzahl);
            EditErgebnis e = ModifyField(mode, pos, werte, kanten);
            merke(std::move(e.schritt), std::move(vorher));
            vorher = JetzigerStand();
            merke(CompleteEdge(mode, kanten).schritt, std::move(vorher));
            break;
        }
        case 4: { // the building dialog confirmed
            if (!HatFeld(pos)) break;
            TBauwerk arbeit;
            PosBauwerk(pos, arbeit);
            BauEingabe e;
            const uint8_t* rest = i + 4 <= groesse ? daten + i : nullptr;
            e.typ = rest ? int(rest[0] % (BauTypAnzahl + 2)) - 1 : wert % BauTypAnzahl;
            e.neuBau = rest ? int(rest[1] % (BauTypAnzahl + 1)) : 0;
            e.zustand = rest ? int(rest[2] % 6) - 1 : 0;
            e.bauzeit = Ziffern(rest ? rest[3] : 0);
            e.ruestung = Ziffern(wert);
            e.wtoCode = Ziffern(x);
            if (rest) i += 4;
            const size_t namensLaenge = std::min<size_t>(wert % 9, groesse - i);
            e.name.assign(reinterpret_cast<const char*>(daten + i), namensLaenge);
            i += namensLaenge;
            std::string meldung;
            const TBauwerk alt = arbeit;
            if (!BauwerkAusEingabe(e, arbeit, meldung)) {
                Pruefe(!meldung.empty(), "a refused building without a reason");
                Pruefe(arbeit.Typ == alt.Typ && arbeit.Name == alt.Name &&
                           arbeit.Zustand == alt.Zustand && arbeit.Bauzeit == alt.Bauzeit,
                       "a refused building changed the record");
                break;
            }
            merke(BauwerkSpeichern(arbeit, pos), std::move(vorher));
            break;
        }
        case 5: // undo
            if (zurueck.empty()) break;
            SchrittZurueck(zurueck.back().schritt);
            Pruefe(JetzigerStand() == zurueck.back().vorher,
                   "an undo does not give back the world");
            vor.push_back(std::move(zurueck.back()));
            zurueck.pop_back();
            break;
        case 6: // redo
            if (vor.empty()) break;
            SchrittVor(vor.back().schritt);
            Pruefe(JetzigerStand() == vor.back().nachher, "a redo does not give the world again");
            zurueck.push_back(std::move(vor.back()));
            vor.pop_back();
            break;
        default: // the edge start dropped (the mode changed)
            kanten = KantenStand{};
            break;
        }
        PruefeWelt();
    }

    // The edited world reads back from its files as it is.
    const Stand ende = JetzigerStand();
    // The home the world was made with, as the game's start-up file gives it.
    t.Schreibe("HOME.POS", "REICH 7\r\nPOS " + std::to_string(137 + 3 * HeimX) + "/" +
                               std::to_string(87 + 5 * HeimY) + "\r\n");
    Pruefe(SaveKarte("Neu") && !NimmGeworfen(), "SaveKarte failed");
    Pruefe(LoadKarte("Neu") && !NimmGeworfen(), "an edited world does not load");
    const Stand gelesen = JetzigerStand();
    Pruefe(gelesen.karte == ende.karte, "the edited map changed through save and load");
    Pruefe(gelesen.bauwerke == ende.bauwerke, "the edited buildings changed through save and load");
    return 0;
}
