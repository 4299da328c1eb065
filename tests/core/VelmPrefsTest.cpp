// The window places in VelmHelp.cfg: reading rules, keeping a window on the screen, writing.
#include "TestSitzung.h"
#include "tools/Schreibsatz.h"

#include "app/VelmPrefs.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

TFensterPlatz Platz(int32_t l, int32_t t, int32_t b, int32_t h, int32_t cb, int32_t ch) {
    TFensterPlatz p;
    p.Left = l;
    p.Top = t;
    p.Width = b;
    p.Height = h;
    p.ClientWidth = cb;
    p.ClientHeight = ch;
    return p;
}

std::string Zeige(const TFensterPlatz& p) {
    return std::to_string(p.Left) + " " + std::to_string(p.Top) + " " + std::to_string(p.Width) +
           " " + std::to_string(p.Height) + " " + std::to_string(p.ClientWidth) + " " +
           std::to_string(p.ClientHeight);
}

const TFensterPlatz Vorgabe = Platz(10, 20, 300, 200, 292, 173);
constexpr int32_t GrossBreite = 4000, GrossHoehe = 3000; // a screen that clamps nothing

TEST(VelmPrefs, WithoutFileTheDefaultStays) {
    TestSitzung t;
    EXPECT_EQ(Zeige(HoleFensterPlatz("Karte", Vorgabe, GrossBreite, GrossHoehe)), Zeige(Vorgabe));
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(VelmPrefs, ReadingRules) {
    TestSitzung t;
    t.Schreibe(PrefsDatei, "; VelmHelp Preferences\r\n"
                           "\r\n"
                           "WIN Main 1 2 3 4 5 6\r\n"
                           "WIN Karte 100 110 500 400 492 373\r\n"
                           "win Karte 7 7 7 7 7 7\r\n"      // lower case: not a window line
                           "WIN karte 8 8 8 8 8 8\r\n"      // the name is case-sensitive
                           "WIN Karten 9 9 9 9 9 9\r\n"     // another name
                           "; WIN Info 9 9 9 9 9 9\r\n"     // a comment
                           "WINX Info 9 9 9 9 9 9\r\n"      // first word is not "WIN"
                           "WIN Info 30 40 224 204\r\n"     // four numbers
                           "WIN Armee 30 -40 abc 204 5 6\n" // unreadable number; LF only
                           "WIN Geruecht -5 -6 -7 -8 -9 -10\r\n"
                           "WIN Karte 120 130 520 420 512 393\r\n"); // the last one wins
    struct Fall {
        std::string name;
        std::string erwartet;
    } faelle[] = {
        {"Main", "1 2 3 4 5 6"},
        {"Karte", "120 130 520 420 512 393"},
        {"Info", "30 40 224 204 0 0"},
        // A number that cannot be read gives 0, and so do the numbers after it; the negative
        // top is then moved onto the screen.
        {"Armee", "30 0 0 0 0 0"},
        // Negative values are read; the place is kept on the screen, the size is not changed.
        {"Geruecht", "0 0 -7 -8 -9 -10"},
        {"Spielzug", Zeige(Vorgabe)},
        {"karte", "8 8 8 8 8 8"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Zeige(HoleFensterPlatz(f.name, Vorgabe, GrossBreite, GrossHoehe)), f.erwartet);
    }
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

// The last line counts without its line end; a file too large for a layout file is passed over
// silently, one that cannot be read (a FIFO) is named once and the default stays.
TEST(VelmPrefs, FilesThatAreNoLayoutFile) {
    TestSitzung t;
    t.Schreibe(PrefsDatei, "WIN Main 1 2 3 4 5 6\r\nWIN Karte 7 8 9 10 11 12");
    EXPECT_EQ(Zeige(HoleFensterPlatz("Karte", Vorgabe, GrossBreite, GrossHoehe)), "7 8 9 10 11 12");
    std::string gross = "WIN Karte 7 8 9 10 11 12\r\n";
    gross.resize(1024 * 1024 + 1, ' ');
    t.Schreibe(PrefsDatei, gross);
    EXPECT_EQ(Zeige(HoleFensterPlatz("Karte", Vorgabe, GrossBreite, GrossHoehe)), Zeige(Vorgabe));
    EXPECT_TRUE(t.s.konsole.meldungen.empty());

    std::filesystem::remove(PrefsDatei);
    ASSERT_EQ(::mkfifo(PrefsDatei, 0600), 0);
    EXPECT_EQ(Zeige(HoleFensterPlatz("Karte", Vorgabe, GrossBreite, GrossHoehe)), Zeige(Vorgabe));
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_EQ(t.s.konsole.meldungen[0].rfind("FEHLER: IO = ", 0), 0u);
}

TEST(VelmPrefs, TheWindowIsKeptOnTheScreen) {
    TestSitzung t;
    t.Schreibe(PrefsDatei, "WIN Karte 1500 -20 400 300 392 273\r\n"
                           "WIN Info 100 900 200 300 192 273\r\n"
                           "WIN Armee 2000 2000 3000 3000 1 1\r\n"
                           "WIN Kultur 880 724 400 300 392 273\r\n");
    struct Fall {
        const char* name;
        const char* erwartet;
    } faelle[] = {
        {"Karte", "880 0 400 300 392 273"},  // right edge on the screen's, negative top 0
        {"Info", "100 724 200 300 192 273"}, // bottom edge on the screen's
        {"Armee", "0 0 3000 3000 1 1"},      // larger than the screen: left and top 0
        {"Kultur", "880 724 400 300 392 273"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Zeige(HoleFensterPlatz(f.name, Vorgabe, 1280, 1024)), f.erwartet);
    }
    // The default is clamped as well.
    EXPECT_EQ(Zeige(HoleFensterPlatz("Spielzug", Platz(-30, 900, 300, 200, 0, 0), 1280, 1024)),
              "0 824 300 200 0 0");
}

TEST(VelmPrefs, MainStartsTheFileAnewAndTheOthersAppend) {
    TestSitzung t;
    // Without a file a window other than "Main" writes nothing.
    SichereFensterPlatz("Karte", Vorgabe);
    EXPECT_FALSE(std::filesystem::exists(PrefsDatei));

    t.Schreibe(PrefsDatei, "WIN Karte 1 1 1 1 1 1\r\nAlter Inhalt\r\n");
    SichereFensterPlatz("Main", Platz(0, 12, 218, 497, 210, 470));
    SichereFensterPlatz("Karte", Platz(-4, 12, 584, 497, 576, 470));
    SichereFensterPlatz("Info", Platz(800, 307, 224, 204, 216, 177));
    EXPECT_EQ(t.Lies(PrefsDatei), "; VelmHelp Preferences\r\n"
                                  "WIN Main 0 12 218 497 210 470\r\n"
                                  "WIN Karte -4 12 584 497 576 470\r\n"
                                  "WIN Info 800 307 224 204 216 177\r\n");
    EXPECT_TRUE(t.s.konsole.meldungen.empty());

    // What was written reads back.
    EXPECT_EQ(Zeige(HoleFensterPlatz("Karte", Vorgabe, GrossBreite, GrossHoehe)),
              "0 12 584 497 576 470");
    EXPECT_EQ(Zeige(HoleFensterPlatz("Info", Vorgabe, GrossBreite, GrossHoehe)),
              "800 307 224 204 216 177");
}

TEST(VelmPrefs, AFileThatCannotBeCreatedIsReportedOnceAndNothingIsWritten) {
    TestSitzung t;
    std::filesystem::create_directory(PrefsDatei);
    SichereFensterPlatz("Main", Vorgabe);
    SichereFensterPlatz("Karte", Vorgabe);
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_EQ(t.s.konsole.meldungen[0].rfind("FEHLER: IO = ", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(PrefsDatei));
    // Reading treats it as missing.
    EXPECT_EQ(Zeige(HoleFensterPlatz("Karte", Vorgabe, GrossBreite, GrossHoehe)), Zeige(Vorgabe));
}

// A failed write is reported with the file and the reason, and leaves the file as it was (it is
// replaced whole or not at all); a link to a device is never written through.
TEST(VelmPrefs, AFailedWriteIsReported) {
    TestSitzung t;
    SichereFensterPlatz("Main", Vorgabe);
    const std::string vorher = t.Lies(PrefsDatei);
    SchreibFehlerBeiArt(SchrittArt::Umbenennen);
    SichereFensterPlatz("Karte", Vorgabe);
    SchreibFehlerBeiSchritt(0);
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_EQ(t.s.konsole.meldungen[0],
              W("FEHLER: IO = 28: Datei VelmHelp.cfg konnte nicht geschrieben werden: kein Platz "
                "mehr auf dem Datenträger"));
    EXPECT_EQ(t.Lies(PrefsDatei), vorher);

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::filesystem::remove(PrefsDatei);
    std::filesystem::create_symlink("/dev/full", PrefsDatei);
    SichereFensterPlaetze({{"Main", Vorgabe}, {"Karte", Vorgabe}});
    ASSERT_EQ(t.s.konsole.meldungen.size(), 2u);
    EXPECT_NE(t.s.konsole.meldungen[1].find("VelmHelp.cfg"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(PrefsDatei));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// All windows in one step: the whole layout, in the order given.
TEST(VelmPrefs, AllPlacesInOneWrite) {
    TestSitzung t;
    SichereFensterPlaetze(
        {{"Main", Platz(0, 12, 218, 497, 210, 470)}, {"Karte", Platz(-4, 12, 584, 497, 576, 470)}});
    EXPECT_EQ(t.Lies(PrefsDatei), "; VelmHelp Preferences\r\nWIN Main 0 12 218 497 210 470\r\n"
                                  "WIN Karte -4 12 584 497 576 470\r\n");
}

TEST(VelmPrefs, NineWindowsInTheirOrder) {
    TestSitzung t;
    const std::vector<std::string> erwartet = {
        "Main", "Karte", "Armee", "Info", "Spielzug", "Kultur", "Nachricht", "Geruecht", "Bauwerk"};
    EXPECT_EQ(FensterNamen(), erwartet);
}

} // namespace
