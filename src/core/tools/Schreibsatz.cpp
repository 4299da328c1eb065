// Several new file versions that replace their files together, or not at all.
#include "tools/Schreibsatz.h"

#include "tools/Datei.h"
#include "tools/StringTool.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

const char* const JournalDatei = "VelmHelp.jrn";

namespace {

// Temporary files of this program begin with this, so a start can tell them from the player's.
const char* const TempVorsilbe = ".velmhelp-";
const char* const JournalKopf = "VELMHELP-JOURNAL 2";
const char* const JournalEnde = "ENDE";
const char* const AbgelehntName = "VelmHelp.jrn.abgelehnt";

int fehlerSchritt = 0;
int schritte = 0;
bool artAktiv = false;
SchrittArt fehlerArt = SchrittArt::TempSchreiben;
int fehlerArtK = 0, artSchritte = 0;

// Counts one write, sync or rename; true when the failure test wants this one to fail.
bool SchrittScheitert(SchrittArt art) {
    ++schritte;
    if (fehlerSchritt > 0 && schritte == fehlerSchritt) return true;
    return artAktiv && art == fehlerArt && ++artSchritte == fehlerArtK;
}

} // namespace

int SchreibSchritt() {
    return SchrittScheitert(SchrittArt::Umbenennen) ? ENOSPC : 0;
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

// The working directory as an absolute path without links; empty when it cannot be had.
std::string Weltordner() {
    char puffer[PATH_MAX];
    return ::realpath(".", puffer) ? std::string(puffer) : std::string();
}

// The path of an absolute path relative to the world folder, when it lies inside it.
bool ImWeltordner(const std::string& absolut, std::string& relativ) {
    const std::string welt = Weltordner();
    if (welt.empty() || absolut.size() <= welt.size() + 1) return false;
    if (welt == "/") {
        relativ = absolut.substr(1);
        return true;
    }
    if (absolut.compare(0, welt.size(), welt) != 0 || absolut[welt.size()] != '/') return false;
    relativ = absolut.substr(welt.size() + 1);
    return true;
}

// The umask of the process, read without changing it where the system tells it.
mode_t Umask() {
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, f))
            if (std::strncmp(zeile, "Umask:", 6) == 0) {
                std::fclose(f);
                return static_cast<mode_t>(std::strtoul(zeile + 6, nullptr, 8)) & 0777;
            }
        std::fclose(f);
    }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

} // namespace

int SchreibZiel(const std::string& name, std::string& ziel) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
        if (errno != ENOENT) return errno;
        ziel = name;
        return 0;
    }
    if (S_ISLNK(st.st_mode)) {
        char puffer[PATH_MAX];
        std::string relativ;
        if (!::realpath(name.c_str(), puffer) || !ImWeltordner(puffer, relativ))
            return SatzNr::LinkHinaus;
        if (::lstat(puffer, &st) != 0) return errno;
        ziel = relativ;
    } else {
        ziel = name;
    }
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : SatzNr::KeineDatei;
}

void SetzeNeueRechte(int fd, const std::string& ersetzt) {
    struct stat st {};
    if (::stat(ersetzt.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::fchmod(fd, st.st_mode & 07777);
        return;
    }
    ::fchmod(fd, 0666 & ~Umask());
}

void SetzeNeueOrdnerRechte(const std::string& ordner) {
    ::chmod(ordner.c_str(), 0777 & ~Umask());
}

namespace {

int SyncOrdner(const std::string& ordner, SchrittArt art = SchrittArt::OrdnerSync) {
    if (SchrittScheitert(art)) return ENOSPC;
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
int SchreibeTemp(const std::string& ziel, const std::string& inhalt, std::string& temp,
                 SchrittArt schreiben = SchrittArt::TempSchreiben,
                 SchrittArt sync = SchrittArt::TempSync) {
    int fd = -1;
    if (int nr = NeueTempDatei(ziel, temp, fd)) return nr;
    int nr = 0;
    size_t geschrieben = 0;
    while (nr == 0 && geschrieben < inhalt.size()) {
        if (SchrittScheitert(schreiben)) {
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
    if (nr == 0) SetzeNeueRechte(fd, ziel);
    if (nr == 0 && SchrittScheitert(sync)) nr = ENOSPC;
    if (nr == 0 && SyncFd(fd) != 0) nr = errno;
    if (::close(fd) != 0 && nr == 0) nr = errno;
    if (nr != 0) {
        ::unlink(temp.c_str());
        temp.clear();
    }
    return nr;
}

int Umbenennen(const std::string& von, const std::string& nach,
               SchrittArt art = SchrittArt::Umbenennen) {
    if (SchrittScheitert(art)) return ENOSPC;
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

// "dev:ino" of the world folder: a journal copied into another folder does not match it.
std::string WeltMarke() {
    struct stat st {};
    if (::stat(".", &st) != 0) return std::string();
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

std::string Hex64(uint64_t w) {
    char puffer[17];
    std::snprintf(puffer, sizeof puffer, "%016llx", static_cast<unsigned long long>(w));
    return puffer;
}

// FNV-1a over the journal's lines: a line changed or lost by hand does not match any more.
uint64_t Summe(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A token for one commit: where the system has no random bytes, time and process tell commits
// apart.
std::string SatzMarke() {
    uint64_t w = 0;
    if (::getrandom(&w, sizeof w, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof w)) {
        struct timespec ts {};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        w = (static_cast<uint64_t>(ts.tv_sec) << 32) ^ static_cast<uint64_t>(ts.tv_nsec) ^
            (static_cast<uint64_t>(::getpid()) << 16);
    }
    return Hex64(w);
}

// The path without leading "./".
std::string OhnePunkt(std::string pfad) {
    while (pfad.size() > 2 && pfad[0] == '.' && pfad[1] == '/') pfad.erase(0, 2);
    return pfad;
}

// A path a journal may name: relative, without "..", every folder on the way a real folder of the
// world folder (no link), and the file itself, where it exists, a regular file (or, for a file that
// is only removed, a link, which goes without touching its target).
bool PfadImOrdner(const std::string& roh, bool linkErlaubt) {
    const std::string pfad = OhnePunkt(roh);
    if (pfad.empty() || pfad[0] == '/' || pfad.find_first_of("\t\r\n") != std::string::npos)
        return false;
    size_t anfang = 0;
    for (;;) {
        const size_t ende = pfad.find('/', anfang);
        const std::string teil =
            pfad.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
        if (teil.empty() || teil == "..") return false;
        struct stat st {};
        const std::string bisher = pfad.substr(0, ende);
        if (ende == std::string::npos) {
            if (::lstat(bisher.c_str(), &st) != 0) return errno == ENOENT;
            return S_ISREG(st.st_mode) || (linkErlaubt && S_ISLNK(st.st_mode));
        }
        if (teil != "." && (::lstat(bisher.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return false;
        anfang = ende + 1;
    }
}

// A temporary file of this program for ziel: ".velmhelp-NAME-XXXXXX" in ziel's folder.
bool IstTempVon(const std::string& temp, const std::string& ziel) {
    if (Ordner(OhnePunkt(temp)) != Ordner(OhnePunkt(ziel))) return false;
    const std::string vorne = std::string(TempVorsilbe) + Basis(ziel) + "-";
    const std::string basis = Basis(temp);
    if (basis.size() != vorne.size() + 6 || basis.compare(0, vorne.size(), vorne) != 0)
        return false;
    for (size_t i = vorne.size(); i < basis.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(basis[i]))) return false;
    return true;
}

// Reads a journal; false when it is not a complete journal that this program wrote for this world
// folder, or when one of its entries names anything but files of the folder and their own
// temporary files.
bool LeseJournal(const std::string& text, std::vector<JournalEintrag>& eintraege) {
    size_t pos = 0;
    std::vector<std::string> zeilen;
    size_t summeAb = std::string::npos;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) return false; // cut off: no complete last line
        if (text.compare(pos, 6, "SUMME\t") == 0) summeAb = pos;
        zeilen.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    if (zeilen.size() < 5 || zeilen.front() != JournalKopf || zeilen.back() != JournalEnde)
        return false;
    const std::string marke = WeltMarke();
    if (marke.empty() || zeilen[1] != "WELT\t" + marke) return false;
    if (zeilen[2].size() != 5 + 16 || zeilen[2].compare(0, 5, "SATZ\t") != 0) return false;
    if (summeAb == std::string::npos ||
        zeilen[zeilen.size() - 2] != "SUMME\t" + Hex64(Summe(text.substr(0, summeAb))))
        return false;
    for (size_t i = 3; i + 2 < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (z.size() > 2 && z[0] == 'L' && z[1] == '\t') {
            if (!PfadImOrdner(z.substr(2), true)) return false;
            eintraege.push_back({std::string(), z.substr(2)});
            continue;
        }
        const size_t tab = z.find('\t', 2);
        if (z.size() < 2 || z[0] != 'N' || z[1] != '\t' || tab == std::string::npos) return false;
        JournalEintrag e{z.substr(2, tab - 2), z.substr(tab + 1)};
        if (!PfadImOrdner(e.temp, false) || !PfadImOrdner(e.ziel, false) ||
            !IstTempVon(e.temp, e.ziel))
            return false;
        eintraege.push_back(std::move(e));
    }
    return true;
}

bool LeseKleineDatei(const std::string& name, std::string& text) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
        struct stat st {};
        if (e.temp.empty()) {
            nr = Entferne(e.ziel);
        } else if (::lstat(e.temp.c_str(), &st) == 0) {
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

// Moves a journal that is not carried out aside under a free name, so that it is neither lost
// nor carried out by a later start; the name it got, or empty when it stays where it is.
std::string LegeJournalBeiseite() {
    std::string name;
    if (LinkeUnterFreiemNamen(JournalDatei, AbgelehntName, 99, name) != 0) return std::string();
    ::unlink(JournalDatei);
    SyncOrdner(".");
    return name;
}

// Removes the temporary files of this program that a killed run left: in the world folder, and
// beside the targets of the world folder's links that lead to files in other folders of it.
void RaeumeTempsAuf() {
    const size_t n = std::strlen(TempVorsilbe);
    std::vector<std::string> weg;
    std::set<std::pair<std::string, std::string>> zielOrdner; // folder, the target's name
    if (DIR* d = ::opendir(".")) {
        while (const dirent* e = ::readdir(d)) {
            struct stat st {};
            if (::lstat(e->d_name, &st) != 0) continue;
            if (std::strncmp(e->d_name, TempVorsilbe, n) == 0) {
                if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) weg.emplace_back(e->d_name);
            } else if (S_ISLNK(st.st_mode)) {
                std::string ziel;
                if (SchreibZiel(e->d_name, ziel) == 0 && Ordner(ziel) != ".")
                    zielOrdner.insert({Ordner(ziel), Basis(ziel)});
            }
        }
        ::closedir(d);
    }
    for (const auto& [ordner, basis] : zielOrdner) {
        if (DIR* d = ::opendir(ordner.c_str())) {
            while (const dirent* e = ::readdir(d)) {
                const std::string pfad = ordner + "/" + e->d_name;
                struct stat st {};
                if (IstTempVon(pfad, ordner + "/" + basis) && ::lstat(pfad.c_str(), &st) == 0 &&
                    S_ISREG(st.st_mode))
                    weg.push_back(pfad);
            }
            ::closedir(d);
        }
    }
    for (const std::string& w : weg) ::unlink(w.c_str());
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
        return W("ist eine symbolische Verknüpfung, der nicht gefolgt wird");
    case EINVAL:
        return W("ungültiger Name oder keine gewöhnliche Datei");
    case ENOLCK:
        return W("der Datenträger kennt keine Sperren");
    case EXDEV:
        return W("liegt auf einem anderen Datenträger als ihr Ordner");
    case IoNr::LesenHinterEnde:
        return W("die Datei endet zu früh");
    case IoNr::SchreibFehler:
        return W("Schreibfehler");
    case IoNr::NichtOffen:
        return W("die Datei ist nicht geöffnet");
    case IoNr::ZahlFormat:
        return W("eine Zahl ist fehlerhaft");
    case SatzNr::KeineDatei:
        return W("ist keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät); es wird "
                 "nichts hinein- oder darübergeschrieben");
    case SatzNr::LinkHinaus:
        return W("ist eine Verknüpfung, die aus dem Weltordner hinaus oder ins Leere führt; "
                 "ihr wird nicht gefolgt");
    case SatzNr::Ungelesen:
        return W("konnte beim Start nicht gelesen werden und wird deshalb nicht überschrieben");
    case SatzNr::FremdeWelt:
        return W("gehört zu einer anderen Welt");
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
    const std::string marke = WeltMarke();
    if (marke.empty()) return Scheitern(".", errno ? errno : ENOENT);
    std::string journal =
        std::string(JournalKopf) + "\nWELT\t" + marke + "\nSATZ\t" + SatzMarke() + "\n";
    std::vector<JournalEintrag> plan;
    for (const Eintrag& e : eintraege_) {
        journal += e.temp.empty() ? "L\t" + e.ziel + "\n" : "N\t" + e.temp + "\t" + e.ziel + "\n";
        plan.push_back({e.temp, e.ziel});
    }
    journal += "SUMME\t" + Hex64(Summe(journal)) + "\n" + JournalEnde + "\n";

    // The journal itself appears at once, complete, or not at all.
    std::string journalTemp;
    if (int nr = SchreibeTemp(JournalDatei, journal, journalTemp, SchrittArt::JournalSchreiben,
                              SchrittArt::JournalSync))
        return Scheitern(JournalDatei, nr);
    if (int nr = Umbenennen(journalTemp, JournalDatei, SchrittArt::JournalUmbenennen)) {
        ::unlink(journalTemp.c_str());
        return Scheitern(JournalDatei, nr);
    }
    if (int nr = SyncOrdner(".", SchrittArt::JournalOrdnerSync)) {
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
    if (!SchrittScheitert(SchrittArt::JournalEntfernen)) {
        Entferne(JournalDatei);
        SyncOrdner(".");
    }
    return true;
}

void Schreibsatz::Verwerfen() {
    for (Eintrag& e : eintraege_)
        if (!e.temp.empty()) ::unlink(e.temp.c_str());
    eintraege_.clear();
}

bool JournalAbschliessen(SatzFehler& fehler, std::string* abgelehnt) {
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
            if (int nr = Entferne(JournalDatei)) {
                fehler = SatzFehler{JournalDatei, nr};
                return false;
            }
            if (int nr = SyncOrdner(".")) {
                fehler = SatzFehler{".", nr};
                return false;
            }
        } else {
            // Not written by this program for this folder, changed, or cut: never carried out.
            const std::string beiseite = LegeJournalBeiseite();
            if (abgelehnt)
                *abgelehnt = std::string(JournalDatei) +
                             W(" stammt nicht von einem Festschreiben in dieser Welt oder ist "
                               "beschädigt und wurde nicht ausgeführt; ") +
                             (beiseite.empty() ? W("es bleibt liegen.")
                                               : W("es liegt jetzt unter ") + beiseite + ".");
        }
    }
    RaeumeTempsAuf();
    return true;
}

int SchreibFehlerBeiSchritt(int k) {
    const int bisher = schritte;
    schritte = 0;
    fehlerSchritt = k;
    artAktiv = false;
    return bisher;
}

void SchreibFehlerBeiArt(SchrittArt art, int k) {
    schritte = 0;
    fehlerSchritt = 0;
    artAktiv = true;
    fehlerArt = art;
    fehlerArtK = k;
    artSchritte = 0;
}
