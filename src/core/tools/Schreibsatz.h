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
// temporary files of sets that never reached their journal. False with the failure when the
// journal could not be finished (the world files may then be mixed: the caller must not go on).
[[nodiscard]] bool JournalAbschliessen(SatzFehler& fehler);

// The building blocks, also for a single file written alone (SchreibDatei):
// the path a write of name replaces (a symbolic link's target, so that the link stays);
int SchreibZiel(const std::string& name, std::string& ziel);
// a new, exclusively created temporary file beside ziel, open for writing (fd);
int NeueTempDatei(const std::string& ziel, std::string& temp, int& fd);
// syncs the folder that holds the file pfad, so that a rename in it lasts;
int SyncOrdnerVon(const std::string& pfad);
// one write, sync or rename step: ENOSPC when the failure test wants this one to fail, else 0.
int SchreibSchritt();
// The reason of a system error number in words, as the player reads it.
std::string FehlerGrund(int nr);

// For tests of the failure paths: the k-th write, sync or rename of the sets from now on fails
// with ENOSPC (k counts from 1); 0 switches it off. Returns how many such steps ran since the
// last call.
int SchreibFehlerBeiSchritt(int k);
