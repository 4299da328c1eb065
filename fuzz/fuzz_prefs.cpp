// Fuzzes the window layout file VelmHelp.cfg: every window's place on screens of several sizes,
// then the places written back by the exit and read again.
// Input: the file VelmHelp.cfg.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "app/VelmPrefs.h"
#include "tools/StringTool.h"

#include <array>
#include <climits>
#include <set>

namespace {

// The place must lie on the screen as far as it can: left and top not negative, and the right
// or bottom edge inside the screen unless the window stands at the edge already. Width and
// height are never changed by the screen.
void PruefePlatz(const TFensterPlatz& p, const TFensterPlatz& ohneSchirm, int32_t breite,
                 int32_t hoehe) {
    Pruefe(p.Left >= 0 && p.Top >= 0, "a window place off the screen's top or left");
    Pruefe(p.Left == 0 || int64_t(p.Left) + p.Width <= breite, "a window beyond the right edge");
    Pruefe(p.Top == 0 || int64_t(p.Top) + p.Height <= hoehe, "a window beyond the bottom edge");
    Pruefe(p.Width == ohneSchirm.Width && p.Height == ohneSchirm.Height &&
               p.ClientWidth == ohneSchirm.ClientWidth && p.ClientHeight == ohneSchirm.ClientHeight,
           "the screen changed a window's size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    static GemerkteSitzung gemerkt([](TestSitzung&) {});
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    const std::string cfg(reinterpret_cast<const char*>(daten), groesse);
    t.Schreibe(PrefsDatei, cfg);

    const TFensterPlatz vorgabe{10, 20, 300, 200, 292, 170};
    constexpr std::array<std::array<int32_t, 2>, 4> schirme = {
        {{1280, 1024}, {640, 480}, {0, 0}, {INT32_MAX, INT32_MAX}}};

    // The names of the program's windows, and whatever the file names as a window, and a few
    // names no window has.
    std::vector<std::string> namen = FensterNamen();
    for (const char* n : {"", "main", "WIN", "Karte "}) namen.push_back(n);
    for (size_t von = 0; von < cfg.size() && namen.size() < 40;) {
        size_t ende = cfg.find('\n', von);
        if (ende == std::string::npos) ende = cfg.size();
        std::string zeile = cfg.substr(von, ende - von);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        bool err = false;
        std::string wort;
        ReadWord(zeile, err, wort);
        ReadWord(zeile, err, wort);
        if (!err) namen.push_back(wort);
        von = ende + 1;
    }

    // Reading the place reads the whole file: a name the file repeats is asked once, and each
    // name is read once and put on every screen.
    {
        std::set<std::string> gesehen;
        size_t n = 0;
        for (const std::string& name : namen)
            if (gesehen.insert(name).second) namen[n++] = name;
        namen.resize(n);
    }

    std::vector<TFensterPlatz> plaetze;
    for (size_t i = 0; i < namen.size(); ++i) {
        const TFensterPlatz gespeichert = GespeicherterFensterPlatz(namen[i], vorgabe);
        // On a screen as large as can be, nothing needs to move (unless the place reaches
        // beyond the largest coordinate).
        const TFensterPlatz frei = PlatzAufSchirm(gespeichert, INT32_MAX, INT32_MAX);
        for (const auto& s : schirme) {
            const TFensterPlatz p = PlatzAufSchirm(gespeichert, s[0], s[1]);
            PruefePlatz(p, frei, s[0], s[1]);
            // The exit keeps the places the program's windows had on the first screen.
            if (s == schirme.front() && i < FensterNamen().size()) plaetze.push_back(p);
        }
        // What a window asks is the stored place put on its screen.
        if (i == namen.size() - 1)
            Pruefe(HoleFensterPlatz(namen[i], vorgabe, schirme[0][0], schirme[0][1]) ==
                       PlatzAufSchirm(gespeichert, schirme[0][0], schirme[0][1]),
                   "a window's place is not its stored place on its screen");
    }

    // The exit writes the places anew, "Main" first; each reads back as written.
    for (size_t i = 0; i < plaetze.size(); ++i) SichereFensterPlatz(FensterNamen()[i], plaetze[i]);
    const TFensterPlatz anders{1, 2, 3, 4, 5, 6};
    for (size_t i = 0; i < plaetze.size(); ++i)
        Pruefe(HoleFensterPlatz(FensterNamen()[i], anders, INT32_MAX, INT32_MAX) == plaetze[i],
               "a window place does not read back as written");
    std::string erwartet = "; VelmHelp Preferences\r\n";
    for (size_t i = 0; i < plaetze.size(); ++i) {
        const TFensterPlatz& p = plaetze[i];
        erwartet += "WIN " + FensterNamen()[i];
        for (int32_t v : {p.Left, p.Top, p.Width, p.Height, p.ClientWidth, p.ClientHeight})
            erwartet += " " + std::to_string(v);
        erwartet += "\r\n";
    }
    Pruefe(t.Lies(PrefsDatei) == erwartet, "VelmHelp.cfg is not written as expected");
    return 0;
}
