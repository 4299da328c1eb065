// Fuzzes the realm file (.rch) and the treaty file (.vtr). Input: .rch [TRENNER .vtr].
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "world/ChgReiche.h"

namespace {
// Snapshot of the realm table for comparison: the count, each realm's number, name and home
// position parts, and the treaty values.
struct ReichWerte {
    int32_t anzahl;
    std::vector<std::tuple<int32_t, std::string, int32_t, int32_t, int32_t, int32_t, int32_t>>
        reiche;
    std::vector<uint8_t> vertraege;
    bool operator==(const ReichWerte& o) const {
        return anzahl == o.anzahl && reiche == o.reiche && vertraege == o.vertraege;
    }
};

ReichWerte Tabelle() {
    ReichWerte w;
    w.anzahl = ReichAnzahl();
    Pruefe(w.anzahl >= 0 && w.anzahl <= MaxReich, "ReichAnzahl out of range");
    // Runs from realm 0 through ReichAnzahl inclusive, so even a count of 0 gives one entry.
    for (int32_t k = 0; k <= w.anzahl; ++k) {
        const TReich& r = Reich(k);
        Pruefe(r.Name.size() <= 60, "a realm name is longer than 60 characters");
        w.reiche.emplace_back(r.Nummer, r.Name, r.Ursprung.X, r.Ursprung.Y, r.Ursprung.RelX,
                              r.Ursprung.RelY, r.Ursprung.Reich);
    }
    // Asks indexes from -1 to 101, so lookups below 0 and above 100 are part of the snapshot too.
    for (int32_t i = -1; i <= 101; ++i) w.vertraege.push_back(GetVertrag(i));
    return w;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    const std::vector<std::string> teile = Teile(daten, groesse);
    static GemerkteSitzung gemerkt([](TestSitzung& t) { t.Welt(40, 20, 7, 10, 6); });
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    t.Schreibe("Welt.rch", teile[0]);
    // Without a separator no treaty file is written, and LoadReiche runs without one.
    if (teile.size() > 1) t.Schreibe("Welt.vtr", teile[1]);
    Pruefe(LoadReiche("Welt"), "LoadReiche failed");
    const ReichWerte gelesen = Tabelle();
    // Every realm's home field as the coordinates of the map see it.
    for (int32_t k = MinReich; k <= MaxReich; ++k) {
        TPosition p = KeinePos;
        p.RelX = 3;
        p.RelY = -2;
        p.Reich = k;
        // Converts a relative position to absolute and back for every realm; the results go
        // unchecked, only the conversions run.
        MakeAbs(p);
        MakeRel(p);
    }
    // The table read from the fuzzed files is the reference: saving to "Neu" and loading that must
    // give it back exactly.
    Pruefe(SaveReiche("Neu") && LoadReiche("Neu"), "SaveReiche or LoadReiche failed");
    Pruefe(Tabelle() == gelesen, "the realms changed through save and load");
    return 0;
}
