// Fuzzes the whole start-up and tear-down of the program in a working directory made of the input.
// Input: WELT.DAT TRENNER HOME.POS TRENNER .map TRENNER .geb TRENNER .rch TRENNER .vtr TRENNER
// Armeen.arm; missing parts are missing files. The world files take the name that WELT.DAT gives.
#include "FuzzSitzung.h"

#include "app/Programm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    std::vector<std::string> teile = Teile(daten, groesse);
    teile.resize(7);
    if (GrosseKarte(teile[2])) return 0;
    std::string weltName;
    {
        FuzzSitzung vorab;
        if (!teile[0].empty()) vorab.Schreibe("WELT.DAT", teile[0]);
        StartLaden();
        weltName = vorab.s.programm.WeltName;
    }
    FuzzSitzung t;
    const char* const namen[] = {"WELT.DAT", "HOME.POS", ".map", ".geb", ".rch", ".vtr"};
    for (size_t i = 0; i < 6; ++i)
        if (!teile[i].empty())
            t.Schreibe(namen[i][0] == '.' ? weltName + namen[i] : namen[i], teile[i]);
    if (!teile[6].empty()) t.Schreibe("Armeen.arm", teile[6]);
    if (Lauf([] { ProgrammStart({}); })) Lauf([] { ProgrammEnde(); });
    return 0;
}
