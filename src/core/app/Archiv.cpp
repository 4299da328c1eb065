// The kept turns in Archiv/Zug NNN/.
#include "app/Archiv.h"

#include "tools/Datei.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

const char* const ArchivOrdner = "Archiv";

namespace {

// Each archive holds this file with its place in the order of keeping.
const char* const FolgeDatei = "FOLGE";
const char* const TempVorsilbe = ".velmhelp-";

bool IstRegulaer(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a whole regular file (the world files are bounded by what the program wrote).
int Lies(const std::string& name, std::string& text) {
    return LeseGanzeDatei(name, text, std::numeric_limits<size_t>::max());
}

void SyncOrdner(const std::string& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    SyncFd(fd);
    ::close(fd);
}

void EntferneBaum(const std::string& ordner) {
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
            ::unlink((ordner + "/" + e->d_name).c_str());
        }
        ::closedir(d);
    }
    ::rmdir(ordner.c_str());
}

long Folge(const std::string& ordner) {
    std::string text;
    if (Lies(ordner + "/" + FolgeDatei, text) != 0) return 0;
    return std::strtol(text.c_str(), nullptr, 10);
}

// "Zug 012" -> 12; -1 for any other name.
int ZugNummer(const char* name) {
    if (std::strncmp(name, "Zug ", 4) != 0) return -1;
    const char* p = name + 4;
    if (!*p) return -1;
    int zug = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9' || zug > 99999) return -1;
        zug = zug * 10 + (*p - '0');
    }
    return zug;
}

// A new, empty folder in Archiv/ under a temporary name; empty when it cannot be made.
std::string TempOrdner(const char* art) {
    std::string muster = std::string(ArchivOrdner) + "/" + TempVorsilbe + art + "-XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    return ::mkdtemp(puffer.data()) ? std::string(puffer.data()) : std::string();
}

// Removes a kept turn at once: it moves aside under a temporary name before its files go, so that
// a kill in between leaves no half archive that an undo would put back.
void EntferneArchiv(const std::string& ordner) {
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
    if (DIR* d = ::opendir(ArchivOrdner)) {
        const size_t n = std::strlen(TempVorsilbe);
        while (const dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, TempVorsilbe, n) == 0)
                reste.push_back(std::string(ArchivOrdner) + "/" + e->d_name);
        ::closedir(d);
    }
    for (const std::string& rest : reste) EntferneBaum(rest);
}

} // namespace

std::vector<std::string> WeltDateien(const std::string& weltName) {
    return {weltName + ".map", weltName + ".geb", weltName + ".rch", weltName + ".vtr",
            "Armeen.arm",      "ERGEBNIS.DAT",    "NACHRICH.DAT"};
}

std::string ZugOrdner(int zug) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "Zug %03d", zug);
    return std::string(ArchivOrdner) + "/" + puffer;
}

std::vector<ArchivZug> ArchivierteZuege() {
    std::vector<std::pair<long, ArchivZug>> gefunden;
    if (DIR* d = ::opendir(ArchivOrdner)) {
        while (const dirent* e = ::readdir(d)) {
            const int zug = ZugNummer(e->d_name);
            if (zug < 0) continue;
            const std::string ordner = std::string(ArchivOrdner) + "/" + e->d_name;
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

bool ArchiviereWelt(int zug, const std::string& weltName, SatzFehler& fehler) {
    fehler = SatzFehler{};
    if (::mkdir(ArchivOrdner, 0755) != 0 && errno != EEXIST) {
        fehler = SatzFehler{ArchivOrdner, errno};
        return false;
    }
    RaeumeArchivAuf();
    const std::vector<ArchivZug> alt = ArchivierteZuege();
    const long folge = alt.empty() ? 1 : Folge(alt.back().ordner) + 1;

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
    for (const std::string& name : WeltDateien(weltName)) {
        if (!IstRegulaer(name)) continue;
        std::string text;
        if (int nr = Lies(name, text)) return scheitern(name, nr);
        if (int nr = SchreibeNeueDatei(temp + "/" + name, text))
            return scheitern(ZugOrdner(zug), nr);
    }
    if (int nr = SchreibeNeueDatei(temp + "/" + FolgeDatei, std::to_string(folge) + "\n"))
        return scheitern(ZugOrdner(zug), nr);
    SyncOrdner(temp);

    const std::string ziel = ZugOrdner(zug);
    struct stat st {};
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
    } else if (std::rename(temp.c_str(), ziel.c_str()) != 0) {
        return scheitern(ziel, errno);
    }
    SyncOrdner(ArchivOrdner);

    std::vector<ArchivZug> zuege = ArchivierteZuege();
    for (size_t i = 0; i + ArchivZuege < zuege.size(); ++i) EntferneArchiv(zuege[i].ordner);
    return true;
}

void EntferneArchivierterZug(int zug) {
    EntferneArchiv(ZugOrdner(zug));
}

bool StelleLetztenZugWiederHer(const std::string& weltName, SatzFehler& fehler, int* zug) {
    fehler = SatzFehler{};
    RaeumeArchivAuf();
    const std::vector<ArchivZug> zuege = ArchivierteZuege();
    if (zuege.empty()) {
        fehler = SatzFehler{std::string(), ENOENT};
        return false;
    }
    const ArchivZug& letzter = zuege.back();
    if (zug) *zug = letzter.zug;
    Schreibsatz satz;
    for (const std::string& name : WeltDateien(weltName)) {
        const std::string gesichert = letzter.ordner + "/" + name;
        if (IstRegulaer(gesichert)) {
            std::string text;
            if (int nr = Lies(gesichert, text)) {
                fehler = SatzFehler{gesichert, nr};
                return false;
            }
            if (!satz.Neu(name, text)) {
                fehler = satz.Fehler();
                return false;
            }
        } else if (IstRegulaer(name)) {
            satz.Entfernen(name);
        }
    }
    if (!satz.Festschreiben()) {
        fehler = satz.Fehler();
        return false;
    }
    EntferneArchiv(letzter.ordner);
    return true;
}
