// Fuzzes the building file reader on a small world, with the home field held by the own realm and
// lost to another one. Input: a building file.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "tools/ShowError.h"
#include "world/ChgKarte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    static GemerkteSitzung gemerkt([](TestSitzung& t) {
        t.Welt(40, 20, 7, 10, 6);
        // The western half belongs to the own realm.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                TFeld f = GetOFeld(x, y);
                f.Reich = 7;
                SetOFeld(x, y, f);
            }
    });
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    t.Schreibe("Welt.geb", std::string(reinterpret_cast<const char*>(daten), groesse));
    for (int heimatReich : {7, 3}) {
        TFeld h = GetOFeld(Heimat());
        h.Reich = heimatReich;
        SetOFeld(Heimat(), h);
        // The file exists: it loads, or it fails with an error number raised.
        const bool geladen = LoadBauwerke("Welt");
        Pruefe(geladen == (NimmGeworfen() == 0), "LoadBauwerke and its raised error disagree");
        const TPosition haupt = HauptstadtPos();
        Pruefe(GleichePos(haupt, Heimat()) || GetOFeld(haupt).Reich == 7,
               "the capital is on a foreign field");
        const auto liste = BauwerkListe();
        for (const auto& b : liste) {
            TPosition p = KeinePos;
            p.X = std::get<0>(b);
            p.Y = std::get<1>(b);
            Pruefe(IstBauwerk(p) && FindBauwerk(p) != 0, "a building is not found at its field");
        }
        // What was read is written and read back unchanged.
        Pruefe(SaveBauwerke("Neu") && !NimmGeworfen(), "SaveBauwerke failed");
        Pruefe(LoadBauwerke("Neu") && !NimmGeworfen(), "a saved building file does not load");
        Pruefe(BauwerkListe() == liste, "the buildings changed through save and load");
    }
    return 0;
}
