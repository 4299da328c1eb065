// Error reports: the pending input/output error, fatal errors, error boxes.
#include "tools/ShowError.h"

#include "tools/Datei.h"
#include "tools/Dienste.h"
#include "tools/StringTool.h"

std::string FatalText(uint8_t index) {
    switch (index) {
    case Fatal::ZuWenigSpeicher:
        return "Zu wenig Speicher";
    case Fatal::DateiNichtGeoeffnet:
        return W("Datei konnte nicht geöffnet werden");
    case Fatal::IoPrefix:
        return "IO =";
    default:
        return "";
    }
}

int IOResult() {
    int nr = AktDienste().fehler.ioFehler;
    AktDienste().fehler.ioFehler = 0;
    return nr;
}

void IOCheck() {
    int nr = IOResult();
    if (nr == 0) return;
    std::string text = "FEHLER: " + FatalText(Fatal::IoPrefix) + " " + std::to_string(nr);
    if (nr == 103) text += "\r\r" + W("Datei konnte nicht geöffnet werden!");
    AktDienste().ui->Meldung(text);
}

std::string FatalMeldung(uint8_t index) {
    return "FEHLER: " + FatalText(index);
}

std::string IoFehlerMeldung(int nummer) {
    return "I/O-Fehler " + std::to_string(nummer);
}

void FatalError(uint8_t index) {
    AktDienste().ui->Meldung(FatalMeldung(index));
    // The first fatal error is the one the program ends with.
    std::optional<uint8_t>& fatal = AktDienste().fehler.fatal;
    if (!fatal) fatal = index;
}

std::optional<uint8_t> FatalAnstehend() {
    return AktDienste().fehler.fatal;
}

std::optional<uint8_t> NimmFatal() {
    std::optional<uint8_t> f = AktDienste().fehler.fatal;
    AktDienste().fehler.fatal.reset();
    return f;
}

void ErrorBox(const std::string& text) {
    AktDienste().ui->Meldung("FEHLER: " + text);
}

void MeldeIoFehler(int nummer) {
    AktDienste().ui->Meldung(IoFehlerMeldung(nummer));
}

void Wirf(int nummer) {
    // The number travels up as raised; it must not be reported a second time by IOCheck.
    AktDienste().fehler.ioFehler = 0;
    if (AktDienste().fehler.geworfen == 0)
        AktDienste().fehler.geworfen = nummer ? nummer : IoNr::NichtOffen;
}

int Geworfen() {
    return AktDienste().fehler.geworfen;
}

int NimmGeworfen() {
    int nr = AktDienste().fehler.geworfen;
    AktDienste().fehler.geworfen = 0;
    return nr;
}
