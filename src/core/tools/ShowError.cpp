// Error reports: the pending input/output error, fatal errors, error boxes.
#include "tools/ShowError.h"

#include <cerrno>

#include "tools/Datei.h"
#include "tools/Dienste.h"
#include "tools/Schreibsatz.h"
#include "tools/StringTool.h"

// Maps a Fatal index to its text. Any index other than the three named ones gives "", so
// FatalMeldung then shows only "FEHLER: ".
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

// Takes the pending number and clears it, so a second call returns 0. A nonzero number is kept
// with its file and direction in the letzt… fields, where Wirf finds them when a load raises that
// same number after taking it.
int IOResult() {
    FehlerZustand& f = AktDienste().fehler;
    const int nr = f.ioFehler;
    f.ioFehler = 0;
    if (nr != 0) {
        f.letzterFehler = nr;
        f.letzteDatei = std::move(f.ioDatei);
        f.letztesSchreiben = f.ioSchreiben;
    }
    // Runs whether or not there was an error: after the move ioDatei is valid but unspecified, and
    // clearing it leaves no file name behind that outlives its error.
    f.ioDatei.clear();
    return nr;
}

namespace {
// Why a file could not be written, in words.
std::string SchreibFehlerText(int nummer) {
    switch (nummer) {
    case ENOENT:
        return "der Ordner fehlt";
    case EINVAL:
        return W("ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder Ähnliches) oder der Name "
                 "ist ungültig");
    case IoNr::SchreibFehler:
        return W("die Daten ließen sich nicht vollständig schreiben");
    case IoNr::NichtOffen:
        return W("sie ließ sich nicht öffnen");
    default:
        return FehlerGrund(nummer);
    }
}

// Why, when no file is known.
std::string OhneDateiText(int nummer) {
    switch (nummer) {
    case IoNr::LesenHinterEnde:
        return W("Lesen über das Ende der Datei hinaus");
    case IoNr::SchreibFehler:
        return "Schreibfehler";
    case IoNr::ZahlFormat:
        return "fehlerhafte Zahl";
    default:
        return FehlerGrund(nummer);
    }
}
} // namespace

void IOCheck() {
    const FehlerZustand& f = AktDienste().fehler;
    // File and direction are copied first, because IOResult below moves and clears ioDatei.
    const std::string datei = f.ioDatei;
    const bool schreiben = f.ioSchreiben;
    int nr = IOResult();
    if (nr == 0) return;
    // The number as the game's tools showed it, then which file and why.
    std::string grund;
    if (!datei.empty())
        grund = schreiben ? "Datei " + datei +
                                " konnte nicht geschrieben werden: " + SchreibFehlerText(nr)
                          : "Datei " + datei + " " + LeseFehlerText(nr);
    else if (nr != IoNr::NichtOffen) // its own sentence follows
        grund = OhneDateiText(nr);
    // FatalText(IoPrefix) supplies "IO =", so the message begins, for example, "FEHLER: IO = 103".
    // The reason follows after ": " only when one was found.
    std::string text = "FEHLER: " + FatalText(Fatal::IoPrefix) + " " + std::to_string(nr);
    if (!grund.empty()) text += ": " + grund;
    // Only number 103 gets this extra sentence, set off by two carriage returns.
    if (nr == 103) text += "\r\r" + W("Datei konnte nicht geöffnet werden!");
    AktDienste().ui->Meldung(text);
}

std::string FatalMeldung(uint8_t index) {
    return "FEHLER: " + FatalText(index);
}

std::string IoFehlerMeldung(int nummer, const std::string& worum) {
    std::string text = "I/O-Fehler " + std::to_string(nummer);
    // An empty worum gives the bare "I/O-Fehler N"; otherwise ": " and the words follow.
    if (!worum.empty()) text += ": " + worum;
    return text;
}

// The text follows a subject, as WirfBei builds it. EACCES and EPERM share one text. Any other
// number falls back to FehlerGrund in parentheses.
std::string LeseFehlerText(int nummer) {
    switch (nummer) {
    case ENOENT:
        return "nicht gefunden";
    case EACCES:
    case EPERM:
        return "nicht lesbar (keine Berechtigung)";
    case ENOTDIR:
        return "nicht gefunden (ein Teil des Pfades ist kein Ordner)";
    case EISDIR:
        return "ist ein Ordner";
    case EINVAL:
        return W("ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder Ähnliches)");
    case EFBIG:
        return W("ist zu groß für diese Art Datei");
    case IoNr::LesenHinterEnde:
        return W("ist unvollständig: sie endet mitten in einem Eintrag");
    case IoNr::ZahlFormat:
        return W("enthält eine fehlerhafte Zahl");
    case IoNr::NichtOffen:
        return W("konnte nicht geöffnet werden");
    default:
        return "nicht lesbar (" + FehlerGrund(nummer) + ")";
    }
}

// The message is shown on every call. Only the first index is kept, and it stays until NimmFatal
// resets it; later indexes are shown but not kept.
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

// Number 0 is raised as NichtOffen. The file is matched by number alone: first against the pending
// error, then against the one IOResult took last. With neither match the error carries no subject.
// A write failure gets "Datei X: " and FehlerGrund. A read failure goes through WirfBei, which
// adds LeseFehlerText.
void Wirf(int nummer) {
    const FehlerZustand& f = AktDienste().fehler;
    const int nr = nummer ? nummer : IoNr::NichtOffen;
    std::string datei;
    bool schreiben = false;
    if (f.ioFehler == nr) {
        datei = f.ioDatei;
        schreiben = f.ioSchreiben;
    } else if (f.letzterFehler == nr) {
        datei = f.letzteDatei;
        schreiben = f.letztesSchreiben;
    }
    if (datei.empty())
        WirfBei(nr, "");
    else if (schreiben)
        WirfMitText(nr, "Datei " + datei + ": " + FehlerGrund(nr));
    else
        WirfBei(nr, "Datei " + datei);
}

// An empty subject gives empty words, so IoFehlerMeldung later shows only the number. Otherwise
// the subject and the reason are joined by a blank, for example "Datei WELT.DAT nicht gefunden".
void WirfBei(int nummer, const std::string& gegenstand) {
    WirfMitText(nummer,
                gegenstand.empty() ? std::string() : gegenstand + " " + LeseFehlerText(nummer));
}

void WirfMitText(int nummer, const std::string& worum) {
    FehlerZustand& f = AktDienste().fehler;
    // The number travels up as raised; it must not be reported a second time by IOCheck.
    f.ioFehler = 0;
    f.ioDatei.clear();
    f.letzterFehler = 0;
    f.letzteDatei.clear();
    // Only the first raised error is kept until NimmGeworfen. A later one still clears the pending
    // state above, but its number and words are dropped. Zero becomes NichtOffen because geworfen
    // 0 means none.
    if (f.geworfen == 0) {
        f.geworfen = nummer ? nummer : IoNr::NichtOffen;
        f.geworfenBei = worum;
    }
}

int Geworfen() {
    return AktDienste().fehler.geworfen;
}

int NimmGeworfen() {
    FehlerZustand& f = AktDienste().fehler;
    const int nr = f.geworfen;
    f.geworfen = 0;
    f.geworfenBei.clear();
    return nr;
}

std::string NimmGeworfenMeldung() {
    // Copied before NimmGeworfen clears geworfenBei.
    const std::string bei = AktDienste().fehler.geworfenBei;
    const int nr = NimmGeworfen();
    return nr ? IoFehlerMeldung(nr, bei) : std::string();
}
