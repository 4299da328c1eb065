// One run of the program: the state of every module that is not a window, owned in one place.
#include "app/Sitzung.h"

Sitzung* gebundeneSitzung = nullptr;

Sitzung::~Sitzung() {
    if (log.datei) std::fclose(log.datei);
}

Sitzung& ErsatzSitzung() {
    // A program that forgot to bind one still gets a consistent start state.
    static Sitzung ersatz;
    gebundeneSitzung = &ersatz;
    return ersatz;
}

SitzungBinden::SitzungBinden(Sitzung& s) : vorher_(gebundeneSitzung) {
    gebundeneSitzung = &s;
}
SitzungBinden::~SitzungBinden() {
    gebundeneSitzung = vorher_;
}
