// One run of the program: the state of every module that is not a window, owned in one place.
#include "app/Sitzung.h"

namespace {
Sitzung* gebunden = nullptr;
}

Sitzung::~Sitzung() {
    if (log.datei) std::fclose(log.datei);
}

Sitzung& Akt() {
    if (!gebunden) {
        // A program that forgot to bind one still gets a consistent start state.
        static Sitzung ersatz;
        gebunden = &ersatz;
    }
    return *gebunden;
}

SitzungBinden::SitzungBinden(Sitzung& s) : vorher_(gebunden) {
    gebunden = &s;
}
SitzungBinden::~SitzungBinden() {
    gebunden = vorher_;
}
