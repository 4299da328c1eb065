// Placeholder until the section readers are written.
#include "result/ErgebnisReich.h"
void StartZeile(const std::string&) {}
void LeseEndeEreignisse(TErgebnisText&) {}
void LeseRevolte(TErgebnisText&) {}
void LeseErtraege(TErgebnisText&) {}
void LeseVertraege(TErgebnisText&) {}
void LeseRuestkapazitaeten(TErgebnisText&) {}
void LeseKonto(TErgebnisText&) {}
void LeseAbgabe(TErgebnisText&) {}
