// Placeholder until the section readers are written.
#include "result/Nachrichten.h"
const char* const NachrichtenDatei = "NACHRICH.DAT";
void LeseNachrichten(TErgebnisText&) {}
bool ZeigeNachricht(int, int, bool, std::vector<std::string>&) {
    return false;
}
bool ZeigeGeruecht(int, std::vector<std::string>&) {
    return false;
}
void LeseReiche() {}
std::string KulturDateiName(int) {
    return "";
}
