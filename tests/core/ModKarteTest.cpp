// Tests of map editing by hand on the sample world: the painted values, the edges, the building
// record, undo and redo, and saving the edited world.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ModKarte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sample world, loaded as the program loads it at start-up.
void Beispiel(const TestSitzung& t) {
    // Copies every file of the sample directory into the test's own directory before ProgrammStart
    // loads it from there.
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
        fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
    ASSERT_TRUE(ProgrammStart({}));
}

// Reads a "x/y" text into a position; for example, "2/0" is column 2, row 0.
TPosition Pos(const char* text) {
    return PosAus(text);
}

// The four files of a world saved under name.
std::vector<std::string> Dateien(const TestSitzung& t, const std::string& name) {
    std::vector<std::string> alle;
    // The order .map, .geb, .rch, .vtr must match the ext table in GleicheDateien, which names a
    // file by its index.
    for (const char* ext : {".map", ".geb", ".rch", ".vtr"}) alle.push_back(t.Lies(name + ext));
    return alle;
}

// Compares file by file (a difference names the file, not its bytes).
void GleicheDateien(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const char* ext[] = {".map", ".geb", ".rch", ".vtr"};
    for (size_t i = 0; i < 4; ++i) {
        // The non-empty check makes sure two missing files do not count as equal.
        EXPECT_FALSE(a[i].empty()) << ext[i];
        // Comparing with == inside EXPECT_TRUE keeps gtest from printing whole file contents on a
        // mismatch.
        EXPECT_TRUE(a[i] == b[i]) << ext[i] << " differs";
    }
}

// Text that is not a plain number in range gives realm 0 and yield 100. " 9 9" still reads as 99,
// while "1 2 3" does not. "250" and an overflowing number fall back to the same defaults, and "0"
// is kept as 0.
TEST(ModKarte, EditBoxTexts) {
    struct Fall {
        const char* text;
        int32_t reich;
        int ertrag;
    } faelle[] = {
        {"42", 42, 42},  {" 9 9", 99, 99},        {"1 2 3", 0, 100}, {"100", 0, 100},
        {"250", 0, 100}, {"abc", 0, 100},         {"", 0, 100},      {"0", 0, 0},
        {"5x", 0, 100},  {"99999999999", 0, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(ReichAusText(f.text), f.reich);
        EXPECT_EQ(ErtragAusText(f.text), f.ertrag);
    }
    // Name lookups give the list index, and an unknown name gives -1. "ebene" fails while "Ebene"
    // exists, so the match is case-sensitive.
    EXPECT_EQ(HoeheAusName(W("Meereshöhe")), 0);
    EXPECT_EQ(HoeheAusName("Gebirge"), 4);
    EXPECT_EQ(HoeheAusName("Luft 1"), -1);
    EXPECT_EQ(GelaendeAusName("Wasser"), 0);
    EXPECT_EQ(GelaendeAusName("Unbekannt"), 13);
    EXPECT_EQ(GelaendeAusName("ebene"), -1);
}

TEST(ModKarte, WhichTerrainAndHeightPairsTheMapFileKeeps) {
    struct Fall {
        uint8_t gelaende, hoehe;
        bool haelt;
    } faelle[] = {
        {Gel::Ebene, 0, false},    {Gel::Ebene, 1, true},      {Gel::Ebene, 3, true},
        {Gel::Ebene, 4, false},    {Gel::Wasser, 0, true},     {Gel::Wasser, 1, false},
        {Gel::Riff, 0, true},      {Gel::Eis, 0, false},       {Gel::Eis, 1, true},
        {Gel::Eis, 2, false},      {Gel::Vulkan, 2, true},     {Gel::Vulkan, 1, false},
        {Gel::Unbekannt, 8, true}, {Gel::Unbekannt, 1, false}, {Gel::Steppe, 3, true},
    };
    // KarteHaelt decides which terrain and height pairs the map file can store. For example, a
    // plain (Ebene) is only kept at heights 1 to 3, and Unbekannt only at 8.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.gelaende) + "/" + std::to_string(f.hoehe));
        EXPECT_EQ(KarteHaelt(f.gelaende, f.hoehe), f.haelt);
    }
}

TEST(ModKarte, PaintingTheFieldModes) {
    TestSitzung t;
    Beispiel(t);
    // The cases run one after another on the same field, each starting from the field the case
    // before left. For example, the refused height 0 expects height 3 from the first case.
    const TPosition p = Pos("2/0"); // "tla", yield 20, realm 7
    ASSERT_EQ(GetOFeld(p).Gelaende, Gel::Ebene);
    ASSERT_EQ(GetOFeld(p).Hoehe, 1);

    struct Fall {
        const char* was;
        KartenModus mode;
        ModWerte werte;
        uint8_t gelaende, hoehe, ertrag;
        int32_t reich;
        const char* meldung; // "" when the edit goes through as asked
    } faelle[] = {
        {"height 3", KartenModus::Hoehe, {3, 0, 0, 0}, Gel::Ebene, 3, 20, 7, ""},
        {"sea level refused",
         KartenModus::Hoehe,
         {0, 0, 0, 0},
         Gel::Ebene,
         3,
         20,
         7,
         "Ebene auf Meereshöhe kann die Karte nicht speichern"},
        {"Gebirge refused",
         KartenModus::Hoehe,
         {4, 0, 0, 0},
         Gel::Ebene,
         3,
         20,
         7,
         "Ebene auf Gebirge kann die Karte nicht speichern"},
        {"forest keeps the height",
         KartenModus::Gelaende,
         {0, Gel::Wald, 0, 0},
         Gel::Wald,
         3,
         20,
         7,
         ""},
        {"water takes sea level",
         KartenModus::Gelaende,
         {0, Gel::Wasser, 0, 0},
         Gel::Wasser,
         0,
         20,
         7,
         "Wasser auf Bergland kann die Karte nicht speichern: Höhe wird Meereshöhe"},
        {"plain from sea level: lowland",
         KartenModus::Gelaende,
         {0, Gel::Ebene, 0, 0},
         Gel::Ebene,
         1,
         20,
         7,
         "Ebene auf Meereshöhe kann die Karte nicht speichern: Höhe wird "
         "Tiefland"},
        {"realm", KartenModus::Reich, {0, 0, 0, 12}, Gel::Ebene, 1, 20, 12, ""},
        // The same value again changes nothing: no step to undo.
        {"realm 12 again", KartenModus::Reich, {0, 0, 0, 12}, Gel::Ebene, 1, 20, 12, ""},
        {"realm text 1 2 3",
         KartenModus::Reich,
         {0, 0, 0, ReichAusText("1 2 3")},
         Gel::Ebene,
         1,
         20,
         0,
         ""},
        {"yield 250",
         KartenModus::Ertrag,
         {0, 0, ErtragAusText("250"), 0},
         Gel::Ebene,
         1,
         100,
         0,
         ""},
        {"yield 55 as 60",
         KartenModus::Ertrag,
         {0, 0, 55, 0},
         Gel::Ebene,
         1,
         60,
         0,
         "Die Karte speichert Ertrag 55% als 60%"},
        {"yield 0", KartenModus::Ertrag, {0, 0, 0, 0}, Gel::Ebene, 1, 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        KantenStand stand;
        const TFeld vorher = GetOFeld(p);
        const EditErgebnis e = ModifyField(f.mode, p, f.werte, stand);
        const TFeld nachher = GetOFeld(p);
        EXPECT_EQ(nachher.Gelaende, f.gelaende);
        EXPECT_EQ(nachher.Hoehe, f.hoehe);
        EXPECT_EQ(nachher.Ertrag, f.ertrag);
        EXPECT_EQ(nachher.Reich, f.reich);
        EXPECT_EQ(e.meldung, W(f.meldung));
        EXPECT_FALSE(e.bauDialog);
        // The step records exactly the change, and nothing for a refused click.
        if (vorher == nachher) {
            EXPECT_TRUE(e.schritt.Leer());
        } else {
            ASSERT_EQ(e.schritt.felder.size(), 1u);
            EXPECT_EQ(e.schritt.felder[0].vorher, vorher);
            EXPECT_EQ(e.schritt.felder[0].nachher, nachher);
        }
    }

    // The building mode only opens the dialog.
    KantenStand stand;
    const TFeld vorher = GetOFeld(p);
    // The building mode only asks for the dialog; the field and the step stay untouched.
    const EditErgebnis e = ModifyField(KartenModus::Bauwerk, p, {}, stand);
    EXPECT_TRUE(e.bauDialog);
    EXPECT_TRUE(e.schritt.Leer());
    EXPECT_EQ(GetOFeld(p), vorher);
}

TEST(ModKarte, RiversLieOnBothFieldsAndGoAgain) {
    TestSitzung t;
    Beispiel(t);
    const TPosition a = Pos("5/5");
    const TPosition b = NachbarPos(a, 2); // east
    const TFeld altA = GetOFeld(a), altB = GetOFeld(b);
    ASSERT_FALSE(HatSeite(altA.Fluss, 2));
    KantenStand stand;
    // The first click only marks a as the edit position; the field does not change.
    ModifyField(KartenModus::Fluss, a, {}, stand);
    EXPECT_TRUE(GleichePos(stand.editPos, a));
    EXPECT_EQ(GetOFeld(a), altA);
    // A click on the neighbour sets side 2 on a and the facing side 5 on b. It clears the marker,
    // and the step holds both fields.
    const EditErgebnis e = ModifyField(KartenModus::Fluss, b, {}, stand);
    EXPECT_TRUE(HatSeite(GetOFeld(a).Fluss, 2));
    EXPECT_TRUE(HatSeite(GetOFeld(b).Fluss, 5));
    EXPECT_FALSE(HatFeld(stand.editPos)); // the marker goes
    EXPECT_EQ(e.schritt.felder.size(), 2u);

    // B then A removes both halves again.
    ModifyField(KartenModus::Fluss, b, {}, stand);
    ModifyField(KartenModus::Fluss, a, {}, stand);
    EXPECT_EQ(GetOFeld(a), altA);
    EXPECT_EQ(GetOFeld(b), altB);
}

TEST(ModKarte, RoadAlongALineWithTheDoubleClick) {
    TestSitzung t;
    Beispiel(t);
    const TPosition a = Pos("5/5");
    const TPosition b = NachbarPos(a, 2), c = NachbarPos(b, 2);
    KantenStand stand;
    // Each click sets only the half on the field clicked before it. So a and b get side 2, b gets
    // no side 5, c gets nothing yet, and the edit position ends at c.
    for (const TPosition& p : {a, b, c}) ModifyField(KartenModus::Strasse, p, {}, stand);
    EXPECT_TRUE(HatSeite(GetOFeld(a).Strasse, 2));
    EXPECT_TRUE(HatSeite(GetOFeld(b).Strasse, 2));
    EXPECT_FALSE(HatSeite(GetOFeld(b).Strasse, 5));
    EXPECT_EQ(GetOFeld(c).Strasse, 0);
    EXPECT_TRUE(GleichePos(stand.editPos, c));
    // The double click on C (after its click) gives C its half towards B.
    const EditErgebnis e = CompleteEdge(KartenModus::Strasse, stand);
    EXPECT_TRUE(HatSeite(GetOFeld(c).Strasse, 5));
    EXPECT_EQ(e.schritt.felder.size(), 1u);
    EXPECT_TRUE(GleichePos(stand.editPos, c));

    // A click on a field that is no neighbour starts anew; the start field again changes nothing.
    const TPosition fern = Pos("20/5");
    // A click on a field that is not a neighbour restarts the chain there and clears edgeFrom. A
    // second click on it, or a CompleteEdge, then gives empty steps.
    ModifyField(KartenModus::Strasse, fern, {}, stand);
    EXPECT_TRUE(GleichePos(stand.editPos, fern));
    EXPECT_FALSE(HatFeld(stand.edgeFrom));
    EXPECT_TRUE(ModifyField(KartenModus::Strasse, fern, {}, stand).schritt.Leer());
    EXPECT_TRUE(CompleteEdge(KartenModus::Strasse, stand).schritt.Leer());
    // Bridges likewise; rivers and walls have no second half.
    KantenStand kante{KeinePos, a, b};
    CompleteEdge(KartenModus::Bruecke, kante);
    EXPECT_TRUE(HatSeite(GetOFeld(b).Bruecke, 5));
    const TFeld vorWall = GetOFeld(b);
    EXPECT_TRUE(CompleteEdge(KartenModus::Wall, kante).schritt.Leer());
    EXPECT_EQ(GetOFeld(b), vorWall);
}

TEST(ModKarte, SixWallsFromOneStart) {
    TestSitzung t;
    Beispiel(t);
    const TPosition a = Pos("5/5");
    std::vector<TFeld> nachbarn;
    for (int k = 1; k <= 6; ++k) nachbarn.push_back(GetOFeld(NachbarPos(a, k)));
    KantenStand stand;
    // After the first click on a, each click on a neighbour adds that side's wall to a only. The
    // neighbours stay unchanged, and the edit position stays on a.
    ModifyField(KartenModus::Wall, a, {}, stand);
    for (int k = 1; k <= 6; ++k) ModifyField(KartenModus::Wall, NachbarPos(a, k), {}, stand);
    EXPECT_EQ(GetOFeld(a).Wall, Seite(1) | Seite(2) | Seite(3) | Seite(4) | Seite(5) | Seite(6));
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(GetOFeld(NachbarPos(a, k)), nachbarn[k - 1]) << k;
    EXPECT_TRUE(GleichePos(stand.editPos, a));
}

TEST(ModKarte, BuildingStoredChangedAndDeletedWithTheFieldMark) {
    TestSitzung t;
    Beispiel(t);
    const TPosition p = Pos("2/0");
    ASSERT_EQ(GetOFeld(p).Bauwerk, 0);
    ASSERT_EQ(BauwerkStelle(p), -1);
    const size_t anzahl = BauwerkAnzahl();

    // A new building: the dialog's field becomes its position.
    TBauwerk arbeit = LeerBauwerk;
    std::string meldung;
    // The inputs are type, new type, state, name, build time, armour and WTOCode text. "x" is not
    // a number, so WTOCode keeps its old value 0.
    ASSERT_TRUE(BauwerkAusEingabe({Bau::Burg, 0, 1, "Neuburg", "0", "120", "x"}, arbeit, meldung));
    EXPECT_EQ(arbeit.WTOCode, 0); // not a number: kept
    // Saving a new record adds it to the register and puts its type and state on the field. The
    // step's building part has no before value, since the record is new.
    EditSchritt s = BauwerkSpeichern(arbeit, p);
    EXPECT_EQ(BauwerkAnzahl(), anzahl + 1);
    EXPECT_EQ(GetOFeld(p).Bauwerk, Bau::Burg);
    EXPECT_EQ(GetOFeld(p).Zustand, 1);
    TBauwerk rec;
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Name, "Neuburg");
    EXPECT_EQ(rec.Ruestung, 120);
    EXPECT_TRUE(GleichePos(rec.Pos, p));
    ASSERT_TRUE(s.bau);
    EXPECT_FALSE(s.bau->vorher);

    // Changed: a town under construction keeps the castle on the field.
    arbeit = rec;
    // Planning a town (Stadt) changes NeuBau and Bauzeit but leaves the field's type Burg, and the
    // register keeps the same count.
    ASSERT_TRUE(
        BauwerkAusEingabe({Bau::Burg, Bau::Stadt, 0, "Neuburg", "3", "120", "0"}, arbeit, meldung));
    BauwerkSpeichern(arbeit, p);
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.NeuBau, Bau::Stadt);
    EXPECT_EQ(rec.Bauzeit, 3);
    EXPECT_EQ(GetOFeld(p).Bauwerk, Bau::Burg);
    EXPECT_EQ(BauwerkAnzahl(), anzahl + 1);

    // Types and conditions outside the lists are refused; the record stays.
    const TBauwerk vorher = arbeit;
    // Types below 0 or at 11, a new type below 0, and states below 0 or at 4 are each refused.
    // Each gives a message and leaves arbeit's name and NeuBau untouched.
    for (const BauEingabe& falsch :
         {BauEingabe{-1, 0, 0, "", "", "", ""}, BauEingabe{11, 0, 0, "", "", "", ""},
          BauEingabe{1, -1, 0, "", "", "", ""}, BauEingabe{1, 0, 4, "", "", "", ""},
          BauEingabe{1, 0, -1, "", "", "", ""}}) {
        meldung.clear();
        EXPECT_FALSE(BauwerkAusEingabe(falsch, arbeit, meldung));
        EXPECT_FALSE(meldung.empty());
        EXPECT_EQ(arbeit.Name, vorher.Name);
        EXPECT_EQ(arbeit.NeuBau, vorher.NeuBau);
    }

    // Deleted: both types "leer".
    ASSERT_TRUE(BauwerkAusEingabe({0, 0, 0, "Neuburg", "0", "0", "0"}, arbeit, meldung));
    s = BauwerkSpeichern(arbeit, p);
    EXPECT_EQ(BauwerkAnzahl(), anzahl);
    EXPECT_EQ(BauwerkStelle(p), -1);
    EXPECT_EQ(GetOFeld(p).Bauwerk, 0);
    ASSERT_TRUE(s.bau);
    EXPECT_FALSE(s.bau->nachher);

    // Undone, the building and its mark are back at their place.
    SchrittZurueck(s);
    EXPECT_EQ(GetOFeld(p).Bauwerk, Bau::Burg);
    EXPECT_EQ(BauwerkStelle(p), 0);
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Bauzeit, 3);
}

// The building dialog's lists: each one's last entry is taken, the next value is refused.
TEST(ModKarte, BuildingDialogListLimits) {
    struct Fall {
        int typ, neuBau, zustand;
        bool genommen;
    } faelle[] = {
        {0, 0, 0, true},
        {BauTypAnzahl - 1, 0, 0, true},
        {BauTypAnzahl, 0, 0, false},
        {-1, 0, 0, false},
        {0, BauTypAnzahl - 1, 0, true},
        {0, BauTypAnzahl, 0, false},
        {0, -1, 0, false},
        {0, 0, 3, true}, // "Ruine"
        {0, 0, 4, false},
        {0, 0, -1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.typ) + " " + std::to_string(f.neuBau) + " " +
                     std::to_string(f.zustand));
        TBauwerk arbeit = LeerBauwerk;
        std::string meldung;
        EXPECT_EQ(
            BauwerkAusEingabe({f.typ, f.neuBau, f.zustand, "X", "0", "0", "0"}, arbeit, meldung),
            f.genommen);
        EXPECT_EQ(meldung.empty(), f.genommen);
        if (f.genommen) {
            EXPECT_EQ(arbeit.Typ, f.typ);
            EXPECT_EQ(arbeit.NeuBau, f.neuBau);
            EXPECT_EQ(arbeit.Zustand, f.zustand);
        }
    }
}

// Random edits of every kind on the sample world; each is one step.
std::vector<EditSchritt> ZufallsEdits(int anzahl, unsigned saat) {
    // A fixed seed gives the same edit sequence on every run. wuerfel(n) returns 0 to n-1 by
    // modulo.
    std::mt19937 zufall(saat);
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    std::vector<EditSchritt> schritte;
    KantenStand stand;
    TPosition letzte = Pos("0/0");
    while (static_cast<int>(schritte.size()) < anzahl) {
        // Mostly near the last field, so that edges come about; sometimes a building field.
        TPosition p = NachbarPos(letzte, 1 + wuerfel(6));
        if (wuerfel(8) == 0) p = Pos(wuerfel(2) ? "4/0" : "0/0");
        // Neighbours off the map are skipped without moving letzte or counting an edit.
        if (!HatFeld(p)) continue;
        letzte = p;
        EditSchritt s;
        // Values 0 to 8 index modi, where Fluss appears twice so rivers come up twice as often.
        // Value 9 completes a pending road or bridge edge, and value 10 edits the building record.
        const int art = wuerfel(11);
        if (art == 10) {
            TBauwerk rec;
            PosBauwerk(p, rec);
            std::string m;
            // Type 0 in one case out of three makes deletions and empty records frequent.
            const int typ = wuerfel(3) == 0 ? 0 : wuerfel(BauTypAnzahl);
            BauwerkAusEingabe({typ, wuerfel(2) ? 0 : 2, wuerfel(4), "Z" + std::to_string(art),
                               std::to_string(wuerfel(3)), std::to_string(wuerfel(500)), "7"},
                              rec, m);
            s = BauwerkSpeichern(rec, p);
        } else if (art == 9) {
            s = CompleteEdge(wuerfel(2) ? KartenModus::Strasse : KartenModus::Bruecke, stand)
                    .schritt;
        } else {
            static const KartenModus modi[9] = {
                KartenModus::Hoehe,  KartenModus::Gelaende, KartenModus::Reich,
                KartenModus::Ertrag, KartenModus::Strasse,  KartenModus::Bruecke,
                KartenModus::Wall,   KartenModus::Fluss,    KartenModus::Fluss};
            const KartenModus mode = modi[art];
            // The ModWerte values are height 0 to 3, any terrain, yield 0 to 100 and realm 0 to
            // 99. Refused values give empty steps.
            ModWerte w{wuerfel(4), static_cast<uint8_t>(wuerfel(GelaendeAnzahl)),
                       static_cast<uint8_t>(wuerfel(101)), wuerfel(100)};
            s = ModifyField(mode, p, w, stand).schritt;
        }
        // Only steps that changed something count, so the loop may run longer than anzahl edits.
        if (!s.Leer()) schritte.push_back(s);
    }
    return schritte;
}

// A name with a line break (pasted into the dialog) must not break the building file: the world
// saved with it loads again, with the break as a blank, and the buildings after it are kept.
TEST(ModKarte, LineBreaksInABuildingNameKeepTheWorldLoadable) {
    TestSitzung t;
    Beispiel(t);
    const TPosition p = Pos("2/0");
    // Each \n and \r becomes a blank, so "\r\n" becomes two. Text after a break that looks like
    // another record stays inside the name.
    const std::pair<const char*, const char*> faelle[] = {
        {"Neu\nburg", "Neu burg"},
        {"Neu\r\n7 7 1 0 0 0 0 0", "Neu  7 7 1 0 0 0 0 0"},
        {"Neuburg\r", "Neuburg "},
        {"\n", " "}};
    for (const auto& [name, gespeichert] : faelle) {
        SCOPED_TRACE(name);
        TBauwerk arbeit = LeerBauwerk;
        std::string meldung;
        ASSERT_TRUE(BauwerkAusEingabe({Bau::Burg, 0, 0, name, "0", "0", "0"}, arbeit, meldung));
        (void)BauwerkSpeichern(arbeit, p);
        const size_t anzahl = BauwerkAnzahl();
        ASSERT_TRUE(SaveKarte("Neu"));
        ASSERT_TRUE(LoadKarte("Neu"));
        // The count after reloading matches the count before, so no extra record was read out of
        // the name.
        EXPECT_EQ(BauwerkAnzahl(), anzahl);
        TBauwerk rec;
        PosBauwerk(p, rec);
        EXPECT_EQ(rec.Name, gespeichert);
    }
}

TEST(ModKarte, FiftyRandomEditsUndoneAndRedone) {
    TestSitzung t;
    Beispiel(t);
    ASSERT_TRUE(SaveKarte("Anfang"));
    const auto anfang = Dateien(t, "Anfang");

    // Fifty steps with seed 11. The saved result must differ from Anfang so that undo has
    // something to restore.
    const std::vector<EditSchritt> schritte = ZufallsEdits(50, 11);
    ASSERT_TRUE(SaveKarte("Ende"));
    const auto ende = Dateien(t, "Ende");
    ASSERT_TRUE(ende != anfang);
    int mitBau = 0;
    for (const EditSchritt& s : schritte) mitBau += s.bau ? 1 : 0;
    // Building steps carry the record's place in the register, so undo must restore that order as
    // well.
    EXPECT_GT(mitBau, 1); // the buildings' places in the register are part of what is undone

    // Steps are undone last first, because each step's before values hold only after the steps
    // that came before it.
    for (auto it = schritte.rbegin(); it != schritte.rend(); ++it) SchrittZurueck(*it);
    ASSERT_TRUE(SaveKarte("Zurueck"));
    // Undo is right only if the saved files match the start byte for byte.
    GleicheDateien(Dateien(t, "Zurueck"), anfang);

    // Redoing in the original order must give the same files as Ende.
    for (const EditSchritt& s : schritte) SchrittVor(s);
    ASSERT_TRUE(SaveKarte("Vor"));
    GleicheDateien(Dateien(t, "Vor"), ende);
}

TEST(ModKarte, EditedWorldSavedUnderANewNameLoadsBackIdentical) {
    TestSitzung t;
    Beispiel(t);
    ZufallsEdits(60, 5);
    std::vector<TFeld> felder;
    const TWelt w = Welt1();
    // Snapshot of every field, row by row, in the same order as the comparison loop after loading.
    for (int y = 0; y < w.Hoehe; ++y)
        for (int x = 0; x < w.Breite; ++x) felder.push_back(GetOFeld(x, y));
    ASSERT_TRUE(SaveKarte("Neu"));
    const auto gespeichert = Dateien(t, "Neu");

    ASSERT_TRUE(LoadKarte("Neu"));
    size_t i = 0;
    for (int y = 0; y < w.Hoehe; ++y)
        for (int x = 0; x < w.Breite; ++x, ++i) {
            TFeld f = GetOFeld(x, y);
            TFeld soll = felder[i];
            // HelpInfo is not stored in the map file, so the snapshot's value is cleared before
            // comparing.
            soll.HelpInfo = 0; // the help flags of an evaluation are not kept in the file
            ASSERT_EQ(f, soll) << x << "/" << y;
        }
    // Saving the reloaded world again must give the same bytes, so saving and loading leave the
    // world unchanged.
    ASSERT_TRUE(SaveKarte("Neu"));
    GleicheDateien(Dateien(t, "Neu"), gespeichert);
}

} // namespace
