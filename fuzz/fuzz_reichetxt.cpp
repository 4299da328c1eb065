// Fuzzes Reiche.txt on its own: the realm names the game master lists ("Reich 12: Name"), read
// over the realms of a world. Every named realm is in range with its own number and a name of at
// most 60 characters, reading twice changes nothing, and the realms save and load as they are.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "result/Nachrichten.h"
#include "tools/ShowError.h"
#include "world/ChgReiche.h"

namespace {
struct Werte {
    int32_t anzahl;
    std::vector<std::tuple<int32_t, std::string, int32_t, int32_t>> reiche;
    bool operator==(const Werte& o) const { return anzahl == o.anzahl && reiche == o.reiche; }
};

Werte Tabelle() {
    Werte w;
    w.anzahl = ReichAnzahl();
    Pruefe(w.anzahl >= 0 && w.anzahl <= MaxReich, "ReichAnzahl out of range");
    for (int32_t k = 0; k <= MaxReich; ++k) {
        const TReich& r = Reich(k);
        Pruefe(r.Name.size() <= 60, "a realm name is longer than 60 characters");
        Pruefe(r.Nummer == 0 || r.Nummer == k, "a realm holds another realm's number");
        Pruefe(r.Nummer == 0 || k <= w.anzahl, "a named realm above ReichAnzahl");
        w.reiche.emplace_back(r.Nummer, r.Name, r.Ursprung.X, r.Ursprung.Y);
    }
    return w;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    static GemerkteSitzung gemerkt([](TestSitzung& t) { t.Welt(16, 8, 7, 6, 4); });
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    const Werte vorher = Tabelle();
    t.Schreibe("Reiche.txt", std::string(reinterpret_cast<const char*>(daten), groesse));
    LeseReiche();
    Pruefe(!NimmGeworfen(), "reading Reiche.txt failed");
    const Werte gelesen = Tabelle();
    // Realms the file does not name keep what they had; the highest realm never falls.
    Pruefe(gelesen.anzahl >= vorher.anzahl, "ReichAnzahl fell");
    for (int32_t k = 0; k <= MaxReich; ++k)
        if (std::get<0>(gelesen.reiche[k]) == 0)
            Pruefe(gelesen.reiche[k] == vorher.reiche[k], "a realm not named changed");
    LeseReiche();
    Pruefe(Tabelle() == gelesen, "reading Reiche.txt twice gives other realms");
    // The realm file keeps numbers and names (the home comes from HOME.POS at start-up).
    auto namen = [](const Werte& w) {
        std::vector<std::pair<int32_t, std::string>> n;
        for (const auto& r : w.reiche) n.emplace_back(std::get<0>(r), std::get<1>(r));
        return std::make_pair(w.anzahl, n);
    };
    Pruefe(SaveReiche("Neu") && LoadReiche("Neu"), "SaveReiche or LoadReiche failed");
    Pruefe(namen(Tabelle()) == namen(gelesen), "the named realms changed through save and load");
    return 0;
}
