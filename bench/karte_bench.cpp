// Drawing the map: a full redraw of a 1920 x 1080 area against QPainter filling the same
// hexagons (same polygon, same colours) in a bare loop, and the cheap scroll by one field
// against the full redraw: back and forth, and on a walk round a square (the amortised cost).
//
// The world is 400 x 200 fields of mixed terrain and heights with roads, rivers, walls,
// bridges, realm numbers, buildings and 2000 armies; "/5", "/15" and "/50" are the hex sizes.
#include "BenchWelt.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "map/KartenBild.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int Breite = 400, Hoehe = 200, Eigen = 7;
constexpr int BildBreite = 1920, BildHoehe = 1080;

TPosition Feld(int32_t x, int32_t y) {
    return FeldPos(x, y);
}

// One session with the world for every benchmark of the run.
Sitzung& Welt() {
    bool neu = false;
    Sitzung& s = BenchSitzung(Breite, Hoehe, Eigen, 200, 100, neu);
    if (!neu) return s;
    Zufall zufall(12345);
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x) {
            TFeld f;
            f.Gelaende = uint8_t(zufall(13));
            f.Hoehe = uint8_t(zufall(5));
            if (zufall(6) == 0) f.Strasse = Seite(1 + int(zufall(6))) | Seite(1 + int(zufall(6)));
            if (zufall(8) == 0) f.Fluss = Seite(1 + int(zufall(6)));
            if (zufall(20) == 0) f.Wall = Seite(1 + int(zufall(6)));
            if (zufall(30) == 0) f.Bruecke = Seite(1 + int(zufall(6)));
            if (zufall(3) == 0) f.Reich = int32_t(zufall(40));
            if (zufall(25) == 0) f.Bauwerk = uint8_t(1 + zufall(10));
            SetOFeld(x, y, f);
        }
    for (int i = 0; i < 2000; ++i) {
        TArmee a;
        a.Id = TArmeeId{int32_t(zufall(40)), uint8_t(zufall(11)), uint8_t(zufall(9)), 1 + i};
        a.Pos.fill(Feld(int32_t(zufall(Breite)), int32_t(zufall(Hoehe))));
        a.Anzahl.fill(100);
        SetArmee(a);
    }
    SortArmeen();
    s.ansicht.ArmeeWoche = EndWoche;
    return s;
}

struct Karte {
    KartenBild k;
    explicit Karte(int groesse) {
        Welt();
        k.SetzeGroesse(BildBreite, BildHoehe);
        k.SetHexSize(groesse);
        k.ClearMap();
        k.DrawMap(Feld(200, 100));
    }
};

// The hexagons a full redraw at the centre (200, 100) fills: their points and colours.
struct Sechseck {
    QPoint mitte;
    QColor fuellung, rand;
};
std::vector<Sechseck> SichtbareSechsecke(const KartenBild& k) {
    std::vector<Sechseck> v;
    const HexGeometrie& g = k.geo;
    const int rx = g.hexOuter[1].x + g.lineWidth, ry = g.hexOuter[3].y + g.lineWidth;
    for (int r = g.midPos.Y - g.halfRows - 1; r <= g.midPos.Y + g.halfRows + 1; ++r)
        for (int c = g.midPos.X - g.halfCols - 1; c <= g.midPos.X + g.halfCols + 1; ++c) {
            int x = (c - g.midPos.X) * g.colWidth + g.midX - (r % 2 != 0 ? g.colWidth / 2 : 0);
            int y = (r - g.midPos.Y) * g.rowHeight + g.midY;
            if (x + rx < 0 || x - rx >= g.paintWidth || y + ry < 0 || y - ry >= g.paintHeight)
                continue;
            TPosition p = Feld(c, r);
            TFeld f = HatFeld(p) ? GetOFeld(p) : UnbekanntFeld;
            RGB a = GelaendeFarbe(f.Gelaende), b = HoeheFarbe(f.Hoehe);
            v.push_back({QPoint(x, y), QColor(a.r, a.g, a.b), QColor(b.r, b.g, b.b)});
        }
    return v;
}

void BM_DrawMap(benchmark::State& state) {
    Karte m(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        m.k.DrawMap(Feld(200, 100));
        benchmark::DoNotOptimize(m.k.Bild().constBits());
    }
    const auto felder = SichtbareSechsecke(m.k).size();
    state.counters["Felder"] = static_cast<double>(felder);
    state.counters["s/Feld"] = benchmark::Counter(static_cast<double>(felder),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// The floor: the same polygons with the same pens and brushes, nothing else.
void BM_NurSechsecke(benchmark::State& state) {
    Karte m(static_cast<int>(state.range(0)));
    const auto sechsecke = SichtbareSechsecke(m.k);
    const Hexagon& h = m.k.geo.hexInner;
    const int lw = m.k.geo.lineWidth;
    QImage bild(BildBreite, BildHoehe, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&bild);
        for (const Sechseck& s : sechsecke) {
            QPoint punkte[7];
            for (size_t i = 0; i < 7; ++i) punkte[i] = s.mitte + QPoint(h[i].x, h[i].y);
            p.setPen(QPen(s.rand, lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(s.fuellung);
            p.drawPolygon(punkte, 7);
        }
        p.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["Felder"] = static_cast<double>(sechsecke.size());
    state.counters["s/Feld"] = benchmark::Counter(static_cast<double>(sechsecke.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// One field to the right and back: every iteration is one short scroll.
void BM_MoveMap(benchmark::State& state) {
    Karte m(static_cast<int>(state.range(0)));
    bool rechts = true;
    for (auto _ : state) {
        m.k.MoveMap(Feld(rechts ? 201 : 200, 100));
        rechts = !rechts;
        benchmark::DoNotOptimize(m.k.Bild().constBits());
    }
}

// Walks round a square of 24 x 12 fields, one field per iteration: the steps go on in one
// direction, so the picture's origin runs out of its buffer and the pixels are copied now and
// then. The time per step is the amortised cost of a scroll; "Umzuege" counts the copies per
// step.
void BM_MoveMapRunde(benchmark::State& state) {
    Karte m(static_cast<int>(state.range(0)));
    const QPoint richtung[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int laenge[] = {24, 12, 24, 12};
    int x = 200, y = 100, seite = 0, schritt = 0;
    const int umzuegeVorher = m.k.Umzuege();
    for (auto _ : state) {
        x += richtung[seite].x();
        y += richtung[seite].y();
        if (++schritt == laenge[seite]) {
            schritt = 0;
            seite = (seite + 1) % 4;
        }
        m.k.MoveMap(Feld(x, y));
        benchmark::DoNotOptimize(m.k.Bild().constBits());
    }
    state.counters["Umzuege"] = benchmark::Counter(
        static_cast<double>(m.k.Umzuege() - umzuegeVorher), benchmark::Counter::kAvgIterations);
}

// The same with the army labels switched off: the picture moves, the strips are drawn, and
// no label has to be erased and drawn again.
void BM_MoveMapOhneArmeen(benchmark::State& state) {
    Welt().ansicht.ArmeeFlags = ArmeeAnzeige::Keine;
    BM_MoveMap(state);
    Welt().ansicht.ArmeeFlags = ArmeeAnzeige::Alle;
}
} // namespace

BENCHMARK(BM_DrawMap)->Arg(5)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurSechsecke)->Arg(5)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveMap)->Arg(5)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveMapRunde)->Arg(5)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveMapOhneArmeen)->Arg(5)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Text needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
