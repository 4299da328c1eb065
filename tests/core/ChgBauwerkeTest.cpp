// The building register: keeping the map in step, one building a field, the building file.
#include "TestSitzung.h"

#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
TBauwerk Bauwerk(int x, int y, uint8_t typ, int32_t bauzeit = 0, const std::string& name = "B") {
    TBauwerk b = LeerBauwerk;
    b.Pos = KeinePos;
    b.Pos.X = x;
    b.Pos.Y = y;
    MakeRel(b.Pos);
    b.Typ = typ;
    b.Bauzeit = bauzeit;
    b.Name = name;
    return b;
}

std::vector<std::string> Namen() {
    std::vector<std::string> n;
    TBauwerk r;
    for (ErstesBauwerk(r); !IstLeer(r); NaechstesBauwerk(TBauwerk(r), r)) n.push_back(r.Name);
    return n;
}
} // namespace

// Each test starts with its own session and a world of 100 x 50 fields, own realm 7 at home
// (40, 20).
class ChgBauwerke : public ::testing::Test {
protected:
    ChgBauwerke() { t.Welt(100, 50, 7, 40, 20); }
    TestSitzung t;
};

TEST_F(ChgBauwerke, SetBauwerkMarksTheFieldUnlessSomethingIsBeingBuilt) {
    TFeld f = GetOFeld(10, 10);
    f.Bauwerk = Bau::Burg;
    SetOFeld(10, 10, f);

    SetBauwerk(Bauwerk(10, 10, Bau::Stadt, 3));
    EXPECT_EQ(GetOFeld(10, 10).Bauwerk, Bau::Burg) << "the field keeps its castle while building";
    EXPECT_TRUE(KarteGeaendert());

    SetBauwerk(Bauwerk(10, 10, Bau::Stadt, 0));
    EXPECT_EQ(GetOFeld(10, 10).Bauwerk, Bau::Stadt);
    EXPECT_EQ(BauwerkAnzahl(), 1u);

    // The same field given with a column that differs by the map width replaces the building.
    SetBauwerk(Bauwerk(110, 10, Bau::Festung, 0, "Neu"));
    EXPECT_EQ(BauwerkAnzahl(), 1u);
    TBauwerk b;
    PosBauwerk(Bauwerk(10, 10, 0).Pos, b);
    EXPECT_EQ(b.Name, "Neu");
    EXPECT_EQ(GetOFeld(10, 10).Bauwerk, Bau::Festung);

    // An empty record removes the building and clears the field's mark.
    SetBauwerk(Bauwerk(10, 10, 0));
    EXPECT_EQ(BauwerkAnzahl(), 0u);
    EXPECT_EQ(GetOFeld(10, 10).Bauwerk, 0);
    EXPECT_FALSE(IstBauwerk(Bauwerk(10, 10, 0).Pos));
}

TEST_F(ChgBauwerke, RegisterOrderAndWalkingAfterDeletes) {
    SetBauwerk(Bauwerk(1, 1, Bau::Burg, 0, "erstes"));
    SetBauwerk(Bauwerk(2, 1, Bau::Mine, 0, "zweites"));
    SetBauwerk(Bauwerk(3, 1, Bau::Tempel, 0, "drittes"));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"drittes", "zweites", "erstes"}));

    // Replacing keeps the node's place.
    SetBauwerk(Bauwerk(2, 1, Bau::Stadt, 0, "zwei"));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"drittes", "zwei", "erstes"}));

    // Removing the building stored first (the last node) clears its field's mark.
    DelBauwerk(Bauwerk(1, 1, 0));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"drittes", "zwei"}));
    EXPECT_EQ(GetOFeld(1, 1).Bauwerk, 0);

    TBauwerk leer;
    ClrBauwerke();
    ErstesBauwerk(leer);
    EXPECT_TRUE(IstLeer(leer));
    EXPECT_EQ(leer.Name, "Leer");
    EXPECT_EQ(leer.Pos.X, KeinFeld);
}

TEST_F(ChgBauwerke, ReadBauTyp) {
    struct Fall {
        std::string text;
        int typ;
        bool err;
        std::string rest;
    };
    for (const Fall& f :
         {Fall{"WTO 17", 10, false, "17"}, Fall{"wto", 0, true, ""}, Fall{"--- x", 0, false, "x"},
          Fall{"", 0, true, ""}, Fall{"BRGX", 0, true, ""}}) {
        std::string s = f.text;
        bool err = false;
        EXPECT_EQ(ReadBauTyp(s, err), f.typ) << f.text;
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(s, f.rest) << f.text;
    }
}

TEST_F(ChgBauwerke, NamesCodesAndStatesByIndex) {
    const char* codes[] = {"---", "BRG", "STD", "FES", "HST", "TSL",
                           "TSF", "HTS", "TPL", "MIN", "WTO"};
    for (int typ = 0; typ < BauTypAnzahl; ++typ) EXPECT_EQ(BauwerkCode(typ), codes[typ]) << typ;
    EXPECT_EQ(BauwerkName(0), "leer");
    EXPECT_EQ(BauwerkName(Bau::Weltentor), "Weltentor");
    const char* zeichen[] = {"I", "L", "S", "R"};
    for (int z = 0; z < 4; ++z) EXPECT_EQ(ZustandZeichen(z), zeichen[z]) << z;
    EXPECT_EQ(ZustandName(0), "Intakt");
    EXPECT_EQ(ZustandName(3), "Ruine");
    // Outside the tables: the empty text.
    for (int typ : {-1, BauTypAnzahl}) {
        EXPECT_EQ(BauwerkName(typ), "") << typ;
        EXPECT_EQ(BauwerkCode(typ), "") << typ;
    }
    for (int z : {-1, 4}) {
        EXPECT_EQ(ZustandName(z), "") << z;
        EXPECT_EQ(ZustandZeichen(z), "") << z;
    }
}

TEST_F(ChgBauwerke, FileIsByteExactAndReadsBack) {
    ASSERT_TRUE(SaveBauwerke("W"));
    EXPECT_EQ(t.Lies("W.geb"), "0 0 0 0 0 0 0 0\r\nLeer\r\n");
    ASSERT_TRUE(LoadBauwerke("W"));
    EXPECT_EQ(BauwerkAnzahl(), 0u);

    TBauwerk b = Bauwerk(43, 22, Bau::Weltentor, 0, "Tor");
    b.Zustand = 2;
    b.Ruestung = -5;
    b.WTOCode = 417;
    SetBauwerk(b);
    TBauwerk neu = Bauwerk(40, 20, Bau::Stadt, 4, "Neu Stadt");
    neu.NeuBau = Bau::Stadt;
    SetBauwerk(neu);
    ASSERT_TRUE(SaveBauwerke("W"));
    EXPECT_EQ(t.Lies("W.geb"), "0 0 2 2 0 4 0 0\r\nNeu Stadt\r\n3 -2 10 0 2 0 -5 417\r\nTor\r\n");

    ClrBauwerke();
    ASSERT_TRUE(LoadBauwerke("W"));
    TBauwerk r;
    PosBauwerk(b.Pos, r);
    EXPECT_EQ(r.Name, "Tor");
    EXPECT_EQ(r.WTOCode, 417);
    EXPECT_EQ(r.Pos.X, 43);
    EXPECT_EQ(r.Pos.Y, 22);
    EXPECT_EQ(r.Pos.RelX, 3);
    EXPECT_EQ(r.Pos.RelY, -2);
    EXPECT_EQ(BauwerkAnzahl(), 2u);
}

TEST_F(ChgBauwerke, LoadsAFileWrittenByHand) {
    // Line ends of another program (LF only, blanks between numbers, a last line without end).
    t.Schreibe("W.geb", "3 -2 4 0 1 0 250 0\nFestung Nord\n  -1   1 1 0 0 0 0 0\r\nOhne Ende");
    ASSERT_TRUE(LoadBauwerke("W"));
    TBauwerk r;
    TPosition p = KeinePos;
    p.RelX = 3;
    p.RelY = -2;
    p.Reich = 7;
    MakeAbs(p);
    PosBauwerk(p, r);
    EXPECT_EQ(r.Typ, Bau::Hauptstadt);
    EXPECT_EQ(r.Zustand, 1);
    EXPECT_EQ(r.Ruestung, 250);
    EXPECT_EQ(r.Name, "Festung Nord");
    EXPECT_EQ(BauwerkAnzahl(), 2u);
    // Loading a file does not mark the map: only AddBauwerk's flag is set, the fields untouched.
    EXPECT_EQ(GetOFeld(p).Bauwerk, 0);
}

TEST_F(ChgBauwerke, LaterRecordForAFieldWinsAndTheFileOrderStays) {
    // Rows an odd distance from home: 0/1 and 1/1 name the same field.
    const struct {
        const char* datei;
        std::vector<std::string> namen;
    } faelle[] = {
        {"1 1 1 0 0 0 0 0\r\nerstes\r\n3 0 2 0 0 0 0 0\r\nmitte\r\n"
         "1 1 3 0 0 0 0 0\r\nspaeter\r\n",
         {"spaeter", "mitte"}},
        {"1 1 1 0 0 0 0 0\r\nerstes\r\n3 0 2 0 0 0 0 0\r\nmitte\r\n"
         "0 1 3 0 0 0 0 0\r\nzweites\r\n1 1 9 0 0 0 0 0\r\ndrittes\r\n",
         {"drittes", "mitte"}},
        // An empty record is no building: it neither wins nor takes the field away.
        {"3 0 2 0 0 0 0 0\r\nmitte\r\n1 1 1 0 0 0 0 0\r\nerstes\r\n"
         "1 1 0 0 0 0 0 0\r\nLeer\r\n",
         {"mitte", "erstes"}},
        {"3 0 2 0 0 0 0 0\r\nmitte\r\n-2 2 1 0 0 0 0 0\r\na\r\n5 0 2 0 0 0 0 0\r\nb\r\n"
         "-2 2 4 0 0 0 0 0\r\nc\r\n",
         {"mitte", "c", "b"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        t.Schreibe("W.geb", fall.datei);
        ASSERT_TRUE(LoadBauwerke("W"));
        EXPECT_EQ(Namen(), fall.namen);
        EXPECT_EQ(BauwerkAnzahl(), fall.namen.size());
    }
    TBauwerk r;
    PosBauwerk(Bauwerk(38, 18, 0).Pos, r);
    EXPECT_EQ(r.Name, "c");
    EXPECT_EQ(r.Typ, Bau::Hauptstadt);
}

TEST_F(ChgBauwerke, MalformedNumberStopsTheLoadAndKeepsWhatWasRead) {
    t.Schreibe("W.geb", "1 1 1 0 0 0 0 0\r\nGut\r\n2 2 x 0 0 0 0 0\r\nSchlecht\r\n");
    EXPECT_FALSE(LoadBauwerke("W"));
    EXPECT_EQ(NimmGeworfen(), IoNr::ZahlFormat);
    EXPECT_EQ(BauwerkAnzahl(), 1u);
    EXPECT_TRUE(t.s.konsole.meldungen.empty()) << "a raised error is reported by its caller";
}

TEST_F(ChgBauwerke, TruncatedFileLoadsWhatItHolds) {
    t.Schreibe("W.geb", "1 1 1 0 0 0 0 0\r\nGut\r\n2 2 9");
    ASSERT_TRUE(LoadBauwerke("W"));
    EXPECT_EQ(BauwerkAnzahl(), 2u);
}

TEST_F(ChgBauwerke, CapitalPositionFollowsTheOwnRealm) {
    // The home field has been lost to realm 3; a capital on a field of the own realm is taken.
    TFeld f = GetOFeld(40, 20);
    f.Reich = 3;
    SetOFeld(40, 20, f);
    TFeld eigen = GetOFeld(42, 20);
    eigen.Reich = 7;
    SetOFeld(42, 20, eigen);
    t.Schreibe("W.geb", "2 0 4 0 0 0 0 0\r\nNeue Hauptstadt\r\n5 0 4 0 0 0 0 0\r\nFremde\r\n");
    ASSERT_TRUE(LoadBauwerke("W"));
    EXPECT_EQ(HauptstadtPos().X, 42);
    EXPECT_EQ(HauptstadtPos().Y, 20);

    f.Reich = 7;
    SetOFeld(40, 20, f);
    ASSERT_TRUE(LoadBauwerke("W"));
    EXPECT_EQ(HauptstadtPos().X, 40);
}

TEST_F(ChgBauwerke, BuildingsWithoutAFieldAndTheIndex) {
    TBauwerk aussen = Bauwerk(5, 60, Bau::Burg);
    SetBauwerk(aussen);
    EXPECT_EQ(BauwerkAnzahl(), 1u) << "a building whose row is off the map is kept without field";
    EXPECT_EQ(FindBauwerk(aussen.Pos), 0u);

    // Thousands of buildings: every one is found at its field.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) SetBauwerk(Bauwerk(x, y, Bau::Mine, 0, std::to_string(x)));
    EXPECT_EQ(BauwerkAnzahl(), 5001u);
    TBauwerk r;
    PosBauwerk(Bauwerk(77, 33, 0).Pos, r);
    EXPECT_EQ(r.Name, "77");
    EXPECT_EQ(r.Pos.X, 77);
}

// LoadBauwerke takes the file apart from blocks of 16 KiB; ReadBau reads the open file. Both
// must read the same buildings and stop at the same fault, also where a number, a sign, a line
// end or a name is cut by the end of a block or of the file.
TEST_F(ChgBauwerke, LoadBauwerkeReadsAsReadBauDoes) {
    const std::vector<std::string> stuecke = {"1 1 1 0 0 0 0 0\r\nGut\r\n",
                                              "-2\t3 2 0 1 0 17 0\nOhne CR\n",
                                              "+4 -1 3 0 2 5 -9 4\r\n\r\n",
                                              "5 5 4 0 0 0 2147483647 4294967295 Rest\r\nLang\r\n",
                                              "\r\n\n  6 0 9 0 0 0 0 0\r\n" +
                                                  std::string(300, 'N') + "\r\n",
                                              "7 1 10 0 3 0 0 99\r\nTor\r\n"};
    std::vector<std::string> texte;
    // Many records, shifted byte by byte, so that every kind of place meets a block's end.
    for (size_t verschiebung = 0; verschiebung < 40; ++verschiebung) {
        std::string text(verschiebung, ' ');
        for (size_t i = 0; text.size() < 17000; ++i) text += stuecke[i % stuecke.size()];
        texte.push_back(text);
    }
    for (const char* ende : {"", "8", "8 -", "8 2 +", "8 2 1 0 0 0 0 0", "8 2 1 0 0 0 0 0\r",
                             "8 2 x", "8 2 1x 0", "9 9 9 9 9 9 9 9\r\nName ohne Ende"})
        texte.push_back(texte[3] + ende);
    texte.push_back("");
    texte.push_back("1 2 3");
    for (const std::string& text : texte) {
        t.Schreibe("W.geb", text);
        // The reference: ReadBau on the open file, as LoadBauwerke's loop runs it.
        std::vector<std::string> erwartet;
        bool erwartetOk = true;
        {
            LeseDatei f("W.geb");
            do {
                TBauwerk rec;
                if (!ReadBau(f, rec)) {
                    erwartetOk = false;
                    break;
                }
                if (!IstLeer(rec) && rec.Pos.X != KeinFeld)
                    erwartet.push_back(
                        std::to_string(rec.Pos.X) + "/" + std::to_string(rec.Pos.Y) + " " +
                        rec.Name + " " + std::to_string(rec.Typ) + std::to_string(rec.NeuBau) +
                        std::to_string(rec.Zustand) + " " + std::to_string(rec.Bauzeit) + " " +
                        std::to_string(rec.Ruestung) + " " + std::to_string(rec.WTOCode));
            } while (!f.Eof());
        }
        IOResult();
        const int erwartetGeworfen = erwartetOk ? 0 : IoNr::ZahlFormat;
        const bool ok = LoadBauwerke("W");
        EXPECT_EQ(ok, erwartetOk) << text.size();
        EXPECT_EQ(NimmGeworfen(), erwartetGeworfen) << text.size();
        // The register holds one building a field, the one read there last
        // (the first record of a field in the file is the last one put into the register).
        std::map<std::string, std::string> proFeld;
        for (const std::string& e : erwartet) proFeld.emplace(e.substr(0, e.find(' ')), e);
        std::vector<std::string> gelesen;
        TBauwerk r;
        for (ErstesBauwerk(r); !IstLeer(r); NaechstesBauwerk(TBauwerk(r), r))
            gelesen.push_back(std::to_string(r.Pos.X) + "/" + std::to_string(r.Pos.Y) + " " +
                              r.Name + " " + std::to_string(r.Typ) + std::to_string(r.NeuBau) +
                              std::to_string(r.Zustand) + " " + std::to_string(r.Bauzeit) + " " +
                              std::to_string(r.Ruestung) + " " + std::to_string(r.WTOCode));
        std::vector<std::string> inhalt;
        for (const std::string& g : gelesen) inhalt.push_back(proFeld.at(g.substr(0, g.find(' '))));
        EXPECT_EQ(gelesen, inhalt) << text.size();
        EXPECT_EQ(gelesen.size(), proFeld.size()) << text.size();
    }
}
