// Fuzzes the evaluation of a turn result on the sample world, and everything that reads its
// stores back: the week events, the keys, the messages and rumours, the realm names.
// Input: the result text, optionally TRENNER and Reiche.txt (without it there is no Reiche.txt).
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "app/Programm.h"
#include "result/Ergebnis.h"
#include "result/Nachrichten.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgReiche.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

const char* const ErgebnisName = "Ergebnis.txt";

// The files of the sample world (beispiel/ of the source tree), read once; its result, turn file,
// realm names and cultures are not part of the world.
const std::vector<std::pair<std::string, std::string>>& BeispielWelt() {
    static const std::vector<std::pair<std::string, std::string>> dateien = [] {
        const fs::path ordner = VELM_BEISPIEL;
        std::vector<std::pair<std::string, std::string>> d;
        for (const char* name : {"WELT.DAT", "HOME.POS", "Beispiel.map", "Beispiel.geb",
                                 "Beispiel.rch", "Beispiel.vtr", "Armeen.arm"}) {
            std::ifstream f(ordner / name, std::ios::binary);
            if (!f) {
                std::fprintf(stderr, "sample world file missing: %s\n",
                             (ordner / name).string().c_str());
                std::abort();
            }
            d.emplace_back(name, std::string(std::istreambuf_iterator<char>(f),
                                             std::istreambuf_iterator<char>()));
        }
        return d;
    }();
    return dateien;
}

// Splits a store file into its lines as the file layer reads them (LF ends a line, one CR
// before it is dropped).
std::vector<std::string> Zeilen(const std::string& inhalt) {
    std::vector<std::string> zeilen;
    size_t von = 0;
    while (von < inhalt.size()) {
        size_t lf = inhalt.find('\n', von);
        size_t ende = lf == std::string::npos ? inhalt.size() : lf;
        std::string z = inhalt.substr(von, ende - von);
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(std::move(z));
        von = lf == std::string::npos ? inhalt.size() : lf + 1;
    }
    return zeilen;
}

// The lines of the result as the line reader delivers them (LF ends a line, CR dropped, TAB a
// blank, DOS letters converted), each also with its leading blanks removed.
std::unordered_set<std::string> ErgebnisZeilen(const std::string& text) {
    std::unordered_set<std::string> menge;
    const unsigned char* tab = DosToWinTabelle();
    std::string zeile;
    auto fertig = [&] {
        menge.insert(zeile);
        SkipBlanks(zeile);
        menge.insert(zeile);
        zeile.clear();
    };
    for (unsigned char c : text) {
        if (c == '\n')
            fertig();
        else if (c != '\r')
            zeile += c == '\t' ? ' ' : static_cast<char>(tab[c]);
    }
    fertig();
    return menge;
}

// A decimal number without sign and leading zeros, as the stores write their numbers.
bool IstZahl(const std::string& s) {
    if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

struct Eintrag {
    std::string kopf;
    std::vector<std::string> zeilen;
};

// ERGEBNIS.DAT: only the keys of the evaluation, the weeks in increasing order from 0 to 14,
// every event line one of the result; every week's lines and every key read back as stored.
void PruefeErgebnisDatei(const std::string& text, const std::unordered_set<std::string>& quelle) {
    static const std::set<std::string> schluessel = {
        "ERGEBNIS", "WOCHE", "WELT",   "SPIELER",     "SPIELZUG", "JAHR",       "JAHRESZEIT",
        "SCHATZ",   "KONTO", "ABGABE", "NACHRICHTEN", "AN_ALLE",  W("GERÜCHTE")};
    const std::vector<std::string> zeilen = Zeilen(text);
    Pruefe(!zeilen.empty() && zeilen[0] == std::string("#$ERGEBNIS=") + ErgebnisName,
           "ERGEBNIS.DAT does not begin with the result's name");
    std::map<std::string, std::string> erster;
    std::map<int, size_t> wochenZeile;
    int letzteWoche = -1;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (!IstSteuerZeile(z)) {
            Pruefe(quelle.count(AusTextZeile(z)) == 1, "an event line that the result lacks");
            continue;
        }
        const size_t gleich = z.find('=');
        Pruefe(gleich != std::string::npos, "a control line without a key");
        const std::string key = z.substr(2, gleich - 2);
        Pruefe(schluessel.count(key) == 1, "a control line with an unknown key");
        const std::string wert = z.substr(gleich + 1);
        erster.emplace(key, wert);
        if (key == "WOCHE") {
            Pruefe(IstZahl(wert) && wert.size() <= 2, "a week key that is no week");
            const int w = std::stoi(wert);
            Pruefe(w > letzteWoche && w <= EndWoche, "the weeks are not in increasing order");
            letzteWoche = w;
            wochenZeile[w] = i;
        }
    }
    Pruefe(wochenZeile.count(StartWoche) == 1 && letzteWoche == EndWoche,
           "the start week or the end week missing");

    for (int w = StartWoche - 1; w <= Wochen; ++w) {
        std::vector<std::string> gelesen = {"vorher"};
        const bool da = ZeigeEreignisse(w, gelesen);
        auto it = wochenZeile.find(w);
        const bool erwartet = it != wochenZeile.end() && it->second + 1 < zeilen.size();
        Pruefe(da == erwartet, "ZeigeEreignisse finds a week that is not there or misses one");
        if (!da) {
            Pruefe(gelesen == std::vector<std::string>{"vorher"},
                   "ZeigeEreignisse changed the list for a missing week");
            continue;
        }
        std::vector<std::string> soll;
        for (size_t i = it->second + 1; i < zeilen.size() && !IstSteuerZeile(zeilen[i]); ++i)
            soll.push_back(AusTextZeile(zeilen[i]));
        Pruefe(gelesen == soll, "a week's event lines do not read back");
    }
    for (const std::string& key : schluessel) {
        auto it = erster.find(key);
        Pruefe(HoleWert(key) == (it == erster.end() ? std::string() : it->second),
               "HoleWert does not give the first value of a key");
    }
    Pruefe(HoleWert("UNBEKANNT").empty(), "HoleWert finds a key never written");
}

// NACHRICH.DAT: only entry headers, numbered 1.. per sender and kind, the index keys agree,
// every text line one of the result, and every entry reads back as stored.
void PruefeNachrichten(const std::string& text, const std::unordered_set<std::string>& quelle) {
    const std::vector<std::string> zeilen = Zeilen(text);
    std::vector<Eintrag> eintraege;
    std::array<int32_t, 101> privat{}, anAlle{};
    int32_t geruechte = 0;
    for (const std::string& z : zeilen) {
        if (!IstSteuerZeile(z)) {
            Pruefe(!eintraege.empty(), "NACHRICH.DAT has text before its first entry");
            Pruefe(quelle.count(AusTextZeile(z)) == 1, "a message line that the result lacks");
            eintraege.back().zeilen.push_back(AusTextZeile(z));
            continue;
        }
        Pruefe(z.size() > 2, "an empty entry header");
        const char art = z[2];
        const std::string rest = z.substr(3);
        if (art == 'G') {
            Pruefe(IstZahl(rest) && std::stol(rest) == ++geruechte, "rumours out of order");
        } else {
            Pruefe(art == 'N' || art == 'A', "an entry header of unknown kind");
            const size_t komma = rest.find(',');
            Pruefe(komma != std::string::npos, "a message header without its number");
            const std::string r = rest.substr(0, komma), k = rest.substr(komma + 1);
            Pruefe(IstZahl(r) && IstZahl(k) && std::stol(r) <= 100, "a malformed message header");
            int32_t& n = (art == 'A' ? anAlle : privat)[std::stoi(r)];
            Pruefe(std::stol(k) == ++n, "messages of a sender out of order");
        }
        eintraege.push_back({z, {}});
    }
    auto index = [](const std::array<int32_t, 101>& zaehler) {
        std::string s = "n";
        for (size_t r = 0; r < zaehler.size(); ++r)
            if (zaehler[r] > 0) s += std::to_string(r) + "-" + std::to_string(zaehler[r]) + "n";
        return s;
    };
    Pruefe(HoleWert("NACHRICHTEN") == index(privat), "the private index disagrees");
    Pruefe(HoleWert("AN_ALLE") == index(anAlle), "the index of messages to all disagrees");
    Pruefe(HoleWert(W("GERÜCHTE")) == std::to_string(geruechte), "the rumour count disagrees");

    // A few entries of each kind, and one past the last of each.
    size_t geprueft = 0;
    for (const Eintrag& e : eintraege) {
        if (++geprueft > 40) break;
        std::vector<std::string> gelesen = {"vorher"};
        bool da;
        if (e.kopf[2] == 'G') {
            da = ZeigeGeruecht(std::stoi(e.kopf.substr(3)), gelesen);
        } else {
            const size_t komma = e.kopf.find(',');
            da = ZeigeNachricht(std::stoi(e.kopf.substr(3, komma - 3)),
                                std::stoi(e.kopf.substr(komma + 1)), e.kopf[2] == 'A', gelesen);
        }
        Pruefe(da && gelesen == e.zeilen, "an entry does not read back");
    }
    for (int r : {0, 3, 7, 100, 101, -1}) {
        for (bool alle : {false, true}) {
            const int k = r >= 0 && r <= 100 ? (alle ? anAlle : privat)[r] + 1 : 1;
            std::vector<std::string> gelesen = {"vorher"};
            Pruefe(!ZeigeNachricht(r, k, alle, gelesen) && gelesen.size() == 1,
                   "a message that was never stored is shown");
        }
    }
    std::vector<std::string> gelesen = {"vorher"};
    Pruefe(!ZeigeGeruecht(geruechte + 1, gelesen) && !ZeigeGeruecht(0, gelesen) &&
               gelesen.size() == 1,
           "a rumour that was never stored is shown");
}

std::vector<std::vector<unsigned char>> Records() {
    std::vector<std::vector<unsigned char>> r;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        if (ArmeeAnStelle(i).Id.Nr == 0) continue;
        std::vector<unsigned char> b(ArmeeRecordGroesse);
        ArmeeZuRecord(ArmeeAnStelle(i), b.data());
        r.push_back(std::move(b));
    }
    return r;
}

// The register is sorted and holds each designation once; the army file holds exactly the
// armies with a number, and no record without one.
void PruefeArmeen() {
    for (size_t i = 1; i < ArmeeAnzahl(); ++i)
        Pruefe(CmpArmeeId(ArmeeAnStelle(i - 1).Id, ArmeeAnStelle(i).Id) < 0,
               "the army register is not sorted or holds a designation twice");
    const std::vector<std::vector<unsigned char>> vorher = Records();
    LoadArmeen("Armeen.arm");
    for (size_t i = 0; i < ArmeeAnzahl(); ++i)
        Pruefe(ArmeeAnStelle(i).Id.Nr != 0, "an army without a number was saved");
    SortArmeen();
    Pruefe(Records() == vorher, "the army file differs from the register");
}

std::array<std::string, MaxReich + 1> ReichNamen() {
    std::array<std::string, MaxReich + 1> namen;
    for (int32_t r = 0; r <= MaxReich; ++r) namen[r] = Reich(r).Name;
    return namen;
}

// The session with the sample world loaded, built once, and its copy that each input starts from.
std::unique_ptr<TestSitzung> sitzung;
SitzungsAbbild abbild;

TestSitzung& WeltSitzung() {
    if (!sitzung) {
        // Read before the session moves into its temporary directory.
        const auto& welt = BeispielWelt();
        const fs::path hier = fs::current_path();
        sitzung = std::make_unique<TestSitzung>();
        for (const auto& [name, inhalt] : welt) sitzung->Schreibe(name, inhalt);
        Pruefe(ProgrammStart({}).Geladen(), "the sample world does not load");
        abbild.Nimm(sitzung->s);
        fs::current_path(hier);
    }
    return *sitzung;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    std::vector<std::string> teile = Teile(daten, groesse);
    TestSitzung& t = WeltSitzung();
    const ImOrdner imOrdner(t.Verzeichnis());
    abbild.Gib(t.s);
    t.Schreibe(ErgebnisName, teile[0]);
    if (teile.size() > 1) t.Schreibe("Reiche.txt", teile[1]);

    Pruefe(LeseErgebnis(ErgebnisName), "the result was not evaluated");
    Pruefe(!LoescheHelpInfo(), "help flags of the map are left over from the evaluation");
    (void)BauwerkListe();
    Pruefe(ReichAnzahl() >= 0 && ReichAnzahl() <= MaxReich, "the highest realm is out of range");
    for (int32_t r = 0; r <= MaxReich; ++r)
        Pruefe(Reich(r).Name.size() <= 60, "a realm name longer than 60 characters");

    const std::unordered_set<std::string> quelle = ErgebnisZeilen(teile[0]);
    PruefeErgebnisDatei(t.Lies(ErgebnisDatei), quelle);
    PruefeNachrichten(t.Lies(NachrichtenDatei), quelle);
    PruefeArmeen();

    // Reading the realm names once more changes nothing.
    const auto namen = ReichNamen();
    const int32_t anzahl = ReichAnzahl();
    LeseReiche();
    Pruefe(ReichNamen() == namen && ReichAnzahl() == anzahl, "LeseReiche is not repeatable");

    ProgrammEnde();
    SitzungsAbbild::Leere(t.s);
    return 0;
}
