// velmhelp-cli end to end: every folder under tests/daten/cli is one case.
//
// A case folder holds "aufruf" (the arguments, separated by blanks), "ausgabe" (the expected
// standard output), optionally "status" (the expected exit status, 0 when missing), "fehler" (a
// text the standard error must contain), "fehlerausgabe" (the whole standard error) and "welt/"
// (the working directory; a copy of the sample world when missing; the files of "dazu/" are laid
// over it). The command runs on a copy and must leave every file of it as it was, unless the case
// has "erwartet/": then the files there are what the command must have written.
#include "VelmVersion.h"
#include "karte/HexGeometrie.h"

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
    if (fs::exists(fall / "fehlerausgabe")) {
        EXPECT_EQ(l.err, Lies(fall / "fehlerausgabe"));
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

// Wrong usage is one line that says what is wrong and the hint where the help is; it never
// shows the help itself, and it says it in German.
void ErwarteAufrufsfehler(const Lauf& l, const std::string& aufruf) {
    EXPECT_EQ(l.status, 2) << aufruf;
    EXPECT_EQ(l.aus, "") << aufruf;
    const size_t zeile = l.err.find('\n');
    ASSERT_NE(zeile, std::string::npos) << aufruf << "\n" << l.err;
    EXPECT_EQ(l.err.rfind("velmhelp-cli: ", 0), 0u) << aufruf << "\n" << l.err;
    EXPECT_EQ(l.err.substr(zeile + 1), "Hilfe: velmhelp-cli --help\n") << aufruf << "\n" << l.err;
    EXPECT_EQ(l.err.find("Aufruf:"), std::string::npos) << aufruf << "\n" << l.err;
}

// Words of the parser's own English texts, which must not reach the user.
bool HatEnglisch(const std::string& text) {
    for (const char* wort :
         {"Usage",    "usage",       "OPTIONS",     "Options:",        "required",
          "REQUIRED", "Positionals", "POSITIONALS", "Subcommand",      "SUBCOMMAND",
          "expected", "argument",    "Could not",   "convert",         "excludes",
          "requires", "TEXT",        "INT",         "Print this help", "Display program"})
        if (text.find(wort) != std::string::npos) return true;
    return false;
}

TEST(Cli, HelpAndUsage) {
    const fs::path tmp = NeuesTmp("velmcli-hilfe");
    Lauf hilfe = Starte("--help", tmp, tmp);
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_EQ(hilfe.err, "");
    EXPECT_FALSE(HatEnglisch(hilfe.aus)) << hilfe.aus;
    // Every command is in the overall help, and each has a help of its own: its call, its
    // arguments and options, in German, on standard output, with nothing loaded.
    const char* befehle[] = {"pruefen", "armeen",       "bauwerke",   "feld",      "auswerten",
                             "archiv",  "rueckgaengig", "ereignisse", "nachricht", "geruecht",
                             "karte",   "vertraege",    "kultur"};
    for (const char* b : befehle) {
        EXPECT_NE(hilfe.aus.find(std::string("\n  ") + b), std::string::npos) << b;
        for (const std::string& aufruf : {std::string(b) + " --help", std::string(b) + " -h"}) {
            const Lauf l = Starte(aufruf, tmp, tmp);
            EXPECT_EQ(l.status, 0) << aufruf << "\n" << l.err;
            EXPECT_EQ(l.err, "") << aufruf;
            EXPECT_EQ(l.aus.rfind(std::string("Aufruf: velmhelp-cli [-C VERZEICHNIS] ") + b, 0), 0u)
                << l.aus;
            EXPECT_NE(l.aus.find("Exit-Status"), std::string::npos) << l.aus;
            EXPECT_FALSE(HatEnglisch(l.aus)) << l.aus;
        }
    }
    const Lauf armeen = Starte("armeen --help", tmp, tmp);
    for (const char* option : {"MUSTER", "--woche W", "--feld X/Y", "--alle-wochen", "--route ID"})
        EXPECT_NE(armeen.aus.find(option), std::string::npos) << option << "\n" << armeen.aus;
    // A help loads no world: nothing but the two output files is made in the folder.
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(tmp)) namen.push_back(e.path().filename());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"stderr", "stdout"}));
    for (const char* falsch :
         {"", "unbekannt", "armeen --woche 15", "armeen --woche", "feld", "bauwerke --gibtsnicht",
          "armeen --feld 1/1 a", "kultur 7 armeen", "feld 1/1 2/2", "nachricht 12",
          "armeen --route 07.H.L 1 --woche 3", "pruefen a b", "archiv x", "rueckgaengig --trotzdem",
          "vertraege --alle-reiche=nein", "armeen -x", "-x armeen"}) {
        const Lauf l = Starte(falsch, tmp, tmp);
        ErwarteAufrufsfehler(l, falsch);
        EXPECT_FALSE(HatEnglisch(l.err)) << falsch << "\n" << l.err;
    }
    fs::remove_all(tmp);
}

TEST(Cli, VersionIsTheProjectVersion) {
    const fs::path tmp = NeuesTmp("velmcli-version");
    const Lauf l = Starte("--version", tmp, tmp);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.aus, std::string("velmhelp-cli ") + VelmVersion + "\n");
    EXPECT_TRUE(std::string(VelmVersion).find('.') != std::string::npos) << VelmVersion;
    fs::remove_all(tmp);
}

// The width and height of a PNG file, from its header.
std::pair<uint32_t, uint32_t> PngGroesse(const fs::path& datei) {
    const std::string d = Lies(datei);
    if (d.size() < 24) return {0, 0};
    auto wort = [&](size_t i) {
        return uint32_t(uint8_t(d[i])) << 24 | uint32_t(uint8_t(d[i + 1])) << 16 |
               uint32_t(uint8_t(d[i + 2])) << 8 | uint32_t(uint8_t(d[i + 3]));
    };
    return {wort(16), wort(20)};
}

// The numbers of the arguments at the ends of their ranges: weeks 0 to 14, hex sizes as the map
// window takes them, image sides 1 to 8192 pixels. Numbers beyond 32 bits are wrong usage too,
// not wrapped onto a small value.
TEST(Cli, ArgumentsAtTheLimitsOfTheirRanges) {
    const fs::path tmp = NeuesTmp("velmcli-grenzen");
    const fs::path welt = tmp / "welt";
    fs::create_directories(welt);
    fs::copy(fs::path(VELM_BEISPIEL), welt, fs::copy_options::recursive);
    const auto vorher = Inhalt(welt);
    struct Fall {
        std::string aufruf;
        int status;
    };
    const std::string klein = " --breite 1 --hoehe 1";
    const std::string minHex = std::to_string(MinHexGroesse),
                      maxHex = std::to_string(MaxHexGroesse);
    const Fall faelle[] = {
        {"armeen --woche 0", 0},
        {"armeen --woche -1", 2},
        {"armeen --woche 15", 2},
        {"armeen --woche 4294967296", 2},
        {"ereignisse 0", 0},
        {"ereignisse 14", 0},
        {"ereignisse -1", 2},
        {"ereignisse 15", 2},
        {"ereignisse 4294967296", 2},
        {"karte ../k.png --groesse " + minHex + klein, 0},
        {"karte ../k.png --groesse " + std::to_string(MinHexGroesse - 1) + klein, 2},
        {"karte ../k.png --groesse " + maxHex + klein, 0},
        {"karte ../k.png --groesse " + std::to_string(MaxHexGroesse + 1) + klein, 2},
        {"karte ../k.png --groesse -15" + klein, 2},
        {"karte ../k.png --groesse 4294967311" + klein, 2},
        {"karte ../k.png --breite 8192 --hoehe 1", 0},
        {"karte ../k.png --breite 8193 --hoehe 1", 2},
        {"karte ../k.png --breite 0 --hoehe 1", 2},
        {"karte ../k.png --breite 4294967297 --hoehe 1", 2},
        {"karte ../k.png --breite 1 --hoehe 8192", 0},
        {"karte ../k.png --breite 1 --hoehe 8193", 2},
        {"karte ../k.png --breite 1 --hoehe 0", 2},
        {"karte ../k.png --woche 14" + klein, 0},
        {"karte ../k.png --woche 15" + klein, 2},
        {"karte ../k.png --mitte 4294967296/0" + klein, 2},
        {"feld 0/4294967296", 2},
        {"feld -2147483649/0", 2},
        {"geruecht 4294967297", 2},
        {"nachricht 4294967308 2", 2},
        {"kultur 4294967308", 2},
        {"armeen --route 07.H.L 4294967297", 2},
        {"armeen 4294967303.?.? ?", 2},
    };
    for (const Fall& f : faelle) {
        const Lauf l = Starte(f.aufruf, welt, tmp);
        EXPECT_EQ(l.status, f.status) << f.aufruf << "\n" << l.err;
        if (f.status == 2) ErwarteAufrufsfehler(l, f.aufruf);
    }
    // Numbers are decimal, also with leading zeros (the parser's own conversion reads "010" as
    // octal 8); the hex size box takes blanks between the digits.
    struct Bild {
        std::string aufruf;
        uint32_t breite, hoehe;
    };
    const Bild bilder[] = {
        {"karte ../b.png --breite 010 --hoehe 0012", 10, 12},
        {"karte ../b.png --breite 7 --hoehe 5 --groesse 015", 7, 5},
        {"karte ../b.png --breite 3 --hoehe 2 --groesse '1 5'", 3, 2},
        {"karte ../b.png --breite 4 --breite 6 --hoehe 1", 6, 1},
    };
    for (const Bild& b : bilder) {
        fs::remove(tmp / "b.png");
        const Lauf l = Starte(b.aufruf, welt, tmp);
        EXPECT_EQ(l.status, 0) << b.aufruf << "\n" << l.err;
        EXPECT_EQ(PngGroesse(tmp / "b.png"), std::make_pair(b.breite, b.hoehe)) << b.aufruf;
    }
    // Week 14 given is the end position, as when no week is given.
    const Lauf ohne = Starte("armeen", welt, tmp), ende = Starte("armeen --woche 14", welt, tmp);
    EXPECT_EQ(ende.status, 0);
    EXPECT_EQ(ende.aus, ohne.aus);
    // Negative coordinates are positions, not options.
    const Lauf negativ = Starte("feld -1/-1", welt, tmp);
    EXPECT_EQ(negativ.status, 0) << negativ.err;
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
