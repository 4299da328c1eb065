// A fresh session in a temporary working directory for each test.
#include "TestSitzung.h"

#include "app/Programm.h"
#include "tools/Datei.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tools/StringTool.h"

namespace fs = std::filesystem;

// Silences the console, remembers the directory the test started in, creates a directory of its
// own under the system temp directory and makes it the working directory, so every relative file
// name in a test lands there.
TestSitzung::TestSitzung() {
    s.konsole.stumm = true;
    alt_ = fs::current_path().string();
    std::string muster = (fs::temp_directory_path() / "velmtestXXXXXX").string();
    // mkdtemp replaces the six X in the buffer in place, so on success muster holds the name of
    // the directory it created.
    dir_ = ::mkdtemp(muster.data()) ? muster : std::string();
    fs::current_path(dir_);
}

// Goes back to the starting directory before removing the temporary one; the error_code overloads
// keep a failure here from throwing out of the destructor.
TestSitzung::~TestSitzung() {
    std::error_code ec;
    fs::current_path(alt_, ec);
    fs::remove_all(dir_, ec);
}

void TestSitzung::Schreibe(const std::string& name, const std::string& bytes) const {
    std::ofstream f(name, std::ios::binary);
    f << bytes;
    // Closed first so that the bytes are on disk before what was read is forgotten.
    f.close();
    // Another program's write. A test may rewrite a file within one tick of the clock that stamps
    // file times, where a file rewritten in place to the same size looks unchanged.
    VergissGelesenes();
}

// Reads the whole file unchanged; a file that does not open gives an empty string.
std::string TestSitzung::Lies(const std::string& name) const {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void TestSitzung::Welt(int breite, int hoehe, int eigen, int hx, int hy) {
    // A failure is recorded but the test runs on with whatever world there is.
    if (!NeueWelt(breite, hoehe, eigen, hx, hy))
        ADD_FAILURE() << "no world of " << breite << " x " << hoehe << " fields";
    TFeld land;
    land.Gelaende = Gel::Ebene;
    land.Hoehe = 1;
    // Every field becomes plain land of height 1, so no test depends on leftover terrain.
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) SetOFeld(x, y, land);
    // Filling the map counts as an edit, so the flag is reset and a fresh world is not seen as
    // unsaved.
    SetKarteGeaendert(false);
}

TErgebnisText ErgebnisTextAus(const std::string& bytes) {
    TErgebnisText t;
    t.Daten.assign(bytes.begin(), bytes.end());
    // Groesse is the byte count of the input; with LesePos 0 the whole text is left to read.
    t.Groesse = static_cast<int32_t>(bytes.size());
    t.geladen = true;
    t.LesePos = 0;
    return t;
}

TErgebnisText ErgebnisTextAusUtf8(const std::string& utf8) {
    return ErgebnisTextAus(WinToDos(Utf8ToCp(utf8)));
}

TArmeeId ArmeeId(int32_t reich, int code1, int code2, int32_t nr) {
    TArmeeId id;
    id.Reich = reich;
    id.Code1 = static_cast<uint8_t>(code1);
    id.Code2 = static_cast<uint8_t>(code2);
    id.Nr = nr;
    return id;
}

std::string IdText(const TArmeeId& id) {
    return "(" + std::to_string(id.Reich) + "," + std::to_string(id.Code1) + "," +
           std::to_string(id.Code2) + "," + std::to_string(id.Nr) + ")";
}

TPosition RelPos(int32_t rx, int32_t ry, int32_t reich) {
    // Starting from KeinePos leaves every field not set here at its empty value; MakeAbs then
    // fills X and Y from the home field of realm reich.
    TPosition p = KeinePos;
    p.RelX = rx;
    p.RelY = ry;
    p.Reich = reich;
    MakeAbs(p);
    return p;
}

TPosition PosAus(const std::string& text) {
    // A copy, because ReadPos consumes what it reads from the string; err starts false so only
    // ReadPos can set it.
    std::string s = text;
    bool err = false;
    TPosition p;
    ReadPos(s, err, p);
    if (err) ADD_FAILURE() << "no position: " << text;
    return p;
}

TArmeeId IdAus(const std::string& text) {
    std::string s = text;
    bool err = false;
    TArmeeId id;
    ReadArmeeId(s, err, id);
    if (err) ADD_FAILURE() << "no designation: " << text;
    return id;
}
