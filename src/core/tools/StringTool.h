// Scanners that consume a text from its front, and the DOS <-> Windows code page conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A blank is the character 32 only; TAB, CR and LF are not blanks for the scanners.
void SkipBlanks(std::string& s);
char ReadChar(std::string& s, bool& err);
int32_t ReadInt(std::string& s, bool& err);
void ReadWord(std::string& s, bool& err, std::string& word);
// The same scanners on a view of the text: they move the view's front instead of erasing, so a
// reader that takes many items from one line pays for what it takes, not for the line's rest.
// The versions above are these, applied to the whole string. They are defined here, in line:
// the result reader calls them several times for every line of a result.
inline void SkipBlanks(std::string_view& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    s.remove_prefix(i);
}

inline char ReadChar(std::string_view& s, bool& err) {
    err = false;
    SkipBlanks(s);
    if (s.empty()) {
        err = true;
        return ' ';
    }
    const char c = s[0];
    s.remove_prefix(1);
    SkipBlanks(s);
    return c;
}

inline int32_t ReadInt(std::string_view& s, bool& err) {
    SkipBlanks(s);
    err = true;
    if (s.empty()) return 0;
    const bool negativ = s[0] == '-';
    size_t i = negativ ? 1 : 0;
    if (!negativ && (s[0] < '0' || s[0] > '9')) return 0;
    err = false;
    // Two's-complement wrap without undefined behaviour: compute in unsigned 32 bits.
    uint32_t wert = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        wert = wert * 10u + static_cast<uint32_t>(s[i] - '0');
        ++i;
    }
    s.remove_prefix(i);
    SkipBlanks(s);
    return static_cast<int32_t>(negativ ? 0u - wert : wert);
}

inline void ReadWord(std::string_view& s, bool& err, std::string_view& word) {
    SkipBlanks(s);
    if (s.empty()) {
        word = std::string_view();
        err = true;
        return;
    }
    err = false;
    size_t ende = s.find(' ');
    if (ende == std::string_view::npos) ende = s.size();
    word = s.substr(0, ende);
    s.remove_prefix(ende);
    SkipBlanks(s);
}
void TrimBlanks(std::string& s);
bool ExtractAfter(const std::string& key, const std::string& text, std::string& rest);
void BlankControls(std::string& s);

unsigned char DosToWinChar(unsigned char c);
// The DOS -> Windows conversion as a 256-byte table, for loops over whole texts.
const unsigned char* DosToWinTabelle();
unsigned char WinToDosChar(unsigned char c);
std::string DosToWin(std::string s);
std::string WinToDos(std::string s);

// Turns a UTF-8 source literal into the Windows code page 1252 text the program works with.
// Only ASCII and U+00A0..U+00FF occur in the program's literals; anything else becomes '?'.
std::string W(const char* utf8);
// The reverse, for output to a UTF-8 terminal (CLI) and for tests.
std::string CpToUtf8(const std::string& cp1252);
std::string Utf8ToCp(const std::string& utf8);
