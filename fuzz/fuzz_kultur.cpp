// Fuzzes the culture files (Kultur07.txt .. Kultur100.txt) as the culture viewer reads them: which
// realms have one, the realm a label of its box names, and each file's text.
// Input: culture file of realm 7 [TRENNER culture file of realm 100 [TRENNER label typed]].
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "result/Betrachter.h"
#include "result/Nachrichten.h"
#include "world/ChgReiche.h"

namespace {
// The lines a culture file holds: LF ends a line, a CR before it is dropped.
size_t ZeilenAnzahl(const std::string& inhalt) {
    if (inhalt.empty()) return 0;
    return size_t(std::count(inhalt.begin(), inhalt.end(), '\n')) + (inhalt.back() != '\n');
}

void PruefeText(int reich, const std::string& inhalt) {
    std::vector<std::string> zeilen = {"vorher"};
    Pruefe(KulturText(reich, zeilen), "a culture file is not read");
    Pruefe(zeilen.size() == ZeilenAnzahl(inhalt), "a culture file reads as other lines");
    size_t laenge = 0;
    for (const std::string& z : zeilen) {
        Pruefe(z.find('\n') == std::string::npos, "a culture line holds a line break");
        laenge += z.size();
    }
    Pruefe(laenge <= inhalt.size(), "a culture text longer than its file");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    const std::vector<std::string> teile = Teile(daten, groesse);
    static GemerkteSitzung gemerkt([](TestSitzung&) {});
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    t.Schreibe(KulturDateiName(7), teile[0]);
    if (teile.size() > 1) t.Schreibe(KulturDateiName(MaxReich), teile[1]);
    Pruefe(KulturDateiName(7) == "Kultur07.txt" && KulturDateiName(MaxReich) == "Kultur100.txt",
           "culture file names");

    const std::vector<int> reiche = KulturReiche();
    const std::vector<int> soll =
        teile.size() > 1 ? std::vector<int>{7, MaxReich} : std::vector<int>{7};
    Pruefe(reiche == soll, "KulturReiche does not list exactly the realms with a file");
    PruefeText(7, teile[0]);
    if (teile.size() > 1) PruefeText(MaxReich, teile[1]);
    for (int r : {-1, 0, 8, MaxReich + 1}) {
        std::vector<std::string> zeilen = {"vorher"};
        Pruefe(!KulturText(r, zeilen) && zeilen.empty(), "a culture text of a realm without file");
    }

    // A label typed into the culture box names some realm or none; the labels the box lists
    // name their realm.
    if (teile.size() > 2) (void)ReichAusLabel(teile[2]);
    for (int r : reiche) {
        const std::optional<int> nr = ReichAusLabel(ReichLabel(r));
        Pruefe(nr && *nr == r, "a culture box label names another realm");
    }
    return 0;
}
