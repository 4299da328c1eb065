// Fuzzes the world load from a "V2.0" map file with its building file and home position.
// Input: map file [TRENNER building file [TRENNER HOME.POS]].
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "tools/ShowError.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/WeltZustand.h"

namespace {
// The home of the sample world's realm 7.
const char* const SpielHome = "REICH 7\r\nPOS 227/162\r\n";

std::vector<uint64_t> Speicher() {
    const KarteZustand& k = AktWelt().karte;
    return std::vector<uint64_t>(k.speicher.get(), k.speicher.get() + k.FeldAnzahl);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    const std::vector<std::string> teile = Teile(daten, groesse);
    if (GrosseKarte(teile[0])) return 0;
    static GemerkteSitzung gemerkt([](TestSitzung&) {});
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    t.Schreibe("Welt.map", teile[0]);
    if (teile.size() > 1) t.Schreibe("Welt.geb", teile[1]);
    t.Schreibe("HOME.POS", teile.size() > 2 ? teile[2] : SpielHome);
    const bool ok = LoadKarte("Welt");
    if (NimmGeworfen() || !ok) return 0;
    // A world the program has saved loads back as it was. Building positions are stored
    // relative to the home field, so that needs a home on the map; large maps are skipped
    // only to keep the search fast.
    const int32_t eigen = AktWelt().programm.EigenesReich;
    if (!HatFeld(Heimat()) || !ReichImBereich(eigen) || AktWelt().karte.FeldAnzahl > 20000)
        return 0;
    const std::vector<uint64_t> karte = Speicher();
    const auto bauwerke = BauwerkListe();
    Pruefe(SaveKarte("Neu") && !NimmGeworfen(), "SaveKarte failed");
    Pruefe(LoadKarte("Neu") && !NimmGeworfen(), "a saved world does not load");
    Pruefe(Speicher() == karte, "the map changed through save and load");
    Pruefe(BauwerkListe() == bauwerke, "the buildings changed through save and load");
    return 0;
}
