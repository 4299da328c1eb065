// Placeholder until the section readers are written.
#include "result/ErgebnisArmeen.h"
void StartArmeen(TErgebnisText&) {}
void LeseWoche(TErgebnisText&, int) {}
void VerlustZeile(int, const std::string&) {}
void ArmeeSichtung(const TPosition&, std::string, int) {}
void AltSichtungen(int) {}
void ClrHelpInfo() {}
void LeseEigeneSichtungen(TErgebnisText&) {}
void LeseArmeeAnzahl(TErgebnisText&) {}
