// A copy of what a session has built (a world loaded, a result evaluated) and of its working
// directory, to give each fuzz input the same start again without building it anew: loading the
// sample world costs more than many inputs do.
#pragma once

#include "TestSitzung.h"
#include "app/Sitzung.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The states copied member by member must not gain a member this copy leaves out: each has a
// twin of its members here whose size must match.
namespace abbild_detail {
struct KarteZwilling {
    std::array<TWelt, 2> welten;
    int32_t WeltAnzahl;
    int32_t FeldAnzahl;
    std::unique_ptr<uint64_t[]> speicher;
    bool KarteGeaendert;
};
struct BauwerkeZwilling {
    std::list<BauwerkeZustand::Knoten> liste;
    std::unordered_map<BauwerkRef, std::list<BauwerkeZustand::Knoten>::iterator> nachRef;
    std::unordered_map<int64_t, std::list<BauwerkeZustand::Knoten>::iterator> nachFeld;
    BauwerkRef naechsteRef;
    TPosition HauptstadtPos;
};
struct WeltZwilling {
    ProgrammZustand programm;
    WerkzeugZustand werkzeug;
    KarteZustand karte;
    ReicheZustand reiche;
    BauwerkeZustand bauwerke;
    ArmeenZustand armeen;
    AnsichtZustand ansicht;
};
static_assert(sizeof(WeltZwilling) == sizeof(WeltZustand),
              "WeltZustand changed: copy its new part in SitzungsAbbild");
static_assert(sizeof(KarteZwilling) == sizeof(KarteZustand),
              "KarteZustand changed: copy its new member in SitzungsAbbild");
static_assert(sizeof(BauwerkeZwilling) == sizeof(BauwerkeZustand),
              "BauwerkeZustand changed: copy its new member in SitzungsAbbild");

inline void Kopiere(const KarteZustand& von, KarteZustand& nach) {
    nach.welten = von.welten;
    nach.WeltAnzahl = von.WeltAnzahl;
    nach.FeldAnzahl = von.FeldAnzahl;
    nach.speicher.reset();
    if (von.speicher) {
        const size_t n = static_cast<size_t>(von.FeldAnzahl);
        nach.speicher.reset(new uint64_t[n]);
        std::copy(von.speicher.get(), von.speicher.get() + n, nach.speicher.get());
    }
    nach.KarteGeaendert = von.KarteGeaendert;
}

// The register's indexes point into its list: the copy's point into the copied list.
inline void Kopiere(const BauwerkeZustand& von, BauwerkeZustand& nach) {
    using Iter = std::list<BauwerkeZustand::Knoten>::iterator;
    nach.liste = von.liste;
    std::unordered_map<const BauwerkeZustand::Knoten*, Iter> neu;
    auto n = nach.liste.begin();
    for (auto v = von.liste.begin(); v != von.liste.end(); ++v, ++n) neu.emplace(&*v, n);
    nach.nachRef.clear();
    for (const auto& [ref, it] : von.nachRef) nach.nachRef.emplace(ref, neu.at(&*it));
    nach.nachFeld.clear();
    for (const auto& [feld, it] : von.nachFeld) nach.nachFeld.emplace(feld, neu.at(&*it));
    nach.naechsteRef = von.naechsteRef;
    nach.HauptstadtPos = von.HauptstadtPos;
}
// The session's state between a session and the snapshot, in either direction: the parts of the
// world and the evaluation's state, the error pending and the files not read or read in part.
template <class Von, class Nach> void KopiereZustand(const Von& von, Nach& nach) {
    nach.programm = von.programm;
    nach.werkzeug = von.werkzeug;
    Kopiere(von.karte, nach.karte);
    nach.reiche = von.reiche;
    Kopiere(von.bauwerke, nach.bauwerke);
    nach.armeen = von.armeen;
    nach.ansicht = von.ansicht;
    nach.ergebnis = von.ergebnis;
    nach.fehler = von.fehler;
    nach.ungelesen = von.ungelesen;
    nach.beschaedigt = von.beschaedigt;
}
} // namespace abbild_detail

// Works in a kept session's directory for one input and goes back afterwards: the fuzzer reads
// and writes its corpus and findings relative to the directory it was started in.
class ImOrdner {
public:
    explicit ImOrdner(const std::string& ordner) : alt_(std::filesystem::current_path()) {
        std::filesystem::current_path(ordner);
    }
    ~ImOrdner() {
        std::error_code ec;
        std::filesystem::current_path(alt_, ec);
    }
    ImOrdner(const ImOrdner&) = delete;
    ImOrdner& operator=(const ImOrdner&) = delete;

private:
    std::filesystem::path alt_;
};

class SitzungsAbbild {
public:
    // Takes the bound session's state and every file of the working directory (the lock file
    // `ausser` names is left alone: its holder keeps it).
    void Nimm(const Sitzung& s, const std::string& ausser = "") {
        ausser_ = ausser;
        welt_ = std::make_unique<Welt>();
        abbild_detail::KopiereZustand(s, *welt_);
        dateien_.clear();
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            const std::string name = e.path().filename().string();
            if (name == ausser_) continue;
            std::ifstream f(e.path(), std::ios::binary);
            dateien_[name] = std::string(std::istreambuf_iterator<char>(f), {});
        }
    }

    // Gives the session and its working directory the state taken back: files and folders made
    // since are removed, the files taken are written again, the console's lists are emptied.
    void Gib(Sitzung& s) const {
        namespace fs = std::filesystem;
        std::vector<fs::path> weg;
        for (const auto& e : fs::directory_iterator(".")) {
            const std::string name = e.path().filename().string();
            if (name != ausser_ && !(dateien_.count(name) && e.is_regular_file()))
                weg.push_back(e.path());
        }
        for (const fs::path& p : weg) fs::remove_all(p);
        for (const auto& [name, inhalt] : dateien_) {
            std::ofstream f(name, std::ios::binary | std::ios::trunc);
            f << inhalt;
        }
        abbild_detail::KopiereZustand(*welt_, s);
        s.satz = nullptr;
        LeereKonsoleUndGelesenes(s);
        s.konsole.logFensterVerborgen = 0;
        s.konsole.antwort = true;
    }

    // Frees what the console collected (its messages, questions and log lines) and the files the
    // session keeps read.
    static void LeereKonsoleUndGelesenes(Sitzung& s) {
        std::map<std::string, GelesenerInhalt>().swap(s.gelesen);
        std::vector<std::string>().swap(s.konsole.meldungen);
        std::vector<std::string>().swap(s.konsole.fragen);
        std::vector<bool>().swap(s.konsole.fragenMitNeinVorgabe);
        std::vector<std::string>().swap(s.konsole.logZeilen);
    }

    // Frees what the session holds of its world and what its console collected, after an input:
    // then the input has freed what it allocated. libFuzzer runs every input that allocated more
    // than it freed once more, with a leak check of the whole heap, and a world kept from one
    // input to the next would make that every input.
    static void Leere(Sitzung& s) {
        static const Welt leer;
        abbild_detail::KopiereZustand(leer, s);
        s.satz = nullptr;
        LeereKonsoleUndGelesenes(s);
    }

    bool Genommen() const { return welt_ != nullptr; }

private:
    // The world's parts and what an evaluation leaves besides them.
    struct Welt : abbild_detail::WeltZwilling {
        ErgebnisZustand ergebnis;
        FehlerZustand fehler;
        std::set<std::string> ungelesen;
        std::set<std::string> beschaedigt;
    };
    std::unique_ptr<Welt> welt_;
    std::map<std::string, std::string> dateien_;
    std::string ausser_;
};

// A session that `bauen` builds once in its own directory (a small world, say), given back to that
// state before each input: the same start as a fresh session built for every input, without the
// new directory and the building. Use: `const auto im = gemerkt.Neu();` then `gemerkt.t()`.
class GemerkteSitzung {
public:
    template <class Bauen> explicit GemerkteSitzung(Bauen bauen) {
        const std::filesystem::path hier = std::filesystem::current_path();
        t_ = std::make_unique<TestSitzung>();
        bauen(*t_);
        abbild_.Nimm(t_->s);
        std::filesystem::current_path(hier);
    }
    // For one input: in the session's directory, with the built state given back; when the
    // input ends, the state is freed (SitzungsAbbild::Leere) and the old directory is current.
    class Eingabe {
    public:
        explicit Eingabe(TestSitzung& t) : t_(t), im_(t.Verzeichnis()) {}
        ~Eingabe() { SitzungsAbbild::Leere(t_.s); }
        Eingabe(const Eingabe&) = delete;
        Eingabe& operator=(const Eingabe&) = delete;

    private:
        TestSitzung& t_;
        ImOrdner im_;
    };
    // Use: `const auto im = gemerkt.Neu();` for the whole input.
    [[nodiscard]] std::unique_ptr<Eingabe> Neu() {
        auto im = std::make_unique<Eingabe>(*t_);
        abbild_.Gib(t_->s);
        return im;
    }
    TestSitzung& t() { return *t_; }

private:
    std::unique_ptr<TestSitzung> t_;
    SitzungsAbbild abbild_;
};
