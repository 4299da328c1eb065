// One run of the program: the state of every module that is not a window, owned in one place.
#pragma once

#include "result/Ergebnis.h"
#include "tools/Oberflaeche.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Werkzeug.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct ProgrammZustand {
    std::string WeltName = "Velmoria";
    int32_t EigenesReich = 0;
    int32_t AktWoche = EndWoche;
    ProgrammStatus PStatus = ProgrammStatus::Normal;
    std::vector<std::string> argumente; // the command line without the program name
    bool verzeichnisBearbeitet = false; // the directory argument is entered once only
};

struct LogZustand {
    bool offen = false;
    uint32_t quellen = 0;
    std::FILE* datei = nullptr;
    std::string zeile;
    bool fensterExistiert = false;
};

struct FehlerZustand {
    int ioFehler = 0; // the pending input/output error number; 0 none
    int geworfen = 0; // a raised input/output error on its way up; 0 none
};

struct WerkzeugZustand {
    TPosition heimat = KeinePos;
};

struct KarteZustand {
    std::array<TWelt, 2> welten; // only index 1 is used
    int32_t WeltAnzahl = 0;
    int32_t FeldAnzahl = 0;
    std::unique_ptr<uint64_t[]> speicher;
    bool KarteGeaendert = false;
};

struct ReicheZustand {
    std::array<TReich, MaxReich - MinReich + 1> reiche; // index = realm number + 1
    TReich ausserhalb;                                  // what realm numbers out of range see
    int32_t ReichAnzahl = 0;
    std::array<uint8_t, 101> Vertraege{};
    bool ReicheGeaendert = false;
    bool initialisiert = false;
};

// What the map shows of the armies; the windows change it.
struct AnsichtZustand {
    int32_t ArmeeWoche = StartWoche;
    uint8_t ArmeeFlags = ArmeeAnzeige::Alle;
};

struct Sitzung {
    KonsolenOberflaeche konsole;
    Oberflaeche* ui = &konsole;

    ProgrammZustand programm;
    LogZustand log;
    FehlerZustand fehler;
    WerkzeugZustand werkzeug;
    KarteZustand karte;
    ReicheZustand reiche;
    BauwerkeZustand bauwerke;
    ArmeenZustand armeen;
    AnsichtZustand ansicht;
    ErgebnisZustand ergebnis;

    Sitzung() = default;
    ~Sitzung();
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;
};

// The session the module operations work on.
extern Sitzung* gebundeneSitzung;
Sitzung& ErsatzSitzung();
inline Sitzung& Akt() {
    return gebundeneSitzung ? *gebundeneSitzung : ErsatzSitzung();
}

// Binds a session for its lifetime and restores the previous one afterwards.
class SitzungBinden {
public:
    explicit SitzungBinden(Sitzung& s);
    ~SitzungBinden();
    SitzungBinden(const SitzungBinden&) = delete;
    SitzungBinden& operator=(const SitzungBinden&) = delete;

private:
    Sitzung* vorher_;
};
