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
// number) and drops the oldest archives beyond ArchivZuege. Nothing in the working directory
// changes. False with the failure.
[[nodiscard]] bool ArchiviereWelt(int zug, const std::string& weltName, SatzFehler& fehler);

// Removes the archive of turn zug (the copy of an evaluation that changed nothing).
void EntferneArchivierterZug(int zug);

// Puts the files of the newest archive back, all together, removes the world files the archive
// does not hold (they did not exist then), and then the archive. False with the failure, and
// with fehler.nr = ENOENT and an empty file when there is no archive.
[[nodiscard]] bool StelleLetztenZugWiederHer(const std::string& weltName, SatzFehler& fehler,
                                             int* zug = nullptr);
