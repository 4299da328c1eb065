// velmhelp-cli end to end: every folder under tests/daten/cli is one case.
//
// A case folder holds "aufruf" (the arguments, separated by blanks), "ausgabe" (the expected
// standard output), optionally "status" (the expected exit status, 0 when missing), "fehler" (a
// text the standard error must contain) and "welt/" (the working directory; a copy of the sample
// world when missing; the files of "dazu/" are laid over it). The command runs on a copy and must
// leave every file of it as it was, unless the case has "erwartet/": then the files there are what
// the command must have written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string Lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The files of a folder; the lock file of a writing command (it holds the process number) is no
// part of the world.
std::map<std::string, std::string> Inhalt(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "VelmHelp.lck")
            m[fs::relative(e.path(), dir).string()] = Lies(e.path());
    return m;
}

struct Lauf {
    int status = -1;
    std::string aus, err;
};

Lauf Starte(const std::string& argumente, const fs::path& dir, const fs::path& tmp) {
    fs::path aus = tmp / "stdout", err = tmp / "stderr";
    std::string cmd = std::string("'") + VELM_CLI + "' -C '" + dir.string() + "' " + argumente +
                      " >'" + aus.string() + "' 2>'" + err.string() + "' </dev/null";
    int r = std::system(cmd.c_str());
    Lauf l;
    l.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    l.aus = Lies(aus);
    l.err = Lies(err);
    return l;
}

std::vector<fs::path> Faelle() {
    std::vector<fs::path> f;
    for (const auto& e : fs::directory_iterator(fs::path(VELM_TESTDATEN) / "cli"))
        if (e.is_directory()) f.push_back(e.path());
    std::sort(f.begin(), f.end());
    return f;
}

// A fresh temporary directory of its own, so that several test runs at once do not meet.
fs::path NeuesTmp(const std::string& name) {
    std::string muster = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!::mkdtemp(muster.data())) ADD_FAILURE() << "no temporary directory: " << muster;
    return muster;
}

// A case folder's name as a test name: letters, digits and '_' only.
std::string TestName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string n = info.param.filename().string();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

class CliFall : public ::testing::TestWithParam<fs::path> {};
} // namespace

TEST(Cli, CaseFoldersAreFound) {
    ASSERT_FALSE(Faelle().empty());
}

TEST_P(CliFall, Ordner) {
    const fs::path& fall = GetParam();
    const fs::path tmp = NeuesTmp("velmcli-" + fall.filename().string());
    fs::path welt = tmp / "welt";
    fs::create_directories(welt);
    fs::copy(fs::exists(fall / "welt") ? fall / "welt" : fs::path(VELM_BEISPIEL), welt,
             fs::copy_options::recursive);
    if (fs::exists(fall / "dazu"))
        fs::copy(fall / "dazu", welt,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto vorher = Inhalt(welt);

    std::string aufruf = Lies(fall / "aufruf");
    while (!aufruf.empty() && (aufruf.back() == '\n' || aufruf.back() == '\r')) aufruf.pop_back();
    Lauf l = Starte(aufruf, welt, tmp);

    int status = fs::exists(fall / "status") ? std::stoi(Lies(fall / "status")) : 0;
    EXPECT_EQ(l.status, status) << l.err;
    EXPECT_EQ(l.aus, Lies(fall / "ausgabe"));
    if (fs::exists(fall / "fehler")) {
        std::string erwartet = Lies(fall / "fehler");
        while (!erwartet.empty() && erwartet.back() == '\n') erwartet.pop_back();
        EXPECT_NE(l.err.find(erwartet), std::string::npos) << l.err;
    }
    if (fs::exists(fall / "erwartet")) {
        // A command that writes: the files it must have written, byte for byte.
        for (const auto& [name, inhalt] : Inhalt(fall / "erwartet"))
            EXPECT_EQ(Lies(welt / name), inhalt) << name;
    } else {
        EXPECT_EQ(Inhalt(welt), vorher) << "the command changed files of the working directory";
    }
    fs::remove_all(tmp);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliFall, ::testing::ValuesIn(Faelle()), TestName);

TEST(Cli, HelpAndUsage) {
    const fs::path tmp = NeuesTmp("velmcli-hilfe");
    Lauf hilfe = Starte("--help", tmp, tmp);
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_NE(hilfe.aus.find("pruefen"), std::string::npos);
    for (const char* falsch : {"", "unbekannt", "armeen --woche 15", "armeen --woche", "feld",
                               "bauwerke --gibtsnicht", "armeen --feld 1/1 a"}) {
        Lauf l = Starte(falsch, tmp, tmp);
        EXPECT_EQ(l.status, 2) << falsch;
        EXPECT_NE(l.err.find("Aufruf:"), std::string::npos) << falsch;
    }
    fs::remove_all(tmp);
}

// The numbers of the arguments at the ends of their ranges: weeks 0 to 14, hex sizes 2 to 1000,
// image sides 1 to 8192 pixels.
TEST(Cli, ArgumentsAtTheLimitsOfTheirRanges) {
    const fs::path tmp = NeuesTmp("velmcli-grenzen");
    const fs::path welt = tmp / "welt";
    fs::create_directories(welt);
    fs::copy(fs::path(VELM_BEISPIEL), welt, fs::copy_options::recursive);
    const auto vorher = Inhalt(welt);
    struct Fall {
        const char* aufruf;
        int status;
    };
    const Fall faelle[] = {
        {"armeen --woche 0", 0},
        {"armeen --woche -1", 2},
        {"armeen --woche 15", 2},
        {"ereignisse 0", 0},
        {"ereignisse 14", 0},
        {"ereignisse -1", 2},
        {"ereignisse 15", 2},
        {"karte ../k.png --groesse 2 --breite 1 --hoehe 1", 0},
        {"karte ../k.png --groesse 1000 --breite 1 --hoehe 1", 0},
        {"karte ../k.png --groesse 1001 --breite 1 --hoehe 1", 2},
        {"karte ../k.png --breite 8192 --hoehe 1", 0},
        {"karte ../k.png --breite 8193 --hoehe 1", 2},
        {"karte ../k.png --breite 0 --hoehe 1", 2},
        {"karte ../k.png --breite 1 --hoehe 8192", 0},
        {"karte ../k.png --breite 1 --hoehe 8193", 2},
        {"karte ../k.png --breite 1 --hoehe 0", 2},
        {"karte ../k.png --woche 14 --breite 1 --hoehe 1", 0},
        {"karte ../k.png --woche 15 --breite 1 --hoehe 1", 2},
    };
    for (const Fall& f : faelle) {
        const Lauf l = Starte(f.aufruf, welt, tmp);
        EXPECT_EQ(l.status, f.status) << f.aufruf << "\n" << l.err;
        if (f.status == 2) {
            EXPECT_NE(l.err.find("Aufruf:"), std::string::npos) << f.aufruf;
        }
    }
    // Week 14 given is the end position, as when no week is given.
    const Lauf ohne = Starte("armeen", welt, tmp), ende = Starte("armeen --woche 14", welt, tmp);
    EXPECT_EQ(ende.status, 0);
    EXPECT_EQ(ende.aus, ohne.aus);
    EXPECT_EQ(Inhalt(welt), vorher);
    fs::remove_all(tmp);
}

// The sample world in the repository is what its generator writes, byte for byte.
TEST(Beispielwelt, IstWasDerGeneratorSchreibt) {
    const fs::path tmp = NeuesTmp("velm-beispielwelt");
    std::string cmd = std::string("'") + VELM_BEISPIEL_GEN + "' '" + tmp.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Inhalt(tmp), Inhalt(VELM_BEISPIEL));
    fs::remove_all(tmp);
}
