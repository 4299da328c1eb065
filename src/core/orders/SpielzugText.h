// The turn editor's work on its text without a window: positions that count a line break as CR LF,
// the turn file in the DOS code page, the text and army line searches, the field a line names,
// and the floppy folder.
#pragma once

#include "orders/SpielzugCheck.h"
#include "world/ChgArmee.h"
#include "world/Werkzeug.h"

#include <optional>
#include <string>
#include <vector>

// The text control holds one LF per line break; the editor's rules count CR LF. lfText is the
// control's text (Windows code page, '\n' between lines).
// A position of the control -> the same place counted with CR LF.
int NachCrLf(const std::string& lfText, int pos);
// A CR LF position -> the control's position. The CR of a line break is the end of its line,
// the LF already the start of the next line (as ZeileBeiPosition counts it); positions before
// the start or after the end are clamped to the text.
int VonCrLf(const std::string& lfText, int crlfPos);
// The whole text with CR LF line breaks, as the rules read it.
std::string MitCrLf(const std::string& lfText);
// The lines of the control's text (an empty text has no lines).
std::vector<std::string> ZeilenVon(const std::string& lfText);

// The turn file stores the letters ä ö ü Ä Ö Ü ß in the DOS code page. The conversion swaps each
// of the seven pairs both ways, so that every other byte, and a Windows letter that stood in
// the file, comes back unchanged when the text is saved again.
std::string SpielzugNachWin(std::string dos);
std::string SpielzugNachDos(std::string win);
// Reads the turn file into lines (Windows code page). A missing file gives no lines and true;
// a file that cannot be read is reported by IOCheck and gives false with the lines read so far.
bool LadeSpielzug(const std::string& datei, std::vector<std::string>& zeilen);
// Writes the lines, each ended by CR LF, into a temporary file and renames it over the old one.
// A failure leaves the old file whole, is reported by IOCheck and gives false.
bool SpeichereSpielzug(const std::vector<std::string>& zeilen, const std::string& datei);

// The first match of muster in text at or after position ab; -1 when there is none. With
// grossKlein the case must match; with ganzesWort a match must not continue a word on either
// side (letters of the Windows code page, digits and '_' form words).
int SucheText(const std::string& text, const std::string& muster, int ab, bool grossKlein,
              bool ganzesWort);
// The six texts an army's order line is searched for, in order: code letters with TAB and the
// number, then with a blank and the number right-aligned in widths 1 to 5.
std::vector<std::string> ArmeeSuchTexte(const TArmeeId& id);
// The order line of an army in section R or A of a CR LF text: the position of the first of the
// six search texts found (whole word, any case) from the section's first "$R" / "$A" on; -1 when
// none is found, for any other section and without the marker.
int FindeArmeeZeile(const std::string& text, Abschnitt abschnitt, const TArmeeId& id);

// What a line of the turn names on the map, for the selected week.
struct ZeilenZiel {
    bool istArmee =
        false; // sections R and A: the army and its position (a carried army: the ship's)
    TArmeeId id;
    TPosition pos = KeinePos; // always a field of the map
};
// Sections R and A: the army at the start of the line (a leading '+' dropped), when it has a
// position in the week. Section B: a building code and own-realm X Y, when the field is on the
// map. Every other section, an empty line or a line that does not read: none.
std::optional<ZeilenZiel> PositionDerZeile(Abschnitt abschnitt, std::string zeile, int woche);

// The folder that stands for the floppy drive: VELMHELP_DISKETTE, or else "Diskette" in the working
// directory, which is created when missing. A folder named by the variable is used as it is.
std::string DiskettenOrdner();
// Creates the file REICH_ID (the own realm number in one line) in the folder unless it exists
// already. A failed write is reported by IOCheck and gives false.
bool SchreibeReichId(const std::string& ordner);
