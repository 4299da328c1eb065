// Tests of the text scanners, the DOS <-> Windows code page and the UTF-8 helpers.
#include "TestSitzung.h"

#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct IntFall {
    std::string text;
    int32_t wert;
    bool err;
    std::string rest;
};

// Covers ReadInt's scanning rules. Leading blanks are skipped, and on success so are the blanks
// after the number, so "  -17 km" leaves "km". A lone "-" yields 0 without error and is consumed.
// A "+" or any non-digit start sets the error and leaves the text from that character on, so "
// x5" leaves "x5". A TAB counts as neither blank nor digit.
TEST(StringTool, ReadIntCases) {
    TestSitzung t;
    const IntFall faelle[] = {
        {"  -17 km", -17, false, "km"},
        {"-", 0, false, ""},
        {"-x", 0, false, "x"},
        {"- 5", 0, false, "5"},
        {"x5", 0, true, "x5"},
        {"  x5", 0, true, "x5"},
        {"+5", 0, true, "+5"},
        {"42", 42, false, ""},
        {"3abc", 3, false, "abc"},
        {"12/7", 12, false, "/7"},
        {"007 ", 7, false, ""},
        {"", 0, true, ""},
        {"   ", 0, true, ""},
        {"12\t3", 12, false, "\t3"}, // a TAB is no blank
        {"\t12", 0, true, "\t12"},
        // 32-bit two's-complement arithmetic: the value wraps instead of failing.
        {"2147483647", INT32_MAX, false, ""},
        {"2147483648", INT32_MIN, false, ""},
        {"-2147483648", INT32_MIN, false, ""},
        {"-2147483649", INT32_MAX, false, ""},
        {"4294967296", 0, false, ""},
        {"4294967297", 1, false, ""},
        {"99999999999999999999 x", 1661992959, false, "x"},
    };
    for (const IntFall& f : faelle) {
        std::string s = f.text;
        // The flag starts opposite to the expected one, so each case proves that ReadInt writes
        // the flag both ways rather than leaving it untouched.
        bool err = !f.err;
        EXPECT_EQ(ReadInt(s, err), f.wert) << f.text;
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(s, f.rest) << f.text;
    }
}

// The first read consumes the whole text. The second then meets an empty string and returns 0 with
// the error set, so a caller has to tell "0" from "nothing left" by the flag, not by the value.
TEST(StringTool, ReadIntTwiceOnOneNumberFailsTheSecondTime) {
    TestSitzung t;
    std::string s = "42";
    bool err = true;
    EXPECT_EQ(ReadInt(s, err), 42);
    EXPECT_FALSE(err);
    EXPECT_EQ(ReadInt(s, err), 0);
    EXPECT_TRUE(err);
    EXPECT_EQ(s, "");
}

// ReadChar skips leading blanks, takes exactly one character and then skips the blanks after it,
// so "  a  b" leaves "b". On empty or all-blank text it returns ' ' with the error set. A TAB is
// returned as a character, not skipped.
TEST(StringTool, ReadCharCases) {
    TestSitzung t;
    struct Fall {
        std::string text;
        char zeichen;
        bool err;
        std::string rest;
    };
    const Fall faelle[] = {
        {"   ", ' ', true, ""}, {"", ' ', true, ""},      {"  a  b", 'a', false, "b"},
        {"x", 'x', false, ""},  {"/ 7", '/', false, "7"}, {"\tx", '\t', false, "x"},
    };
    for (const Fall& f : faelle) {
        std::string s = f.text;
        bool err = !f.err;
        EXPECT_EQ(ReadChar(s, err), f.zeichen) << f.text;
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(s, f.rest) << f.text;
    }
}

// ReadWord ends a word only at a blank, so "a\tb" is one word. After the word, the following
// blanks are consumed.
TEST(StringTool, ReadWordCases) {
    TestSitzung t;
    struct Fall {
        std::string text;
        std::string wort;
        bool err;
        std::string rest;
    };
    const Fall faelle[] = {
        {"  Feld 12/7", "Feld", false, "12/7"},
        {"Feld", "Feld", false, ""},
        {"Feld   ", "Feld", false, ""},
        {"a\tb c", "a\tb", false, "c"},
        {"   ", "", true, ""},
        {"", "", true, ""},
    };
    for (const Fall& f : faelle) {
        std::string s = f.text;
        bool err = !f.err;
        // Seeded with "alt" to show that the word is overwritten, and set to empty when nothing is
        // found.
        std::string wort = "alt";
        ReadWord(s, err, wort);
        EXPECT_EQ(wort, f.wort) << f.text;
        EXPECT_EQ(err, f.err) << f.text;
        EXPECT_EQ(s, f.rest) << f.text;
    }
}

// Both helpers treat only the space as a blank. SkipBlanks trims the front alone, TrimBlanks both
// ends, and TABs at either end survive.
TEST(StringTool, SkipAndTrimBlanksTouchOnlyBlanks) {
    TestSitzung t;
    const std::pair<std::string, std::string> skip[] = {
        {"   a b ", "a b "}, {"   ", ""}, {"", ""}, {"\t a", "\t a"}, {"a", "a"}};
    for (const auto& [ein, aus] : skip) {
        std::string s = ein;
        SkipBlanks(s);
        EXPECT_EQ(s, aus) << ein;
    }
    const std::pair<std::string, std::string> trim[] = {
        {"  a  ", "a"}, {"   ", ""}, {"x", "x"}, {" a b ", "a b"}, {"\ta\t", "\ta\t"}, {"", ""}};
    for (const auto& [ein, aus] : trim) {
        std::string s = ein;
        TrimBlanks(s);
        EXPECT_EQ(s, aus) << ein;
    }
}

// ExtractAfter matches the key case-sensitively at its first occurrence and returns the text after
// it without leading blanks. When nothing is found, rest becomes the whole text. An empty key
// counts as not found.
TEST(StringTool, ExtractAfterCases) {
    TestSitzung t;
    struct Fall {
        std::string key, text;
        bool gefunden;
        std::string rest;
    };
    const Fall faelle[] = {
        {"Reich", "Das Feld 3/4 Reich  12", true, "12"},
        {"reich", "Das Feld 3/4 Reich  12", false, "Das Feld 3/4 Reich  12"},
        {"", "abc", false, "abc"},
        {"abc", "abc", true, ""},
        {"a", "xaya", true, "ya"}, // the first occurrence counts
        {"abcd", "abc", false, "abc"},
    };
    for (const Fall& f : faelle) {
        // Seeded with "alt" so that each case shows rest is always overwritten, on a miss as well.
        std::string rest = "alt";
        EXPECT_EQ(ExtractAfter(f.key, f.text, rest), f.gefunden) << f.key << " in " << f.text;
        EXPECT_EQ(rest, f.rest) << f.key << " in " << f.text;
    }
}

// Only TAB, LF and CR become blanks; vertical tab, form feed and 0x1A pass unchanged.
TEST(StringTool, BlankControlsReplacesTabLfCrOnly) {
    TestSitzung t;
    std::string s = "a\tb";
    BlankControls(s);
    EXPECT_EQ(s, "a b");
    s = std::string("\r\n\t\v\f\x1A x", 8);
    BlankControls(s);
    EXPECT_EQ(s, std::string("   \v\f\x1A x", 8));
}

// Every byte value is checked in both directions. A byte maps to its partner only when it appears
// in the seven-pair table; all others map to themselves.
TEST(StringTool, CodePagesConvertExactlyTheSevenLetters) {
    TestSitzung t;
    const std::pair<int, int> paare[] = {{0x81, 0xFC}, {0x84, 0xE4}, {0x8E, 0xC4}, {0x94, 0xF6},
                                         {0x99, 0xD6}, {0x9A, 0xDC}, {0xE1, 0xDF}};
    for (int c = 0; c < 256; ++c) {
        int dosZuWin = c, winZuDos = c;
        for (const auto& [dos, win] : paare) {
            if (c == dos) dosZuWin = win;
            if (c == win) winZuDos = dos;
        }
        EXPECT_EQ(DosToWinChar(static_cast<unsigned char>(c)), dosZuWin) << c;
        EXPECT_EQ(WinToDosChar(static_cast<unsigned char>(c)), winZuDos) << c;
    }
    EXPECT_EQ(DosToWin("\x84\x94\x81\xE1"), W("äöüß"));
    EXPECT_EQ(WinToDos(W("Grüße ÄÖÜ")), "Gr\x81\xE1"
                                        "e \x8E\x99\x9A");
    // Bytes outside the table pass, also NUL inside the text.
    const std::string roh("\x00\x80\xFF\xA0z", 5);
    EXPECT_EQ(DosToWin(roh), roh);
    EXPECT_EQ(WinToDos(roh), roh);
}

// W turns a UTF-8 literal into cp1252 bytes. This includes characters that cp1252 places at 0x80
// to 0x9F.
TEST(StringTool, LiteralsBecomeCp1252) {
    TestSitzung t;
    EXPECT_EQ(W("Rüstung"), "R\xFCstung");
    EXPECT_EQ(W("GERÜCHTE"), "GER\xDC"
                             "CHTE");
    EXPECT_EQ(W("€ ‚ Ÿ"), "\x80 \x82 \x9F");
    // Characters the code page does not have become '?', whatever their length in UTF-8.
    EXPECT_EQ(W("a\xE2\x82\xBFz"), "a?z");     // U+20BF
    EXPECT_EQ(W("a\xF0\x9F\x98\x80z"), "a?z"); // U+1F600
    // The two-byte form of a C1 control is replaced like any other character the code page lacks.
    EXPECT_EQ(W("a\xC2\x81z"), "a?z");         // U+0081, a control without a cp1252 place
    // Overlong forms do not smuggle in a NUL or a plain letter.
    EXPECT_EQ(Utf8ToCp(std::string("a\xC0\x80z")), "a?z");
    // An overlong two-byte form is replaced by a single '?', as is the overlong three-byte form
    // that follows.
    EXPECT_EQ(Utf8ToCp(std::string("a\xC1\xBFz")), "a?z"); // U+007F, the largest one
    EXPECT_EQ(Utf8ToCp(std::string("a\xE0\x81\x81z")), "a?z");
}

TEST(StringTool, Utf8ToCpKeepsTextThatIsAlreadyCp1252) {
    TestSitzung t;
    // "äbc", "Öl" and "Maß" in cp1252: their high bytes look like UTF-8 lead bytes but are not
    // followed by continuation bytes, so they stay as they are and take nothing with them.
    EXPECT_EQ(Utf8ToCp("\xE4"
                       "bc"),
              "\xE4"
              "bc");
    EXPECT_EQ(Utf8ToCp("\xD6l"), "\xD6l");
    EXPECT_EQ(Utf8ToCp("Ma\xDF"), "Ma\xDF");
    EXPECT_EQ(Utf8ToCp("\xF6\xE4\xFC"), "\xF6\xE4\xFC");
    EXPECT_EQ(Utf8ToCp("\xF0\x9F"), "\xF0\x9F"); // a cut-off four-byte sequence
}

// Byte 0 is left out of the loop. The five bytes listed below have no character in cp1252 and
// become U+FFFD. Every other byte must survive CpToUtf8 followed by Utf8ToCp unchanged.
TEST(StringTool, CpToUtf8RoundTripsEveryCharacterOfTheCodePage) {
    TestSitzung t;
    for (int c = 1; c < 256; ++c) {
        std::string s(1, static_cast<char>(c));
        std::string utf8 = CpToUtf8(s);
        bool ohneZeichen = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        if (ohneZeichen) {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD") << c; // U+FFFD
        } else {
            EXPECT_EQ(Utf8ToCp(utf8), s) << c;
        }
    }
    // W yields the cp1252 bytes, and CpToUtf8 restores the source literal's UTF-8.
    EXPECT_EQ(CpToUtf8(W("Höhe Rand")), "Höhe Rand");
}

} // namespace
