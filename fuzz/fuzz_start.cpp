// Fuzzes the whole start-up and tear-down of the program in a working directory made of the input.
// Input: WELT.DAT TRENNER HOME.POS TRENNER .map TRENNER .geb TRENNER .rch TRENNER .vtr TRENNER
// Armeen.arm; missing parts are missing files. The world files take the name that WELT.DAT gives.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "app/Programm.h"
#include "tools/ShowError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    std::vector<std::string> teile = Teile(daten, groesse);
    teile.resize(7);
    if (GrosseKarte(teile[2])) return 0;
    // One directory for every input, given back empty before each part: a new one for every
    // input costs more system calls than the start-up itself.
    static GemerkteSitzung gemerkt([](TestSitzung&) {});
    std::string weltName;
    {
        const auto imOrdner = gemerkt.Neu();
        if (!teile[0].empty()) gemerkt.t().Schreibe("WELT.DAT", teile[0]);
        // Only the world's name is wanted: a WELT.DAT that cannot be read leaves the default.
        static_cast<void>(StartLaden());
        weltName = gemerkt.t().s.programm.WeltName;
    }
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    const char* const namen[] = {"WELT.DAT", "HOME.POS", ".map", ".geb", ".rch", ".vtr"};
    for (size_t i = 0; i < 6; ++i)
        if (!teile[i].empty())
            t.Schreibe(namen[i][0] == '.' ? weltName + namen[i] : namen[i], teile[i]);
    if (!teile[6].empty()) t.Schreibe("Armeen.arm", teile[6]);
    const StartErgebnis start = ProgrammStart({});
    if (start) {
        ProgrammEnde();
        return 0;
    }
    // A start-up that fails has shown the message it hands to the program, and ends with 1.
    Pruefe(start.exitCode == 1, "a failed start-up with an exit code other than 1");
    Pruefe(!t.s.konsole.meldungen.empty() && t.s.konsole.meldungen.back() == start.meldung,
           "a failed start-up did not show the message it returns");
    Pruefe(!FatalAnstehend(), "a fatal error was left pending after the start-up");
    return 0;
}
