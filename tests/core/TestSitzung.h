// A fresh session in a temporary working directory for each test.
#pragma once

#include "app/Sitzung.h"

#include <string>

class TestSitzung {
public:
    TestSitzung();
    ~TestSitzung();
    TestSitzung(const TestSitzung&) = delete;
    TestSitzung& operator=(const TestSitzung&) = delete;

    Sitzung s;
    const std::string& Verzeichnis() const { return dir_; }
    // Writes raw bytes to a file in the working directory.
    void Schreibe(const std::string& name, const std::string& bytes) const;
    std::string Lies(const std::string& name) const;
    // A world of breite x hoehe fields of plain land, own realm eigen with its home at (hx, hy).
    void Welt(int breite, int hoehe, int eigen, int hx, int hy);

private:
    std::string dir_, alt_;
    SitzungBinden bindung_{s};
};

// How much slower the build with the sanitizers runs: the time bounds of the scale tests, which
// tell linear from quadratic work, grow by this factor there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Zeitfaktor = 5;
#else
constexpr int Zeitfaktor = 1;
#endif

// Small builders that many tests share.
#include "result/ErgebnisText.h"
#include "world/ChgArmee.h"

// A result text in memory with the cursor at its start: the bytes as a file holds them.
TErgebnisText ErgebnisTextAus(const std::string& bytes);
// The same from UTF-8 source text, stored in the DOS code page as the game master writes it.
TErgebnisText ErgebnisTextAusUtf8(const std::string& utf8);
TArmeeId ArmeeId(int32_t reich, int code1, int code2, int32_t nr);
// "(reich,code1,code2,nr)", for test messages.
std::string IdText(const TArmeeId& id);
// A field given in the own-realm coordinates of realm reich, converted to map coordinates.
TPosition RelPos(int32_t rx, int32_t ry, int32_t reich);
// Reads a position or a designation as the program does; a text that does not read fails the test.
TPosition PosAus(const std::string& text);
TArmeeId IdAus(const std::string& text);
