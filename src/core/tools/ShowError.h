// Error reports: the pending input/output error, fatal errors, error boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct FehlerZustand {
    int ioFehler = 0;         // the pending input/output error number; 0 none
    std::string ioDatei;      // the file the pending error happened on ("" when not a file's)
    bool ioSchreiben = false; // ... while writing it
    int letzterFehler = 0;    // the error IOResult took last, with its file: a load that raises
    std::string letzteDatei;  // the number it took says which file it was
    bool letztesSchreiben = false;
    int geworfen = 0;             // a raised input/output error on its way up; 0 none
    std::string geworfenBei;      // what it concerns and what is wrong, in words; "" when unknown
    std::optional<uint8_t> fatal; // a reported fatal error on its way up (its Fatal index)
};

namespace Fatal {
constexpr uint8_t ZuWenigSpeicher = 0, DateiNichtGeoeffnet = 1, IoPrefix = 2;
}

// The exit code of a program that ends because of a fatal error or a failed start-up load.
constexpr int FatalExitCode = 1;

std::string FatalText(uint8_t index);
// The message a fatal error shows: "FEHLER: " and its text.
std::string FatalMeldung(uint8_t index);
// The message a raised input/output error shows: "I/O-Fehler %d", followed, when it is known,
// by what it concerns and what is wrong in words ("I/O-Fehler 2: Ordner /x/y nicht gefunden").
std::string IoFehlerMeldung(int nummer, const std::string& worum = "");
// What is wrong with a file or folder that could not be read, in words ("nicht gefunden").
std::string LeseFehlerText(int nummer);
// Takes the pending error number; reports it when it is not 0: "FEHLER: IO = N", then the file
// and, in words, why it could not be read or written.
void IOCheck();
// Takes the pending error number without a report (for files whose errors are not reported).
int IOResult();
// Reports a fatal error and keeps it pending: the operation that met it fails, and the start-up
// hands it up to the program, which ends without the tear-down. The core never ends the process.
void FatalError(uint8_t index);
// The pending fatal error, if any; NimmFatal also clears it.
std::optional<uint8_t> FatalAnstehend();
std::optional<uint8_t> NimmFatal();
void ErrorBox(const std::string& text);
// A raised input/output error reaches the user as "I/O-Fehler %d".
void MeldeIoFehler(int nummer);

// A raised input/output error: the failing load or save stops and hands the number up to the
// event or start-up step that called it, which reports it (MeldeIoFehler) or ends the program.
// The file of the error is taken along when the file layer recorded it.
void Wirf(int nummer);
// The same for an error whose subject the caller names ("Ordner /x/y", "Datei WELT.DAT") when
// reading it failed.
void WirfBei(int nummer, const std::string& gegenstand);
// The same with the words that follow the number already made ("Armeen.arm: ...").
void WirfMitText(int nummer, const std::string& worum);
// The raised error number (0 none); NimmGeworfen also clears it.
int Geworfen();
int NimmGeworfen();
// The message of the raised error with its subject (IoFehlerMeldung); "" when none is raised.
// Clears it.
std::string NimmGeworfenMeldung();
