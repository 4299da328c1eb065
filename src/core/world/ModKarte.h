// Map editing by hand: the values the edit modes paint, one edit click, the completed edge of a
// double click, the building dialog's record, and the steps that undo and redo each edit.
#pragma once

#include "world/ChgBauwerke.h"
#include "world/Definitionen.h"
#include "world/Domaene.h"
#include "world/Werkzeug.h"

#include <optional>
#include <string>
#include <vector>

// The values painted in the modes "Höhe", "Gelände", "Ertrag" and "Reich".
struct ModWerte {
    int32_t hoehe = 0;
    uint8_t gelaende = Gel::Ebene;
    uint8_t ertrag = 100;
    int32_t reich = 0;
};

// The pending start of an edge edit and the last road or bridge edge.
struct KantenStand {
    TPosition editPos = KeinePos;
    TPosition edgeFrom = KeinePos;
    TPosition edgeTo = KeinePos;
};

// One field before and after an edit.
struct FeldAenderung {
    TPosition pos;
    TFeld vorher, nachher;
};

// The building record of one field before and after an edit, each with its place in the
// register (no record: none).
struct BauAenderung {
    TPosition pos;
    std::optional<TBauwerk> vorher, nachher;
    size_t stelleVorher = 0, stelleNachher = 0;
};

// What one edit click, one completed edge or one confirmed building changed: one step to undo.
struct EditSchritt {
    KartenModus modus = KartenModus::Ansehen;
    TPosition pos = KeinePos; // the field the step is named after
    std::vector<FeldAenderung> felder;
    std::optional<BauAenderung> bau;
    bool Leer() const { return felder.empty() && !bau; }
};

struct EditErgebnis {
    EditSchritt schritt;    // empty when nothing changed
    bool bauDialog = false; // mode "Bauwerk": the building dialog opens for the field
    // Why a click changed nothing or what the map file keeps of it (Windows code page); empty
    // when the edit went through as asked.
    std::string meldung;
};

// The edit box texts: a realm of 0..99 (blanks dropped; anything else paints 0) and a yield
// limited to 0..100 (not a number: 100).
int32_t ReichAusText(std::string text);
uint8_t ErtragAusText(std::string text);
// The index of a name in the height names 0..4 or the terrain names; -1 when none is equal.
int HoeheAusName(const std::string& name);
int GelaendeAusName(const std::string& name);

// Whether the map file can keep terrain gelaende at height hoehe: only the pairs that have a
// terrain code, and "Unbekannt" at "Höhe Rand". Any other pair would read back as "Unbekannt".
bool KarteHaelt(uint8_t gelaende, uint8_t hoehe);

// One edit click on pos in mode (1..9). The painted pairs the map file cannot keep are refused;
// painting a terrain at a height it cannot stand at takes the nearest height it can; a yield is
// painted as the level the map file keeps.
EditErgebnis ModifyField(KartenModus mode, const TPosition& pos, const ModWerte& werte,
                         KantenStand& stand);
// The edit half of a double click: the end field of the last road or bridge edge gets its half.
EditErgebnis CompleteEdge(KartenModus mode, KantenStand& stand);

// What the building dialog's controls hold; an index of -1 is a text that names no entry.
struct BauEingabe {
    int typ = 0, neuBau = 0, zustand = 0;
    std::string name, bauzeit, ruestung, wtoCode;
};
// Takes the controls into the working record. Numbers that are not numbers keep the record's
// values; a line break in the name becomes a blank (the building file keeps a name in one line).
// False with the reason when a type or the condition is none of the lists' entries; the record is
// then unchanged.
bool BauwerkAusEingabe(const BauEingabe& e, TBauwerk& arbeit, std::string& meldung);
// Stores the record (a new one at the dialog's field) or, when it is empty, removes the building
// there; the field's building mark follows. Returns the step.
EditSchritt BauwerkSpeichern(TBauwerk rec, const TPosition& dialogPos);

// Undoes and redoes a step exactly: fields and building record as they were.
void SchrittZurueck(const EditSchritt& s);
void SchrittVor(const EditSchritt& s);
// The fields a step touched (to be drawn again).
std::vector<TPosition> SchrittFelder(const EditSchritt& s);
