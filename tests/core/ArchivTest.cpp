// The kept turns: what is archived comes back byte for byte, ten turns are kept and no more.
#include "app/Archiv.h"

#include "TestSitzung.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

// The names in a folder as the system lists them (not as the archive's lister sees them).
std::set<std::string> Eintraege(const std::string& ordner) {
    std::set<std::string> namen;
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                namen.insert(e->d_name);
        ::closedir(d);
    }
    return namen;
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
        // Archiving alone drops nothing: only a committed evaluation makes the oldest go.
        EXPECT_EQ(ArchivierteZuege().size(), static_cast<size_t>(std::min(zug, 11)));
        Auswerten("zug" + std::to_string(zug));
        RaeumeAlteZuegeAb();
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
    // The folder itself holds the one archive: no old one moved aside, no temporary name.
    EXPECT_EQ(Eintraege("Archiv"), (std::set<std::string>{"Zug 005"}));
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
    RaeumeAlteZuegeAb();
    EXPECT_EQ(eintraege().size(), 10u);
    rest("Archiv/.velmhelp-zug-ghi789");
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f)) << f.Text();
    EXPECT_EQ(Welt(), nachZug4);
    // Nine kept turns and the copy of the world the undo replaced; no temporary folder.
    EXPECT_EQ(eintraege().size(), 10u);
    EXPECT_EQ(eintraege().count("Ersetzt 014"), 1u);
    for (const std::string& name : eintraege())
        EXPECT_TRUE(name.rfind("Zug ", 0) == 0 || name == "Ersetzt 014") << name;
}

// Nothing in Archiv/ is followed out of it: a link under a kept turn's name, under a temporary
// name or inside a kept turn is never read, emptied or restored from.
TEST_F(ArchivTest, VerknuepfungenImArchivWerdenNichtVerfolgt) {
    const std::string draussen = t.Verzeichnis() + "-draussen";
    ASSERT_EQ(::mkdir(draussen.c_str(), 0700), 0);
    t.Schreibe(draussen + "/W.map", "fremde Karte");
    t.Schreibe(draussen + "/FOLGE", "999\n");
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(1, "W", f)) << f.Text();
    Auswerten("zug2");
    const auto nachher = Welt();
    ASSERT_EQ(::symlink(draussen.c_str(), "Archiv/Zug 000"), 0);
    ASSERT_EQ(::symlink(draussen.c_str(), "Archiv/.velmhelp-zug-abc123"), 0);
    ASSERT_EQ(::unlink("Archiv/Zug 001/W.geb"), 0);
    ASSERT_EQ(::symlink((draussen + "/W.map").c_str(), "Archiv/Zug 001/W.geb"), 0);
    // The link in the kept turn is refused; nothing changes.
    EXPECT_FALSE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(f.datei, "Archiv/Zug 001/W.geb");
    EXPECT_EQ(Welt(), nachher);
    ASSERT_EQ(::unlink("Archiv/Zug 001/W.geb"), 0);
    t.Schreibe("Archiv/Zug 001/W.geb", vorher["W.geb"]);
    // The link named like a kept turn is no kept turn.
    ASSERT_EQ(ArchivierteZuege().size(), 1u);
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f)) << f.Text();
    EXPECT_EQ(Welt(), vorher);
    ASSERT_TRUE(ArchiviereWelt(0, "W", f)) << f.Text(); // replaces the link "Zug 000"
    EXPECT_TRUE(Da("Archiv/Zug 000/W.map"));
    EXPECT_EQ(t.Lies(draussen + "/W.map"), "fremde Karte");
    EXPECT_EQ(t.Lies(draussen + "/FOLGE"), "999\n");
    std::filesystem::remove_all(draussen);
}

// An archive holds one world: an undo after the world's name changed (WELT.DAT names another map,
// or the archive was kept under another name) changes nothing and says why; an archive from
// before archives had an index counts for the world whose map it holds.
TEST_F(ArchivTest, RueckgaengigNurInDerWeltDesArchivs) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(3, "W", f)) << f.Text();
    Auswerten("zug4");
    t.Schreibe("Neu.map", "neue Karte");
    const auto nachher = Welt();
    std::string meldung;
    EXPECT_FALSE(StelleLetztenZugWiederHer("Neu", f, nullptr, nullptr, &meldung));
    EXPECT_EQ(f.nr, SatzNr::FremdeWelt);
    EXPECT_EQ(meldung, W("Archiv/Zug 003 gehört zur Welt W, die aktuelle Welt ist Neu. Es wurde "
                         "nichts geändert."));
    EXPECT_EQ(Welt(), nachher);
    EXPECT_EQ(t.Lies("Neu.map"), "neue Karte");
    EXPECT_EQ(ArchivierteZuege().size(), 1u);

    // Without its index: the map it holds names its world.
    ASSERT_EQ(::unlink("Archiv/Zug 003/INHALT"), 0);
    meldung.clear();
    EXPECT_FALSE(StelleLetztenZugWiederHer("Neu", f, nullptr, nullptr, &meldung));
    EXPECT_NE(meldung.find("Neu"), std::string::npos) << meldung;
    EXPECT_EQ(Welt(), nachher);
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f)) << f.Text();
    EXPECT_EQ(Welt(), vorher);

    // A tampered index naming files of no world is not taken; the archive's map decides again.
    ASSERT_TRUE(ArchiviereWelt(5, "W", f)) << f.Text();
    t.Schreibe("Archiv/Zug 005/INHALT", "VELMHELP-ARCHIV 1\nWELT\tW\nFEHLTE\t../x\nENDE\n");
    Auswerten("zug6");
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f)) << f.Text();
    EXPECT_EQ(Welt(), vorher);
}

// The undo removes only what the archive says did not exist: a file that the evaluation did not
// create (here ERGEBNIS.DAT existed then) is put back, not removed.
TEST_F(ArchivTest, RueckgaengigEntferntNurWasDamalsFehlte) {
    t.Schreibe("ERGEBNIS.DAT", "alt");
    vorher["ERGEBNIS.DAT"] = "alt";
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(3, "W", f)) << f.Text();
    Auswerten("zug4");
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f)) << f.Text();
    EXPECT_EQ(Welt(), vorher);
}

// The world an undo replaces is kept, so that a change after the evaluation is never lost.
TEST_F(ArchivTest, RueckgaengigBewahrtDenErsetztenStand) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(3, "W", f)) << f.Text();
    Auswerten("zug4");
    t.Schreibe("W.map", "von Hand nach der Auswertung geändert");
    const auto ersetzt = Welt();
    std::string kopie;
    ASSERT_TRUE(StelleLetztenZugWiederHer("W", f, nullptr, &kopie)) << f.Text();
    EXPECT_EQ(kopie, "Archiv/Ersetzt 003");
    EXPECT_EQ(Welt(), vorher);
    for (const auto& [name, inhalt] : ersetzt)
        EXPECT_EQ(t.Lies(kopie + "/" + name), inhalt) << name;
    // The copy is not a kept turn: the next undo finds nothing.
    EXPECT_TRUE(ArchivierteZuege().empty());
    EXPECT_FALSE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(f.nr, ENOENT);
}

// A folder "Zug " without a number is no kept turn: the undo finds nothing and deletes nothing.
TEST_F(ArchivTest, ZugOhneNummerIstKeinArchiv) {
    ASSERT_EQ(::mkdir("Archiv", 0755), 0);
    ASSERT_EQ(::mkdir("Archiv/Zug ", 0755), 0);
    SatzFehler f;
    EXPECT_FALSE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(f.nr, ENOENT);
    EXPECT_EQ(Welt(), vorher);
}

// What is read from an archive is bounded as at the start: an army file beyond what a game holds
// is refused before it is read, and nothing changes.
TEST_F(ArchivTest, ZuGrosseArchivDateiWirdNichtGelesen) {
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(3, "W", f)) << f.Text();
    Auswerten("zug4");
    const auto nachher = Welt();
    ASSERT_EQ(::truncate("Archiv/Zug 003/Armeen.arm",
                         static_cast<off_t>((MaxArmeen + 2) * ArmeeRecordGroesse)),
              0);
    EXPECT_FALSE(StelleLetztenZugWiederHer("W", f));
    EXPECT_EQ(f.datei, "Archiv/Zug 003/Armeen.arm");
    EXPECT_EQ(f.nr, EFBIG);
    EXPECT_EQ(Welt(), nachher);
    EXPECT_FALSE(Da("Archiv/Ersetzt 003"));
}

// New archive folders and their files follow the umask, as any program's new files do.
TEST_F(ArchivTest, ArchivRechteFolgenDerUmask) {
    const mode_t alt = ::umask(022);
    SatzFehler f;
    ASSERT_TRUE(ArchiviereWelt(3, "W", f)) << f.Text();
    ::umask(alt);
    struct stat st {};
    ASSERT_EQ(::stat("Archiv/Zug 003", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat("Archiv/Zug 003/W.map", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

} // namespace
