// "Welt öffnen": the old world saved and its lock given up, the new one loaded under its lock;
// a locked, missing or broken new folder leaves the program in its old world.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "app/WeltWechsel.h"
#include "tools/OrdnerSperre.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Two copies of the sample world, "a" and "b", in the test's folder; the program has opened
// "a" as at start-up (holding its lock).
struct ZweiWelten {
    TestSitzung t;
    fs::path a, b;

    ZweiWelten() {
        a = fs::path(t.Verzeichnis()) / "a";
        b = fs::path(t.Verzeichnis()) / "b";
        for (const fs::path& p : {a, b}) fs::copy(VELM_BEISPIEL, p);
        const StartErgebnis s = ProgrammStart({a.string()}, true);
        EXPECT_TRUE(s) << s.meldung;
        t.s.konsole.meldungen.clear();
    }
    // Whether another program could take the folder's lock now.
    static bool Frei(const fs::path& ordner) {
        const fs::path zurueck = fs::current_path();
        fs::current_path(ordner);
        OrdnerSperre probe;
        const bool frei = probe.Nehmen();
        fs::current_path(zurueck);
        return frei;
    }
    // Back to a day long ago, so that a rewrite shows.
    static void Alt(const fs::path& datei) {
        fs::last_write_time(datei, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    }
    static bool Neu(const fs::path& datei) {
        return fs::last_write_time(datei) >
               fs::file_time_type::clock::now() - std::chrono::hours(24);
    }
};

TEST(WeltWechseln, SavesTheOldWorldAndLoadsTheNewOneUnderItsLock) {
    ZweiWelten w;
    ASSERT_TRUE(KarteGeaendert() == false);
    SetKarteGeaendert(true); // an edit of the map, not saved yet
    ZweiWelten::Alt(w.a / "Beispiel.map");
    ZweiWelten::Alt(w.b / "Beispiel.map");

    const WechselErgebnis e = WeltWechseln(w.b.string());
    ASSERT_TRUE(e.gewechselt) << e.meldung;
    EXPECT_TRUE(e.neuGeladen);
    EXPECT_TRUE(w.t.s.konsole.meldungen.empty());
    EXPECT_EQ(fs::current_path(), w.b);
    EXPECT_TRUE(ZweiWelten::Neu(w.a / "Beispiel.map")) << "the edited world is written on leaving";
    EXPECT_FALSE(ZweiWelten::Neu(w.b / "Beispiel.map")) << "the new world is only read";
    EXPECT_FALSE(KarteGeaendert());
    EXPECT_EQ(w.t.s.programm.WeltName, "Beispiel");
    EXPECT_EQ(w.t.s.programm.EigenesReich, 7);
    EXPECT_GT(Welt1().Breite, 0) << "the new world's map is loaded";
    EXPECT_TRUE(ZweiWelten::Frei(w.a)) << "the old folder is free for others";
    EXPECT_FALSE(ZweiWelten::Frei(w.b)) << "the new folder is the program's";

    // And back again: the same rules the other way round.
    const WechselErgebnis z = WeltWechseln(w.a.string());
    ASSERT_TRUE(z.gewechselt) << z.meldung;
    EXPECT_EQ(fs::current_path(), w.a);
    EXPECT_TRUE(ZweiWelten::Frei(w.b));
    EXPECT_FALSE(ZweiWelten::Frei(w.a));
}

TEST(WeltWechseln, AFolderThatCannotBeTakenLeavesTheOldWorldUntouched) {
    struct Fall {
        const char* name;
        std::function<fs::path(ZweiWelten&)> ziel;
        const char* inMeldung; // part of the message (UTF-8)
    };
    OrdnerSperre fremde; // another program holding "b"
    const Fall faelle[] = {
        {"locked by another program",
         [&fremde](ZweiWelten& w) {
             fs::current_path(w.b);
             EXPECT_TRUE(fremde.Nehmen());
             fs::current_path(w.a);
             return w.b;
         },
         "schon benutzt"},
        {"no such folder", [](ZweiWelten& w) { return w.b / "fehlt"; }, "fehlt"},
        {"a file, not a folder", [](ZweiWelten& w) { return w.b / "WELT.DAT"; }, "WELT.DAT"},
    };
    for (const Fall& f : faelle) {
        ZweiWelten w;
        w.t.s.konsole.antwort = false; // not for reading only either
        const fs::path ziel = f.ziel(w);
        SetKarteGeaendert(true);
        ZweiWelten::Alt(w.a / "Beispiel.map");
        const WechselErgebnis e = WeltWechseln(ziel.string());
        EXPECT_FALSE(e.gewechselt) << f.name;
        EXPECT_FALSE(e.neuGeladen) << f.name;
        ASSERT_EQ(w.t.s.konsole.meldungen.size(), 1u) << f.name;
        EXPECT_NE(CpToUtf8(w.t.s.konsole.meldungen[0]).find(f.inMeldung), std::string::npos)
            << f.name << ": " << CpToUtf8(w.t.s.konsole.meldungen[0]);
        EXPECT_EQ(fs::current_path(), w.a) << f.name;
        EXPECT_TRUE(KarteGeaendert()) << f.name << ": the edit is still in memory, unsaved";
        EXPECT_FALSE(ZweiWelten::Neu(w.a / "Beispiel.map")) << f.name;
        EXPECT_FALSE(ZweiWelten::Frei(w.a)) << f.name << ": the program keeps its folder";
        SetKarteGeaendert(false);
    }
}

// A folder held by another program is opened for reading only when the player says Yes: the
// world shows, nothing is written into it, not even a lock file, and a switch back to a folder
// that can be taken makes the world writable again.
TEST(WeltWechseln, AHeldFolderOpensForReadingOnlyOnYes) {
    ZweiWelten w;
    OrdnerSperre fremde;
    fs::current_path(w.b);
    ASSERT_TRUE(fremde.Nehmen());
    fs::current_path(w.a);
    auto abbild = [](const fs::path& ordner) {
        std::map<std::string, fs::file_time_type> m;
        for (const auto& e : fs::directory_iterator(ordner))
            m[e.path().filename().string()] = fs::last_write_time(e.path());
        return m;
    };
    const auto vorher = abbild(w.b);
    const WechselErgebnis e = WeltWechseln(w.b.string());
    ASSERT_TRUE(e.gewechselt) << e.meldung;
    ASSERT_EQ(w.t.s.konsole.fragen.size(), 1u);
    EXPECT_NE(w.t.s.konsole.fragen[0].find("nur zum Lesen"), std::string::npos);
    EXPECT_EQ(fs::current_path(), w.b);
    EXPECT_NE(NurLesenGrund().find(w.b.string()), std::string::npos) << NurLesenGrund();
    EXPECT_TRUE(SchreibenAbgelehnt("Auswerten"));
    SetKarteGeaendert(true);
    const WechselErgebnis z = WeltWechseln(w.a.string());
    ASSERT_TRUE(z.gewechselt) << z.meldung;
    EXPECT_EQ(abbild(w.b), vorher);
    EXPECT_EQ(NurLesenGrund(), "");
    EXPECT_FALSE(ZweiWelten::Frei(w.a));
}

TEST(WeltWechseln, AWorldThatCannotBeSavedStaysLoaded) {
    ZweiWelten w;
    SetKarteGeaendert(true);
    // The buildings file cannot be written: a folder has taken its name.
    fs::remove(w.a / "Beispiel.geb");
    fs::create_directory(w.a / "Beispiel.geb");
    const WechselErgebnis e = WeltWechseln(w.b.string());
    EXPECT_FALSE(e.gewechselt);
    EXPECT_FALSE(e.neuGeladen);
    ASSERT_EQ(w.t.s.konsole.meldungen.size(), 1u);
    EXPECT_NE(w.t.s.konsole.meldungen[0].find("Beispiel.geb"), std::string::npos)
        << CpToUtf8(w.t.s.konsole.meldungen[0]);
    EXPECT_EQ(fs::current_path(), w.a);
    EXPECT_TRUE(KarteGeaendert()) << "the world is still in memory, to be saved later";
    EXPECT_GT(Welt1().Breite, 0);
    EXPECT_FALSE(ZweiWelten::Frei(w.a));
    EXPECT_TRUE(ZweiWelten::Frei(w.b)) << "the new folder's lock is given back";
    SetKarteGeaendert(false);
}

TEST(WeltWechseln, ANewWorldThatDoesNotLoadBringsTheOldOneBack) {
    ZweiWelten w;
    // "b" names a map that is no map.
    { std::ofstream(w.b / "Beispiel.map", std::ios::binary | std::ios::trunc) << "kaputt"; }
    const int32_t breite = Welt1().Breite;
    const WechselErgebnis e = WeltWechseln(w.b.string());
    EXPECT_FALSE(e.gewechselt);
    EXPECT_TRUE(e.neuGeladen) << "the old world, from its files";
    EXPECT_FALSE(e.meldung.empty());
    EXPECT_FALSE(w.t.s.konsole.meldungen.empty()) << "the player is told why";
    EXPECT_EQ(fs::current_path(), w.a);
    EXPECT_EQ(Welt1().Breite, breite) << "the old world is loaded again";
    EXPECT_EQ(w.t.s.programm.EigenesReich, 7);
    EXPECT_FALSE(ZweiWelten::Frei(w.a));
    EXPECT_TRUE(ZweiWelten::Frei(w.b)) << "the broken folder's lock is given back";
    EXPECT_EQ(w.t.Lies((w.b / "Beispiel.map").string()), "kaputt");
}

TEST(WeltWechseln, TheOpenWorldItselfIsNoChange) {
    ZweiWelten w;
    SetKarteGeaendert(true);
    ZweiWelten::Alt(w.a / "Beispiel.map");
    for (const fs::path& p : {w.a, w.a / ".", w.b / ".." / "a"}) {
        const WechselErgebnis e = WeltWechseln(p.string());
        EXPECT_FALSE(e.gewechselt) << p;
        EXPECT_FALSE(e.neuGeladen) << p;
        EXPECT_TRUE(e.meldung.empty()) << p;
    }
    EXPECT_TRUE(w.t.s.konsole.meldungen.empty());
    EXPECT_TRUE(KarteGeaendert()) << "nothing was saved or loaded";
    EXPECT_FALSE(ZweiWelten::Neu(w.a / "Beispiel.map"));
}

} // namespace
