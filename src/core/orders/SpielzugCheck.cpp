// The order syntax checker of the turn file, and the section and line rules of the turn editor.
#include "orders/SpielzugCheck.h"

#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/WeltZustand.h"
#include "world/Werkzeug.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

// The marker letters of the sections. A letter's position in this string is the index passed to
// AbschnittMitIndex, and AbschnittBeiPosition searches for each of them.
const char AbschnittZeichen[] = "RABVGLNKS?";

namespace {

// The message texts, kept as cp1252 strings so that callers compare bytes.
struct Meldungen {
    std::string falscheArmee = "Falsche Armeebezeichnung";
    std::string keineAnzahl = "Keine Anzahl";
    std::string keineX = "Keine X-Position";
    std::string keineY = "Keine Y-Position";
    std::string fremdesReich = "Fremdes Reich";
    std::string keinRuestort = W("Kein Rüstort");
    std::string keineRichtung = "Keine Richtung";
    std::string keineBewegungen = "Keine Bewegungen";
    std::string falscheRichtung = "Falsche Richtung";
    std::string keinBefehl = "Kein Befehl";
    std::string falscherBefehl = "Falscher Befehl";
    std::string falscheFlagge = "Falsche Flagge";
    std::string keineReichsnummer = "Keine Reichsnummer";
    std::string keinVertragstyp = "Keine Vertragstyp";
    std::string falscherVertragstyp = "Falscher Vertragstyp";
    std::string keineGeldangabe = "Keine Geldangabe";
    std::string falscheReichsnummer = "Falsche Reichsnummer";
};

// A function-local static, so the texts are built on first use and shared by every check.
const Meldungen& M() {
    static const Meldungen m;
    return m;
}

// Returns false with the message, so that each failing step is one line.
bool Fehler(std::string& meldung, const std::string& text) {
    meldung = text;
    return false;
}

// The field at own-realm coordinates (x, y); outside the map this is the empty field of realm 0.
TFeld EigenesFeld(int32_t x, int32_t y) {
    TPosition p = KeinePos;
    p.RelX = x;
    p.RelY = y;
    p.Reich = AktWelt().programm.EigenesReich;
    MakeAbs(p);
    return GetOFeld(p);
}

// The expected order is an optional '+', then designation, count, X, Y, and for a ship a
// direction. Count and direction only have to read as numbers. s is taken by value, so the Read
// calls consume a copy.
bool PruefeRuestung(std::string s, std::string& meldung) {
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    bool err = false;
    TArmeeId id;
    ReadArmeeId(s, err, id);
    if (err) return Fehler(meldung, M().falscheArmee);
    ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineAnzahl);
    int32_t x = ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineX);
    int32_t y = ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineY);
    // X and Y are own-realm coordinates. The field there must belong to the own realm and carry a
    // building to arm at.
    TFeld feld = EigenesFeld(x, y);
    if (feld.Reich != AktWelt().programm.EigenesReich) return Fehler(meldung, M().fremdesReich);
    if (feld.Bauwerk == 0) return Fehler(meldung, M().keinRuestort);
    if (IstSchiff(id)) {
        ReadInt(s, err);
        if (err) return Fehler(meldung, M().keineRichtung);
    }
    return true;
}

bool PruefeArmee(std::string s, std::string& meldung) {
    bool err = false;
    TArmeeId id;
    ReadArmeeId(s, err, id);
    if (err) return Fehler(meldung, M().falscheArmee);
    std::string bewegungen;
    ReadWord(s, err, bewegungen);
    if (err) return Fehler(meldung, M().keineBewegungen);
    // Every movement character must be a digit from 0 to 6.
    for (char c : bewegungen)
        if (c < '0' || c > '6') return Fehler(meldung, M().falscheRichtung);
    std::string befehl;
    ReadWord(s, err, befehl);
    if (err) return Fehler(meldung, M().keinBefehl);
    // strchr also finds the terminating NUL: a NUL byte from a damaged file is no command letter.
    if (befehl[0] == '\0' || std::strchr("AEPVZaepvz", befehl[0]) == nullptr)
        return Fehler(meldung, M().falscherBefehl);
    // A one-character command has no flag. With exactly two characters the second must be '+' or
    // '-'. Example: "A+" passes, "Ax" fails.
    if (befehl.size() == 2 && befehl[1] != '+' && befehl[1] != '-')
        return Fehler(meldung, M().falscheFlagge);
    return true;
}

bool PruefeVertrag(std::string s, std::string& meldung) {
    bool err = false;
    // The realm number only has to read as an integer here, unlike in PruefeLandabgabe.
    ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineReichsnummer);
    char typ = ReadChar(s, err);
    if (err) return Fehler(meldung, M().keinVertragstyp);
    // typ 0 is rejected first because strchr would match the terminating NUL. The accepted letters
    // are A, K and P, in either case.
    if (typ == 0 || std::strchr("AKPakp", typ) == nullptr)
        return Fehler(meldung, M().falscherVertragstyp);
    return true;
}

bool PruefeGeld(std::string s, std::string& meldung) {
    bool err = false;
    // The realm number and the amount only have to read as integers.
    ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineReichsnummer);
    ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineGeldangabe);
    return true;
}

bool PruefeLandabgabe(std::string s, std::string& meldung) {
    bool err = false;
    int32_t reich = ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineReichsnummer);
    const int32_t eigen = AktWelt().programm.EigenesReich;
    // The receiving realm must be positive and not the own realm, and the field given must be an
    // own field.
    if (reich == eigen || reich <= 0) return Fehler(meldung, M().falscheReichsnummer);
    int32_t x = ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineX);
    int32_t y = ReadInt(s, err);
    if (err) return Fehler(meldung, M().keineY);
    if (EigenesFeld(x, y).Reich != eigen) return Fehler(meldung, M().fremdesReich);
    return true;
}

// The section a full-check line switches to, or none. The letter must match exactly: "$a" is an
// ordinary line there.
std::optional<Abschnitt> MarkerAbschnitt(const std::string& zeile) {
    // zeile[1] == '\0' is excluded because strchr would find the string's terminator. The line is
    // not stripped of leading blanks first, so an indented marker switches no section.
    if (zeile.size() < 2 || zeile[0] != '$' || zeile[1] == '\0') return std::nullopt;
    const char* p = std::strchr(AbschnittZeichen, zeile[1]);
    if (!p) return std::nullopt;
    return AbschnittMitIndex(static_cast<int>(p - AbschnittZeichen));
}

// Walks the lines as the full check does; stops after the first fault unless alle is set.
std::vector<PruefFehler> Pruefe(const std::vector<std::string>& zeilen, bool alle) {
    std::vector<PruefFehler> fehler;
    Abschnitt abschnitt = Abschnitt::Unbekannt;
    std::string meldung;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // The section switches first, and then the marker line itself is checked.
        // CheckSpielzugZeile accepts it because it starts with '$'.
        if (const auto neu = MarkerAbschnitt(zeilen[i])) abschnitt = *neu;
        if (!CheckSpielzugZeile(abschnitt, zeilen[i], meldung)) {
            // The stored line index is 0-based, its position in zeilen.
            fehler.push_back({static_cast<int>(i), meldung});
            if (!alle) break;
        }
    }
    return fehler;
}

char Gross(char c) {
    // Converts ASCII letters only; other bytes are returned unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first occurrence of "$" + letter, the letter compared without regard to case.
size_t ErsterMarker(const std::string& text, char buchstabe) {
    const char gross = Gross(buchstabe);
    // Only the first occurrence of each letter counts, so a repeated marker later in the text is
    // not found. A '$' as the last character is skipped.
    for (size_t i = text.find('$'); i != std::string::npos; i = text.find('$', i + 1))
        if (i + 1 < text.size() && Gross(text[i + 1]) == gross) return i;
    return std::string::npos;
}

} // namespace

const std::string& AbschnittName(Abschnitt abschnitt) {
    static const std::array<std::string, AbschnittAnzahl> namen = {
        W("Rüstung"), "Armeen",      "Bauwerke", W("Verträge"), W("Geldüberweisung"),
        "Landabgabe", "Nachrichten", "Kultur",   "Spezial",     "Unbekannt"};
    static const std::string leer;
    const int i = Index(abschnitt);
    // An index outside the table returns a reference to a static empty string, which stays valid.
    if (i < 0 || i >= AbschnittAnzahl) return leer;
    return namen[static_cast<size_t>(i)];
}

bool CheckSpielzugZeile(Abschnitt abschnitt, const std::string& zeile, std::string& meldung) {
    // Cleared first, so a passing line always leaves meldung empty.
    meldung.clear();
    std::string s = zeile;
    // Control characters are blanked and leading blanks dropped before the first character
    // decides. Empty lines and lines starting with '#', '$' or ';' always pass.
    BlankControls(s);
    SkipBlanks(s);
    if (s.empty() || s[0] == '#' || s[0] == '$' || s[0] == ';') return true;
    switch (abschnitt) {
    case Abschnitt::Ruestung:
        return PruefeRuestung(s, meldung);
    case Abschnitt::Armeen:
        return PruefeArmee(s, meldung);
    case Abschnitt::Vertraege:
        return PruefeVertrag(s, meldung);
    case Abschnitt::Geld:
        return PruefeGeld(s, meldung);
    case Abschnitt::Landabgabe:
        return PruefeLandabgabe(s, meldung);
    default:
        return true; // buildings, messages, culture, special and unknown text
    }
}

std::string FehlerText(const std::string& meldung) {
    return "Fehler: " + meldung + "!";
}

std::string FehlerInZeileText(int zeile, const std::string& meldung) {
    // Two carriage returns separate the header from the message. The line number is printed
    // exactly as the caller passes it.
    return "Fehler in Zeile " + std::to_string(zeile) + ":\r\r" + meldung + "!";
}

std::optional<PruefFehler> PruefeSpielzug(const std::vector<std::string>& zeilen) {
    // Stops at the first fault, while PruefeSpielzugAlle collects every fault.
    std::vector<PruefFehler> f = Pruefe(zeilen, false);
    if (f.empty()) return std::nullopt;
    return f.front();
}

std::vector<PruefFehler> PruefeSpielzugAlle(const std::vector<std::string>& zeilen) {
    return Pruefe(zeilen, true);
}

bool HatAbschnittZeile(const std::vector<std::string>& zeilen) {
    return std::any_of(zeilen.begin(), zeilen.end(), [](const std::string& z) {
        const std::optional<Abschnitt> a = MarkerAbschnitt(z);
        // A marker whose section is Unbekannt does not count.
        return a && *a != Abschnitt::Unbekannt;
    });
}

Abschnitt AbschnittBeiPosition(const std::string& text, int pos) {
    Abschnitt ergebnis = Abschnitt::Unbekannt;
    // No upper bound on the distance: a marker more than a million characters above the cursor
    // still starts the section the cursor stands in.
    long abstand = std::numeric_limits<long>::max();
    // For each section letter, its first marker at or before pos competes, matched
    // case-insensitively here, unlike MarkerAbschnitt. The nearest one wins. Example: "$R" at 0
    // and "$A" at 10 with pos 15 give distances 15 and 5, so the section for A is returned. With
    // no marker before pos the result stays Unbekannt.
    for (int i = 0; i < AbschnittAnzahl; ++i) {
        size_t m = ErsterMarker(text, AbschnittZeichen[i]);
        if (m == std::string::npos || static_cast<long>(m) > pos) continue;
        long d = static_cast<long>(pos) - static_cast<long>(m);
        if (d < abstand) {
            abstand = d;
            ergebnis = AbschnittMitIndex(i);
        }
    }
    return ergebnis;
}

std::string ZeileBeiPosition(const std::string& text, int pos) {
    // pos may equal text.size(), the position after the last character. Outside 0..size the result
    // is empty.
    if (pos < 0 || static_cast<size_t>(pos) > text.size()) return std::string();
    const size_t p = static_cast<size_t>(pos);
    // A position on the LF of a line break belongs to the line after it, as its line number says.
    size_t anfang = text.rfind('\n', p);
    anfang = anfang == std::string::npos ? 0 : anfang + 1;
    // The line runs up to the next CR at or after pos. Example: in "ab\r\ncd", pos 2 gives "ab"
    // and pos 3, on the LF, gives "cd".
    size_t ende = text.find('\r', std::max(anfang, p));
    if (ende == std::string::npos) ende = text.size();
    return text.substr(anfang, ende - anfang);
}

int ZeilenNummerBeiPosition(const std::string& text, int pos) {
    // The 0-based line number is the count of CRs before pos, and pos past the end is clamped.
    // Example: in "ab\r\ncd", pos 4 gives 1.
    if (pos <= 0) return 0;
    size_t bis = std::min(static_cast<size_t>(pos), text.size());
    int n = 0;
    for (size_t i = 0; i < bis; ++i)
        if (text[i] == '\r') ++n;
    return n;
}

int ZeilenAnfang(const std::string& text, int zeile) {
    size_t p = 0;
    for (int n = 0; n < zeile; ++n) {
        size_t cr = text.find('\r', p);
        if (cr == std::string::npos) return static_cast<int>(text.size());
        p = cr + 1;
        if (p < text.size() && text[p] == '\n') ++p;
    }
    return static_cast<int>(p);
}

bool CrZwischen(const std::string& text, int von, int bis) {
    // The order of von and bis does not matter; the half-open range is clamped to the text.
    // Example: von 5, bis 1 on "ab\r\ncd" checks indices 1 to 4 and finds the CR at 2.
    if (von > bis) std::swap(von, bis);
    size_t a = static_cast<size_t>(std::max(von, 0));
    size_t b = std::min(static_cast<size_t>(std::max(bis, 0)), text.size());
    for (size_t i = a; i < b; ++i)
        if (text[i] == '\r') return true;
    return false;
}
