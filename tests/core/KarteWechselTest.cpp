// Saving and loading maps from the map editing window: which chosen files are taken (and which
// refused, with the reason), a copy that leaves the world's name and files alone, a save that
// writes all four files or none, and a load from another folder that reads there.
#include "app/KarteWechsel.h"

#include "TestSitzung.h"
#include "app/Auswertung.h"
#include "app/Programm.h"
#include "tools/Schreibsatz.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Werkzeug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class KarteWechselTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
            fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
        t.s.konsole.stumm = true;
        ASSERT_TRUE(ProgrammStart({}, true));
    }
    void TearDown() override { SchreibFehlerBeiSchritt(0); }
    std::string Abs(const std::string& name) const {
        return (fs::path(t.Verzeichnis()) / name).string();
    }
    // The four files of a map (missing ones with an empty text).
    std::map<std::string, std::string> Dateien(const std::string& name) const {
        std::map<std::string, std::string> m;
        for (const std::string& d : KartenDateien(name))
            m[d] = fs::exists(d) ? t.Lies(d) : std::string();
        return m;
    }
    TestSitzung t;
};

// A field away from every army of the sample result, with its realm set to 33.
const TPosition Feld = [] {
    TPosition p = KeinePos;
    p.X = 3;
    p.Y = 2;
    return p;
}();
void Bearbeite() {
    TFeld f = GetOFeld(Feld);
    f.Reich = 33;
    SetOFeld(Feld, f);
}

TEST_F(KarteWechselTest, ChosenFileToSaveIn) {
    t.Schreibe("Da.map", "alt");
    t.Schreibe("Da.geb", "alt");
    t.Schreibe("Link.map", "alt");
    fs::create_symlink(Abs("Beispiel.rch"), "Link.rch");
    fs::create_directory("Ordner.vtr");
    fs::create_directory("Zwei.rch");
    fs::create_directory("Zwei.vtr");
    fs::create_directory("anders");
    fs::create_directory_symlink(t.Verzeichnis(), "wl");
    const std::string oben = fs::path(t.Verzeichnis()).parent_path().string();

    struct Fall {
        std::string pfad;
        std::string name; // the accepted name ("" when refused)
        bool eigene;      // the world's own map
        std::vector<std::string> vorhanden;
        std::string grund; // part of the reason when refused (UTF-8)
    };
    const std::vector<Fall> faelle = {
        {"Beispiel.map", "Beispiel", true, {}, ""},
        {Abs("Beispiel.map"), "Beispiel", true, {}, ""},
        {Abs("Andere.map"), "Andere", false, {}, ""},
        {"Andere", "Andere", false, {}, ""},
        {"Da.map", "Da", false, {"Da.map", "Da.geb"}, ""},
        // The world folder reached through a link is the world folder.
        {"wl/Da.map", "Da", false, {"Da.map", "Da.geb"}, ""},
        {"Link.map", "", false, {}, "Link.rch ist keine gewöhnliche Datei"},
        {"Ordner.map", "", false, {}, "Ordner.vtr ist keine gewöhnliche Datei"},
        {"../evil.map", "", false, {}, "nur im Ordner der Welt"},
        {oben + "/evil.map", "", false, {}, "nur im Ordner der Welt"},
        // The folder is named as it is, not as typed.
        {"anders/../../evil.map", "", false, {}, oben + " ist ein anderer Ordner"},
        {"anders/Andere.map", "", false, {}, "nur im Ordner der Welt"},
        {Abs("anders/Andere.map"), "", false, {}, "nur im Ordner der Welt"},
        {"fehlt/Andere.map", "", false, {}, "nur im Ordner der Welt"},
        {"Zwei.map",
         "",
         false,
         {},
         "Zwei.rch und Zwei.vtr sind keine gewöhnlichen Dateien und werden nicht ersetzt"},
        {".map", "", false, {}, "Kein Kartenname"},
        {Abs(".versteckt.map"), "", false, {}, "Kein Kartenname"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const KartenWahl w = KarteZumSpeichern(f.pfad);
        if (!f.grund.empty()) {
            EXPECT_NE(w.grund.find(Utf8ToCp(f.grund)), std::string::npos) << w.grund;
            EXPECT_NE(w.grund.find(W("nichts gespeichert")), std::string::npos) << w.grund;
            continue;
        }
        EXPECT_EQ(w.grund, "");
        EXPECT_EQ(w.name, f.name);
        EXPECT_EQ(w.eigeneWelt, f.eigene);
        EXPECT_EQ(w.vorhanden, f.vorhanden);
    }
    // Every file that would be replaced is named in the question.
    KartenWahl w;
    w.vorhanden = {"Da.map", "Da.geb", "Da.rch"};
    EXPECT_EQ(ErsetzenFrage(w), "Diese Dateien gibt es schon und werden durch die Kopie ersetzt: "
                                "Da.map, Da.geb und Da.rch. Ersetzen?");
    w.vorhanden = {"Da.vtr"};
    EXPECT_EQ(ErsetzenFrage(w),
              "Diese Datei gibt es schon und wird durch die Kopie ersetzt: Da.vtr. Ersetzen?");
}

TEST_F(KarteWechselTest, ChosenFileToLoad) {
    fs::create_directory("anders");
    fs::copy("Beispiel.map", "anders/Fremd.map");
    fs::copy("Beispiel.map", "anders/Beispiel.map");
    fs::copy("Beispiel.map", "anders/Rohrgeb.map");
    ASSERT_EQ(::mkfifo("anders/Rohrgeb.geb", 0600), 0);
    ASSERT_EQ(::mkfifo("Rohr.map", 0600), 0);
    fs::create_directory("Ordner.map");

    struct Fall {
        std::string pfad;
        std::string name; // as the files are read ("" when refused)
        bool eigene;
        const char* grund;
    };
    const std::vector<Fall> faelle = {
        {"Beispiel.map", "Beispiel", true, nullptr},
        {Abs("Beispiel.map"), "Beispiel", true, nullptr},
        // Another folder is kept: the map is read there.
        {"anders/Fremd.map", "anders/Fremd", false, nullptr},
        {Abs("anders/Fremd.map"), Abs("anders/Fremd"), false, nullptr},
        {"anders/Beispiel.map", "anders/Beispiel", false, nullptr},
        // A missing map is no new empty world.
        {"anders/Fehlt.map", "", false, "Die Karte anders/Fehlt.map gibt es nicht"},
        {"Fehlt.map", "", false, "Die Karte Fehlt.map gibt es nicht"},
        // Nothing that could hang the program or is no file is read.
        {"Rohr.map", "", false, "Rohr.map ist keine gewöhnliche Datei"},
        {"Ordner.map", "", false, "Ordner.map ist keine gewöhnliche Datei"},
        {"anders/Rohrgeb.map", "", false, "anders/Rohrgeb.geb ist keine gewöhnliche Datei"},
        {".map", "", false, "Keine Karte"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const KartenWahl w = KarteZumLaden(f.pfad);
        if (f.grund) {
            EXPECT_NE(w.grund.find(W(f.grund)), std::string::npos) << w.grund;
            EXPECT_NE(w.grund.find(W("nichts geladen")), std::string::npos) << w.grund;
            continue;
        }
        EXPECT_EQ(w.grund, "");
        EXPECT_EQ(w.name, f.name);
        EXPECT_EQ(w.eigeneWelt, f.eigene);
    }
}

// A copy under another name: the world keeps its name, its files and its changed flag, so that
// the next evaluation and the next start work on the world WELT.DAT names, edits included.
TEST_F(KarteWechselTest, CopyLeavesTheWorldItsNameAndFiles) {
    const auto welt = Dateien("Beispiel");
    const std::string weltDat = t.Lies("WELT.DAT");
    Bearbeite();
    std::string meldung;
    ASSERT_TRUE(KarteSichern("Andere", meldung)) << meldung;
    for (const auto& [datei, inhalt] : Dateien("Andere")) EXPECT_FALSE(inhalt.empty()) << datei;
    EXPECT_EQ(Dateien("Beispiel"), welt);
    EXPECT_EQ(t.s.programm.WeltName, "Beispiel");
    EXPECT_TRUE(KarteGeaendert());
    const auto kopie = Dateien("Andere");

    const AuswertungsBericht b = ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten);
    ASSERT_TRUE(b.ausgewertet) << b.meldung;
    EXPECT_EQ(Dateien("Andere"), kopie) << "the evaluation writes the world, not the copy";
    EXPECT_NE(Dateien("Beispiel"), welt);
    EXPECT_EQ(t.Lies("WELT.DAT"), weltDat);
    ASSERT_TRUE(WeltNeuLaden());
    EXPECT_EQ(t.s.programm.WeltName, "Beispiel");
    EXPECT_EQ(GetOFeld(Feld).Reich, 33) << "the edit went with the world's evaluation";

    // Under the world's own name the save is the world's: the flag is cleared.
    Bearbeite();
    SetKarteGeaendert(true);
    ASSERT_TRUE(KarteSichern("Beispiel", meldung)) << meldung;
    EXPECT_FALSE(KarteGeaendert());
}

// Every write, sync and rename of a save made to fail in turn: the four files are all as before
// or all new, the message names the file and the reason, and the changed flag stays.
TEST_F(KarteWechselTest, SaveWritesAllFourFilesOrNone) {
    for (const std::string name : {"Andere", "Beispiel"}) {
        SCOPED_TRACE(name);
        Bearbeite();
        const auto vorher = Dateien(name);
        std::string meldung;
        SchreibFehlerBeiSchritt(0);
        ASSERT_TRUE(KarteSichern(name, meldung)) << meldung;
        const int schritte = SchreibFehlerBeiSchritt(0);
        const auto nachher = Dateien(name);
        ASSERT_NE(nachher, vorher);
        ASSERT_GT(schritte, 4);
        for (int k = 1; k <= schritte; ++k) {
            SCOPED_TRACE("Schritt " + std::to_string(k));
            for (const auto& [datei, inhalt] : vorher)
                if (inhalt.empty())
                    fs::remove(datei);
                else
                    t.Schreibe(datei, inhalt);
            SetKarteGeaendert(true);
            meldung.clear();
            SchreibFehlerBeiSchritt(k);
            const bool ok = KarteSichern(name, meldung);
            SchreibFehlerBeiSchritt(0);
            if (ok) {
                EXPECT_EQ(Dateien(name), nachher);
                continue;
            }
            EXPECT_EQ(Dateien(name), vorher);
            EXPECT_TRUE(KarteGeaendert());
            EXPECT_NE(meldung.find(W("kein Platz mehr auf dem Datenträger")), std::string::npos)
                << meldung;
            EXPECT_NE(meldung.find(W("Nichts wurde gespeichert")), std::string::npos) << meldung;
        }
        for (const auto& [datei, inhalt] : vorher)
            if (inhalt.empty()) fs::remove(datei);
    }
}

// A map of another folder is read there and becomes the world's content under the world's name;
// a damaged one changes nothing.
TEST_F(KarteWechselTest, LoadFromAnotherFolder) {
    Bearbeite();
    std::string meldung;
    ASSERT_TRUE(KarteSichern("Fremd", meldung)) << meldung;
    fs::create_directory("anders");
    for (const std::string& d : KartenDateien("Fremd")) fs::rename(d, "anders/" + d);
    ASSERT_TRUE(WeltNeuLaden());
    ASSERT_NE(GetOFeld(Feld).Reich, 33);
    const auto welt = Dateien("Beispiel");

    ASSERT_TRUE(KarteWechseln(KarteZumLaden(Abs("anders/Fremd.map")), meldung)) << meldung;
    EXPECT_EQ(GetOFeld(Feld).Reich, 33);
    EXPECT_EQ(t.s.programm.WeltName, "Beispiel");
    EXPECT_EQ(Welt1().Name, "Beispiel") << "the map's caption names the world";
    EXPECT_TRUE(KarteGeaendert()) << "the world's files do not hold the loaded map";
    EXPECT_EQ(Dateien("Beispiel"), welt);
    EXPECT_FALSE(fs::exists("Fremd.map"));

    // Damaged: the world in memory stays as it is, and the message says why.
    t.Schreibe("anders/Kaputt.map", std::string("V2.0\0\0\0\x1e", 8));
    const int breite = Welt1().Breite;
    meldung.clear();
    EXPECT_FALSE(KarteWechseln(KarteZumLaden("anders/Kaputt.map"), meldung));
    EXPECT_FALSE(meldung.empty());
    EXPECT_EQ(GetOFeld(Feld).Reich, 33);
    EXPECT_EQ(Welt1().Breite, breite);

    // The world's own map loaded again is the world as its files hold it: as the start loads it,
    // buildings, realms and home field included.
    ASSERT_TRUE(KarteWechseln(KarteZumLaden("Beispiel.map"), meldung)) << meldung;
    EXPECT_NE(GetOFeld(Feld).Reich, 33);
    EXPECT_FALSE(KarteGeaendert());
    const size_t bauwerke = BauwerkAnzahl();
    const TPosition heimat = Heimat(), hauptstadt = HauptstadtPos();
    const std::string reich = Reich(t.s.programm.EigenesReich).Name;
    ASSERT_TRUE(WeltNeuLaden());
    EXPECT_GT(bauwerke, 0u);
    EXPECT_EQ(BauwerkAnzahl(), bauwerke);
    EXPECT_TRUE(GleichePos(Heimat(), heimat));
    EXPECT_TRUE(GleichePos(HauptstadtPos(), hauptstadt));
    EXPECT_FALSE(reich.empty());
    EXPECT_EQ(Reich(t.s.programm.EigenesReich).Name, reich);
}

} // namespace
