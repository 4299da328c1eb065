// Fuzzes the army file "Armeen.arm": load, sort, positions through the ships, save.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "world/ChgArmee.h"

#include <cstring>

namespace {
// Each army, in register order, becomes its file record, so two registers compare by what the file
// keeps.
std::vector<std::vector<unsigned char>> Records() {
    std::vector<std::vector<unsigned char>> r;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        std::vector<unsigned char> b(ArmeeRecordGroesse);
        ArmeeZuRecord(ArmeeAnStelle(i), b.data());
        r.push_back(std::move(b));
    }
    return r;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    // The 40 x 20 world is built once on the first input; Neu gives each input that state back.
    static GemerkteSitzung gemerkt([](TestSitzung& t) { t.Welt(40, 20, 7, 10, 6); });
    // imOrdner lives for the whole input: it keeps the session's directory current and frees the
    // state at the end.
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    t.Schreibe("Armeen.arm", std::string(reinterpret_cast<const char*>(daten), groesse));
    LoadArmeen("Armeen.arm");
    SortArmeen();
    // Each neighbouring pair must be strictly ascending, which proves the register is sorted and
    // holds no designation twice.
    for (size_t i = 1; i < ArmeeAnzahl(); ++i)
        Pruefe(CmpArmeeId(ArmeeAnStelle(i - 1).Id, ArmeeAnStelle(i).Id) < 0,
               "the register is not sorted or holds a designation twice");
    // Only the first 64 armies are walked, which bounds the time per input.
    for (size_t i = 0; i < ArmeeAnzahl() && i < 64; ++i) {
        const TArmee a = ArmeeAnStelle(i);
        // One week on either side of the range as well.
        for (int woche = StartWoche - 1; woche <= Wochen; ++woche) {
            TPosition p;
            ArmeePos(a.Id, woche, p);
            ArmeePos(a.Transport, woche, p);
        }
        (void)ArmeeWocheText(a, EndWoche);
    }
    // Everything but the records without an army number is written and read back unchanged.
    std::vector<std::vector<unsigned char>> vorher = Records();
    vorher.erase(std::remove_if(vorher.begin(), vorher.end(),
                                [](const std::vector<unsigned char>& b) {
                                    TArmee a;
                                    ArmeeAusRecord(b.data(), a);
                                    return a.Id.Nr == 0;
                                }),
                 vorher.end());
    // The armies are saved under another name, so the input file stays as it was.
    SaveArmeen("Neu.arm");
    LoadArmeen("Neu.arm");
    // The records are compared in order, so the reload must give the same order as well.
    Pruefe(Records() == vorher, "the armies changed through save and load");
    return 0;
}
