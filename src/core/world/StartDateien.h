// The start-up files of a world: WELT.DAT names the world, HOME.POS the own realm and its home.
#pragma once

// The start-up load: working directory (first call only), WELT.DAT, HOME.POS. False when a
// file that exists could not be read (the raised error number is then pending, see Geworfen).
[[nodiscard]] bool StartLaden();
