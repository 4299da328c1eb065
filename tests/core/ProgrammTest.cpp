// Start-up load, start-up order and tear-down of the modules that are not windows.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Domaene.h"
#include "world/ImportMap.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(StartLaden, WorldNameAndHomePosition) {
    struct Fall {
        std::string welt, home;
        std::string weltName;
        int reich, x, y; // the realm table's home field (map coordinates before wrapping)
    };
    const Fall faelle[] = {
        {"WELT abc.def.map\r\n", "REICH 7\r\nPOS 500/300\r\n", "abc.def", 7, 121, 42},
        {"WELT  welt.map\r\n", "REICH 3\r\nPOS 100/50\r\n", "welt", 3, -12, -7},
        // A blank instead of the separator: the first digit of the second number is dropped.
        {"WELT x\r\n", "REICH 3\r\nPOS 500 300\r\n", "x", 3, 121, -17},
        // The first and the last realm of the game; a missing second line gives 0 and 0.
        {"WELT\r\n", "REICH 1\r\n", "", 1, -45, -17},
        {"WELT x\r\n", "REICH 100\r\nPOS 137/87\r\n", "x", 100, 0, 0},
        // The numbers of the home position up to the limits of 32 bits.
        {"WELT x\r\n", "REICH 3\r\nPOS 2147483647/-2147483648\r\n", "x", 3, 715827836, -429496747},
        // A directory part never leads the world files out of the working directory.
        {"WELT ../../etc/welt.map\r\n", "REICH 5\r\nPOS 137,87\r\n", "welt", 5, 0, 0},
        {"WELT C:\\SPIEL\\Velm.map\r\n", "REICH 5\r\nPOS 140/92\r\n", "Velm", 5, 1, 1},
    };
    for (const Fall& f : faelle) {
        TestSitzung t;
        t.Schreibe("WELT.DAT", f.welt);
        t.Schreibe("HOME.POS", f.home);
        ASSERT_TRUE(StartLaden());
        EXPECT_EQ(t.s.programm.WeltName, f.weltName) << f.welt;
        EXPECT_EQ(t.s.programm.EigenesReich, f.reich) << f.home;
        EXPECT_EQ(Reich(f.reich).Ursprung.X, f.x) << f.home;
        EXPECT_EQ(Reich(f.reich).Ursprung.Y, f.y) << f.home;
        EXPECT_EQ(Heimat().X, KeinFeld) << "no map yet: the home position has no field";
    }
}

// A number of HOME.POS that names no realm of the game, or that 32 bits cannot hold (it would wrap
// to another realm or field): the start-up stops with the file, the line and the reason.
TEST(StartLaden, HomePosNumbersOutsideTheirRange) {
    const std::string keine = W("I/O-Fehler 106: HOME.POS, Zeile 1: keine Reichsnummer (eine "
                                "Zahl von 1 bis 100 nach dem ersten Wort, etwa \"REICH 7\")");
    const std::string bereich = W(" liegt außerhalb des Zahlenbereichs (-2147483648 bis "
                                  "2147483647)");
    const std::pair<std::string, std::string> faelle[] = {
        {"REICH 99999999999\r\nPOS 500/300\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 1: die Reichsnummer 99999999999 liegt nicht zwischen 1 "
         "und 100"},
        {"REICH 4294967303\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 1: die Reichsnummer 4294967303 liegt nicht zwischen 1 "
         "und 100"},
        {"REICH 101\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 1: die Reichsnummer 101 liegt nicht zwischen 1 und 100"},
        {"REICH 0\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 1: die Reichsnummer 0 liegt nicht zwischen 1 und 100"},
        {"REICH -1\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 1: die Reichsnummer -1 liegt nicht zwischen 1 und 100"},
        {"REICH abc\r\nPOS 500/300\r\n", keine},
        {"REICH\r\nPOS 500/300\r\n", keine},
        {"REICH -\r\n", keine},
        {"", keine},
        {"REICH 7\r\nPOS 99999999999/300\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 2: die Zahl 99999999999" + bereich},
        {"REICH 7\r\nPOS 2147483648/300\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 2: die Zahl 2147483648" + bereich},
        {"REICH 7\r\nPOS 500/-2147483649\r\n",
         "I/O-Fehler 106: HOME.POS, Zeile 2: die Zahl -2147483649" + bereich},
    };
    for (const auto& [home, meldung] : faelle) {
        SCOPED_TRACE(home);
        TestSitzung t;
        t.Schreibe("HOME.POS", home);
        EXPECT_FALSE(StartLaden());
        EXPECT_EQ(NimmGeworfenMeldung(), meldung);
        EXPECT_EQ(t.s.programm.EigenesReich, 0);
    }
}

TEST(StartLaden, HomeOnAMapAndTheDirectoryArgument) {
    TestSitzung t;
    fs::create_directories("welt");
    t.Schreibe("welt/HOME.POS", "REICH 7\r\nPOS 500/300\r\n");
    t.Welt(100, 50, 0, 0, 0);
    t.s.programm.argumente = {"welt"};
    ASSERT_TRUE(StartLaden());
    EXPECT_EQ(fs::current_path().filename(), "welt");
    EXPECT_EQ(Heimat().X, 21);
    EXPECT_EQ(Heimat().Y, 42);
    EXPECT_EQ(Reich(7).Ursprung.X, 121) << "the realm table keeps the unwrapped column";
    // Entered once only, although the start-up load runs again.
    ASSERT_TRUE(StartLaden());
    EXPECT_EQ(fs::current_path().filename(), "welt");
    fs::current_path(t.Verzeichnis());

    TestSitzung zwei;
    zwei.s.programm.argumente = {"a", "b"};
    EXPECT_TRUE(StartLaden()) << "two arguments are both ignored";

    TestSitzung fehlt;
    fehlt.s.programm.argumente = {"gibtsnicht"};
    EXPECT_FALSE(StartLaden());
    EXPECT_NE(NimmGeworfen(), 0);
}

TEST(ProgrammStart, NewWorldIsWrittenAtTheEndOnly) {
    TestSitzung t;
    ASSERT_TRUE(ProgrammStart({}));
    EXPECT_EQ(Welt1().Breite, 100);
    EXPECT_EQ(Welt1().Hoehe, 50);
    EXPECT_EQ(t.s.programm.AktWoche, EndWoche);
    EXPECT_TRUE(KarteGeaendert());
    EXPECT_FALSE(fs::exists("Velmoria.map"));
    ProgrammEnde();
    for (const char* datei : {"Velmoria.map", "Velmoria.geb", "Velmoria.rch", "Velmoria.vtr"})
        EXPECT_TRUE(fs::exists(datei)) << datei;
}

TEST(ProgrammStart, UnsupportedMapFormatEndsTheProgram) {
    TestSitzung t;
    t.Schreibe("Velmoria.map", "MT11 alt");
    const StartErgebnis start = ProgrammStart({});
    EXPECT_FALSE(start);
    EXPECT_EQ(start.exitCode, 1);
    const std::vector<std::string> meldungen = {W("FEHLER: Dieses Format wird nicht unterstützt!"),
                                                W("FEHLER: Datei konnte nicht geöffnet werden")};
    EXPECT_EQ(t.s.konsole.meldungen, meldungen);
    EXPECT_EQ(start.meldung, meldungen.back());
    EXPECT_FALSE(NimmFatal().has_value()) << "handed over in the result";
}

TEST(ProgrammStart, TruncatedMapFileIsReportedAndEndsTheStart) {
    TestSitzung t;
    // Two rows (8 fields), but only one run of three records is there.
    std::string map = std::string("V2.0") + std::string("\0\0\0\2", 4) +
                      std::string("\0\0\0\3", 4) + std::string(24, '\0');
    t.Schreibe("Velmoria.map", map);
    const StartErgebnis start = ProgrammStart({});
    EXPECT_EQ(start.exitCode, 1);
    const std::string meldung =
        W("I/O-Fehler 100: Datei Velmoria.map ist unvollständig: sie endet mitten in einem "
          "Eintrag");
    EXPECT_EQ(t.s.konsole.meldungen, std::vector<std::string>{meldung});
    EXPECT_EQ(start.meldung, meldung);
}

TEST(ProgrammStart, MapTooLargeForMemoryEndsTheStartWithItsOwnMessageOnly) {
    TestSitzung t;
    t.Schreibe("Velmoria.map", std::string("V2.0") + std::string("\0\0\x02\x01", 4));
    const StartErgebnis start = ProgrammStart({});
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_EQ(t.s.konsole.meldungen, std::vector<std::string>{"FEHLER: Zu wenig Speicher"});
    EXPECT_EQ(start.meldung, "FEHLER: Zu wenig Speicher");
}

// The buildings marked in a map file are registered before the home position is known; they
// must still be written with their own-realm coordinates and come back on their fields.
TEST(ProgrammStart, BuildingsFromTheMapFileKeepTheirFieldsThroughSaveAndLoad) {
    TestSitzung t;
    {
        Sitzung schreiber;
        SitzungBinden b(schreiber);
        schreiber.programm.EigenesReich = 7;
        ASSERT_TRUE(InitKarte(20 * 10));
        InitWelt(20, 10);
        TPosition h = KeinePos;
        h.X = 6;
        h.Y = 5;
        h.RelX = h.RelY = 0;
        h.Reich = 7;
        InitReiche();
        Reich(7).Ursprung = h;
        SetHome(h);
        for (auto [x, y, typ] : {std::tuple{6, 5, 4}, {1, 2, 1}, {13, 8, 10}, {19, 1, 9}}) {
            TFeld f = GetOFeld(x, y);
            f.Gelaende = Gel::Ebene;
            f.Hoehe = 1;
            f.Bauwerk = static_cast<uint8_t>(typ);
            f.Reich = 7;
            SetOFeld(x, y, f);
        }
        ASSERT_TRUE(WriteKarte("Velmoria")); // the map file alone, no building file
    }
    t.Schreibe("HOME.POS", "REICH 7\r\nPOS 155/112\r\n"); // home field (6, 5)
    ASSERT_TRUE(ProgrammStart({}));
    EXPECT_EQ(BauwerkAnzahl(), 4u);
    SetKarteGeaendert(true);
    ProgrammEnde();
    ASSERT_TRUE(fs::exists("Velmoria.geb"));

    Sitzung zweite;
    zweite.konsole.stumm = true;
    SitzungBinden b(zweite);
    ASSERT_TRUE(ProgrammStart({}));
    ASSERT_EQ(BauwerkAnzahl(), 4u);
    for (auto [x, y, typ] : {std::tuple{6, 5, 4}, {1, 2, 1}, {13, 8, 10}, {19, 1, 9}}) {
        TPosition p = KeinePos;
        p.X = x;
        p.Y = y;
        TBauwerk r;
        PosBauwerk(p, r);
        EXPECT_EQ(r.Typ, typ) << x << "/" << y;
        EXPECT_EQ(GetOFeld(x, y).Bauwerk, typ);
    }
}

TEST(ProgrammEnde, WritesOnlyWhatChanged) {
    TestSitzung t;
    {
        Sitzung s;
        SitzungBinden b(s);
        s.konsole.stumm = true;
        ASSERT_TRUE(ProgrammStart({}));
        ProgrammEnde();
    }
    auto zeit = fs::last_write_time("Velmoria.map");
    fs::remove("Velmoria.rch");
    ASSERT_TRUE(ProgrammStart({}));
    EXPECT_FALSE(KarteGeaendert());
    ProgrammEnde();
    EXPECT_FALSE(fs::exists("Velmoria.rch")) << "an unchanged world is not written back";
    EXPECT_EQ(fs::last_write_time("Velmoria.map"), zeit);
}

namespace {
// A copy of the sample world in the test's working directory.
void Beispielwelt(const TestSitzung& t) {
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
}

// Puts a FIFO where a file was: it exists, but it is no file that can be read to its end.
void Fifo(const std::string& name) {
    fs::remove(name);
    ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0) << name;
}
} // namespace

// A start-up that fails names the file or folder and says in words what is wrong with it.
TEST(ProgrammStart, FailuresNameTheFileOrFolder) {
    struct Fall {
        const char* name;
        std::function<void(TestSitzung&)> vorbereiten;
        std::vector<std::string> args;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"folder",
         [](TestSitzung&) {},
         {"/gibt/es/nicht"},
         "I/O-Fehler 2: Ordner /gibt/es/nicht nicht gefunden"},
        {"WELT.DAT a FIFO",
         [](TestSitzung&) { Fifo("WELT.DAT"); },
         {},
         W("I/O-Fehler 22: Datei WELT.DAT ist keine gewöhnliche Datei (ein Gerät, eine Pipe "
           "oder Ähnliches)")},
        {"HOME.POS too large",
         [](TestSitzung& t) { t.Schreibe("HOME.POS", "REICH 7\r\n" + std::string(70000, 'x')); },
         {},
         W("I/O-Fehler 27: Datei HOME.POS ist zu groß für diese Art Datei")},
        {"building file a FIFO",
         [](TestSitzung& t) {
             Beispielwelt(t);
             Fifo("Beispiel.geb");
         },
         {},
         W("I/O-Fehler 22: Datei Beispiel.geb ist keine gewöhnliche Datei (ein Gerät, eine "
           "Pipe oder Ähnliches)")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TestSitzung t;
        f.vorbereiten(t);
        const StartErgebnis start = ProgrammStart(f.args);
        EXPECT_EQ(start.exitCode, FatalExitCode);
        EXPECT_EQ(start.meldung, f.meldung);
        EXPECT_EQ(t.s.konsole.meldungen, std::vector<std::string>{f.meldung});
    }
}

// World files that exist but could not be read are said so at the start and never written: the
// end writes the rest of the world and leaves them as they are.
TEST(ProgrammStart, FilesThatWereNotReadAreNeverWritten) {
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        std::vector<std::string> bleiben;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"realm file a FIFO",
         [] { Fifo("Beispiel.rch"); },
         {"Beispiel.rch"},
         W("Datei Beispiel.rch ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder "
           "Ähnliches): sie wird nicht überschrieben und bleibt, wie sie ist.")},
        {"treaty file a FIFO",
         [] { Fifo("Beispiel.vtr"); },
         {"Beispiel.vtr"},
         W("Datei Beispiel.vtr ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder "
           "Ähnliches): sie wird nicht überschrieben und bleibt, wie sie ist.")},
        {"army file a FIFO",
         [] { Fifo("Armeen.arm"); },
         {"Armeen.arm"},
         W("Datei Armeen.arm ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder "
           "Ähnliches): sie wird nicht überschrieben und bleibt, wie sie ist.")},
        {"map missing",
         [] { fs::remove("Beispiel.map"); },
         {"Beispiel.geb", "Beispiel.rch", "Beispiel.vtr"},
         "Die Karte Beispiel.map fehlt: eine neue, leere Welt wird angelegt. Beispiel.geb, "
         "Beispiel.rch und Beispiel.vtr werden nicht gelesen und bleiben, wie sie sind."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TestSitzung t;
        Beispielwelt(t);
        f.vorbereiten();
        std::map<std::string, std::string> vorher;
        for (const std::string& d : f.bleiben)
            if (fs::is_regular_file(d)) vorher[d] = t.Lies(d);
        ASSERT_TRUE(ProgrammStart({}, true));
        EXPECT_EQ(t.s.konsole.meldungen, std::vector<std::string>{f.meldung});
        // Everything changed: the end writes every world file it may.
        SetVertrag(3, 1);
        SetKarteGeaendert(true);
        SaveArmeen("Armeen.arm");
        ProgrammEnde();
        for (const std::string& d : f.bleiben) {
            if (vorher.count(d))
                EXPECT_EQ(t.Lies(d), vorher[d]) << d;
            else
                EXPECT_TRUE(fs::is_fifo(d)) << d;
        }
        EXPECT_TRUE(fs::is_regular_file("Beispiel.map"));
    }
}

// An army file read only in part says how much was read; reading it writes nothing, however often
// (a command that only reads runs the start-up load each time), and it is kept beside the world
// once, before anything writes the armies that were read; a copy kept earlier is never replaced.
TEST(ProgrammStart, DamagedArmyFileIsReportedAndKept) {
    TestSitzung t;
    Beispielwelt(t);
    const std::string ganz = t.Lies("Armeen.arm");
    ASSERT_EQ(ganz.size() % ArmeeRecordGroesse, 0u);
    const size_t armeen = ganz.size() / ArmeeRecordGroesse;
    const std::string kaputt = ganz.substr(0, ganz.size() - 10);
    t.Schreibe("Armeen.arm", kaputt);
    const std::string meldung = W("Armeen.arm ist beschädigt: sie endet mitten in einer Armee (") +
                                std::to_string(ArmeeRecordGroesse - 10) + " Bytes zu viel). " +
                                std::to_string(armeen - 1) + " von " + std::to_string(armeen) +
                                W(" Armeen gelesen. Vor dem nächsten Speichern der Armeen wird "
                                  "die Datei als Kopie aufbewahrt.");
    for (int lauf = 0; lauf < 3; ++lauf) {
        t.s.konsole.meldungen.clear();
        ASSERT_TRUE(WeltNeuLaden());
        EXPECT_EQ(ArmeeAnzahl(), armeen - 1);
        EXPECT_EQ(t.s.konsole.meldungen, std::vector<std::string>{meldung});
    }
    EXPECT_FALSE(fs::exists("Armeen.arm.defekt"));
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm.defekt"), kaputt);
    EXPECT_EQ(t.Lies("Armeen.arm"), ganz.substr(0, (armeen - 1) * ArmeeRecordGroesse));

    // Damaged again: the first copy stays, the second gets the next name.
    t.Schreibe("Armeen.arm", kaputt + "x");
    ProgrammEnde();
    ASSERT_TRUE(WeltNeuLaden());
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm.defekt"), kaputt);
    EXPECT_EQ(t.Lies("Armeen.arm.defekt-2"), kaputt + "x");
}

// A folder without any world: a new empty one, and the player learns where and what the end
// writes; a command that only reads says nothing of it.
TEST(ProgrammStart, NewWorldInAFolderWithoutOneIsAnnounced) {
    {
        TestSitzung t;
        ASSERT_TRUE(ProgrammStart({}, true));
        ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
        EXPECT_EQ(t.s.konsole.meldungen[0],
                  "In " + fs::current_path().string() +
                      " liegt noch keine Welt (WELT.DAT und HOME.POS fehlen): eine neue, leere "
                      "Welt wird angelegt. Am Ende werden dort Velmoria.map, Velmoria.geb, "
                      "Velmoria.rch und Velmoria.vtr geschrieben.");
    }
    TestSitzung t;
    ASSERT_TRUE(ProgrammStart({}, false));
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}
