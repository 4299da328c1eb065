// The start-up load of a large world against reading the same files' bytes (the floor).
//
// The world is 400 x 200 fields of mixed terrain with roads, rivers and realms, 40 named realms
// with treaties, 2,000 buildings and 5,000 armies; its files (map, buildings, realms, treaties,
// Armeen.arm, WELT.DAT, HOME.POS) are written once with the program's own writers.
// "start_bench --welt DIR" only writes that world into DIR (for timing the real program on it).
#include "BenchWelt.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "tools/Datei.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Eigen is the own realm: it is written to HOME.POS and is the one realm that gets no origin in
// the realm loop.
constexpr int Breite = 400, Hoehe = 200, Eigen = 7;
constexpr int Armeen = 5000, Bauwerke = 2000, Reiche = 40;
const char* const WeltName = "Velmoria";

// Writes the world into the current directory; false when a file could not be written.
bool WeltSchreiben() {
    // The write gets a session of its own with silent messages, bound while the function runs.
    Sitzung s;
    SitzungBinden bindung(s);
    s.konsole.stumm = true;
    // When NeueWelt fails, the write ends with false before any field is set.
    if (!NeueWelt(Breite, Hoehe, Eigen, 200, 100)) return false;
    // The fixed seed writes the same world on every run, so timings of different runs work on the
    // same files.
    Zufall zufall(2718);
    // Only rows 1 to Hoehe - 2 are filled, and origins and army positions use 1 + zufall(Hoehe -
    // 2), so the top and bottom rows keep the fields NeueWelt gave them.
    for (int y = 1; y < Hoehe - 1; ++y)
        for (int x = 0; x < Breite; ++x) {
            TFeld f;
            f.Gelaende = uint8_t(4 + zufall(9));
            f.Hoehe = uint8_t(1 + zufall(3));
            if (zufall(6) == 0) f.Strasse = Seite(1 + int(zufall(6)));
            if (zufall(8) == 0) f.Fluss = Seite(1 + int(zufall(6)));
            if (zufall(3) == 0) f.Reich = int32_t(1 + zufall(Reiche));
            SetOFeld(x, y, f);
        }
    for (int r = 1; r <= Reiche; ++r) {
        Reich(r).Nummer = r;
        Reich(r).Name = "Reich " + std::to_string(r);
        TPosition u = FeldPos(int32_t(zufall(Breite)), int32_t(1 + zufall(Hoehe - 2)));
        if (r != Eigen) Reich(r).Ursprung = u;
        SetVertrag(r, uint8_t(zufall(4)));
    }
    ReichAnzahl() = Reiche;
    for (int i = 0; i < Bauwerke; ++i) {
        TBauwerk b;
        // Buildings fill rows 1, 4, 7, 10 and 13 with 400 each: i = 1999 gives x = 1999 % 400 =
        // 399 and y = 1 + 4 * 3 = 13, so each of the 2,000 buildings has a field of its own.
        b.Pos = FeldPos(i % Breite, 1 + (i / Breite) * 3);
        b.Typ = uint8_t(1 + i % 10);
        b.Name = "Bauwerk " + std::to_string(i);
        b.Ruestung = i;
        // The field's building mark is set to the building's type, so the map and the building
        // file agree.
        TFeld f = GetOFeld(b.Pos);
        f.Bauwerk = b.Typ;
        SetOFeld(b.Pos, f);
        AddBauwerk(b);
    }
    for (int i = 0; i < Armeen; ++i) {
        TArmee a;
        a.Id =
            TArmeeId{int32_t(1 + zufall(Reiche)), uint8_t(zufall(10)), uint8_t(zufall(8)), 1 + i};
        for (int w = StartWoche; w <= EndWoche; ++w) {
            a.Pos[w] = FeldPos(int32_t(zufall(Breite)), int32_t(1 + zufall(Hoehe - 2)));
            a.Anzahl[w] = 100 + w;
        }
        SetArmee(a);
    }
    SortArmeen();
    if (!SaveKarte(WeltName)) return false;
    SaveArmeen("Armeen.arm");
    // WELT.DAT names the map file as WeltName plus ".map", with CRLF line ends.
    std::ofstream("WELT.DAT", std::ios::binary) << "WELT " << WeltName << ".map\r\n";
    std::ofstream("HOME.POS", std::ios::binary)
        << "REICH " << Eigen << "\r\nPOS " << 3 * 200 + 137 << "/" << 5 * 100 + 87 << "\r\n";
    // Besides a saved map, the write also needs the session's ioFehler to be 0 at the end.
    return s.fehler.ioFehler == 0;
}

// The world's directory for the whole run, removed at the end.
struct Umgebung {
    std::string dir, alt;
    std::vector<std::string> dateien;
    Umgebung() {
        alt = fs::current_path().string();
        std::string muster = (fs::temp_directory_path() / "velmbenchXXXXXX").string();
        // mkdtemp fills in the XXXXXX of muster in place; when it fails, dir falls back to ".".
        dir = ::mkdtemp(muster.data()) ? muster : ".";
        // The world is written into dir and read from it, because WeltSchreiben and ProgrammStart
        // use relative file names.
        fs::current_path(dir);
        if (!WeltSchreiben()) {
            std::fprintf(stderr, "FEHLER: die Welt konnte nicht geschrieben werden\n");
            std::exit(1);
        }
        // The files are listed after the write, so BM_NurLesen reads every file the write left.
        for (const auto& e : fs::directory_iterator(".")) dateien.push_back(e.path().string());
    }
    ~Umgebung() {
        // The old directory is made current again before dir is removed.
        fs::current_path(alt);
        fs::remove_all(dir);
    }
};

Umgebung& Welt() {
    // The function-local static is built on the first call from either benchmark, so the world is
    // written once per run and removed at exit.
    static Umgebung u;
    return u;
}

void BM_NurLesen(benchmark::State& state) {
    const Umgebung& u = Welt();
    size_t bytes = 0;
    for (auto _ : state) {
        // bytes is reset in each iteration, so the counter reports the bytes of one pass.
        bytes = 0;
        for (const std::string& d : u.dateien) {
            std::string inhalt;
            // Each file may hold up to 1 << 30 bytes; a nonzero result marks the run as an error.
            if (LeseGanzeDatei(d, inhalt, size_t(1) << 30) != 0) state.SkipWithError("gelesen?");
            benchmark::DoNotOptimize(inhalt.data());
            bytes += inhalt.size();
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_Start(benchmark::State& state) {
    // The call only ensures that the world exists and that its directory is current.
    Welt();
    size_t armeen = 0, bauwerke = 0;
    for (auto _ : state) {
        // Each iteration starts from a fresh session, so every start loads from nothing, and the
        // session's setup and teardown count in the time.
        Sitzung s;
        SitzungBinden b(s);
        s.konsole.stumm = true;
        if (!ProgrammStart({}, false)) {
            state.SkipWithError("der Start ist gescheitert");
            break;
        }
        // The counters keep the register sizes after the last iteration's start.
        armeen = ArmeeAnzahl();
        bauwerke = BauwerkAnzahl();
    }
    state.counters["Armeen"] = static_cast<double>(armeen);
    state.counters["Bauwerke"] = static_cast<double>(bauwerke);
}
} // namespace

BENCHMARK(BM_NurLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // With exactly "--welt DIR", the program only writes the world into DIR and runs no benchmark;
    // the exit status is 1 when the write fails.
    if (argc == 3 && std::strcmp(argv[1], "--welt") == 0) {
        fs::create_directories(argv[2]);
        fs::current_path(argv[2]);
        return WeltSchreiben() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
