// Tests of the trace log (line formats, sources, closing) and of the error reports.
#include "TestSitzung.h"

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/Definitionen.h"
#include "world/Werkzeug.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

// Turns a source number into its bit in the 32-bit source set; for example, Bit(18) is 0x40000.
// The shift is only defined for sources 0 to 31.
uint32_t Bit(int quelle) {
    return 1u << quelle;
}

TEST(Logfile, SourceNames) {
    TestSitzung t;
    const char* namen[] = {
        "Brennik",     "Definitionen",  "Werkzeug",    "ChgKarte",    "ChgWelten",    "ChgArmeen",
        "ChgBauwerke", "ChgReiche",     "ModGenerate", "ModKarte",    "ModInitKarte", "ModReiche",
        "ModOneReich", "ModBauwerke",   "ModVertrag",  "Information", "Logfile",      "ShowKarte",
        "Ergebnis",    "GameImportWin", "ImportMap"};
    // Byte q must give entry q of namen, so the table order is the source order.
    for (int q = 0; q <= 20; ++q) EXPECT_EQ(LogQuellenName(static_cast<uint8_t>(q)), namen[q]);
    for (int q = 21; q < 128; ++q) EXPECT_EQ(LogQuellenName(static_cast<uint8_t>(q)), "???") << q;
    // The source byte counts modulo 128.
    EXPECT_EQ(LogQuellenName(128 + 18), "Ergebnis");
    EXPECT_EQ(LogQuellenName(255), "???");
}

TEST(Logfile, LinesWhileTheLogIsOpenAndTheSourceOn) {
    TestSitzung t;
    // Sources 25 and 31 have no name but are still logged. Whether a line is written depends only
    // on the bit in the mask, not on the name.
    ASSERT_TRUE(OpenLog("velm.log", Bit(18) | Bit(20) | Bit(25) | Bit(31)));
    Log(18, "LeseErgebnis");
    Log(20, "LoadKarteVelm");
    Log(25, "x");
    Log(31, "");
    // Source 17 is missing from the mask, so erwartet has no DrawMap line.
    Log(17, "DrawMap"); // source off
    TPosition p;
    p.X = 40;
    p.Y = -3;
    p.Reich = 5;
    p.RelX = -1;
    p.RelY = 9999;
    p.Ri = 2;
    LogPos(18, p);
    // Log lines pad the source name to 12 columns before ": ". For example, "Ergebnis" (8 chars)
    // gets 4 blanks. LogPos writes its own "Pos: X:Y  Reich: R RelX/RelY RiN" line with no source
    // prefix.
    const Zeilen erwartet = {"Ergebnis    : LeseErgebnis", "ImportMap   : LoadKarteVelm",
                             "???         : x",
                             "???         : ", "Pos: 40:-3  Reich: 5 -1/9999 Ri2"};
    EXPECT_EQ(t.s.konsole.logZeilen, erwartet);
    // Each CloseLog writes a "CloseLog" line under its own source before that source goes. The
    // file stays open until the last one, 31, is closed.
    CloseLog(18);
    CloseLog(20);
    CloseLog(25);
    CloseLog(31);
    std::string datei;
    // The file ends each line with CRLF, while the console lines carry no line end.
    for (const std::string& z : erwartet) datei += z + "\r\n";
    datei += "Ergebnis    : CloseLog\r\nImportMap   : CloseLog\r\n???         : CloseLog\r\n"
             "???         : CloseLog\r\n";
    EXPECT_EQ(t.Lies("velm.log"), datei);
}

TEST(Logfile, PendingLineAndFieldDump) {
    TestSitzung t;
    ASSERT_TRUE(OpenLog("velm.log", Bit(3)));
    // LogStr and LogInt add to a pending line instead of writing a whole line.
    LogStr(3, "mapX :");
    // LogInt right-aligns in six columns, giving "    42". Wider numbers such as 1234567 and
    // -2147483648 get no padding, so they run into the text before them, as erwartet shows.
    LogInt(3, 42);
    // The pending text reaches the file before the line is finished. The console only gets whole
    // lines, at LogNewLine.
    EXPECT_EQ(t.Lies("velm.log"), "mapX :    42"); // written and flushed at once
    EXPECT_TRUE(t.s.konsole.logZeilen.empty());
    LogInt(3, -7);
    LogInt(3, 1234567);
    LogInt(3, INT32_MIN);
    LogNewLine(3);
    // A LogNewLine with nothing pending still ends a line, which gives the empty second entry.
    LogNewLine(3);
    TFeld f;
    f.Gelaende = 13;
    f.Hoehe = 8;
    f.Ertrag = 100;
    f.Reich = -1;
    // LogFeld writes one line per field value: a padded "Feld.Name" label, then the value
    // right-aligned. Negative values such as -1 take the same column.
    LogFeld(3, f);
    const Zeilen erwartet = {"mapX :    42    -71234567-2147483648",
                             "",
                             "Feld.Gelaende :     13",
                             "Feld.Hoehe    :      8",
                             "Feld.Ertrag   :    100",
                             "Feld.Reich    :     -1"};
    EXPECT_EQ(t.s.konsole.logZeilen, erwartet);
    std::string datei;
    for (const std::string& z : erwartet) datei += z + "\r\n";
    EXPECT_EQ(t.Lies("velm.log"), datei);
}

TEST(Logfile, NothingHappensWhileTheLogIsClosedOrTheSourceOff) {
    TestSitzung t;
    // Every source is on but no log is open, so every call must drop its text. That includes the
    // pending line, t.s.log.zeile.
    SetLogQuellen(0xFFFFFFFFu); // sources on, but the log is not open
    TFeld f;
    Log(3, "x");
    LogPos(3, KeinePos);
    LogStr(3, "x");
    LogInt(3, 1);
    LogNewLine(3);
    LogFeld(3, f);
    EXPECT_TRUE(t.s.konsole.logZeilen.empty());
    EXPECT_EQ(t.s.log.zeile, "");

    // Only source 4 is on, so every call on source 3 is dropped, including LogStr and LogInt.
    ASSERT_TRUE(OpenLog("velm.log", Bit(4)));
    LogStr(3, "x");
    LogInt(3, 1);
    LogNewLine(3);
    LogFeld(3, f);
    LogPos(3, KeinePos);
    // Sources above 31 can never be on.
    SetLogQuellen(0xFFFFFFFFu);
    // Byte 128+3 names source 3, yet it is dropped. The modulo 128 applies to names only, and any
    // byte of 32 or more is off even with all 32 bits set.
    for (int q : {32, 40, 128 + 3, 255}) Log(static_cast<uint8_t>(q), "x");
    EXPECT_TRUE(t.s.konsole.logZeilen.empty());
    EXPECT_EQ(t.s.log.zeile, "");
    EXPECT_EQ(t.Lies("velm.log"), "");
}

TEST(Logfile, CloseLogClosesWhenNoSourceIsLeft) {
    TestSitzung t;
    ASSERT_TRUE(OpenLog("velm.log", Bit(3) | Bit(7)));
    // LogQuellen returns exactly the mask handed to OpenLog.
    EXPECT_EQ(LogQuellen(), Bit(3) | Bit(7));
    // Removing source 3 writes its "CloseLog" line under ChgKarte. The log stays open because
    // source 7 is still on.
    CloseLog(3);
    EXPECT_TRUE(t.s.log.offen);
    EXPECT_EQ(LogQuellen(), Bit(7));
    // Source 3 is now off, so "aus" is dropped and only "an" appears.
    Log(3, "aus");
    Log(7, "an");
    // A source that was not on still closes the log when none is left.
    SetLogQuellen(0);
    // Source 9 was off, so it writes no CloseLog line. With the mask empty, the file is closed and
    // datei is reset to nullptr.
    CloseLog(9);
    EXPECT_FALSE(t.s.log.offen);
    EXPECT_EQ(t.s.log.datei, nullptr);
    SetLogQuellen(Bit(7));
    // The bit is set again but the log is closed, so "zu" never reaches the file or the console.
    Log(7, "zu");
    EXPECT_EQ(t.Lies("velm.log"), "ChgKarte    : CloseLog\r\nChgReiche   : an\r\n");
    EXPECT_EQ(t.s.konsole.logZeilen, (Zeilen{"ChgKarte    : CloseLog", "ChgReiche   : an"}));

    // Closing a source of a closed log only takes the source out.
    CloseLog(7);
    EXPECT_EQ(LogQuellen(), 0u);
    // CloseLog on a closed log with a source that is off changes nothing and does not reopen the
    // log.
    CloseLog(200);
    EXPECT_FALSE(t.s.log.offen);
}

TEST(Logfile, OpenLogThatFailsLeavesTheLogClosed) {
    TestSitzung t;
    // The folder does not exist, so OpenLog returns false and the mask is not kept: LogQuellen
    // stays 0.
    EXPECT_FALSE(OpenLog("fehlt/velm.log", Bit(3)));
    EXPECT_FALSE(t.s.log.offen);
    EXPECT_EQ(LogQuellen(), 0u);
    Log(3, "x");
    EXPECT_TRUE(t.s.konsole.logZeilen.empty());
}

// The report of a pending error names the file and says why, in German (Windows code page),
// whether it was read or written.
TEST(ShowError, IOCheckNamesTheFileAndTheReason) {
    // One case per report: the pending errno or IoNr value, the file, whether it was written, and
    // the one message expected. The last case has an empty file name, and its message leaves out
    // the "Datei ..." part.
    struct Fall {
        int nr;
        const char* datei;
        bool schreiben;
        std::string meldung;
    } faelle[] = {
        {ENOSPC, "Spielzug", true,
         W("FEHLER: IO = 28: Datei Spielzug konnte nicht geschrieben werden: kein Platz mehr auf "
           "dem Datenträger")},
        {EACCES, "Spielzug", true,
         "FEHLER: IO = 13: Datei Spielzug konnte nicht geschrieben werden: keine Berechtigung"},
        {ENOENT, "Diskette/REICH_ID", true,
         "FEHLER: IO = 2: Datei Diskette/REICH_ID konnte nicht geschrieben werden: der Ordner "
         "fehlt"},
        {EINVAL, "ERGEBNIS.DAT", false,
         W("FEHLER: IO = 22: Datei ERGEBNIS.DAT ist keine gewöhnliche Datei (ein Gerät, eine "
           "Pipe oder Ähnliches)")},
        {EACCES, "NACHRICH.DAT", false,
         "FEHLER: IO = 13: Datei NACHRICH.DAT nicht lesbar (keine Berechtigung)"},
        {IoNr::ZahlFormat, "Armeen.arm", false,
         W("FEHLER: IO = 106: Datei Armeen.arm enthält eine fehlerhafte Zahl")},
        {IoNr::SchreibFehler, "VelmHelp.cfg", true,
         W("FEHLER: IO = 101: Datei VelmHelp.cfg konnte nicht geschrieben werden: die Daten "
           "ließen sich nicht vollständig schreiben")},
        {ENOSPC, "", true, W("FEHLER: IO = 28: kein Platz mehr auf dem Datenträger")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        // Each case gets a fresh session so that meldungen holds exactly that case's message.
        TestSitzung t;
        t.s.fehler.ioFehler = f.nr;
        t.s.fehler.ioDatei = f.datei;
        t.s.fehler.ioSchreiben = f.schreiben;
        IOCheck();
        EXPECT_EQ(t.s.konsole.meldungen, (Zeilen{f.meldung}));
        // IOCheck clears the pending number after it reports it.
        EXPECT_EQ(t.s.fehler.ioFehler, 0);
    }
}

TEST(ShowError, IOCheckReportsAndClearsThePendingError) {
    TestSitzung t;
    // With no pending error, IOCheck shows nothing.
    IOCheck();
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
    t.s.fehler.ioFehler = 2;
    IOCheck();
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
    t.s.fehler.ioFehler = 103;
    IOCheck();
    // The second IOCheck finds 103 already cleared, so 103 is reported once. Its text is split by
    // "\r\r" and holds the code-page byte \xF6.
    IOCheck();
    EXPECT_EQ(t.s.konsole.meldungen, (Zeilen{"FEHLER: IO = 2: nicht gefunden",
                                             "FEHLER: IO = 103\r\rDatei konnte nicht ge\xF6"
                                             "ffnet werden!"}));
    t.s.fehler.ioFehler = 100;
    // IOResult hands back the pending number and clears it without reporting. The message count
    // stays at 2, and a second call gives 0.
    EXPECT_EQ(IOResult(), 100);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(t.s.konsole.meldungen.size(), 2u);
}

TEST(ShowError, ErrorBoxAndTheFatalTexts) {
    TestSitzung t;
    // ErrorBox puts "FEHLER: " in front of the text, and MeldeIoFehler shows "I/O-Fehler N". The
    // stored message holds the single byte \xFC for the umlaut.
    ErrorBox(W("Dieses Format wird nicht unterstützt!"));
    MeldeIoFehler(5);
    EXPECT_EQ(t.s.konsole.meldungen,
              (Zeilen{"FEHLER: Dieses Format wird nicht unterst\xFCtzt!", "I/O-Fehler 5"}));
    EXPECT_EQ(FatalText(0), "Zu wenig Speicher");
    EXPECT_EQ(FatalText(1), "Datei konnte nicht ge\xF6"
                            "ffnet werden");
    EXPECT_EQ(FatalText(2), "IO =");
}

TEST(ShowError, FatalErrorReportsAndIsHandedUp) {
    TestSitzung t;
    // stumm is false, so the reports also go to stderr, where CaptureStderr picks them up.
    t.s.konsole.stumm = false;
    EXPECT_FALSE(FatalAnstehend().has_value());
    testing::internal::CaptureStderr();
    FatalError(Fatal::ZuWenigSpeicher);
    // Both fatal errors are printed, but only the first is kept as the pending one.
    FatalError(Fatal::DateiNichtGeoeffnet);
    // The console shows the messages in UTF-8.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "FEHLER: Zu wenig Speicher\nFEHLER: Datei konnte nicht geöffnet werden\n");
    // The first one is the one the program ends with; taking it clears it.
    ASSERT_TRUE(FatalAnstehend().has_value());
    EXPECT_EQ(*FatalAnstehend(), Fatal::ZuWenigSpeicher);
    // NimmFatal returns the pending fatal error and clears it, so the next call is empty.
    EXPECT_EQ(NimmFatal(), std::optional<uint8_t>(Fatal::ZuWenigSpeicher));
    EXPECT_FALSE(NimmFatal().has_value());
}

TEST(ShowError, RaisedErrorsTravelUpOnce) {
    TestSitzung t;
    // With nothing raised, Geworfen is 0.
    EXPECT_EQ(Geworfen(), 0);
    t.s.fehler.ioFehler = 100;
    // Raising the pending number clears ioFehler, so IOCheck does not report it a second time.
    Wirf(100);
    EXPECT_EQ(t.s.fehler.ioFehler, 0); // not reported a second time by IOCheck
    Wirf(2);                           // the first one wins
    EXPECT_EQ(Geworfen(), 100);
    EXPECT_EQ(NimmGeworfen(), 100);
    EXPECT_EQ(Geworfen(), 0);
    Wirf(0); // an error without a number of its own is "file not open"
    // Wirf(0) is stored as 103.
    EXPECT_EQ(NimmGeworfen(), 103);
}

} // namespace

// The window is hidden only when the last source closes and fensterExistiert is set.
// logFensterVerborgen counts the hides: 0 after closing 3, then 1 after closing 18, and still 1
// when there is no window.
TEST(Logfile, ClosingTheLogHidesTheLogWindow) {
    TestSitzung t;
    ASSERT_TRUE(OpenLog("velm.log", (1u << 3) | (1u << 18)));
    t.s.log.fensterExistiert = true;
    CloseLog(3);
    EXPECT_EQ(t.s.konsole.logFensterVerborgen, 0) << "another source is still on";
    CloseLog(18);
    EXPECT_EQ(t.s.konsole.logFensterVerborgen, 1);
    ASSERT_TRUE(OpenLog("velm.log", 1u << 3));
    t.s.log.fensterExistiert = false;
    CloseLog(3);
    EXPECT_EQ(t.s.konsole.logFensterVerborgen, 1) << "no window, nothing to hide";
}
