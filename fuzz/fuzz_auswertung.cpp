// Fuzzes the refusal rules of "Ergebnis auswerten" on the sample world: a text that is no turn
// result of the own realm, one that cannot be evaluated whole (converted, cut short, a number
// beyond 32 bits), or an older turn when older ones are refused, is refused with the
// sentence the rules give and changes no file of the world and nothing of the world in memory;
// any other text is evaluated, after which every stored army has a valid designation and counts
// in range and the world files read back to the same world.
// Input: 1 byte (the turn evaluated last and what happens with an older one), then the text.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "app/Auswertung.h"
#include "app/Programm.h"
#include "result/Ergebnis.h"
#include "result/ErgebnisPruefung.h"
#include "tools/ShowError.h"
#include "world/ChgArmee.h"
#include "world/ChgReiche.h"
#include "world/ImportMap.h"
#include "world/WeltZustand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {
const char* const Eingang = "Eingang.txt";

std::string LiesDatei(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The sample world's files but its result, read once.
const std::map<std::string, std::string>& BeispielDateien() {
    static const std::map<std::string, std::string> dateien = [] {
        std::map<std::string, std::string> d;
        for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
            if (e.path().filename() != "Ergebnis.txt")
                d[e.path().filename().string()] = LiesDatei(e.path());
        return d;
    }();
    return dateien;
}

// Everything in the working directory but the input and the lock, folders by name.
std::map<std::string, std::string> Ordner() {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(".")) {
        const std::string name = e.path().lexically_normal().string();
        if (name == Eingang || name == "VelmHelp.lck") continue;
        m[name] = e.is_regular_file() ? LiesDatei(e.path()) : std::string("<ordner>");
    }
    return m;
}

// The world in memory, as far as the world files keep it.
struct Speicher {
    std::vector<uint64_t> karte;
    std::vector<BauwerkWerte> bauwerke;
    std::vector<std::vector<unsigned char>> armeen;
    std::vector<std::pair<int32_t, std::string>> reiche;
    std::vector<uint8_t> vertraege;
    bool operator==(const Speicher& o) const {
        return karte == o.karte && bauwerke == o.bauwerke && armeen == o.armeen &&
               reiche == o.reiche && vertraege == o.vertraege;
    }
};

Speicher JetzigerSpeicher() {
    Speicher s;
    const KarteZustand& k = AktWelt().karte;
    // The map file keeps a field's yield as one of six steps (0, 20, .., 100): a yield is
    // compared as the step it is stored as.
    s.karte.reserve(static_cast<size_t>(k.FeldAnzahl));
    for (int32_t i = 0; i < k.FeldAnzahl; ++i) {
        TFeld f = UnpackFeld(k.speicher[static_cast<size_t>(i)]);
        f.Ertrag = static_cast<uint8_t>(ErtragAusCode(ErtragCodeVon(f.Ertrag)));
        s.karte.push_back(PackFeld(f));
    }
    s.bauwerke = BauwerkListe();
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        if (ArmeeAnStelle(i).Id.Nr == 0) continue; // not kept by the army file
        std::vector<unsigned char> b(ArmeeRecordGroesse);
        ArmeeZuRecord(ArmeeAnStelle(i), b.data());
        s.armeen.push_back(std::move(b));
    }
    // The realm count is no part of the files: an evaluation raises it for every realm a treaty
    // names, a load counts the realms that hold their record. What the files keep are the records
    // and the treaties.
    for (int32_t r = 0; r <= MaxReich; ++r) {
        s.reiche.emplace_back(Reich(r).Nummer, Reich(r).Name);
        s.vertraege.push_back(GetVertrag(r));
    }
    return s;
}

// Every army the army file keeps (those with a number) has a designation the game gives and
// counts in range; after a load every army of the register is one of the file.
void PruefeArmeen(bool geladen) {
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        const TArmee& a = ArmeeAnStelle(i);
        Pruefe(i == 0 || CmpArmeeId(ArmeeAnStelle(i - 1).Id, a.Id) < 0,
               "the army register is not sorted or holds a designation twice");
        Pruefe(!geladen || a.Id.Nr != 0, "an army without a number was stored");
        if (a.Id.Nr == 0) continue;
        // Realm -1 and number -1 are the game's "???" of an army seen without them.
        Pruefe(a.Id.Nr >= -1 && a.Id.Reich >= MinReich && a.Id.Reich <= MaxReich &&
                   a.Id.Code1 < Code1Anzahl && a.Id.Code2 < Code2Anzahl,
               "an army with a designation the game does not give");
        Pruefe(a.Transport.Nr >= -1, "an army's carrier with a number the game does not give");
        for (int w = 0; w < Wochen; ++w) Pruefe(a.Anzahl[w] >= -1, "an army's count out of range");
        std::vector<unsigned char> b(ArmeeRecordGroesse), c(ArmeeRecordGroesse);
        ArmeeZuRecord(a, b.data());
        TArmee wieder;
        ArmeeAusRecord(b.data(), wieder);
        ArmeeZuRecord(wieder, c.data());
        Pruefe(b == c, "an army's record does not read back");
    }
}

// The session with the sample world loaded: built once, kept while inputs are refused (they must
// change nothing), given back its first state from a copy after an evaluation.
std::unique_ptr<TestSitzung> sitzung;
SitzungsAbbild abbild;
bool weltVerbraucht = false;

TestSitzung& WeltSitzung() {
    if (!sitzung) {
        const auto& dateien = BeispielDateien();
        const fs::path hier = fs::current_path();
        sitzung = std::make_unique<TestSitzung>();
        for (const auto& [name, inhalt] : dateien) sitzung->Schreibe(name, inhalt);
        Pruefe(ProgrammStart({}, true).Geladen(), "the sample world does not load");
        abbild.Nimm(sitzung->s, "VelmHelp.lck");
        fs::current_path(hier);
    }
    return *sitzung;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 1 || groesse > MaxEingabe) return 0;
    TestSitzung& t = WeltSitzung();
    const ImOrdner imOrdner(t.Verzeichnis());
    if (weltVerbraucht) abbild.Gib(t.s);
    weltVerbraucht = false;
    SitzungsAbbild::LeereKonsoleUndGelesenes(t.s);
    // The turn evaluated last: none, or one below, at or above the sample result's turn 12.
    static const int32_t letzte[] = {0, 11, 12, 13};
    const int32_t letzter = letzte[daten[0] % 4];
    const AelteresErgebnis aelter =
        daten[0] & 4 ? AelteresErgebnis::Ablehnen : AelteresErgebnis::Fragen;
    t.s.konsole.antwort = daten[0] & 8;
    if (letzter > 0)
        t.Schreibe(ErgebnisDatei,
                   "#$ERGEBNIS=Alt.txt\n#$SPIELZUG=" + std::to_string(letzter) + "\n");
    else
        fs::remove(ErgebnisDatei);
    const std::string text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    t.Schreibe(Eingang, text);

    const ErgebnisKopf kopf = LeseErgebnisKopf(std::vector<char>(text.begin(), text.end()));
    const std::string ablehnung =
        ErgebnisAblehnung(Eingang, text, kopf, AktWelt().programm.EigenesReich);
    const bool zuAlt = letzter > 0 && kopf.spielzug <= letzter;
    const bool abgelehnt = !ablehnung.empty() || (zuAlt && aelter == AelteresErgebnis::Ablehnen) ||
                           (zuAlt && !t.s.konsole.antwort);
    Pruefe(LetzterZug() == letzter, "the turn evaluated last is not the one stored");
    // What a refusal must leave alone; an evaluated text is checked by reading its files back.
    std::map<std::string, std::string> dateienVorher;
    Speicher speicherVorher;
    if (abgelehnt) {
        dateienVorher = Ordner();
        speicherVorher = JetzigerSpeicher();
    }

    const AuswertungsBericht b = ErgebnisAuswerten(Eingang, aelter);
    Pruefe(!NimmGeworfen(), "the evaluation left an error pending");
    if (abgelehnt) {
        Pruefe(!b.ausgewertet, "a text the rules refuse was evaluated");
        if (!ablehnung.empty())
            Pruefe(b.meldung == ablehnung, "refused with another sentence than the rules give");
        Pruefe(t.s.konsole.fragen.size() ==
                   (ablehnung.empty() && aelter == AelteresErgebnis::Fragen),
               "asked about an older turn when it should not, or not when it should");
        Pruefe(Ordner() == dateienVorher, "a refused text changed the world's files");
        Pruefe(JetzigerSpeicher() == speicherVorher, "a refused text changed the world in memory");
        fs::remove(Eingang);
        return 0;
    }
    Pruefe(b.ausgewertet, "a text the rules accept was not evaluated");
    Pruefe(b.zug == kopf.spielzug, "the evaluated turn is not the header's");
    PruefeArmeen(false);
    // The world files written read back to the same world.
    const Speicher ausgewertet = JetzigerSpeicher();
    Pruefe(WeltNeuLaden().Geladen(), "the evaluated world does not load");
    const Speicher geladen = JetzigerSpeicher();
    Pruefe(geladen.karte == ausgewertet.karte, "the evaluated map reads back differently");
    Pruefe(geladen.bauwerke == ausgewertet.bauwerke,
           "the evaluated buildings read back differently");
    Pruefe(geladen.armeen == ausgewertet.armeen, "the evaluated armies read back differently");
    Pruefe(geladen.reiche == ausgewertet.reiche, "the evaluated realms read back differently");
    Pruefe(geladen.vertraege == ausgewertet.vertraege,
           "the evaluated treaties read back differently");
    PruefeArmeen(true);
    ProgrammEnde();
    SitzungsAbbild::Leere(t.s);
    weltVerbraucht = true;
    return 0;
}
