// "Welt öffnen": the running program leaves its world for the world of another folder.
#pragma once

#include <string>

struct WechselErgebnis {
    bool gewechselt = false; // the new world is loaded and its folder is the working directory
    bool neuGeladen = false; // the world in memory was replaced: by the new one, or by the old
                             // one loaded again from its files
    std::string meldung;     // why not (Windows code page); shown through the port already
};

// Saves the current world as the tear-down does, then loads the world of ordner as the start-up
// does, holding ordner's lock instead of the old folder's. The new folder's lock is taken before
// anything is saved: a folder that another program holds, or one that cannot be entered, leaves
// the current world as it is. When the current world cannot be saved, it stays loaded. When the
// new world does not load, the old one is loaded again (its lock was held throughout).
WechselErgebnis WeltWechseln(const std::string& ordner);
