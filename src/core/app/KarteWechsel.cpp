// Loading another map in place of the world in memory, and saving the world or a copy of its map,
// from the map editing window.
#include "app/KarteWechsel.h"

#include "app/Sitzung.h"
#include "tools/Datei.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/Werkzeug.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {
// The reason a load failed, from the pending errors and messages of the session it ran in.
std::string Grund(Sitzung& s) {
    if (const std::optional<uint8_t> fatal = NimmFatal()) return FatalMeldung(*fatal);
    if (std::string m = NimmGeworfenMeldung(); !m.empty()) return m;
    if (!s.konsole.meldungen.empty()) return s.konsole.meldungen.back();
    return "FEHLER: Die Karte kann nicht geladen werden";
}

// A path as the player reads it in a message.
std::string Zeige(const std::string& pfad) {
    return Utf8ToCp(pfad);
}

struct Teile {
    std::string ordner; // "." for a name without a folder
    std::string name;   // the file name without its extension
};

Teile Zerlege(const std::string& pfad) {
    const size_t schnitt = pfad.rfind('/');
    Teile t;
    t.ordner = schnitt == std::string::npos ? "." : schnitt == 0 ? "/" : pfad.substr(0, schnitt);
    t.name = ExtractName(schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1));
    return t;
}

// The folder with every link and ".." resolved; empty when it cannot be resolved.
std::string Echt(const std::string& ordner) {
    char puffer[PATH_MAX];
    return ::realpath(ordner.c_str(), puffer) ? std::string(puffer) : std::string();
}

// No name, or a hidden one (".map" would make ".map.map" and three more hidden files).
bool KeinName(const std::string& name) {
    return name.empty() || name[0] == '.';
}

// "Beispiel.map, Beispiel.geb und Beispiel.rch"
std::string Aufzaehlung(const std::vector<std::string>& namen) {
    std::string text;
    for (size_t i = 0; i < namen.size(); ++i)
        text += (i == 0 ? "" : i + 1 == namen.size() ? " und " : ", ") + namen[i];
    return text;
}
} // namespace

std::vector<std::string> KartenDateien(const std::string& name) {
    return {name + ".map", name + ".geb", name + ".rch", name + ".vtr"};
}

KartenWahl KarteZumSpeichern(const std::string& pfad) {
    KartenWahl w;
    const Teile t = Zerlege(pfad);
    if (KeinName(t.name)) {
        w.grund = W("Kein Kartenname gewählt: nichts gespeichert.");
        return w;
    }
    const std::string welt = Echt(".");
    const std::string ordner = Echt(t.ordner);
    if (welt.empty() || ordner != welt) {
        w.grund = W("Karten werden nur im Ordner der Welt gespeichert (") + Zeige(welt) + "), " +
                  Zeige(ordner.empty() ? t.ordner : ordner) +
                  W(" ist ein anderer Ordner: nichts gespeichert. Bitte einen Namen im Ordner der "
                    "Welt wählen.");
        return w;
    }
    w.name = t.name;
    w.eigeneWelt = t.name == AktWelt().programm.WeltName;
    if (w.eigeneWelt) return w;
    std::vector<std::string> keineDateien;
    for (const std::string& datei : KartenDateien(w.name)) {
        struct stat st {};
        if (::lstat(datei.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode))
            w.vorhanden.push_back(datei);
        else
            keineDateien.push_back(Zeige(datei));
    }
    if (!keineDateien.empty())
        w.grund = Aufzaehlung(keineDateien) +
                  W(keineDateien.size() == 1
                        ? " ist keine gewöhnliche Datei und wird nicht ersetzt: nichts gespeichert."
                        : " sind keine gewöhnlichen Dateien und werden nicht ersetzt: nichts "
                          "gespeichert.");
    return w;
}

KartenWahl KarteZumLaden(const std::string& pfad) {
    KartenWahl w;
    const Teile t = Zerlege(pfad);
    if (KeinName(t.name)) {
        w.grund = W("Keine Karte gewählt: nichts geladen.");
        return w;
    }
    const std::string welt = Echt(".");
    const bool imWeltordner = !welt.empty() && Echt(t.ordner) == welt;
    w.name = imWeltordner ? t.name : (t.ordner == "/" ? "" : t.ordner) + "/" + t.name;
    w.eigeneWelt = imWeltordner && t.name == AktWelt().programm.WeltName;
    const std::vector<std::string> dateien = KartenDateien(w.name);
    for (size_t i = 0; i < dateien.size(); ++i) {
        struct stat st {};
        if (::stat(dateien[i].c_str(), &st) != 0) {
            const int nr = errno;
            // Only the map itself must be there; a map without its other files brings none.
            if (i > 0 && nr == ENOENT) continue;
            w.grund = nr == ENOENT ? W("Die Karte ") + Zeige(dateien[i]) +
                                         W(" gibt es nicht: nichts geladen, die Welt bleibt, "
                                           "wie sie ist.")
                                   : Zeige(dateien[i]) + W(" kann nicht gelesen werden (") +
                                         FehlerGrund(nr) +
                                         W("): nichts geladen, die Welt bleibt, wie sie ist.");
            return w;
        }
        if (!S_ISREG(st.st_mode)) {
            w.grund = Zeige(dateien[i]) + W(" ist keine gewöhnliche Datei: nichts geladen, die "
                                            "Welt bleibt, wie sie ist.");
            return w;
        }
    }
    return w;
}

std::string ErsetzenFrage(const KartenWahl& wahl) {
    std::vector<std::string> namen;
    for (const std::string& d : wahl.vorhanden) namen.push_back(Zeige(d));
    return W(namen.size() == 1 ? "Diese Datei gibt es schon und wird durch die Kopie ersetzt: "
                               : "Diese Dateien gibt es schon und werden durch die Kopie "
                                 "ersetzt: ") +
           Aufzaehlung(namen) + ". Ersetzen?";
}

bool KarteSichern(const std::string& name, std::string& meldung) {
    const bool kopie = name != AktWelt().programm.WeltName;
    const bool karteGeaendert = KarteGeaendert();
    const bool reicheGeaendert = ReicheGeaendert();
    auto flaggenZurueck = [&] {
        SetKarteGeaendert(karteGeaendert);
        AktWelt().reiche.ReicheGeaendert = reicheGeaendert;
    };
    Schreibsatz satz;
    bool ok;
    {
        SchreibsatzBinden bindung(satz);
        ok = SaveKarte(name);
    }
    if (!ok) {
        // The set knows the file and the reason; the pending error only the number.
        meldung = NimmGeworfenMeldung();
        if (satz.Fehler()) meldung = "FEHLER: " + Zeige(satz.Fehler().Text());
        if (meldung.empty())
            meldung = "FEHLER: " + Zeige(name) + ".map konnte nicht gespeichert werden";
        meldung += W(". Nichts wurde gespeichert.");
        satz.Verwerfen();
        flaggenZurueck();
        return false;
    }
    if (!satz.Festschreiben()) {
        // Once the journal is in place the set is decided: finishing it now completes the save.
        SatzFehler f;
        const bool entschieden = DateiExistiert(JournalDatei);
        if (!entschieden || !JournalAbschliessen(f)) {
            flaggenZurueck();
            meldung = "FEHLER: " + Zeige(satz.Fehler().Text()) +
                      W(entschieden ? ". Das Speichern wird beim nächsten Start abgeschlossen."
                                    : ". Nichts wurde gespeichert.");
            return false;
        }
    }
    if (kopie) flaggenZurueck();
    return true;
}

namespace {
// Reads the chosen map whole into the session probe (set up as the current one is), binding it
// only while it reads.
bool InProbeLesen(Sitzung& probe, const KartenWahl& wahl, std::string& meldung) {
    probe.konsole.stumm = true;
    probe.programm.EigenesReich = Akt().programm.EigenesReich;
    probe.programm.verzeichnisBearbeitet = true;
    SitzungBinden bindung(probe);
    // A map that went missing since it was chosen would come back as a new empty world.
    if (!DateiExistiert(wahl.name + ".map")) {
        meldung =
            W("Die Karte ") + Zeige(wahl.name) + W(".map gibt es nicht mehr: nichts geladen.");
        return false;
    }
    if (!LoadKarte(wahl.name) || Geworfen() || FatalAnstehend()) {
        meldung = Grund(probe);
        return false;
    }
    return true;
}
} // namespace

bool KartePruefen(const KartenWahl& wahl, std::string& meldung) {
    Sitzung probe;
    return InProbeLesen(probe, wahl, meldung);
}

bool KarteWechseln(const KartenWahl& wahl, std::string& meldung) {
    Sitzung probe;
    if (!InProbeLesen(probe, wahl, meldung)) return false;
    // The world read whole takes the place of the one in memory at once: a file that changed
    // since it was checked cannot leave a half-read world behind. The armies, the week shown and
    // the world's name stay.
    Sitzung& akt = Akt();
    akt.karte = std::move(probe.karte);
    akt.bauwerke = std::move(probe.bauwerke);
    akt.reiche = std::move(probe.reiche);
    akt.werkzeug = std::move(probe.werkzeug);
    ++akt.kartenAnlagen;
    // Files of the map that could not be read are never written either, and the player learns
    // of them as at a load.
    akt.ungelesen.insert(probe.ungelesen.begin(), probe.ungelesen.end());
    for (const std::string& m : probe.konsole.meldungen) akt.ui->Meldung(m);
    // The world's files do not hold another map: it is saved under the world's name, and the
    // map shows that name, not the file's it came from.
    if (!wahl.eigeneWelt) {
        SetKarteGeaendert(true);
        akt.karte.welten[1].Name = akt.programm.WeltName;
    }
    return true;
}
