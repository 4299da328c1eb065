// The port with windows, but messages and questions answered without a box: the window tests
// read what would have been shown and asked.
#pragma once

#include "app/QtOberflaeche.h"

#include <string>
#include <vector>

class TestOberflaeche : public QtOberflaeche {
public:
    explicit TestOberflaeche(bool antwortJa = true) : antwort(antwortJa) {}
    bool antwort; // the answer to every Yes/No question
    std::vector<std::string> meldungen, fragen;
    void Meldung(const std::string& text) override { meldungen.push_back(text); }
    bool FrageJaNein(const std::string& text, bool = false) override {
        fragen.push_back(text);
        return antwort;
    }
};
