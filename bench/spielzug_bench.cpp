// The turn editor on a turn file of 5,000 lines: loading it into the text, the full check that
// marks every faulty line, and saving it, against what "velmhelp-cli pruefen" does with the
// same file (read the lines, check them all, print the faults). The counter "xCli" is the
// editor's time divided by the command-line check's, both measured in the same iterations.
// BM_Taste is the cost of one typed key in that text with the live check on.
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "orders/SpielzugCheck.h"
#include "orders/TEditWin.h"
#include "tools/ListTool.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr int Breite = 200, Hoehe = 100, Eigen = 7;

// Sections in turn, each with 500 lines of orders, a few of them faulty.
std::string Spielzug(int zeilen) {
    static const char* const abschnitte[][2] = {{"$R", "H.L %d 300 %d 1"},
                                                {"$A", "H.L %d 12345 A+"},
                                                {"$B", "STD %d 1 Neue Stadt"},
                                                {"$V", "%d P"},
                                                {"$G", "%d 500"},
                                                {"$L", "12 %d 1"},
                                                {"$N", W("An Reich %d: Grüße").c_str()},
                                                {"$A", "K.L %d 9 Z"},
                                                {"$K", "Kultur %d"},
                                                {"$S", "Spezial %d"}};
    std::string t;
    int n = 0;
    for (int a = 0; n < zeilen; a = (a + 1) % 10) {
        t += std::string(abschnitte[a][0]) + "\r\n";
        ++n;
        for (int i = 1; i <= 500 && n < zeilen; ++i, ++n) {
            char zeile[96];
            std::snprintf(zeile, sizeof zeile, abschnitte[a][1], i, i % 20);
            t += i % 97 == 0 ? std::string("H.X ") + zeile : WinToDos(zeile);
            t += "\r\n";
        }
    }
    return t;
}

struct Umgebung {
    std::string dir, alt, datei = "Spielzug";
    Sitzung s;
    SitzungBinden bindung{s};
    explicit Umgebung(int zeilen) {
        alt = fs::current_path().string();
        std::string muster = (fs::temp_directory_path() / "velmbenchXXXXXX").string();
        dir = ::mkdtemp(muster.data()) ? muster : ".";
        fs::current_path(dir);
        s.konsole.stumm = true;
        if (!NeueWelt(Breite, Hoehe, Eigen, 100, 50)) std::fprintf(stderr, "keine Welt\n");
        std::ofstream(datei, std::ios::binary) << Spielzug(zeilen);
    }
    ~Umgebung() {
        fs::current_path(alt);
        fs::remove_all(dir);
    }
};

// What "velmhelp-cli pruefen" does after its start-up.
size_t CliPruefen(const std::string& datei) {
    std::vector<std::string> zeilen;
    LoadLines(zeilen, datei);
    std::string ausgabe;
    for (const PruefFehler& f : PruefeSpielzugAlle(zeilen))
        ausgabe += datei + ":" + std::to_string(f.zeile + 1) + ": " +
                   CpToUtf8(FehlerText(f.meldung)) + "\n";
    return ausgabe.size();
}

void BM_CliPruefen(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CliPruefen(u.datei));
}

void BM_Editor(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    TEditWin edit;
    using Uhr = std::chrono::steady_clock;
    double editor = 0, cli = 0;
    size_t fehler = 0;
    for (auto _ : state) {
        const auto t0 = Uhr::now();
        edit.LoadSpielzug(u.datei);
        edit.SyntaxcheckAlles();
        edit.SaveSpielzug("Kopie");
        const auto t1 = Uhr::now();
        benchmark::DoNotOptimize(CliPruefen(u.datei));
        const auto t2 = Uhr::now();
        const double e = std::chrono::duration<double>(t1 - t0).count();
        editor += e;
        cli += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
        fehler = edit.Markiert().size();
    }
    state.counters["xCli"] = cli > 0 ? editor / cli : 0;
    state.counters["Fehler"] = static_cast<double>(fehler);
}

// One key typed in the middle of the 5,000 lines with the live check on: the change, the status
// line and the check of the line the cursor leaves run on every key.
void BM_Taste(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    TEditWin edit;
    edit.LoadSpielzug(u.datei);
    edit.SyntaxCBox()->setChecked(true);
    QPlainTextEdit* text = edit.SpielzugEdit();
    text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(2500)));
    int i = 0;
    for (auto _ : state) {
        // Enter and Backspace in turn: the cursor crosses a line end on every second key.
        const int taste = (i++ % 2) ? Qt::Key_Backspace : Qt::Key_Return;
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier);
        QApplication::sendEvent(text, &druck);
        QApplication::sendEvent(text, &los);
    }
}
} // namespace

BENCHMARK(BM_Taste)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPruefen)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Editor)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The editor is a widget; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
