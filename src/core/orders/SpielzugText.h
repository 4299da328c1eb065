// The turn editor's work on its text without a window: positions that count a line break as CR LF,
// the turn file in the DOS code page, the text and army line searches, the field a line names,
// and the floppy folder.
#pragma once

#include "orders/SpielzugCheck.h"
#include "tools/Datei.h"
#include "world/ChgArmee.h"
#include "world/Werkzeug.h"

#include <array>
#include <functional>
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

// The first occurrence of each section marker ("$" and its letter, any case) in a text, kept up
// to date as the text changes: the section at the cursor is then found without reading the whole
// text at every key. Positions are those of the text the table was made from (the editor's
// control positions, in which a line break is one character); the nearest marker at or before a
// position is the same in either way of counting.
class MarkenTabelle {
public:
    MarkenTabelle() { pos_.fill(-1); } // an empty text: no markers
    // Finds the markers in text.
    void Setzen(const std::string& text);
    // The text changed: at pos, entfernt characters were replaced by eingefuegt others.
    // stueck(von, bis) gives the new text between two positions (clamped to the text);
    // suche(buchstabe, ab) the position of the first marker with that letter at or after ab in
    // the new text, -1 when there is none. Only a change that cuts into a first marker makes
    // the table search the text after it.
    void Aendern(int pos, int entfernt, int eingefuegt,
                 const std::function<std::string(int, int)>& stueck,
                 const std::function<int(char, int)>& suche);
    // The section at a position: the one whose first marker stands nearest at or before it.
    Abschnitt Bei(int pos) const;
    // The first marker of a section; -1 when there is none.
    int Erste(Abschnitt abschnitt) const { return pos_[static_cast<size_t>(Index(abschnitt))]; }

private:
    std::array<int, AbschnittAnzahl> pos_;
};

// The turn file stores the letters ä ö ü Ä Ö Ü ß in the DOS code page. The conversion swaps each
// of the seven pairs both ways, so that every other byte, and a Windows letter that stood in
// the file, comes back unchanged when the text is saved again.
std::string SpielzugNachWin(std::string dos);
std::string SpielzugNachDos(std::string win);
// The largest turn file that is read. The orders of the largest realm are well under a
// megabyte; the editor's text control spends several microseconds on every line it takes, so a
// file of this size (some 500,000 lines) still loads in a few seconds. A larger file (or a FIFO,
// a device) is refused, with a message naming it, instead of filling the memory and the time.
constexpr size_t MaxSpielzugGroesse = size_t(8) << 20;
// Reads the turn file into lines (Windows code page). A missing file gives no lines and true;
// a file that cannot be read (or is larger than MaxSpielzugGroesse) is reported by IOCheck and
// gives false with no lines.
bool LadeSpielzug(const std::string& datei, std::vector<std::string>& zeilen);

// The version of a turn file on the disk, as the editor saw it when it loaded or saved it.
struct SpielzugFassung {
    bool vorhanden = false; // there was a file (false: the text began empty, without a file)
    DateiFassung fassung;
};
// The version of the file now (a missing file, or one that cannot be looked at: not vorhanden).
SpielzugFassung FassungVon(const std::string& datei);
// The turn file as the editor's text: the lines joined by LF (no LF after the last one), in the
// Windows code page, and the version that was read. Like LadeSpielzug: a missing file gives an
// empty text and true; a file that cannot be read is reported by IOCheck and gives false.
bool LadeSpielzugText(const std::string& datei, std::string& lfText, SpielzugFassung& fassung);
// The Yes/No questions (Windows code page) to ask before the text replaces the file datei, in
// order; none when it may be written without asking. gelesen: the version the editor loaded or
// last saved under that name; null when the editor never read datei. A file changed on the disk
// since then, a file the editor never read, and a write-protected file are each asked about.
std::vector<std::string> FragenVorDemSpeichern(const std::string& datei,
                                               const SpielzugFassung* gelesen);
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
// Why a turn cannot go into the floppy folder ordner (as DiskettenOrdner gave it), naming the
// folder and, for one named by VELMHELP_DISKETTE, the variable: it is missing or no folder.
// Empty when it is a folder.
std::string DiskettenOrdnerFehler(const std::string& ordner);
// Creates the file REICH_ID (the own realm number in one line) in the folder unless it exists
// already. A failed write is reported by IOCheck and gives false.
bool SchreibeReichId(const std::string& ordner);
