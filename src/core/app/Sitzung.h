// One run of the program: the state of every module that is not a window, owned in one place.
// Each layer of the core keeps its own part (the tools, the world, the result reader) and reaches
// it through its own accessor; binding a session binds all of them at once.
#pragma once

#include "result/Ergebnis.h"
#include "result/ErgebnisZustand.h"
#include "tools/Dienste.h"
#include "world/WeltZustand.h"

struct Sitzung : DiensteZustand, WeltZustand {
    ErgebnisZustand ergebnis;

    Sitzung() = default;
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;
};

// The bound session. Using the core without one is a fault of the program: it aborts with a
// message on stderr instead of working on some other state.
extern Sitzung* gebundeneSitzung;
inline Sitzung& Akt() {
    if (!gebundeneSitzung) OhneSitzung("Sitzung");
    return *gebundeneSitzung;
}

// Binds a session (all its layers) for its lifetime and restores the previous one afterwards.
class SitzungBinden {
public:
    explicit SitzungBinden(Sitzung& s);
    ~SitzungBinden();
    SitzungBinden(const SitzungBinden&) = delete;
    SitzungBinden& operator=(const SitzungBinden&) = delete;

private:
    Sitzung* vorher_;
};
