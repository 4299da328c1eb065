// What an end by a signal of the system leaves for the next start: the unsaved orders and map
// edits in recovery files beside the world, and a turn save cut short.
#include "app/Wiederherstellung.h"

#include "app/Programm.h"
#include "app/Sitzung.h"
#include "orders/SpielzugText.h"
#include "tools/Datei.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char* const SpielzugWiederherstellen = "Spielzug.wiederherstellen";

namespace {
const char* const KartenEndungen[] = {".map", ".geb", ".rch", ".vtr"};
constexpr int MaxWiederherstellungen = 9;

// Nothing of that name in the folder (a dangling link is something).
bool Frei(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) != 0 && errno == ENOENT;
}

bool IstRegulaer(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A recovery lies in the world folder itself: a name with a folder in it is not taken.
bool NurDateiName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Links datei in under the first free name of basis; 0 and the name, or the error number.
int LinkeEin(const std::string& datei, const std::string& basis, std::string& name) {
    return LinkeUnterFreiemNamen(datei, basis, MaxWiederherstellungen, name);
}
} // namespace

std::string WiederherstellName(const std::string& basis, int nr) {
    return nr <= 1 ? basis : basis + "-" + std::to_string(nr);
}

int SchreibeWiederherstellung(const std::string& basis, const std::string& inhalt,
                              std::string& name) {
    name.clear();
    if (!NurDateiName(basis)) return EINVAL;
    std::string temp;
    int fd = -1;
    if (const int nr = NeueTempDatei(basis, temp, fd)) return nr;
    // A new file of the player's: the permissions the user's umask gives new files.
    SetzeNeueRechte(fd, std::string());
    int nr = SchreibeAlles(fd, inhalt.data(), inhalt.size());
    if (nr == 0 && SyncFd(fd) != 0) nr = errno;
    if (::close(fd) != 0 && nr == 0) nr = errno;
    // A link never replaces what stands under the name: the recovery is complete under its name,
    // or not there at all.
    if (nr == 0) nr = LinkeEin(temp, basis, name);
    ::unlink(temp.c_str());
    if (nr == 0) SyncOrdnerVon(name);
    return nr;
}

std::string GefundeneWiederherstellung(const std::string& basis, const std::string& endung) {
    if (!NurDateiName(basis)) return std::string();
    for (int nr = 1; nr <= MaxWiederherstellungen; ++nr) {
        const std::string n = WiederherstellName(basis, nr);
        if (IstRegulaer(n + endung)) return n;
    }
    return std::string();
}

SatzFehler SichereKarteZurWiederherstellung(std::string& name) {
    name.clear();
    const std::string basis = AktWelt().programm.WeltName + ".wiederherstellen";
    if (!NurDateiName(AktWelt().programm.WeltName)) return {basis + ".map", EINVAL};
    for (int nr = 1; nr <= MaxWiederherstellungen && name.empty(); ++nr) {
        const std::string n = WiederherstellName(basis, nr);
        bool frei = true;
        for (const char* endung : KartenEndungen) frei = frei && Frei(n + endung);
        if (frei) name = n;
    }
    if (name.empty()) return {basis + ".map", EEXIST};
    const bool karte = KarteGeaendert(), reiche = ReicheGeaendert();
    Schreibsatz satz;
    bool gut;
    {
        const SchreibsatzBinden bindung(satz);
        gut = SaveKarte(name);
    }
    // The recovery is no save of the world: its edits stay unsaved.
    SetKarteGeaendert(karte);
    AktWelt().reiche.ReicheGeaendert = reiche;
    // The set's failure names the file and the reason; nothing is left pending for a box.
    NimmGeworfenMeldung();
    SatzFehler fehler;
    if (!gut || !satz.Festschreiben())
        fehler = satz.Fehler() ? satz.Fehler() : SatzFehler{name + ".map", EIO};
    if (fehler) name.clear();
    return fehler;
}

bool KartenWiederherstellungAnbieten() {
    WeltZustand& w = AktWelt();
    const std::string name =
        GefundeneWiederherstellung(w.programm.WeltName + ".wiederherstellen", ".map");
    if (name.empty()) return false;
    Oberflaeche& ui = *AktDienste().ui;
    std::string dateien;
    for (const char* endung : KartenEndungen)
        if (IstRegulaer(name + endung))
            dateien += std::string(dateien.empty() ? "" : ", ") + name + endung;
    if (!ui.FrageJaNein(
            W("Beim letzten Ende des Programms durch ein Signal des Systems waren Änderungen an "
              "der Karte nicht gespeichert. Sie wurden aufbewahrt in: ") +
            dateien +
            W(".\rSollen sie jetzt geladen werden? Die Dateien der Welt werden erst beim "
              "Speichern der Karte (oder am Ende des Programms) ersetzt, die aufbewahrten Dateien "
              "nach dem Laden entfernt. Bei Nein bleiben sie liegen und werden beim nächsten "
              "Start wieder angeboten.")))
        return false;
    ClrKarte();
    ClrBauwerke();
    w.karte = KarteZustand{};
    w.reiche = ReicheZustand{};
    w.bauwerke = BauwerkeZustand{};
    const bool geladen = LoadKarte(name) && !Geworfen() && !FatalAnstehend();
    if (!geladen) {
        std::string grund = NimmGeworfenMeldung();
        if (const std::optional<uint8_t> fatal = NimmFatal()) grund = FatalMeldung(*fatal);
        ui.Meldung(W("Die aufbewahrten Änderungen an der Karte (") + dateien +
                   ") konnten nicht geladen werden; sie bleiben liegen. " + grund);
        // The world as it stands in its own files (a failure there has been shown).
        const StartErgebnis neu = WeltNeuLaden();
        (void)neu;
        return false;
    }
    SetKarteGeaendert(true);
    for (const char* endung : KartenEndungen) ::unlink((name + endung).c_str());
    SyncOrdnerVon(name);
    return true;
}

int AbgebrocheneSpielzugSicherungRetten() {
    // The file layer names a temporary file ".velmhelp-" + the file's name + "-XXXXXX".
    static const std::string vorsilbe = ".velmhelp-Spielzug-";
    std::vector<std::string> temps;
    if (DIR* d = ::opendir(".")) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() == vorsilbe.size() + 6 && n.compare(0, vorsilbe.size(), vorsilbe) == 0)
                temps.push_back(n);
        }
        ::closedir(d);
    }
    int gerettet = 0;
    for (const std::string& temp : temps) {
        if (!IstRegulaer(temp)) continue;
        std::string neu, alt;
        if (LeseGanzeDatei(temp, neu, MaxSpielzugGroesse) != 0 || neu.empty()) continue;
        if (LeseGanzeDatei("Spielzug", alt, MaxSpielzugGroesse) == 0 && alt == neu) continue;
        std::string name;
        if (LinkeEin(temp, SpielzugWiederherstellen, name) != 0) {
            AktDienste().ui->Meldung("Ein abgebrochenes Speichern des Spielzugs hat " + temp +
                                     W(" hinterlassen, das nicht aufbewahrt werden konnte."));
            continue;
        }
        ::unlink(temp.c_str());
        SyncOrdnerVon(name);
        ++gerettet;
    }
    return gerettet;
}
