// Tests of the realm table, the treaties and their two binary files.
#include "TestSitzung.h"

#include "tools/Logfile.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Four bytes of v, least significant first; negative values keep their two's complement bytes.
std::string LE(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
            static_cast<char>(u >> 24)};
}

// One 92-byte record of the realm file; the bytes that carry nothing are filled with fuellung.
std::string Record(int32_t nummer, const std::string& name, const TPosition& p,
                   char fuellung = '\0', int laenge = -1) {
    // The record is 92 bytes: number 4, length 1, name 60, filler 3, four coordinates 16, Ri 1,
    // filler 3, realm 4.
    std::string r = LE(nummer);
    // A given laenge replaces the name's length, which builds records whose length byte disagrees
    // with the name.
    r += static_cast<char>(laenge < 0 ? static_cast<int>(name.size()) : laenge);
    r += name;
    r += std::string(60 - name.size(), fuellung);
    r += std::string(3, fuellung);
    r += LE(p.X) + LE(p.Y) + LE(p.RelX) + LE(p.RelY);
    r += static_cast<char>(p.Ri);
    r += std::string(3, fuellung);
    r += LE(p.Reich);
    return r;
}

// Ri is not set here and keeps its default.
TPosition Pos(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t reich) {
    TPosition p;
    p.X = x;
    p.Y = y;
    p.RelX = rx;
    p.RelY = ry;
    p.Reich = reich;
    return p;
}

void ErwarteGleich(const TPosition& a, const TPosition& b) {
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.RelX, b.RelX);
    EXPECT_EQ(a.RelY, b.RelY);
    EXPECT_EQ(a.Ri, b.Ri);
    EXPECT_EQ(a.Reich, b.Reich);
}

// The own realm's treaty is set for every realm number the table holds, up to 100.
TEST(ChgReiche, InitReicheSetsTheOwnTreatyForEveryRealmNumber) {
    // 0, 1, 99 and 100 lie in the table and get treaty 2; 101 and -1 lie outside it, so no treaty
    // is set.
    for (int32_t eigen : {0, 1, 99, 100, 101, -1}) {
        TestSitzung t;
        t.s.programm.EigenesReich = eigen;
        InitReiche();
        for (int i = 0; i <= MaxReich; ++i) EXPECT_EQ(GetVertrag(i), i == eigen ? 2 : 0) << eigen;
    }
}

// Realm 7 alone gets 2, there are no realms yet, nothing counts as changed, and realm 0 starts at
// KeinePos.
TEST(ChgReiche, InitReicheSetsTheOwnTreatyOnce) {
    TestSitzung t;
    t.s.programm.EigenesReich = 7;
    InitReiche();
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(GetVertrag(i), i == 7 ? 2 : 0) << i;
    EXPECT_EQ(ReichAnzahl(), 0);
    EXPECT_FALSE(ReicheGeaendert());
    ErwarteGleich(Reich(0).Ursprung, KeinePos);
    // Only the first call of a run does anything.
    SetVertrag(3, 1);
    Reich(4).Name = "Vier";
    ReichAnzahl() = 4;
    InitReiche();
    EXPECT_EQ(GetVertrag(3), 1);
    EXPECT_EQ(Reich(4).Name, "Vier");
    EXPECT_EQ(ReichAnzahl(), 4);
}

TEST(ChgReiche, ClrReichLowersTheCountOnlyForTheHighestRealm) {
    TestSitzung t;
    InitReiche();
    for (int i = 1; i <= 3; ++i) {
        Reich(i).Nummer = i;
        Reich(i).Name = "R" + std::to_string(i);
        Reich(i).Ursprung = Pos(i, i, 0, 0, i);
    }
    ReichAnzahl() = 3;
    SetKarteGeaendert(false);
    // Clearing realm 2 of 3 leaves a gap but keeps the count at 3, while still setting both change
    // flags.
    ClrReich(2);
    EXPECT_EQ(ReichAnzahl(), 3);
    EXPECT_EQ(Reich(2).Nummer, 0);
    EXPECT_EQ(Reich(2).Name, "");
    ErwarteGleich(Reich(2).Ursprung, KeinePos);
    EXPECT_TRUE(ReicheGeaendert());
    EXPECT_TRUE(KarteGeaendert());
    ClrReich(3);
    // Clearing the highest realm lowers the count by one, to 2; it does not go on down past gaps
    // below it.
    EXPECT_EQ(ReichAnzahl(), 2);
    EXPECT_EQ(Reich(1).Name, "R1");

    // The highest realm number is cleared like any other, and ClrReiche clears it too.
    Reich(100).Nummer = 100;
    Reich(100).Name = "Hundert";
    ReichAnzahl() = 100;
    ClrReich(100);
    EXPECT_EQ(Reich(100).Name, "");
    EXPECT_EQ(ReichAnzahl(), 99);
    Reich(100).Name = "Hundert";
    Reich(1).Name = "Eins";
    ClrReiche();
    EXPECT_EQ(Reich(100).Name, "");
    EXPECT_EQ(Reich(1).Name, "");

    // Numbers outside 0..100 change nothing and set no flag.
    ClrReiche();
    SetKarteGeaendert(false);
    // The realm flag is cleared directly, so the check below sees only what the out-of-range calls
    // do.
    t.s.reiche.ReicheGeaendert = false;
    ReichAnzahl() = 100;
    for (int32_t i : {-1, 101, INT32_MIN, INT32_MAX}) ClrReich(i);
    EXPECT_EQ(ReichAnzahl(), 100);
    EXPECT_FALSE(ReicheGeaendert());
    EXPECT_FALSE(KarteGeaendert());
}

TEST(ChgReiche, TreatiesOutsideTheTableAreNone) {
    TestSitzung t;
    InitReiche();
    SetKarteGeaendert(false);
    EXPECT_EQ(GetVertrag(101), 0);
    EXPECT_EQ(GetVertrag(-1), 0);
    EXPECT_EQ(GetVertrag(INT32_MIN), 0);
    // Writes outside the table are ignored and set no flag, while realm 100 is stored and sets
    // both flags.
    SetVertrag(101, 1);
    SetVertrag(-1, 1);
    EXPECT_FALSE(ReicheGeaendert());
    EXPECT_FALSE(KarteGeaendert());
    SetVertrag(100, 1);
    EXPECT_EQ(GetVertrag(100), 1);
    EXPECT_TRUE(ReicheGeaendert());
    EXPECT_TRUE(KarteGeaendert());
    // Entries outside -1..100 are a scratch entry that keeps nothing.
    Reich(500).Name = "weg";
    EXPECT_EQ(Reich(500).Name, "");
    ErwarteGleich(ReichUrsprung(500), KeinePos);
}

TEST(ChgReiche, SaveReicheWritesRecordsAndTreatiesByteExact) {
    TestSitzung t;
    t.s.programm.EigenesReich = 1;
    InitReiche();
    Reich(1).Nummer = 1;
    Reich(1).Name = "Alpha";
    Reich(1).Ursprung = Pos(40, 20, 0, 0, 1);
    Reich(1).Ursprung.Ri = 3;
    // A name longer than the file takes is cut at 60 characters.
    Reich(2).Nummer = 2;
    Reich(2).Name = std::string(59, 'b') + "cdef";
    // Negative and large coordinates check that all four bytes of each value are written.
    Reich(2).Ursprung = Pos(-5, 70000, -1, 123456789, 2);
    ReichAnzahl() = 2;
    SetVertrag(2, 1);
    ASSERT_TRUE(SaveReiche("welt"));
    EXPECT_FALSE(ReicheGeaendert());

    // Realm 0 is always written, as an empty record at KeinePos, and every filler byte is 0.
    const std::string rch = Record(0, "", KeinePos) + Record(1, "Alpha", Reich(1).Ursprung) +
                            Record(2, std::string(59, 'b') + "c", Reich(2).Ursprung);
    ASSERT_EQ(rch.size(), 3u * 92);
    EXPECT_EQ(t.Lies("welt.rch"), rch);
    // The treaty file holds one byte per realm 0 to 100: the own realm 1 has 2 and realm 2 has 1.
    std::string vtr(101, '\0');
    vtr[1] = 2;
    vtr[2] = 1;
    EXPECT_EQ(t.Lies("welt.vtr"), vtr);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(ChgReiche, SaveReicheWritesUpToRealm100) {
    TestSitzung t;
    InitReiche();
    Reich(100).Nummer = 100;
    Reich(100).Name = "Hundert";
    for (int32_t anzahl : {99, 100, 101}) {
        ReichAnzahl() = anzahl;
        ASSERT_TRUE(SaveReiche("welt"));
        const std::string rch = t.Lies("welt.rch");
        // Realm 100 holds its record: it is written whatever the count says (an evaluation
        // counts anew the realms its result names).
        ASSERT_EQ(rch.size(), 101u * 92) << anzahl;
        EXPECT_EQ(rch.substr(100 * 92), Record(100, "Hundert", KeinePos));
    }
}

TEST(ChgReiche, SaveReicheWithoutRealmsWritesRealmZeroOnly) {
    TestSitzung t;
    InitReiche();
    ASSERT_TRUE(SaveReiche("welt"));
    EXPECT_EQ(t.Lies("welt.rch"), Record(0, "", KeinePos));
    EXPECT_EQ(t.Lies("welt.vtr").size(), 101u);
    // With EigenesReich left unset, realm 0 is the own realm and gets treaty 2.
    EXPECT_EQ(t.Lies("welt.vtr")[0], 2); // the own realm is 0 here
}

TEST(ChgReiche, LoadReicheReadsRecordsAndCountsThoseThatHoldTheirOwnNumber) {
    TestSitzung t;
    t.s.programm.EigenesReich = 1;
    const TPosition u1 = Pos(40, 20, 0, 0, 1);
    // Filler of 'x' checks that the filler bytes are skipped on reading; the third record holds
    // number 0 at index 2, so it does not count.
    t.Schreibe("welt.rch", Record(0, "", KeinePos, 'x') + Record(1, "Alpha", u1, 'x') +
                               Record(0, "Alt", Pos(1, 2, 3, 4, 5), 'x'));
    std::string vtr(101, '\0');
    vtr[1] = 2;
    vtr[9] = 1;
    t.Schreibe("welt.vtr", vtr);
    ASSERT_TRUE(LoadReiche("welt"));
    // Only realm 1 holds its own number, so the count is 1.
    EXPECT_EQ(ReichAnzahl(), 1);
    EXPECT_EQ(Reich(1).Nummer, 1);
    EXPECT_EQ(Reich(1).Name, "Alpha");
    ErwarteGleich(Reich(1).Ursprung, u1);
    // The third record is read as it is, but does not count.
    EXPECT_EQ(Reich(2).Name, "Alt");
    ErwarteGleich(Reich(2).Ursprung, Pos(1, 2, 3, 4, 5));
    EXPECT_EQ(GetVertrag(9), 1);
    EXPECT_EQ(GetVertrag(1), 2);
    EXPECT_FALSE(ReicheGeaendert());

    // Written back: realms 0 and 1 only, with clean filler bytes.
    ASSERT_TRUE(SaveReiche("neu"));
    // The count of 1 limits what is written, so the Alt record is dropped and the filler returns
    // to zeros.
    EXPECT_EQ(t.Lies("neu.rch"), Record(0, "", KeinePos) + Record(1, "Alpha", u1));
    EXPECT_EQ(t.Lies("neu.vtr"), vtr);
}

TEST(ChgReiche, LoadReicheOfDamagedFiles) {
    TestSitzung t;
    t.s.programm.EigenesReich = 4;
    // 103 records, the last one cut short; realm 101 and 102 are never read.
    std::string rch;
    for (int i = 0; i <= 102; ++i) rch += Record(i, "R" + std::to_string(i), Pos(i, 0, 0, 0, i));
    // The last record loses 10 bytes, but it is realm 102, which is never read anyway.
    rch.resize(rch.size() - 10);
    // A name length beyond 60 takes the 60 characters there are.
    rch.replace(5 * 92, 92, Record(5, std::string(60, 'n'), Pos(5, 0, 0, 0, 5), 'z', 255));
    t.Schreibe("welt.rch", rch);
    t.Schreibe("welt.vtr", std::string(10, '\1'));
    // The first 101 records are read, giving a count of 100. The 10 treaty bytes set realms 0 to 9
    // to 1, the own realm 4 is then set to 2, and the rest read 0.
    ASSERT_TRUE(LoadReiche("welt"));
    EXPECT_EQ(ReichAnzahl(), 100);
    EXPECT_EQ(Reich(100).Name, "R100");
    EXPECT_EQ(Reich(5).Name, std::string(60, 'n'));
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(GetVertrag(i), i < 10 ? 1 : (i == 4 ? 2 : 0)) << i;
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
    EXPECT_EQ(t.s.fehler.ioFehler, 0);

    // A realm file that ends inside its second record gives realm 0 only.
    TestSitzung t2;
    // The second record is one byte short, 91 of 92, so it is not read at all.
    t2.Schreibe("welt.rch", Record(0, "", KeinePos) + Record(1, "Eins", KeinePos).substr(0, 91));
    // Only the first 101 treaty bytes are read, so realm 100 gets 2.
    t2.Schreibe("welt.vtr", std::string(150, '\2'));
    ASSERT_TRUE(LoadReiche("welt"));
    EXPECT_EQ(ReichAnzahl(), 0);
    EXPECT_EQ(Reich(1).Name, "");
    EXPECT_EQ(GetVertrag(100), 2);
    EXPECT_EQ(t2.s.fehler.ioFehler, 0);
}

TEST(ChgReiche, LoadReicheWithoutFilesClearsTheRealms) {
    TestSitzung t;
    t.s.programm.EigenesReich = 7;
    InitReiche();
    Reich(3).Nummer = 3;
    Reich(3).Name = "Drei";
    ReichAnzahl() = 3;
    // Missing files still succeed: the realms are cleared, the own treaty is set again and nothing
    // counts as changed.
    ASSERT_TRUE(LoadReiche("fehlt"));
    EXPECT_EQ(ReichAnzahl(), 0);
    EXPECT_EQ(Reich(3).Name, "");
    EXPECT_EQ(GetVertrag(7), 2);
    EXPECT_EQ(GetVertrag(6), 0);
    EXPECT_FALSE(ReicheGeaendert());
}

TEST(ChgReiche, SaveReicheThatCannotWriteStillSucceedsSilently) {
    TestSitzung t;
    InitReiche();
    std::filesystem::create_directory("welt.rch");
    // The realm file cannot be written over the directory, yet the call succeeds with no message
    // or I/O error, and the treaty file is still written.
    EXPECT_TRUE(SaveReiche("welt"));
    EXPECT_TRUE(std::filesystem::is_directory("welt.rch"));
    EXPECT_EQ(t.Lies("welt.vtr").size(), 101u);
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
}

TEST(ChgReiche, LoadAndSaveLogUnderChgReiche) {
    TestSitzung t;
    ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::ChgReiche));
    LoadReiche("welt");
    SaveReiche("welt");
    // Each call logs a single line under its source.
    EXPECT_EQ(t.s.konsole.logZeilen,
              (std::vector<std::string>{"ChgReiche   : LoadReiche", "ChgReiche   : SaveReiche"}));
}

} // namespace
