// The building list lines and the field information texts.
#include "TestSitzung.h"

#include "karte/KartenText.h"
#include "listen/ArmeeListe.h"
#include "listen/BauwerkListe.h"
#include "listen/FeldInfo.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
TPosition Rel(int rx, int ry) {
    return RelPos(rx, ry, Akt().programm.EigenesReich);
}

// Sets only the realm and the building code of a field and keeps its other data; leaving out the
// building code sets it to 0, so the field shows no building even when a record for that place
// exists.
void Feld(const TPosition& p, int reich, uint8_t bauwerk = 0) {
    TFeld f = GetOFeld(p);
    f.Reich = reich;
    f.Bauwerk = bauwerk;
    SetOFeld(p, f);
}

// Starts from LeerBauwerk, so every member a test does not set keeps its empty value; the tests
// add armament, state, build time or gate code where a line needs them.
TBauwerk Rec(const TPosition& p, uint8_t typ, const std::string& name) {
    TBauwerk b = LeerBauwerk;
    b.Pos = p;
    b.Typ = typ;
    b.Name = name;
    return b;
}
} // namespace

TEST(BauwerkListe, LinesOfTheThreeFormats) {
    TestSitzung t;
    t.Welt(100, 50, 7, 40, 20);
    TPosition burg = Rel(12, 7), stadt = Rel(-3, 14), umbau = Rel(5, -2), tor = Rel(1, 1);
    Feld(burg, 7);
    Feld(stadt, 7);
    Feld(umbau, 7);
    Feld(tor, 9);
    TBauwerk b = Rec(burg, Bau::Burg, "Burgname");
    b.Ruestung = 350;
    SetBauwerk(b);
    TBauwerk s = Rec(stadt, Bau::Stadt, "Fremdstadt");
    s.Zustand = 1;
    SetBauwerk(s);
    Feld(stadt, 7, Bau::Stadt);
    TFeld fs = GetOFeld(stadt);
    fs.Reich = 7;
    SetOFeld(stadt, fs);
    // A castle record and then a town record with build time 3 and new building town go to the
    // same place; the expected line BRG U STD 3 below shows both the castle and the town it is
    // becoming.
    SetBauwerk(Rec(umbau, Bau::Burg, "Burgname"));
    TBauwerk u = Rec(umbau, Bau::Stadt, "Burgname");
    u.Bauzeit = 3;
    u.NeuBau = Bau::Stadt;
    SetBauwerk(u);
    TBauwerk w = Rec(tor, Bau::Weltentor, "Tor");
    w.WTOCode = 17;
    SetBauwerk(w);

    BauwerkAuswahl eigene;
    // Own castle: the position in the "%4d/%3d " form, the type, I, the armament 350 right-aligned
    // and then the name.
    EXPECT_EQ(BauwerkZeile(b, GetOFeld(burg), eigene), "  12/  7 BRG I         350 Burgname");

    BauwerkAuswahl fremde;
    fremde.fremde = true;
    TFeld fremdFeld = GetOFeld(stadt);
    TFeld f8 = fremdFeld;
    f8.Reich = 8;
    // The realm column comes from the field passed in, not from the one stored: realm 8 prints R
    // 8, and realm 0 leaves blanks in its place. State 1 prints L.
    EXPECT_EQ(BauwerkZeile(s, f8, fremde), "  -3/ 14 STD L      R 8");
    TFeld f0 = fremdFeld;
    f0.Reich = 0;
    EXPECT_EQ(BauwerkZeile(s, f0, fremde), "  -3/ 14 STD L         ");

    BauwerkAuswahl bau;
    bau.bauzeit = true;
    // With only build time chosen, just the castle being rebuilt is listed; the finished castle,
    // the town and the gate are not.
    EXPECT_EQ(BauwerkZeilen(bau), std::vector<std::string>{"   5/ -2 BRG U STD 3      0 Burgname"});

    fremde.eigene = false;
    // With own buildings turned off, only the gate on the realm 9 field is left, shown with its
    // code as C 17.
    EXPECT_EQ(BauwerkZeilen(fremde), std::vector<std::string>{"   1/  1 WTO I C 17 R 9"});
}

TEST(BauwerkListe, FiltersGoByTheField) {
    TestSitzung t;
    t.Welt(100, 50, 7, 40, 20);
    TPosition a = Rel(0, 0), b = Rel(2, 0), c = Rel(4, 0);
    Feld(a, 7);
    Feld(b, 7);
    Feld(c, 3);
    SetBauwerk(Rec(a, Bau::Mine, "Mine"));
    SetBauwerk(Rec(b, Bau::Burg, "Burg"));
    // This building stands on a realm 3 field, so it is listed only because fremde is set. The
    // record added below goes to a field whose building code was never set, which is why three
    // lines are expected and not four.
    SetBauwerk(Rec(c, Bau::Heilig, "Heilig"));
    // A record that says town while its field shows nothing is not listed without build time.
    TBauwerk geist = Rec(Rel(6, 0), Bau::Stadt, "Geist");
    AddBauwerk(geist);

    BauwerkAuswahl alle;
    alle.fremde = true;
    auto zeilen = BauwerkZeilen(alle);
    ASSERT_EQ(zeilen.size(), 3u);
    // Characters 9 to 11 of a line are its type, right after the position.
    EXPECT_EQ(zeilen[0].substr(9, 3), "BRG") << "grouped by type: castles first";
    EXPECT_EQ(zeilen[1].substr(9, 3), "HTS");
    EXPECT_EQ(zeilen[2].substr(9, 3), "MIN");

    BauwerkAuswahl keine = alle;
    keine.boxen.fill(false);
    EXPECT_TRUE(BauwerkZeilen(keine).empty());
    BauwerkAuswahl niemand;
    // A default selection with own buildings turned off lists nothing, so a default selection
    // shows no foreign buildings either.
    niemand.eigene = false;
    EXPECT_TRUE(BauwerkZeilen(niemand).empty());
    BauwerkAuswahl nurTempelstadt = alle;
    nurTempelstadt.boxen.fill(false);
    nurTempelstadt.boxen[static_cast<int>(BauBox::Tempelstadt)] = true;
    EXPECT_EQ(BauwerkZeilen(nurTempelstadt).size(), 1u);
}

TEST(FeldInfo, SummaryAndLines) {
    TestSitzung t;
    t.Welt(100, 50, 7, 40, 20);
    TPosition p = Rel(3, -2);
    TFeld f = GetOFeld(p);
    f.Gelaende = Gel::Wald;
    f.Hoehe = 2;
    f.Ertrag = 80;
    f.Strasse = Seite(2);
    f.Fluss = Seite(4);
    f.Gesegnet = 1;
    f.Reich = 7;
    SetOFeld(p, f);

    FeldInfoText ohne = PosInfoText(p);
    // Seite(2) marks the second of the six places in the road line and Seite(4) the fourth in the
    // river line. The building column of the short text stays blank while the field shows no
    // building.
    EXPECT_EQ(ohne.kurz, "  3/ -2 hwa  80%      7 S");
    EXPECT_EQ(ohne.zeilen, (std::vector<std::string>{W("Straße : -S----"), W("Fluß   : ---F--"),
                                                     W("Brücke : ------"), "Wall   : ------",
                                                     "------ gesegnet ------"}));

    // A record of a type on a field that shows no building: a new building.
    TBauwerk neu = Rec(p, Bau::Stadt, "Neustadt");
    neu.Bauzeit = 2;
    neu.NeuBau = Bau::Stadt;
    SetBauwerk(neu);
    FeldInfoText bau = PosInfoText(p);
    EXPECT_EQ(bau.kurz, "  3/ -2 hwa  80% ---  7 S");
    // The first five lines belong to the field itself and are the same as above, so only the
    // building lines after them are compared.
    EXPECT_EQ(std::vector<std::string>(bau.zeilen.begin() + 5, bau.zeilen.end()),
              (std::vector<std::string>{"Neubau  : Stadt", "Name    : Neustadt", "Bauzeit : 2",
                                        "   Aufbau"}));

    // A damaged world gate of the own realm with a code and an armament.
    TBauwerk tor = Rec(p, Bau::Weltentor, "Tor");
    tor.Zustand = 1;
    tor.WTOCode = 93;
    tor.Ruestung = 12;
    SetBauwerk(tor);
    FeldInfoText wto = PosInfoText(p);
    EXPECT_EQ(wto.kurz, "  3/ -2 hwa  80% WTO  7 S");
    EXPECT_EQ(
        std::vector<std::string>(wto.zeilen.begin() + 5, wto.zeilen.end()),
        (std::vector<std::string>{"Bauwerk : Weltentor", W("Zustand : leicht beschädigt"),
                                  "Name    : Tor", W("Rüstung :     12"), "WTO Code:     93"}));

    // A gate without a code (0) shows no code line.
    tor.WTOCode = 0;
    SetBauwerk(tor);
    // With code 0 the armament is the last line.
    EXPECT_EQ(PosInfoText(p).zeilen.back(), W("Rüstung :     12"));

    // On a foreign field the armament is not shown.
    f = GetOFeld(p);
    f.Reich = 3;
    SetOFeld(p, f);
    FeldInfoText fremd = PosInfoText(p);
    for (const auto& z : fremd.zeilen) EXPECT_EQ(z.find(W("Rüstung")), std::string::npos);
}

// A field has one name wherever it is shown: in rows an odd distance from home there is no x = 0,
// so 0/1 (as typed or as a file holds it) is the field 1/1 and is shown so; a column beyond the
// map's width is shown as the nearest way round.
TEST(AnzeigePos, EveryShownPositionNamesTheFieldAsMakeRelDoes) {
    TestSitzung t;
    t.Welt(100, 50, 7, 40, 20);
    // Two rows read from the table: 0/1 has no column 0 in its row, so it is field 41/19 and is
    // shown as 1/1. 150/0 reaches column 40 + 150 = 190, which on a width of 100 is column 90, and
    // that is shown as 50/0, the nearer way round.
    const struct {
        int rx, ry;        // as given
        int zx, zy;        // as shown
        int spalte, reihe; // the field
    } faelle[] = {
        {0, 1, 1, 1, 41, 19},    {0, -1, 1, -1, 41, 21}, {0, 3, 1, 3, 41, 17},
        {-1, 1, -1, 1, 40, 19},  {1, 1, 1, 1, 41, 19},   {0, 2, 0, 2, 40, 18},
        {150, 0, 50, 0, 90, 20}, {-3, 0, -3, 0, 37, 20},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.rx) + "/" + std::to_string(f.ry));
        const TPosition p = Rel(f.rx, f.ry);
        ASSERT_EQ(p.X, f.spalte);
        ASSERT_EQ(p.Y, f.reihe);
        char erwartet[64];

        // Each of the five displays below writes the position in its own format. All of them must
        // show the name from the table, not the one given.
        std::snprintf(erwartet, sizeof erwartet, "%3d/%3d ", f.zx, f.zy);
        EXPECT_EQ(PosInfoText(p).kurz.substr(0, 8), erwartet) << "field information";
        std::snprintf(erwartet, sizeof erwartet, "%03d/%03d ", f.zx, f.zy);
        EXPECT_EQ(KartenInfoZeile(p).substr(0, 8), erwartet) << "map info line";
        std::snprintf(erwartet, sizeof erwartet, "Position: %d/%d", f.zx, f.zy);
        EXPECT_EQ(ListArmeenAnPos(p, EndWoche, false).info, erwartet) << "army list";

        std::snprintf(erwartet, sizeof erwartet, "%4d/%3d ", f.zx, f.zy);
        EXPECT_EQ(BauwerkZeile(Rec(p, Bau::Burg, "B"), GetOFeld(p), BauwerkAuswahl{}).substr(0, 9),
                  erwartet)
            << "building list";

        TArmee a = LeerArmee;
        a.Id = ArmeeId(7, 7, 0, 12);
        a.Anzahl.fill(100);
        // Every entry of Pos is set to p, so whichever entry the line shows is the same field; the
        // position ends the line.
        a.Pos.fill(p);
        std::snprintf(erwartet, sizeof erwartet, " %3d/%d", f.zx, f.zy);
        const std::string zeile = ArmeeZeile(a, EndWoche, ArmeeListenModus::Muster, false);
        ASSERT_GE(zeile.size(), std::string(erwartet).size());
        EXPECT_EQ(zeile.substr(zeile.size() - std::string(erwartet).size()), erwartet)
            << "army line: " << zeile;
    }
}
