// The kept turns: what is archived comes back byte for byte, ten turns are kept and no more.
#include "app/Archiv.h"

#include "TestSitzung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Da(const std::string& name) {
    return ::access(name.c_str(), F_OK) == 0;
}

class ArchivTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A world as it stands before its first evaluation: no ERGEBNIS.DAT, no NACHRICH.DAT.
        vorher = {{"W.map", std::string("V2.0\0\x01\x02", 7)},
                  {"W.geb", "1\r\n"},
                  {"W.rch", std::string(92, '\x07')},
                  {"W.vtr", std::string(101, '\0')},
                  {"Armeen.arm", std::string(524, 'A')}};
        for (const auto& [name, inhalt] : vorher) t.Schreibe(name, inhalt);
    }
    // What an evaluation would leave: changed files and two new ones.
    void Auswerten(const std::string& kennung) {
        for (const auto& [name, inhalt] : vorher) t.Schreibe(name, inhalt + kennung);
        t.Schreibe("ERGEBNIS.DAT", "#$ERGEBNIS=" + kennung + "\r\n");
        t.Schreibe("NACHRICH.DAT", "#$" + kennung + "\r\n");
    }
    std::map<std::string, std::string> Welt() const {
        std::map<std::string, std::string> m;
        for (const std::string& name : WeltDateien("W"))
            if (Da(name)) m[name] = t.Lies(name);
        return m;
    }
    TestSitzung t;
    std::map<std::string, std::string> vorher;
};

TEST_F(ArchivTest, RueckgaengigGibtDieWeltByteGenauZurueck) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(0, "W", f)) << f.Text();
    Auswerten("zug1");
    ASSERT_NE(Welt(), vorher);
    int zug = -1;
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f, &zug)) << f.Text();
    EXPECT_EQ(zug, 0);
    // Files that did not exist before the evaluation are gone again.
    EXPECT_EQ(Welt(), vorher);
    EXPECT_TRUE(ArchivierteZuege().empty());
    EXPECT_FALSE(Da(ZugOrdner(0)));
    // Nothing left to undo.
    EXPECT_FALSE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(f.nr, ENOENT);
    EXPECT_EQ(Welt(), vorher);
}

TEST_F(ArchivTest, ZehnZuegeBleibenUndNichtMehr) {
    SatzFehler f;
    std::vector<std::map<std::string, std::string>> stand;
    for (int zug = 1; zug <= 12; ++zug) {
        stand.push_back(Welt());
        ASSERT_TRUE(ArchiviereWelt(zug, "W", f)) << f.Text();
        Auswerten("zug" + std::to_string(zug));
    }
    std::vector<ArchivZug> zuege = ArchivierteZuege();
    ASSERT_EQ(zuege.size(), 10u);
    EXPECT_EQ(zuege.front().zug, 3);
    EXPECT_EQ(zuege.front().ordner, "Archiv/Zug 003");
    EXPECT_EQ(zuege.back().zug, 12);
    EXPECT_FALSE(Da("Archiv/Zug 002"));
    // Undo walks back one turn at a time.
    for (int zug = 12; zug >= 3; --zug) {
        int zurueck = -1;
        ASSERT_TRUE(StelleLetztenZugWiederHer("W", f, &zurueck)) << f.Text();
        EXPECT_EQ(zurueck, zug);
        EXPECT_EQ(Welt(), stand[static_cast<size_t>(zug - 1)]) << zug;
    }
    EXPECT_TRUE(ArchivierteZuege().empty());
}

// Going back in time: the newest archive is the one kept last, whatever its number.
TEST_F(ArchivTest, DasZuletztGesicherteKommtZuerstZurueck) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(14, "W", f));
    Auswerten("zug12");
    const auto nachZug12 = Welt();
    ASSERT_TRUE(ArchiviereWelt(12, "W", f));
    Auswerten("zug13");
    std::vector<ArchivZug> zuege = ArchivierteZuege();
    ASSERT_EQ(zuege.size(), 2u);
    EXPECT_EQ(zuege.back().zug, 12);
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(Welt(), nachZug12);
}

TEST_F(ArchivTest, DerselbeZugNochmalErsetztSeinArchiv) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(5, "W", f));
    Auswerten("a");
    const auto zweiter = Welt();
    ASSERT_TRUE(ArchiviereWelt(5, "W", f));
    ASSERT_EQ(ArchivierteZuege().size(), 1u);
    Auswerten("b");
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(Welt(), zweiter);
}

TEST_F(ArchivTest, ArchivierenAendertDieWeltNicht) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(7, "W", f));
    EXPECT_EQ(Welt(), vorher);
    EXPECT_EQ(t.Lies("Archiv/Zug 007/W.map"), vorher["W.map"]);
    EXPECT_FALSE(Da("Archiv/Zug 007/ERGEBNIS.DAT"));
    // Other folders and files in Archiv/ are not taken for turns.
    ASSERT_EQ(::mkdir("Archiv/Notizen", 0755), 0);
    t.Schreibe("Archiv/Zug x", "");
    ASSERT_EQ(ArchivierteZuege().size(), 1u);
}

// A file named like the archive folder (root may write into any folder, so no permission trick).
TEST_F(ArchivTest, ArchivOrdnerDerKeinerIstScheitertMitName) {
    t.Schreibe("Archiv", "kein Ordner");
    SatzFehler f;
    EXPECT_FALSE(ArchiviereWelt(1, "W", f));
    EXPECT_EQ(f.datei, "Archiv");
    EXPECT_NE(f.nr, 0);
    EXPECT_EQ(Welt(), vorher);
    EXPECT_EQ(t.Lies("Archiv"), "kein Ordner");
}

// A killed run leaves folders under temporary names in Archiv/: a new archive half filled, an old
// one moved aside and half removed. They are never taken for turns; the next archiving and the
// undo remove them, and replacing or dropping an archive leaves none of its own.
TEST_F(ArchivTest, ResteAbgebrochenerLaeufeVerschwinden) {
    auto eintraege = [] {
        std::set<std::string> namen;
        if (DIR* d = ::opendir("Archiv")) {
            while (const dirent* e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    namen.insert(e->d_name);
            ::closedir(d);
        }
        return namen;
    };
    auto rest = [this](const std::string& ordner) {
        ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
        t.Schreibe(ordner + "/Armeen.arm", "halb");
        t.Schreibe(ordner + "/FOLGE", "99\n");
    };
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(3, "W", f)) << f.Text();
    rest("Archiv/.velmhelp-zug-abc123");
    rest("Archiv/.velmhelp-weg-def456");
    ASSERT_EQ(ArchivierteZuege().size(), 1u);
    Auswerten("zug4");
    const auto nachZug4 = Welt();
    ASSERT_TRUE(ArchiviereWelt(4, "W", f)) << f.Text();
    EXPECT_EQ(eintraege(), (std::set<std::string>{"Zug 003", "Zug 004"}));
    // The same turn again, and more than ten turns: the replaced and the dropped archives go.
    for (int zug = 4; zug <= 14; ++zug) ASSERT_TRUE(ArchiviereWelt(zug, "W", f)) << f.Text();
    EXPECT_EQ(eintraege().size(), 10u);
    rest("Archiv/.velmhelp-zug-ghi789");
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f)) << f.Text();
    EXPECT_EQ(Welt(), nachZug4);
    EXPECT_EQ(eintraege().size(), 9u);
    for (const std::string& name : eintraege()) EXPECT_EQ(name.rfind("Zug ", 0), 0u) << name;
}

} // namespace
