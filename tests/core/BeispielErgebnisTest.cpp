// The sample turn result of the sample world (beispiel/Ergebnis.txt), evaluated on a copy of the
// sample world: every section of the result must reach the world, the key store and the message
// store, and the result must fit the sample map (it changes no field it does not report).
#include "TestSitzung.h"

#include "app/Programm.h"
#include "result/Ergebnis.h"
#include "result/Nachrichten.h"
#include "tools/ListTool.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both LeseErgebnis and t.Lies take this same relative name, so they both see the copy that
// KopiereBeispiel placed.
const char* const ErgebnisName = "Ergebnis.txt";

// fs::copy with default options throws if a target name already exists, so call this at most once
// per session.
void KopiereBeispiel(const TestSitzung& t) {
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
}

// Copies the sample world, starts the program on it and evaluates the sample result.
void Auswerten(const TestSitzung& t) {
    // The copy must come before ProgrammStart, which loads the world from these files.
    KopiereBeispiel(t);
    // A failing ASSERT in this void helper only leaves the helper; the calling test goes on and
    // reports the failure at its end.
    ASSERT_TRUE(ProgrammStart({}));
    ASSERT_TRUE(LeseErgebnis(ErgebnisName));
}

// The parsed position has both absolute X/Y, used below to index the map snapshot, and RelX/RelY,
// which PosText prints.
TPosition Pos(const char* text) {
    return PosAus(text);
}

// Prints own-realm coordinates, or "-" when there is no field; H.L 1 in week 0, for example, gives
// "0/0".
std::string PosText(const TPosition& p) {
    if (!HatFeld(p)) return "-";
    return std::to_string(p.RelX) + "/" + std::to_string(p.RelY);
}

TArmeeId Id(const char* text) {
    return IdAus(text);
}

// An army missing from the register leaves a default TArmee whose Id.Nr is 0. EXPECT_NE does not
// stop the test, so the checks that follow run on that empty army.
TArmee Armee(const char* text) {
    TArmee a;
    GetArmee(Id(text), a);
    EXPECT_NE(a.Id.Nr, 0) << text << " is not in the register";
    return a;
}

// The return value of PosBauwerk is ignored; where no building exists, the checks compare against
// whatever b was left holding.
TBauwerk BauwerkBei(const char* pos) {
    TBauwerk b;
    PosBauwerk(Pos(pos), b);
    return b;
}

// Only whole lines count, not substrings, so the event texts below must match their lines exactly.
bool Enthaelt(const std::vector<std::string>& zeilen, const std::string& text) {
    for (const std::string& z : zeilen)
        if (z == text) return true;
    return false;
}

} // namespace

TEST(BeispielErgebnis, IsADosTextWithCrLf) {
    TestSitzung t;
    KopiereBeispiel(t);
    const std::string roh = t.Lies(ErgebnisName);
    ASSERT_GT(roh.size(), 10000u);
    size_t lf = 0;
    // Every LF must follow a CR; i > 0 keeps a leading LF from reading before the buffer.
    for (size_t i = 0; i < roh.size(); ++i)
        if (roh[i] == '\n') {
            ++lf;
            EXPECT_TRUE(i > 0 && roh[i - 1] == '\r') << "line end without CR at byte " << i;
        }
    EXPECT_GT(lf, 500u);
    // Umlauts in the DOS code page (ü is 129), none in the Windows code page (ü is 252).
    EXPECT_NE(roh.find(WinToDos(W("Rüstkapazitäten:"))), std::string::npos);
    EXPECT_EQ(roh.find(W("ü")), std::string::npos);
    // The side files of the sample are checked in the same way: they must be non-empty and hold no
    // Windows-code-page Ö.
    for (const char* name : {"Reiche.txt", "Kultur07.txt", "Kultur12.txt"}) {
        const std::string datei = t.Lies(name);
        EXPECT_FALSE(datei.empty()) << name;
        EXPECT_EQ(datei.find(W("Ö")), std::string::npos) << name;
    }
}

TEST(BeispielErgebnis, HeaderKeysAndEventsOfEveryWeek) {
    TestSitzung t;
    Auswerten(t);
    const struct {
        const char* schluessel;
        const char* wert;
    } werte[] = {{"ERGEBNIS", "Ergebnis.txt"},
                 {"WELT", "Beispiel"},
                 {"SPIELER", "Ida Falkner"},
                 {"SPIELZUG", "12"},
                 {"JAHR", "3"},
                 {"JAHRESZEIT", "Sommer"},
                 {"SCHATZ", "18450 Gold"},
                 {"KONTO", "23,50 DM"},
                 {"ABGABE", "02.08.1997, 18 Uhr"},
                 {"NACHRICHTEN", "n0-1n3-1n12-2n"},
                 {"AN_ALLE", "n3-1n21-1n"},
                 {"GERÜCHTE", "3"}};
    // Keys go through W because GERÜCHTE contains an umlaut.
    for (const auto& w : werte) EXPECT_EQ(HoleWert(W(w.schluessel)), w.wert) << w.schluessel;
    EXPECT_EQ(SpielerInfo().ReichNr, 7);
    EXPECT_EQ(SpielerInfo().ReichName, "Velmor");

    // Indexed directly by week number, so StartWoche through EndWoche must lie inside the Wochen
    // slots.
    std::vector<std::vector<std::string>> woche(Wochen);
    for (int w = StartWoche; w <= EndWoche; ++w) {
        ASSERT_TRUE(ZeigeEreignisse(w, woche[w])) << "week " << w;
        EXPECT_FALSE(woche[w].empty()) << "week " << w;
    }
    // Week 0 holds the start report from both sides of the "Spielzug:" line.
    EXPECT_TRUE(Enthaelt(woche[StartWoche], "Weltentor 417 von 4/3 nach 14/-5 Code 93"));
    EXPECT_TRUE(Enthaelt(woche[StartWoche], W("Karte: Wall geändert in -6/1 (-W----)")));
    EXPECT_TRUE(Enthaelt(woche[7], "03.R.S   2 wurde aufgerieben."));
    EXPECT_TRUE(Enthaelt(woche[9], W("21.D.N   2: Neue Stärke: 430")));
    // Week 14: end events, the revolt report, then the building lines.
    ASSERT_GE(woche[EndWoche].size(), 3u);
    // The end-of-turn block starts with its heading as the first line of week EndWoche, and its
    // last line is a building line.
    EXPECT_EQ(woche[EndWoche][0], "Zum Ende des Zuges:");
    EXPECT_TRUE(Enthaelt(woche[EndWoche], "Revolte!!!"));
    EXPECT_TRUE(Enthaelt(woche[EndWoche], "K.M   6 " + W("schließt sich der Rebellion an.")));
    EXPECT_EQ(woche[EndWoche].back(), "- Burg Altwacht in -8/-2");
}

TEST(BeispielErgebnis, OwnArmiesForEveryWeekOnFieldsTheyCanEnter) {
    TestSitzung t;
    Auswerten(t);
    for (const char* name : {"H.L 1", "H.L 2", "R.M 3", "K.L 4", "S.M 1"}) {
        const TArmee a = Armee(name);
        // The kind is read from the id alone. The land rule below expects ships on non-land fields
        // and all other armies on land.
        const bool schiff = IstSchiff(a.Id);
        for (int w = StartWoche; w <= EndWoche; ++w) {
            SCOPED_TRACE(std::string(name) + " week " + std::to_string(w));
            EXPECT_GT(a.Anzahl[w], 0);
            ASSERT_TRUE(HatFeld(a.Pos[w]));
            const TFeld f = GetOFeld(a.Pos[w]);
            // Land means a terrain code of at least Ebene that is not Unbekannt.
            const bool land = f.Gelaende >= Gel::Ebene && f.Gelaende != Gel::Unbekannt;
            EXPECT_EQ(land, !schiff) << GelaendeCode(f.Gelaende, f.Hoehe);
        }
    }
    const TArmee h1 = Armee("H.L 1");
    EXPECT_EQ(PosText(h1.Pos[StartWoche]), "0/0");
    EXPECT_EQ(PosText(h1.Pos[EndWoche]), "-7/0");
    EXPECT_EQ(h1.Anzahl[6], 1200);
    EXPECT_EQ(h1.Anzahl[7], 1150); // loss line of week 7
    EXPECT_EQ(h1.EndWert, 1092);
    EXPECT_EQ(PosText(h1.Ziel), "0/0");
    EXPECT_EQ(Armee("H.L 2").Anzahl[9], 520);
    EXPECT_EQ(PosText(Armee("H.L 2").Ziel), "1/-4");
    EXPECT_EQ(Armee("R.M 3").Anzahl[3], 300);
    EXPECT_EQ(Armee("R.M 3").Anzahl[4], 280);
    EXPECT_FALSE(HatFeld(Armee("K.L 4").Ziel));

    // K.L 5 is carried by the ship in weeks 0 to 4 and from week 10 on, and raids the coast of
    // Sarkand in between.
    const TArmee k5 = Armee("K.L 5");
    const TArmee s1 = Armee("S.M 1");
    EXPECT_EQ(k5.Transport, s1.Id);
    EXPECT_EQ(s1.Transport, k5.Id);
    for (int w = StartWoche; w <= EndWoche; ++w) {
        SCOPED_TRACE("K.L 5 week " + std::to_string(w));
        // A carried army has no field of its own, so only weeks 5 to 9 ashore give K.L 5 a
        // position.
        const bool anLand = w >= 5 && w <= 9;
        EXPECT_EQ(HatFeld(k5.Pos[w]), anLand);
        // The strength is 400 through week 6 and drops to 380 from week 7 on.
        EXPECT_EQ(k5.Anzahl[w], w < 7 ? 400 : 380);
        if (anLand) {
            EXPECT_EQ(GetOFeld(k5.Pos[w]).Reich, 21);
        }
    }
    EXPECT_EQ(k5.EndWert, 323);
    // The carried army's end terrain stays unknown, while its ship reports deep sea.
    EXPECT_EQ(k5.EndGelaende, Gel::Unbekannt);
    EXPECT_EQ(s1.EndGelaende, Gel::Tiefsee);
}

TEST(BeispielErgebnis, ForeignUnknownFreedAndRebelArmies) {
    TestSitzung t;
    Auswerten(t);
    const TArmee rs2 = Armee("03.R.S 2");
    EXPECT_EQ(rs2.Anzahl[5], 250);
    EXPECT_EQ(PosText(rs2.Pos[6]), "-7/1");
    EXPECT_EQ(rs2.Anzahl[7], 0); // "wurde aufgerieben", and not carried on from week 6
    EXPECT_FALSE(HatFeld(rs2.Pos[7]));

    // Armies seen without a number are numbered in the order of their sightings.
    const struct {
        const char* id;
        int woche, anzahl;
        const char* pos;
    } unbekannt[] = {{"???.K.M 1", 3, 200, "-6/5"},
                     {"???.K.M 2", 4, 150, "-6/5"},
                     {"03.R.L 3", 10, 80, "-8/-1"},
                     {"???.R.L 4", EndWoche, 40, "-3/3"}};
    // Each entry checks the army only in the week of its sighting.
    for (const auto& u : unbekannt) {
        const TArmee a = Armee(u.id);
        EXPECT_EQ(a.Anzahl[u.woche], u.anzahl) << u.id;
        EXPECT_EQ(PosText(a.Pos[u.woche]), u.pos) << u.id;
    }
    // Four armies were numbered 1 to 4 from sightings, so the next free number is 5.
    EXPECT_EQ(Akt().ergebnis.NaechsteArmeeNr, 5);

    // Haldrun's army stands on own land at the end of the turn.
    const TArmee h3 = Armee("03.H.L 1");
    // The army has no field in week 8, is at -8/0 in week 13, and moves to -7/1 for the end of the
    // turn.
    EXPECT_FALSE(HatFeld(h3.Pos[8]));
    EXPECT_EQ(PosText(h3.Pos[LetzteZugWoche]), "-8/0");
    EXPECT_EQ(PosText(h3.Pos[EndWoche]), "-7/1");
    EXPECT_EQ(h3.Anzahl[EndWoche], 900);
    // The partner's army keeps its last place for the end of the turn.
    const TArmee hb = Armee("12.H.B 1");
    // The partner army's end-of-turn position equals its week-13 position.
    EXPECT_TRUE(GleichePos(hb.Pos[EndWoche], hb.Pos[LetzteZugWoche]));
    EXPECT_EQ(hb.Anzahl[EndWoche], 1100);

    // The demons of Sarkand are set free: realm 0 takes them over at their week-13 place.
    const TArmee alt = Armee("21.D.N 2");
    EXPECT_EQ(alt.Anzahl[8], 500);
    EXPECT_EQ(alt.Anzahl[12], 250);
    // The old id ends at strength 0 with no field, while the new realm-0 id holds the 250 from
    // week 12.
    EXPECT_EQ(alt.Anzahl[EndWoche], 0);
    EXPECT_FALSE(HatFeld(alt.Pos[EndWoche]));
    const TArmee frei = Armee("00.D.N 2");
    EXPECT_EQ(frei.Anzahl[EndWoche], 250);
    EXPECT_EQ(PosText(frei.Pos[EndWoche]), "10/-2");
    // Before the takeover the freed army's strength reads -1, not 0.
    EXPECT_EQ(frei.Anzahl[LetzteZugWoche], -1);

    // The garrison of Furtheim joins the rebels of realm 22.
    EXPECT_EQ(Armee("K.M 6").Anzahl[LetzteZugWoche], 120);
    EXPECT_EQ(Armee("K.M 6").Anzahl[EndWoche], 0);
    const TArmee rebell = Armee("22.K.M 6");
    EXPECT_EQ(rebell.Anzahl[EndWoche], 120);
    EXPECT_EQ(PosText(rebell.Pos[EndWoche]), "4/0");
}

// Every field that the result changes is listed here; the fields around the own armies, the
// yields and the buildings must otherwise describe the sample map exactly as it is.
TEST(BeispielErgebnis, ChangesOnlyTheFieldsItReports) {
    // Auswerten is not used here because the map has to be captured between the program start and
    // the result.
    TestSitzung t;
    KopiereBeispiel(t);
    ASSERT_TRUE(ProgrammStart({}));
    const int breite = Welt1().Breite, hoehe = Welt1().Hoehe;
    std::vector<TFeld> vorher;
    // The snapshot is stored row by row, and field (x, y) sits at index y * breite + x.
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) vorher.push_back(GetOFeld(x, y));
    ASSERT_TRUE(LeseErgebnis(ErgebnisName));

    const std::vector<std::pair<const char*, std::function<void(TFeld&)>>> aenderungen = {
        {"-10/-6", [](TFeld& f) { f.Reich = 7; }},         // joins the realm
        {"-4/-2", [](TFeld& f) { f.Gesegnet = 1; }},       // blessed
        {"2/-5", [](TFeld& f) { f.Strasse |= Seite(5); }}, // the road grows
        {"1/-5", [](TFeld& f) { f.Strasse |= Seite(2); }},
        {"-5/1",
         [](TFeld& f) {
             f.Wall |= Seite(5);
             f.Zustand = 1; // Westwacht damaged in week 6
         }},
        {"-6/1", [](TFeld& f) { f.Wall |= Seite(2); }},
        {"6/-3", [](TFeld& f) { f.Reich = 21; }}, // lost
        {"4/0",
         [](TFeld& f) {
             f.Reich = 22; // the rebels' capital
             f.Bauwerk = Bau::Hauptstadt;
         }},
        {"5/0", [](TFeld& f) { f.Reich = 22; }},
        {"5/1", [](TFeld& f) { f.Reich = 22; }},
        {"-8/-2",
         [](TFeld& f) {
             f.Bauwerk = Bau::Burg; // the ruin of Altwacht
             f.Zustand = 3;
         }},
    };
    for (const auto& a : aenderungen) {
        const TPosition p = Pos(a.first);
        // Applies each expected change to the snapshot through the absolute X/Y of the parsed
        // position, so every listed position must lie on the map.
        a.second(vorher[static_cast<size_t>(p.Y * breite + p.X)]);
    }
    int abweichungen = 0;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            TFeld soll = vorher[static_cast<size_t>(y * breite + x)];
            TFeld ist = GetOFeld(x, y);
            // HelpInfo is left out by zeroing it on both sides before comparing.
            soll.HelpInfo = ist.HelpInfo = 0;
            // The increment runs only for fields that differ, so every deviation is counted but
            // only the first ten are reported.
            if (soll != ist && ++abweichungen <= 10) {
                // An absolute position is built from x and y, then MakeRel turns it into
                // coordinates that PosText can print.
                TPosition p = KeinePos;
                p.X = x;
                p.Y = y;
                MakeRel(p);
                ADD_FAILURE() << "field " << PosText(p) << " changed unexpectedly";
            }
        }
    // This catches deviations beyond the ten that were reported.
    EXPECT_EQ(abweichungen, 0);
}

TEST(BeispielErgebnis, BuildingsTreatiesAndRealmNames) {
    TestSitzung t;
    Auswerten(t);
    // The world gate links 4/3 with code 417 to the gate at 14/-5, which has code 93. Both codes
    // come from the start report of week 0.
    const TBauwerk tor = BauwerkBei("4/3");
    EXPECT_EQ(tor.Typ, Bau::Weltentor);
    EXPECT_EQ(tor.WTOCode, 417);
    EXPECT_EQ(BauwerkBei("14/-5").WTOCode, 93);
    const struct {
        const char* pos;
        uint8_t typ;
        const char* name;
        int ruestung, zustand, bauzeit;
    } bauten[] = {{"0/0", Bau::Hauptstadt, "Velmburg", 1200, 0, 0},
                  {"-5/1", Bau::Burg, "Westwacht", 350, 1, 0},
                  {"-2/4", Bau::Mine, "Erzgrube", 0, 2, 0},
                  {"-8/-2", Bau::Burg, "Altwacht", 0, 3, 0},
                  {"-4/-4", Bau::Erleuchtet, "Sonnenstadt", 500, 0, 0},
                  {"-1/2", Bau::Stadt, "Neumark", 0, 0, 2},
                  {"5/-2", Bau::Stadt, "Dornwall", 90, 0, 1},
                  {"4/0", Bau::Hauptstadt, "Furtheim", 180, 1, 0}};
    // Each building is checked field by field for type, name, armament, condition and build time.
    for (const auto& b : bauten) {
        SCOPED_TRACE(b.name);
        const TBauwerk r = BauwerkBei(b.pos);
        EXPECT_EQ(r.Typ, b.typ);
        EXPECT_EQ(r.Name, b.name);
        EXPECT_EQ(r.Ruestung, b.ruestung);
        EXPECT_EQ(r.Zustand, b.zustand);
        EXPECT_EQ(r.Bauzeit, b.bauzeit);
    }

    EXPECT_EQ(GetVertrag(12), 2);
    EXPECT_EQ(GetVertrag(3), 1);
    EXPECT_EQ(GetVertrag(7), 2);
    EXPECT_EQ(GetVertrag(21), 0);

    // Realm 22 gets both its number and its name from this result. It is the rebel realm that
    // takes the fields around 4/0.
    EXPECT_EQ(Reich(3).Name, "Haldrun");
    EXPECT_EQ(Reich(12).Name, W("Östliche Marken"));
    EXPECT_EQ(Reich(22).Nummer, 22);
    EXPECT_EQ(Reich(22).Name, "Freie Stadt Furtheim");
    EXPECT_GE(ReichAnzahl(), 22);
}

TEST(BeispielErgebnis, MessagesRumoursAndCultures) {
    TestSitzung t;
    Auswerten(t);
    std::vector<std::string> z;
    ASSERT_TRUE(ZeigeNachricht(12, 2, false, z));
    EXPECT_EQ(z, (std::vector<std::string>{
                     W("Die Händler aus Furtheim sind auf unseren Märkten willkommen."), "",
                     W("Wir bieten 500 Gold für Karten der Küsten Sarkands.")}));
    ASSERT_TRUE(ZeigeNachricht(21, 1, true, z));
    EXPECT_EQ(z, std::vector<std::string>{
                     "Wer den Boden Sarkands betritt, wird ihn nicht wieder verlassen."});
    // Realm 0 has one message in NACHRICHTEN, and it is a single line.
    ASSERT_TRUE(ZeigeNachricht(0, 1, false, z));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_FALSE(ZeigeNachricht(21, 1, false, z));
    ASSERT_TRUE(ZeigeNachricht(12, 1, false, z));
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[3], W("  Gezeichnet: Marena, Fürstin der Östlichen Marken"));
    ASSERT_TRUE(ZeigeGeruecht(3, z));
    EXPECT_EQ(z, std::vector<std::string>{
                     W("In Furtheim gärt es: die Bürger wollen keine Steuern mehr nach Velmburg "
                       "schicken.")});
    // GERÜCHTE is 3, so rumour 3 is the last one and asking for rumour 4 fails.
    EXPECT_FALSE(ZeigeGeruecht(4, z));

    std::vector<std::string> kultur;
    // The culture file of realm 7 is read into kultur; its first line is the realm's title.
    LoadLines(kultur, KulturDateiName(7));
    ASSERT_FALSE(kultur.empty());
    EXPECT_EQ(kultur[0], "Velmor - das Reich des Lichts im Norden");
    EXPECT_TRUE(Enthaelt(kultur, W("Heer: Schweres Fußvolk und leichte Reiterei; zur See nur "
                                   "wenige Schiffe.")));
    LoadLines(kultur, KulturDateiName(12));
    ASSERT_FALSE(kultur.empty());
    EXPECT_EQ(kultur[0], W("Die Östlichen Marken"));
}
