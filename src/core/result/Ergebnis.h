// The evaluation of a turn result, and the result key store ERGEBNIS.DAT with its week events.
#pragma once

#include "result/ErgebnisText.h"
#include "result/ErgebnisZustand.h"
#include "tools/Schreibsatz.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern const char* const ErgebnisDatei; // "ERGEBNIS.DAT"
// The largest store (ERGEBNIS.DAT, NACHRICH.DAT) the viewers read: room for the store of the
// largest result the evaluation takes (64 MB), with CR LF line ends and the marks of its lines.
constexpr size_t MaxSpeicherGroesse = size_t(256) << 20;

// Evaluates the result file; false when it does not exist (the message has been shown).
[[nodiscard]] bool LeseErgebnis(const std::string& dateiName);
// The evaluation of a result already in memory (dateiName is what ERGEBNIS.DAT records). Every
// file it writes goes into the bound write set, or into one of its own that it commits at the end;
// false (with the message shown) when a write failed: then no file of the world has changed.
[[nodiscard]] bool LeseErgebnisText(const std::string& dateiName, TErgebnisText t);
// "FEHLER: <file>: <reason>. Die Auswertung wurde abgebrochen, ..."
std::string AuswertungsFehlerText(const SatzFehler& fehler);
void SpielerInfo1(TErgebnisText& t);
void SpielerInfo2(TErgebnisText& t);
void KopiereEreignisse(TErgebnisText& t, int woche, const std::string& endText);
void SetzeWert(const std::string& schluessel, const std::string& wert);
std::string HoleWert(const std::string& schluessel);
// The event lines of a week, unwrapped; false when the week has no section (the list then keeps
// what it showed).
[[nodiscard]] bool ZeigeEreignisse(int woche, std::vector<std::string>& zeilen);
const TSpielerInfo& SpielerInfo();

// Lines of the program's store files (ERGEBNIS.DAT, NACHRICH.DAT) that begin with "#$" are
// control lines. A text line of a result that begins with "#$" is stored with a "#" after the
// "#$", so that it never reads back as a key or an entry header, and is given back unchanged.
bool IstSteuerZeile(const std::string& zeile);
std::string AlsTextZeile(const std::string& zeile); // for writing a text line
std::string AusTextZeile(const std::string& zeile); // for reading a text line back

// Appending to ERGEBNIS.DAT: one open file for the readers that copy lines.
class ErgebnisAnhang {
public:
    ErgebnisAnhang();
    ~ErgebnisAnhang();
    ErgebnisAnhang(const ErgebnisAnhang&) = delete;
    ErgebnisAnhang& operator=(const ErgebnisAnhang&) = delete;
    void Steuer(const std::string& zeile); // a "#$" line
    void Text(const std::string& zeile);   // a text line (protected as above)

private:
    std::FILE* f_;
};
