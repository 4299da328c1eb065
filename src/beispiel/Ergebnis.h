// The sample turn result of the sample world, with the realm names and two culture files.
#pragma once

// Writes into the current directory the turn result "Ergebnis.txt" of realm 7 for turn 12, the
// realm names "Reiche.txt" and the culture files "Kultur07.txt" and "Kultur12.txt", all in the
// game's DOS code page with CR LF line ends. The result describes the world that is in memory
// (map, buildings, own realm and home field), so it must be called after the world was built.
// False, with a message on stderr, when a file could not be written or when an army of the
// turn would stand on a field it cannot enter.
bool SchreibeErgebnis();
