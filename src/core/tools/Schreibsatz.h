// Several new file versions that replace their files together, or not at all.
//
// Each new version goes into a temporary file that is created exclusively, under an unpredictable
// name, in the folder of the file it replaces, and is synced to the disk. Festschreiben() then
// writes a journal that names the whole set, renames every file into place, syncs the folders and
// removes the journal. A crash before the journal is in place leaves every old file; a crash after
// it is finished by JournalAbschliessen() at the next start. So a folder holds either all old or
// all new versions, whatever moment the process ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern const char* const JournalDatei; // "VelmHelp.jrn"

// What went wrong: the file (as named by the caller) and the system's error number.
struct SatzFehler {
    std::string datei;
    int nr = 0;
    explicit operator bool() const { return nr != 0; }
    // "Armeen.arm: No space left on device" — the file and the reason in words.
    std::string Text() const;
};

class Schreibsatz {
public:
    Schreibsatz() = default;
    ~Schreibsatz(); // a set that was not committed leaves no temporary file behind
    Schreibsatz(const Schreibsatz&) = delete;
    Schreibsatz& operator=(const Schreibsatz&) = delete;

    // The new content of a file. A file that is a symbolic link gets its target replaced, so the
    // link stays. After the first failure every further call fails with that failure.
    [[nodiscard]] bool Neu(const std::string& name, std::string inhalt);
    // A file that the set removes (for example one that did not exist before an evaluation).
    void Entfernen(const std::string& name);
    // Makes the set fail with nr for the file name (a writer that must not write it).
    void Ablehnen(const std::string& name, int nr) { Scheitern(name, nr); }
    // Whether the set already holds a new version of the file.
    bool Enthaelt(const std::string& name) const;
    // The content given for a file of the set; nullptr when there is none.
    const std::string* Inhalt(const std::string& name) const;

    // Puts every file of the set in place; false with the failure when that could not be done
    // (before the journal is in place the old files stay; after it, the next start finishes).
    [[nodiscard]] bool Festschreiben();
    // Removes the temporary files; the old files stay.
    void Verwerfen();

    const SatzFehler& Fehler() const { return fehler_; }
    bool Leer() const { return eintraege_.empty(); }

private:
    struct Eintrag {
        std::string name;   // as given
        std::string ziel;   // the path that is replaced (a link's target)
        std::string temp;   // empty for a removal
        std::string inhalt; // kept for Inhalt()
    };
    bool Scheitern(const std::string& datei, int nr);
    std::vector<Eintrag> eintraege_;
    SatzFehler fehler_;
    bool fertig_ = false;
};

// At start-up, in the working directory: finishes a set whose journal is in place and removes the
// temporary files of sets that never reached their journal. A journal is carried out only when it
// was written by this program for this world folder (its token names the folder, its check sum
// covers every line) and every entry names a file of the folder or a temporary file of its own
// beside that file; any other journal is not carried out but moved aside under a free name
// "VelmHelp.jrn.abgelehnt..." and said in abgelehnt (when given). False with the failure when the
// journal could not be finished (the world files may then be mixed: the caller must not go on).
[[nodiscard]] bool JournalAbschliessen(SatzFehler& fehler, std::string* abgelehnt = nullptr);

// Error numbers of the write layer beyond the system's, for FehlerGrund.
namespace SatzNr {
constexpr int KeineDatei = 10001; // the name stands for a FIFO, a device, a folder or a socket
constexpr int LinkHinaus = 10002; // a symbolic link that leads out of the world folder
constexpr int Ungelesen = 10003;  // a world file that could not be read at the start
constexpr int FremdeWelt = 10004; // a kept turn of another world than the current one
} // namespace SatzNr

// The building blocks, also for a single file written alone (SchreibDatei):
// the path a write of name replaces: the name itself, or the target of a symbolic link when that
// target lies in the world folder (the working directory), so that the link stays. What the name
// stands for must be a regular file or nothing: anything else is refused (SatzNr::KeineDatei), and
// so is a link that leads out of the world folder or to nothing (SatzNr::LinkHinaus);
int SchreibZiel(const std::string& name, std::string& ziel);
// a new, exclusively created temporary file beside ziel, open for writing (fd);
int NeueTempDatei(const std::string& ziel, std::string& temp, int& fd);
// syncs the folder that holds the file pfad, so that a rename in it lasts;
int SyncOrdnerVon(const std::string& pfad);
// one write, sync or rename step: ENOSPC when the failure test wants this one to fail, else 0.
int SchreibSchritt();
// The reason of a system error number in words, as the player reads it.
std::string FehlerGrund(int nr);

// A new file (fd, created with 0600) gets the permissions of the file ersetzt that it replaces;
// where there is none, the permissions any program's new files get (read and write as the umask
// allows).
void SetzeNeueRechte(int fd, const std::string& ersetzt);

// A folder made with 0700 (mkdtemp) gets the permissions any program's new folders get.
void SetzeNeueOrdnerRechte(const std::string& ordner);

// For tests of the failure paths: the k-th write, sync or rename of the sets from now on fails
// with ENOSPC (k counts from 1); 0 switches it off. Returns how many such steps ran since the
// last call.
int SchreibFehlerBeiSchritt(int k);

// The kinds of steps of a commit, so that a test can make one named step fail.
enum class SchrittArt {
    TempSchreiben,     // writing a new file's content
    TempSync,          // syncing a new file before its rename
    JournalSchreiben,  // writing the journal's content
    JournalSync,       // syncing the journal's file
    JournalUmbenennen, // the journal taking its name
    JournalOrdnerSync, // syncing the folder after the journal's rename
    Umbenennen,        // a new file taking the old one's name
    OrdnerSync,        // syncing a folder after the renames
    JournalEntfernen,  // removing the journal of a finished set
};
// The k-th step of that kind from now on fails with ENOSPC; SchreibFehlerBeiSchritt(0) clears it.
void SchreibFehlerBeiArt(SchrittArt art, int k = 1);
