// The army register: designations, lookups, order, carried armies and the army file.
#include "TestSitzung.h"
#include "tools/Schreibsatz.h"

#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "world/ChgArmee.h"
#include "world/Domaene.h"

#include <gtest/gtest.h>

#include <filesystem>
namespace fs = std::filesystem;
#include <sys/stat.h>

#include "tools/StringTool.h"
#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

TArmeeId Id(int32_t reich, int code1, int code2, int32_t nr) {
    return ArmeeId(reich, code1, code2, nr);
}

std::string Zeige(const TArmeeId& id) {
    return IdText(id);
}

TPosition Feld(int x, int y) {
    TPosition p;
    p.X = x;
    p.Y = y;
    p.RelX = x - 10;
    p.RelY = 10 - y;
    p.Ri = 3;
    p.Reich = 5;
    return p;
}

// A fresh army, present in every week with the given strength, stored by designation.
TArmee Neu(const TArmeeId& id, int32_t endWert = 0, int32_t anzahl = 100) {
    TArmee a = LeerArmee;
    a.Id = id;
    a.EndWert = endWert;
    a.Anzahl.fill(anzahl);
    SetArmee(a);
    return a;
}

std::vector<TArmeeId> Reihenfolge() {
    std::vector<TArmeeId> ids;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) ids.push_back(ArmeeAnStelle(i).Id);
    return ids;
}

// Every node refers to itself, refs are unique, and each Next names the following node.
void PruefeKette() {
    std::set<ArmeeRef> refs;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        const TArmee& a = ArmeeAnStelle(i);
        ASSERT_NE(a.Selbst, 0u) << i;
        EXPECT_TRUE(refs.insert(a.Selbst).second) << i;
        ArmeeRef next = i + 1 < ArmeeAnzahl() ? ArmeeAnStelle(i + 1).Selbst : 0;
        EXPECT_EQ(a.Next, next) << i;
    }
}

// Little-endian writers of the test's own, kept apart from the code under test.
void Le32(std::string& b, size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

void PosBytes(std::string& b, size_t at, const TPosition& p) {
    Le32(b, at, p.X);
    Le32(b, at + 4, p.Y);
    Le32(b, at + 8, p.RelX);
    Le32(b, at + 12, p.RelY);
    b[at + 16] = static_cast<char>(p.Ri);
    Le32(b, at + 20, p.Reich);
}

std::string IdRecord(const TArmeeId& id, int32_t endWert, int32_t anzahl = 10) {
    std::string b(524, '\0');
    Le32(b, 8, id.Reich);
    b[12] = static_cast<char>(id.Code1);
    b[13] = static_cast<char>(id.Code2);
    Le32(b, 16, id.Nr);
    Le32(b, 20, endWert);
    b[84] = 8;
    b[85] = 13;
    for (int w = StartWoche; w < Wochen; ++w) {
        PosBytes(b, 104 + 24 * w, KeinePos);
        Le32(b, 464 + 4 * w, anzahl);
    }
    return b;
}

} // namespace

TEST(ChgArmeeTest, ReadArmeeIdCases) {
    TestSitzung t;
    t.s.programm.EigenesReich = 5;
    struct Fall {
        const char* text;
        bool err;
        TArmeeId id;
        const char* rest;
    };
    const Fall faelle[] = {
        {"12.S.M 7 rest", false, Id(12, 3, 1, 7), "rest"},
        {"S.M 7", false, Id(5, 3, 1, 7), ""},
        {"S M 7", false, Id(5, 3, 1, 7), ""},
        {"SM7", false, Id(5, 3, 1, 7), ""},
        {"  5 . H . S  12  x", false, Id(5, 7, 2, 12), "x"},
        {"?.?.? ?", false, Id(-1, 10, 8, -1), ""},
        {"???.K.L 5", false, Id(-1, 0, 0, 5), ""},
        {"?.K.L 5", false, Id(-1, 0, 0, 5), ""},
        // The fourth character decides the unknown realm: here '?' is the first code letter.
        {"?.K 5", false, Id(5, 10, 3, 5), ""},
        {"7.S.M ???  y", false, Id(7, 3, 1, -1), "y"},
        {"05.H.L  12    500", false, Id(5, 7, 0, 12), "500"},
        {"", false, Id(0, 0, 0, 0), ""},
        {"   ", false, Id(0, 0, 0, 0), ""},
        // The printed form of an unknown realm does not read back: the codes are '?' and '?',
        // and ".K.L ???" is no number.
        {"??.K.L ???", true, Id(5, 10, 8, 0), nullptr},
        // After the realm number everything up to the next '.' is skipped: code1 'M', code2 '7'.
        {"12 S.M 7", true, Id(0, 0, 0, 0), nullptr},
        {"s.m 7", true, Id(0, 0, 0, 0), nullptr},
        {"12", true, Id(0, 0, 0, 0), nullptr},
        {"12.S", true, Id(0, 0, 0, 0), nullptr},
        {"X.M 1", true, Id(0, 0, 0, 0), nullptr},
        {"S.X 1", true, Id(0, 0, 0, 0), nullptr},
        {"-3.S.M 1", true, Id(0, 0, 0, 0), nullptr},
        // A missing number is an error, yet the designation is set (with number 0).
        {"S.M", true, Id(5, 3, 1, 0), nullptr},
        {"S.M x", true, Id(5, 3, 1, 0), nullptr},
        // A number the game never gives (an unknown one is written "?"): no designation.
        {"R.M  -3 : 5/4", true, Id(0, 0, 0, 0), nullptr},
        {"S.M -1", true, Id(0, 0, 0, 0), nullptr},
        // Nor a realm the game does not have; 100 is the highest.
        {"100.S.M 1", false, Id(100, 3, 1, 1), ""},
        {"101.S.M 1", true, Id(0, 0, 0, 0), nullptr},
        {"121: -32.H.B   1  1100", true, Id(0, 0, 0, 0), nullptr},
        {"99999999999.S.M 1", true, Id(0, 0, 0, 0), nullptr},
    };
    for (const Fall& f : faelle) {
        std::string s = f.text;
        bool err = !f.err;
        TArmeeId id = Id(99, 9, 9, 99);
        ReadArmeeId(s, err, id);
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(Zeige(id), Zeige(f.id)) << f.text;
        if (f.rest) {
            EXPECT_EQ(s, f.rest) << f.text;
        }
    }
}

TEST(ChgArmeeTest, IdTextAndWeekText) {
    TestSitzung t;
    const std::pair<TArmeeId, const char*> faelle[] = {
        {Id(5, 3, 1, 12), "05.S.M  12"},       {Id(-1, 3, 1, 7), "??.S.M ???"},
        {Id(7, 0, 0, 123), "07.K.L 123"},      {Id(0, 10, 8, -1), "00.?.?  -1"},
        {Id(123, 9, 7, 1234), "123.V.N 1234"}, {Id(5, 11, 200, 3), "05.?.?   3"},
        {Id(-5, 255, 9, 3), "??.?.? ???"},
    };
    for (const auto& [id, text] : faelle) EXPECT_EQ(ArmeeIdText(id), text) << Zeige(id);

    TArmee a = LeerArmee;
    a.Id = Id(5, 7, 0, 12);
    a.Anzahl[3] = 500;
    EXPECT_EQ(ArmeeWocheText(a, 3), "05.H.L  12    500");
    EXPECT_EQ(ArmeeWocheText(a, 4), "05.H.L  12     -1");
    a.Anzahl[EndWoche] = 12345678;
    EXPECT_EQ(ArmeeWocheText(a, EndWoche), "05.H.L  12 12345678");
}

TEST(ChgArmeeTest, CodeTablesAndLeerArmee) {
    TestSitzung t;
    std::string c1, c2;
    for (int i = 0; i < Code1Anzahl; ++i) c1 += Code1Zeichen(i);
    for (int i = 0; i < Code2Anzahl; ++i) c2 += Code2Zeichen(i);
    EXPECT_EQ(c1, "KRFSPZDHMV?");
    EXPECT_EQ(c2, "LMSKHBEN?");
    for (int i : {-1, Code1Anzahl}) EXPECT_EQ(Code1Zeichen(i), '?') << i;
    for (int i : {-1, Code2Anzahl}) EXPECT_EQ(Code2Zeichen(i), '?') << i;

    const TArmee& l = LeerArmee;
    EXPECT_EQ(l.Selbst, 0u);
    EXPECT_EQ(l.Next, 0u);
    EXPECT_EQ(Zeige(l.Id), "(0,0,0,0)");
    EXPECT_EQ(Zeige(l.Transport), "(0,0,0,0)");
    EXPECT_EQ(l.EndWert, 0);
    EXPECT_EQ(l.Ziel.X, 0);
    EXPECT_EQ(l.Ziel.RelY, 0);
    EXPECT_EQ(l.EndHoehe, 8);
    EXPECT_EQ(l.EndGelaende, 13);
    for (int w = 0; w < Wochen; ++w) {
        EXPECT_FALSE(HatFeld(l.Pos[w]));
        EXPECT_EQ(l.Pos[w].RelX, KeinFeld);
        EXPECT_EQ(l.Anzahl[w], -1);
    }
}

TEST(ChgArmeeTest, CmpArmeeIdOrder) {
    TestSitzung t;
    // Each row is strictly smaller than the next.
    const TArmeeId folge[] = {
        Id(-1, 10, 8, 5), Id(0, 0, 0, 1),   Id(0, 1, 0, 1),    Id(0, 10, 0, 1),
        Id(0, 10, 1, -7), Id(0, 10, 1, 0),  Id(0, 10, 1, 3),   Id(0, 10, 8, 0),
        Id(3, 0, 0, 0),   Id(3, 255, 0, 0), Id(1000, 0, 0, 0),
    };
    const size_t n = sizeof folge / sizeof folge[0];
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            int erwartet = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(CmpArmeeId(folge[i], folge[j]), erwartet)
                << Zeige(folge[i]) << " " << Zeige(folge[j]);
        }
}

TEST(ChgArmeeTest, MatchAndShip) {
    TestSitzung t;
    TArmee a = LeerArmee;
    a.Id = Id(5, 3, 1, 12);
    const std::pair<TArmeeId, bool> muster[] = {
        {Id(-1, 10, 8, -1), true}, {Id(5, 3, 1, 12), true},   {Id(5, 10, 8, -1), true},
        {Id(-1, 3, 8, 12), true},  {Id(-1, 10, 1, -1), true}, {Id(6, 10, 8, -1), false},
        {Id(5, 3, 1, 13), false},  {Id(5, 4, 8, -1), false},  {Id(-1, 10, 2, -1), false},
        {Id(0, 10, 8, -1), false},
    };
    for (const auto& [m, erwartet] : muster) EXPECT_EQ(ArmeeMatch(a, m), erwartet) << Zeige(m);

    const std::pair<TArmeeId, bool> schiffe[] = {
        {Id(5, 3, 0, 1), true},  {Id(5, 3, 8, 1), true},   {Id(5, 7, 2, 4), true},
        {Id(-1, 3, 1, 1), true}, {Id(5, 7, 0, 4), false},  {Id(5, 0, 2, 4), false},
        {Id(5, 3, 1, 0), false}, {Id(5, 7, 2, -1), false}, {Id(0, 0, 0, 0), false},
    };
    for (const auto& [id, erwartet] : schiffe) EXPECT_EQ(IstSchiff(id), erwartet) << Zeige(id);
}

TEST(ChgArmeeTest, SetAndGetKeepCopyContract) {
    TestSitzung t;
    TArmee unbekannt;
    unbekannt.EndWert = 77;
    GetArmee(Id(5, 3, 1, 1), unbekannt);
    EXPECT_EQ(unbekannt.Selbst, 0u);
    EXPECT_EQ(unbekannt.EndWert, 0);
    EXPECT_EQ(unbekannt.EndGelaende, 13);

    TArmee a = Neu(Id(5, 3, 1, 1), 10);
    TArmee b = Neu(Id(5, 0, 0, 2), 20);
    Neu(Id(7, 1, 1, 3), 30);
    EXPECT_NE(a.Selbst, 0u);
    EXPECT_NE(a.Selbst, b.Selbst);
    // New nodes go to the head.
    ASSERT_EQ(ArmeeAnzahl(), 3u);
    EXPECT_EQ(ArmeeAnStelle(0).EndWert, 30);
    EXPECT_EQ(ArmeeAnStelle(2).EndWert, 10);
    PruefeKette();

    // Copy out, change, store back: only that army changes, and it keeps its place.
    TArmee kopie;
    GetArmee(Id(5, 0, 0, 2), kopie);
    EXPECT_EQ(kopie.Selbst, b.Selbst);
    kopie.EndWert = 21;
    kopie.Next = 12345; // whatever a caller leaves here, the chain stays intact
    SetArmee(kopie);
    EXPECT_EQ(ArmeeAnzahl(), 3u);
    EXPECT_EQ(ArmeeAnStelle(1).EndWert, 21);
    EXPECT_EQ(ArmeeAnStelle(0).EndWert, 30);
    EXPECT_EQ(ArmeeAnStelle(2).EndWert, 10);
    PruefeKette();

    // A fresh record of a known designation replaces that army in its node.
    TArmee frisch = LeerArmee;
    frisch.Id = Id(5, 3, 1, 1);
    frisch.EndWert = 11;
    SetArmee(frisch);
    EXPECT_EQ(frisch.Selbst, a.Selbst);
    EXPECT_EQ(ArmeeAnzahl(), 3u);
    EXPECT_EQ(ArmeeAnStelle(2).EndWert, 11);

    // A designation that differs in one member only is another army.
    Neu(Id(5, 3, 1, 2), 40);
    Neu(Id(6, 3, 1, 1), 50);
    Neu(Id(5, 3, 2, 1), 60);
    EXPECT_EQ(ArmeeAnzahl(), 6u);
    GetArmee(Id(5, 3, 1, 1), kopie);
    EXPECT_EQ(kopie.EndWert, 11);
    PruefeKette();
}

TEST(ChgArmeeTest, ChangedIdOfCopyMovesIndex) {
    TestSitzung t;
    Neu(Id(5, 0, 0, 1), 1);
    Neu(Id(5, 0, 0, 2), 2); // head
    TArmee kopie;
    GetArmee(Id(5, 0, 0, 2), kopie);
    kopie.Id = Id(5, 0, 0, 1);
    kopie.EndWert = 3;
    SetArmee(kopie); // written back into its own node: now two nodes hold 5.K.L 1
    EXPECT_EQ(ArmeeAnzahl(), 2u);
    GetArmee(Id(5, 0, 0, 2), kopie);
    EXPECT_EQ(kopie.Selbst, 0u);
    // Of two equal designations the one nearer the head is found.
    GetArmee(Id(5, 0, 0, 1), kopie);
    EXPECT_EQ(kopie.EndWert, 3);
    EXPECT_EQ(kopie.Selbst, ArmeeAnStelle(0).Selbst);
    // A fresh record of that designation lands in the same (head) node.
    TArmee frisch = LeerArmee;
    frisch.Id = Id(5, 0, 0, 1);
    frisch.EndWert = 4;
    SetArmee(frisch);
    EXPECT_EQ(ArmeeAnStelle(0).EndWert, 4);
    EXPECT_EQ(ArmeeAnStelle(1).EndWert, 1);
    // Giving the head node back its old designation leaves the tail node findable again.
    GetArmee(Id(5, 0, 0, 1), kopie);
    kopie.Id = Id(5, 0, 0, 9);
    SetArmee(kopie);
    GetArmee(Id(5, 0, 0, 1), kopie);
    EXPECT_EQ(kopie.EndWert, 1);
    GetArmee(Id(5, 0, 0, 9), kopie);
    EXPECT_EQ(kopie.EndWert, 4);
}

TEST(ChgArmeeTest, StaleCopyAfterClearIsStoredByDesignation) {
    TestSitzung t;
    Neu(Id(5, 0, 0, 1), 1);
    TArmee alt;
    GetArmee(Id(5, 0, 0, 1), alt);
    ClrArmeen();
    EXPECT_EQ(ArmeeAnzahl(), 0u);
    GetArmee(Id(5, 0, 0, 1), alt);
    EXPECT_EQ(alt.Selbst, 0u);

    Neu(Id(5, 0, 0, 1), 1);
    TArmee vorher;
    GetArmee(Id(5, 0, 0, 1), vorher);
    ClrArmeen();
    Neu(Id(7, 2, 2, 2), 2);
    // The copy's node is gone; it must not overwrite the army that now has the first node.
    vorher.EndWert = 5;
    SetArmee(vorher);
    ASSERT_EQ(ArmeeAnzahl(), 2u);
    TArmee b;
    GetArmee(Id(7, 2, 2, 2), b);
    EXPECT_EQ(b.EndWert, 2);
    GetArmee(Id(5, 0, 0, 1), b);
    EXPECT_EQ(b.EndWert, 5);
    PruefeKette();

    // A made-up reference is treated like none as well.
    TArmee erfunden = LeerArmee;
    erfunden.Id = Id(8, 0, 0, 1);
    erfunden.Selbst = 999999;
    SetArmee(erfunden);
    EXPECT_EQ(ArmeeAnzahl(), 3u);
    PruefeKette();
}

TEST(ChgArmeeTest, SortIsStableAndKeepsSelbst) {
    TestSitzung t;
    // Designations with repeats (made by changing the Id of a copy), tagged by EndWert, and
    // compared with the pass-over-the-list exchange sort that the order is defined by.
    std::mt19937 zufall(4711);
    std::vector<TArmeeId> ids;
    for (int i = 0; i < 300; ++i)
        ids.push_back(Id(static_cast<int32_t>(zufall() % 5) - 1, zufall() % 11, zufall() % 9,
                         static_cast<int32_t>(zufall() % 4)));
    for (size_t i = 0; i < ids.size(); ++i) {
        TArmee a = LeerArmee;
        a.Id = Id(100, 0, 0, static_cast<int32_t>(i + 1)); // unique first
        a.EndWert = static_cast<int32_t>(i);
        SetArmee(a);
        a.Id = ids[i];
        SetArmee(a); // same node, maybe a designation another node already has
    }
    std::vector<std::pair<TArmeeId, int32_t>> erwartet;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i)
        erwartet.push_back({ArmeeAnStelle(i).Id, ArmeeAnStelle(i).EndWert});
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (size_t i = 0; i + 1 < erwartet.size(); ++i)
            if (CmpArmeeId(erwartet[i].first, erwartet[i + 1].first) > 0) {
                std::swap(erwartet[i], erwartet[i + 1]);
                getauscht = true;
            }
    }
    std::vector<ArmeeRef> knoten;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) knoten.push_back(ArmeeAnStelle(i).Selbst);

    SortArmeen();
    ASSERT_EQ(ArmeeAnzahl(), erwartet.size());
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        EXPECT_EQ(Zeige(ArmeeAnStelle(i).Id), Zeige(erwartet[i].first)) << i;
        EXPECT_EQ(ArmeeAnStelle(i).EndWert, erwartet[i].second) << i;
        // The nodes stay in their places; the records moved.
        EXPECT_EQ(ArmeeAnStelle(i).Selbst, knoten[i]) << i;
    }
    PruefeKette();

    // The index follows the records: the first of equal designations is found, and copying
    // out and storing back changes exactly that record.
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        const TArmeeId id = ArmeeAnStelle(i).Id;
        size_t erster = i;
        while (erster > 0 && ArmeeAnStelle(erster - 1).Id == id) --erster;
        TArmee kopie;
        GetArmee(id, kopie);
        EXPECT_EQ(kopie.Selbst, ArmeeAnStelle(erster).Selbst) << i;
        EXPECT_EQ(kopie.EndWert, ArmeeAnStelle(erster).EndWert) << i;
    }
    const size_t mitte = ArmeeAnzahl() / 2;
    TArmee kopie;
    GetArmee(ArmeeAnStelle(mitte).Id, kopie);
    std::vector<int32_t> vorher;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) vorher.push_back(ArmeeAnStelle(i).EndWert);
    kopie.EndWert = -1000;
    SetArmee(kopie);
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        if (ArmeeAnStelle(i).Selbst == kopie.Selbst)
            EXPECT_EQ(ArmeeAnStelle(i).EndWert, -1000);
        else
            EXPECT_EQ(ArmeeAnStelle(i).EndWert, vorher[i]) << i;
    }
}

TEST(ChgArmeeTest, SortThenEveryArmyChangesAlone) {
    TestSitzung t;
    const TArmeeId ids[] = {Id(7, 0, 0, 2), Id(-1, 10, 8, 5), Id(5, 3, 1, 1),
                            Id(5, 0, 0, 9), Id(0, 1, 1, 1),   Id(5, 3, 0, 1)};
    for (const TArmeeId& id : ids) Neu(id, 0);
    SortArmeen();
    const std::vector<TArmeeId> sortiert = Reihenfolge();
    EXPECT_EQ(Zeige(sortiert.front()), Zeige(Id(-1, 10, 8, 5)));
    EXPECT_EQ(Zeige(sortiert.back()), Zeige(Id(7, 0, 0, 2)));
    for (size_t k = 0; k < sortiert.size(); ++k) {
        TArmee kopie;
        GetArmee(sortiert[k], kopie);
        kopie.EndWert += 1;
        SetArmee(kopie);
        for (size_t i = 0; i < ArmeeAnzahl(); ++i)
            EXPECT_EQ(ArmeeAnStelle(i).EndWert, i <= k ? 1 : 0) << k << " " << i;
    }
    EXPECT_EQ(ArmeeAnzahl(), sortiert.size());
}

TEST(ChgArmeeTest, ArmeePosFollowsShips) {
    TestSitzung t;
    const TArmeeId schiff = Id(5, 3, 1, 1), armee = Id(5, 0, 0, 3), keinSchiff = Id(5, 0, 1, 2);
    TArmee s = LeerArmee;
    s.Id = schiff;
    s.Anzahl[4] = 100;
    s.Pos[4] = Feld(12, 8);
    s.Anzahl[5] = 100; // present without a position of its own or a carrier
    SetArmee(s);
    TArmee k = LeerArmee;
    k.Id = keinSchiff;
    k.Anzahl[4] = 10;
    k.Pos[4] = Feld(1, 1);
    SetArmee(k);

    struct Fall {
        TArmeeId transport;
        int woche;
        int32_t anzahl;
        TPosition eigene;
        int32_t x; // 9999: no position
    };
    const Fall faelle[] = {
        {schiff, 4, 50, KeinePos, 12},
        {schiff, 4, 50, Feld(3, 3), 3},
        {keinSchiff, 4, 50, KeinePos, 9999},
        {schiff, 4, 0, KeinePos, 9999},
        {schiff, 4, -1, KeinePos, 9999},
        {schiff, 4, 0, Feld(3, 3), 9999},
        {schiff, 3, 50, KeinePos, 9999},          // the ship is not there in week 3
        {schiff, 5, 50, KeinePos, 9999},          // nor has it a position in week 5
        {Id(5, 3, 1, 77), 4, 50, KeinePos, 9999}, // an unknown ship
    };
    for (const Fall& f : faelle) {
        TArmee a;
        GetArmee(armee, a);
        a.Id = armee;
        a.Transport = f.transport;
        a.Anzahl[f.woche] = f.anzahl;
        a.Pos[f.woche] = f.eigene;
        SetArmee(a);
        TPosition p = Feld(0, 0);
        ArmeePos(armee, f.woche, p);
        EXPECT_EQ(p.X, f.x) << Zeige(f.transport) << " w" << f.woche << " n" << f.anzahl;
        if (f.x == 9999) {
            EXPECT_EQ(p.Y, 9999);
        }
        ClrArmeen();
        SetArmee(s);
        SetArmee(k);
    }

    TPosition p;
    ArmeePos(schiff, 4, p);
    EXPECT_EQ(p.Y, 8);
    EXPECT_EQ(p.RelX, 2);
    ArmeePos(Id(9, 0, 0, 1), 4, p);
    EXPECT_FALSE(HatFeld(p));
    ArmeePos(schiff, 15, p);
    EXPECT_FALSE(HatFeld(p));
    ArmeePos(schiff, -1, p);
    EXPECT_FALSE(HatFeld(p));
}

TEST(ChgArmeeTest, ArmeePosChainsAndCycles) {
    TestSitzung t;
    auto schiff = [](const TArmeeId& id, const TArmeeId& traeger, const TPosition& pos) {
        TArmee a = LeerArmee;
        a.Id = id;
        a.Transport = traeger;
        a.Anzahl.fill(20);
        a.Pos[6] = pos;
        SetArmee(a);
    };
    // A carried army on a ship carried by another ship.
    schiff(Id(5, 0, 0, 1), Id(5, 7, 2, 2), KeinePos);
    schiff(Id(5, 7, 2, 2), Id(5, 3, 0, 3), KeinePos);
    schiff(Id(5, 3, 0, 3), Id(0, 0, 0, 0), Feld(15, 4));
    TPosition p;
    ArmeePos(Id(5, 0, 0, 1), 6, p);
    EXPECT_EQ(p.X, 15);
    EXPECT_EQ(p.Y, 4);

    // Ships that carry each other without a position of their own.
    schiff(Id(6, 3, 0, 1), Id(6, 3, 0, 2), KeinePos);
    schiff(Id(6, 3, 0, 2), Id(6, 3, 0, 3), KeinePos);
    schiff(Id(6, 3, 0, 3), Id(6, 3, 0, 1), KeinePos);
    schiff(Id(6, 0, 0, 9), Id(6, 3, 0, 2), KeinePos);
    schiff(Id(6, 3, 0, 7), Id(6, 3, 0, 7), KeinePos); // carries itself
    const TArmeeId imKreis[] = {Id(6, 3, 0, 1), Id(6, 3, 0, 2), Id(6, 0, 0, 9), Id(6, 3, 0, 7)};
    for (const TArmeeId& id : imKreis) {
        p = Feld(1, 1);
        ArmeePos(id, 6, p);
        EXPECT_FALSE(HatFeld(p)) << Zeige(id);
        EXPECT_EQ(p.RelX, 9999) << Zeige(id);
    }
    // A position anywhere on the circle ends it.
    schiff(Id(6, 3, 0, 3), Id(6, 3, 0, 1), Feld(2, 2));
    ArmeePos(Id(6, 0, 0, 9), 6, p);
    EXPECT_EQ(p.X, 2);

    // Long chains: 1000 ships each aboard the next, ending at a position, or in a circle of
    // five at their far end.
    for (int32_t nr = 1; nr <= 1000; ++nr) schiff(Id(8, 3, 0, nr), Id(8, 3, 0, nr + 1), KeinePos);
    schiff(Id(8, 3, 0, 1001), Id(0, 0, 0, 0), Feld(7, 7));
    ArmeePos(Id(8, 3, 0, 1), 6, p);
    EXPECT_EQ(p.X, 7);
    schiff(Id(8, 3, 0, 1001), Id(8, 3, 0, 997), KeinePos);
    for (int32_t start : {1, 500, 997, 1001}) {
        p = Feld(1, 1);
        ArmeePos(Id(8, 3, 0, start), 6, p);
        EXPECT_FALSE(HatFeld(p)) << start;
    }
}

TEST(ChgArmeeTest, FileRecordIsByteExact) {
    TestSitzung t;
    TArmee a = LeerArmee;
    a.Selbst = 77; // never written
    a.Next = 88;
    a.Id = Id(5, 3, 1, 12);
    a.EndWert = 1234;
    a.Transport = Id(-1, 10, 8, -1);
    a.Ziel = Feld(40, 2);
    a.Ziel.Ri = 0xAB;
    a.EndHoehe = 2;
    a.EndGelaende = 5;
    for (int w = StartWoche; w < Wochen; ++w) {
        a.Pos[w] = w % 3 == 0 ? KeinePos : Feld(10 + w, 20 - w);
        a.Anzahl[w] = w == 7 ? -1 : 1000 * w + 5;
    }
    a.Pos[2].Reich = -2;

    std::string b(524, '\0');
    Le32(b, 8, 5);
    b[12] = 3;
    b[13] = 1;
    Le32(b, 16, 12);
    Le32(b, 20, 1234);
    Le32(b, 24, -1);
    b[28] = 10;
    b[29] = 8;
    Le32(b, 32, -1);
    PosBytes(b, 60, a.Ziel);
    b[84] = 2;
    b[85] = 5;
    for (int w = StartWoche; w < Wochen; ++w) {
        PosBytes(b, 104 + 24 * w, a.Pos[w]);
        Le32(b, 464 + 4 * w, a.Anzahl[w]);
    }
    // Spot checks of the hand-made record against the layout.
    EXPECT_EQ(static_cast<unsigned char>(b[60]), 40u);
    EXPECT_EQ(static_cast<unsigned char>(b[76]), 0xABu);
    EXPECT_EQ(static_cast<unsigned char>(b[104]), 0x0Fu); // 9999 = 0x270F
    EXPECT_EQ(static_cast<unsigned char>(b[105]), 0x27u);
    EXPECT_EQ(static_cast<unsigned char>(b[523]), 0u);

    unsigned char daten[ArmeeRecordGroesse];
    std::fill(daten, daten + sizeof daten, 0xEE);
    ArmeeZuRecord(a, daten);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(daten), sizeof daten), b);

    SetArmee(a);
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm"), b);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());

    // Read back, also with junk in the places of the references and in the reserved bytes.
    std::string schmutzig = b;
    for (size_t i : {0, 3, 4, 7, 14, 15, 36, 59, 86, 100, 101, 103}) schmutzig[i] = '\x5A';
    t.Schreibe("Armeen.arm", schmutzig);
    LoadArmeen("Armeen.arm");
    ASSERT_EQ(ArmeeAnzahl(), 1u);
    TArmee r;
    GetArmee(a.Id, r);
    EXPECT_NE(r.Selbst, 0u);
    EXPECT_EQ(r.Next, 0u);
    EXPECT_EQ(ArmeeIdText(r.Transport), "??.?.? ???");
    EXPECT_EQ(r.Transport.Nr, -1);
    EXPECT_EQ(r.EndWert, 1234);
    EXPECT_EQ(r.Ziel.Ri, 0xAB);
    EXPECT_EQ(r.Ziel.RelY, 8);
    EXPECT_EQ(r.EndHoehe, 2);
    EXPECT_EQ(r.EndGelaende, 5);
    for (int w = StartWoche; w < Wochen; ++w) {
        EXPECT_EQ(r.Pos[w].X, a.Pos[w].X) << w;
        EXPECT_EQ(r.Pos[w].Y, a.Pos[w].Y) << w;
        EXPECT_EQ(r.Pos[w].RelX, a.Pos[w].RelX) << w;
        EXPECT_EQ(r.Pos[w].RelY, a.Pos[w].RelY) << w;
        EXPECT_EQ(r.Pos[w].Ri, a.Pos[w].Ri) << w;
        EXPECT_EQ(r.Pos[w].Reich, a.Pos[w].Reich) << w;
        EXPECT_EQ(r.Anzahl[w], a.Anzahl[w]) << w;
    }
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm"), b);
}

TEST(ChgArmeeTest, SaveAndLoadRegister) {
    TestSitzung t;
    Neu(Id(7, 0, 0, 2), 1);
    Neu(Id(5, 3, 1, 0), 2); // number 0: not written
    Neu(Id(-1, 10, 8, -1), 3);
    Neu(Id(5, 0, 0, 1), 4);
    SaveArmeen("Armeen.arm");
    const std::string datei = t.Lies("Armeen.arm");
    ASSERT_EQ(datei.size(), 3u * 524);
    // In list order, head first.
    EXPECT_EQ(datei.substr(0, 524), IdRecord(Id(5, 0, 0, 1), 4, 100));
    EXPECT_EQ(datei.substr(524, 524), IdRecord(Id(-1, 10, 8, -1), 3, 100));
    EXPECT_EQ(datei.substr(1048), IdRecord(Id(7, 0, 0, 2), 1, 100));
    EXPECT_FALSE(DateiExistiert("Armeen.arm.neu~"));

    LoadArmeen("Armeen.arm");
    ASSERT_EQ(ArmeeAnzahl(), 3u);
    EXPECT_EQ(ArmeeAnStelle(0).EndWert, 3);
    EXPECT_EQ(ArmeeAnStelle(1).EndWert, 4);
    EXPECT_EQ(ArmeeAnStelle(2).EndWert, 1);
    PruefeKette();
    EXPECT_TRUE(t.s.konsole.meldungen.empty());

    // A missing file leaves the register empty, without a message.
    LoadArmeen("Fehlt.arm");
    EXPECT_EQ(ArmeeAnzahl(), 0u);
    EXPECT_TRUE(t.s.konsole.meldungen.empty());
    // An empty register writes an empty file.
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm"), "");
}

TEST(ChgArmeeTest, LoadTruncatedFileAndDuplicates) {
    TestSitzung t;
    const std::string a1 = IdRecord(Id(5, 0, 0, 1), 1);
    const std::string b = IdRecord(Id(3, 3, 1, 4), 2);
    const std::string a2 = IdRecord(Id(5, 0, 0, 1), 3);
    t.Schreibe("Armeen.arm", a1 + b + a2 + a1.substr(0, 523));
    LoadArmeen("Armeen.arm");
    ASSERT_EQ(ArmeeAnzahl(), 2u);
    // The cut record is reported; reading writes nothing, the first save keeps the file first.
    EXPECT_EQ(t.s.konsole.meldungen,
              std::vector<std::string>{
                  W("Armeen.arm ist beschädigt: sie endet mitten in einer Armee (523 Bytes zu "
                    "viel). 3 von 4 Armeen gelesen. Vor dem nächsten Speichern der Armeen wird die "
                    "Datei als Kopie aufbewahrt.")});
    EXPECT_FALSE(fs::exists("Armeen.arm.defekt"));
    TArmee r;
    GetArmee(Id(5, 0, 0, 1), r);
    EXPECT_EQ(r.EndWert, 3); // the later record replaced the earlier one
    EXPECT_EQ(ArmeeAnStelle(0).EndWert, 2);
    EXPECT_EQ(r.Anzahl[EndWoche], 10);
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm.defekt"), a1 + b + a2 + a1.substr(0, 523));
    EXPECT_EQ(t.Lies("Armeen.arm").size(), 2 * ArmeeRecordGroesse);
    SaveArmeen("Armeen.arm"); // once only
    EXPECT_FALSE(fs::exists("Armeen.arm.defekt-2"));

    // Shorter than one record: nothing read, and kept under the next free name at the save.
    t.s.konsole.meldungen.clear();
    t.Schreibe("Armeen.arm", b.substr(0, 100));
    LoadArmeen("Armeen.arm");
    EXPECT_EQ(ArmeeAnzahl(), 0u);
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_NE(t.s.konsole.meldungen[0].find("0 von 1 Armeen gelesen"), std::string::npos);
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm.defekt-2"), b.substr(0, 100));
}

// Where no copy of a damaged file can be made (every spare name is taken), the file is never
// written: what could not be read stays, and the player is told.
TEST(ChgArmeeTest, DamagedFileWithoutCopyIsNotWritten) {
    TestSitzung t;
    const std::string kaputt = IdRecord(Id(5, 0, 0, 1), 1) + "xyz";
    t.Schreibe("Armeen.arm", kaputt);
    t.Schreibe("Armeen.arm.defekt", "");
    for (int n = 2; n <= 99; ++n) t.Schreibe("Armeen.arm.defekt-" + std::to_string(n), "");
    LoadArmeen("Armeen.arm");
    ASSERT_EQ(ArmeeAnzahl(), 1u);
    t.s.konsole.meldungen.clear();
    SaveArmeen("Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm"), kaputt);
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_NE(t.s.konsole.meldungen[0].find(W("wird nicht überschrieben")), std::string::npos)
        << t.s.konsole.meldungen[0];
    // Inside a write set (an evaluation) the set fails with the file named.
    Schreibsatz satz;
    {
        SchreibsatzBinden bindung(satz);
        SaveArmeen("Armeen.arm");
    }
    EXPECT_FALSE(satz.Festschreiben());
    EXPECT_EQ(satz.Fehler().datei, "Armeen.arm");
    EXPECT_EQ(t.Lies("Armeen.arm"), kaputt);
}

TEST(ChgArmeeTest, SaveErrorIsReported) {
    TestSitzung t;
    Neu(Id(5, 0, 0, 1), 1);
    SaveArmeen("Fehlt/Armeen.arm");
    ASSERT_EQ(t.s.konsole.meldungen.size(), 1u);
    EXPECT_EQ(t.s.konsole.meldungen[0], "FEHLER: IO = 2: Datei Fehlt/Armeen.arm konnte nicht "
                                        "geschrieben werden: der Ordner fehlt");
    EXPECT_EQ(IOResult(), 0);

    // A failed write leaves the old file whole.
    SaveArmeen("Armeen.arm");
    const std::string alt = t.Lies("Armeen.arm");
    ASSERT_EQ(alt.size(), 524u);
    SchreibFehlerBeiSchritt(1); // the new file cannot take the old one's place
    Neu(Id(5, 0, 0, 2), 2);
    SaveArmeen("Armeen.arm");
    SchreibFehlerBeiSchritt(0);
    EXPECT_EQ(t.s.konsole.meldungen.size(), 2u);
    EXPECT_EQ(t.Lies("Armeen.arm"), alt);
}

TEST(ChgArmeeTest, ManyArmies) {
    TestSitzung t;
    const int n = 40000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) Neu(Id(i % 50, i % 11, i % 9, i / 50 + 1), i);
    TArmee r;
    long summe = 0;
    for (int i = n - 1; i >= 0; --i) {
        GetArmee(Id(i % 50, i % 11, i % 9, i / 50 + 1), r);
        summe += r.EndWert;
        r.EndWert = -i;
        SetArmee(r);
    }
    SortArmeen();
    for (int i = 0; i < n; i += 7) {
        GetArmee(Id(i % 50, i % 11, i % 9, i / 50 + 1), r);
        ASSERT_EQ(r.EndWert, -i);
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(summe, long(n) * (n - 1) / 2);
    EXPECT_EQ(ArmeeAnzahl(), size_t(n));
    for (size_t i = 1; i < ArmeeAnzahl(); ++i)
        ASSERT_LT(CmpArmeeId(ArmeeAnStelle(i - 1).Id, ArmeeAnStelle(i).Id), 0);
    // A walk over the list per lookup would need billions of comparisons here.
    EXPECT_LT(sekunden, 5.0 * Zeitfaktor);
}

// Designations change under copies at random while armies are added: every lookup finds the
// node nearest the head that holds the designation, as a plain walk over the nodes does. Taking
// designations out of the index in any order (also where its places wrap around) must never
// hide one that is still held.
TEST(ChgArmeeTest, LookupsFollowChangedDesignations) {
    TestSitzung t;
    std::mt19937 zufall(4711);
    const int ids = 300;
    auto zufallsId = [&] {
        const int i = static_cast<int>(zufall() % ids);
        return Id(1 + i % 7, i % 11, i % 9, 1 + i / 7);
    };
    std::vector<TArmeeId> knoten; // the model: tail first, as the register adds them
    for (int schritt = 0; schritt < 4000; ++schritt) {
        if (zufall() % 3 == 0 || knoten.empty()) {
            const TArmeeId id = zufallsId();
            Neu(id);
            if (std::find(knoten.begin(), knoten.end(), id) == knoten.end()) knoten.push_back(id);
        } else {
            const size_t k = zufall() % knoten.size();
            TArmee kopie = ArmeeAnStelle(knoten.size() - 1 - k);
            kopie.Id = zufallsId();
            SetArmee(kopie);
            knoten[k] = kopie.Id;
        }
        ASSERT_EQ(ArmeeAnzahl(), knoten.size());
        if (schritt % 50 != 0) continue;
        const ArmeeRef basis = ArmeeAnStelle(knoten.size() - 1).Selbst;
        for (int i = 0; i < ids; ++i) {
            const TArmeeId id = Id(1 + i % 7, i % 11, i % 9, 1 + i / 7);
            const auto hinten = std::find(knoten.rbegin(), knoten.rend(), id);
            const TArmee* gefunden = FindeArmee(id);
            if (hinten == knoten.rend()) {
                ASSERT_EQ(gefunden, nullptr) << Zeige(id) << " im Schritt " << schritt;
            } else {
                ASSERT_NE(gefunden, nullptr) << Zeige(id) << " im Schritt " << schritt;
                const size_t k = static_cast<size_t>(knoten.rend() - hinten) - 1;
                ASSERT_EQ(gefunden->Selbst, basis + k) << Zeige(id) << " im Schritt " << schritt;
            }
        }
    }
    PruefeKette();
}

// A designation that begins with digits and has no '.' for a long way: the realm part is skipped
// in one step, not character by character (that took minutes on a line of a megabyte).
TEST(ChgArmee, ReadArmeeIdOfAHugeLineTakesLinearTime) {
    TestSitzung t;
    std::string s = "5" + std::string(2000000, 'x');
    bool err = false;
    TArmeeId id;
    const auto start = std::chrono::steady_clock::now();
    ReadArmeeId(s, err, id);
    const auto dauer = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(err);
    EXPECT_TRUE(s.empty());
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(dauer).count(), 5 * Zeitfaktor);
    std::string mitPunkt = "12" + std::string(100, ' ') + "abc.S.M 7 rest";
    ReadArmeeId(mitPunkt, err, id);
    EXPECT_FALSE(err);
    EXPECT_EQ(id.Reich, 12);
    EXPECT_EQ(id.Code1, 3);
    EXPECT_EQ(id.Nr, 7);
    EXPECT_EQ(mitPunkt, "rest");
}

TEST(ChgArmeeTest, BlocksCopyIntoTheirOwnNodes) {
    ArmeeBloecke a;
    for (int i = 1; i <= 130; ++i) a.Anhaengen().Id = Id(5, 0, 0, i); // three blocks
    ArmeeBloecke b = a;
    ASSERT_EQ(b.size(), 130u);
    b[129].Id.Nr = 999;
    EXPECT_EQ(a[129].Id.Nr, 130);
    EXPECT_EQ(b[0].Id.Nr, 1);
    b = a;
    EXPECT_EQ(b[129].Id.Nr, 130);
    ArmeeBloecke c = std::move(b);
    EXPECT_EQ(c.size(), 130u);
    EXPECT_EQ(c[64].Id.Nr, 65);
}

// The index by designation against a plain map, with designations that differ only where the hash
// mixes them and with removals that must move the places after them back.
TEST(ChgArmeeTest, IndexAgreesWithAMapThroughInsertsAndRemovals) {
    ArmeeIndex index;
    std::map<std::tuple<int32_t, int, int, int32_t>, ArmeeRef> modell;
    std::mt19937 zufall(4711);
    auto schluessel = [](const TArmeeId& id) {
        return std::make_tuple(id.Reich, int(id.Code1), int(id.Code2), id.Nr);
    };
    for (int schritt = 0; schritt < 60000; ++schritt) {
        const TArmeeId id = Id(int32_t(zufall() % 5), int(zufall() % 3), int(zufall() % 2),
                               int32_t(zufall() % 400));
        const ArmeeRef ref = 1 + zufall() % 1000;
        switch (zufall() % 4) {
        case 0:
        case 1: {
            auto [platz, neu] = index.Dazu(id, ref);
            auto [it, modellNeu] = modell.emplace(schluessel(id), ref);
            ASSERT_EQ(neu, modellNeu) << IdText(id);
            ASSERT_EQ(*platz, it->second) << IdText(id);
            break;
        }
        case 2:
            index.Weg(id);
            modell.erase(schluessel(id));
            break;
        default: {
            const ArmeeRef* platz = index.Finde(id);
            auto it = modell.find(schluessel(id));
            ASSERT_EQ(platz != nullptr, it != modell.end()) << IdText(id);
            if (platz) {
                ASSERT_EQ(*platz, it->second);
            }
        }
        }
        ASSERT_EQ(index.size(), modell.size());
        if (schritt % 20000 == 19999) {
            // Every designation still reachable after all removals.
            for (const auto& [k, ref] : modell) {
                const ArmeeRef* platz =
                    index.Finde(Id(std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)));
                ASSERT_TRUE(platz);
                ASSERT_EQ(*platz, ref);
            }
        }
    }
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Finde(Id(1, 1, 1, 1)), nullptr);
}

// The army file is read in blocks of records; designations repeated across blocks, and a file
// cut anywhere, give the register of the records as the file orders them, the last record of a
// designation counting at its place.
TEST(ChgArmeeTest, LoadOfALargeFileWithRepeatsAcrossBlocks) {
    TestSitzung t;
    std::mt19937 zufall(99);
    std::vector<std::pair<TArmeeId, int32_t>> datei;
    std::string bytes;
    for (int i = 0; i < 700; ++i) {
        const TArmeeId id =
            Id(1 + int32_t(zufall() % 3), int(zufall() % 2), 0, 1 + int32_t(zufall() % 300));
        datei.emplace_back(id, i);
        bytes += IdRecord(id, i);
    }
    for (size_t laenge : {bytes.size(), size_t(524 * 125), size_t(524 * 251 + 17), size_t(524)}) {
        t.s.konsole.meldungen.clear();
        t.Schreibe("Armeen.arm", bytes.substr(0, laenge));
        LoadArmeen("Armeen.arm");
        // The expected list: each designation at the place of its last record, in file order.
        const size_t n = laenge / 524;
        std::map<std::tuple<int32_t, int, int, int32_t>, size_t> letzter;
        for (size_t i = 0; i < n; ++i) {
            const TArmeeId& id = datei[i].first;
            letzter[std::make_tuple(id.Reich, int(id.Code1), int(id.Code2), id.Nr)] = i;
        }
        std::vector<int32_t> erwartet;
        for (size_t i = 0; i < n; ++i) {
            const TArmeeId& id = datei[i].first;
            if (letzter[std::make_tuple(id.Reich, int(id.Code1), int(id.Code2), id.Nr)] == i)
                erwartet.push_back(datei[i].second);
        }
        // After loading, the register is sorted by designation (stable), so compare as sets of
        // records in sorted order and check every lookup and the chain of references.
        ASSERT_EQ(ArmeeAnzahl(), erwartet.size()) << laenge;
        std::vector<int32_t> gelesen;
        for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
            const TArmee& a = ArmeeAnStelle(i);
            gelesen.push_back(a.EndWert);
            const TArmee* gefunden = FindeArmee(a.Id);
            ASSERT_EQ(gefunden, &a) << laenge;
            if (i > 0) {
                EXPECT_LT(CmpArmeeId(ArmeeAnStelle(i - 1).Id, a.Id), 0) << laenge;
            }
            EXPECT_EQ(a.Next, i + 1 < ArmeeAnzahl() ? ArmeeAnStelle(i + 1).Selbst : 0u) << laenge;
        }
        std::sort(gelesen.begin(), gelesen.end());
        EXPECT_EQ(gelesen, erwartet) << laenge;
        EXPECT_EQ(t.s.konsole.meldungen.size(), laenge % 524 ? 1u : 0u) << laenge;
    }
}
