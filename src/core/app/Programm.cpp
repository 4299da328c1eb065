// Start-up and tear-down of the modules that are not windows, and the start-up load.
#include "app/Programm.h"

#include "app/Sitzung.h"
#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

const char* const ProgrammTitel = "Velmoria Hilfsprogramm";

void ProgrammStart(const std::vector<std::string>& args) {
    Sitzung& s = Akt();
    s.programm.argumente = args;
    auto abbrechenBeiIo = [&] {
        MeldeIoFehler(NimmGeworfen());
        s.ui->ProgrammAbbrechen(1);
    };
    if (!StartLaden()) abbrechenBeiIo();
    if (!LoadKarte(s.programm.WeltName)) {
        if (Geworfen()) abbrechenBeiIo();
        FatalError(Fatal::DateiNichtGeoeffnet);
    }
    InitReiche();
    LoadArmeen("Armeen.arm");
    s.programm.PStatus = ProgrammStatus::Normal;
    s.programm.AktWoche = EndWoche;
    if (!StartLaden()) abbrechenBeiIo();
}

void ProgrammEnde() {
    Sitzung& s = Akt();
    CloseLog(LogQuelle::ChgArmeen);
    CloseLog(LogQuelle::ChgBauwerke);
    if (ReicheGeaendert()) SaveReiche(s.programm.WeltName);
    CloseLog(LogQuelle::ChgReiche);
    if (KarteGeaendert()) {
        SaveKarte(s.programm.WeltName);
        if (int nr = NimmGeworfen()) MeldeIoFehler(nr);
    }
    ClrKarte();
    ClrBauwerke();
    CloseLog(LogQuelle::ChgKarte);
    CloseLog(LogQuelle::ChgWelten);
}

void NeueWelt(int32_t breite, int32_t hoehe, int32_t eigenesReich, int32_t hx, int32_t hy) {
    Sitzung& s = Akt();
    s.programm.EigenesReich = eigenesReich;
    InitKarte(breite * hoehe);
    InitWelt(breite, hoehe);
    s.karte.WeltAnzahl = 1;
    InitReiche();
    TPosition h = KeinePos;
    h.X = hx;
    h.Y = hy;
    h.RelX = h.RelY = 0;
    h.Reich = eigenesReich;
    Reich(eigenesReich).Ursprung = h;
    SetHome(h);
}
