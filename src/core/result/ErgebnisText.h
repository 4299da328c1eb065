// A turn result in memory, the one read cursor that every section reader shares, and progress.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TErgebnisText {
    std::string Daten;    // the file's bytes exactly as stored (taken over, not copied)
    bool geladen = false; // false: no text (every read is at the end)
    int32_t LesePos = 0;
    int32_t Groesse = 0;
};

void SetzePos(TErgebnisText& t, int32_t pos);
int32_t HolePos(const TErgebnisText& t);
inline bool TextEnde(const TErgebnisText& t) {
    return !t.geladen || t.LesePos >= t.Groesse || t.LesePos < 0;
}
// The next line: LF ends it, CR is dropped, TAB becomes a blank, DOS letters are converted.
std::string LeseZeile(TErgebnisText& t);
// The same into a string the caller keeps, so that a loop over many lines reuses its memory.
void LeseZeile(TErgebnisText& t, std::string& zeile);
// The same line without a copy where the conversion changes nothing (most lines): the view then
// points into the text, else into puffer. Valid until the next read into puffer and as long as
// the text is unchanged.
std::string_view LeseZeileAnsicht(TErgebnisText& t, std::string& puffer);
// Searches the needle from the start of the last line read; see the cursor rules in the .cpp.
bool SucheText(TErgebnisText& t, const std::string& nadel, std::string& zeile);
bool SucheText(TErgebnisText& t, const std::string& nadel);
void Prozent(int32_t schritt);
