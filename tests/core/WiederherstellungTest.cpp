// Recovery files of an end by a signal: written all or nothing inside the world folder, never over
// anything that stands there, offered again at the next start; and a cut turn save's new text
// kept from the start's cleaning of temporary files.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "app/Wiederherstellung.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
void KopiereBeispiel() {
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), e.path().filename());
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> Ordner(const TestSitzung& t) {
    std::map<std::string, std::string> inhalt;
    for (const auto& e : fs::directory_iterator("."))
        if (fs::is_regular_file(e.symlink_status()))
            inhalt[e.path().filename().string()] = t.Lies(e.path().filename().string());
    return inhalt;
}
} // namespace

// A recovery never replaces what stands under its name, a link neither: the next free name is
// taken, and none is found behind a link. No temporary file stays.
TEST(Wiederherstellung, NimmtDenNaechstenFreienNamenUndFolgtKeinemLink) {
    TestSitzung t;
    fs::create_directory("aussen");
    t.Schreibe("aussen/ziel", "aussen\r\n");
    fs::create_symlink("aussen/ziel", SpielzugWiederherstellen);
    t.Schreibe(std::string(SpielzugWiederherstellen) + "-2", "aelter\r\n");
    EXPECT_EQ(GefundeneWiederherstellung(SpielzugWiederherstellen),
              std::string(SpielzugWiederherstellen) + "-2");
    std::string name;
    ASSERT_EQ(SchreibeWiederherstellung(SpielzugWiederherstellen, "neu\r\n", name), 0);
    EXPECT_EQ(name, std::string(SpielzugWiederherstellen) + "-3");
    EXPECT_EQ(t.Lies(name), "neu\r\n");
    // A new file of the player's: the permissions the umask gives, as any editor's files.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    EXPECT_EQ(static_cast<mode_t>(fs::status(name).permissions() & fs::perms::all), 0666 & ~maske);
    EXPECT_EQ(t.Lies("aussen/ziel"), "aussen\r\n");
    EXPECT_EQ(t.Lies(std::string(SpielzugWiederherstellen) + "-2"), "aelter\r\n");
    for (const auto& e : fs::directory_iterator("."))
        EXPECT_NE(e.path().filename().string().rfind(".velmhelp-", 0), 0u) << e.path();
    // Nothing outside the world folder, whatever name is asked for.
    EXPECT_EQ(SchreibeWiederherstellung("aussen/x", "neu", name), EINVAL);
    EXPECT_FALSE(fs::exists("aussen/x"));
}

// The map edits go into four recovery files as one set; the world's files and the map's
// changed flag stay. The next start offers them: No keeps them for later, Yes loads them as
// unsaved edits and removes the files.
TEST(Wiederherstellung, KarteSichernUndBeimStartAnbieten) {
    TestSitzung t;
    KonsolenOberflaeche ui;
    ui.stumm = true;
    t.s.ui = &ui;
    KopiereBeispiel();
    ASSERT_TRUE(ProgrammStart({}, true));
    const auto vorher = Ordner(t);
    TFeld feld = GetOFeld(3, 3);
    feld.Strasse = static_cast<TSeiten>(feld.Strasse ^ 2); // a road to one side more or less
    SetOFeld(3, 3, feld);
    std::string name;
    const SatzFehler f = SichereKarteZurWiederherstellung(name);
    ASSERT_FALSE(f) << f.Text();
    EXPECT_EQ(name, "Beispiel.wiederherstellen");
    EXPECT_TRUE(KarteGeaendert());
    auto nachher = Ordner(t);
    for (const char* endung : {".map", ".geb", ".rch", ".vtr"}) {
        EXPECT_TRUE(nachher.count(name + endung)) << endung;
        nachher.erase(name + endung);
    }
    EXPECT_EQ(nachher, vorher); // the world's files as they were, nothing else left

    // The next start: No leaves everything as it is.
    ASSERT_TRUE(WeltNeuLaden());
    EXPECT_NE(GetOFeld(3, 3).Strasse, feld.Strasse);
    ui.antwort = false;
    EXPECT_FALSE(KartenWiederherstellungAnbieten());
    ASSERT_EQ(ui.fragen.size(), 1u);
    EXPECT_NE(ui.fragen[0].find("Beispiel.wiederherstellen.map"), std::string::npos);
    EXPECT_TRUE(fs::exists("Beispiel.wiederherstellen.map"));
    EXPECT_NE(GetOFeld(3, 3).Strasse, feld.Strasse);
    // Yes: the edits are in memory, unsaved; the recovery files are gone, the world's unchanged.
    ui.antwort = true;
    EXPECT_TRUE(KartenWiederherstellungAnbieten());
    EXPECT_EQ(GetOFeld(3, 3).Strasse, feld.Strasse);
    EXPECT_TRUE(KarteGeaendert());
    EXPECT_EQ(Ordner(t), vorher);
    // The end saves them into the world as every map edit.
    ProgrammEnde();
    ASSERT_TRUE(ProgrammStart({}, true));
    EXPECT_EQ(GetOFeld(3, 3).Strasse, feld.Strasse);
}

// A turn save cut short left its new text only in the file layer's temporary file: the start
// keeps it as a recovery of the orders before it cleans the temporary files away; one that holds
// what the turn file holds anyway is cleaned away as before.
TEST(Wiederherstellung, AbgebrochenesSpeichernDesSpielzugsBleibt) {
    TestSitzung t;
    KonsolenOberflaeche ui;
    ui.stumm = true;
    t.s.ui = &ui;
    KopiereBeispiel();
    const std::string alt = t.Lies("Spielzug");
    t.Schreibe(".velmhelp-Spielzug-Ab12Cd", "$A\r\nneu\r\n");
    t.Schreibe(".velmhelp-Spielzug-Gleich", alt);
    t.Schreibe(".velmhelp-Armeen.arm-Xy34Zw", "halb");
    ASSERT_TRUE(ProgrammStart({}, true));
    EXPECT_EQ(t.Lies(SpielzugWiederherstellen), "$A\r\nneu\r\n");
    EXPECT_EQ(t.Lies("Spielzug"), alt);
    for (const char* weg :
         {".velmhelp-Spielzug-Ab12Cd", ".velmhelp-Spielzug-Gleich", ".velmhelp-Armeen.arm-Xy34Zw"})
        EXPECT_FALSE(fs::exists(weg)) << weg;
    EXPECT_FALSE(fs::exists(std::string(SpielzugWiederherstellen) + "-2"));
}
