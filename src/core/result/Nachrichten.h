// Messages and rumours of a result (the store NACHRICH.DAT), realm names, culture file names.
#pragma once

#include "result/ErgebnisText.h"

#include <string>
#include <vector>

extern const char* const NachrichtenDatei; // "NACHRICH.DAT"

void LeseNachrichten(TErgebnisText& t);
// The stored lines of the k-th message of a sender; false when there is none (the viewer then
// keeps its text).
bool ZeigeNachricht(int absender, int k, bool anAlle, std::vector<std::string>& zeilen);
bool ZeigeGeruecht(int k, std::vector<std::string>& zeilen);
void LeseReiche();
std::string KulturDateiName(int reich);
