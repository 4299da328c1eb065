// Fuzzes the turn file: the line reader, the full syntax check and the scanners of the game's
// notations on every line; the editor's reader and writer, its positions and searches.
#include "FuzzRahmen.h"
#include "SitzungsAbbild.h"

#include "orders/SpielzugCheck.h"
#include "orders/SpielzugText.h"
#include "tools/ListTool.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"

namespace {
// Applies a scanner to the rest of the line as long as it reads something.
template <class F> void Scanne(std::string s, F lesen) {
    bool err = false;
    for (int i = 0; i < 1000 && !s.empty() && !err; ++i) {
        const size_t vorher = s.size();
        lesen(s, err);
        if (s.size() >= vorher) break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > MaxEingabe) return 0;
    // Own realm 7 with its home at map (10, 6); the fields around it are its own, with a castle
    // at the home field, so that armament orders get past the field checks.
    static GemerkteSitzung gemerkt([](TestSitzung& t) {
        t.Welt(40, 20, 7, 10, 6);
        for (int y = 3; y < 10; ++y)
            for (int x = 6; x < 15; ++x) {
                TFeld f = GetOFeld(x, y);
                f.Reich = 7;
                SetOFeld(x, y, f);
            }
        TFeld heim = GetOFeld(Heimat());
        heim.Bauwerk = Bau::Burg;
        SetOFeld(Heimat(), heim);
    });
    const auto imOrdner = gemerkt.Neu();
    TestSitzung& t = gemerkt.t();
    t.Schreibe("Spielzug", std::string(reinterpret_cast<const char*>(daten), groesse));
    std::vector<std::string> zeilen;
    LoadLines(zeilen, "Spielzug");
    const std::vector<PruefFehler> fehler = PruefeSpielzugAlle(zeilen);
    for (size_t i = 0; i < fehler.size(); ++i) {
        Pruefe(fehler[i].zeile >= 0 && size_t(fehler[i].zeile) < zeilen.size(),
               "a fault outside the text");
        Pruefe(i == 0 || fehler[i].zeile > fehler[i - 1].zeile, "faults out of order");
    }
    const std::optional<PruefFehler> erster = PruefeSpielzug(zeilen);
    Pruefe(erster.has_value() != fehler.empty(), "first fault and all faults disagree");
    for (const std::string& z : zeilen) {
        Scanne(z, [](std::string& s, bool& err) {
            TArmeeId id;
            ReadArmeeId(s, err, id);
        });
        Scanne(z, [](std::string& s, bool& err) {
            TPosition p;
            ReadPos(s, err, p);
        });
        Scanne(z, [](std::string& s, bool& err) {
            uint8_t g, h;
            ReadGelaende(s, g, h, err);
        });
        Scanne(z, [](std::string& s, bool& err) { ReadBauTyp(s, err); });
    }

    // The editor reads the same lines (in its own code page swap) and writes them back so that
    // reading them again gives the same lines.
    std::vector<std::string> editor, wieder;
    Pruefe(LadeSpielzug("Spielzug", editor), "the editor cannot read the turn file");
    Pruefe(editor.size() == zeilen.size(), "the editor reads other lines");
    Pruefe(SpeichereSpielzug(editor, "Kopie"), "the editor cannot write the turn file");
    Pruefe(LadeSpielzug("Kopie", wieder) && wieder == editor, "saved lines read back differently");
    // Positions there and back, the section and line at each, the army line search.
    std::string lf;
    for (size_t i = 0; i < editor.size() && lf.size() < 4096; ++i)
        lf += (i ? "\n" : "") + editor[i];
    const std::string crlf = MitCrLf(lf);
    for (int p = 0; p <= static_cast<int>(lf.size()); p += 1 + static_cast<int>(lf.size()) / 64) {
        const int c = NachCrLf(lf, p);
        Pruefe(c >= 0 && c <= static_cast<int>(crlf.size()), "a position outside the text");
        Pruefe(VonCrLf(lf, c) == p, "positions do not map back");
        AbschnittBeiPosition(crlf, c);
        ZeileBeiPosition(crlf, c);
    }
    for (const std::string& z : editor) {
        std::string s = z;
        bool err = false;
        TArmeeId id;
        ReadArmeeId(s, err, id);
        if (!err) {
            const int p = FindeArmeeZeile(crlf, Abschnitt::Armeen, id);
            Pruefe(p >= -1 && p < static_cast<int>(crlf.size()), "an army line outside the text");
        }
        PositionDerZeile(Abschnitt::Ruestung, z, 14);
        PositionDerZeile(Abschnitt::Bauwerke, z, 14);
    }
    return 0;
}
