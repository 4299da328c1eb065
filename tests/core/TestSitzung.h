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
