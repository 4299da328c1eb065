// Tests of the turn editor's text work: CR LF positions, the turn file's code page and writes,
// the text and army line searches, the field a line names and the floppy folder.
#include "TestSitzung.h"
#include "tools/Schreibsatz.h"

#include "orders/SpielzugText.h"
#include "tools/Dienste.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Eigen = 5;

TArmeeId Id(const char* text) {
    return IdAus(text);
}

// Registers an army with a position in every week.
void SetzeArmee(const char* text, int rx, int ry) {
    TArmee a;
    a.Id = Id(text);
    for (int w = 0; w < Wochen; ++w) {
        a.Pos[static_cast<size_t>(w)] = RelPos(rx, ry, Eigen);
        a.Anzahl[static_cast<size_t>(w)] = 100;
    }
    SetArmee(a);
}

} // namespace

// The text "ab\ncd\n\nef": every control position and every CR LF position, both ways.
TEST(SpielzugText, CrLfPositionenInBeideRichtungen) {
    const std::string lf = "ab\ncd\n\nef";
    const std::string crlf = MitCrLf(lf);
    ASSERT_EQ(crlf, "ab\r\ncd\r\n\r\nef");
    // control position -> CR LF position: start, inside a line, at a line end, after the end.
    const int nach[][2] = {{0, 0}, {1, 1},  {2, 2},  {3, 4},   {5, 6},
                           {6, 8}, {7, 10}, {9, 12}, {10, 12}, {-3, 0}};
    for (const auto& f : nach) EXPECT_EQ(NachCrLf(lf, f[0]), f[1]) << f[0];
    // CR LF position -> control position: the CR is the line end, the LF the next line's start.
    const int von[][2] = {{0, 0}, {2, 2}, {3, 3},  {4, 3},  {6, 5},  {7, 6},
                          {8, 6}, {9, 7}, {10, 7}, {12, 9}, {99, 9}, {-1, 0}};
    for (const auto& f : von) EXPECT_EQ(VonCrLf(lf, f[0]), f[1]) << f[0];
    // There and back gives the same place for every control position.
    for (int p = 0; p <= static_cast<int>(lf.size()); ++p)
        EXPECT_EQ(VonCrLf(lf, NachCrLf(lf, p)), p);
    // The line at a mapped position is the control's line.
    EXPECT_EQ(ZeileBeiPosition(crlf, NachCrLf(lf, 4)), "cd");
    EXPECT_EQ(ZeileBeiPosition(crlf, NachCrLf(lf, 6)), "");
    EXPECT_EQ(ZeileBeiPosition(crlf, NachCrLf(lf, 9)), "ef");
    EXPECT_EQ(ZeilenVon(lf), (std::vector<std::string>{"ab", "cd", "", "ef"}));
    EXPECT_TRUE(ZeilenVon("").empty());
}

// Every text of up to eight characters of "a" and line breaks, every CR LF position (and one
// beyond either end): the same control position as counting the CR LF text out by hand.
TEST(SpielzugText, VonCrLfWieAbgezaehlt) {
    for (int laenge = 0; laenge <= 8; ++laenge) {
        for (int bits = 0; bits < (1 << laenge); ++bits) {
            std::string lf;
            for (int i = 0; i < laenge; ++i) lf += (bits >> i) & 1 ? '\n' : 'a';
            const std::string crlf = MitCrLf(lf);
            for (int pos = -1; pos <= static_cast<int>(crlf.size()) + 1; ++pos) {
                // The control position of the character at pos; a CR is its line's end, the LF
                // after it the next line's start; beyond the end, the end.
                int erwartet = 0;
                for (int k = 0; k < std::min(pos, static_cast<int>(crlf.size())); ++k)
                    if (crlf[static_cast<size_t>(k)] != '\r') ++erwartet;
                if (pos > 0 && pos < static_cast<int>(crlf.size()) &&
                    crlf[static_cast<size_t>(pos) - 1] == '\r')
                    ++erwartet;
                EXPECT_EQ(VonCrLf(lf, pos), erwartet)
                    << "text " << bits << "/" << laenge << ", pos " << pos;
            }
        }
    }
}

TEST(SpielzugText, DosBuchstabenUndAndereBytesUnveraendert) {
    TestSitzung t;
    // The seven DOS letters, their Windows codes, and other bytes above 127.
    const std::string datei = std::string("\x84\x94\x81\x8E\x99\x9A\xE1") + "\r\n" +
                              "\xE4\x80\x8D\xFF\xA0 x\r\n" + "\r\n" + "ende";
    t.Schreibe("Spielzug", datei);
    std::vector<std::string> zeilen;
    ASSERT_TRUE(LadeSpielzug("Spielzug", zeilen));
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0], W("äöüÄÖÜß"));
    ASSERT_TRUE(SpeichereSpielzug(zeilen, "Kopie"));
    // The file ends with a line end now; every byte else is the same.
    EXPECT_EQ(t.Lies("Kopie"), datei + "\r\n");
}

TEST(SpielzugText, FehlendeDateiLeerFehlschlagBehaeltAlteDatei) {
    TestSitzung t;
    KonsolenOberflaeche ui;
    ui.stumm = true;
    t.s.ui = &ui;
    std::vector<std::string> zeilen{"alt"};
    EXPECT_TRUE(LadeSpielzug("gibtsnicht", zeilen));
    EXPECT_TRUE(zeilen.empty());
    EXPECT_TRUE(ui.meldungen.empty());

    // A folder of that name is no turn file: reported, not taken for an empty one.
    fs::create_directory("Ordner");
    EXPECT_FALSE(LadeSpielzug("Ordner", zeilen));
    EXPECT_EQ(ui.meldungen.size(), 1u);

    // The new file cannot take the old one's place: the old file stays whole.
    t.Schreibe("Spielzug", "alt\r\n");
    SchreibFehlerBeiSchritt(1);
    EXPECT_FALSE(SpeichereSpielzug({"neu"}, "Spielzug"));
    SchreibFehlerBeiSchritt(0);
    EXPECT_EQ(t.Lies("Spielzug"), "alt\r\n");
    ASSERT_EQ(ui.meldungen.size(), 2u);
    EXPECT_EQ(ui.meldungen[1].rfind("FEHLER: IO =", 0), 0u) << ui.meldungen[1];
}

TEST(SpielzugText, SucheMitGrossKleinUndGanzemWort) {
    struct Fall {
        const char* text;
        const char* muster;
        int ab;
        bool gross, wort;
        int erwartet;
    } faelle[] = {
        {"Feld feld", "feld", 0, false, false, 0},
        {"Feld feld", "feld", 0, true, false, 5},
        {"Feld feld", "feld", 1, false, false, 5},
        {"Felder Feld", "Feld", 0, false, true, 7},
        {"xFeld Feld", "Feld", 0, false, true, 6},
        {"05.H.L 12", "H.L 12", 0, false, true, 3}, // '.' ends a word
        {"H.L 123", "H.L 12", 0, false, true, -1},
        {"H.L 123", "H.L 12", 0, false, false, 0},
        {"STRASSE stra\xDF"
         "e",
         "STRA\xDF"
         "E",
         0, false, false, 8}, // cp1252 letters too
        {"abc", "", 0, false, false, -1},
        {"abc", "abcd", 0, false, false, -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SucheText(f.text, f.muster, f.ab, f.gross, f.wort), f.erwartet)
            << f.text << " / " << f.muster;
}

TEST(SpielzugText, ArmeeZeileSechsSuchtexte) {
    TestSitzung t;
    t.Welt(30, 30, Eigen, 10, 10);
    EXPECT_EQ(ArmeeSuchTexte(Id("05.H.L 12")),
              (std::vector<std::string>{"H.L\t12", "H.L 12", "H.L 12", "H.L  12", "H.L   12",
                                        "H.L    12"}));
    struct Fall {
        const char* text;
        Abschnitt abschnitt;
        int erwartet; // CR LF position, -1 not found
    } faelle[] = {
        {"$R\r\nH.L   12 5 0 0", Abschnitt::Ruestung, 4},  // width 4
        {"$R\r\nH.L12 5 0 0", Abschnitt::Ruestung, -1},    // no blank: no search text
        {"$R\r\nh.l\t12 5 0 0", Abschnitt::Ruestung, 4},   // TAB, any case
        {"$R\r\nH.L 120 5 0 0", Abschnitt::Ruestung, -1},  // whole word
        {"H.L 12 1\r\n$R\r\n", Abschnitt::Ruestung, -1},   // above the marker
        {"$A\r\nH.L 12 1 A\r\n", Abschnitt::Ruestung, -1}, // only in section A
        {"$A\r\nH.L 12 1 A\r\n", Abschnitt::Armeen, 4},
        {"$B\r\nH.L 12 1 A\r\n", Abschnitt::Bauwerke, -1},            // other sections find nothing
        {"$a\r\nH.L 12 1 A\r\n", Abschnitt::Armeen, -1},              // the marker's case counts
        {"$R\r\nH.L 12 1 1\r\nH.L\t12 1 1", Abschnitt::Ruestung, 16}, // TAB text comes first
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FindeArmeeZeile(f.text, f.abschnitt, Id("05.H.L 12")), f.erwartet) << f.text;
}

TEST(SpielzugText, PositionDerZeile) {
    TestSitzung t;
    t.Welt(30, 30, Eigen, 10, 10);
    SetzeArmee("05.H.L 12", 2, 3);
    SetzeArmee("06.R.M 4", -1, 1);
    struct Fall {
        Abschnitt abschnitt;
        const char* zeile;
        bool gefunden, armee;
        int rx, ry;
    } faelle[] = {
        {Abschnitt::Ruestung, "+H.L 12 100 0 0", true, true, 2, 3},
        {Abschnitt::Armeen, "\t 06.R.M 4 123 A", true, true, -1, 1},
        {Abschnitt::Armeen, "H.L 99 1 A", false, false, 0, 0}, // not in the register
        {Abschnitt::Armeen, "xyz", false, false, 0, 0},
        {Abschnitt::Armeen, "   ", false, false, 0, 0},
        {Abschnitt::Bauwerke, "STD 4 -2", true, false, 4, -2},
        {Abschnitt::Bauwerke, "std 4 -2", false, false, 0, 0}, // codes compared exactly
        {Abschnitt::Bauwerke, "STD 4", false, false, 0, 0},    // no Y: no field
        {Abschnitt::Bauwerke, "STD 0 99", false, false, 0, 0}, // off the map
        {Abschnitt::Vertraege, "H.L 12 1 A", false, false, 0, 0},
    };
    for (const Fall& f : faelle) {
        const auto ziel = PositionDerZeile(f.abschnitt, f.zeile, 7);
        ASSERT_EQ(ziel.has_value(), f.gefunden) << f.zeile;
        if (!ziel) continue;
        EXPECT_EQ(ziel->istArmee, f.armee) << f.zeile;
        EXPECT_TRUE(GleichePos(ziel->pos, RelPos(f.rx, f.ry, Eigen))) << f.zeile;
    }
}

TEST(SpielzugText, DiskettenOrdnerUndReichId) {
    TestSitzung t;
    t.Welt(10, 10, Eigen, 5, 5);
    KonsolenOberflaeche ui;
    ui.stumm = true;
    t.s.ui = &ui;
    ::unsetenv("VELMHELP_DISKETTE");
    EXPECT_EQ(DiskettenOrdner(), "Diskette");
    EXPECT_TRUE(fs::is_directory("Diskette"));
    ASSERT_TRUE(SchreibeReichId("Diskette"));
    EXPECT_EQ(t.Lies("Diskette/REICH_ID"), "5\r\n");
    // An existing file stays as it is.
    t.Schreibe("Diskette/REICH_ID", "alt\r\n");
    EXPECT_TRUE(SchreibeReichId("Diskette"));
    EXPECT_EQ(t.Lies("Diskette/REICH_ID"), "alt\r\n");

    ::setenv("VELMHELP_DISKETTE", "fehlt", 1);
    EXPECT_EQ(DiskettenOrdner(), "fehlt");
    EXPECT_FALSE(fs::exists("fehlt")); // a named folder is never created
    EXPECT_FALSE(SchreibeReichId("fehlt"));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0],
              "FEHLER: IO = 2: Datei fehlt/REICH_ID konnte nicht geschrieben werden: der Ordner "
              "fehlt");

    // Set but empty names no folder: the default one, never the root's "/REICH_ID".
    ::setenv("VELMHELP_DISKETTE", "", 1);
    ASSERT_EQ(DiskettenOrdner(), "Diskette");
    fs::remove("Diskette/REICH_ID");
    EXPECT_TRUE(SchreibeReichId(DiskettenOrdner()));
    EXPECT_EQ(t.Lies("Diskette/REICH_ID"), "5\r\n");
    ::unsetenv("VELMHELP_DISKETTE");
}

// Before a turn goes to the floppy folder: a folder that is missing or is no folder is named,
// with the variable that named it; the default folder has no variable to name.
TEST(SpielzugText, DiskettenOrdnerFehlerNenntOrdnerUndGrund) {
    TestSitzung t;
    t.Welt(10, 10, Eigen, 5, 5);
    fs::create_directory("Post");
    t.Schreibe("Datei", "x");
    const std::string absolut = (fs::current_path() / "weg").string();
    struct Fall {
        const char* variable; // null: not set
        std::string erwartet;
    } faelle[] = {
        {nullptr, ""}, // "Diskette", created
        {"Post", ""},
        {"Post/", ""},
        {"weg", "Der Diskettenordner weg fehlt (VELMHELP_DISKETTE)"},
        {absolut.c_str(), "Der Diskettenordner " + absolut + " fehlt (VELMHELP_DISKETTE)"},
        {"Datei/unter", "Der Diskettenordner Datei/unter fehlt (VELMHELP_DISKETTE)"},
        {"Datei", "Der Diskettenordner Datei ist kein Ordner (VELMHELP_DISKETTE)"},
    };
    for (const Fall& f : faelle) {
        if (f.variable)
            ::setenv("VELMHELP_DISKETTE", f.variable, 1);
        else
            ::unsetenv("VELMHELP_DISKETTE");
        EXPECT_EQ(DiskettenOrdnerFehler(DiskettenOrdner()), f.erwartet)
            << (f.variable ? f.variable : "(nicht gesetzt)");
    }
    // The default name taken by a file: no folder, and no variable named it.
    ::unsetenv("VELMHELP_DISKETTE");
    fs::remove_all("Diskette");
    t.Schreibe("Diskette", "x");
    EXPECT_EQ(DiskettenOrdnerFehler(DiskettenOrdner()),
              "Der Diskettenordner Diskette ist kein Ordner");
}

// The editor's text is the file's lines joined by LF: the same lines as the line reader gives,
// for every kind of line end, and the seven letters in the Windows code page.
TEST(SpielzugText, EditorTextGleichDenZeilenDesZeilenLesers) {
    TestSitzung t;
    const char* faelle[] = {
        "",           "\r\n", "\n",      "a",  "a\r\n",          "a\n\n",      "a\r\nb",
        "a\rb\r\n",   "a\r",  "a\r\r\n", "\r", "x\r\n\r\n\r\ny", "\x84\x94\n", "$R\r\nH.L 1\r\n",
        "a\nb\r\nc\r"};
    for (const char* f : faelle) {
        SCOPED_TRACE(testing::PrintToString(std::string(f)));
        t.Schreibe("Spielzug", f);
        std::vector<std::string> zeilen;
        ASSERT_TRUE(LadeSpielzug("Spielzug", zeilen));
        std::string verbunden;
        for (size_t i = 0; i < zeilen.size(); ++i) verbunden += (i ? "\n" : "") + zeilen[i];
        std::string text;
        SpielzugFassung fassung;
        ASSERT_TRUE(LadeSpielzugText("Spielzug", text, fassung));
        EXPECT_EQ(text, verbunden);
        EXPECT_TRUE(fassung.vorhanden);
        EXPECT_TRUE(fassung.fassung == FassungVon("Spielzug").fassung);
    }
    std::string text = "alt";
    SpielzugFassung fassung;
    fassung.vorhanden = true;
    EXPECT_TRUE(LadeSpielzugText("gibtsnicht", text, fassung));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(fassung.vorhanden);
}

// What is read is bounded as the start-up bounds its reads: a turn file larger than the bound, a
// FIFO or a device is refused with a message, not read into memory or waited on.
TEST(SpielzugText, GrosseDateiUndFifoWerdenNichtGelesen) {
    TestSitzung t;
    KonsolenOberflaeche ui;
    ui.stumm = true;
    t.s.ui = &ui;
    {
        std::FILE* f = std::fopen("Spielzug", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("$R\r\n", f);
        std::fclose(f);
        fs::resize_file("Spielzug", MaxSpielzugGroesse + 1); // sparse: nothing written
    }
    ASSERT_EQ(::mkfifo("Fifo", 0600), 0);
    for (const char* datei : {"Spielzug", "Fifo", "/dev/zero"}) {
        SCOPED_TRACE(datei);
        ui.meldungen.clear();
        std::vector<std::string> zeilen{"x"};
        EXPECT_FALSE(LadeSpielzug(datei, zeilen));
        EXPECT_TRUE(zeilen.empty());
        std::string text = "x";
        SpielzugFassung fassung;
        EXPECT_FALSE(LadeSpielzugText(datei, text, fassung));
        EXPECT_TRUE(text.empty());
        ASSERT_EQ(ui.meldungen.size(), 2u);
        EXPECT_EQ(ui.meldungen[0].rfind("FEHLER", 0), 0u) << ui.meldungen[0];
        if (datei == std::string("Spielzug")) {
            EXPECT_EQ(ui.meldungen[0].rfind("FEHLER: Der Spielzug Spielzug ist 9 MB", 0), 0u)
                << ui.meldungen[0];
            EXPECT_NE(ui.meldungen[0].find(W("höchstens 8 MB")), std::string::npos);
        }
    }
}

// Before the text replaces a file: a file changed on the disk since it was read, one never read
// and a write-protected one are asked about, each naming the file; a file as it was read, or none
// at all, is not.
TEST(SpielzugText, FragenVorDemUeberschreiben) {
    TestSitzung t;
    enum Gelesen { AlsDatei, OhneDatei, Nie };
    const auto nurLesbar = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    struct Fall {
        const char* name;
        std::function<void()> vorher; // before the editor reads the file
        Gelesen gelesen;
        std::function<void()> danach;       // after it
        std::vector<std::string> fragenMit; // a word each question holds, in order
    } faelle[] = {
        {"unveraendert", [] {}, AlsDatei, [] {}, {}},
        {"geloescht", [] {}, AlsDatei, [] { fs::remove("Spielzug"); }, {}},
        {"ohne Datei, weiter keine", [] { fs::remove("Spielzug"); }, OhneDatei, [] {}, {}},
        {"geaendert",
         [] {},
         AlsDatei,
         [&t] { t.Schreibe("Spielzug", "anders\r\n"); },
         {W("geändert")}},
        {"ersetzt durch den gleichen Inhalt",
         [] {},
         AlsDatei,
         [&t] {
             t.Schreibe("Neu", "alt\r\n");
             fs::rename("Neu", "Spielzug");
         },
         {W("geändert")}},
        {"ohne Datei gelesen, nun eine da",
         [] { fs::remove("Spielzug"); },
         OhneDatei,
         [&t] { t.Schreibe("Spielzug", "neu\r\n"); },
         {W("geändert")}},
        {"nie gelesen", [] {}, Nie, [] {}, {"gibt es schon"}},
        {"schreibgeschuetzt gelesen",
         [&] { fs::permissions("Spielzug", nurLesbar); },
         AlsDatei,
         [] {},
         {W("schreibgeschützt")}},
        {"schreibgeschuetzt, nie gelesen",
         [&] { fs::permissions("Spielzug", nurLesbar); },
         Nie,
         [] {},
         {"gibt es schon", W("schreibgeschützt")}},
        {"geaendert und schreibgeschuetzt",
         [] {},
         AlsDatei,
         [&] {
             t.Schreibe("Spielzug", "anders\r\n");
             fs::permissions("Spielzug", nurLesbar);
         },
         {W("geändert"), W("schreibgeschützt")}},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (fs::exists("Spielzug")) fs::permissions("Spielzug", fs::perms::owner_all);
        t.Schreibe("Spielzug", "alt\r\n");
        f.vorher();
        SpielzugFassung fassung;
        std::string text;
        if (f.gelesen != Nie) {
            ASSERT_TRUE(LadeSpielzugText("Spielzug", text, fassung));
        }
        EXPECT_EQ(fassung.vorhanden, f.gelesen == AlsDatei);
        f.danach();
        const std::vector<std::string> fragen =
            FragenVorDemSpeichern("Spielzug", f.gelesen == Nie ? nullptr : &fassung);
        ASSERT_EQ(fragen.size(), f.fragenMit.size());
        for (size_t i = 0; i < fragen.size(); ++i) {
            EXPECT_NE(fragen[i].find("Die Datei Spielzug "), std::string::npos) << fragen[i];
            EXPECT_NE(fragen[i].find(f.fragenMit[i]), std::string::npos) << fragen[i];
        }
    }
}

// The table of first markers follows every edit as the section rule on the whole text would:
// random insertions and removals of markers, letters and line breaks, compared position by
// position with AbschnittBeiPosition on the CR LF text.
TEST(SpielzugText, MarkenTabelleFolgtJederAenderung) {
    std::string text = "kopf\n$r\nH.L 1\n$A\nx";
    MarkenTabelle tabelle;
    tabelle.Setzen(text);
    const char* stuecke[] = {"$", "R", "a", "$A", "\n", "$b", "x", "$?", "$$", "r\n$"};
    unsigned zufall = 12345;
    auto naechste = [&zufall](unsigned n) {
        zufall = zufall * 1103515245u + 12345u;
        return (zufall >> 8) % n;
    };
    for (int schritt = 0; schritt < 3000; ++schritt) {
        const int pos = static_cast<int>(naechste(static_cast<unsigned>(text.size()) + 1));
        const int entfernt =
            static_cast<int>(naechste(std::min<unsigned>(4, text.size() - pos) + 1));
        const std::string neu = naechste(3) == 0 ? "" : stuecke[naechste(10)];
        text.replace(static_cast<size_t>(pos), static_cast<size_t>(entfernt), neu);
        tabelle.Aendern(
            pos, entfernt, static_cast<int>(neu.size()),
            [&text](int von, int bis) {
                von = std::clamp(von, 0, static_cast<int>(text.size()));
                bis = std::clamp(bis, von, static_cast<int>(text.size()));
                return text.substr(static_cast<size_t>(von), static_cast<size_t>(bis - von));
            },
            [&text](char b, int ab) {
                for (size_t i = static_cast<size_t>(ab); i + 1 < text.size(); ++i)
                    if (text[i] == '$' &&
                        std::toupper(static_cast<unsigned char>(text[i + 1])) == b)
                        return static_cast<int>(i);
                return -1;
            });
        const std::string crlf = MitCrLf(text);
        for (int p = 0; p <= static_cast<int>(text.size()); ++p)
            ASSERT_EQ(tabelle.Bei(p), AbschnittBeiPosition(crlf, NachCrLf(text, p)))
                << "Schritt " << schritt << " Text " << testing::PrintToString(text) << " Pos "
                << p;
        if (text.size() > 200) {
            text.erase(0, 100);
            tabelle.Setzen(text);
        }
    }
}
