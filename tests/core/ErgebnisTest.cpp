// The result reader: player header, event copying, the key store ERGEBNIS.DAT, the week events,
// and the evaluation of a whole small result.
#include "TestSitzung.h"

#include "result/Ergebnis.h"
#include "result/ErgebnisText.h"
#include "result/Nachrichten.h"
#include "tools/Datei.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

// Gives the result state of the current session; tests preset or inspect its player info and its
// shared cursor fields ZeilenStart and SuchStart through it.
ErgebnisZustand& E() {
    return Akt().ergebnis;
}

// A result text as the game writes it: the UTF-8 source text in the DOS code page.
std::string Dos(const std::string& utf8) {
    // The UTF-8 source is first narrowed to single bytes and only then mapped to the DOS letters,
    // so the reader's own conversion back to Windows letters gives the expected lines.
    return WinToDos(Utf8ToCp(utf8));
}

TErgebnisText Text(const std::string& utf8) {
    return ErgebnisTextAus(Dos(utf8));
}

// A store file as the program writes it: cp1252 with CR LF after every line.
std::string Datei(const Zeilen& utf8Zeilen) {
    std::string s;
    // Every line gets CR LF, the last one too, so an expected store always ends in "\r\n" and an
    // empty list gives "".
    for (const std::string& z : utf8Zeilen) s += Utf8ToCp(z) + "\r\n";
    return s;
}

// Splits a store at CR LF only; a lone "\n" stays inside a line. A trailing CR LF gives no empty
// last line: for "a\r\nb\r\n", a goes 0, 3, 6 and the loop stops at 6 with {"a", "b"}.
Zeilen StoreZeilen(const std::string& inhalt) {
    Zeilen z;
    size_t a = 0;
    while (a < inhalt.size()) {
        size_t e = inhalt.find("\r\n", a);
        if (e == std::string::npos) e = inhalt.size();
        z.push_back(inhalt.substr(a, e - a));
        a = e + 2;
    }
    return z;
}

// Records what the evaluation tells the windows.
class Protokoll : public KonsolenOberflaeche {
public:
    // Progress values and the UI calls are kept in call order, so a test can compare the whole
    // sequence at once.
    std::vector<int> fortschritt;
    Zeilen ablauf;
    void Fortschritt(int prozent) override { fortschritt.push_back(prozent); }
    void AuswertungBeginnt() override { ablauf.push_back("beginnt"); }
    void AuswertungEndet() override { ablauf.push_back("endet"); }
    void KarteNeuZeichnen() override { ablauf.push_back("karte"); }
    void ArmeenAnzeigen(bool an) override { ablauf.push_back(an ? "armeen an" : "armeen aus"); }
    void SetzeWoche(int woche) override { ablauf.push_back("woche " + std::to_string(woche)); }
};

// ---------------------------------------------------------------------------------------------
// Player header

TEST(Ergebnis, SpielerInfoReadsTheExampleLines) {
    TestSitzung t;
    TErgebnisText e = Text("Velmoria Auswertung\n"
                           "Welt       : Velmoria Nord\n"
                           "Reich 12 (Elfen): Nordmark  Spieler: Rot Gruen\n"
                           "Ereignis\n"
                           "Spielzug: 12 Jahr: 3 Jahreszeit: Sommer\n"
                           "danach\n");
    // Only the first word of the world line is taken ("Velmoria Nord" gives "Velmoria"). The
    // cursor ends behind the realm line, so the next LeseZeile returns the line that follows it.
    SpielerInfo1(e);
    const TSpielerInfo& info = SpielerInfo();
    EXPECT_EQ(info.Welt, "Velmoria");
    EXPECT_EQ(info.ReichNr, 12);
    EXPECT_EQ(info.ReichName, "Nordmark");
    EXPECT_EQ(info.Spieler, "Rot Gruen");
    EXPECT_EQ(LeseZeile(e), "Ereignis");
    // SpielerInfo2 reads the turn line and leaves the cursor behind it, as the "danach" read
    // shows.
    SpielerInfo2(e);
    EXPECT_EQ(info.Spielzug, 12);
    EXPECT_EQ(info.Jahr, 3);
    EXPECT_EQ(info.Jahreszeit, "Sommer");
    EXPECT_EQ(LeseZeile(e), "danach");
}

TEST(Ergebnis, SpielerInfo1RealmLines) {
    struct Fall {
        const char* zeile;
        int32_t nr;
        const char* name;
        const char* spieler;
    };
    // Name words are joined with single blanks whatever the gaps between them, and "Spieler:"
    // splits name from player. A number that is not digits gives 0. 99999999999 wraps modulo 2^32:
    // 99999999999 - 23 * 4294967296 = 1215752191.
    const Fall faelle[] = {
        {"Reich 12 (Elfen): Nordmark  Spieler: Rot Gruen", 12, "Nordmark", "Rot Gruen"},
        {"Reich 7:  Das  Hohe   Land Spieler:", 7, "Das Hohe Land", ""},
        {"Reich 7: Ostmark", 7, "Ostmark", ""},
        {"Reich 5:Spieler: Solo  Spieler", 5, "", "Solo Spieler"},
        // Without a ":" after the number, or with nothing after it, name and player stay.
        {"Reich 3 (Zwerge) Bergland", 3, "Alt", "Vorher"},
        {"Reich 4 (Orks):", 4, "Alt", "Vorher"},
        {"Reich 4:   ", 4, "Alt", "Vorher"},
        {"Reich x: Name Spieler: P", 0, "Name", "P"},
        {"Reich 99999999999: N Spieler: P", 1215752191, "N", "P"},
        // No realm line at all: nothing changes.
        {"Ein Reichtum", -8, "Alt", "Vorher"},
    };
    for (const Fall& f : faelle) {
        // A fresh session for each case, so no case sees the state of the one before.
        TestSitzung t;
        TSpielerInfo& info = E().SpielerInfo;
        // Sentinel values show which fields a case leaves alone. Welt is never expected to change,
        // since none of these texts has a world line.
        info.ReichNr = -8;
        info.ReichName = "Alt";
        info.Spieler = "Vorher";
        info.Welt = "AlteWelt";
        TErgebnisText e = Text(std::string(f.zeile) + "\nfolgt\n");
        SpielerInfo1(e);
        EXPECT_EQ(info.ReichNr, f.nr) << f.zeile;
        EXPECT_EQ(info.ReichName, f.name) << f.zeile;
        EXPECT_EQ(info.Spieler, f.spieler) << f.zeile;
        EXPECT_EQ(info.Welt, "AlteWelt") << f.zeile;
    }
}

TEST(Ergebnis, SpielerInfo1OfAHugeRealmLineTakesLinearTime) {
    // Passing over the text before the colon character by character, and taking the words one
    // by one, each moved the rest of the line: lines of a few megabytes took minutes.
    TestSitzung t;
    const int anzahl = 1000000;
    std::string vorDemDoppelpunkt, woerter, spieler;
    // One million "ab " make about 3 MB before the colon. The words alternate "v " and "w  ", so
    // the gaps are one or two blanks, while the expected player has single blanks.
    for (int i = 0; i < anzahl; ++i) vorDemDoppelpunkt += "ab ";
    for (int i = 0; i < anzahl; ++i) {
        woerter += i % 2 ? "w  " : "v ";
        spieler += std::string(i ? " " : "") + (i % 2 ? "w" : "v");
    }
    using Uhr = std::chrono::steady_clock;
    auto sekunden = [](Uhr::duration d) {
        return std::chrono::duration_cast<std::chrono::seconds>(d).count();
    };

    TErgebnisText e = Text("Reich 7 (" + vorDemDoppelpunkt + "):  Nord  Spieler:  Ida\n");
    auto start = Uhr::now();
    SpielerInfo1(e);
    // The limit is ten seconds times Zeitfaktor.
    EXPECT_LT(sekunden(Uhr::now() - start), 10 * Zeitfaktor);
    EXPECT_EQ(SpielerInfo().ReichNr, 7);
    EXPECT_EQ(SpielerInfo().ReichName, "Nord");
    EXPECT_EQ(SpielerInfo().Spieler, "Ida");

    TErgebnisText f = Text("Reich 8: Sued Spieler: " + woerter + "\n");
    start = Uhr::now();
    SpielerInfo1(f);
    EXPECT_LT(sekunden(Uhr::now() - start), 10 * Zeitfaktor);
    EXPECT_EQ(SpielerInfo().ReichNr, 8);
    EXPECT_EQ(SpielerInfo().ReichName, "Sued");
    EXPECT_EQ(SpielerInfo().Spieler, spieler);

    // Without a colon the line is passed over to its end: name and player stay.
    TErgebnisText ohne = Text("Reich 9 " + vorDemDoppelpunkt + "\n");
    start = Uhr::now();
    SpielerInfo1(ohne);
    EXPECT_LT(sekunden(Uhr::now() - start), 10 * Zeitfaktor);
    EXPECT_EQ(SpielerInfo().ReichNr, 9);
    // The name is still the one the second line set.
    EXPECT_EQ(SpielerInfo().ReichName, "Sued");
}

TEST(Ergebnis, SpielerInfo1WithoutWorldLineReadsTheRealmFromTheCursor) {
    TestSitzung t;
    // With no world line in the text, this value must survive.
    E().SpielerInfo.Welt = "Alt";
    // "Welt:" is not the world line, which has seven blanks before its colon.
    TErgebnisText e = Text("Reich 12 (Elfen): Nordmark  Spieler: Rot Gruen\n"
                           "Welt: Falsch\n");
    SpielerInfo1(e);
    EXPECT_EQ(SpielerInfo().Welt, "Alt");
    EXPECT_EQ(SpielerInfo().ReichNr, 12);
    EXPECT_EQ(SpielerInfo().Spieler, "Rot Gruen");
    // The cursor stands behind the realm line, so "Welt: Falsch" is read next.
    EXPECT_EQ(LeseZeile(e), "Welt: Falsch");

    // The search starts at the cursor, not at a start of line left over from before.
    TErgebnisText f = Text("Reich 1: Alt Spieler: A\n"
                           "zwischen\n"
                           "Reich 2: Neu Spieler: B\n");
    LeseZeile(f);
    LeseZeile(f);
    // After the two reads the cursor is at the start of "Reich 2". ZeilenStart is pushed back to
    // the text start to show the search ignores it and uses the cursor.
    E().ZeilenStart = 0;
    SpielerInfo1(f);
    EXPECT_EQ(SpielerInfo().ReichNr, 2);
    EXPECT_EQ(SpielerInfo().ReichName, "Neu");
}

TEST(Ergebnis, SpielerInfo2Lines) {
    struct Fall {
        const char* text;
        int32_t zug, jahr;
        const char* zeit;
    };
    // Extra blanks and a negative year are read. A bare "Spielzug:" still overwrites all three
    // fields with 0, 0 and "". A text without the turn line keeps the presets.
    const Fall faelle[] = {
        {"Spielzug: 12 Jahr: 3 Jahreszeit: Sommer\n", 12, 3, "Sommer"},
        {"  Spielzug:   7   Jahr:  -2  Jahreszeit:  Winter  Ende\n", 7, -2, "Winter"},
        {"Spielzug:", 0, 0, ""},
        {"Kein Zug hier\n", 5, 6, "Herbst"},
    };
    for (const Fall& f : faelle) {
        TestSitzung t;
        TSpielerInfo& info = E().SpielerInfo;
        info.Spielzug = 5;
        info.Jahr = 6;
        info.Jahreszeit = "Herbst";
        TErgebnisText e = Text(f.text);
        SpielerInfo2(e);
        EXPECT_EQ(info.Spielzug, f.zug) << f.text;
        EXPECT_EQ(info.Jahr, f.jahr) << f.text;
        EXPECT_EQ(info.Jahreszeit, f.zeit) << f.text;
    }
}

// ---------------------------------------------------------------------------------------------
// Event copying and the key store

TEST(Ergebnis, KopiereEreignisseCopiesUpToTheEndText) {
    TestSitzung t;
    TErgebnisText e = Text("eins\n"
                           "\n"
                           "   \n"
                           "  eingerückt\n"
                           "#$KONTO=5 DM\n"
                           "Ende hier: Spielzug:\n"
                           "danach\n");
    // StartWoche writes the header "#$WOCHE=0" first. The empty line is dropped while the blank
    // line "   " is kept. A line that starts with "#$" is stored with an extra "#", so it cannot
    // be taken for a key.
    KopiereEreignisse(e, StartWoche, "Spielzug:");
    EXPECT_EQ(t.Lies(ErgebnisDatei),
              Datei({"#$WOCHE=0", "eins", "   ", "  eingerückt", "#$#KONTO=5 DM"}));
    // The line with the end text is read again by the next reader.
    EXPECT_EQ(LeseZeile(e), "Ende hier: Spielzug:");
    // A copied line never reads back as a key.
    EXPECT_EQ(HoleWert("KONTO"), "");
    Zeilen z;
    ASSERT_TRUE(ZeigeEreignisse(StartWoche, z));
    // ZeigeEreignisse gives the lines in cp1252 and removes the escape again.
    EXPECT_EQ(z, (Zeilen{"eins", "   ", Utf8ToCp("  eingerückt"), "#$KONTO=5 DM"}));
}

TEST(Ergebnis, KopiereEreignisseWithoutWeekAndWithoutEndText) {
    TestSitzung t;
    TErgebnisText e = Text("Start Armeen:\nx\n");
    // Week -1 writes no header. With the end text on the first line nothing is copied and the
    // cursor stays at 0.
    KopiereEreignisse(e, -1, "Start Armeen:");
    EXPECT_EQ(t.Lies(ErgebnisDatei), "");
    EXPECT_EQ(HolePos(e), 0);

    TErgebnisText f = Text("a\nb\nletzte");
    // Without the end text every line is copied up to the text end, including a last line with no
    // line end.
    KopiereEreignisse(f, 4, "Sichtungen:");
    EXPECT_EQ(t.Lies(ErgebnisDatei), Datei({"#$WOCHE=4", "a", "b", "letzte"}));

    TErgebnisText leer = Text("");
    // The store is appended to: even an empty text adds its week header behind the earlier lines.
    KopiereEreignisse(leer, 5, "Sichtungen:");
    EXPECT_EQ(t.Lies(ErgebnisDatei), Datei({"#$WOCHE=4", "a", "b", "letzte", "#$WOCHE=5"}));
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Ergebnis, SetzeWertAndHoleWert) {
    TestSitzung t;
    EXPECT_EQ(HoleWert("KONTO"), ""); // no store yet
    // Each call appends a line, duplicates too. HoleWert takes the first line whose whole key
    // matches, so KONTO gives "10 DM", and KONTOX written before it does not match.
    SetzeWert("KONTOX", "3");
    SetzeWert("KONTO", "10 DM");
    SetzeWert("KONTO", "20 DM");
    SetzeWert("LEER", "");
    // The value is kept verbatim after the first "=", with inner "=" signs and trailing blanks. An
    // empty value reads the same as a missing key.
    SetzeWert("GL", "a=b  c ");
    // The key is stored in cp1252, so Ü becomes byte 0xDC. The spelling "GERUECHTE" does not find
    // it.
    SetzeWert(W("GERÜCHTE"), "2");
    EXPECT_EQ(t.Lies(ErgebnisDatei), "#$KONTOX=3\r\n#$KONTO=10 DM\r\n#$KONTO=20 DM\r\n#$LEER=\r\n"
                                     "#$GL=a=b  c \r\n#$GER\xDC"
                                     "CHTE=2\r\n");
    EXPECT_EQ(HoleWert("KONTO"), "10 DM");
    EXPECT_EQ(HoleWert("KONTOX"), "3");
    EXPECT_EQ(HoleWert("LEER"), "");
    EXPECT_EQ(HoleWert("GL"), "a=b  c ");
    EXPECT_EQ(HoleWert(W("GERÜCHTE")), "2");
    EXPECT_EQ(HoleWert("GERUECHTE"), "");
    EXPECT_EQ(HoleWert("FEHLT"), "");
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Ergebnis, ZeigeEreignisseOfAWeek) {
    TestSitzung t;
    // A week's list runs from its header to the next control line. Week 1 meets "#$WELT=V" at once
    // and is empty. Week 2 keeps the empty line and unescapes "#$#WOCHE=3". Week 14 stops at
    // "#$GL=1".
    t.Schreibe(ErgebnisDatei,
               Datei({"#$ERGEBNIS=zug.txt", "#$WOCHE=0", "a", "#$WOCHE=1", "#$WELT=V", "#$WOCHE=2",
                      "b", "#$#WOCHE=3", "", "  c", "#$WOCHE=14", "ende", "#$GL=1",
                      "nach dem Schluessel", "#$WOCHE=13"}));
    struct Fall {
        int woche;
        bool da;
        Zeilen zeilen;
    };
    const Zeilen vorher = {"vorher"};
    const Fall faelle[] = {
        {StartWoche, true, {"a"}},
        {1, true, {}}, // a week without events shows an empty list
        {2, true, {"b", "#$WOCHE=3", "", "  c"}},
        {EndWoche, true, {"ende"}},
        {13, false, vorher}, // its line is the last of the file: the list keeps its lines
        {3, false, vorher},
        {7, false, vorher},
        {StartWoche - 1, false, vorher},
        {EndWoche + 1, false, vorher},
    };
    for (const Fall& f : faelle) {
        // The values 9 are reset to 0 by every call, whether the week is found or not.
        E().ZeilenStart = 9;
        E().SuchStart = 9;
        Zeilen z = vorher;
        EXPECT_EQ(ZeigeEreignisse(f.woche, z), f.da) << f.woche;
        EXPECT_EQ(z, f.zeilen) << f.woche;
        EXPECT_EQ(E().ZeilenStart, 0);
        EXPECT_EQ(E().SuchStart, 0);
    }
    // Without a store the call fails quietly and leaves the list as it was.
    std::filesystem::remove(ErgebnisDatei);
    Zeilen z = vorher;
    EXPECT_FALSE(ZeigeEreignisse(StartWoche, z));
    EXPECT_EQ(z, vorher);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(Ergebnis, StoreLinesAreProtected) {
    // A control line starts exactly with "#$" and has no "#" as third byte, and nothing may stand
    // before it.
    EXPECT_TRUE(IstSteuerZeile("#$WOCHE=1"));
    EXPECT_TRUE(IstSteuerZeile("#$"));
    EXPECT_FALSE(IstSteuerZeile("#$#WOCHE=1"));
    EXPECT_FALSE(IstSteuerZeile(" #$WOCHE=1"));
    EXPECT_FALSE(IstSteuerZeile("#"));
    // The inputs include lines that already start "#$#". The round trip must tell them apart from
    // escaped lines, and no stored form may be a control line.
    for (const char* z : {"#$WOCHE=1", "#$", "#$#", "#$##x", "#", "", "a#$", " #$N1,1"}) {
        const std::string gespeichert = AlsTextZeile(z);
        EXPECT_FALSE(IstSteuerZeile(gespeichert)) << z;
        EXPECT_EQ(AusTextZeile(gespeichert), z);
    }
}

// ---------------------------------------------------------------------------------------------
// A whole evaluation

// A small result with the given number of week sections (1..n).
std::string KleinesErgebnis(int wochen) {
    std::string s = "Velmoria Auswertung\n"
                    "Welt       : Velmoria\n"
                    "Reich 12 (Elfen): Nordmark  Spieler: Rot Gruen\n"
                    "Ihr Reich ist stark.\n"
                    "\n"
                    "   \n"
                    "Spielzug: 12 Jahr: 3 Jahreszeit: Sommer\n"
                    "Die Ernte war gut.\n"
                    "Start Armeen:\n"
                    "K.L   1 150 0/0\n"
                    "Ende Armeen\n";
    for (int w = 1; w <= wochen; ++w) {
        // Week headers have two digits, "W01 ;" up to "W13 ;".
        s += (w < 10 ? "W0" : "W") + std::to_string(w) + " ;\n";
        s += "Ereignisse:\n";
        // Week 3 holds a line that looks like a key, week 4 only blank lines before its event, and
        // week 5 nothing at all.
        switch (w) {
        case 1:
            s += "  Ereignis in Woche 1\n";
            break;
        case 2:
            s += "Die Brücke hält.\n";
            break;
        case 3:
            s += "#$WOCHE=9\n";
            break;
        case 4:
            s += "\n   \nEreignis 4\n";
            break;
        case 5:
            break;
        default:
            s += "Ereignis in Woche " + std::to_string(w) + "\n";
        }
        s += "Sichtungen:\n"
             "Sicht Ende\n";
    }
    // The end-of-turn part: events, a revolt, sections that are skipped, treasury, account,
    // deadline, a message and a rumour.
    s += "  Ein Ereignis am Ende des Zuges\n"
         "Revolte!!!\n"
         "  Die Bauern murren.\n"
         "Revolte Ende\n"
         "Sichtungen auf eigenem Gebiet:\n"
         "Erträge:\n"
         "\n"
         "Verträge:\n"
         "P: 3\n"
         "\n"
         "Ihre Bauwerke:\n"
         "Rüstkapazitäten:\n"
         "\n"
         "Reichsschatz : 1000 Gold\n"
         "Kontostand : 25,50\n"
         "Abgabe des nächsten Zuges zum 12.03.2024!\n"
         "Nachricht von Reich 3\n"
         "Hallo\n"
         "Nachricht Ende\n"
         "Gerüchteküche:\n"
         "Es wird gemunkelt.\n"
         "Gerücht Ende\n";
    return Dos(s);
}

Zeilen WochenZeilen(int wochen) {
    // Week 0 holds the lines before the turn line and those between it and the armies. The empty
    // line is dropped, and the player keys follow the week 0 events.
    Zeilen z = {"#$ERGEBNIS=zug12.txt",
                "#$WOCHE=0",
                "Ihr Reich ist stark.",
                "   ",
                "Die Ernte war gut.",
                "#$WELT=Velmoria",
                "#$SPIELER=Rot Gruen",
                "#$SPIELZUG=12",
                "#$JAHR=3",
                "#$JAHRESZEIT=Sommer",
                "#$WOCHE=1",
                "  Ereignis in Woche 1",
                "#$WOCHE=2",
                "Die Brücke hält.",
                "#$WOCHE=3",
                "#$#WOCHE=9",
                "#$WOCHE=4",
                "   ",
                "Ereignis 4",
                "#$WOCHE=5"};
    // Weeks 6 and on hold one event line each.
    for (int w = 6; w <= wochen; ++w) {
        z.push_back("#$WOCHE=" + std::to_string(w));
        z.push_back("Ereignis in Woche " + std::to_string(w));
    }
    z.push_back("#$WOCHE=14");
    // The failed search for a missing week goes back to the start of the last line read, so
    // the end-of-turn events then begin with the closing line of the last week found.
    if (wochen < 13) z.push_back("Sicht Ende");
    // End-of-turn events are stored without their leading blanks, unlike week events. Of the
    // skipped sections only "Ihre Bauwerke:" shows. The account value gets " DM" added, and only
    // the date is kept from the deadline line.
    for (const char* s :
         {"Ein Ereignis am Ende des Zuges", "Revolte!!!", "Die Bauern murren.",
          "Ihre Bauwerke:", "#$SCHATZ=1000 Gold", "#$KONTO=25,50 DM", "#$ABGABE=12.03.2024",
          "#$NACHRICHTEN=n3-1n", "#$AN_ALLE=n", "#$GERÜCHTE=1"})
        z.push_back(s);
    return z;
}

TEST(Ergebnis, LeseErgebnisWithWeeksOneToFive) {
    TestSitzung t;
    t.Welt(20, 20, 12, 10, 10);
    t.Schreibe("zug12.txt", KleinesErgebnis(5));
    // Gives realm 5 its name, which is checked further down.
    t.Schreibe("Reiche.txt", Dos("Reich 5: Südmark\r\n"));
    Protokoll ui;
    ui.stumm = true;
    t.s.ui = &ui;

    ASSERT_TRUE(LeseErgebnis("zug12.txt"));
    EXPECT_EQ(t.Lies(ErgebnisDatei), Datei(WochenZeilen(5)));
    // The rumour key holds the cp1252 byte of the Ü.
    EXPECT_NE(t.Lies(ErgebnisDatei)
                  .find("#$GER\xDC"
                        "CHTE=1\r\n"),
              std::string::npos);
    // The message and the rumour go to their own file, each behind its control line.
    EXPECT_EQ(t.Lies(NachrichtenDatei), Datei({"#$N3,1", "Hallo", "#$G1", "Es wird gemunkelt."}));
    EXPECT_TRUE(ui.meldungen.empty());

    // Missing weeks end the progress below 100.
    ASSERT_FALSE(ui.fortschritt.empty());
    EXPECT_EQ(ui.fortschritt.front(), 0);
    // Missing week sections give no steps. Without weeks the bar reaches 100 - 13 * 6 = 22, and
    // five weeks add 5 * 6, so it ends at 52.
    EXPECT_EQ(ui.fortschritt.back(), 52);
    EXPECT_EQ(ui.ablauf,
              (Zeilen{"beginnt", "armeen aus", "woche 0", "karte", "armeen an", "endet"}));

    const TSpielerInfo& info = SpielerInfo();
    EXPECT_EQ(info.Welt, "Velmoria");
    EXPECT_EQ(info.ReichNr, 12);
    EXPECT_EQ(info.ReichName, "Nordmark");
    EXPECT_EQ(HoleWert("SPIELZUG"), "12");
    EXPECT_EQ(HoleWert("KONTO"), "25,50 DM");
    EXPECT_EQ(E().ZeilenStart, 0);

    Zeilen z = {"vorher"};
    // Week 7 has no section, and week 9 only appears as an escaped event line.
    EXPECT_FALSE(ZeigeEreignisse(7, z));
    EXPECT_EQ(z, Zeilen{"vorher"});
    EXPECT_FALSE(ZeigeEreignisse(9, z));
    ASSERT_TRUE(ZeigeEreignisse(3, z));
    EXPECT_EQ(z, Zeilen{"#$WOCHE=9"});
    ASSERT_TRUE(ZeigeEreignisse(5, z));
    EXPECT_EQ(z, Zeilen{});
    // As the comment in WochenZeilen says, the end week starts with the closing line of week 5.
    ASSERT_TRUE(ZeigeEreignisse(EndWoche, z));
    EXPECT_EQ(z, (Zeilen{"Sicht Ende", "Ein Ereignis am Ende des Zuges", "Revolte!!!",
                         "Die Bauern murren.", "Ihre Bauwerke:"}));

    // Realm names are taken after the text, and the world files are written.
    EXPECT_EQ(Reich(5).Name, W("Südmark"));
    // The realm count and the world files named after the world are written after the text is
    // read.
    EXPECT_EQ(ReichAnzahl(), 5);
    EXPECT_TRUE(DateiExistiert("Armeen.arm"));
    EXPECT_TRUE(DateiExistiert("Velmoria.map"));
    EXPECT_TRUE(DateiExistiert("Velmoria.rch"));
}

// The week sections give 6 of the 100 steps each; with all 13 of them the bar ends at exactly
// 100.
TEST(Ergebnis, LeseErgebnisWithAllWeeksReachesOneHundred) {
    TestSitzung t;
    t.Welt(20, 20, 12, 10, 10);
    t.Schreibe("zug12.txt", KleinesErgebnis(LetzteZugWoche));
    Protokoll ui;
    ui.stumm = true;
    t.s.ui = &ui;
    ASSERT_TRUE(LeseErgebnis("zug12.txt"));
    EXPECT_EQ(t.Lies(ErgebnisDatei), Datei(WochenZeilen(LetzteZugWoche)));
    ASSERT_FALSE(ui.fortschritt.empty());
    EXPECT_EQ(ui.fortschritt.front(), 0);
    // The bar never goes back.
    for (size_t i = 1; i < ui.fortschritt.size(); ++i)
        EXPECT_GE(ui.fortschritt[i], ui.fortschritt[i - 1]) << i;
    EXPECT_EQ(ui.fortschritt.back(), 100);
}

TEST(Ergebnis, LeseErgebnisOfAMissingFileChangesNothing) {
    TestSitzung t;
    t.Welt(20, 20, 12, 10, 10);
    const std::string altesErgebnis = Datei({"#$ERGEBNIS=alt.txt", "#$WOCHE=0", "alt"});
    const std::string alteNachrichten = Datei({"#$G1", "alt"});
    t.Schreibe(ErgebnisDatei, altesErgebnis);
    t.Schreibe(NachrichtenDatei, alteNachrichten);
    // A directory with a file name must fail like a missing file.
    std::filesystem::create_directory("ordner.txt");
    E().SpielerInfo.Welt = "AlteWelt";
    ReichAnzahl() = 7;
    Protokoll ui;
    ui.stumm = true;
    t.s.ui = &ui;

    for (const char* name : {"fehlt.txt", "ordner.txt", ""}) {
        // ZeilenStart is reset to 0 even when loading fails.
        E().ZeilenStart = 5;
        EXPECT_FALSE(LeseErgebnis(name)) << name;
        EXPECT_EQ(ui.meldungen.back(),
                  std::string("Ergebnis ") + name + " konnte nicht geladen werden!");
        EXPECT_EQ(E().ZeilenStart, 0);
    }
    // One message for each failed name; the store, the message file, the world files, the UI
    // calls, the player info and the realm count are all untouched.
    EXPECT_EQ(ui.meldungen.size(), 3u);
    EXPECT_EQ(t.Lies(ErgebnisDatei), altesErgebnis);
    EXPECT_EQ(t.Lies(NachrichtenDatei), alteNachrichten);
    EXPECT_FALSE(DateiExistiert("Armeen.arm"));
    EXPECT_FALSE(DateiExistiert("Velmoria.map"));
    EXPECT_TRUE(ui.fortschritt.empty());
    EXPECT_TRUE(ui.ablauf.empty());
    EXPECT_EQ(SpielerInfo().Welt, "AlteWelt");
    EXPECT_EQ(ReichAnzahl(), 7);
}

TEST(Ergebnis, LeseErgebnisOfAnEmptyFile) {
    TestSitzung t;
    t.Welt(20, 20, 12, 10, 10);
    t.Schreibe("leer.txt", "");
    Protokoll ui;
    ui.stumm = true;
    t.s.ui = &ui;
    ASSERT_TRUE(LeseErgebnis("leer.txt"));
    EXPECT_EQ(t.Lies(ErgebnisDatei),
              Datei({"#$ERGEBNIS=leer.txt", "#$WOCHE=0", "#$WELT=", "#$SPIELER=", "#$SPIELZUG=0",
                     "#$JAHR=0", "#$JAHRESZEIT=", "#$WOCHE=14", "#$NACHRICHTEN=n", "#$AN_ALLE=n",
                     "#$GERÜCHTE=0"}));
    EXPECT_EQ(t.Lies(NachrichtenDatei), "");
    // No week section is reached, so the bar stops at 22.
    EXPECT_EQ(ui.fortschritt.back(), 22);
    EXPECT_EQ(ui.ablauf.back(), "endet");
    EXPECT_TRUE(ui.meldungen.empty());
}

// Every control line of the store that an evaluation writes is one of its keys.
void PruefeSchluessel(const std::string& inhalt, const std::string& fall) {
    static const std::set<std::string> schluessel = {
        "ERGEBNIS", "WOCHE", "WELT",   "SPIELER",     "SPIELZUG", "JAHR",       "JAHRESZEIT",
        "SCHATZ",   "KONTO", "ABGABE", "NACHRICHTEN", "AN_ALLE",  W("GERÜCHTE")};
    const Zeilen zeilen = StoreZeilen(inhalt);
    ASSERT_GE(zeilen.size(), 2u) << fall;
    EXPECT_EQ(zeilen.front().rfind("#$ERGEBNIS=", 0), 0u) << fall;
    EXPECT_EQ(zeilen.back().rfind(W("#$GERÜCHTE="), 0), 0u) << fall;
    for (const std::string& z : zeilen) {
        if (!IstSteuerZeile(z)) continue;
        const size_t gleich = z.find('=');
        ASSERT_NE(gleich, std::string::npos) << fall << ": " << z;
        EXPECT_EQ(schluessel.count(z.substr(2, gleich - 2)), 1u) << fall << ": " << z;
    }
}

TEST(Ergebnis, LeseErgebnisOfCutAndDamagedResults) {
    TestSitzung t;
    t.Welt(20, 20, 12, 10, 10);
    const std::string ganz = KleinesErgebnis(LetzteZugWoche);
    // The step is size / 12 + 1, and 12 such steps are longer than the text, so there are at most
    // 12 cuts, the first one an empty text.
    for (size_t schnitt = 0; schnitt < ganz.size(); schnitt += ganz.size() / 12 + 1) {
        t.Schreibe("teil.txt", ganz.substr(0, schnitt));
        ASSERT_TRUE(LeseErgebnis("teil.txt")) << schnitt;
        PruefeSchluessel(t.Lies(ErgebnisDatei), "Schnitt " + std::to_string(schnitt));
    }
    // Lines of the result's vocabulary mixed with stray bytes and lines that look like keys.
    const Zeilen stuecke = {"Welt       : X",
                            "Reich 3: A Spieler: B",
                            "Reich 2147483648:",
                            "Spielzug: 99999999999 Jahr: -",
                            "Start Armeen:",
                            "Ende Armeen",
                            "W01 ;",
                            "W07 ;",
                            "Ereignisse:",
                            "#$WOCHE=3",
                            "#$ERGEBNIS=x",
                            "#$",
                            "Sichtungen:",
                            "Sicht Ende",
                            "Revolte!!!",
                            "Reichsschatz : #$X=1",
                            "Kontostand : #$Y",
                            "Abgabe zum #$Z=2",
                            "Nachricht von Reich 999",
                            "Gerüchteküche:",
                            std::string("\0\r\t\xFF", 4),
                            ""};
    // A fixed seed makes every round the same on each run.
    std::mt19937 zufall(815);
    for (int runde = 0; runde < 8; ++runde) {
        std::string text;
        // Sixty pieces are drawn with repeats, so key-like text, stray bytes and section headers
        // turn up in any order.
        for (int i = 0; i < 60; ++i) text += stuecke[zufall() % stuecke.size()] + "\n";
        t.Schreibe("kaputt.txt", Dos(text));
        ASSERT_TRUE(LeseErgebnis("kaputt.txt")) << runde;
        PruefeSchluessel(t.Lies(ErgebnisDatei), "Runde " + std::to_string(runde));
    }
}

} // namespace
