// Evaluating a large turn result against the floor of reading its bytes into lines.
//
// The result is generated: own armies that each report their field, six neighbour fields and
// the foreign and unknown armies in view, for all thirteen weeks, and the sections after the
// weeks with the closing army table. "/1" and "/2" double the
// armies and so the size of the text; the evaluation must grow like the plain scan (linearly).
#include "GrossesErgebnis.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "result/Ergebnis.h"
#include "result/ErgebnisZustand.h"
#include "tools/Datei.h"
#include "tools/Schreibsatz.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int Breite = 400, Hoehe = 200, Eigen = 7;

// A working directory with a world, HOME.POS and the result file, removed afterwards.
struct Umgebung {
    std::string dir, alt, datei = "ergebnis.txt";
    size_t groesse = 0;
    explicit Umgebung(int armeen) {
        alt = fs::current_path().string();
        std::string muster = (fs::temp_directory_path() / "velmbenchXXXXXX").string();
        dir = ::mkdtemp(muster.data()) ? muster : ".";
        fs::current_path(dir);
        std::string text = Ergebnis(armeen);
        groesse = text.size();
        std::ofstream(datei, std::ios::binary) << text;
        std::ofstream("HOME.POS", std::ios::binary)
            << "REICH 7\r\nPOS " << 3 * 200 + 137 << "/" << 5 * 100 + 87 << "\r\n";
    }
    ~Umgebung() {
        fs::current_path(alt);
        fs::remove_all(dir);
    }
};

void BM_Zeilenscan(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream f(u.datei, std::ios::binary);
        std::string alles((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        size_t zeilen = 0, start = 0;
        std::string zeile;
        for (size_t i = 0; i < alles.size(); ++i)
            if (alles[i] == '\n') {
                zeile.assign(alles, start, i - start);
                benchmark::DoNotOptimize(zeile.data());
                ++zeilen;
                start = i + 1;
            }
        benchmark::DoNotOptimize(zeilen);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * u.groesse));
    state.counters["MB"] = static_cast<double>(u.groesse) / 1e6;
}

// Whether the evaluation went through every section: the closing army table gives the own
// armies their strength at the end of the turn, and no sighting was left out at a limit.
bool GanzGelesen() {
    TArmee a;
    GetArmee(TArmeeId{Eigen, 0, 0, 1}, a);
    return a.Anzahl[EndWoche] == 140 && !AktErgebnis().begrenzt;
}

void BM_Auswertung(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    size_t armeen = 0;
    for (auto _ : state) {
        Sitzung s;
        SitzungBinden b(s);
        s.konsole.stumm = true;
        if (!NeueWelt(Breite, Hoehe, Eigen, 200, 100) || !LeseErgebnis(u.datei)) {
            state.SkipWithError("die Auswertung ist gescheitert");
            break;
        }
        if (!GanzGelesen()) {
            state.SkipWithError("die Auswertung hat nicht das ganze Ergebnis gelesen");
            break;
        }
        armeen = ArmeeAnzahl();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * u.groesse));
    state.counters["MB"] = static_cast<double>(u.groesse) / 1e6;
    state.counters["Armeen"] = static_cast<double>(armeen);
}

// One evaluation in a fresh session bound for the caller; false when it failed.
bool Auswerten(const Umgebung& u, Sitzung& s) {
    s.konsole.stumm = true;
    return NeueWelt(Breite, Hoehe, Eigen, 200, 100) && LeseErgebnis(u.datei);
}

// The files an evaluation writes (the result itself and HOME.POS are not among them).
std::vector<std::string> WeltDateien(const Umgebung& u) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator("."))
        if (e.is_regular_file() && e.path().filename() != u.datei &&
            e.path().filename() != "HOME.POS")
            v.push_back(e.path().filename().string());
    return v;
}

// Writing the evaluation's files as it does (a write set: temporary files, synced, put in place
// through the journal), after the evaluation ran once.
void BM_Schreiben(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    Sitzung s;
    SitzungBinden b(s);
    if (!Auswerten(u, s)) {
        state.SkipWithError("die Auswertung ist gescheitert");
        return;
    }
    std::string speicher;
    LeseGanzeDatei(ErgebnisDatei, speicher, size_t(1) << 30);
    size_t bytes = 0;
    for (auto _ : state) {
        Schreibsatz satz;
        {
            SchreibsatzBinden bindung(satz);
            SaveArmeen("Armeen.arm");
            if (!SaveKarte(AktWelt().programm.WeltName)) state.SkipWithError("SaveKarte");
            SchreibDatei f(ErgebnisDatei);
            f.Schreiben(speicher);
            f.Schliessen();
        }
        if (!satz.Festschreiben()) state.SkipWithError("Festschreiben");
    }
    for (const std::string& d : WeltDateien(u)) bytes += fs::file_size(d);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The floor: the same bytes written bare, each file into a new file that is synced and renamed
// over the old one, and the folder synced once.
void BM_NurSchreiben(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    std::vector<std::pair<std::string, std::string>> dateien;
    {
        Sitzung s;
        SitzungBinden b(s);
        if (!Auswerten(u, s)) {
            state.SkipWithError("die Auswertung ist gescheitert");
            return;
        }
        for (const std::string& d : WeltDateien(u)) {
            dateien.emplace_back(d, std::string());
            LeseGanzeDatei(d, dateien.back().second, size_t(1) << 30);
        }
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& [name, inhalt] : dateien) {
            const std::string temp = name + ".neu";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, inhalt.data(), inhalt.size()) != ssize_t(inhalt.size()) ||
                ::fsync(fd) != 0)
                state.SkipWithError("write");
            if (fd >= 0) ::close(fd);
            std::rename(temp.c_str(), name.c_str());
            bytes += inhalt.size();
        }
        const int ordner = ::open(".", O_RDONLY | O_DIRECTORY);
        ::fsync(ordner);
        ::close(ordner);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
} // namespace

BENCHMARK(BM_Zeilenscan)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Auswertung)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schreiben)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurSchreiben)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
// The program keeps freed memory for its next evaluation from its start on; the evaluations here
// run without a start, so they are given the same setting first.
int main(int argc, char** argv) {
    SpeicherBehalten();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
