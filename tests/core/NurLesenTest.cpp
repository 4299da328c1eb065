// A world folder this program may not write into is shown for reading only: another program holds
// it, or the folder denies writing. Nothing is written into it then, not even at the end.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "tools/OrdnerSperre.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Every file of the folder with its bytes and the folder's own modification time.
std::map<std::string, std::string> Abbild(const fs::path& ordner) {
    std::map<std::string, std::string> abbild;
    for (const auto& e : fs::directory_iterator(ordner)) {
        std::ifstream f(e.path(), std::ios::binary);
        abbild[e.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    struct stat st {};
    ::stat(ordner.c_str(), &st);
    abbild["<mtime>"] =
        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    return abbild;
}

// Another process that holds the folder's lock until it is destroyed.
class ZweitesProgramm {
public:
    ZweitesProgramm() {
        int bereit[2], ende[2];
        if (::pipe(bereit) != 0 || ::pipe(ende) != 0) return;
        kind_ = ::fork();
        if (kind_ == 0) {
            ::close(bereit[0]);
            ::close(ende[1]); // the parent's close of its end is the sign to end
            OrdnerSperre s;
            const char c = s.Nehmen() ? '1' : '0';
            (void)!::write(bereit[1], &c, 1);
            char x;
            (void)!::read(ende[0], &x, 1);
            ::_exit(0);
        }
        ::close(bereit[1]);
        ::close(ende[0]);
        char c = '0';
        gehalten_ = ::read(bereit[0], &c, 1) == 1 && c == '1';
        ::close(bereit[0]);
        ende_ = ende[1];
    }
    ~ZweitesProgramm() {
        if (ende_ >= 0) ::close(ende_);
        if (kind_ > 0) ::waitpid(kind_, nullptr, 0);
    }
    bool Gehalten() const { return gehalten_; }

private:
    pid_t kind_ = -1;
    int ende_ = -1;
    bool gehalten_ = false;
};

std::string Ordner() {
    return fs::current_path().string();
}

bool Enthaelt(const std::vector<std::string>& texte, const std::string& teil) {
    for (const std::string& t : texte)
        if (t.find(teil) != std::string::npos) return true;
    return false;
}
} // namespace

// A second program on a world held by another: the windows ask, naming the folder, and show it
// for reading only on Yes; on No, and for a command-line command that writes, the start ends.
// A world shown so is never written, though its new, empty map has changed.
TEST(NurLesen, ZweitesProgrammZeigtDieWeltNurZumLesen) {
    struct Fall {
        const char* was;
        bool nurLesenErlaubt, antwort, geladen;
    } faelle[] = {
        {"windows, Yes", true, true, true},
        {"windows, No", true, false, false},
        {"command that writes", false, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TestSitzung t;
        t.s.konsole.antwort = f.antwort;
        t.Schreibe("WELT.DAT", "WELT x\r\n");
        t.Schreibe("HOME.POS", "REICH 3\r\nPOS 100/50\r\n");
        ZweitesProgramm anderes;
        ASSERT_TRUE(anderes.Gehalten());
        const auto vorher = Abbild(t.Verzeichnis());
        const StartErgebnis start = ProgrammStart({}, true, f.nurLesenErlaubt);
        EXPECT_EQ(start.Geladen(), f.geladen) << start.meldung;
        EXPECT_EQ(t.s.konsole.fragen.size(), f.nurLesenErlaubt ? 1u : 0u);
        if (f.nurLesenErlaubt) {
            EXPECT_NE(t.s.konsole.fragen[0].find(Ordner()), std::string::npos)
                << t.s.konsole.fragen[0];
            EXPECT_NE(t.s.konsole.fragen[0].find("nur zum Lesen anzeigen?"), std::string::npos);
        }
        if (!f.geladen) {
            EXPECT_EQ(Abbild(t.Verzeichnis()), vorher);
            continue;
        }
        EXPECT_NE(NurLesenGrund().find(Ordner()), std::string::npos) << NurLesenGrund();
        EXPECT_TRUE(SchreibenAbgelehnt("Auswerten"));
        EXPECT_EQ(t.s.konsole.meldungen.back(),
                  W("Auswerten geht nicht: Die Welt ist nur zum Lesen geöffnet (der Ordner ") +
                      Ordner() + " wird von einem anderen Programm benutzt).");
        ProgrammEnde();
        EXPECT_EQ(Abbild(t.Verzeichnis()), vorher);
    }
}

// A world of a program that holds its folder is written as always.
TEST(NurLesen, MitDerSperreWirdGeschrieben) {
    TestSitzung t;
    ASSERT_TRUE(ProgrammStart({}, true, true));
    EXPECT_EQ(NurLesenGrund(), "");
    EXPECT_FALSE(SchreibenAbgelehnt("Auswerten"));
    EXPECT_TRUE(t.s.konsole.fragen.empty());
    ProgrammEnde();
    EXPECT_TRUE(fs::exists("Velmoria.map"));
}

// A folder that denies writing (0555; as root it does not, and the world is written as always)
// is opened for reading: the player is told, nothing is written, not even the lock file.
TEST(NurLesen, OrdnerOhneSchreibRechte) {
    TestSitzung t;
    t.Schreibe("WELT.DAT", "WELT x\r\n");
    t.Schreibe("HOME.POS", "REICH 3\r\nPOS 100/50\r\n");
    ASSERT_EQ(::chmod(".", 0555), 0);
    const bool verwehrt = ::access(".", W_OK) != 0;
    const auto vorher = Abbild(t.Verzeichnis());
    const StartErgebnis start = ProgrammStart({}, true, true);
    ASSERT_TRUE(start) << start.meldung;
    EXPECT_EQ(!NurLesenGrund().empty(), verwehrt) << NurLesenGrund();
    EXPECT_TRUE(t.s.konsole.fragen.empty());
    if (verwehrt) {
        EXPECT_TRUE(Enthaelt(t.s.konsole.meldungen, W(" wird nur zum Lesen geöffnet")));
        EXPECT_TRUE(SchreibenAbgelehnt(W("Die Karte ändern")));
        ProgrammEnde();
        EXPECT_FALSE(Enthaelt(t.s.konsole.meldungen, "FEHLER: I/O"));
        EXPECT_EQ(Abbild(t.Verzeichnis()), vorher);
    } else {
        ProgrammEnde();
        EXPECT_TRUE(fs::exists("x.map"));
    }
    ::chmod(t.Verzeichnis().c_str(), 0755);
}
