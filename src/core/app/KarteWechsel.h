// Loading another map in place of the world in memory, and saving the world or a copy of its map,
// from the map editing window.
//
// The world keeps the name WELT.DAT gives it: the game's start-up file names the world, the
// evaluation and the undo work on that world's files, and the program never writes WELT.DAT. So
// a map saved under another name is a copy (the world goes on under its own name), and a map
// loaded from another file becomes the content of the world, to be saved under the world's name.
#pragma once

#include <string>
#include <vector>

// A map file chosen in the save or open dialog, checked before anything is read or written.
struct KartenWahl {
    // The files' common name without ".map": a plain name in the world folder, or for reading
    // from another folder the path of the chosen folder and that name.
    std::string name;
    // The world's own map in the world folder.
    bool eigeneWelt = false;
    // Saving a copy: the files of the copy that exist already and would be replaced.
    std::vector<std::string> vorhanden;
    // Why the choice is refused (Windows code page, as shown); empty when it is accepted.
    std::string grund;
};

// The four files of a map saved or loaded under name: name.map, .geb, .rch and .vtr.
std::vector<std::string> KartenDateien(const std::string& name);

// A file to save the map as (pfad as the dialog gives it, in the file system's encoding). Refused:
// a folder other than the world folder (nothing is written outside it), a name without a name,
// and a copy whose files exist as anything but plain files (a link, a folder, a device).
KartenWahl KarteZumSpeichern(const std::string& pfad);
// A map file to load, in any folder. Refused: a map file that is missing (no new empty world
// comes in its place) and files of the map that are no plain files.
KartenWahl KarteZumLaden(const std::string& pfad);

// The question before a copy replaces files, naming every one: "Diese Dateien gibt es schon und
// werden durch die Kopie ersetzt: Andere.map und Andere.geb. Ersetzen?" (Windows code page).
std::string ErsetzenFrage(const KartenWahl& wahl);

// Saves the world's map, buildings, realms and treaties under name, all four files together or
// none. Under the world's name this is the world's save (the changed flags are cleared); under
// another name a copy (the world's name and its changed flags stay as they were). False with the
// message (Windows code page) when nothing was saved.
bool KarteSichern(const std::string& name, std::string& meldung);

// Reads the chosen map whole in a session of its own, the world in memory untouched: false with
// the reason in meldung (Windows code page) when it cannot be loaded.
bool KartePruefen(const KartenWahl& wahl, std::string& meldung);

// Loads the chosen map in place of the world in memory: read whole in a session of its own, then
// put in place at once. A map that cannot be read whole leaves the world in memory untouched,
// with the message that says why in meldung (Windows code page, as shown); a half-read world
// would otherwise be saved over the player's files at the end. The world keeps its name; a map
// other than the world's own counts as a change of the world, which is saved under the world's
// name.
bool KarteWechseln(const KartenWahl& wahl, std::string& meldung);
