// Tests of the "V2.0" map file: runs, field records, codes, buildings, and the writer's bytes.
#include "TestSitzung.h"

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ImportMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Eigen = 5;

std::string BE(uint32_t w) {
    return {static_cast<char>(w >> 24), static_cast<char>(w >> 16), static_cast<char>(w >> 8),
            static_cast<char>(w)};
}
std::string Rec(uint32_t a, uint32_t b) {
    return BE(a) + BE(b);
}
std::string Kopf(uint32_t zeilen) {
    return "V2.0" + BE(zeilen);
}

// Field records that differ in their terrain code only (Ebene 1, Wald 1, Dschungel 1, ...).
uint32_t Code(int c) {
    return static_cast<uint32_t>(c) << 16;
}
const uint32_t R1 = Code(3), R2 = Code(4), R3 = Code(5), R4 = Code(6);

// A session with a small world already in memory, so that loading visibly replaces it.
struct Sitz {
    TestSitzung t;
    Sitz() { t.Welt(10, 5, Eigen, 2, 2); }
};

std::vector<uint8_t> Gelaende() {
    std::vector<uint8_t> g;
    for (int y = 0; y < Welt1().Hoehe; ++y)
        for (int x = 0; x < Welt1().Breite; ++x) g.push_back(GetOFeld(x, y).Gelaende);
    return g;
}

TEST(ImportMap, RunsDescribeTheFieldsInStorageOrder) {
    const std::vector<uint8_t> alle4 = {4, 4, 4, 4, 4, 4, 4, 4};
    const std::vector<uint8_t> gemischt = {4, 5, 12, 11, 11, 11, 11, 11};
    struct Fall {
        const char* name;
        std::string inhalt;
        std::vector<uint8_t> gelaende;
    };
    const Fall faelle[] = {
        {"one run of -8", Kopf(2) + BE(-8) + Rec(0, R1), alle4},
        {"3 records and a run of -5",
         Kopf(2) + BE(3) + Rec(0, R1) + Rec(0, R2) + Rec(0, R3) + BE(-5) + Rec(0, R4), gemischt},
        {"runs of 0 between",
         Kopf(2) + BE(0) + BE(3) + Rec(0, R1) + Rec(0, R2) + Rec(0, R3) + BE(0) + BE(0) + BE(-5) +
             Rec(0, R4),
         gemischt},
        // A run longer than the fields that remain is cut; what follows it is never read.
        {"run of 10 with 8 records",
         Kopf(2) + BE(10) + Rec(0, R1) + Rec(0, R1) + Rec(0, R1) + Rec(0, R1) + Rec(0, R1) +
             Rec(0, R1) + Rec(0, R1) + Rec(0, R1),
         alle4},
        {"run of -100", Kopf(2) + BE(-100) + Rec(0, R1) + "garbage", alle4},
        {"run of INT32_MIN", Kopf(2) + BE(0x80000000u) + Rec(0, R1), alle4},
        {"run of 7 and a long one",
         Kopf(2) + BE(-7) + Rec(0, R1) + BE(0x7FFFFFFF) + Rec(0, R2),
         {4, 4, 4, 4, 4, 4, 4, 5}},
    };
    for (const Fall& f : faelle) {
        Sitz s;
        s.t.Schreibe("karte.map", f.inhalt);
        ASSERT_TRUE(LoadKarteVelm("karte")) << f.name;
        EXPECT_EQ(Geworfen(), 0) << f.name;
        EXPECT_EQ(s.t.s.karte.WeltAnzahl, 1);
        EXPECT_EQ(s.t.s.karte.FeldAnzahl, 8);
        EXPECT_EQ(Welt1().Breite, 4);
        EXPECT_EQ(Welt1().Hoehe, 2);
        EXPECT_EQ(Welt1().Name, "karte");
        EXPECT_EQ(Gelaende(), f.gelaende) << f.name;
    }
}

TEST(ImportMap, ACutFileStopsTheLoadAndKeepsWhatWasRead) {
    // Three rows: 6 x 3 = 18 fields; row 0 and row 2 start as ice, row 1 as deep sea.
    const std::vector<uint8_t> neu = {4, 5, 8, 8, 8, 8, 1, 1, 1, 1, 1, 1, 8, 8, 8, 8, 8, 8};
    const std::vector<uint8_t> leer = {8, 8, 8, 8, 8, 8, 1, 1, 1, 1, 1, 1, 8, 8, 8, 8, 8, 8};
    struct Fall {
        const char* name;
        std::string inhalt;
        std::vector<uint8_t> gelaende;
    };
    const Fall faelle[] = {
        {"inside a run", Kopf(3) + BE(5) + Rec(0, R1) + Rec(0, R2), neu},
        {"inside a record", Kopf(3) + BE(5) + Rec(0, R1) + Rec(0, R2) + BE(0), neu},
        {"inside a count", Kopf(3) + BE(2) + Rec(0, R1) + Rec(0, R2) + "\xFF\xFF", neu},
        {"after the last run", Kopf(3) + BE(2) + Rec(0, R1) + Rec(0, R2), neu},
        {"before the first run", Kopf(3), leer},
        {"in a repeated record", Kopf(3) + BE(-18) + BE(0), leer},
    };
    for (const Fall& f : faelle) {
        Sitz s;
        s.t.Schreibe("karte.map", f.inhalt);
        EXPECT_FALSE(LoadKarteVelm("karte")) << f.name;
        EXPECT_EQ(NimmGeworfen(), IoNr::LesenHinterEnde) << f.name;
        EXPECT_EQ(s.t.s.fehler.ioFehler, 0) << f.name;
        EXPECT_EQ(Welt1().Breite, 6) << f.name;
        EXPECT_EQ(Gelaende(), f.gelaende) << f.name;
        EXPECT_TRUE(s.t.s.konsole.meldungen.empty());
    }
}

TEST(ImportMap, ACutHeaderOrAWrongSignatureLeavesTheMapAlone) {
    struct Fall {
        std::string inhalt;
        int geworfen;
    };
    const Fall faelle[] = {{std::string("V2.0\0\0", 6), IoNr::LesenHinterEnde},
                           {"V2.0", IoNr::LesenHinterEnde},
                           {"V2.1" + BE(2), 0},
                           {"MT11" + BE(2), 0},
                           {"V2", 0},
                           {"", 0}};
    for (const Fall& f : faelle) {
        Sitz s;
        TFeld feld = GetOFeld(3, 3);
        feld.Reich = 44;
        SetOFeld(3, 3, feld);
        s.t.Schreibe("karte.map", f.inhalt);
        EXPECT_FALSE(LoadKarteVelm("karte"));
        EXPECT_EQ(NimmGeworfen(), f.geworfen);
        EXPECT_EQ(s.t.s.fehler.ioFehler, 0);
        EXPECT_EQ(Welt1().Breite, 10);
        EXPECT_EQ(s.t.s.karte.FeldAnzahl, 50);
        EXPECT_EQ(GetOFeld(3, 3).Reich, 44);
    }
    Sitz s;
    EXPECT_FALSE(LoadKarteVelm("fehlt"));
    EXPECT_EQ(Geworfen(), 0);
    EXPECT_EQ(Welt1().Breite, 10);
}

TEST(ImportMap, RowsThatGiveNoMapOrTooLargeAMapFailWithTooLittleMemory) {
    Sitz s;
    // 0 and negative rows, and maps beyond 1024 x 512 fields (513 rows are 526 338 fields; 2^31
    // - 1 rows would be 2^63 fields). A file of 20 bytes must not make the program build a map
    // and a building register of millions of fields.
    for (uint32_t zeilen :
         {0u, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u, 0x7FFFFFFFu, 0x10000u, 2049u, 513u}) {
        s.t.Schreibe("karte.map", Kopf(zeilen) + BE(-8) + Rec(0, (1u << 28) | R1));
        s.t.s.konsole.meldungen.clear();
        EXPECT_FALSE(LoadKarteVelm("karte")) << zeilen;
        EXPECT_EQ(s.t.s.konsole.meldungen, std::vector<std::string>{"FEHLER: Zu wenig Speicher"})
            << zeilen;
        const std::optional<uint8_t> fatal = NimmFatal();
        ASSERT_TRUE(fatal.has_value()) << zeilen;
        EXPECT_EQ(*fatal, Fatal::ZuWenigSpeicher) << zeilen;
        EXPECT_EQ(Welt1().Breite, 10) << zeilen;
        EXPECT_EQ(BauwerkAnzahl(), 0u) << zeilen;
    }
}

TEST(ImportMap, TheLargestMapIsRead) {
    Sitz s;
    s.t.Schreibe("karte.map", Kopf(512) + BE(-(1 << 19)) + Rec(0, R2));
    ASSERT_TRUE(LoadKarteVelm("karte"));
    EXPECT_EQ(Welt1().Breite, 1024);
    EXPECT_EQ(Welt1().Hoehe, 512);
    EXPECT_EQ(GetOFeld(1023, 511).Gelaende, Gel::Wald);
}

TEST(ImportMap, FieldRecordsDecodeEveryPart) {
    TestSitzung t;
    // Word A: sides and realm.
    const uint32_t a = 0x01u | (0x02u << 6) | (0x04u << 12) | (0x21u << 18) | (200u << 24);
    TFeld f = FeldAusRecord(a, Code(9));
    EXPECT_EQ(f.Wall, Seite(1));
    EXPECT_EQ(f.Bruecke, Seite(2));
    EXPECT_EQ(f.Fluss, Seite(3));
    EXPECT_EQ(f.Strasse, Seite(1) | Seite(6));
    EXPECT_EQ(f.Reich, 200);
    EXPECT_EQ(f.Gelaende, Gel::Ebene);
    EXPECT_EQ(f.Hoehe, 2);
    EXPECT_EQ(f.Ertrag, 100);
    EXPECT_EQ(f.HelpInfo, 0);
    EXPECT_EQ(FeldAusRecord(0xFF000000u, 0).Reich, 255);

    // Terrain codes: 1..27 as the table says, every other code is unknown at the edge height.
    const std::pair<int, int> tabelle[28] = {
        {13, 8}, {0, 0},  {1, 0},  {4, 1}, {5, 1},  {12, 1}, {11, 1}, {7, 1},  {10, 1}, {4, 2},
        {5, 2},  {12, 2}, {11, 2}, {7, 2}, {10, 2}, {4, 3},  {5, 3},  {12, 3}, {11, 3}, {7, 3},
        {10, 3}, {9, 2},  {8, 1},  {3, 0}, {2, 0},  {6, 1},  {6, 2},  {6, 3}};
    for (int c = 0; c < 64; ++c) {
        TFeld g = FeldAusRecord(0, Code(c));
        auto [gel, hoehe] = c < 28 ? tabelle[c] : std::pair{13, 8};
        EXPECT_EQ(g.Gelaende, gel) << c;
        EXPECT_EQ(g.Hoehe, hoehe) << c;
        if (c >= 1 && c <= 27) {
            EXPECT_EQ(KartenCodeVon(g.Gelaende, g.Hoehe), c);
            EXPECT_FALSE(GelaendeCode(gel, hoehe).empty()) << c;
        }
    }

    // Yield codes, the state and the blessed bits 5 to 7.
    const int ertrag[8] = {100, 80, 60, 40, 20, 0, 100, 100};
    for (uint32_t c = 0; c < 8; ++c) {
        EXPECT_EQ(FeldAusRecord(0, c << 22).Ertrag, ertrag[c]) << c;
        EXPECT_EQ(FeldAusRecord(0, c << 25).Zustand, static_cast<int>(c)) << c;
    }
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_EQ(FeldAusRecord(0, 1u << bit).Gesegnet, (bit >= 5 && bit <= 7) ? 1 : 0) << bit;

    // Building codes of the file and the program's building types.
    const int typ[16] = {0, 2, 1, 3, 4, 9, 10, 5, 6, 7, 8, 0, 0, 0, 0, 0};
    for (uint32_t c = 0; c < 16; ++c) {
        EXPECT_EQ(FeldAusRecord(0, c << 28).Bauwerk, typ[c]) << c;
        if (c <= 10) {
            EXPECT_EQ(DateiBauCodeVon(typ[c]), static_cast<int>(c)) << c;
        }
    }
}

TEST(ImportMap, FieldsAndBuildingsOfTheFileReachTheMapAndTheRegister) {
    Sitz s;
    // One row: 2 x 1 fields. Field 0 has a realm above 127, a "Erleuchtete Stadt" (code 7) in
    // state 2 and the blessed bit 7; field 1 a building code beyond the table.
    const uint32_t a0 = (200u << 24) | 0x3Fu;
    const uint32_t b0 = (7u << 28) | (2u << 25) | (1u << 22) | Code(10) | 0x80u;
    const uint32_t b1 = (12u << 28) | (6u << 25) | (7u << 22) | Code(40);
    s.t.Schreibe("karte.map", Kopf(1) + BE(2) + Rec(a0, b0) + Rec(0, b1));
    ClrBauwerke();
    ASSERT_TRUE(LoadKarteVelm("karte"));
    TFeld f0 = GetOFeld(0, 0);
    EXPECT_EQ(f0.Reich, 200 & 127); // the map storage keeps 7 bits
    EXPECT_EQ(f0.Wall, 0x7E);
    EXPECT_EQ(f0.Bauwerk, Bau::Erleuchtet);
    EXPECT_EQ(f0.Zustand, 2);
    EXPECT_EQ(f0.Ertrag, 80);
    EXPECT_EQ(f0.Gelaende, Gel::Wald);
    EXPECT_EQ(f0.Hoehe, 2);
    EXPECT_EQ(f0.Gesegnet, 1);
    TFeld f1 = GetOFeld(1, 0);
    EXPECT_EQ(f1.Bauwerk, 0);
    EXPECT_EQ(f1.Zustand, 2); // 6 in the file, two bits in the map
    EXPECT_EQ(f1.Ertrag, 100);
    EXPECT_EQ(f1.Gelaende, Gel::Unbekannt);
    EXPECT_EQ(f1.Hoehe, HoeheRand);

    EXPECT_EQ(BauwerkAnzahl(), 1u);
    TPosition p = KeinePos;
    p.X = 0;
    p.Y = 0;
    TBauwerk b;
    PosBauwerk(p, b);
    EXPECT_EQ(b.Typ, Bau::Erleuchtet);
    EXPECT_EQ(b.Zustand, 2);
    EXPECT_EQ(b.Name, LeerBauwerk.Name);
    EXPECT_EQ(b.Ruestung, 0);
    EXPECT_EQ(b.Bauzeit, 0);
    EXPECT_EQ(b.WTOCode, 0);
    EXPECT_EQ(b.Pos.X, 0);
    EXPECT_EQ(b.Pos.Y, 0);
}

TEST(ImportMap, WriteKarteWritesOneRunOfBigEndianRecords) {
    TestSitzung t;
    t.Welt(4, 2, Eigen, 1, 1);
    TFeld f[8];
    f[0].Gelaende = Gel::Ebene;
    f[0].Hoehe = 2;
    f[0].Ertrag = 55;
    f[0].Bauwerk = Bau::Erleuchtet;
    f[0].Zustand = 2;
    f[0].Gesegnet = 1;
    f[0].Wall = Seite(1);
    f[0].Bruecke = Seite(2);
    f[0].Fluss = Seite(3);
    f[0].Strasse = Seite(1) | Seite(6);
    f[0].Reich = 17;
    f[0].HelpInfo = 7;
    f[1].Gelaende = Gel::Eis; // height 0, as a new world has it: no terrain code
    f[2] = UnbekanntFeld;
    f[2].Ertrag = 100;
    f[3].Gelaende = Gel::Vulkan;
    f[3].Hoehe = 2;
    f[3].Ertrag = 100;
    f[4].Gelaende = Gel::Ebene;
    f[4].Hoehe = 4;
    f[5].Gelaende = Gel::Wald;
    f[5].Hoehe = 1;
    f[5].Ertrag = 20;
    f[6].Gelaende = Gel::Steppe;
    f[6].Hoehe = 3;
    f[6].Ertrag = 81;
    f[6].Bauwerk = Bau::Weltentor;
    f[7].Gelaende = Gel::Riff;
    f[7].Ertrag = 127;
    f[7].Bauwerk = Bau::Stadt;
    f[7].Zustand = 3;
    f[7].Reich = 127;
    for (int i = 0; i < 8; ++i) SetOFeld(i % 4, i / 4, f[i]);

    ASSERT_TRUE(WriteKarte("karte"));
    const std::string erwartet = "V2.0" + BE(2) + BE(8) + Rec(0x11844081u, 0x74890020u) +
                                 Rec(0, 0x01400000u) + Rec(0, 0) + Rec(0, 0x00150000u) +
                                 Rec(0, 0x01400000u) + Rec(0, 0x01040000u) + Rec(0, 0x601B0000u) +
                                 Rec(0x7F000000u, 0x16170000u);
    EXPECT_EQ(t.Lies("karte.map"), erwartet);

    // Read back: yields in six levels, fields without a terrain code unknown, no help flags.
    ClrBauwerke();
    ASSERT_TRUE(LoadKarteVelm("karte"));
    TFeld zurueck = f[0];
    zurueck.Ertrag = 60;
    zurueck.HelpInfo = 0;
    EXPECT_EQ(GetOFeld(0, 0), zurueck);
    EXPECT_EQ(GetOFeld(1, 0).Gelaende, Gel::Unbekannt);
    EXPECT_EQ(GetOFeld(1, 0).Hoehe, HoeheRand);
    EXPECT_EQ(GetOFeld(1, 0).Ertrag, 0);
    EXPECT_EQ(GetOFeld(0, 1).Gelaende, Gel::Unbekannt);
    EXPECT_EQ(GetOFeld(0, 1).Hoehe, HoeheRand);
    EXPECT_EQ(GetOFeld(2, 1).Ertrag, 100);
    EXPECT_EQ(GetOFeld(3, 1).Ertrag, 100);
    EXPECT_EQ(GetOFeld(3, 1).Bauwerk, Bau::Stadt);
    EXPECT_EQ(GetOFeld(3, 1).Zustand, 3);
    EXPECT_EQ(GetOFeld(3, 1).Reich, 127);
    EXPECT_EQ(BauwerkAnzahl(), 3u);
}

TEST(ImportMap, YieldsSurviveAsSixLevels) {
    TestSitzung t;
    const std::pair<int, int> faelle[] = {{0, 0},    {1, 20},    {20, 20},   {21, 40},
                                          {55, 60},  {60, 60},   {61, 80},   {80, 80},
                                          {81, 100}, {100, 100}, {101, 100}, {255, 100}};
    for (const auto& [ertrag, gelesen] : faelle) {
        TFeld f;
        f.Ertrag = static_cast<uint8_t>(ertrag);
        uint64_t rec = FeldRecordAusFeld(f);
        EXPECT_EQ(
            FeldAusRecord(static_cast<uint32_t>(rec >> 32), static_cast<uint32_t>(rec)).Ertrag,
            gelesen)
            << ertrag;
    }
}

TEST(ImportMap, WriteKarteThatFailsRaisesTheError) {
    TestSitzung t;
    t.Welt(4, 2, Eigen, 1, 1);
    EXPECT_FALSE(WriteKarte("fehlt/karte"));
    EXPECT_EQ(NimmGeworfen(), 2);
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
}

TEST(ImportMap, LoadKarteVelmLogsTheSize) {
    Sitz s;
    ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::ImportMap));
    s.t.Schreibe("karte.map", Kopf(2) + BE(-8) + Rec(0, R1));
    ASSERT_TRUE(LoadKarteVelm("karte"));
    EXPECT_EQ(s.t.s.konsole.logZeilen,
              (std::vector<std::string>{"ImportMap   : LoadKarteVelm", "Breite:      4",
                                        W("Höhe  :      2"), W("Größe :      8")}));
}

// The loader builds the storage words from the records' bits without the field in between; with
// the map's log open it goes field by field through SetOFeld. Both must store exactly what
// PackFeld makes of FeldAusRecord, for records with every bit set at random (codes beyond the
// tables, the unused bits, realms above 127, every building code), in single and repeated runs,
// and must register the same buildings.
// Every building, terrain and height, and yield a storage word can hold, with changing sides,
// realms, states and help bits: the record made from the word is the record of its field.
TEST(ImportMap, RecordOfAStorageWordIsTheRecordOfItsField) {
    uint64_t z = 0x9E3779B97F4A7C15ull;
    for (uint32_t bau = 0; bau < 16; ++bau)
        for (uint32_t gh = 0; gh < 256; ++gh)
            for (uint32_t ertrag = 0; ertrag < 128; ++ertrag) {
                z ^= z << 13;
                z ^= z >> 7;
                z ^= z << 17;
                const uint32_t w0 = bau | (static_cast<uint32_t>(z) & 0x3FFFFFF0u);
                const uint32_t w1 =
                    gh | ertrag << 8 | (static_cast<uint32_t>(z >> 32) & 0x3FF8000u);
                const uint64_t wort = (uint64_t(w1) << 32) | w0;
                ASSERT_EQ(FeldRecordAusWort(wort), FeldRecordAusFeld(UnpackFeld(wort)))
                    << std::hex << wort;
            }
}

TEST(ImportMap, StorageWordsAreThePackedFieldsOfTheRecords) {
    constexpr uint32_t H = 32, N = 2 * H * H;
    std::vector<std::pair<uint32_t, uint32_t>> rec(N);
    uint64_t z = 88172645463325252ull;
    auto zufall = [&z] {
        z ^= z << 13;
        z ^= z >> 7;
        z ^= z << 17;
        return static_cast<uint32_t>(z >> 16);
    };
    std::string inhalt = Kopf(H);
    for (uint32_t i = 0; i < N;) {
        // Runs of 1..40 single records, then a repeated record over 1..40 fields.
        const uint32_t einzeln = std::min(N - i, 1 + zufall() % 40);
        inhalt += BE(einzeln);
        for (uint32_t k = 0; k < einzeln; ++k, ++i) {
            rec[i] = {zufall(), zufall()};
            inhalt += Rec(rec[i].first, rec[i].second);
        }
        if (i == N) break;
        const uint32_t gleich = std::min(N - i, 1 + zufall() % 40);
        const std::pair<uint32_t, uint32_t> r{zufall(), zufall()};
        inhalt += BE(0u - gleich) + Rec(r.first, r.second);
        for (uint32_t k = 0; k < gleich; ++k, ++i) rec[i] = r;
    }
    std::vector<uint64_t> woerter[2];
    std::vector<std::string> bauwerke[2];
    std::string geschrieben[2];
    for (int mitLog = 0; mitLog < 2; ++mitLog) {
        Sitz s;
        if (mitLog) {
            ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::ChgKarte));
        }
        s.t.Schreibe("karte.map", inhalt);
        ClrBauwerke();
        ASSERT_TRUE(LoadKarteVelm("karte"));
        ASSERT_EQ(s.t.s.karte.FeldAnzahl, static_cast<int32_t>(N));
        for (uint32_t i = 0; i < N; ++i) {
            const uint64_t wort = s.t.s.karte.speicher[i];
            ASSERT_EQ(wort, PackFeld(FeldAusRecord(rec[i].first, rec[i].second)))
                << "field " << i << " record " << std::hex << rec[i].first << " " << rec[i].second;
            woerter[mitLog].push_back(wort);
        }
        TBauwerk b;
        for (ErstesBauwerk(b); !IstLeer(b); NaechstesBauwerk(TBauwerk(b), b))
            bauwerke[mitLog].push_back(std::to_string(b.Pos.X) + "/" + std::to_string(b.Pos.Y) +
                                       " " + std::to_string(b.Pos.RelX) + "/" +
                                       std::to_string(b.Pos.RelY) + " " + std::to_string(b.Typ) +
                                       " " + std::to_string(b.Zustand));
        // Written back: each field's record, whether the fields are read one by one (log on)
        // or as storage words with runs of one word converted once (log off).
        ASSERT_TRUE(WriteKarte("zurueck"));
        geschrieben[mitLog] = s.t.Lies("zurueck.map");
        if (mitLog) CloseLog(LogQuelle::ChgKarte);
    }
    EXPECT_EQ(woerter[0], woerter[1]);
    std::string erwartet = Kopf(H) + BE(N);
    for (uint32_t i = 0; i < N; ++i) {
        const uint64_t r = FeldRecordAusFeld(UnpackFeld(woerter[0][i]));
        erwartet += Rec(static_cast<uint32_t>(r >> 32), static_cast<uint32_t>(r));
    }
    EXPECT_EQ(geschrieben[0], erwartet);
    EXPECT_EQ(geschrieben[1], erwartet);
    EXPECT_GT(bauwerke[0].size(), N / 2);
    EXPECT_EQ(bauwerke[0], bauwerke[1]);
}

} // namespace
