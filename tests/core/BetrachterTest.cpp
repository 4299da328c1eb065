// What the four viewers show: realm labels, the sender index, the rumour count, the realms with
// a culture file, the treaty rows.
#include "TestSitzung.h"

#include "result/Betrachter.h"
#include "result/Ergebnis.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Welt7 : TestSitzung {
    Welt7() { Welt(20, 20, 7, 5, 5); }
};

void Benenne(int n, const char* name) {
    Reich(n).Nummer = n;
    Reich(n).Name = Utf8ToCp(name);
    if (n > ReichAnzahl()) ReichAnzahl() = n;
}

} // namespace

TEST(Betrachter, RealmLabels) {
    Welt7 t;
    Benenne(12, "Östliche Marken");
    EXPECT_EQ(ReichLabel(12), Utf8ToCp("Reich 12 Östliche Marken"));
    EXPECT_EQ(ReichLabel(5), "Reich 5");
    EXPECT_EQ(ReichLabel(250), "Reich 250");
    EXPECT_EQ(AbsenderLabel(0), Utf8ToCp("Weltenschöpfer"));
    EXPECT_EQ(AbsenderLabel(12), Utf8ToCp("Reich 12 Östliche Marken"));
}

TEST(Betrachter, SenderIndexCountsAndSenders) {
    Welt7 t;
    // Without an index there is nothing.
    EXPECT_EQ(NachrichtAnzahl(3, false), 0);
    EXPECT_TRUE(NachrichtAbsender(false).empty());

    SetzeWert("NACHRICHTEN", "n0-1n3-12n13-2n");
    SetzeWert("AN_ALLE", "n");
    struct Fall {
        int absender;
        int anzahl;
    } faelle[] = {{0, 1}, {3, 12}, {13, 2}, {1, 0}, {30, 0}, {100, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(NachrichtAnzahl(f.absender, false), f.anzahl) << f.absender;
    EXPECT_EQ(NachrichtAbsender(false), (std::vector<int>{0, 3, 13}));
    EXPECT_EQ(NachrichtAnzahl(3, true), 0);
    EXPECT_TRUE(NachrichtAbsender(true).empty());
    EXPECT_EQ(ErsterAbsender(false), 0);
    EXPECT_EQ(ErsterAbsender(true), 0) << "the game master when nobody sent one";
}

// The viewer starts with the first sender that has messages of the kind.
TEST(Betrachter, FirstSenderOfEachKind) {
    Welt7 t;
    EXPECT_EQ(ErsterAbsender(false), 0) << "no index";
    SetzeWert("NACHRICHTEN", "n3-12n13-2n");
    SetzeWert("AN_ALLE", "n21-1n100-1n");
    EXPECT_EQ(ErsterAbsender(false), 3);
    EXPECT_EQ(ErsterAbsender(true), 21);
}

// The senders are realms 0 to 100: the last one is listed, the first beyond is not.
TEST(Betrachter, SendersUpToRealm100) {
    Welt7 t;
    SetzeWert("NACHRICHTEN", "n99-1n100-2n101-3n");
    SetzeWert("AN_ALLE", "n100-1n101-1n");
    EXPECT_EQ(NachrichtAbsender(false), (std::vector<int>{99, 100}));
    EXPECT_EQ(NachrichtAbsender(true), (std::vector<int>{100}));
    EXPECT_EQ(NachrichtAnzahl(100, false), 2);
}

TEST(Betrachter, SenderFromALabelOrTypedText) {
    Welt7 t;
    struct Fall {
        const char* text;
        std::optional<int> reich;
    } faelle[] = {
        {"Reich 12 Östliche Marken", 12},
        {"Reich 5", 5},
        {"Weltenschöpfer", 0},
        {"weltenschöpfer", 0},
        {"R", 0},
        {"Rx", 0},
        {"Reich", std::nullopt},
        {"21", 21},
        {"  7", 7},
        {"xyz", std::nullopt},
        {"", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(AbsenderAusLabel(Utf8ToCp(f.text)), f.reich) << f.text;
    // The culture box: the number after "Reich", or the whole text.
    EXPECT_EQ(ReichAusLabel("Reich 12 Name"), 12);
    EXPECT_EQ(ReichAusLabel("7"), 7);
    EXPECT_EQ(ReichAusLabel("Name"), std::nullopt);
    EXPECT_EQ(ReichAusLabel(""), std::nullopt);
}

TEST(Betrachter, RumourCount) {
    Welt7 t;
    EXPECT_EQ(GeruechtAnzahl(), std::nullopt);
    SetzeWert(W("GERÜCHTE"), "3");
    EXPECT_EQ(GeruechtAnzahl(), 3);
}

TEST(Betrachter, CultureFilesOfRealms7And12Only) {
    Welt7 t;
    t.Schreibe("Kultur07.txt", "Velmor\r\n\r\nDie M\x84rker\r\n");
    t.Schreibe("Kultur12.txt", "Ostmark\r\n");
    t.Schreibe("Kultur7.txt", "falscher Name\r\n");
    t.Schreibe("Kultur101.txt", "zu gross\r\n");
    EXPECT_EQ(KulturReiche(), (std::vector<int>{7, 12}));
    std::vector<std::string> zeilen{"alt"};
    ASSERT_TRUE(KulturText(7, zeilen));
    // Converted from the DOS code page.
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Velmor", "", Utf8ToCp("Die Märker")}));
    EXPECT_FALSE(KulturText(8, zeilen));
    EXPECT_TRUE(zeilen.empty());
    EXPECT_FALSE(KulturText(101, zeilen));
    EXPECT_FALSE(KulturText(0, zeilen));
}

// Culture files of realms 1 to 100: the last realm's file is listed and shown, the next not.
TEST(Betrachter, CultureFilesUpToRealm100) {
    Welt7 t;
    t.Schreibe("Kultur100.txt", "Hundert\r\n");
    t.Schreibe("Kultur101.txt", "zu gross\r\n");
    EXPECT_EQ(KulturReiche(), (std::vector<int>{100}));
    std::vector<std::string> zeilen;
    ASSERT_TRUE(KulturText(100, zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Hundert"}));
    EXPECT_FALSE(KulturText(101, zeilen));
}

TEST(Betrachter, TreatyRows) {
    Welt7 t;
    // Realm 7, the own one, lies within the realms in use and has a treaty value.
    ReichAnzahl() = 8;
    Benenne(4, "Nordmark");
    SetVertrag(4, 2);
    SetVertrag(7, 1); // the own realm never has a row
    using Zeilen = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(VertragZeilen(false),
              (Zeilen{{"Reich", "Vertrag"}, {"4 Nordmark", "Partnerschaft"}}));
    SetVertrag(2, 1);
    SetVertrag(5, 9);
    EXPECT_EQ(VertragZeilen(true), (Zeilen{{"Reich", "Vertrag"},
                                           {"1", "Kein Vertrag"},
                                           {"2", "Nichtangriff"},
                                           {"3", "Kein Vertrag"},
                                           {"4 Nordmark", "Partnerschaft"},
                                           {"5", "???"},
                                           {"6", "Kein Vertrag"},
                                           {"8", "Kein Vertrag"}}));
    ReichAnzahl() = 0;
    EXPECT_EQ(VertragZeilen(true), (Zeilen{{"Reich", "Vertrag"}}));
}
