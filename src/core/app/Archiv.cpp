// The kept turns in Archiv/Zug NNN/.
//
// Nothing in Archiv/ is followed out of it: a link under any name there is taken for what it is
// (a link, never its target), and only real folders are read as kept turns or emptied.
#include "app/Archiv.h"

#include "result/Ergebnis.h"
#include "tools/Datei.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const ArchivOrdner = "Archiv";

namespace {

// Each archive holds this file with its place in the order of keeping.
const char* const FolgeDatei = "FOLGE";
// ... and this one with the world it belongs to and which of its files it holds.
const char* const InhaltDatei = "INHALT";
const char* const InhaltKopf = "VELMHELP-ARCHIV 1";
const char* const TempVorsilbe = ".velmhelp-";

// The most a world file may hold, as the start-up load reads them: an archive is read no further.
size_t Grenze(const std::string& name) {
    if (name == "Armeen.arm") return (MaxArmeen + 1) * ArmeeRecordGroesse;
    if (name == "ERGEBNIS.DAT" || name == "NACHRICH.DAT") return MaxSpeicherGroesse;
    return size_t(64) << 20;
}

// A regular file under the name itself (a link is not followed).
bool IstRegulaer(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IstOrdner(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a whole world file of the archive or of the world, within its bound; a link, a FIFO or a
// device is refused.
int Lies(const std::string& pfad, const std::string& name, std::string& text) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode) && pfad.find('/') != std::string::npos) return SatzNr::LinkHinaus;
    return LeseGanzeDatei(pfad, text, Grenze(name));
}

void SyncOrdner(const std::string& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    SyncFd(fd);
    ::close(fd);
}

// Empties and removes a folder of the archive. A link under the folder's name is removed as a
// link; inside the folder every entry is removed by name, which never touches a link's target.
void EntferneBaum(const std::string& ordner) {
    struct stat st {};
    if (::lstat(ordner.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(ordner.c_str());
        return;
    }
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    if (DIR* d = ::fdopendir(fd)) {
        std::vector<std::string> namen;
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                namen.emplace_back(e->d_name);
        for (const std::string& name : namen) ::unlinkat(fd, name.c_str(), 0);
        ::closedir(d);
    } else {
        ::close(fd);
    }
    ::rmdir(ordner.c_str());
}

long Folge(const std::string& ordner) {
    std::string text;
    const std::string pfad = ordner + "/" + FolgeDatei;
    if (!IstRegulaer(pfad) || LeseGanzeDatei(pfad, text, 64) != 0) return 0;
    return std::strtol(text.c_str(), nullptr, 10);
}

// "Zug 012" -> 12 (with vorne "Zug "); -1 for any other name.
int ZugNummer(const char* name, const char* vorne = "Zug ") {
    const size_t n = std::strlen(vorne);
    if (std::strncmp(name, vorne, n) != 0) return -1;
    const char* p = name + n;
    if (!*p) return -1;
    int zug = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9' || zug > 99999) return -1;
        zug = zug * 10 + (*p - '0');
    }
    return zug;
}

std::string Ordner(const char* vorne, int zug) {
    char puffer[48];
    std::snprintf(puffer, sizeof puffer, "%s %03d", vorne, zug);
    return std::string(ArchivOrdner) + "/" + puffer;
}

// The folders "VORNE NNN" of Archiv/ that are real folders, in the order they were kept.
std::vector<ArchivZug> Gesicherte(const char* vorne) {
    std::vector<std::pair<long, ArchivZug>> gefunden;
    if (!IstOrdner(ArchivOrdner)) return {};
    if (DIR* d = ::opendir(ArchivOrdner)) {
        while (const dirent* e = ::readdir(d)) {
            const int zug = ZugNummer(e->d_name, vorne);
            if (zug < 0) continue;
            const std::string ordner = std::string(ArchivOrdner) + "/" + e->d_name;
            if (!IstOrdner(ordner)) continue;
            gefunden.push_back({Folge(ordner), ArchivZug{zug, ordner}});
        }
        ::closedir(d);
    }
    std::sort(gefunden.begin(), gefunden.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.zug < b.second.zug;
    });
    std::vector<ArchivZug> zuege;
    for (auto& g : gefunden) zuege.push_back(g.second);
    return zuege;
}

// A new, empty folder in Archiv/ under a temporary name; empty when it cannot be made.
std::string TempOrdner(const char* art) {
    std::string muster = std::string(ArchivOrdner) + "/" + TempVorsilbe + art + "-XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (!::mkdtemp(puffer.data())) return std::string();
    SetzeNeueOrdnerRechte(puffer.data());
    return std::string(puffer.data());
}

// Removes a kept turn at once: it moves aside under a temporary name before its files go, so that
// a kill in between leaves no half archive that an undo would put back.
void EntferneArchiv(const std::string& ordner) {
    if (!IstOrdner(ordner)) {
        EntferneBaum(ordner); // a link under an archive's name: only the link goes
        return;
    }
    const std::string weg = TempOrdner("weg");
    // A folder may be renamed over an empty one.
    if (!weg.empty() && std::rename(ordner.c_str(), weg.c_str()) == 0) {
        SyncOrdner(ArchivOrdner);
        EntferneBaum(weg);
        return;
    }
    if (!weg.empty()) ::rmdir(weg.c_str());
    EntferneBaum(ordner);
}

// What a killed run left in Archiv/: a new archive not yet in place, an old one not yet removed.
// Only the holder of the folder's lock may call this (another run may be filling its own).
void RaeumeArchivAuf() {
    std::vector<std::string> reste;
    if (!IstOrdner(ArchivOrdner)) return;
    if (DIR* d = ::opendir(ArchivOrdner)) {
        const size_t n = std::strlen(TempVorsilbe);
        while (const dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, TempVorsilbe, n) == 0)
                reste.push_back(std::string(ArchivOrdner) + "/" + e->d_name);
        ::closedir(d);
    }
    for (const std::string& rest : reste) EntferneBaum(rest);
}

// What an archive holds: its world, the files kept, the world files that did not exist.
struct Inhalt {
    std::string welt;
    std::vector<std::string> dateien, fehlten;
};

std::string InhaltText(const Inhalt& inhalt) {
    std::string text = std::string(InhaltKopf) + "\nWELT\t" + inhalt.welt + "\n";
    for (const std::string& d : inhalt.dateien) text += "DATEI\t" + d + "\n";
    for (const std::string& d : inhalt.fehlten) text += "FEHLTE\t" + d + "\n";
    return text + "ENDE\n";
}

// Reads an archive's index; false when there is none or it is not one this program wrote (every
// name must be a file of the world it names).
bool LeseInhalt(const std::string& ordner, Inhalt& inhalt) {
    const std::string pfad = ordner + "/" + InhaltDatei;
    std::string text;
    if (!IstRegulaer(pfad) || LeseGanzeDatei(pfad, text, 4096) != 0) return false;
    size_t pos = 0;
    std::string zeile;
    std::vector<std::string> zeilen;
    while (NaechsteZeile(text, pos, zeile)) zeilen.push_back(zeile);
    if (zeilen.size() < 3 || zeilen.front() != InhaltKopf || zeilen.back() != "ENDE" ||
        zeilen[1].compare(0, 5, "WELT\t") != 0)
        return false;
    inhalt.welt = zeilen[1].substr(5);
    if (inhalt.welt.empty() || inhalt.welt.find('/') != std::string::npos) return false;
    const std::vector<std::string> erlaubt = WeltDateien(inhalt.welt);
    for (size_t i = 2; i + 1 < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        const bool datei = z.compare(0, 6, "DATEI\t") == 0;
        const bool fehlte = z.compare(0, 7, "FEHLTE\t") == 0;
        const std::string name = z.substr(datei ? 6 : 7);
        if ((!datei && !fehlte) || std::find(erlaubt.begin(), erlaubt.end(), name) == erlaubt.end())
            return false;
        (datei ? inhalt.dateien : inhalt.fehlten).push_back(name);
    }
    return true;
}

// Copies the world files of weltName as they are into a new archive folder ziel, which appears
// complete or not at all (replacing one of that name); folge is its place in the order.
bool Sichere(const std::string& ziel, const std::string& weltName, SatzFehler& fehler) {
    fehler = SatzFehler{};
    struct stat st {};
    if (::lstat(ArchivOrdner, &st) == 0 && !S_ISDIR(st.st_mode)) {
        fehler = SatzFehler{ArchivOrdner, S_ISLNK(st.st_mode) ? SatzNr::LinkHinaus : ENOTDIR};
        return false;
    }
    if (::mkdir(ArchivOrdner, 0777) != 0 && errno != EEXIST) {
        fehler = SatzFehler{ArchivOrdner, errno};
        return false;
    }
    RaeumeArchivAuf();
    long folge = 0;
    for (const char* vorne : {"Zug ", "Ersetzt "})
        for (const ArchivZug& z : Gesicherte(vorne)) folge = std::max(folge, Folge(z.ordner));

    // The new archive is filled under a temporary name and appears complete or not at all.
    const std::string temp = TempOrdner("zug");
    if (temp.empty()) {
        fehler = SatzFehler{ArchivOrdner, errno};
        return false;
    }
    auto scheitern = [&](const std::string& datei, int nr) {
        EntferneBaum(temp);
        fehler = SatzFehler{datei, nr};
        return false;
    };
    Inhalt inhalt;
    inhalt.welt = weltName;
    for (const std::string& name : WeltDateien(weltName)) {
        struct stat w {};
        if (::lstat(name.c_str(), &w) != 0) {
            if (errno != ENOENT) return scheitern(name, errno);
            inhalt.fehlten.push_back(name);
            continue;
        }
        std::string text;
        if (int nr = Lies(name, name, text)) return scheitern(name, nr);
        if (int nr = SchreibeNeueDatei(temp + "/" + name, text)) return scheitern(ziel, nr);
        inhalt.dateien.push_back(name);
    }
    if (int nr = SchreibeNeueDatei(temp + "/" + InhaltDatei, InhaltText(inhalt)))
        return scheitern(ziel, nr);
    if (int nr = SchreibeNeueDatei(temp + "/" + FolgeDatei, std::to_string(folge + 1) + "\n"))
        return scheitern(ziel, nr);
    SyncOrdner(temp);

    if (::lstat(ziel.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        // The same turn kept again: the new archive and the old one change places in one step,
        // so that a kill leaves the one or the other whole; the old one then goes.
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, ziel.c_str(), RENAME_EXCHANGE) == 0) {
            SyncOrdner(ArchivOrdner);
            EntferneBaum(temp);
        } else {
            // A file system that cannot exchange: the old archive goes first.
            EntferneArchiv(ziel);
            if (std::rename(temp.c_str(), ziel.c_str()) != 0) return scheitern(ziel, errno);
        }
    } else {
        // Anything else under the name (a link, a file) is not an archive: only its name goes.
        if (::lstat(ziel.c_str(), &st) == 0) ::unlink(ziel.c_str());
        if (std::rename(temp.c_str(), ziel.c_str()) != 0) return scheitern(ziel, errno);
    }
    SyncOrdner(ArchivOrdner);
    return true;
}

} // namespace

std::vector<std::string> WeltDateien(const std::string& weltName) {
    return {weltName + ".map", weltName + ".geb", weltName + ".rch", weltName + ".vtr",
            "Armeen.arm",      "ERGEBNIS.DAT",    "NACHRICH.DAT"};
}

std::string ZugOrdner(int zug) {
    return Ordner("Zug", zug);
}

std::string ErsetztOrdner(int zug) {
    return Ordner("Ersetzt", zug);
}

std::vector<ArchivZug> ArchivierteZuege() {
    return Gesicherte("Zug ");
}

bool ArchiviereWelt(int zug, const std::string& weltName, SatzFehler& fehler) {
    return Sichere(ZugOrdner(zug), weltName, fehler);
}

void RaeumeAlteZuegeAb() {
    for (const char* vorne : {"Zug ", "Ersetzt "}) {
        const std::vector<ArchivZug> zuege = Gesicherte(vorne);
        for (size_t i = 0; i + ArchivZuege < zuege.size(); ++i) EntferneArchiv(zuege[i].ordner);
    }
}

void EntferneArchivierterZug(int zug) {
    EntferneArchiv(ZugOrdner(zug));
}

bool StelleLetztenZugWiederHer(const std::string& weltName, SatzFehler& fehler, int* zug,
                               std::string* ersetzt, std::string* meldung) {
    fehler = SatzFehler{};
    if (IstOrdner(ArchivOrdner)) RaeumeArchivAuf();
    const std::vector<ArchivZug> zuege = ArchivierteZuege();
    if (zuege.empty()) {
        fehler = SatzFehler{std::string(), ENOENT};
        return false;
    }
    const ArchivZug& letzter = zuege.back();
    if (zug) *zug = letzter.zug;

    // What the archive holds. One kept before archives had an index holds the files of the world
    // whose map it holds; one without the current world's map is not this world's.
    Inhalt inhalt;
    if (!LeseInhalt(letzter.ordner, inhalt)) {
        if (IstRegulaer(letzter.ordner + "/" + weltName + ".map")) {
            inhalt.welt = weltName;
            for (const std::string& name : WeltDateien(weltName))
                (IstRegulaer(letzter.ordner + "/" + name) ? inhalt.dateien : inhalt.fehlten)
                    .push_back(name);
        }
    }
    if (inhalt.welt != weltName) {
        fehler = SatzFehler{letzter.ordner, SatzNr::FremdeWelt};
        if (meldung)
            *meldung = letzter.ordner +
                       (inhalt.welt.empty() ? W(" hält keine Karte der aktuellen Welt ") + weltName
                                            : W(" gehört zur Welt ") + inhalt.welt +
                                                  W(", die aktuelle Welt ist ") + weltName) +
                       W(". Es wurde nichts geändert.");
        return false;
    }

    Schreibsatz satz;
    for (const std::string& name : inhalt.dateien) {
        const std::string gesichert = letzter.ordner + "/" + name;
        std::string text;
        if (int nr = Lies(gesichert, name, text)) {
            fehler = SatzFehler{gesichert, nr};
            return false;
        }
        if (!satz.Neu(name, std::move(text))) {
            fehler = satz.Fehler();
            return false;
        }
    }
    for (const std::string& name : inhalt.fehlten) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) satz.Entfernen(name);
    }

    // The world as it is now, so that nothing the undo replaces is lost.
    const std::string kopie = ErsetztOrdner(letzter.zug);
    if (!Sichere(kopie, weltName, fehler)) return false;
    if (!satz.Festschreiben()) {
        fehler = satz.Fehler();
        // Decided sets are finished by the next start; a set refused left the world as it was.
        if (!DateiExistiert(JournalDatei)) EntferneArchiv(kopie);
        return false;
    }
    if (ersetzt) *ersetzt = kopie;
    EntferneArchiv(letzter.ordner);
    RaeumeAlteZuegeAb();
    return true;
}
