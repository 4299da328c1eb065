// Evaluating a large turn result against the floor of reading its bytes into lines.
//
// The result is generated: own armies that each report their field, six neighbour fields and
// the foreign and unknown armies in view, for all thirteen weeks. "/1" and "/2" double the
// armies and so the size of the text; the evaluation must grow like the plain scan (linearly).
#include "GrossesErgebnis.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "result/Ergebnis.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
        armeen = ArmeeAnzahl();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * u.groesse));
    state.counters["MB"] = static_cast<double>(u.groesse) / 1e6;
    state.counters["Armeen"] = static_cast<double>(armeen);
}
} // namespace

BENCHMARK(BM_Zeilenscan)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Auswertung)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
