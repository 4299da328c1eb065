// A fresh session in a temporary working directory for each test.
#include "TestSitzung.h"

#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

TestSitzung::TestSitzung() {
    s.konsole.stumm = true;
    alt_ = fs::current_path().string();
    std::string muster = (fs::temp_directory_path() / "velmtestXXXXXX").string();
    dir_ = ::mkdtemp(muster.data()) ? muster : std::string();
    fs::current_path(dir_);
}

TestSitzung::~TestSitzung() {
    std::error_code ec;
    fs::current_path(alt_, ec);
    fs::remove_all(dir_, ec);
}

void TestSitzung::Schreibe(const std::string& name, const std::string& bytes) const {
    std::ofstream f(name, std::ios::binary);
    f << bytes;
}

std::string TestSitzung::Lies(const std::string& name) const {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void TestSitzung::Welt(int breite, int hoehe, int eigen, int hx, int hy) {
    InitKarte(breite * hoehe);
    InitWelt(breite, hoehe);
    Akt().karte.WeltAnzahl = 1;
    TFeld land;
    land.Gelaende = Gel::Ebene;
    land.Hoehe = 1;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) SetOFeld(x, y, land);
    s.programm.EigenesReich = eigen;
    InitReiche();
    TPosition h = KeinePos;
    h.X = hx;
    h.Y = hy;
    h.RelX = 0;
    h.RelY = 0;
    h.Reich = eigen;
    Reich(eigen).Ursprung = h;
    SetHome(h);
    SetKarteGeaendert(false);
}
