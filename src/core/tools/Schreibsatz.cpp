// Several new file versions that replace their files together, or not at all.
#include "tools/Schreibsatz.h"

#include "tools/Datei.h"
#include "tools/StringTool.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

const char* const JournalDatei = "VelmHelp.jrn";

namespace {

// Temporary files of this program begin with this, so a start can tell them from the player's.
const char* const TempVorsilbe = ".velmhelp-";
const char* const JournalKopf = "VELMHELP-JOURNAL 1";
const char* const JournalEnde = "ENDE";

int fehlerSchritt = 0;
int schritte = 0;

// Counts one write, sync or rename; true when the failure test wants this one to fail.
bool SchrittScheitert() {
    ++schritte;
    return fehlerSchritt > 0 && schritte == fehlerSchritt;
}

} // namespace

int SchreibSchritt() {
    return SchrittScheitert() ? ENOSPC : 0;
}

namespace {

std::string Ordner(const std::string& pfad) {
    const size_t p = pfad.rfind('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return pfad.substr(0, p);
}

std::string Basis(const std::string& pfad) {
    const size_t p = pfad.rfind('/');
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

} // namespace

int SchreibZiel(const std::string& name, std::string& ziel) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        ziel = name;
        return 0;
    }
    char puffer[PATH_MAX];
    if (!::realpath(name.c_str(), puffer)) return errno ? errno : ENOENT;
    ziel = puffer;
    return 0;
}

namespace {

int SyncOrdner(const std::string& ordner) {
    if (SchrittScheitert()) return ENOSPC;
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    const int r = SyncFd(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the renames are then as safe as they can be.
    return r == EINVAL ? 0 : r;
}

} // namespace

int NeueTempDatei(const std::string& ziel, std::string& temp, int& fd) {
    std::string muster = Ordner(ziel) + "/" + TempVorsilbe + Basis(ziel) + "-XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    fd = ::mkostemp(puffer.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    temp = puffer.data();
    return 0;
}

int SyncOrdnerVon(const std::string& pfad) {
    return SyncOrdner(Ordner(pfad));
}

namespace {

// Writes content into a new, exclusively created file beside ziel and syncs it.
int SchreibeTemp(const std::string& ziel, const std::string& inhalt, std::string& temp) {
    int fd = -1;
    if (int nr = NeueTempDatei(ziel, temp, fd)) return nr;
    int nr = 0;
    size_t geschrieben = 0;
    while (nr == 0 && geschrieben < inhalt.size()) {
        if (SchrittScheitert()) {
            nr = ENOSPC;
            break;
        }
        const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            nr = n < 0 ? errno : EIO;
        else
            geschrieben += static_cast<size_t>(n);
    }
    if (nr == 0 && SchrittScheitert()) nr = ENOSPC;
    if (nr == 0 && SyncFd(fd) != 0) nr = errno;
    // The new file takes over the old one's permissions where there is an old one.
    struct stat st {};
    if (nr == 0 && ::stat(ziel.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    if (::close(fd) != 0 && nr == 0) nr = errno;
    if (nr != 0) {
        ::unlink(temp.c_str());
        temp.clear();
    }
    return nr;
}

int Umbenennen(const std::string& von, const std::string& nach) {
    if (SchrittScheitert()) return ENOSPC;
    return std::rename(von.c_str(), nach.c_str()) == 0 ? 0 : errno;
}

int Entferne(const std::string& name) {
    if (::unlink(name.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

struct JournalEintrag {
    std::string temp; // empty: remove ziel
    std::string ziel;
};

// Reads a journal; false when it is not a complete journal of this program.
bool LeseJournal(const std::string& text, std::vector<JournalEintrag>& eintraege) {
    size_t pos = 0;
    std::vector<std::string> zeilen;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) return false; // cut off: no complete last line
        zeilen.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    if (zeilen.size() < 2 || zeilen.front() != JournalKopf || zeilen.back() != JournalEnde)
        return false;
    for (size_t i = 1; i + 1 < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (z.size() > 2 && z[0] == 'L' && z[1] == '\t') {
            eintraege.push_back({std::string(), z.substr(2)});
            continue;
        }
        const size_t tab = z.find('\t', 2);
        if (z.size() < 2 || z[0] != 'N' || z[1] != '\t' || tab == std::string::npos) return false;
        eintraege.push_back({z.substr(2, tab - 2), z.substr(tab + 1)});
    }
    return true;
}

bool LeseKleineDatei(const std::string& name, std::string& text) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < (1 << 20);
    if (ok) {
        text.resize(static_cast<size_t>(st.st_size));
        size_t gelesen = 0;
        while (ok && gelesen < text.size()) {
            const ssize_t n = ::read(fd, &text[gelesen], text.size() - gelesen);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ok = false;
            else
                gelesen += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// Carries out a complete journal: renames what is still waiting, removes what is to go.
int FuehreAus(const std::vector<JournalEintrag>& eintraege, std::string& datei) {
    VergissGelesenes();
    std::set<std::string> ordner;
    for (const JournalEintrag& e : eintraege) {
        int nr = 0;
        if (e.temp.empty()) {
            nr = Entferne(e.ziel);
        } else if (::access(e.temp.c_str(), F_OK) == 0) {
            nr = Umbenennen(e.temp, e.ziel);
        } // else: renamed already by the run that was interrupted
        if (nr != 0) {
            datei = e.ziel;
            return nr;
        }
        ordner.insert(Ordner(e.ziel));
    }
    for (const std::string& o : ordner)
        if (int nr = SyncOrdner(o)) {
            datei = o;
            return nr;
        }
    return 0;
}

} // namespace

std::string FehlerGrund(int nr) {
    switch (nr) {
    case ENOSPC:
        return W("kein Platz mehr auf dem Datenträger");
    case EDQUOT:
        return W("das Speicherkontingent ist erschöpft");
    case EFBIG:
        return W("die Datei wäre zu groß");
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EROFS:
        return W("der Datenträger ist schreibgeschützt");
    case ENOENT:
        return "nicht gefunden";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "ist ein Ordner";
    case EIO:
        return W("Ein-/Ausgabefehler des Datenträgers");
    case ELOOP:
        return W("zu viele symbolische Verknüpfungen");
    case EINVAL:
        return W("ungültiger Name");
    default:
        return "Systemfehler " + std::to_string(nr);
    }
}

std::string SatzFehler::Text() const {
    return datei + ": " + FehlerGrund(nr);
}

Schreibsatz::~Schreibsatz() {
    if (!fertig_) Verwerfen();
}

bool Schreibsatz::Scheitern(const std::string& datei, int nr) {
    if (!fehler_) fehler_ = SatzFehler{datei, nr};
    return false;
}

bool Schreibsatz::Neu(const std::string& name, std::string inhalt) {
    if (fehler_) return false;
    if (name.find_first_of("\t\n") != std::string::npos) return Scheitern(name, EINVAL);
    std::string ziel;
    if (int nr = SchreibZiel(name, ziel)) return Scheitern(name, nr);
    std::string temp;
    if (int nr = SchreibeTemp(ziel, inhalt, temp)) return Scheitern(name, nr);
    auto alt = std::find_if(eintraege_.begin(), eintraege_.end(),
                            [&](const Eintrag& e) { return e.name == name; });
    if (alt != eintraege_.end()) {
        if (!alt->temp.empty()) ::unlink(alt->temp.c_str());
        *alt = Eintrag{name, ziel, temp, std::move(inhalt)};
    } else {
        eintraege_.push_back(Eintrag{name, ziel, temp, std::move(inhalt)});
    }
    return true;
}

void Schreibsatz::Entfernen(const std::string& name) {
    auto alt = std::find_if(eintraege_.begin(), eintraege_.end(),
                            [&](const Eintrag& e) { return e.name == name; });
    if (alt != eintraege_.end()) {
        if (!alt->temp.empty()) ::unlink(alt->temp.c_str());
        eintraege_.erase(alt);
    }
    eintraege_.push_back(Eintrag{name, name, std::string(), std::string()});
}

bool Schreibsatz::Enthaelt(const std::string& name) const {
    return Inhalt(name) != nullptr;
}

const std::string* Schreibsatz::Inhalt(const std::string& name) const {
    for (const Eintrag& e : eintraege_)
        if (e.name == name && !e.temp.empty()) return &e.inhalt;
    return nullptr;
}

bool Schreibsatz::Festschreiben() {
    if (fehler_) return false;
    if (eintraege_.empty()) {
        fertig_ = true;
        return true;
    }
    std::string journal = std::string(JournalKopf) + "\n";
    std::vector<JournalEintrag> plan;
    for (const Eintrag& e : eintraege_) {
        journal += e.temp.empty() ? "L\t" + e.ziel + "\n" : "N\t" + e.temp + "\t" + e.ziel + "\n";
        plan.push_back({e.temp, e.ziel});
    }
    journal += std::string(JournalEnde) + "\n";

    // The journal itself appears at once, complete, or not at all.
    std::string journalTemp;
    if (int nr = SchreibeTemp(JournalDatei, journal, journalTemp))
        return Scheitern(JournalDatei, nr);
    if (int nr = Umbenennen(journalTemp, JournalDatei)) {
        ::unlink(journalTemp.c_str());
        return Scheitern(JournalDatei, nr);
    }
    if (int nr = SyncOrdner(".")) {
        // Without a synced journal the set cannot be promised; take it back while nothing moved.
        ::unlink(JournalDatei);
        return Scheitern(JournalDatei, nr);
    }
    // From here the set is decided: what fails now is finished by the next start.
    std::string datei;
    if (int nr = FuehreAus(plan, datei)) {
        fertig_ = true;
        return Scheitern(datei, nr);
    }
    fertig_ = true;
    // Every file is in place: a journal that stays behind only repeats, at the next start, what
    // is done already.
    Entferne(JournalDatei);
    SyncOrdner(".");
    return true;
}

void Schreibsatz::Verwerfen() {
    for (Eintrag& e : eintraege_)
        if (!e.temp.empty()) ::unlink(e.temp.c_str());
    eintraege_.clear();
}

bool JournalAbschliessen(SatzFehler& fehler) {
    fehler = SatzFehler{};
    std::string text;
    struct stat st {};
    if (::lstat(JournalDatei, &st) == 0) {
        std::vector<JournalEintrag> eintraege;
        if (LeseKleineDatei(JournalDatei, text) && LeseJournal(text, eintraege)) {
            std::string datei;
            if (int nr = FuehreAus(eintraege, datei)) {
                fehler = SatzFehler{datei, nr};
                return false;
            }
        }
        // A journal that is not complete was never in force: the old files stand.
        if (int nr = Entferne(JournalDatei)) {
            fehler = SatzFehler{JournalDatei, nr};
            return false;
        }
        if (int nr = SyncOrdner(".")) {
            fehler = SatzFehler{".", nr};
            return false;
        }
    }
    // Temporary files of sets that never reached their journal.
    if (DIR* d = ::opendir(".")) {
        const size_t n = std::strlen(TempVorsilbe);
        while (const dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, TempVorsilbe, n) == 0) ::unlink(e->d_name);
        ::closedir(d);
    }
    return true;
}

int SchreibFehlerBeiSchritt(int k) {
    const int bisher = schritte;
    schritte = 0;
    fehlerSchritt = k;
    return bisher;
}
