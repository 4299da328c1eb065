// Scanners that consume a text from its front, and the DOS <-> Windows code page conversion.
#include "tools/StringTool.h"

namespace {
// A byte of the DOS text and the byte Windows text uses in its place. The Tabellen constructor
// enters each pair in both directions.
struct Umlaut {
    unsigned char dos, win;
};
// Only these bytes change in either conversion; every other byte maps to itself.
constexpr Umlaut Umlaute[] = {{0x81, 0xFC}, {0x84, 0xE4}, {0x8E, 0xC4}, {0x94, 0xF6},
                              {0x99, 0xD6}, {0x9A, 0xDC}, {0xE1, 0xDF}};

// Windows-1252 0x80..0x9F as Unicode code points (0 where the code page has no character).
constexpr uint16_t Cp1252Hoch[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, so only code points below 0x10000 are encoded. For example 0xE4 is
// below 0x800 and gives 0xC0|3 = 0xC3, then 0x80|0x24 = 0xA4.
void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

// All leading blanks go in one erase rather than one erase per character.
void SkipBlanks(std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    s.erase(0, i);
}

char ReadChar(std::string& s, bool& err) {
    std::string_view v = s;
    const char c = ReadChar(v, err);
    // The view version moves only the view's front, so the difference in size is exactly what it
    // consumed.
    s.erase(0, s.size() - v.size());
    return c;
}

int32_t ReadInt(std::string& s, bool& err) {
    std::string_view v = s;
    const int32_t wert = ReadInt(v, err);
    s.erase(0, s.size() - v.size());
    return wert;
}

void ReadWord(std::string& s, bool& err, std::string& word) {
    std::string_view v = s, w;
    ReadWord(v, err, w);
    const size_t genommen = s.size() - v.size();
    // The word is copied before the erase because w points into s; erasing first would shift the
    // characters under the view.
    word.assign(w.data(), w.size());
    s.erase(0, genommen);
}

// A string of blanks only ends up empty.
void TrimBlanks(std::string& s) {
    SkipBlanks(s);
    size_t ende = s.size();
    while (ende > 0 && s[ende - 1] == ' ') --ende;
    s.resize(ende);
}

// On failure (an empty key or no match) rest holds the whole text. On success it holds what
// follows the first match, without its leading blanks. For example, key "IO=" in "x IO= 5" gives
// "5".
bool ExtractAfter(const std::string& key, const std::string& text, std::string& rest) {
    rest = text;
    if (key.empty()) return false;
    size_t p = text.find(key);
    if (p == std::string::npos) return false;
    rest = text.substr(p + key.size());
    SkipBlanks(rest);
    return true;
}

// Only TAB, LF and CR are replaced; other control characters stay, and the length never changes.
void BlankControls(std::string& s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
}

namespace {
// Both directions as 256-byte tables: every byte of a result passes through them.
struct Tabellen {
    unsigned char dosNachWin[256], winNachDos[256];
    Tabellen() {
        for (int i = 0; i < 256; ++i) dosNachWin[i] = winNachDos[i] = static_cast<unsigned char>(i);
        for (const Umlaut& u : Umlaute) {
            dosNachWin[u.dos] = u.win;
            winNachDos[u.win] = u.dos;
        }
    }
};
const Tabellen& CodeTabellen() {
    // Built once, on first use; C++ makes that first initialisation of a function-local static
    // happen only once even across threads.
    static const Tabellen t;
    return t;
}
} // namespace

unsigned char DosToWinChar(unsigned char c) {
    return CodeTabellen().dosNachWin[c];
}

const unsigned char* DosToWinTabelle() {
    return CodeTabellen().dosNachWin;
}

unsigned char WinToDosChar(unsigned char c) {
    return CodeTabellen().winNachDos[c];
}

// The parameter is a copy, converted in place and returned.
std::string DosToWin(std::string s) {
    const unsigned char* tab = DosToWinTabelle();
    for (char& c : s) c = static_cast<char>(tab[static_cast<unsigned char>(c)]);
    return s;
}

std::string WinToDos(std::string s) {
    for (char& c : s) c = static_cast<char>(WinToDosChar(static_cast<unsigned char>(c)));
    return s;
}

std::string Utf8ToCp(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    auto folge = [&](size_t k) {
        return k < utf8.size() && (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80;
    };
    // A lead byte without enough continuation bytes falls through to the else branch, and is
    // copied as it is.
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && folge(i + 1)) {
            // For example C3 A4 gives (3 << 6) | 0x24 = 0xE4. That lies in 0xA0..0xFF and is
            // written as the single byte 0xE4.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && folge(i + 1) && folge(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c & 0xF8) == 0xF0 && folge(i + 1) && folge(i + 2) && folge(i + 3)) {
            cp = 0x10000; // beyond the code page in any case
            len = 4;
        } else {
            // Not UTF-8: keep the byte as it is (it is most likely already cp1252, such as an
            // "ä" 0xE4 followed by plain letters).
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        i += len;
        // An overlong form (such as C0 80 for NUL) names no character of its own.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800)) {
            out += '?';
            continue;
        }
        // Code points 0x80..0x9F are not in this range. They reach the table lookup, match no
        // entry and become '?', as does every 4-byte sequence.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char ersatz = '?';
        // Entries of 0 never match, since cp is at least 0x80 here. For example U+20AC is found at
        // k = 0 and gives 0x80.
        for (int k = 0; k < 32; ++k)
            if (Cp1252Hoch[k] == cp) ersatz = static_cast<char>(0x80 + k);
        out += ersatz;
    }
    return out;
}

std::string W(const char* utf8) {
    return Utf8ToCp(utf8);
}

std::string CpToUtf8(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size() + 8);
    for (char ch : cp1252) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else if (c < 0xA0) {
            uint16_t cp = Cp1252Hoch[c - 0x80];
            // A byte the code page leaves without a character becomes U+FFFD. Bytes 0xA0..0xFF are
            // encoded as the code point of the same value.
            PutUtf8(out, cp ? cp : 0xFFFD);
        } else {
            PutUtf8(out, c);
        }
    }
    return out;
}
