// The realm reports of a result: start-of-turn changes, end-of-turn events, revolt, yields,
// treaties, buildings and capacities, treasury, account and deadline.
#pragma once

#include "result/ErgebnisText.h"

#include <string>

void StartZeile(const std::string& zeile);
void LeseEndeEreignisse(TErgebnisText& t);
void LeseRevolte(TErgebnisText& t);
void LeseErtraege(TErgebnisText& t);
void LeseVertraege(TErgebnisText& t);
void LeseRuestkapazitaeten(TErgebnisText& t);
void LeseKonto(TErgebnisText& t);
void LeseAbgabe(TErgebnisText& t);
