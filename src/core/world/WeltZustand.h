// What the world layer keeps for one run: the program settings that the world reads, the home
// field, the map, the realms, the buildings, the armies and which armies the map shows. The session
// binds it; the world's modules and every layer above reach it through AktWelt().
#pragma once

#include "tools/Dienste.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Domaene.h"
#include "world/Werkzeug.h"

#include <cstdint>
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

// What the map shows of the armies; the windows change it.
struct AnsichtZustand {
    int32_t ArmeeWoche = StartWoche;
    uint8_t ArmeeFlags = ArmeeAnzeige::Alle;
};

struct WeltZustand {
    ProgrammZustand programm;
    WerkzeugZustand werkzeug;
    KarteZustand karte;
    ReicheZustand reiche;
    BauwerkeZustand bauwerke;
    ArmeenZustand armeen;
    AnsichtZustand ansicht;
};

// The world's state of the bound session.
extern WeltZustand* gebundeneWelt;
inline WeltZustand& AktWelt() {
    if (!gebundeneWelt) OhneSitzung("Welt");
    return *gebundeneWelt;
}
