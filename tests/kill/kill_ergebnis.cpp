// velm_kill_ergebnis: writes a large turn result that the sample world in beispiel/ accepts
// (realm 7, every position on its 60 x 30 map), for the kill test of the evaluation. Results of
// different turns differ in every world file they touch: the armies stand one field further east
// each turn, and the treaties, buildings, treasury, messages and rumours name the turn.
#include "GrossesErgebnis.h"
#include "tools/StringTool.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Zahl(const char* text, int von, int bis, int& wert) {
    char* ende = nullptr;
    errno = 0;
    const long n = std::strtol(text, &ende, 10);
    if (errno != 0 || ende == text || *ende != '\0' || n < von || n > bis) return false;
    wert = static_cast<int>(n);
    return true;
}

// A text in the result's DOS code page, as the game writes it.
std::string Dos(const char* utf8) {
    return WinToDos(W(utf8));
}

// The sections after the weeks in the order the reader needs them. The yields, treaties,
// buildings, treasury, messages and rumours name the turn; a treaty with a realm beyond the known
// ones makes the realm file grow.
void Abschnitte(ErgebnisForm& f) {
    const int zug = f.spielzug;
    const std::string z = std::to_string(zug);
    const std::string burg = "Burg Wacht" + z;
    const std::string burgPos = std::to_string(zug % 40 - 20) + "/2";
    std::string& t = f.vorArmeeTabelle;
    t = "\r\nZum Ende des Zuges:\r\n\r\nSichtungen auf eigenem Gebiet:\r\n\r\n";
    t += Dos("Erträge:\r\n[0/0 bst ") + std::to_string(zug % 5 * 20) + "] [1/0 hst 40]\r\n\r\n";
    t += Dos("Verträge:\r\nP: 12\r\nA: 3\r\nA: ") + std::to_string(20 + zug % 80) + "\r\n\r\n";
    t += "Bauwerke des Reiches:\r\n- Hauptstadt Velmburg in 0/0\r\n- " + burg + " in " + burgPos +
         "\r\n\r\n";
    t += Dos("Rüstkapazitäten:\r\n") + burg + ": " + burgPos + " " + std::to_string(10 * zug) +
         " (intakt)\r\n\r\n";
    t += "Reichsschatz : " + std::to_string(1000 * zug) + " Gold\r\n\r\n";
    std::string& s = f.schluss;
    s = Dos("\r\nAbgabe des nächsten Spielzuges bis spätestens zum 0") +
        std::to_string(zug % 9 + 1) + ".08.1997, 18 Uhr!\r\n\r\n";
    s += "Nachricht von Reich 3 (Haldrun):\r\nBotschaft zu Zug " + z + ".\r\nNachricht Ende\r\n";
    s += Dos("Gerüchteküche:\r\nIm Zug ") + z + Dos(" ist alles ruhig.\r\nGerücht Ende\r\n");
}

} // namespace

int main(int argc, char** argv) {
    ErgebnisForm f;
    if (argc != 4 || !Zahl(argv[2], 1, 100000, f.eigeneArmeen) ||
        !Zahl(argv[3], 1, 99999, f.spielzug)) {
        std::fprintf(stderr, "Aufruf: velm_kill_ergebnis DATEI EIGENE_ARMEEN SPIELZUG\n");
        return 2;
    }
    // The sample's capital is field 30/15 of 60 x 30: every X lies on the map (X wraps around),
    // Y stays within the rows 1..28 between the ice at the poles.
    f.spalten = 60;
    f.zeilen = 28;
    f.abstand = 1;
    f.x0 = f.spielzug % 60 - 30;
    f.y0 = -13;
    Abschnitte(f);
    const std::string text = ErgebnisText(f);
    std::FILE* datei = std::fopen(argv[1], "wb");
    const bool ok = datei && std::fwrite(text.data(), 1, text.size(), datei) == text.size();
    if (!datei || std::fclose(datei) != 0 || !ok) {
        std::fprintf(stderr, "FEHLER: %s konnte nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    return 0;
}
