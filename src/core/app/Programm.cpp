// Start-up and tear-down of the modules that are not windows, and the start-up load.
#include "app/Programm.h"

#include "app/Sitzung.h"
#include "app/Wiederherstellung.h"
#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/OrdnerSperre.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <unistd.h>
#include <vector>

const char* const ProgrammTitel = "Velmoria Hilfsprogramm";

namespace {
// The start-up stops: a raised input/output error is reported now, a fatal error has been.
StartErgebnis IoAbbruch() {
    const std::string meldung = NimmGeworfenMeldung();
    AktDienste().ui->Meldung(meldung);
    return {FatalExitCode, meldung};
}

StartErgebnis FatalAbbruch(uint8_t index) {
    return {FatalExitCode, FatalMeldung(index)};
}

std::string Aufzaehlung(const std::vector<std::string>& namen) {
    std::string text;
    for (size_t i = 0; i < namen.size(); ++i)
        text += (i == 0 ? "" : i + 1 == namen.size() ? " und " : ", ") + namen[i];
    return text;
}

// A world without its map starts empty. In a folder without any world the player learns where
// the new one is made and what the end will write (when this program is the one that writes);
// beside world files of a missing map, that those stay as they are.
void MeldeNeueWelt(const std::string& weltName, bool schreibt) {
    DiensteZustand& d = AktDienste();
    std::vector<std::string> bleiben(d.ungelesen.begin(), d.ungelesen.end());
    if (!DateiExistiert("WELT.DAT") && !DateiExistiert("HOME.POS") && bleiben.empty()) {
        if (!schreibt) return;
        char ordner[4096];
        const std::string hier = ::getcwd(ordner, sizeof ordner) ? ordner : ".";
        d.ui->Meldung("In " + hier +
                      " liegt noch keine Welt (WELT.DAT und HOME.POS fehlen): eine neue, leere "
                      "Welt wird angelegt. Am Ende werden dort " +
                      Aufzaehlung({weltName + ".map", weltName + ".geb", weltName + ".rch",
                                   weltName + ".vtr"}) +
                      " geschrieben.");
        return;
    }
    std::string text = "Die Karte " + weltName + ".map fehlt: eine neue, leere Welt wird angelegt.";
    if (!bleiben.empty())
        text += " " + Aufzaehlung(bleiben) +
                W(bleiben.size() == 1 ? " wird nicht gelesen und bleibt, wie sie ist."
                                      : " werden nicht gelesen und bleiben, wie sie sind.");
    d.ui->Meldung(text);
}
} // namespace

// Memory freed when a world is emptied (a reload, a new session) or when an evaluation's files
// are written is kept for the next load or evaluation instead of being given back to the system,
// and the large blocks of a world (the map storage, the army index, the army file being written)
// come from the same heap: the army file of a large game alone is a thousand pages and more, and
// on the virtual machines the program runs on every page taken anew costs a fault of 15 to 30 us,
// far more than writing its bytes. The thresholds are the largest the C library would reach by
// itself after freeing such blocks; up to 128 MB of freed memory stay with the process. Once for
// the process; only the C library of Linux has these switches.
void SpeicherBehalten() {
#if defined(__GLIBC__)
    static const bool einmal = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        return true;
    }();
    (void)einmal;
#endif
}

const std::string& NurLesenGrund() {
    return AktDienste().nurLesen;
}

bool SchreibenAbgelehnt(const std::string& was) {
    DiensteZustand& d = AktDienste();
    if (d.nurLesen.empty()) return false;
    d.ui->Meldung(was + W(" geht nicht: Die Welt ist nur zum Lesen geöffnet (") + d.nurLesen +
                  ").");
    return true;
}

StartErgebnis ProgrammStart(const std::vector<std::string>& args, bool sperren,
                            bool nurLesenErlaubt) {
    SpeicherBehalten();
    ProgrammZustand& programm = AktWelt().programm;
    DiensteZustand& d = AktDienste();
    programm.argumente = args;
    if (!StartLaden()) return IoAbbruch();
    // A world opened for reading only on purpose (a world switch said so) takes no lock.
    if (sperren && !d.sperre && d.nurLesen.empty()) {
        auto sperre = std::make_unique<OrdnerSperre>();
        if (sperre->Nehmen()) {
            d.sperre = std::move(sperre);
            d.nurLesen.clear();
        } else if (nurLesenErlaubt && sperre->NurLesbar()) {
            char puffer[4096];
            const std::string ordner = ::getcwd(puffer, sizeof puffer) ? puffer : ".";
            if (sperre->Besetzt()) {
                const std::string frage = W("Die Welt im Ordner ") + ordner +
                                          W(" wird schon von einem anderen Programm benutzt.\n\n"
                                            "Die Welt nur zum Lesen anzeigen? Es wird dann nichts "
                                            "geschrieben.");
                if (!d.ui->FrageJaNein(frage)) return {FatalExitCode, sperre->Meldung()};
                d.nurLesen = W("der Ordner ") + ordner +
                             W(" wird von einem anderen Programm "
                               "benutzt");
            } else {
                d.nurLesen = W("der Ordner ") + ordner + W(" lässt sich nicht beschreiben");
                d.ui->Meldung(sperre->Meldung() + W("\n\nDie Welt in ") + ordner +
                              W(" wird nur zum Lesen geöffnet: Auswerten, Spielzug speichern und "
                                "Karte ändern gehen nicht, und am Ende wird nichts geschrieben."));
            }
        } else {
            d.ui->Meldung(sperre->Meldung());
            return {FatalExitCode, sperre->Meldung()};
        }
    }
    // A commit of several world files that a crash interrupted is finished before anything is
    // read; by the holder of the folder's lock only (it may be committing right now).
    OrdnerSperre kurz;
    if (d.sperre || (DateiExistiert(JournalDatei) && kurz.Nehmen())) {
        // The cleaning of unfinished saves below would take a cut turn save's new text along.
        AbgebrocheneSpielzugSicherungRetten();
        SatzFehler journal;
        std::string abgelehnt;
        if (!JournalAbschliessen(journal, &abgelehnt)) {
            const std::string meldung = "FEHLER: " + journal.Text();
            d.ui->Meldung(meldung);
            return {FatalExitCode, meldung};
        }
        if (!abgelehnt.empty()) d.ui->Meldung(abgelehnt);
    }
    d.ungelesen.clear();
    d.beschaedigt.clear();
    const bool neueWelt = !DateiExistiert(programm.WeltName + ".map");
    if (!LoadKarte(programm.WeltName)) {
        if (const std::optional<uint8_t> fatal = NimmFatal()) return FatalAbbruch(*fatal);
        if (Geworfen()) return IoAbbruch();
        FatalError(Fatal::DateiNichtGeoeffnet);
        return FatalAbbruch(*NimmFatal());
    }
    if (neueWelt) MeldeNeueWelt(programm.WeltName, sperren && d.nurLesen.empty());
    InitReiche();
    LoadArmeen("Armeen.arm");
    programm.PStatus = ProgrammStatus::Normal;
    programm.AktWoche = EndWoche;
    if (!StartLaden()) return IoAbbruch();
    return {};
}

StartErgebnis WeltNeuLaden() {
    WeltZustand& w = AktWelt();
    ClrKarte();
    ClrBauwerke();
    ProgrammZustand programm;
    programm.argumente = w.programm.argumente;
    programm.verzeichnisBearbeitet = w.programm.verzeichnisBearbeitet;
    w.programm = std::move(programm);
    w.werkzeug = WerkzeugZustand{};
    w.karte = KarteZustand{};
    w.reiche = ReicheZustand{};
    w.bauwerke = BauwerkeZustand{};
    w.armeen = ArmeenZustand{};
    w.ansicht = AnsichtZustand{};
    Akt().ergebnis = ErgebnisZustand{};
    return ProgrammStart(w.programm.argumente);
}

void ProgrammEnde() {
    Sitzung& s = Akt();
    // A world open for reading only is left exactly as it was found.
    const bool schreiben = AktDienste().nurLesen.empty();
    CloseLog(LogQuelle::ChgArmeen);
    CloseLog(LogQuelle::ChgBauwerke);
    if (schreiben && ReicheGeaendert()) SaveReiche(s.programm.WeltName);
    CloseLog(LogQuelle::ChgReiche);
    if (schreiben && KarteGeaendert() && !SaveKarte(s.programm.WeltName)) {
        if (const std::string m = NimmGeworfenMeldung(); !m.empty()) s.ui->Meldung(m);
    }
    ClrKarte();
    ClrBauwerke();
    CloseLog(LogQuelle::ChgKarte);
    CloseLog(LogQuelle::ChgWelten);
}

bool NeueWelt(int32_t breite, int32_t hoehe, int32_t eigenesReich, int32_t hx, int32_t hy) {
    Sitzung& s = Akt();
    s.programm.EigenesReich = eigenesReich;
    const int64_t felder = int64_t(breite) * hoehe;
    if (breite <= 0 || hoehe <= 0 || felder > MaxFelder) {
        FatalError(Fatal::ZuWenigSpeicher);
        return false;
    }
    if (!InitKarte(static_cast<int32_t>(felder))) return false;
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
    return true;
}
