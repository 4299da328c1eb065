// Which world the program opens when it is started without a folder: the world of the current
// folder, else the player chooses one (or a fresh copy of the sample world); the last world opened
// is remembered in the user's configuration folder. No windows here: the questions are asked
// through WeltWahlFragen, which the start dialog answers and the tests answer without one.
#pragma once

#include <QString>

#include <functional>

// True when the folder holds a world: WELT.DAT, HOME.POS, or the map the program reads without
// them (Velmoria.map, as the program writes a world it began in an empty folder).
bool IstWeltOrdner(const QString& ordner);

// The folder an argument names: a folder as it is, a file (a desktop passing WELT.DAT, say) its
// folder.
QString OrdnerAusArgument(const QString& argument);

// The last world folder opened; empty when none has been or it holds no world any more. Kept in
// the user's configuration folder (velmhelp/velmhelp.ini), never in a world.
QString LetzterOrdner();
void OrdnerMerken(const QString& ordner);

// Copies the sample world (the files of quelle) into ziel. An existing file is never overwritten:
// when one of the sample's files is in ziel already, nothing is copied. All or nothing: after a
// failed copy the files copied so far are removed again. False with the reason in fehler.
bool BeispielKopieren(const QString& quelle, const QString& ziel, QString& fehler);

// The choices of the start question.
enum class StartWahl { Letzte, Oeffnen, Beispiel, Abbrechen };

struct WeltWahlFragen {
    // The start question; letzte: the last world folder, empty when there is none to offer.
    std::function<StartWahl(const QString& letzte)> wahl;
    // A folder dialog with that title, opened in start; empty when cancelled.
    std::function<QString(const QString& titel, const QString& start)> ordner;
    std::function<bool(const QString& frage)> jaNein; // true for Yes
    std::function<void(const QString& meldung)> meldung;
};

// A folder without a world becomes one only when the player says so (a new world is started in
// it); a folder with a world is taken. False: the player wants another folder.
bool OrdnerAnnehmen(const WeltWahlFragen& fragen, const QString& ordner);

// Asks until the player has a world folder or cancels. beispiel: the installed sample world
// (empty: not offered successfully, the player is told); heim: where the folder dialogs start
// when there is no last folder. Returns the folder, empty when the player cancelled: then
// nothing has been written anywhere.
QString WeltOrdnerWaehlen(const WeltWahlFragen& fragen, const QString& letzte,
                          const QString& beispiel, const QString& heim);

// The installed sample world for a program in programmOrdner: <datenOrdner>/beispiel, where
// datenOrdner is relativ to the program's folder (installed), else the source tree's copy
// (a program run from its build folder); empty when neither exists.
QString BeispielOrdner(const QString& programmOrdner, const QString& datenRelativ,
                       const QString& quellBeispiel);
