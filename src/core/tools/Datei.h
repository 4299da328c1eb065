// The file layer: binary and text files that leave an input/output error number instead of
// throwing, and a writer that replaces a file only once the new content is complete.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class Schreibsatz;

// Error numbers of this file layer. Opening reports the system's errno (2 = no such file);
// the others follow the numbering the game's players know from their DOS tools.
namespace IoNr {
constexpr int LesenHinterEnde = 100; // read beyond the end of the file
constexpr int SchreibFehler = 101;
constexpr int NichtOffen = 103; // file not open
constexpr int ZahlFormat = 106; // a number in a text file is malformed
} // namespace IoNr

bool DateiExistiert(const std::string& name);

// fsync(2) for every write of the program. The fuzz build (VELM_FUZZ_OHNE_SYNC, set only for the
// fuzz targets' core) skips it: its files live in memory and are gone after each input.
int SyncFd(int fd);

// Writes a new file that must not exist yet (created exclusively, EEXIST when it does), with all
// of its content, synced; 0, or the error number.
int SchreibeNeueDatei(const std::string& name, const std::string& inhalt);

// Writes all n bytes to fd (a short write is continued); 0 or the error number.
int SchreibeAlles(int fd, const char* daten, size_t n);

// Gives the file datei a second name, the first free one of basis, basis-2 ... basis-hoechstens,
// without ever replacing a name that exists; 0 and the name, or the error number (EEXIST when
// every name is taken).
int LinkeUnterFreiemNamen(const std::string& datei, const std::string& basis, int hoechstens,
                          std::string& name);

// Keeps a copy of a damaged file beside it under a new name (name.defekt, or name.defekt-2 and so
// on when that exists already), created exclusively and synced; 0, or the error number.
int BewahreKopie(const std::string& datei, std::string& kopie);

// A world file that exists but could not be read (error nr): says so, and the session never
// writes it (SchreibDatei leaves it as it is).
void BehalteUngelesen(const std::string& datei, int nr);

// Reads a file from its start. Every failed operation records its error number in the pending
// error of the session (the first one wins until IOCheck takes it).
class LeseDatei {
public:
    explicit LeseDatei(const std::string& name);
    ~LeseDatei();
    LeseDatei(const LeseDatei&) = delete;
    LeseDatei& operator=(const LeseDatei&) = delete;

    bool Offen() const { return f_ != nullptr; }
    int Fehler() const { return fehler_; }
    // The size of the file when it was opened (0 when it is not open).
    int64_t Groesse() const { return groesse_; }
    // Exactly n bytes, or false (nothing partial counts).
    bool Lesen(void* ziel, size_t n);
    bool LeseBE(uint32_t& wert);
    // Up to n bytes: how many were read (fewer only at the end of the file); no error is recorded
    // for a short read.
    size_t LeseBis(void* ziel, size_t n);
    bool Eof();
    // One text line without its line end (CR LF, or a lone LF); false at the end of the file.
    bool LeseZeile(std::string& zeile);
    // A decimal integer as a text file reader takes it: blanks and line ends before it are
    // skipped; a malformed number is the error ZahlFormat; at the end of the file it reads 0.
    bool LeseZahl(int32_t& wert);
    // Skips the rest of the current line including its line end.
    void ZeilenRestUeberspringen();
    void Schliessen();

private:
    void SetzeFehler(int nr);
    std::string name_;
    std::FILE* f_ = nullptr;
    int fehler_ = 0;
    int64_t groesse_ = 0;
    char* zeilenPuffer_ = nullptr; // getline's buffer, kept from line to line
    size_t zeilenPufferGroesse_ = 0;
};

// Writes a new version of a file into an exclusively created temporary file in the same folder
// and renames it over the old one in Schliessen(); a file that is a symbolic link gets its target
// replaced. A failure anywhere leaves the old file whole. While a write set is bound
// (SchreibsatzBinden), the new content goes into that set instead and is put in place when the
// set is committed. A file named in the session's list of files that could not be read
// (DiensteZustand::ungelesen) is left as it is: writing it succeeds without touching it.
class SchreibDatei {
public:
    explicit SchreibDatei(const std::string& name);
    ~SchreibDatei(); // without a successful Schliessen() the temporary file is removed
    SchreibDatei(const SchreibDatei&) = delete;
    SchreibDatei& operator=(const SchreibDatei&) = delete;

    bool Offen() const { return f_ != nullptr || satz_ != nullptr || behalten_; }
    int Fehler() const { return fehler_; }
    bool Schreiben(const void* daten, size_t n);
    bool Schreiben(const std::string& text) { return Schreiben(text.data(), text.size()); }
    bool SchreibeBE(uint32_t wert);
    bool SchreibeZeile(const std::string& zeile); // followed by CR LF
    // Room for n bytes of content (while a set is bound the content is collected in memory).
    void Reservieren(size_t n);
    // Completes the file; true when the new content is in place under the name (or in the set).
    bool Schliessen();

private:
    void SetzeFehler(int nr);
    std::string name_, ziel_, temp_;
    std::FILE* f_ = nullptr;
    Schreibsatz* satz_ = nullptr;
    std::string puffer_; // the content while a set is bound
    int fehler_ = 0;
    bool behalten_ = false; // a file not read at loading: kept, nothing written
};

// Binds a write set to the session for its lifetime: every SchreibDatei then writes into it.
class SchreibsatzBinden {
public:
    explicit SchreibsatzBinden(Schreibsatz& satz);
    ~SchreibsatzBinden();
    SchreibsatzBinden(const SchreibsatzBinden&) = delete;
    SchreibsatzBinden& operator=(const SchreibsatzBinden&) = delete;

private:
    Schreibsatz* vorher_;
};

// Reads a whole regular file of at most grenze bytes: a FIFO, a device or a larger file is
// refused (EINVAL, EFBIG) instead of hanging the program or filling its memory. The error number
// (0 on success) is returned, not recorded.
int LeseGanzeDatei(const std::string& name, std::string& inhalt, size_t grenze);

// What tells one version of a file from another: its device and inode, size, and the times of
// its last change of content and of status (a file replaced by a rename is another inode).
struct DateiFassung {
    uint64_t geraet = 0, knoten = 0;
    int64_t groesse = 0, geaendertSek = 0, geaendertNs = 0, statusSek = 0, statusNs = 0;
    bool operator==(const DateiFassung& o) const {
        return geraet == o.geraet && knoten == o.knoten && groesse == o.groesse &&
               geaendertSek == o.geaendertSek && geaendertNs == o.geaendertNs &&
               statusSek == o.statusSek && statusNs == o.statusNs;
    }
};

// A file's content as the session read it last, and the version it was read from.
struct GelesenerInhalt {
    DateiFassung fassung;
    std::string text;
};

// The whole content of a regular file of at most grenze bytes, read once and kept by the session
// while the file stays the same version (device, inode, size, modification and status change time)
// and the program writes no file: the viewers of the stores look into them again and again (every
// week, key and message shown), and a file that did not change is then not read again. Gives 0 and
// sets inhalt, or the error number with inhalt null (ENOENT when there is no such file, EISDIR
// for a folder); nothing is recorded. The content stays valid until the next call.
int LeseGemerkt(const std::string& name, size_t grenze, const std::string*& inhalt);

// Forgets every content LeseGemerkt keeps; every write of the program calls it.
void VergissGelesenes();

// Records a failed read of datei in the pending error of the session (the first one wins).
void MerkeLeseFehler(int nr, const std::string& datei);

// The line of text that starts at pos, without its line end (LF, and one CR before it), and pos
// moved past it; the last line may lack its line end. False when pos is at the end.
bool NaechsteZeile(const std::string& text, size_t& pos, std::string& zeile);

// Little-endian helpers for the fixed-size records of the realm and army files.
void PutLE32(unsigned char* p, int32_t v);
int32_t GetLE32(const unsigned char* p);
