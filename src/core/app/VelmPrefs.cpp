// The window places in VelmHelp.cfg: read when a window is shown, written anew at the exit.
#include "app/VelmPrefs.h"

#include "app/Sitzung.h"
#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"

#include <cerrno>
#include <cstdio>

const char* const PrefsDatei = "VelmHelp.cfg";

namespace {
// Replaces the layout file with text, all or nothing (a temporary file renamed over it); a failure
// leaves its error number pending for IOCheck, naming the file.
void SchreibeDatei(const std::string& text) {
    SchreibDatei f(PrefsDatei);
    if (f.Schreiben(text)) f.Schliessen();
}

std::string PlatzZeile(const std::string& name, const TFensterPlatz& p) {
    std::string zeile = "WIN " + name;
    for (int32_t wert : {p.Left, p.Top, p.Width, p.Height, p.ClientWidth, p.ClientHeight})
        zeile += " " + std::to_string(wert);
    return zeile + "\r\n";
}

const char* const PrefsKopf = "; VelmHelp Preferences\r\n";

// The layout of thirteen windows takes a few hundred bytes; a file of more than a mebibyte is
// no layout file, and the windows keep their default places.
constexpr int64_t PrefsGrenze = 1024 * 1024;
} // namespace

const std::vector<std::string>& FensterNamen() {
    static const std::vector<std::string> namen = {
        "Main", "Karte", "Armee", "Info", "Spielzug", "Kultur", "Nachricht", "Geruecht", "Bauwerk"};
    return namen;
}

TFensterPlatz GespeicherterFensterPlatz(const std::string& name, const TFensterPlatz& vorgabe) {
    TFensterPlatz p = vorgabe;
    std::string inhalt;
    const int nr = LeseGanzeDatei(PrefsDatei, inhalt, PrefsGrenze);
    // No file, or none that could be a layout file: the default place, without a message. A file
    // that is there but cannot be read is named.
    if (nr != 0) {
        if (nr != ENOENT && nr != ENOTDIR && nr != EISDIR && nr != EFBIG)
            MerkeLeseFehler(nr, PrefsDatei);
        IOCheck();
        return p;
    }
    // Lines end at LF, a CR before it is dropped; the last line may lack its line end.
    std::string zeile;
    for (size_t von = 0; NaechsteZeile(inhalt, von, zeile);) {
        if (zeile.empty() || zeile[0] == ';') continue;
        bool err = false;
        std::string wort;
        ReadWord(zeile, err, wort);
        if (err || wort != "WIN") continue;
        ReadWord(zeile, err, wort);
        if (err || wort != name) continue;
        int32_t* werte[6] = {&p.Left, &p.Top, &p.Width, &p.Height, &p.ClientWidth, &p.ClientHeight};
        for (int32_t* w : werte) *w = ReadInt(zeile, err);
    }
    return p;
}

TFensterPlatz PlatzAufSchirm(TFensterPlatz p, int32_t bildschirmBreite, int32_t bildschirmHoehe) {
    if (int64_t(bildschirmBreite) < int64_t(p.Left) + p.Width) p.Left = bildschirmBreite - p.Width;
    if (int64_t(bildschirmHoehe) < int64_t(p.Top) + p.Height) p.Top = bildschirmHoehe - p.Height;
    if (p.Left < 0) p.Left = 0;
    if (p.Top < 0) p.Top = 0;
    return p;
}

TFensterPlatz HoleFensterPlatz(const std::string& name, const TFensterPlatz& vorgabe,
                               int32_t bildschirmBreite, int32_t bildschirmHoehe) {
    return PlatzAufSchirm(GespeicherterFensterPlatz(name, vorgabe), bildschirmBreite,
                          bildschirmHoehe);
}

void SichereFensterPlatz(const std::string& name, const TFensterPlatz& p) {
    // "Main" starts the file anew; every other window adds its line to what is there. Each write
    // replaces the whole file, so that a failure or a crash never leaves half a file.
    std::string text;
    if (name == "Main") {
        text = PrefsKopf;
    } else {
        if (LeseGanzeDatei(PrefsDatei, text, PrefsGrenze) != 0) return;
    }
    SchreibeDatei(text + PlatzZeile(name, p));
    IOCheck();
}

void SichereFensterPlaetze(const std::vector<std::pair<std::string, TFensterPlatz>>& plaetze) {
    std::string text = PrefsKopf;
    for (const auto& [name, p] : plaetze) text += PlatzZeile(name, p);
    SchreibeDatei(text);
    IOCheck();
}
