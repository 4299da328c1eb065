// An end request of the system (SIGTERM, SIGINT) ends the program with the signal's status after
// it kept unsaved orders and map edits in recovery files beside the world; the world's own files
// stay as they were, and the next start offers the kept work.
#include "TestSitzung.h"

#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/SignalWache.h"
#include "app/Wiederherstellung.h"
#include "orders/TEditWin.h"
#include "tools/Schreibsatz.h"
#include "world/ChgKarte.h"

#include "TestOberflaeche.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
const char* const Getippt = "; ungespeichert ";
constexpr int FeldX = 3, FeldY = 3;

void KopiereBeispiel() {
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), e.path().filename());
}

// A road to one side more or less.
TSeiten NeueStrasse(TSeiten alt) {
    return static_cast<TSeiten>(alt ^ 2);
}

// Every regular file of the folder and its bytes, without the lock file.
std::map<std::string, std::string> Ordner(const TestSitzung& t) {
    std::map<std::string, std::string> inhalt;
    for (const auto& e : fs::directory_iterator("."))
        if (fs::is_regular_file(e.symlink_status()) && e.path().filename() != "VelmHelp.lck")
            inhalt[e.path().filename().string()] = t.Lies(e.path().filename().string());
    return inhalt;
}

// Starts a program in the working directory with stderr into a file; its process id.
pid_t Starte(const std::vector<std::string>& args, const std::string& fehlerDatei,
             const std::vector<std::pair<const char*, std::string>>& umgebung) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, wert] : umgebung) ::setenv(name, wert.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::FILE* f = std::freopen(fehlerDatei.c_str(), "w", stderr);
        (void)f;
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Whether the process catches the signal already (its handler is installed).
bool Faengt(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("SigCgt:", 0) == 0)
            return (std::stoull(zeile.substr(7), nullptr, 16) >> (signal - 1)) & 1u;
    return false;
}

template <class Bedingung> bool WarteBis(Bedingung&& bedingung, int sekunden) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The status of the ended process; -1 when it does not end in time (it is killed then).
int WarteAufEnde(pid_t pid) {
    int status = 0;
    if (WarteBis([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 60)) return status;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::string LiesDatei(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string EigenesProgramm() {
    return fs::read_symlink("/proc/self/exe").string();
}
} // namespace

// The child process of the test below (tests/gui/main.cpp runs it when VELMHELP_SIGNAL_KIND
// names its folder): the sample world with unsaved orders and an unsaved map edit, waiting for
// the signal with the program's own watch and end.
int SignalKind(const char* ordner) {
    if (::chdir(ordner) != 0) return 3;
    Sitzung s;
    SitzungBinden bindung(s);
    TestOberflaeche ui(false);
    s.ui = &ui;
    if (!ProgrammStart({}, true)) return 4;
    Fensterwerk fenster(&ui);
    SignalWache wache;
    QObject::connect(&wache, &SignalWache::signalEmpfangen, &fenster, &Fensterwerk::SignalBeenden);
    auto* edit = static_cast<TEditWin*>(fenster.Fenster(FensterArt::Edit));
    edit->SpielzugOeffnen();
    QTest::keyClicks(edit->SpielzugEdit(), QString::fromLatin1(Getippt));
    TFeld feld = GetOFeld(FeldX, FeldY);
    feld.Strasse = NeueStrasse(feld.Strasse);
    SetOFeld(FeldX, FeldY, feld);
    std::ofstream("bereit") << "1";
    QApplication::exec();
    return 5; // the signal did not end the program
}

TEST(SignalEnde, KeepsUnsavedWorkAndTheNextStartOffersIt) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TestSitzung t;
        TestOberflaeche ui;
        t.s.ui = &ui;
        KopiereBeispiel();
        const auto vorher = Ordner(t);
        const std::string spielzug = t.Lies("Spielzug");
        const pid_t kind =
            Starte({EigenesProgramm()}, "fehler.txt", {{"VELMHELP_SIGNAL_KIND", t.Verzeichnis()}});
        ASSERT_TRUE(WarteBis([] { return fs::exists("bereit"); }, 60));
        ASSERT_EQ(::kill(kind, signal), 0);
        const int status = WarteAufEnde(kind);
        // Ended by the signal itself, as without a handler.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        const std::string fehler = LiesDatei("fehler.txt");
        EXPECT_NE(fehler.find("Die ungespeicherten Befehle sind in Spielzug.wiederherstellen "
                              "aufbewahrt"),
                  std::string::npos)
            << fehler;
        EXPECT_NE(fehler.find("Beispiel.wiederherstellen.map"), std::string::npos) << fehler;

        // The world's files are as before; beside them the recovery files, nothing else.
        auto nachher = Ordner(t);
        EXPECT_EQ(nachher[SpielzugWiederherstellen], Getippt + spielzug);
        for (const char* datei : {"bereit", "fehler.txt", "Spielzug.wiederherstellen",
                                  "Beispiel.wiederherstellen.map", "Beispiel.wiederherstellen.geb",
                                  "Beispiel.wiederherstellen.rch", "Beispiel.wiederherstellen.vtr"})
            EXPECT_EQ(nachher.erase(datei), 1u) << datei;
        EXPECT_EQ(nachher, vorher);

        // The next start offers both; Yes brings them back as unsaved work.
        ASSERT_TRUE(ProgrammStart({}, true));
        const TSeiten alteStrasse = GetOFeld(FeldX, FeldY).Strasse;
        EXPECT_TRUE(KartenWiederherstellungAnbieten());
        EXPECT_EQ(GetOFeld(FeldX, FeldY).Strasse, NeueStrasse(alteStrasse));
        EXPECT_TRUE(KarteGeaendert());
        Fensterwerk fenster(&ui);
        auto* edit = static_cast<TEditWin*>(fenster.Fenster(FensterArt::Edit));
        ui.fragen.clear();
        EXPECT_TRUE(edit->WiederherstellungAnbieten());
        ASSERT_EQ(ui.fragen.size(), 1u);
        EXPECT_NE(ui.fragen[0].find("Spielzug.wiederherstellen"), std::string::npos);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(edit->Geaendert());
        EXPECT_EQ(edit->DateiName(), "Spielzug");
        EXPECT_EQ(edit->DateiInhalt(), Getippt + spielzug);
        // Nothing replaced yet; saving puts the orders in place and the recovery goes.
        EXPECT_EQ(t.Lies("Spielzug"), spielzug);
        EXPECT_TRUE(fs::exists(SpielzugWiederherstellen));
        // Which version of the turn file the orders were made on is not known: asked first.
        ui.fragen.clear();
        ui.antwort = false;
        EXPECT_FALSE(edit->SaveSpielzug("Spielzug"));
        ASSERT_EQ(ui.fragen.size(), 1u);
        EXPECT_NE(ui.fragen[0].find("Die Datei Spielzug gibt es schon"), std::string::npos);
        EXPECT_EQ(t.Lies("Spielzug"), spielzug);
        ui.antwort = true;
        ASSERT_TRUE(edit->SaveSpielzug("Spielzug"));
        EXPECT_EQ(t.Lies("Spielzug"), Getippt + spielzug);
        EXPECT_FALSE(fs::exists(SpielzugWiederherstellen));
        EXPECT_FALSE(fs::exists("Beispiel.wiederherstellen.map"));
        ui.antwort = false;
        edit->hide();
    }
}

// The program itself: it catches the signals once its windows exist, ends with the signal's
// status, says so, and with nothing unsaved writes nothing.
TEST(SignalEnde, TheProgramEndsWithTheSignalAndWritesNothingUnasked) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TestSitzung t;
        KopiereBeispiel();
        const auto vorher = Ordner(t);
        // The program notes its last folder in the user's settings: here, not in the home.
        const pid_t kind = Starte({VELM_PROGRAMM, t.Verzeichnis()}, "fehler.txt",
                                  {{"XDG_CONFIG_HOME", t.Verzeichnis() + "/einstellungen"}});
        ASSERT_TRUE(WarteBis([&] { return Faengt(kind, signal); }, 60));
        ASSERT_EQ(::kill(kind, signal), 0);
        const int status = WarteAufEnde(kind);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        const std::string fehler = LiesDatei("fehler.txt");
        EXPECT_NE(fehler.find("wird durch das Signal"), std::string::npos) << fehler;
        auto nachher = Ordner(t);
        nachher.erase("fehler.txt");
        EXPECT_EQ(nachher, vorher);
    }
}

// A signal while a write set is filling (an evaluation lets events run) waits until the set is
// done; the recovery is written after it, never into it.
TEST(SignalEnde, WaitsForTheWriteUnderWay) {
    TestSitzung t;
    TestOberflaeche ui;
    t.s.ui = &ui;
    KopiereBeispiel();
    ASSERT_TRUE(ProgrammStart({}, true));
    Fensterwerk fenster(&ui);
    int beendet = 0;
    fenster.signalEnde = [&beendet](int signal) { beendet = signal; };
    auto* edit = static_cast<TEditWin*>(fenster.Fenster(FensterArt::Edit));
    edit->SpielzugOeffnen();
    QTest::keyClicks(edit->SpielzugEdit(), QStringLiteral("x"));
    {
        Schreibsatz satz;
        const SchreibsatzBinden bindung(satz);
        fenster.SignalBeenden(SIGTERM);
        QTest::qWait(100);
        EXPECT_EQ(beendet, 0);
        EXPECT_FALSE(fs::exists(SpielzugWiederherstellen));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return beendet == SIGTERM; }, 5000));
    EXPECT_TRUE(fs::exists(SpielzugWiederherstellen));
    ui.antwort = false;
    edit->hide();
}
