// Tests of the map storage, field access, the new world and loading and saving a whole world.
#include "TestSitzung.h"

#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Realm number used as the own realm when a world is set up or a map is loaded.
constexpr int Eigen = 5;

// Four bytes of w, most significant first; BE(2) gives 00 00 00 02, matching the word order the
// map file header uses here.
std::string BE(uint32_t w) {
    return {static_cast<char>(w >> 24), static_cast<char>(w >> 16), static_cast<char>(w >> 8),
            static_cast<char>(w)};
}

// A wood field of height 2 whose only varying member is the realm, so reads can be told apart by
// Reich alone.
TFeld MitReich(int32_t reich) {
    TFeld f;
    f.Gelaende = Gel::Wald;
    f.Hoehe = 2;
    f.Reich = reich;
    return f;
}

// The field of the examples, with every member set.
TFeld VollesFeld() {
    // Every member is given a nonzero value, so a member lost in packing, saving or loading shows
    // up as a mismatch.
    TFeld f;
    f.Gelaende = Gel::Wald;
    f.Hoehe = 2;
    f.Ertrag = 80;
    f.Bauwerk = 9;
    f.Zustand = 3;
    f.Strasse = Seite(1) | Seite(4);
    f.Fluss = Seite(2);
    f.Wall = Seite(6);
    f.Bruecke = Seite(3);
    f.Reich = 17;
    f.HelpInfo = 5;
    f.Gesegnet = 1;
    return f;
}

// The world is 100 columns by 50 rows, so X is taken modulo 100 into 0..99: -1 gives 99, 230 and
// -170 give 30, INT32_MIN gives 52 and INT32_MAX gives 47, each with no overflow on the way.
TEST(ChgKarte, ColumnsWrapAndRowsEnd) {
    TestSitzung t;
    t.Welt(100, 50, Eigen, 40, 20);
    // Each field gets its own realm number, so the Reich read back names the column that was
    // actually hit.
    SetOFeld(99, 5, MitReich(3));
    SetOFeld(30, 5, MitReich(4));
    SetOFeld(52, 5, MitReich(6));
    SetOFeld(47, 5, MitReich(7));
    EXPECT_EQ(GetOFeld(-1, 5).Reich, 3);
    EXPECT_EQ(GetOFeld(230, 5).Reich, 4);
    EXPECT_EQ(GetOFeld(-170, 5).Reich, 4);
    EXPECT_EQ(GetOFeld(INT32_MIN, 5).Reich, 6);
    EXPECT_EQ(GetOFeld(INT32_MAX, 5).Reich, 7);
    // FeldIndex is row-major, y * 100 + x after wrapping: (-1, 5) gives 5 * 100 + 99 = 599, and
    // (99, 49) gives the last index, 4999.
    EXPECT_EQ(FeldIndex(-1, 5), 599);
    EXPECT_EQ(FeldIndex(0, 0), 0);
    EXPECT_EQ(FeldIndex(99, 49), 4999);
    // Rows do not wrap: any Y outside 0..49 gives -1, even INT32_MIN.
    EXPECT_EQ(FeldIndex(3, -1), -1);
    EXPECT_EQ(FeldIndex(3, 50), -1);
    EXPECT_EQ(FeldIndex(3, INT32_MIN), -1);

    // X = -70 wraps like the plain coordinates to column 30, which holds realm 4.
    TPosition p = KeinePos;
    p.X = -70;
    p.Y = 5;
    EXPECT_EQ(GetOFeld(p).Reich, 4);
    // KeinePos lies outside the rows, so it reads the unknown field.
    EXPECT_EQ(GetOFeld(KeinePos), UnbekanntFeld);
}

TEST(ChgKarte, OutsideTheRowsNothingIsStoredAndUnbekanntIsRead) {
    TestSitzung t;
    t.Welt(100, 50, Eigen, 40, 20);
    // The edge rows are read first, so the test can show that writes just outside them leave them
    // alone.
    const TFeld oben = GetOFeld(3, 0), unten = GetOFeld(3, 49);
    EXPECT_EQ(GetOFeld(3, -1), UnbekanntFeld);
    EXPECT_EQ(GetOFeld(3, 50), UnbekanntFeld);
    SetOFeld(3, -1, VollesFeld());
    SetOFeld(3, 50, VollesFeld());
    // Writes outside the rows store nothing and leave the change flag unset.
    EXPECT_FALSE(KarteGeaendert());
    EXPECT_EQ(GetOFeld(3, 0), oben);
    EXPECT_EQ(GetOFeld(3, 49), unten);
    SetOFeld(3, 49, VollesFeld());
    // Only a write that lands inside the rows marks the map as changed.
    EXPECT_TRUE(KarteGeaendert());
}

TEST(ChgKarte, NewWorldIsDeepSeaBetweenTwoRowsOfIce) {
    TestSitzung t;
    // Fresh storage is filled with the unknown field and does not count as a change.
    ASSERT_TRUE(InitKarte(5000));
    EXPECT_FALSE(KarteGeaendert());
    // The storage is read raw and unpacked, so this checks the packed words themselves rather than
    // field access.
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(UnpackFeld(t.s.karte.speicher[i]), UnbekanntFeld);
    // InitWelt makes world 1 over the storage and marks the map changed, because the new terrain
    // must be saved.
    ASSERT_TRUE(InitWelt(100, 50));
    EXPECT_TRUE(KarteGeaendert());
    EXPECT_EQ(Welt1().Nr, 1);
    EXPECT_EQ(Welt1().Name, "Welt1");
    EXPECT_EQ(Welt1().Start, 0);
    EXPECT_EQ(Welt1().Breite, 100);
    EXPECT_EQ(Welt1().Hoehe, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            TFeld erwartet = UnbekanntFeld;
            // Rows 0 and 49 are ice, every other row is deep sea, all at height 0, and the other
            // members keep their unknown-field values.
            erwartet.Gelaende = (y == 0 || y == 49) ? Gel::Eis : Gel::Tiefsee;
            erwartet.Hoehe = 0;
            ASSERT_EQ(GetOFeld(x, y), erwartet) << x << "," << y;
        }
}

TEST(ChgKarte, PackFeldKeepsEveryMemberInItsBits) {
    TestSitzung t;
    const TFeld f = VollesFeld();
    const uint64_t wort = PackFeld(f);
    // The two 32-bit halves of the packed word are checked against fixed values, low half first,
    // so any change to the bit layout fails here.
    EXPECT_EQ(static_cast<uint32_t>(wort), 0x02804279u);       // W0
    EXPECT_EQ(static_cast<uint32_t>(wort >> 32), 0x0348D025u); // W1
    EXPECT_EQ(UnpackFeld(wort), f);

    t.Welt(10, 5, Eigen, 2, 2);
    SetOFeld(4, 3, f);
    EXPECT_EQ(GetOFeld(4, 3), f);
    // The neighbouring field still reads as plain land, so the packed write touched only its own
    // field.
    EXPECT_EQ(GetOFeld(5, 3).Gelaende, Gel::Ebene);

    // Values wider than their bits are cut to them.
    TFeld breit;
    // The expected results give each member's width: 0x1D to 0xD and 0x12 to 2 (4 bits), 200 to 72
    // (7 bits, 200 & 127), 17 to 1 (4 bits), 5 to 1 (2 bits), 9 to 1 (3 bits), 2 to 0 (1 bit).
    breit.Gelaende = 0x1D;
    breit.Hoehe = 0x12;
    breit.Ertrag = 200;
    breit.Bauwerk = 17;
    breit.Zustand = 5;
    breit.Strasse = 0xFFFF;
    breit.Reich = 200;
    breit.HelpInfo = 9;
    breit.Gesegnet = 2;
    TFeld gekappt = UnpackFeld(PackFeld(breit));
    EXPECT_EQ(gekappt.Gelaende, 0xD);
    EXPECT_EQ(gekappt.Hoehe, 2);
    EXPECT_EQ(gekappt.Ertrag, 72);
    EXPECT_EQ(gekappt.Bauwerk, 1);
    EXPECT_EQ(gekappt.Zustand, 1);
    // 0xFFFF keeps only bits 1 to 6, which is 0x7E, and Fluss stays 0, so an overwide road does
    // not spill into the river bits.
    EXPECT_EQ(gekappt.Strasse, 0x7E);
    EXPECT_EQ(gekappt.Fluss, 0);
    EXPECT_EQ(gekappt.Reich, 72);
    EXPECT_EQ(gekappt.HelpInfo, 1);
    EXPECT_EQ(gekappt.Gesegnet, 0);
    TFeld negativ;
    negativ.Reich = -1;
    // A negative realm is cut to its 7 bits: -1 reads back as 127.
    EXPECT_EQ(UnpackFeld(PackFeld(negativ)).Reich, 127);
    // Apart from the seven realm bits, 15 to 21 of the high word, no bit of the high word is set,
    // so the sign of -1 does not spread.
    EXPECT_EQ(PackFeld(negativ) >> 32 & ~(0x7Full << 15), 0u);
}

TEST(ChgKarte, WithoutStorageFieldsReadAsZero) {
    TestSitzung t;
    t.Welt(10, 5, Eigen, 2, 2);
    // ClrKarte drops the storage, leaving a field count of 0 while the world size stays.
    ClrKarte();
    EXPECT_EQ(t.s.karte.FeldAnzahl, 0);
    // Inside the rows, a field with no storage behind it reads as an all-zero TFeld; outside the
    // rows it is still the unknown field.
    EXPECT_EQ(GetOFeld(1, 1), TFeld{});
    EXPECT_EQ(GetOFeld(1, -1), UnbekanntFeld);
    SetOFeld(1, 1, VollesFeld()); // nothing to store in, but the world counts as changed
    EXPECT_TRUE(KarteGeaendert());
    EXPECT_EQ(GetOFeld(1, 1), TFeld{});

    // A storage smaller than the world: fields beyond it read as zero as well.
    ASSERT_TRUE(InitKarte(20));
    SetOFeld(3, 1, VollesFeld());
    EXPECT_EQ(GetOFeld(3, 1), VollesFeld());
    SetOFeld(3, 4, VollesFeld());
    EXPECT_EQ(GetOFeld(3, 4), TFeld{});
}

TEST(ChgKarte, InitKarteRejectsNegativeSizesAndKeepsTheMap) {
    TestSitzung t;
    t.Welt(10, 5, Eigen, 2, 2);
    SetOFeld(4, 3, VollesFeld());
    // Negative sizes fail without touching the storage, so the 10 by 5 map of 50 fields and its
    // contents stay.
    EXPECT_FALSE(InitKarte(-1));
    EXPECT_FALSE(InitKarte(INT32_MIN));
    EXPECT_EQ(t.s.karte.FeldAnzahl, 50);
    EXPECT_EQ(GetOFeld(4, 3), VollesFeld());
}

TEST(ChgKarte, InitKarteWithoutFieldsOrWithTooManyFailsWithTooLittleMemory) {
    TestSitzung t;
    t.Welt(10, 5, Eigen, 2, 2);
    SetOFeld(4, 3, VollesFeld());
    // A size of 0, one past MaxFelder and INT32_MAX all take the out-of-memory path.
    for (int32_t n : {0, static_cast<int32_t>(MaxFelder + 1), INT32_MAX}) {
        // The messages are cleared for each size, so each one must print exactly one error line.
        t.s.konsole.meldungen.clear();
        EXPECT_FALSE(InitKarte(n)) << n;
        EXPECT_EQ(t.s.konsole.meldungen, std::vector<std::string>{"FEHLER: Zu wenig Speicher"})
            << n;
        // The fatal error is handed up to the program, which ends with it.
        const std::optional<uint8_t> fatal = NimmFatal();
        ASSERT_TRUE(fatal.has_value()) << n;
        EXPECT_EQ(*fatal, Fatal::ZuWenigSpeicher) << n;
        // Even on a fatal failure the old map and its contents are kept.
        EXPECT_EQ(t.s.karte.FeldAnzahl, 50) << n;
        EXPECT_EQ(GetOFeld(4, 3), VollesFeld()) << n;
    }
    EXPECT_TRUE(InitKarte(static_cast<int32_t>(MaxFelder))) << "the largest map is given memory";
    // A successful call leaves no fatal error pending, which also shows NimmFatal took the earlier
    // ones away.
    EXPECT_FALSE(NimmFatal().has_value());
}

// Only the first four bytes choose the format: MT11 gives 0, V2.0 gives 1 whatever follows, and
// CF01 gives 3. Any other start, lower case, too short or empty, gives 2.
TEST(ChgKarte, KartenFormatBySignature) {
    TestSitzung t;
    const std::pair<std::string, int> faelle[] = {
        {"MT11rest", 0}, {"V2.0", 1},     {std::string("V2.0\0\0\0\2", 8), 1},
        {"CF01", 3},     {"V2.1....", 2}, {"v2.0", 2},
        {"V2.", 2},      {"", 2},         {"XXXXXXXX", 2}};
    for (const auto& [inhalt, format] : faelle) {
        t.Schreibe("welt.map", inhalt);
        EXPECT_EQ(KartenFormat("welt.map"), format) << inhalt;
    }
    // A missing file and a directory both give 4, and neither counts as an I/O error, throws or
    // prints anything.
    EXPECT_EQ(KartenFormat("fehlt.map"), 4);
    std::filesystem::create_directory("ordner.map");
    EXPECT_EQ(KartenFormat("ordner.map"), 4);
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
    EXPECT_EQ(Geworfen(), 0);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(ChgKarte, LoadKarteRejectsOtherFormatsAndKeepsTheWorld) {
    // One supported map signature is absent here: MT11 and CF01 are known formats but are still
    // refused, like an unknown signature and a too-short file.
    for (const std::string& inhalt : {std::string("MT11\0\0\0\2", 8), std::string("CF01xxxx"),
                                      std::string("ABCD"), std::string("V2")}) {
        TestSitzung t;
        t.Welt(10, 5, Eigen, 2, 2);
        SetOFeld(4, 3, VollesFeld());
        // The flag is cleared first, so the later check shows a refused load does not mark the map
        // changed.
        SetKarteGeaendert(false);
        t.Schreibe("Velmoria.map", inhalt);
        EXPECT_FALSE(LoadKarte("Velmoria"));
        EXPECT_EQ(t.s.konsole.meldungen,
                  (std::vector<std::string>{W("FEHLER: Dieses Format wird nicht unterstützt!")}));
        EXPECT_EQ(Welt1().Breite, 10);
        EXPECT_EQ(Welt1().Hoehe, 5);
        EXPECT_EQ(t.s.karte.FeldAnzahl, 50);
        EXPECT_EQ(GetOFeld(4, 3), VollesFeld());
        EXPECT_FALSE(KarteGeaendert());
        EXPECT_EQ(Geworfen(), 0);
    }
}

TEST(ChgKarte, LoadKarteWithoutAMapFileMakesANewWorld) {
    TestSitzung t;
    t.s.programm.EigenesReich = Eigen;
    // Realm files beside a missing map are not read.
    std::string rch(92 * 4, '\0');
    rch[92 * 3] = 3;
    t.Schreibe("Velmoria.rch", rch);
    ASSERT_TRUE(LoadKarte("Velmoria"));
    EXPECT_EQ(t.s.karte.WeltAnzahl, 1);
    EXPECT_EQ(t.s.karte.FeldAnzahl, 5000);
    EXPECT_EQ(Welt1().Breite, 100);
    EXPECT_EQ(Welt1().Hoehe, 50);
    EXPECT_EQ(Welt1().Name, "Welt1");
    EXPECT_EQ(GetOFeld(7, 0).Gelaende, Gel::Eis);
    EXPECT_EQ(GetOFeld(7, 25).Gelaende, Gel::Tiefsee);
    EXPECT_TRUE(KarteGeaendert());
    // The realm count stays 0, so the realm file was not loaded.
    EXPECT_EQ(ReichAnzahl(), 0);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(ChgKarte, SaveKarteAndLoadKarteKeepTheWorld) {
    TestSitzung t;
    t.Welt(20, 10, Eigen, 10, 4);
    TFeld f = VollesFeld();
    f.Bauwerk = 0;
    // Bauwerk is cleared as well, since after loading that member comes from the building
    // register, not from the field as stored.
    f.HelpInfo = 0; // not kept in the file
    SetOFeld(3, 2, f);
    TFeld g;
    g.Gelaende = Gel::Sumpf;
    g.Hoehe = 3;
    g.Ertrag = 40;
    // 127 is the largest realm the 7 bits hold, so the edge value must survive the file.
    g.Reich = 127;
    SetOFeld(19, 9, g);
    TBauwerk b = LeerBauwerk;
    b.Pos.X = 12;
    b.Pos.Y = 4;
    MakeRel(b.Pos);
    b.Typ = Bau::Tempel;
    b.Name = "Halle";
    b.Ruestung = 30;
    SetBauwerk(b);
    Reich(Eigen).Nummer = Eigen;
    Reich(Eigen).Name = "Eigenes";
    ReichAnzahl() = Eigen;
    SetVertrag(9, 1);

    ASSERT_TRUE(SaveKarte("Probe"));
    EXPECT_FALSE(KarteGeaendert());
    for (const char* datei : {"Probe.map", "Probe.geb", "Probe.rch", "Probe.vtr"})
        EXPECT_TRUE(std::filesystem::exists(datei)) << datei;
    // A 20 by 10 world has 200 fields of 8 bytes each, after the four-byte signature and two
    // four-byte header numbers.
    EXPECT_EQ(t.Lies("Probe.map").size(), 4u + 4 + 4 + 200 * 8);
    SetOFeld(5, 5, MitReich(12));
    EXPECT_TRUE(KarteGeaendert());
    // Saving again after a change clears the flag once more, so each save, not only the first,
    // resets it.
    ASSERT_TRUE(SaveKarte("Probe"));
    EXPECT_FALSE(KarteGeaendert());

    // Change everything, then load the saved world back.
    t.Welt(8, 4, Eigen, 1, 1);
    // Buildings, realms and the treaty are cleared too, so every value checked below must come
    // from the files.
    ClrBauwerke();
    ClrReiche();
    SetVertrag(9, 0);
    ASSERT_TRUE(LoadKarte("Probe"));
    EXPECT_FALSE(KarteGeaendert());
    EXPECT_EQ(Welt1().Breite, 20);
    EXPECT_EQ(Welt1().Hoehe, 10);
    // The loaded world takes the file's base name as its name.
    EXPECT_EQ(Welt1().Name, "Probe");
    EXPECT_EQ(GetOFeld(3, 2), f);
    EXPECT_EQ(GetOFeld(19, 9), g);
    EXPECT_EQ(GetOFeld(5, 5), MitReich(12));
    // The building's type appears on its map field after loading, coming from the building file.
    EXPECT_EQ(GetOFeld(12, 4).Bauwerk, Bau::Tempel);
    TBauwerk gelesen;
    PosBauwerk(b.Pos, gelesen);
    EXPECT_EQ(gelesen.Name, "Halle");
    EXPECT_EQ(gelesen.Ruestung, 30);
    EXPECT_EQ(Reich(Eigen).Name, "Eigenes");
    EXPECT_EQ(GetVertrag(9), 1);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
    EXPECT_EQ(Geworfen(), 0);
}

TEST(ChgKarte, SaveKarteThatFailsKeepsTheFlagAndRaisesTheError) {
    TestSitzung t;
    t.Welt(20, 10, Eigen, 10, 4);
    SetOFeld(5, 5, VollesFeld());
    // A directory in place of the map file makes its write fail.
    std::filesystem::create_directory("Probe.map");
    EXPECT_FALSE(SaveKarte("Probe"));
    EXPECT_TRUE(KarteGeaendert());
    EXPECT_NE(NimmGeworfen(), 0);
    // Saving stops at the map, so no building or realm file is written.
    EXPECT_FALSE(std::filesystem::exists("Probe.geb"));
    EXPECT_FALSE(std::filesystem::exists("Probe.rch"));
    // Only the blocking directory remains in the working directory, so nothing else was written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(ChgKarte, LoadKarteOfACutMapStopsWithTheRaisedError) {
    TestSitzung t;
    t.s.programm.EigenesReich = Eigen;
    // Two rows, eight fields, but only two records.
    t.Schreibe("Probe.map",
               "V2.0" + BE(2) + BE(8) + BE(0) + BE(0x00030000) + BE(0) + BE(0x00040000));
    std::string rch(92, '\0');
    t.Schreibe("Probe.rch", rch);
    EXPECT_FALSE(LoadKarte("Probe"));
    // Error 100 is raised for the cut file and stays pending until taken here.
    EXPECT_EQ(NimmGeworfen(), 100);
    EXPECT_EQ(GetOFeld(0, 0).Gelaende, Gel::Ebene);
    EXPECT_EQ(GetOFeld(1, 0).Gelaende, Gel::Wald);
    // The fields that were read keep their values; (2, 0), which had no record, reads as ice.
    EXPECT_EQ(GetOFeld(2, 0).Gelaende, Gel::Eis);
}

// The buildings marked on the map are registered only where no building file replaces them;
// with the log of the buildings open they are registered as the map is read, as the log shows.
// Both ways must leave the same register (order, fields, own-realm coordinates after HOME.POS
// moved the home, refusals) whatever the building file is: fine, missing, not a regular file,
// malformed, and when the map itself is cut.
TEST(ChgKarte, LoadKarteRegistersTheMapsBuildingsWhereNoBuildingFileReplacesThem) {
    TestSitzung t;
    t.Welt(20, 10, Eigen, 10, 4);
    for (int i = 0; i < 12; ++i) {
        TBauwerk b = LeerBauwerk;
        // Twelve buildings at X = 7i mod 20 and Y = 1 + i mod 8, so they spread over rows 1 to 8
        // and several columns, with types 1 to 10 and states 0 to 3.
        b.Pos.X = (i * 7) % 20;
        b.Pos.Y = 1 + i % 8;
        MakeRel(b.Pos);
        b.Typ = static_cast<uint8_t>(1 + i % 10);
        b.Zustand = static_cast<uint8_t>(i % 4);
        b.Name = "Bau " + std::to_string(i);
        SetBauwerk(b);
    }
    ASSERT_TRUE(SaveKarte("Probe"));
    const std::string karte = t.Lies("Probe.map"), gebaeude = t.Lies("Probe.geb");
    // The home moves from (10, 4) to (3, 6) when HOME.POS is read inside LoadKarte.
    t.Schreibe("HOME.POS", "REICH " + std::to_string(Eigen) + "\r\nPOS " +
                               std::to_string(3 * 3 + 137) + "/" + std::to_string(6 * 5 + 87) +
                               "\r\n");
    struct Fall {
        const char* name;
        std::string karte;
        const char* geb; // nullptr: no building file; "": a FIFO in its place
    };
    // Half of the building file plus a line that does not parse makes the malformed case.
    const std::string kurz = gebaeude.substr(0, gebaeude.size() / 2) + "x 1\r\n";
    const Fall faelle[] = {
        {"building file", karte, gebaeude.c_str()},
        {"no building file", karte, nullptr},
        {"building file not a regular file", karte, ""},
        {"malformed building file", karte, kurz.c_str()},
        {"cut map", karte.substr(0, karte.size() - 700), gebaeude.c_str()},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> register_[2];
        int geworfen[2] = {};
        for (int mitLog = 0; mitLog < 2; ++mitLog) {
            // The old building file is removed each pass, so a missing-file case does not see the
            // previous pass's file.
            std::filesystem::remove("Probe.geb");
            t.Schreibe("Probe.map", f.karte);
            if (f.geb && *f.geb) t.Schreibe("Probe.geb", f.geb);
            if (f.geb && !*f.geb) {
                ASSERT_EQ(::mkfifo("Probe.geb", 0600), 0);
            }
            // Each pass binds a fresh session, so the runs with and without the log start from the
            // same empty state.
            Sitzung s;
            SitzungBinden bindung(s);
            s.konsole.stumm = true;
            if (mitLog) {
                ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::ChgBauwerke));
            }
            const bool ok = LoadKarte("Probe");
            geworfen[mitLog] = NimmGeworfen();
            // LoadKarte reports success exactly when no error was raised.
            EXPECT_EQ(ok, geworfen[mitLog] == 0) << f.name;
            TBauwerk b;
            // b receives the next building while a copy of the current one is passed as the one to
            // step from; the loop ends at the empty building.
            for (ErstesBauwerk(b); !IstLeer(b); NaechstesBauwerk(TBauwerk(b), b))
                register_[mitLog].push_back(
                    b.Name + " " + std::to_string(b.Pos.X) + "/" + std::to_string(b.Pos.Y) + " " +
                    std::to_string(b.Pos.RelX) + "/" + std::to_string(b.Pos.RelY) + " " +
                    std::to_string(b.Typ) + " " + std::to_string(b.Zustand));
        }
        EXPECT_EQ(register_[0], register_[1]) << f.name;
        EXPECT_EQ(geworfen[0], geworfen[1]) << f.name;
        // A nonempty register in every case shows the buildings were registered by one route or
        // the other.
        EXPECT_FALSE(register_[0].empty()) << f.name;
    }
}

TEST(ChgKarte, FieldAccessLogsUnderChgKarte) {
    TestSitzung t;
    t.Welt(10, 5, Eigen, 2, 2);
    ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::ChgKarte));
    // Row -4 lies outside the map, so the logged values are those of the unknown field.
    GetOFeld(3, -4);
    EXPECT_EQ(t.s.konsole.logZeilen,
              (std::vector<std::string>{"ChgKarte    : GetOFeld", "mapX :     3", "mapY :    -4",
                                        "Feld.Gelaende :     13", "Feld.Hoehe    :      8",
                                        "Feld.Ertrag   :      0", "Feld.Reich    :      0"}));
    t.s.konsole.logZeilen.clear();
    SetOFeld(1, 2, MitReich(12));
    // A write logs its header, both coordinates and four field members: seven lines.
    ASSERT_EQ(t.s.konsole.logZeilen.size(), 7u);
    EXPECT_EQ(t.s.konsole.logZeilen[0], "ChgKarte    : SetOFeld");
    EXPECT_EQ(t.s.konsole.logZeilen[6], "Feld.Reich    :     12");
}

} // namespace
