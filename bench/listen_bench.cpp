// Filling the list windows: 5000 armies into the army list and 2000 buildings into the building
// list, each against building the same lines without a widget (the floor).
#include "BenchWelt.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "listen/ArmeeListe.h"
#include "listen/BauwerkListe.h"
#include "lists/TArmeeWin.h"
#include "tools/ListenHilfe.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {
// Both benchmark pairs share this world: 5000 armies are listed by one pair, 2000 buildings by the
// other.
constexpr int Breite = 400, Hoehe = 200, Eigen = 7;
constexpr int Armeen = 5000, Bauwerke = 2000;
const char* const Muster = "?.?.? ?";

// One session with the world for every benchmark of the run: armies of 40 realms on random
// fields, own buildings of every type on their fields.
Sitzung& Welt() {
    bool neu = false;
    // BenchSitzung reports neu only on its first call, so the world below is filled once and every
    // later benchmark of the run reuses the same armies and buildings.
    Sitzung& s = BenchSitzung(Breite, Hoehe, Eigen, 200, 100, neu);
    if (!neu) return s;
    // A fixed seed makes every run build the same armies.
    Zufall zufall(4711);
    for (int i = 0; i < Armeen; ++i) {
        TArmee a;
        a.Id = TArmeeId{int32_t(zufall(40)), uint8_t(zufall(10)), uint8_t(zufall(8)), 1 + i};
        TPosition p = FeldPos(int32_t(zufall(Breite)), int32_t(zufall(Hoehe)));
        MakeRel(p);
        a.Pos.fill(p);
        // Each army gets its own strength, from 100 for the first to 5099 for the last.
        a.Anzahl.fill(100 + i);
        SetArmee(a);
    }
    // Sorted once, after all armies are set.
    SortArmeen();
    for (int i = 0; i < Bauwerke; ++i) {
        TBauwerk b;
        // 400 buildings per row on every second row: i = 0 gives (0, 0), i = 400 gives (0, 2) and
        // i = 1999 gives (399, 8).
        b.Pos = FeldPos(i % Breite, (i / Breite) * 2);
        MakeRel(b.Pos);
        b.Typ = uint8_t(1 + i % 10);
        b.Name = "Bauwerk " + std::to_string(i);
        b.Ruestung = i;
        // The field under the building gets its type and the own realm, and is written back before
        // the building is added.
        TFeld f = GetOFeld(b.Pos);
        f.Bauwerk = b.Typ;
        f.Reich = Eigen;
        SetOFeld(b.Pos.X, b.Pos.Y, f);
        AddBauwerk(b);
    }
    return s;
}

void BM_ArmeeZeilen(benchmark::State& state) {
    Welt();
    // Only building the lines is timed; the counter's extra call runs after the loop.
    for (auto _ : state) benchmark::DoNotOptimize(ListArmeenMuster(Muster, EndWoche));
    state.counters["Zeilen"] =
        static_cast<double>(ListArmeenMuster(Muster, EndWoche)->zeilen.size());
}

void BM_ArmeeListeFuellen(benchmark::State& state) {
    Welt();
    TArmeeWin w;
    for (auto _ : state) {
        w.ListArmeenMuster(Muster, EndWoche);
        // Processing events inside the loop puts the widget's queued work into the measured time.
        QApplication::processEvents();
    }
    state.counters["Zeilen"] = static_cast<double>(w.ArmeeBox()->count());
}

void BM_BauwerkZeilen(benchmark::State& state) {
    Welt();
    BauwerkAuswahl a;
    for (auto _ : state) benchmark::DoNotOptimize(BauwerkZeilen(a));
    state.counters["Zeilen"] = static_cast<double>(BauwerkZeilen(a).size());
}

void BM_BauwerkListeFuellen(benchmark::State& state) {
    Welt();
    QListWidget liste;
    liste.setFont(ListenSchrift());
    // With uniform item sizes the list need not measure each of the 2000 lines.
    liste.setUniformItemSizes(true);
    liste.resize(400, 300);
    liste.show();
    BauwerkAuswahl a;
    for (auto _ : state) {
        ListeFuellen(liste, BauwerkZeilen(a));
        QApplication::processEvents();
    }
    state.counters["Zeilen"] = static_cast<double>(liste.count());
}
} // namespace

BENCHMARK(BM_ArmeeZeilen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmeeListeFuellen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BauwerkZeilen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BauwerkListeFuellen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
