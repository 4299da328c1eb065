// "Welt öffnen": the running program leaves its world for the world of another folder.
#include "app/WeltWechsel.h"

#include "app/Programm.h"
#include "app/Sitzung.h"
#include "tools/OrdnerSperre.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {
WechselErgebnis Nicht(const std::string& meldung) {
    AktDienste().ui->Meldung(meldung);
    return {false, false, meldung};
}

std::string Absolut(const std::string& ordner) {
    char puffer[PATH_MAX];
    return ::realpath(ordner.c_str(), puffer) ? std::string(puffer) : std::string();
}

// Loads the world of ordner as the start-up does, with the directory argument entered anew.
StartErgebnis Laden(const std::string& ordner) {
    ProgrammZustand& p = AktWelt().programm;
    p.argumente = {ordner};
    p.verzeichnisBearbeitet = false;
    return WeltNeuLaden();
}
} // namespace

WechselErgebnis WeltWechseln(const std::string& ordner) {
    const std::string alt = Absolut(".");
    const std::string neu = Absolut(ordner);
    if (alt.empty()) return Nicht(W("FEHLER: Der Ordner der geöffneten Welt ist nicht mehr da."));
    if (neu.empty()) {
        const int nr = errno;
        return Nicht(W("FEHLER: Den Ordner ") + ordner + W(" gibt es nicht: ") + FehlerGrund(nr) +
                     ".");
    }
    if (neu == alt) return {};

    // The new folder's lock first: while it is held elsewhere, nothing changes here.
    auto neueSperre = std::make_unique<OrdnerSperre>();
    if (::chdir(neu.c_str()) != 0) {
        const int nr = errno;
        return Nicht(W("FEHLER: Der Ordner ") + neu + W(" lässt sich nicht öffnen: ") +
                     FehlerGrund(nr) + ".");
    }
    const bool gesperrt = neueSperre->Nehmen();
    if (::chdir(alt.c_str()) != 0) {
        const int nr = errno;
        return Nicht(W("FEHLER: Zurück in den Ordner ") + alt + W(" geht es nicht: ") +
                     FehlerGrund(nr) + ".");
    }
    // A folder held by another program or denied for writing may be opened for reading only,
    // as at the start: the player is asked, and on No nothing changes.
    std::string nurLesen;
    if (!gesperrt) {
        if (!neueSperre->NurLesbar()) return Nicht(neueSperre->Meldung());
        const std::string frage =
            (neueSperre->Besetzt() ? W("Die Welt im Ordner ") + neu +
                                         W(" wird schon von einem anderen Programm benutzt.")
                                   : W("Der Ordner ") + neu + W(" lässt sich nicht beschreiben.")) +
            W("\n\nDie Welt nur zum Lesen öffnen? Es wird dann nichts geschrieben.");
        if (!AktDienste().ui->FrageJaNein(frage)) return Nicht(neueSperre->Meldung());
        nurLesen = W("der Ordner ") + neu +
                   (neueSperre->Besetzt() ? W(" wird von einem anderen Programm benutzt")
                                          : W(" lässt sich nicht beschreiben"));
        neueSperre.reset();
    }

    // The current world is written as the tear-down writes it; a world that cannot be written
    // stays loaded, so nothing of it is lost.
    const std::string& welt = AktWelt().programm.WeltName;
    DiensteZustand& d = AktDienste();
    // A world open for reading only is left as it was found.
    const bool schreiben = d.nurLesen.empty();
    if (schreiben && ReicheGeaendert() && !SaveReiche(welt)) {
        const std::string m = NimmGeworfenMeldung();
        return Nicht(!m.empty() ? m
                                : W("FEHLER: Die Reiche der Welt ließen sich nicht speichern."));
    }
    if (schreiben && KarteGeaendert() && !SaveKarte(welt)) {
        const std::string m = NimmGeworfenMeldung();
        return Nicht(!m.empty() ? m : W("FEHLER: Die Welt ließ sich nicht speichern."));
    }
    ProgrammEnde();

    std::unique_ptr<OrdnerSperre> alteSperre = std::move(d.sperre);
    d.sperre = std::move(neueSperre);
    const std::string alterGrund = std::move(d.nurLesen);
    // With the new folder's lock it may be written; without it, it is shown for reading only.
    d.nurLesen = nurLesen;
    StartErgebnis s = Laden(neu);
    if (s) return {true, true, std::string()};

    // The new world did not load (the start-up has said why): back to the old one, whose lock
    // was never given up.
    d.sperre = std::move(alteSperre);
    d.nurLesen = alterGrund;
    const StartErgebnis zurueck = Laden(alt);
    if (!zurueck) return {false, true, zurueck.meldung};
    return {false, true, s.meldung};
}
