// The order syntax checker of the turn file, and the section and line rules of the turn editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Sections of the turn file, in index order (the index is also the row of the editor's section
// list); a section starts at a line "$" + its letter.
enum class Abschnitt : int {
    Ruestung = 0,
    Armeen = 1,
    Bauwerke = 2,
    Vertraege = 3,
    Geld = 4,
    Landabgabe = 5,
    Nachrichten = 6,
    Kultur = 7,
    Spezial = 8,
    Unbekannt = 9, // also the section of text before any marker
};
constexpr int AbschnittAnzahl = 10;
extern const char AbschnittZeichen[]; // "RABVGLNKS?"

constexpr int Index(Abschnitt a) {
    return static_cast<int>(a);
}
// The section of a list row; Unbekannt outside 0..9.
constexpr Abschnitt AbschnittMitIndex(int index) {
    return index >= 0 && index < AbschnittAnzahl ? static_cast<Abschnitt>(index)
                                                 : Abschnitt::Unbekannt;
}

// The section's name as the editor's section list shows it (Windows code page); "" for a value
// outside the ten sections.
const std::string& AbschnittName(Abschnitt abschnitt);

// Checks one line (without its line end) as an order of the given section. On a fault it returns
// false and puts the message (without decoration) into meldung; on success meldung is cleared.
bool CheckSpielzugZeile(Abschnitt abschnitt, const std::string& zeile, std::string& meldung);

// How the editor frames a message of the checker: "Fehler: " + meldung + "!".
std::string FehlerText(const std::string& meldung);
// The full check's message box text: "Fehler in Zeile N:" CR CR meldung "!".
std::string FehlerInZeileText(int zeile, const std::string& meldung);

// A faulty line of a turn text; zeile counts from 0.
struct PruefFehler {
    int zeile = 0;
    std::string meldung;
};

// The full check: the lines are checked from the first on, starting in section "Unbekannt"; a line
// of at least two characters that begins with '$' and one of the section letters (exact case)
// switches the section before it is checked. Gives the first faulty line, or none.
std::optional<PruefFehler> PruefeSpielzug(const std::vector<std::string>& zeilen);
// The same walk, but it goes on after a fault and gives every faulty line in order.
std::vector<PruefFehler> PruefeSpielzugAlle(const std::vector<std::string>& zeilen);
// Whether a line starts one of the nine sections of orders as the full check sees them: without
// one, every line is text of section "Unbekannt" and nothing is checked.
bool HatAbschnittZeile(const std::vector<std::string>& zeilen);

// The rules below work on the editor's whole text, in which every line break is CR LF and a
// position is a 0-based character offset (a line break counts as two characters).

// The section at a position: the first occurrence of each marker, without regard to case, that
// stands at or before the position and is nearest to it; Unbekannt when there is none.
Abschnitt AbschnittBeiPosition(const std::string& text, int pos);

// The line containing a position, without its line end: from just after the previous LF (or the
// start) up to the next CR (or the end). A position below 0 or beyond the end gives "".
std::string ZeileBeiPosition(const std::string& text, int pos);
// The line number of a position: the number of CR characters before it (the first line is 0).
int ZeilenNummerBeiPosition(const std::string& text, int pos);
// The position where line number zeile starts (just after its preceding CR LF); the length of the
// text when there are fewer lines.
int ZeilenAnfang(const std::string& text, int zeile);
// Whether the text between two positions (either order) holds a CR; characters beyond the end of
// the text do not count. The editor's live check runs when the cursor has crossed a line end.
bool CrZwischen(const std::string& text, int von, int bis);
