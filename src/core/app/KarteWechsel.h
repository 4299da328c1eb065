// Loading another map in place of the world in memory, from the map editing window.
#pragma once

#include <string>

// Loads the world named name (its ".map" without the extension) in place of the world in memory
// and makes name the world's name. The map is read first in a session of its own: a map that
// cannot be read whole leaves the world in memory untouched, with the message that says why in
// meldung (Windows code page, as shown); a half-read world would otherwise be saved over the
// player's files at the end.
bool KarteWechseln(const std::string& name, std::string& meldung);
