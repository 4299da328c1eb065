// The weekly army sightings of a result: start armies, weeks 1..13, end-of-turn army table.
#pragma once

#include "result/ErgebnisText.h"
#include "world/Werkzeug.h"

#include <string>
#include <string_view>

void StartArmeen(TErgebnisText& t);
void LeseWoche(TErgebnisText& t, int woche);
void VerlustZeile(int woche, const std::string& zeile);
void ArmeeSichtung(const TPosition& pos, std::string_view zeile, int woche);
void AltSichtungen(int woche);
void ClrHelpInfo();
void LeseEigeneSichtungen(TErgebnisText& t);
void LeseArmeeAnzahl(TErgebnisText& t);
