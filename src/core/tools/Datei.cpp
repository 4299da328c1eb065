// The file layer: binary and text files that leave an input/output error number instead of
// throwing, and a writer that replaces a file only once the new content is complete.
#include "tools/Datei.h"

#include "tools/Dienste.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
void MerkeFehler(int nr, const std::string& datei = "", bool schreiben = false) {
    FehlerZustand& f = AktDienste().fehler;
    if (f.ioFehler == 0) {
        f.ioFehler = nr;
        f.ioDatei = datei;
        f.ioSchreiben = schreiben;
    }
}
// Opens a regular file for reading: a FIFO or a device would hang the program or never end.
// O_NONBLOCK keeps the open itself from waiting for a FIFO's writer. Only regular files are kept,
// and reading one never waits, so the flag is left on (two system calls less for every file read).
int OeffneRegulaer(const std::string& name, int& fd, int64_t& groesse, struct stat& st) {
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno ? errno : ENOENT;
    int nr = 0;
    if (::fstat(fd, &st) != 0)
        nr = errno;
    else if (S_ISDIR(st.st_mode))
        nr = EISDIR;
    else if (!S_ISREG(st.st_mode))
        nr = EINVAL;
    if (nr != 0) {
        ::close(fd);
        fd = -1;
        return nr;
    }
    groesse = static_cast<int64_t>(st.st_size);
    return 0;
}

int OeffneRegulaer(const std::string& name, int& fd, int64_t& groesse) {
    struct stat st {};
    return OeffneRegulaer(name, fd, groesse, st);
}

// Reads an open file from where it stands to its end in pieces of 64 KiB and hands each to
// stueck(daten, n), which gives 0 or an error number that ends the reading; 0, or the first error.
template <class Stueck> int LiesStueckweise(int fd, Stueck&& stueck) {
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (const int nr = stueck(puffer, static_cast<size_t>(n))) return nr;
    }
}

// Reads an open file to its end into inhalt (at most grenze bytes, EFBIG beyond) and closes it.
int LiesBisEnde(int fd, int64_t groesse, std::string& inhalt, size_t grenze) {
    inhalt.clear();
    int nr = static_cast<uint64_t>(groesse) > grenze ? EFBIG : 0;
    if (nr == 0) {
        inhalt.reserve(static_cast<size_t>(groesse));
        nr = LiesStueckweise(fd, [&](const char* daten, size_t n) {
            if (inhalt.size() + n > grenze) return EFBIG; // grew while read
            inhalt.append(daten, n);
            return 0;
        });
    }
    ::close(fd);
    if (nr != 0) inhalt.clear();
    return nr;
}

DateiFassung FassungVon(const struct stat& st) {
    DateiFassung f;
    f.geraet = static_cast<uint64_t>(st.st_dev);
    f.knoten = static_cast<uint64_t>(st.st_ino);
    f.groesse = static_cast<int64_t>(st.st_size);
    f.geaendertSek = static_cast<int64_t>(st.st_mtim.tv_sec);
    f.geaendertNs = static_cast<int64_t>(st.st_mtim.tv_nsec);
    f.statusSek = static_cast<int64_t>(st.st_ctim.tv_sec);
    f.statusNs = static_cast<int64_t>(st.st_ctim.tv_nsec);
    return f;
}

} // namespace

int SchreibeAlles(int fd, const char* daten, size_t n) {
    size_t fertig = 0;
    while (fertig < n) {
        const ssize_t w = ::write(fd, daten + fertig, n - fertig);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : EIO;
        fertig += static_cast<size_t>(w);
    }
    return 0;
}

int LinkeUnterFreiemNamen(const std::string& datei, const std::string& basis, int hoechstens,
                          std::string& name) {
    for (int nr = 1; nr <= hoechstens; ++nr) {
        const std::string n = nr == 1 ? basis : basis + "-" + std::to_string(nr);
        // link() never replaces a name that exists, and takes a link itself, not its target.
        if (::link(datei.c_str(), n.c_str()) == 0) {
            name = n;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

namespace {
// Creates a file that must not exist yet; EEXIST when it does.
int NeueDatei(const std::string& name, int& fd) {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd < 0 ? errno : 0;
}

// Syncs and closes a file written by this layer; the first error wins.
int SyncUndSchliessen(int fd, int nr) {
    if (nr == 0 && SyncFd(fd) != 0) nr = errno;
    if (::close(fd) != 0 && nr == 0) nr = errno;
    return nr;
}
} // namespace

int SchreibeNeueDatei(const std::string& name, const std::string& inhalt) {
    int fd = -1;
    if (const int nr = NeueDatei(name, fd)) return nr;
    return SyncUndSchliessen(fd, SchreibeAlles(fd, inhalt.data(), inhalt.size()));
}

bool DateiExistiert(const std::string& name) {
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int SyncFd(int fd) {
#ifdef VELM_FUZZ_OHNE_SYNC
    (void)fd;
    return 0;
#else
    return ::fsync(fd);
#endif
}

// A LeseDatei's stream belongs to it alone: its byte readers take the bytes without the stream's
// lock (getc_unlocked), which in a line loop costs more than the byte itself.
LeseDatei::LeseDatei(const std::string& name) : name_(name) {
    int fd = -1;
    if (const int nr = OeffneRegulaer(name, fd, groesse_)) {
        SetzeFehler(nr);
        return;
    }
    f_ = ::fdopen(fd, "rb");
    if (!f_) {
        const int nr = errno ? errno : IoNr::NichtOffen;
        ::close(fd);
        SetzeFehler(nr);
    }
}

LeseDatei::~LeseDatei() {
    Schliessen();
    std::free(zeilenPuffer_);
}

void LeseDatei::SetzeFehler(int nr) {
    if (fehler_ == 0) fehler_ = nr;
    MerkeFehler(nr, name_);
}

void LeseDatei::Schliessen() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
}

bool LeseDatei::Lesen(void* ziel, size_t n) {
    if (!f_) {
        SetzeFehler(IoNr::NichtOffen);
        return false;
    }
    if (std::fread(ziel, 1, n, f_) != n) {
        SetzeFehler(IoNr::LesenHinterEnde);
        return false;
    }
    return true;
}

size_t LeseDatei::LeseBis(void* ziel, size_t n) {
    if (!f_) {
        SetzeFehler(IoNr::NichtOffen);
        return 0;
    }
    return std::fread(ziel, 1, n, f_);
}

bool LeseDatei::LeseBE(uint32_t& wert) {
    unsigned char b[4];
    if (!Lesen(b, 4)) return false;
    wert = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return true;
}

bool LeseDatei::Eof() {
    if (!f_) return true;
    int c = getc_unlocked(f_);
    if (c == EOF) return true;
    std::ungetc(c, f_);
    return false;
}

bool LeseDatei::LeseZeile(std::string& zeile) {
    zeile.clear();
    if (!f_) {
        SetzeFehler(IoNr::NichtOffen);
        return false;
    }
    // getline finds the line end in the stream's buffer at once (NUL bytes stay in the line).
    const ssize_t n = ::getline(&zeilenPuffer_, &zeilenPufferGroesse_, f_);
    if (n <= 0) return false;
    size_t laenge = static_cast<size_t>(n);
    if (zeilenPuffer_[laenge - 1] == '\n') --laenge;
    if (laenge > 0 && zeilenPuffer_[laenge - 1] == '\r') --laenge;
    zeile.assign(zeilenPuffer_, laenge);
    return true;
}

bool LeseDatei::LeseZahl(int32_t& wert) {
    wert = 0;
    if (!f_) {
        SetzeFehler(IoNr::NichtOffen);
        return false;
    }
    int c = getc_unlocked(f_);
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = getc_unlocked(f_);
    // At the end of the file a number reads as 0 without an error, as the game's own tools
    // read their text files; so a file cut short still gives what it holds.
    if (c == EOF) return true;
    bool negativ = false;
    if (c == '-' || c == '+') {
        negativ = c == '-';
        c = getc_unlocked(f_);
    }
    if (c < '0' || c > '9') {
        SetzeFehler(IoNr::ZahlFormat);
        return false;
    }
    uint32_t w = 0;
    while (c >= '0' && c <= '9') {
        w = w * 10u + static_cast<uint32_t>(c - '0');
        c = getc_unlocked(f_);
    }
    // The number must end at a blank, a line end or the end of the file.
    if (c != EOF && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
        SetzeFehler(IoNr::ZahlFormat);
        return false;
    }
    if (c != EOF) std::ungetc(c, f_);
    wert = static_cast<int32_t>(negativ ? 0u - w : w);
    return true;
}

void LeseDatei::ZeilenRestUeberspringen() {
    if (!f_) return;
    int c = getc_unlocked(f_);
    while (c != EOF && c != '\n') c = getc_unlocked(f_);
}

SchreibDatei::SchreibDatei(const std::string& name) : name_(name) {
    // A world file that could not be read is kept as it is: its new content is dropped. Inside a
    // write set (an evaluation, an undo) that would be a set that claims a file it never wrote:
    // the set fails, naming the file.
    if (AktDienste().ungelesen.count(name)) {
        if (Schreibsatz* satz = AktDienste().satz) {
            satz->Ablehnen(name, SatzNr::Ungelesen);
            satz_ = satz;
            SetzeFehler(SatzNr::Ungelesen);
            return;
        }
        behalten_ = true;
        return;
    }
    satz_ = AktDienste().satz;
    if (satz_) return;
    if (int nr = SchreibZiel(name, ziel_)) {
        SetzeFehler(nr);
        return;
    }
    int fd = -1;
    if (int nr = NeueTempDatei(ziel_, temp_, fd)) {
        SetzeFehler(nr);
        return;
    }
    f_ = ::fdopen(fd, "wb");
    if (!f_) {
        SetzeFehler(errno ? errno : IoNr::SchreibFehler);
        ::close(fd);
        ::unlink(temp_.c_str());
    }
}

SchreibDatei::~SchreibDatei() {
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
        ::unlink(temp_.c_str());
    }
}

void SchreibDatei::SetzeFehler(int nr) {
    if (fehler_ == 0) fehler_ = nr;
    // In a set the set holds the failure; its owner reports it once, naming the file.
    if (!satz_) MerkeFehler(nr, name_, true);
}

bool SchreibDatei::Schreiben(const void* daten, size_t n) {
    if (behalten_) return true;
    if (satz_) {
        puffer_.append(static_cast<const char*>(daten), n);
        return true;
    }
    if (!f_) {
        SetzeFehler(IoNr::NichtOffen);
        return false;
    }
    if (fehler_) return false;
    if (n && std::fwrite(daten, 1, n, f_) != n) {
        SetzeFehler(errno ? errno : IoNr::SchreibFehler);
        return false;
    }
    return true;
}

bool SchreibDatei::SchreibeBE(uint32_t wert) {
    unsigned char b[4] = {static_cast<unsigned char>(wert >> 24),
                          static_cast<unsigned char>(wert >> 16),
                          static_cast<unsigned char>(wert >> 8), static_cast<unsigned char>(wert)};
    return Schreiben(b, 4);
}

bool SchreibDatei::SchreibeZeile(const std::string& zeile) {
    return Schreiben(zeile) && Schreiben("\r\n", 2);
}

void SchreibDatei::Reservieren(size_t n) {
    if (satz_) puffer_.reserve(n);
}

bool SchreibDatei::Schliessen() {
    if (behalten_) return true;
    if (satz_) {
        Schreibsatz* satz = satz_;
        if (!satz->Neu(name_, std::move(puffer_))) {
            SetzeFehler(satz->Fehler().nr ? satz->Fehler().nr : IoNr::SchreibFehler);
            return false;
        }
        puffer_.clear();
        return true;
    }
    if (!f_) {
        SetzeFehler(IoNr::NichtOffen);
        return false;
    }
    // The new content must be on the disk before it takes the old file's name: a crash right
    // after the rename must not leave an empty or partial world file behind.
    int nr = fehler_;
    errno = 0;
    if (nr == 0 && (std::fflush(f_) != 0 || std::ferror(f_) || SyncFd(::fileno(f_)) != 0))
        nr = errno ? errno : IoNr::SchreibFehler;
    // The new file keeps the permissions of the one it replaces.
    if (nr == 0) SetzeNeueRechte(::fileno(f_), ziel_);
    if (std::fclose(f_) != 0 && nr == 0) nr = errno ? errno : IoNr::SchreibFehler;
    f_ = nullptr;
    if (nr == 0) nr = SchreibSchritt();
    VergissGelesenes();
    if (nr == 0 && std::rename(temp_.c_str(), ziel_.c_str()) != 0)
        nr = errno ? errno : IoNr::SchreibFehler;
    if (nr != 0) {
        ::unlink(temp_.c_str());
        if (fehler_ == 0) SetzeFehler(nr);
        return false;
    }
    SyncOrdnerVon(ziel_);
    return true;
}

SchreibsatzBinden::SchreibsatzBinden(Schreibsatz& satz) : vorher_(AktDienste().satz) {
    AktDienste().satz = &satz;
}

SchreibsatzBinden::~SchreibsatzBinden() {
    AktDienste().satz = vorher_;
}

int LeseGanzeDatei(const std::string& name, std::string& inhalt, size_t grenze) {
    inhalt.clear();
    int fd = -1;
    int64_t groesse = 0;
    if (const int nr = OeffneRegulaer(name, fd, groesse)) return nr;
    return LiesBisEnde(fd, groesse, inhalt, grenze);
}

int LeseGemerkt(const std::string& name, size_t grenze, const std::string*& inhalt) {
    inhalt = nullptr;
    auto& gelesen = AktDienste().gelesen;
    auto it = gelesen.find(name);
    struct stat st {};
    if (it != gelesen.end()) {
        // One stat tells whether the kept content is still the file's.
        if (::stat(name.c_str(), &st) != 0) {
            const int nr = errno ? errno : ENOENT;
            gelesen.erase(it);
            return nr;
        }
        if (S_ISREG(st.st_mode) && it->second.fassung == FassungVon(st) &&
            static_cast<uint64_t>(st.st_size) <= grenze) {
            inhalt = &it->second.text;
            return 0;
        }
        gelesen.erase(it);
    }
    int fd = -1;
    int64_t groesse = 0;
    if (const int nr = OeffneRegulaer(name, fd, groesse, st)) return nr;
    GelesenerInhalt g;
    if (const int nr = LiesBisEnde(fd, groesse, g.text, grenze)) return nr;
    g.fassung = FassungVon(st);
    // A file that changed while it was read is read again at the next call.
    if (static_cast<int64_t>(g.text.size()) != g.fassung.groesse) g.fassung.groesse = -1;
    inhalt = &gelesen.insert_or_assign(name, std::move(g)).first->second.text;
    return 0;
}

void VergissGelesenes() {
    std::map<std::string, GelesenerInhalt>().swap(AktDienste().gelesen);
}

void MerkeLeseFehler(int nr, const std::string& datei) {
    MerkeFehler(nr, datei);
}

bool NaechsteZeile(const std::string& text, size_t& pos, std::string& zeile) {
    if (pos >= text.size()) return false;
    const size_t nl = text.find('\n', pos);
    const size_t ende = nl == std::string::npos ? text.size() : nl;
    zeile.assign(text, pos, ende - pos);
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    pos = nl == std::string::npos ? text.size() : nl + 1;
    return true;
}

void PutLE32(unsigned char* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}

int32_t GetLE32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}

int BewahreKopie(const std::string& datei, std::string& kopie) {
    int quelle = -1;
    int64_t groesse = 0;
    if (const int nr = OeffneRegulaer(datei, quelle, groesse)) return nr;
    // A copy kept earlier is never replaced: the next free name is taken.
    int ziel = -1;
    int nr = EEXIST;
    for (int n = 1; n <= 99 && nr == EEXIST; ++n) {
        kopie = datei + ".defekt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        nr = NeueDatei(kopie, ziel);
    }
    if (nr != 0) {
        ::close(quelle);
        return nr;
    }
    // Copied piece by piece: a damaged file may be of any size.
    nr = LiesStueckweise(
        quelle, [ziel](const char* daten, size_t n) { return SchreibeAlles(ziel, daten, n); });
    ::close(quelle);
    nr = SyncUndSchliessen(ziel, nr);
    if (nr != 0) ::unlink(kopie.c_str());
    return nr;
}

void BehalteUngelesen(const std::string& datei, int nr) {
    AktDienste().ungelesen.insert(datei);
    AktDienste().ui->Meldung("Datei " + datei + " " + LeseFehlerText(nr) +
                             W(": sie wird nicht überschrieben und bleibt, wie sie ist."));
}
