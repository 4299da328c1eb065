// "Ergebnis auswerten" as the player uses it: the checks before anything changes, the kept turn,
// the evaluation with all its files committed together, and what it read; and the undo.
#pragma once

#include <cstdint>
#include <string>

// What happens with a result whose turn is not above the turn evaluated last.
enum class AelteresErgebnis {
    Fragen,    // ask (No is the default)
    Auswerten, // evaluate it without asking
    Ablehnen,  // refuse it with a message
};

struct AuswertungsBericht {
    bool ausgewertet = false;
    std::string meldung; // why not (shown already), or the summary line (Windows code page)
    int32_t zug = 0;
    int eigeneArmeen = 0, fremdeArmeen = 0, nachrichten = 0, geruechte = 0;
    bool begrenzt = false; // armies were left out at MaxArmeen or MaxUnbekannteArmeen
};

// "Zug 12 ausgewertet: 37 eigene, 112 fremde Armeen, 9 Nachrichten, 3 Gerüchte"
std::string AuswertungsZusammenfassung(const AuswertungsBericht& b);

// Evaluates the result file datei (the name as given; shown by its last part). Refuses, with a
// message and nothing changed, what is no turn result of the own realm, and an older turn as
// aelter says. Keeps the world files as they were in Archiv/Zug NNN/ first. Every file of the
// evaluation is put in place together at the end; when that fails, no file has changed and the
// world is loaded again from the files.
[[nodiscard]] AuswertungsBericht ErgebnisAuswerten(const std::string& datei,
                                                   AelteresErgebnis aelter);

// The turn evaluated last, from the key store; 0 when there is none.
int32_t LetzterZug();

// Puts the world files of the newest kept turn back and loads the world again. False with the
// message (shown) when there is nothing to undo or the files could not be put back.
struct RueckgaengigBericht {
    bool zurueck = false;
    int32_t zug = 0;     // the turn whose world is back
    std::string ersetzt; // the kept copy of the world the undo replaced ("Archiv/Ersetzt 013")
    std::string meldung;
};
[[nodiscard]] RueckgaengigBericht AuswertungRueckgaengig();
