// Tests of the terrain and height vocabulary and of the terrain code reader.
#include "TestSitzung.h"

#include "tools/StringTool.h"
#include "world/Definitionen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each terrain index 0 to 13 and height index 0 to 8 gives the name in its table, and any index
// outside those ranges gives an empty name or code.
TEST(Definitionen, NamesByIndex) {
    TestSitzung t;
    const char* gelaende[] = {"Wasser",   "Tiefsee", "Strudel",   "Riff",     "Ebene",
                              "Wald",     "Steppe",  "Wüste",     "Eis",      "Vulkan",
                              "Eiswüste", "Sumpf",   "Dschungel", "Unbekannt"};
    for (int g = 0; g < GelaendeAnzahl; ++g) EXPECT_EQ(GelaendeName(g), W(gelaende[g])) << g;
    const char* hoehen[] = {"Meereshöhe", "Tiefland", "Hochland", "Bergland", "Gebirge",
                            "Luft 1",     "Luft 2",   "Luft 3",   "Höhe Rand"};
    for (int h = 0; h < HoehenAnzahl; ++h) EXPECT_EQ(HoehenName(h), W(hoehen[h])) << h;
    // Checks the stored bytes directly rather than through W, so a change in how W converts the
    // text would show here.
    EXPECT_EQ(GelaendeName(7), "W\xFCste");
    EXPECT_EQ(GelaendeName(-1), "");
    EXPECT_EQ(GelaendeName(14), "");
    EXPECT_EQ(HoehenName(9), "");
    EXPECT_EQ(GelaendeCode(14, 0), "");
    EXPECT_EQ(GelaendeCode(4, -1), "");
    EXPECT_EQ(GelaendeCode(4, 9), "");
}

// Each pair in the table must give its three-letter code, and every other pair must give an empty
// code.
TEST(Definitionen, GelaendeCodesHoldExactlyTheGamesCombinations) {
    TestSitzung t;
    struct Code {
        int g, h;
        const char* code;
    };
    const Code codes[] = {{0, 0, "was"},  {1, 0, "tse"},  {2, 0, "str"},  {3, 0, "rif"},
                          {4, 1, "tla"},  {4, 2, "hla"},  {4, 3, "bla"},  {5, 1, "twa"},
                          {5, 2, "hwa"},  {5, 3, "bwa"},  {6, 1, "tst"},  {6, 2, "hst"},
                          {6, 3, "bst"},  {7, 1, "tws"},  {7, 2, "hws"},  {7, 3, "bws"},
                          {8, 1, "eis"},  {9, 2, "vul"},  {10, 1, "tew"}, {10, 2, "hew"},
                          {10, 3, "bew"}, {11, 1, "tsu"}, {11, 2, "hsu"}, {11, 3, "bsu"},
                          {12, 1, "tds"}, {12, 2, "hds"}, {12, 3, "bds"}, {13, 8, "???"}};
    // Counts the non-empty codes over all 14 × 9 = 126 pairs, so a code given to a pair missing
    // from the table also raises the count above 28.
    int belegt = 0;
    for (int g = 0; g < GelaendeAnzahl; ++g)
        for (int h = 0; h < HoehenAnzahl; ++h) {
            std::string erwartet;
            for (const Code& c : codes)
                if (c.g == g && c.h == h) erwartet = c.code;
            EXPECT_EQ(GelaendeCode(g, h), erwartet) << g << "/" << h;
            belegt += !GelaendeCode(g, h).empty();
        }
    EXPECT_EQ(belegt, 28);
}

// A successful read removes the code and the blanks after it and leaves the rest, so "hwa 12"
// leaves "12". A failed read sets terrain 13 and height 8 and leaves an empty text.
TEST(Definitionen, ReadGelaendeCases) {
    TestSitzung t;
    struct Fall {
        std::string text;
        bool err;
        int g, h;
        std::string rest;
    };
    const Fall faelle[] = {
        {"hwa 12", false, 5, 2, "12"},  {"eis", false, 8, 1, ""},  {"vul", false, 9, 2, ""},
        {"  was  x", false, 0, 0, "x"}, {"bds", false, 12, 3, ""}, {"HWA", true, 13, 8, ""},
        {"hw", true, 13, 8, ""},        {"hwaa", true, 13, 8, ""}, {"???", true, 13, 8, ""},
        {"-", true, 13, 8, ""},         {"", true, 13, 8, ""},     {"   ", true, 13, 8, ""},
        {"hwa/3", true, 13, 8, ""},     {"ei", true, 13, 8, ""},
    };
    for (const Fall& f : faelle) {
        std::string s = f.text;
        // The error flag starts as the opposite of the expected result, so the check proves that
        // ReadGelaende sets it both ways.
        bool err = !f.err;
        // Starting at 99, which no case expects, catches an output that is left unchanged.
        uint8_t g = 99, h = 99;
        ReadGelaende(s, g, h, err);
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(g, f.g) << f.text;
        EXPECT_EQ(h, f.h) << f.text;
        EXPECT_EQ(s, f.rest) << f.text;
    }
    // Every code of the table reads back as its own terrain and height.
    for (int g = 0; g < GelaendeAnzahl; ++g)
        for (int h = 0; h <= 3; ++h) {
            std::string s = GelaendeCode(g, h);
            if (s.empty()) continue;
            bool err = true;
            uint8_t gg = 0, hh = 0;
            ReadGelaende(s, gg, hh, err);
            EXPECT_FALSE(err) << g << "/" << h;
            EXPECT_EQ(gg, g);
            EXPECT_EQ(hh, h);
        }
}

// The unknown field equals a default field with only its terrain and height changed.
TEST(Definitionen, UnbekanntFeldIsUnknownAtTheEdgeHeightAndOtherwiseEmpty) {
    TestSitzung t;
    TFeld leer;
    leer.Gelaende = Gel::Unbekannt;
    leer.Hoehe = HoeheRand;
    EXPECT_EQ(UnbekanntFeld, leer);
    EXPECT_EQ(UnbekanntFeld.Strasse | UnbekanntFeld.Fluss | UnbekanntFeld.Wall |
                  UnbekanntFeld.Bruecke,
              0);
    EXPECT_EQ(UnbekanntFeld.Reich, 0);
    EXPECT_EQ(UnbekanntFeld.HelpInfo, 0);
    EXPECT_EQ(GelaendeName(UnbekanntFeld.Gelaende), "Unbekannt");
    EXPECT_EQ(HoehenName(UnbekanntFeld.Hoehe), W("Höhe Rand"));
    // Because this is a static_assert, UnbekanntFeld must be usable at compile time.
    static_assert(UnbekanntFeld.Gelaende == 13 && UnbekanntFeld.Hoehe == 8);
}

// Side k is bit k−1, so side 3 has mask 4 and mask 4 gives back side 3.
TEST(Definitionen, SeitenMaskeUsesBitKMinusOneForSideK) {
    TestSitzung t;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(SeitenMaske(Seite(k)), 1u << (k - 1)) << k;
        EXPECT_EQ(SeitenAusMaske(1u << (k - 1)), Seite(k)) << k;
        EXPECT_TRUE(HatSeite(Seite(k), k));
    }
    // A mask with all 32 bits set gives exactly the six sides, so the bits above bit 5 are
    // dropped.
    EXPECT_EQ(SeitenAusMaske(0xFFFFFFFFu),
              Seite(1) | Seite(2) | Seite(3) | Seite(4) | Seite(5) | Seite(6));
}

} // namespace
