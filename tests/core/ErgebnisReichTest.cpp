// The realm reports of a result: start report, end events, revolt, yields, treaties, buildings
// and capacities, treasury, account and deadline.
#include "TestSitzung.h"

#include "result/Ergebnis.h"
#include "result/ErgebnisReich.h"
#include "result/ErgebnisText.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

// Own realm of every test here. The expected lines such as "05.K.L 2" and the army ids built with
// Id(Eigen, ...) both name this realm, so changing it means changing those texts too.
constexpr int Eigen = 5;

// A result as the game master sends it: written here in UTF-8, stored in the DOS code page.
TErgebnisText Text(const std::string& utf8) {
    return ErgebnisTextAusUtf8(utf8);
}

// A world of 60 x 40 plain fields, own realm 5 at home (20, 20).
void Welt(TestSitzung& t) {
    // The world has 60 by 40 fields with the own realm's home at map position 20/20. All the
    // helpers below go through Rel, so the tests use the same own-realm coordinates that the
    // result lines carry, such as "Feld 3/4".
    t.Welt(60, 40, Eigen, 20, 20);
}

// The map position of own-realm coordinates.
TPosition Rel(int rx, int ry) {
    return RelPos(rx, ry, Eigen);
}

// Reads the map field at own-realm coordinates. Tests compare whole fields with a copy taken
// earlier to show that a line changed nothing.
TFeld FeldBei(int rx, int ry) {
    return GetOFeld(Rel(rx, ry));
}

// Writes a field at own-realm coordinates. Tests use it to preset an owner, a yield or marks, so
// that a change, or the lack of one, can be seen afterwards.
void SetzeFeld(int rx, int ry, const TFeld& f) {
    SetOFeld(Rel(rx, ry), f);
}

// Starts from a default TBauwerk and lets PosBauwerk fill it from the register. Where no building
// stands, the tests expect the type Bau::Leer.
TBauwerk BauBei(int rx, int ry) {
    TBauwerk b;
    PosBauwerk(Rel(rx, ry), b);
    return b;
}

// Turns the two code letters into their indexes in t1 and t2. For example, 'D' is index 6 in
// "KRFSPZDHMV?" and 'M' is index 1 in "LMSKHBEN?". A letter missing from its string gives npos,
// which the uint8_t cast cuts to 255.
TArmeeId Id(int32_t reich, char c1, char c2, int32_t nr) {
    const std::string t1 = "KRFSPZDHMV?", t2 = "LMSKHBEN?";
    TArmeeId id;
    id.Reich = reich;
    id.Code1 = static_cast<uint8_t>(t1.find(c1));
    id.Code2 = static_cast<uint8_t>(t2.find(c2));
    id.Nr = nr;
    return id;
}

// An army seen in every week with a count and a position that change from week to week.
TArmee NeueArmee(const TArmeeId& id) {
    // Starts from LeerArmee so that every member not set here keeps its empty value.
    TArmee a = LeerArmee;
    a.Id = id;
    // Week w gets the count 100 + w and the position Rel(w - 7, 1). Every week thus differs, and a
    // test can tell which week a value was copied from. The untouched army in the first end-event
    // test is expected to hold 114 at EndWoche, which is week 14.
    for (int w = StartWoche; w < Wochen; ++w) {
        a.Anzahl[w] = 100 + w;
        a.Pos[w] = Rel(w - 7, 1);
    }
    // Stores the army in the register; the returned copy is the baseline that later expectations
    // are checked against.
    SetArmee(a);
    return a;
}

// Reads an army back by its id, so tests see what the readers left in the register.
TArmee Armee(const TArmeeId& id) {
    TArmee a;
    GetArmee(id, a);
    return a;
}

// ERGEBNIS.DAT as the program writes it: cp1252 lines ended by CR LF.
std::string Zeilen(const std::vector<const char*>& utf8) {
    // Each line is converted to the code page and ends with CR LF, the last one included, so the
    // expectation matches the stored file byte for byte. An empty list gives "", the same value
    // tests expect when nothing was written.
    std::string s;
    for (const char* z : utf8) s += Utf8ToCp(z) + "\r\n";
    return s;
}

// Reads one line at the text's cursor and converts it back to UTF-8. Tests use it to check where a
// reader left the cursor.
std::string NaechsteZeile(TErgebnisText& t) {
    return CpToUtf8(LeseZeile(t));
}

// Each test starts with its own session and the plain world; a table whose rows need a fresh
// world each binds a session of its own for the row.
class ErgebnisReich : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so t already exists when Welt sets up
    // the plain world for each test.
    ErgebnisReich() { Welt(t); }
    TestSitzung t;
};

// ---------------------------------------------------------------------------------------------
// StartZeile

TEST_F(ErgebnisReich, StartZeileWorldGatesGiveTwoBuildings) {
    // One gate line makes two buildings. The number after "Weltentor" is the code of the gate at
    // the "von" position, and the number after "Code" is the code of the gate at the "nach"
    // position.
    StartZeile("Weltentor 17 von 10/12 nach 40/7 Code 23");
    TBauwerk a = BauBei(10, 12), b = BauBei(40, 7);
    EXPECT_EQ(a.Typ, Bau::Weltentor);
    EXPECT_EQ(a.WTOCode, 17);
    EXPECT_EQ(b.Typ, Bau::Weltentor);
    EXPECT_EQ(b.WTOCode, 23);
    EXPECT_EQ(BauwerkAnzahl(), 2u);
    EXPECT_EQ(FeldBei(10, 12).Bauwerk, Bau::Weltentor);
    EXPECT_EQ(FeldBei(40, 7).Bauwerk, Bau::Weltentor);
}

// Each row is cut at a different piece. The number of buildings afterwards shows how far the line
// was taken. A first gate is written as soon as its code and its "von" position are read, before
// anything about "nach" is checked.
TEST_F(ErgebnisReich, StartZeileWorldGatesStopAtTheFirstMissingPiece) {
    struct Fall {
        const char* zeile;
        size_t bauwerke; // buildings afterwards (the first gate at 1/1, the second at 2/2)
    };
    const Fall faelle[] = {
        {"Weltentor von 1/1 nach 2/2 Code 5", 0}, // no gate code
        {"Weltentor 4 bei 1/1 nach 2/2 Code 5", 0},
        {"Weltentor 4 von x/1 nach 2/2 Code 5", 0},
        {"Weltentor 4 von 1/1", 1},
        {"Weltentor 4 von 1/1 nach 2/2", 1},
        {"Weltentor 4 von 1/1 nach zwei Code 5", 1},
        {"Weltentor 4 von 1/1 nach 2/2 Code", 1},
        {"Weltentor 4 von 1/1 nach 2/2 Code 5", 2},
        // The gate code of an existing building is replaced, the building keeps its name.
        {"Ein Weltentor 9 von 1/1 nach 2/2 Code 6 (Feld 3/3 gesegnet)", 2},
    };
    // Each row gets a fresh session and world, so the gates of one row never count in the next.
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        // The old castle at 1/1 shows three things: a first gate replaces its type, it keeps the
        // name "Alte Burg", and a row that writes nothing leaves it as the one building.
        TBauwerk alt = LeerBauwerk;
        alt.Pos = Rel(1, 1);
        alt.Typ = Bau::Burg;
        alt.Name = "Alte Burg";
        SetBauwerk(alt);
        StartZeile(f.zeile);
        // The value 0 in the table means nothing was written, and then only the old castle counts,
        // so the expected count is 1.
        EXPECT_EQ(BauwerkAnzahl(), f.bauwerke == 0 ? 1u : f.bauwerke) << f.zeile;
        EXPECT_EQ(BauBei(1, 1).Typ, f.bauwerke >= 1 ? Bau::Weltentor : Bau::Burg) << f.zeile;
        EXPECT_EQ(BauBei(1, 1).Name, "Alte Burg") << f.zeile;
        EXPECT_EQ(BauBei(2, 2).Typ, f.bauwerke == 2 ? Bau::Weltentor : Bau::Leer) << f.zeile;
        // The gate test comes first: the blessing in the last line is not evaluated.
        EXPECT_EQ(FeldBei(3, 3).Gesegnet, 0) << f.zeile;
    }
}

// The owner is the number after "Reich". The second line puts "Reich" before the position, and the
// owner is still found.
TEST_F(ErgebnisReich, StartZeileFieldOwnerAndBlessing) {
    StartZeile("Feld 3/-4 gehört jetzt zu Reich 17");
    EXPECT_EQ(FeldBei(3, -4).Reich, 17);
    StartZeile("Reich 12 besitzt Feld 6/6 jetzt");
    EXPECT_EQ(FeldBei(6, 6).Reich, 12); // "Reich" is looked for in the whole line
    StartZeile("Feld 2/2 wurde gesegnet");
    EXPECT_EQ(FeldBei(2, 2).Gesegnet, 1);

    // Lines that change nothing: no number, no "Reich", no position, a realm the map cannot hold.
    const TFeld vorher = FeldBei(1, 1);
    // The rejected lines cover a missing number, a missing "Reich", a word in place of a position,
    // the realms 300 and -2 outside the map's range, a verb other than "gesegnet", and a line of
    // another kind.
    for (const char* zeile :
         {"Feld 1/1 gehört jetzt zu Reich", "Feld 1/1 gehört jetzt dem Nachbarn",
          "Feld eins gehört jetzt zu Reich 3", "Feld 1/1 gehört jetzt zu Reich 300",
          "Feld 1/1 gehört jetzt zu Reich -2", "Feld 1/1 wurde verflucht", "Feld x wurde gesegnet",
          "Feld 1/1 Straße geändert in 1/1 (SSSSSS)"}) {
        // The rows contain umlauts, such as "gehört" and "Straße", so they are converted to the
        // code page the reader sees.
        StartZeile(Utf8ToCp(zeile));
        EXPECT_EQ(FeldBei(1, 1), vorher) << zeile;
    }
}

TEST_F(ErgebnisReich, StartZeileFieldMarks) {
    struct Fall {
        const char* zeile;
        TSeiten strasse, fluss, wall, bruecke;
    };
    // Seite(n) is the mark for side n, from 1 to 6.
    const TSeiten s1 = Seite(1), s2 = Seite(2), s3 = Seite(3), s4 = Seite(4), s5 = Seite(5),
                  s6 = Seite(6);
    // In the rows, each position inside the parentheses that is not '-' marks the side of that
    // position plus one. For example, "(S--S-S)" has marks at positions 0, 3 and 5, which give the
    // sides 1, 4 and 6. A missing ")" still counts, and "()" clears every side.
    const TSeiten alle = s1 | s2 | s3 | s4 | s5 | s6;
    // Before each line the field has every side marked in every set.
    const Fall faelle[] = {
        {"Die Straße in 3/4 wurde geändert (S--S-S)", s1 | s4 | s6, alle, alle, alle},
        {"Der Fluss in 3/4 wurde geändert (-F----)", alle, s2, alle, alle},
        {"Der Wall in 3/4 wurde geändert (WW)", alle, alle, s1 | s2, alle},
        {"Die Brücke in 3/4 wurde geändert (--B", alle, alle, alle, s3},
        {"Die Brücke in 3/4 wurde geändert (------)", alle, alle, alle, 0},
        {"Die Brücke in 3/4 wurde geändert ()", alle, alle, alle, 0},
        {"Das Tor in 3/4 wurde geändert (SSSSSS)", alle, alle, alle, alle},
        {"Die Straße in 3/4 wurde geändert", alle, alle, alle, alle},
        {"Die Straße bei 3/4 wurde geändert (SSSSSS)", alle, alle, alle, alle},
        {"Die Straße in x/4 wurde geändert (S-----)", alle, alle, alle, alle},
    };
    // Each row gets a fresh world, so a row's expected sets depend only on that row's line.
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        TFeld feld = FeldBei(3, 4);
        // Every set is full beforehand, so clearing a side shows up. Only the set named in the
        // line may change, and the owner 9 must stay.
        feld.Strasse = feld.Fluss = feld.Wall = feld.Bruecke = alle;
        feld.Reich = 9;
        SetzeFeld(3, 4, feld);
        // Rows with "Tor", with no parentheses, with "bei" in place of "in", or with an unreadable
        // position leave all four sets full.
        StartZeile(Utf8ToCp(f.zeile));
        TFeld n = FeldBei(3, 4);
        EXPECT_EQ(n.Strasse, f.strasse) << f.zeile;
        EXPECT_EQ(n.Fluss, f.fluss) << f.zeile;
        EXPECT_EQ(n.Wall, f.wall) << f.zeile;
        EXPECT_EQ(n.Bruecke, f.bruecke) << f.zeile;
        EXPECT_EQ(n.Reich, 9) << f.zeile;
    }
}

// Lines of the start report up to the "Spielzug:" line are copied under a "#$WOCHE=0" line. Each
// copied line also takes effect on the world the way StartZeile does. The "Spielzug:" line itself
// is neither copied nor applied.
TEST_F(ErgebnisReich, StartZeileOfTheWholeStartReport) {
    // The start report reaches StartZeile through the copy of the week-0 events.
    TErgebnisText text = Text("Feld 2/2 gehört jetzt zu Reich 8\n"
                              "Weltentor 3 von 1/1 nach 0/5 Code 4\n"
                              "Spielzug: 12 Jahr: 3 Jahreszeit: Sommer\n");
    KopiereEreignisse(text, StartWoche, "Spielzug:");
    EXPECT_EQ(FeldBei(2, 2).Reich, 8);
    EXPECT_EQ(BauBei(0, 5).WTOCode, 4);
    EXPECT_EQ(t.Lies(ErgebnisDatei), Zeilen({"#$WOCHE=0", "Feld 2/2 gehört jetzt zu Reich 8",
                                             "Weltentor 3 von 1/1 nach 0/5 Code 4"}));
}

// ---------------------------------------------------------------------------------------------
// LeseEndeEreignisse and LeseRevolte

TEST_F(ErgebnisReich, EndEventsAndRevoltCopyTheirLinesAndChangeTheWorld) {
    // The stored week value 14 is what the copied end events are filed under, as the first
    // expected line "#$WOCHE=14" shows.
    SetzeWert("WOCHE", "14");
    // Three armies. The demons are set free, the army 2 joins the rebels, and the army 4 is a
    // control that must stay unchanged.
    const TArmee daemon = NeueArmee(Id(Eigen, 'D', 'M', 3));
    const TArmee heer = NeueArmee(Id(Eigen, 'K', 'L', 2));
    NeueArmee(Id(Eigen, 'K', 'L', 4));
    // The text covers several cases. Leading spaces are cut, a line that begins like a stored key
    // is escaped, and the empty line is dropped. A CR LF line end reads like LF. The "Sichtungen"
    // line ends the section and stays unread.
    TErgebnisText text = Text("  Das Feld 3/4 ist an Reich 7 verloren gegangen.\n"
                              "#$WOCHE=3 steht in einer Nachricht\n"
                              "\n"
                              "Die Dämonen 05.D.M   3 sind frei!\r\n"
                              "   Revolte!!!\n"
                              "Rebellen: Feld 2/2 Reich 9 ist die neue Hauptstadt\n"
                              "Zweite Meldung: Feld 4/4 Reich 11\n"
                              "Die Bevölkerung in 6/6 schließt sich der Rebellion an\n"
                              "  05.K.L   2 schließt sich der Rebellion an\n"
                              "Revolte Ende\n"
                              "Sichtungen auf eigenem Gebiet:\n"
                              "Feld 0/0\n");
    // The revolt reader continues from where the end-event reader stopped, so the order of these
    // two calls matters.
    LeseEndeEreignisse(text);
    LeseRevolte(text);

    // "Revolte Ende" is not copied, and the escaped line carries "#$#" so it cannot be read back
    // as the key WOCHE.
    EXPECT_EQ(t.Lies(ErgebnisDatei),
              Zeilen({"#$WOCHE=14", "Das Feld 3/4 ist an Reich 7 verloren gegangen.",
                      "#$#WOCHE=3 steht in einer Nachricht", "Die Dämonen 05.D.M   3 sind frei!",
                      "Revolte!!!", "Rebellen: Feld 2/2 Reich 9 ist die neue Hauptstadt",
                      "Zweite Meldung: Feld 4/4 Reich 11",
                      "Die Bevölkerung in 6/6 schließt sich der Rebellion an",
                      "05.K.L   2 schließt sich der Rebellion an"}));
    // The copied line that looks like a key reads back as it was.
    std::vector<std::string> woche;
    // The week holds 8 lines: the 9 written lines minus the "#$WOCHE=14" header. Reading back
    // removes the escape again.
    ASSERT_TRUE(ZeigeEreignisse(EndWoche, woche));
    ASSERT_EQ(woche.size(), 8u);
    EXPECT_EQ(woche[1], "#$WOCHE=3 steht in einer Nachricht");
    EXPECT_EQ(NaechsteZeile(text), "Sichtungen auf eigenem Gebiet:");

    // The first "Feld ... Reich" line of the revolt names the rebel realm 9 and its new capital at
    // 2/2. The population line then gives 6/6 to realm 9.
    EXPECT_EQ(FeldBei(3, 4).Reich, 7);
    EXPECT_EQ(FeldBei(2, 2).Reich, 9);
    EXPECT_EQ(FeldBei(2, 2).Bauwerk, Bau::Hauptstadt);
    EXPECT_EQ(BauBei(2, 2).Typ, Bau::Hauptstadt);
    EXPECT_EQ(FeldBei(4, 4).Reich, 0); // the second "Feld" line changes nothing
    EXPECT_EQ(BauBei(4, 4).Typ, Bau::Leer);
    EXPECT_EQ(FeldBei(6, 6).Reich, 9);

    // The demons: the old army leaves at the end, a free army of realm 0 takes its place.
    TArmee alt = Armee(daemon.Id), frei = Armee(Id(0, 'D', 'M', 3));
    // The demons' own entry ends at EndWoche with count 0 and no position. Its earlier weeks stay
    // as they were.
    EXPECT_EQ(alt.Anzahl[EndWoche], 0);
    EXPECT_FALSE(HatFeld(alt.Pos[EndWoche]));
    for (int w = StartWoche; w < EndWoche; ++w) {
        EXPECT_EQ(alt.Anzahl[w], daemon.Anzahl[w]);
        // Before EndWoche, the free army of realm 0 holds -1 and no position. At EndWoche it takes
        // the count and position of the old army's last turn week.
        EXPECT_EQ(frei.Anzahl[w], -1);
        EXPECT_FALSE(HatFeld(frei.Pos[w]));
    }
    EXPECT_EQ(frei.Anzahl[EndWoche], daemon.Anzahl[LetzteZugWoche]);
    EXPECT_TRUE(GleichePos(frei.Pos[EndWoche], daemon.Pos[LetzteZugWoche]));

    // The army that changes sides keeps its own history; its copy of the rebel realm is a
    // register entry of its own.
    TArmee weg = Armee(heer.Id), neu = Armee(Id(9, 'K', 'L', 2));
    // Five entries: the three armies made above, the free demons and the rebels' copy of army 2.
    EXPECT_EQ(ArmeeAnzahl(), 5u);
    EXPECT_NE(weg.Selbst, neu.Selbst);
    EXPECT_EQ(weg.Anzahl[EndWoche], 0);
    EXPECT_FALSE(HatFeld(weg.Pos[EndWoche]));
    EXPECT_EQ(weg.Anzahl[LetzteZugWoche], heer.Anzahl[LetzteZugWoche]);
    EXPECT_TRUE(GleichePos(weg.Pos[3], heer.Pos[3]));
    EXPECT_EQ(neu.Id, Id(9, 'K', 'L', 2));
    for (int w = StartWoche; w < EndWoche; ++w) {
        // Unlike the freed demons with -1, the rebels' copy holds 0 in every week before EndWoche.
        EXPECT_EQ(neu.Anzahl[w], 0);
        EXPECT_FALSE(HatFeld(neu.Pos[w]));
    }
    EXPECT_EQ(neu.Anzahl[EndWoche], heer.Anzahl[LetzteZugWoche]);
    EXPECT_TRUE(GleichePos(neu.Pos[EndWoche], heer.Pos[LetzteZugWoche]));
    // 114 is 100 + 14, the value NeueArmee gave to week 14.
    EXPECT_EQ(Armee(Id(Eigen, 'K', 'L', 4)).Anzahl[EndWoche], 114); // untouched
}

// The rebel army 09.R.M 1 already exists, so a join line naming it must not create a second entry.
TEST_F(ErgebnisReich, RevoltLinesThatChangeNothing) {
    const TArmee heer = NeueArmee(Id(Eigen, 'K', 'L', 2));
    const TArmee rebell = NeueArmee(Id(9, 'R', 'M', 1));
    // The text tests the order of a revolt. Joins before the first accepted "Feld ... Reich" line
    // are ignored. A line without a realm, with realm 0 or with realm 500 names no rebel realm.
    // The line "Feld 3/3 Reich 9" then does name it.
    TErgebnisText text = Text("Revolte!!!\n"
                              // before the rebel realm is known, nobody can join it
                              "05.K.L 2 schließt sich der Rebellion an\n"
                              "Die Bevölkerung in 6/6 schließt sich der Rebellion an\n"
                              "Feld 2/2 ohne Reichsangabe\n"
                              "Feld 2/2 Reich 0\n"
                              "Feld 2/2 Reich 500\n"
                              "Feld 3/3 Reich 9\n"
                              // an army of the rebel realm itself, one that is not there
                              "09.R.M 1 schließt sich der Rebellion an\n"
                              "05.K.L 7 schließt sich der Rebellion an\n"
                              "05.K.L schließt sich der Rebellion an\n"
                              "Revolte Ende\n");
    LeseRevolte(text);
    EXPECT_EQ(FeldBei(6, 6).Reich, 0);
    EXPECT_EQ(FeldBei(2, 2).Reich, 0);
    EXPECT_EQ(BauBei(2, 2).Typ, Bau::Leer);
    // 3/3 belongs to realm 9 because its line was the first that named a valid rebel realm.
    EXPECT_EQ(FeldBei(3, 3).Reich, 9);
    // Neither the rebels' own army, nor the missing army 7, nor a line without a number adds an
    // entry.
    EXPECT_EQ(ArmeeAnzahl(), 2u);
    EXPECT_EQ(Armee(heer.Id).Anzahl[EndWoche], heer.Anzahl[EndWoche]);
    EXPECT_EQ(Armee(rebell.Id).Anzahl[EndWoche], rebell.Anzahl[EndWoche]);
    EXPECT_EQ(Armee(rebell.Id).Anzahl[StartWoche], rebell.Anzahl[StartWoche]);
}

// Each line differs from an accepted end event in one piece: the verb, the missing realm, "bei" in
// place of the position, the realm 200, "gebannt", an army that does not exist, or an id that is
// cut off.
TEST_F(ErgebnisReich, EndEventsThatChangeNothing) {
    const TArmee frei = NeueArmee(Id(0, 'D', 'M', 3));
    const TArmee daemon = NeueArmee(Id(Eigen, 'D', 'M', 4));
    TErgebnisText text = Text("Das Feld 3/4 ist an Reich 7 gefallen\n"
                              "Das Feld 3/4 ist verloren\n"
                              "Das Feld bei 3/4 ist an Reich 7 verloren\n"
                              "Das Feld 3/4 ist an Reich 200 verloren\n"
                              "Die Dämonen 05.D.M 4 sind gebannt\n"
                              "Die Dämonen 05.D.M 9 sind frei\n"
                              "Die Dämonen 05.D. sind frei\n"
                              "Die Dämonen sind frei\n"
                              // demons of realm 0 are free already
                              "Die Dämonen 00.D.M 3 sind frei\n"
                              "Sichtungen auf eigenem Gebiet:\n");
    LeseEndeEreignisse(text);
    EXPECT_EQ(FeldBei(3, 4).Reich, 0);
    // Still two armies, so none of the demon lines made a free army, and the realm-0 demons stay
    // as they were.
    EXPECT_EQ(ArmeeAnzahl(), 2u);
    EXPECT_EQ(Armee(daemon.Id).Anzahl[EndWoche], daemon.Anzahl[EndWoche]);
    EXPECT_EQ(Armee(frei.Id).Anzahl[EndWoche], frei.Anzahl[EndWoche]);
    EXPECT_EQ(Armee(frei.Id).Anzahl[5], frei.Anzahl[5]);

    // Without a revolt the revolt reader reads the ending line again and stops there.
    LeseRevolte(text);
    // The text ended with the "Sichtungen" line. After the revolt reader, no line is left, and
    // that line was not written to the file.
    EXPECT_EQ(NaechsteZeile(text), "");
    EXPECT_TRUE(TextEnde(text));
    EXPECT_EQ(t.Lies(ErgebnisDatei).find("Sichtungen"), std::string::npos);
}

// Realm numbers run from 0 (nobody) to 100. A field owner beyond is not written, rather than
// stored as some other realm; the rebels need a realm that is somebody.
TEST_F(ErgebnisReich, FieldOwnersAtTheLimitsOfTheRealmNumbers) {
    // genommen says whether field owners take the number; rebellen says whether it founds a rebel
    // capital.
    struct Fall {
        int32_t reich;
        bool genommen, rebellen;
    };
    // Realm 0 may own a field but cannot found a rebel realm. The numbers -1, 101 and 127 are
    // taken nowhere.
    const Fall faelle[] = {{-1, false, false}, {0, true, false},    {1, true, true},
                           {100, true, true},  {101, false, false}, {127, false, false}};
    for (const Fall& f : faelle) {
        const std::string n = std::to_string(f.reich);
        TestSitzung frisch;
        Welt(frisch);
        // Three fields are preset to realm 9, one for each reader, so a rejected number shows as a
        // 9 that stays.
        for (int i = 2; i <= 4; ++i) {
            TFeld feld = FeldBei(i, i);
            feld.Reich = 9;
            SetzeFeld(i, i, feld);
        }
        // The same number goes through three paths: a start line on 2/2, an end event on 3/3 and a
        // revolt capital on 4/4.
        StartZeile("Feld 2/2 jetzt Reich " + n);
        TErgebnisText text =
            Text("Das Feld 3/3 ist an Reich " + n + " verloren\nRevolte!!!\n" + "Feld 4/4 Reich " +
                 n + " ist die neue Hauptstadt\nRevolte Ende\n");
        LeseEndeEreignisse(text);
        LeseRevolte(text);
        EXPECT_EQ(FeldBei(2, 2).Reich, f.genommen ? f.reich : 9) << n;
        EXPECT_EQ(FeldBei(3, 3).Reich, f.genommen ? f.reich : 9) << n;
        EXPECT_EQ(FeldBei(4, 4).Reich, f.rebellen ? f.reich : 9) << n;
        EXPECT_EQ(BauBei(4, 4).Typ, f.rebellen ? Bau::Hauptstadt : Bau::Leer) << n;
    }
}

// The text's last line has no line end. The end-event reader does not apply it or copy it, so 2/2
// keeps realm 0.
TEST_F(ErgebnisReich, TheLastLineOfTheTextEndsTheSectionUnread) {
    TErgebnisText text = Text("Das Feld 1/1 ist an Reich 7 verloren\n"
                              "Das Feld 2/2 ist an Reich 7 verloren");
    LeseEndeEreignisse(text);
    EXPECT_EQ(FeldBei(1, 1).Reich, 7);
    EXPECT_EQ(FeldBei(2, 2).Reich, 0);
    EXPECT_EQ(t.Lies(ErgebnisDatei), Zeilen({"Das Feld 1/1 ist an Reich 7 verloren"}));
}

// ---------------------------------------------------------------------------------------------
// LeseErtraege

TEST_F(ErgebnisReich, Yields) {
    // Beforehand 3/4 is blessed and owned by realm 2. The yield entry must give it to the own
    // realm and remove the blessing, because it has no "^".
    TFeld gesegnet = FeldBei(3, 4);
    gesegnet.Gesegnet = 1;
    gesegnet.Reich = 2;
    SetzeFeld(3, 4, gesegnet);
    const TFeld vorher = FeldBei(9, 9);
    // The line "Die Erträge deiner Felder:" counts as the heading. An indented item line is read
    // after its spaces, and the line "Ende der Erträge" ends the section.
    TErgebnisText text = Text("Die Erträge deiner Felder:\n"
                              "[3/4 hwa 80] [5/6 tla^ 60]  [7/8 xyz 20] [] [9/9 tla]\n"
                              "  [1/1 tla 200] [^-2/3 was 7]\n"
                              "[2/2 tla 50] [9/9 tla 1\n"
                              "Ende der Erträge\n"
                              "[4/4 tla 10]\n");
    LeseErtraege(text);

    TFeld a = FeldBei(3, 4);
    EXPECT_EQ(a.Gelaende, Gel::Wald);
    EXPECT_EQ(a.Hoehe, 2);
    EXPECT_EQ(a.Ertrag, 80);
    EXPECT_EQ(a.Reich, Eigen);
    // A "^" after the terrain letters, as in "tla^", or before the position, as in "[^-2/3 ...]",
    // marks the field blessed.
    EXPECT_EQ(a.Gesegnet, 0); // no "^": the blessing is gone
    TFeld b = FeldBei(5, 6);
    EXPECT_EQ(b.Gelaende, Gel::Ebene);
    EXPECT_EQ(b.Ertrag, 60);
    EXPECT_EQ(b.Gesegnet, 1);
    TFeld c = FeldBei(7, 8);
    EXPECT_EQ(c.Gelaende, Gel::Unbekannt);
    // Unknown terrain letters give Gel::Unbekannt and the height HoeheRand, but the yield is still
    // taken.
    EXPECT_EQ(c.Hoehe, HoeheRand);
    EXPECT_EQ(c.Ertrag, 20);
    TFeld d = FeldBei(-2, 3);
    EXPECT_EQ(d.Gelaende, Gel::Wasser);
    EXPECT_EQ(d.Ertrag, 7);
    EXPECT_EQ(d.Gesegnet, 1);
    EXPECT_EQ(FeldBei(2, 2).Ertrag, 50);
    // No yield, a yield the field cannot hold, an item cut off: not written.
    EXPECT_EQ(FeldBei(9, 9), vorher);
    // 200 is beyond 127, the most a field holds, so 1/1 gets no yield.
    EXPECT_EQ(FeldBei(1, 1).Ertrag, 0);
    // The section ended at the line that does not begin with "[".
    EXPECT_EQ(FeldBei(4, 4).Ertrag, 0);
    EXPECT_EQ(NaechsteZeile(text), "[4/4 tla 10]");
}

// A field holds yields of 0 to 127: an item outside is ignored as a whole, so the field keeps its
// realm as well, rather than being taken with a yield cut to seven bits.
TEST_F(ErgebnisReich, YieldsAtTheLimitsOfTheField) {
    // The old yield 9 and the old realm 2 stay when an entry is refused. Cut to seven bits, 128
    // would become 0 and 255 would become 127.
    struct Fall {
        const char* eintrag;
        bool genommen;
        uint8_t ertrag;
    };
    const Fall faelle[] = {
        {"[4/4 tla 0]", true, 0},   {"[4/4 tla 127]", true, 127}, {"[4/4 tla 128]", false, 9},
        {"[4/4 tla -1]", false, 9}, {"[4/4 tla 255]", false, 9},  {"[4/4 tla 256]", false, 9},
    };
    for (const Fall& f : faelle) {
        // Fresh world for each row, so an earlier row's write cannot mask this one.
        TestSitzung frisch;
        Welt(frisch);
        TFeld alt = FeldBei(4, 4);
        alt.Reich = 2;
        alt.Ertrag = 9;
        SetzeFeld(4, 4, alt);
        TErgebnisText text = Text(std::string("Erträge:\n") + f.eintrag + "\n\n");
        LeseErtraege(text);
        const TFeld neu = FeldBei(4, 4);
        EXPECT_EQ(neu.Ertrag, f.ertrag) << f.eintrag;
        EXPECT_EQ(neu.Reich, f.genommen ? Eigen : 2) << f.eintrag;
    }
}

// HOME.POS may name realm -1 (unknown): the yields are still taken, but the fields keep their
// realm instead of becoming realm 127 of a seven-bit cut.
TEST_F(ErgebnisReich, YieldsOfAnOwnRealmTheMapCannotHoldKeepTheFieldsRealm) {
    TestSitzung frisch;
    // The own realm is -1 here. RelPos is also given -1, so the test addresses the same field that
    // the reader writes.
    frisch.Welt(60, 40, -1, 20, 20);
    const TPosition p = RelPos(4, 4, -1);
    // The test only means something if 4/4 lies on the map.
    ASSERT_TRUE(HatFeld(p));
    TFeld alt = GetOFeld(p);
    alt.Reich = 7;
    SetOFeld(p, alt);
    TErgebnisText text = Text("Erträge:\n[4/4 tla 30]\n\n");
    LeseErtraege(text);
    EXPECT_EQ(GetOFeld(p).Ertrag, 30);
    EXPECT_EQ(GetOFeld(p).Reich, 7);
}

// Readers begin their heading search with the line read last. Without a heading the cursor goes
// back there, so the next read returns "Eine Zeile" again.
TEST_F(ErgebnisReich, YieldsWithoutTheirHeadingChangeNothing) {
    TErgebnisText text = Text("Eine Zeile\n[1/1 tla 50]\n");
    NaechsteZeile(text);
    LeseErtraege(text);
    // The item below was not taken because no yield heading came before it.
    EXPECT_EQ(FeldBei(1, 1).Ertrag, 0);
    EXPECT_EQ(NaechsteZeile(text), "Eine Zeile"); // the cursor is where the search began
}

// ---------------------------------------------------------------------------------------------
// LeseVertraege

TEST_F(ErgebnisReich, Treaties) {
    // Realm 20 holds a treaty before the section, and the test expects the section to clear it.
    SetVertrag(20, 2);
    ReichAnzahl() = 3;
    // "P" gives treaty value 2 and "A" gives 1. 99999 and -4 are outside the tables. The line "X"
    // ends the section, so "A: 30" is not read.
    TErgebnisText text = Text("Verträge:\n"
                              "P: 12\n"
                              "  A: 7\n"
                              "P: 99999\n"
                              "A: -4\n"
                              "X\n"
                              "A: 30\n");
    LeseVertraege(text);
    EXPECT_EQ(GetVertrag(12), 2);
    EXPECT_EQ(GetVertrag(7), 1);
    EXPECT_EQ(GetVertrag(20), 0);
    // The own realm's entry stays 2, which is also what the other treaty tests expect.
    EXPECT_EQ(GetVertrag(Eigen), 2);
    EXPECT_EQ(GetVertrag(30), 0);
    // Only realm numbers the tables hold raise the count.
    EXPECT_EQ(ReichAnzahl(), 12);
}

// Realm numbers run up to 100: a treaty with realm 100 raises the realm count to it, one with a
// number beyond is neither stored nor counted.
TEST_F(ErgebnisReich, TreatyRealmNumbersAtTheLimit) {
    // vertrag is the value expected for the realm, and anzahl the realm count afterwards, starting
    // from 3.
    struct Fall {
        const char* zeile;
        int32_t reich;
        uint8_t vertrag;
        int32_t anzahl;
    };
    // A number larger than the count raises the count to that number, as 4 and 99 do. 0 and
    // numbers beyond 100 leave it at 3.
    const Fall faelle[] = {
        {"P: 99", 99, 2, 99}, {"A: 100", 100, 1, 100}, {"P: 101", 101, 0, 3},
        {"A: 0", 0, 1, 3},    {"P: -1", -1, 0, 3},     {"A: 4", 4, 1, 4},
    };
    for (const Fall& f : faelle) {
        TestSitzung frisch;
        Welt(frisch);
        ReichAnzahl() = 3;
        TErgebnisText text = Text(std::string("Verträge:\n") + f.zeile + "\n\n");
        LeseVertraege(text);
        EXPECT_EQ(GetVertrag(f.reich), f.vertrag) << f.zeile;
        EXPECT_EQ(ReichAnzahl(), f.anzahl) << f.zeile;
    }
}

// The heading is directly followed by an empty line. Every treaty except the own realm's becomes
// 0, the count becomes 0, and "P: 4" after the empty line is not read.
TEST_F(ErgebnisReich, TreatiesHeadingFollowedByAnEmptyLineResetsThem) {
    SetVertrag(4, 1);
    SetVertrag(0, 2);
    TErgebnisText text = Text("Verträge\n\nP: 4\n");
    LeseVertraege(text);
    for (int i = 0; i <= MaxReich; ++i) EXPECT_EQ(GetVertrag(i), i == Eigen ? 2 : 0) << i;
    EXPECT_EQ(ReichAnzahl(), 0);

    // A fresh session for the second case, so the reset above cannot hide its result.
    TestSitzung t2;
    Welt(t2);
    SetVertrag(4, 1);
    // "Vertrag" without the ending is not taken as the heading, so the treaty with realm 4 stays.
    TErgebnisText ohne = Text("Vertrag\nP: 4\n");
    LeseVertraege(ohne);
    EXPECT_EQ(GetVertrag(4), 1);
    EXPECT_EQ(GetVertrag(Eigen), 2);
}

TEST_F(ErgebnisReich, TreatyLineWithoutANumberConcernsRealmZero) {
    // "A:" without a number is read as realm 0. The next line is still read as usual.
    TErgebnisText text = Text("Verträge\nA:\nP: 3\n\n");
    LeseVertraege(text);
    EXPECT_EQ(GetVertrag(0), 1);
    EXPECT_EQ(GetVertrag(3), 2);
}

// ---------------------------------------------------------------------------------------------
// LeseRuestkapazitaeten

TEST_F(ErgebnisReich, BuildingsAndCapacities) {
    // The existing temple has a name, state 2 and build time 4. The later lines must rename it,
    // set the build time to 0 because no "fertig in" follows, and keep its state.
    TBauwerk tempel = LeerBauwerk;
    tempel.Pos = Rel(1, 1);
    tempel.Typ = Bau::Tempel;
    tempel.Name = "Alt";
    tempel.Zustand = 2;
    tempel.Bauzeit = 4;
    SetBauwerk(tempel);
    // Building lines come first, then an empty line and the capacities heading. The type can be
    // two words ("Erleuchtete Stadt"). A line with an unreadable build time, no position or no
    // known type stores nothing. A line behind "#$X" is still read as a city.
    TErgebnisText text = Text("Neubau Burg Nordwacht in 10/12 fertig in 3 Wochen\n"
                              "  Bau Tempel Hain des Lichts in 1/1\n"
                              "#$X Stadt Falsch in 2/2\n"
                              "Bau Mine Tief in 5/5 in xx\n"
                              "Bau Erleuchtete Stadt Glanz in 6/6\n"
                              "Bau leer Nichts in 8/8\n"
                              "Bau Turm Hoch in 8/8\n"
                              "Bau Festung Ohne Ort\n"
                              "\n"
                              "Rüstkapazitäten:\n"
                              "Burg Nordwacht: 10/12 500 (leicht)\n"
                              "  Stadt Ohne Position: 500\n"
                              "Tempel Hain des Lichts: 1/1 200\n"
                              "Erleuchtete Stadt Glanz: 6/6 300 (Ruine)\n"
                              "Festung Trutz: 7/7 800 (s\n"
                              "Hauptstadt: 0/0 1000 (x)\n"
                              "Mine Ohne Doppelpunkt 9/9 10\n"
                              "\n"
                              "Mine Danach: 9/9 10\n");
    LeseRuestkapazitaeten(text);

    // Building lines go to ERGEBNIS.DAT untrimmed; the heading and the empty line do not.
    EXPECT_EQ(t.Lies(ErgebnisDatei),
              Zeilen({"Neubau Burg Nordwacht in 10/12 fertig in 3 Wochen",
                      "  Bau Tempel Hain des Lichts in 1/1", "#$#X Stadt Falsch in 2/2",
                      "Bau Mine Tief in 5/5 in xx", "Bau Erleuchtete Stadt Glanz in 6/6",
                      "Bau leer Nichts in 8/8", "Bau Turm Hoch in 8/8", "Bau Festung Ohne Ort"}));

    TBauwerk burg = BauBei(10, 12);
    EXPECT_EQ(burg.Typ, Bau::Burg);
    EXPECT_EQ(burg.Name, "Nordwacht");
    EXPECT_EQ(burg.Bauzeit, 3);
    EXPECT_EQ(burg.Ruestung, 500);
    EXPECT_EQ(burg.Zustand, 1);
    // A building still under construction is in the register but not yet on its field.
    EXPECT_EQ(FeldBei(10, 12).Bauwerk, Bau::Leer); // still being built
    TBauwerk hain = BauBei(1, 1);
    EXPECT_EQ(hain.Name, "Hain des Lichts");
    EXPECT_EQ(hain.Bauzeit, 0);
    EXPECT_EQ(hain.Ruestung, 200);
    EXPECT_EQ(hain.Zustand, 2); // no "(": the state stays
    EXPECT_EQ(BauBei(2, 2).Typ, Bau::Stadt);
    EXPECT_EQ(BauBei(2, 2).Name, "Falsch");
    EXPECT_EQ(BauBei(5, 5).Typ, Bau::Leer); // build time unreadable: not stored
    TBauwerk glanz = BauBei(6, 6);
    EXPECT_EQ(glanz.Typ, Bau::Erleuchtet);
    EXPECT_EQ(glanz.Name, "Glanz");
    EXPECT_EQ(glanz.Ruestung, 300);
    // "(Ruine)" gives state 3 on the building and on its field. "(leicht)" gives 1, "(s" gives 2
    // and "(x)" gives 0.
    EXPECT_EQ(glanz.Zustand, 3);
    EXPECT_EQ(FeldBei(6, 6).Bauwerk, Bau::Erleuchtet);
    EXPECT_EQ(FeldBei(6, 6).Zustand, 3);
    EXPECT_EQ(BauBei(8, 8).Typ, Bau::Leer);
    // A capacity line with a position but no building line before it creates the building.
    TBauwerk trutz = BauBei(7, 7);
    EXPECT_EQ(trutz.Typ, Bau::Festung);
    EXPECT_EQ(trutz.Name, "Trutz");
    EXPECT_EQ(trutz.Zustand, 2);
    TBauwerk haupt = BauBei(0, 0);
    EXPECT_EQ(haupt.Typ, Bau::Hauptstadt);
    EXPECT_EQ(haupt.Name, "");
    EXPECT_EQ(haupt.Ruestung, 1000);
    EXPECT_EQ(haupt.Zustand, 0);
    // A capacity line without ":" is not taken.
    EXPECT_EQ(BauBei(9, 9).Typ, Bau::Leer);
    // Six buildings: castle, temple, city, enlightened city, fortress and capital.
    EXPECT_EQ(BauwerkAnzahl(), 6u);
    // The empty line ended the capacity section, so the next read returns the line after it.
    EXPECT_EQ(NaechsteZeile(text), "Mine Danach: 9/9 10");
}

TEST_F(ErgebnisReich, CapacityLineOfACastle) {
    // The heading is accepted without ":". The capacity line alone creates the castle, and nothing
    // is copied to the file.
    TErgebnisText text = Text("Rüstkapazitäten\nBurg Nordwacht: 10/12 500 (leicht)\n\n");
    LeseRuestkapazitaeten(text);
    TBauwerk b = BauBei(10, 12);
    EXPECT_EQ(b.Typ, Bau::Burg);
    EXPECT_EQ(b.Ruestung, 500);
    EXPECT_EQ(b.Zustand, 1);
    EXPECT_EQ(t.Lies(ErgebnisDatei), "");
}

TEST_F(ErgebnisReich, BuildingLinesWithoutCapacitiesRunToTheEnd) {
    // Without a capacities heading the building lines run to the end of the text. Unlike the end
    // events, the last line counts here even though it has no line end.
    TErgebnisText text = Text("Bau Mine Tief in 5/5\nBau Burg Letzte in 4/4");
    LeseRuestkapazitaeten(text);
    EXPECT_EQ(BauBei(5, 5).Typ, Bau::Mine);
    EXPECT_EQ(BauBei(4, 4).Typ, Bau::Burg); // the last line of the text counts here
    EXPECT_EQ(t.Lies(ErgebnisDatei), Zeilen({"Bau Mine Tief in 5/5", "Bau Burg Letzte in 4/4"}));
}

// ---------------------------------------------------------------------------------------------
// LeseKonto and LeseAbgabe

TEST_F(ErgebnisReich, TreasuryAccountAndDeadline) {
    // The treasury keeps everything after " : ", trailing space included. The account replaces
    // "Mark" with "DM". The deadline takes the text after "zum" up to "!", without its leading
    // spaces.
    TErgebnisText text = Text("Reichsschatz : 12.345 Goldstücke \n"
                              "Kontostand : 17,50 Mark\n"
                              "Abgabe des nächsten Zuges bis zum  3. März 2024 !! pünktlich\n");
    LeseKonto(text);
    LeseAbgabe(text);
    EXPECT_EQ(t.Lies(ErgebnisDatei), Zeilen({"#$SCHATZ=12.345 Goldstücke ", "#$KONTO=17,50 DM",
                                             "#$ABGABE=3. März 2024 "}));
    // Stored values are in the code page, hence the conversion of the expectation.
    EXPECT_EQ(HoleWert("SCHATZ"), Utf8ToCp("12.345 Goldstücke "));
    EXPECT_EQ(HoleWert("ABGABE"), Utf8ToCp("3. März 2024 "));
}

TEST_F(ErgebnisReich, AccountAndDeadlineEdgeCases) {
    struct Fall {
        const char* text;
        const char* datei;
    };
    // Each row is a text and the exact file contents that follow it. A deadline line without "zum"
    // writes nothing. With no "!", the rest of the line is taken, and "zum!" gives an empty value.
    const Fall faelle[] = {
        {"Kontostand :\n", "#$KONTO= DM\r\n"},
        {"Kontostand\n", "#$KONTO= DM\r\n"},
        {"Reichsschatz\n", "#$SCHATZ=\r\n"},
        {"Abgabe bis Freitag!\n", ""},
        {"Abgabe zum 5.5.\n", "#$ABGABE=5.5.\r\n"},
        {"Abgabe zum!\n", "#$ABGABE=\r\n"},
        {"Kein Wert hier\n", ""},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        // Fresh session for each row, so the file holds only that row's lines.
        TestSitzung frisch;
        Welt(frisch);
        TErgebnisText text = Text(f.text);
        LeseKonto(text);
        LeseAbgabe(text);
        EXPECT_EQ(frisch.Lies(ErgebnisDatei), f.datei) << f.text;
    }
}

// Each reader finds its heading on the line that ended the reader before. "Verträge:" ends the
// yields, the empty line ends the treaties, and "Reichsschatz" ends the capacities.
TEST_F(ErgebnisReich, ReadersInTheirOrderFindTheirHeadingsOnTheLineThatEndedTheOneBefore) {
    TErgebnisText text = Text("Erträge:\n"
                              "[1/1 tla 40]\n"
                              "Verträge:\n"
                              "P: 8\n"
                              "\n"
                              "Neubau Burg Eck in 2/2\n"
                              "Rüstkapazitäten:\n"
                              "Burg Eck: 2/2 90\n"
                              "Reichsschatz : 500\n");
    LeseErtraege(text);
    LeseVertraege(text);
    LeseRuestkapazitaeten(text);
    LeseKonto(text);
    EXPECT_EQ(FeldBei(1, 1).Ertrag, 40);
    EXPECT_EQ(GetVertrag(8), 2);
    EXPECT_EQ(BauBei(2, 2).Ruestung, 90);
    EXPECT_EQ(HoleWert("SCHATZ"), "500");
}

// ---------------------------------------------------------------------------------------------
// Failure handling and hostile input

TEST_F(ErgebnisReich, ResultStoreThatCannotBeWrittenIsReportedAndTheWorldStillChanges) {
    // A directory at the file's path makes every write to it fail.
    ASSERT_EQ(::mkdir(ErgebnisDatei, 0755), 0);
    TErgebnisText text = Text("Das Feld 1/1 ist an Reich 7 verloren\nRevolte!!!\n");
    LeseEndeEreignisse(text);
    EXPECT_EQ(FeldBei(1, 1).Reich, 7);
    // The failure gives exactly one console message starting with "FEHLER: ", and the I/O error
    // count stays 0.
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_EQ(t.s.konsole.meldungen[0].rfind("FEHLER: ", 0), 0u);
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
}

// Calls the readers in the order in which their sections follow each other in a result.
void AlleLeser(TErgebnisText& text) {
    LeseEndeEreignisse(text);
    LeseRevolte(text);
    LeseErtraege(text);
    LeseVertraege(text);
    LeseRuestkapazitaeten(text);
    LeseKonto(text);
    LeseAbgabe(text);
}

TEST_F(ErgebnisReich, EmptyAndMissingTextsChangeNothing) {
    const TFeld vorher = FeldBei(0, 0);
    TErgebnisText leer = Text("");
    AlleLeser(leer);
    // A default-built text that was never loaded must leave everything unchanged, just like an
    // empty one.
    TErgebnisText ungeladen;
    AlleLeser(ungeladen);
    EXPECT_EQ(FeldBei(0, 0), vorher);
    EXPECT_EQ(BauwerkAnzahl(), 0u);
    EXPECT_EQ(GetVertrag(Eigen), 2);
    EXPECT_EQ(t.Lies(ErgebnisDatei), "");
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST_F(ErgebnisReich, HostileLinesNeitherCrashNorHang) {
    NeueArmee(Id(Eigen, 'D', 'M', 3));
    // Each line goes through StartZeile on its own and is also part of one text behind the three
    // headings. Numbers outside 32 bits, cut lines and missing pieces are all covered.
    const std::vector<std::string> zeilen = {
        "Weltentor 99999999999999999999 von 2147483647/-2147483648 nach 9/9 Code -1",
        "Weltentor 5 von -2147483648/2147483647 nach 2147483647/1 Code 99999999999",
        "Feld 99999999999/3 jetzt Reich 99999999999",
        "Feld",
        "Feld jetzt",
        "Weltentor",
        Utf8ToCp("geändert in"),
        Utf8ToCp("x geändert in 1/1 ("),
        Utf8ToCp("geändert in 1/"),
        std::string("Feld 1/1 \0 gesegnet", 19),
        "Das Feld",
        "Das Feld 1/",
        Utf8ToCp("Die Dämonen"),
        Utf8ToCp("Die Dämonen 05."),
        Utf8ToCp("Die Dämonen ??.D.M ??? frei"),
        "[",
        "[]",
        "[[",
        "[^",
        "[1/1 tla 5",
        "[1/1 tla 2147483648]",
        "Burg",
        "Burg : 1/1 99999999999 (",
        "Burg X in 1/1 in",
        "x Hauptstadt in",
        "P",
        "A",
        "A:99999999999",
        "Abgabe zum",
        "Kontostand",
        "Reichsschatz",
        "Revolte!!!",
        "Feld 0/0 Reich 9",
        "sich der Rebellion an in",
        "05.D.M 3 schließt sich der Rebellion an"};
    std::string alles = Utf8ToCp("Erträge\nVerträge\nRüstkapazitäten\n");
    for (const std::string& z : zeilen) {
        StartZeile(z);
        alles += z + "\n";
    }
    // Every seventh prefix length, from 0 to the whole text, so lines and items are cut at many
    // places.
    for (size_t schnitt = 0; schnitt <= alles.size(); schnitt += 7) {
        TErgebnisText text;
        std::string teil = WinToDos(alles.substr(0, schnitt));
        // The text is filled by hand, with its data, its size and its loaded mark, so the cut
        // prefix is read exactly as it is.
        text.Daten.assign(teil.begin(), teil.end());
        text.Groesse = static_cast<int32_t>(teil.size());
        text.geladen = true;
        // Set back to 0 for each cut, so every run starts from the same session state.
        t.s.ergebnis.ZeilenStart = 0;
        AlleLeser(text);
        // The cursor must never pass the end of the data, whatever the cut.
        EXPECT_LE(text.LesePos, text.Groesse);
    }
    // No accepted line may have stored a realm beyond MaxReich, either in the count or on any
    // field.
    EXPECT_LE(ReichAnzahl(), MaxReich);
    for (int y = 0; y < Welt1().Hoehe; ++y)
        for (int x = 0; x < Welt1().Breite; ++x) EXPECT_LE(GetOFeld(x, y).Reich, MaxReich);
}

TEST_F(ErgebnisReich, RandomTextsNeitherCrashNorHang) {
    NeueArmee(Id(Eigen, 'K', 'L', 1));
    const std::vector<std::string> teile = {"Feld ",
                                            "Das Feld ",
                                            "Weltentor ",
                                            "von ",
                                            "nach ",
                                            "Code ",
                                            "jetzt ",
                                            "Reich ",
                                            "gesegnet ",
                                            Utf8ToCp("geändert "),
                                            "in ",
                                            " in ",
                                            "(",
                                            ")",
                                            "-",
                                            "S",
                                            "[",
                                            "]",
                                            "^",
                                            "tla ",
                                            "xyz ",
                                            "1/1 ",
                                            "-3/2 ",
                                            "12 ",
                                            "/",
                                            ":",
                                            "!",
                                            "zum ",
                                            "frei ",
                                            Utf8ToCp("Die Dämonen "),
                                            "05.K.L 1 ",
                                            "Revolte!!!",
                                            "Revolte Ende",
                                            "\n",
                                            "\n",
                                            "\n",
                                            "\r\n",
                                            "\t",
                                            "Sichtungen auf eigenem ",
                                            Utf8ToCp("Erträge"),
                                            Utf8ToCp("Verträge"),
                                            Utf8ToCp("Rüstkapazitäten"),
                                            "P: ",
                                            "A: ",
                                            "Burg ",
                                            "Hauptstadt ",
                                            "Reichsschatz ",
                                            "Kontostand ",
                                            "Abgabe ",
                                            "sich der Rebellion an ",
                                            "#$",
                                            "99999999999 ",
                                            "\xff"};
    // Fixed seed, so the 300 texts are the same in every run and a failing round can be
    // reproduced.
    std::mt19937 zufall(4711);
    for (int runde = 0; runde < 300; ++runde) {
        std::string s;
        // Between 0 and 79 pieces per text, so the empty text is possible too.
        const int n = static_cast<int>(zufall() % 80);
        for (int i = 0; i < n; ++i) s += teile[zufall() % teile.size()];
        TErgebnisText text;
        s = WinToDos(s);
        text.Daten.assign(s.begin(), s.end());
        text.Groesse = static_cast<int32_t>(s.size());
        text.geladen = true;
        t.s.ergebnis.ZeilenStart = 0;
        AlleLeser(text);
        size_t start = 0, ende;
        // Every full line of the text also goes through StartZeile. The part after the last line
        // end is left out.
        while ((ende = s.find('\n', start)) != std::string::npos) {
            StartZeile(s.substr(start, ende - start));
            start = ende + 1;
        }
        ASSERT_LE(text.LesePos, text.Groesse) << runde;
    }
    EXPECT_LE(ReichAnzahl(), MaxReich);
    // Random texts must not produce any console message.
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST_F(ErgebnisReich, AYieldLineOfManyItemsTakesLinearTime) {
    std::string zeile;
    const int anzahl = 300000;
    // The position i % 9 runs over 0/1 to 8/1, so the field 8/1 ends with the yield 30.
    for (int i = 0; i < anzahl; ++i) zeile += "[" + std::to_string(i % 9) + "/1 tla 30] ";
    TErgebnisText text = Text("Erträge\n" + zeile + "\n\n");
    auto start = std::chrono::steady_clock::now();
    LeseErtraege(text);
    // The elapsed time is measured around the reader alone, and the bound scales with Zeitfaktor.
    auto dauer = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(FeldBei(8, 1).Ertrag, 30);
    // Shortening the line from its front for every item would move gigabytes here.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(dauer).count(), 10 * Zeitfaktor);
}

} // namespace
