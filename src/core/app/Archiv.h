// The kept turns: before an evaluation changes a file, the world files as they are go into
// Archiv/Zug NNN/ (NNN the turn evaluated last); "Auswertung rückgängig" puts the newest back.
#pragma once

#include "tools/Schreibsatz.h"

#include <string>
#include <vector>

extern const char* const ArchivOrdner; // "Archiv"
constexpr int ArchivZuege = 10;        // how many turns are kept

// The files of a world that an evaluation may change, in the working directory.
std::vector<std::string> WeltDateien(const std::string& weltName);

// "Archiv/Zug 012"
std::string ZugOrdner(int zug);

struct ArchivZug {
    int zug = 0;
    std::string ordner;
};
// The kept turns, the oldest first (in the order they were kept, which is not always the order
// of their numbers).
std::vector<ArchivZug> ArchivierteZuege();

// Copies the world files that exist into a new archive for turn zug (replacing one of that
// number), with an index that names the world and which of its files the archive holds and which
// did not exist. Nothing in the working directory changes, and no older archive goes (that is
// RaeumeAlteZuegeAb, after the evaluation has committed). False with the failure.
[[nodiscard]] bool ArchiviereWelt(int zug, const std::string& weltName, SatzFehler& fehler);

// Drops the oldest kept turns beyond ArchivZuege, and the oldest copies of replaced states beyond
// as many.
void RaeumeAlteZuegeAb();

// Removes the archive of turn zug (the copy of an evaluation that changed nothing).
void EntferneArchivierterZug(int zug);

// Puts the files of the newest archive back, all together: exactly the files its index names, and
// removes only the world files that did not exist when it was made; then the archive goes. Before
// that, the world files as they are now are kept in Archiv/Ersetzt NNN (NNN the turn undone), so
// that nothing the undo replaces is lost; *ersetzt names that folder. False with the failure, and
// with fehler.nr = ENOENT and an empty file when there is no archive; an archive of another world
// than weltName changes nothing and says so in meldung.
[[nodiscard]] bool StelleLetztenZugWiederHer(const std::string& weltName, SatzFehler& fehler,
                                             int* zug = nullptr, std::string* ersetzt = nullptr,
                                             std::string* meldung = nullptr);

// "Archiv/Ersetzt 012"
std::string ErsetztOrdner(int zug);
