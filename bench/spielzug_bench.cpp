// The turn editor on a turn file of 5,000 lines: loading it into the text and the full check that
// marks every faulty line, against "velmhelp-cli pruefen" on the same file (the command as a
// process when VELM_CLI names the program, and what it does after its start-up: read the lines,
// check them all, print the faults). The counters are in BM_Editor.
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

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr int Breite = 200, Hoehe = 100, Eigen = 7;

// Sections in turn, each with 500 lines of orders, a few of them faulty.
std::string Spielzug(int zeilen) {
    // The message line in the file's code page; kept, because the table points into it.
    static const std::string nachricht = W("An Reich %d: Grüße");
    static const char* const abschnitte[][2] = {{"$R", "H.L %d 300 %d 1"},
                                                {"$A", "H.L %d 12345 A+"},
                                                {"$B", "STD %d 1 Neue Stadt"},
                                                {"$V", "%d P"},
                                                {"$G", "%d 500"},
                                                {"$L", "12 %d 1"},
                                                {"$N", nachricht.c_str()},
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

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The command itself, "velmhelp-cli pruefen DATEI" in the working directory, as a process (its
// start-up load included): its CPU time (user and system) in ms, or a negative value when the
// program (VELM_CLI) is not there.
double CliProzessMs(const std::string& datei) {
    const char* cli = std::getenv("VELM_CLI");
    if (!cli || !*cli) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execl(cli, cli, "pruefen", datei.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage r{};
    if (::wait4(pid, &status, 0, &r) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

// The editor loads the file and checks it fully (CPU time of this thread). Its floors, measured
// in the same iterations: the command "velmhelp-cli pruefen" on the same file (counter xCli)
// and the check alone inside this process (xPruefen). Saving is timed apart (speichernMs).
void BM_Editor(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    TEditWin edit;
    double editor = 0, cli = 0, pruefen = 0, speichern = 0;
    size_t fehler = 0;
    bool mitCli = true;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        edit.LoadSpielzug(u.datei);
        edit.SyntaxcheckAlles();
        const double t1 = ThreadCpuMs();
        edit.SaveSpielzug("Kopie");
        const double t2 = ThreadCpuMs();
        benchmark::DoNotOptimize(CliPruefen(u.datei));
        const double t3 = ThreadCpuMs();
        const double c = mitCli ? CliProzessMs(u.datei) : -1;
        if (c < 0) mitCli = false;
        editor += t1 - t0;
        speichern += t2 - t1;
        pruefen += t3 - t2;
        cli += c;
        state.SetIterationTime((t1 - t0) / 1e3);
        fehler = edit.Markiert().size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["editorMs"] = editor / n;
    state.counters["speichernMs"] = speichern / n;
    state.counters["pruefMs"] = pruefen / n;
    state.counters["xPruefen"] = pruefen > 0 ? editor / pruefen : 0;
    if (mitCli) {
        state.counters["cliMs"] = cli / n;
        state.counters["xCli"] = cli > 0 ? editor / cli : 0;
    }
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
