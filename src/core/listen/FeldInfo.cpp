// The field information: a one-line summary of a field and its list of edges and building.
#include "listen/FeldInfo.h"

#include "tools/Logfile.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/Definitionen.h"
#include "world/WeltZustand.h"

#include <cstdio>

namespace {
// Gives six characters, one per side: side i (1..6) sets character i-1 to zeichen, and the others
// stay '-'. Example: sides 1 and 4 with 'S' give "S--S--".
std::string SeitenText(TSeiten s, char zeichen) {
    std::string t(6, '-');
    for (int i = 1; i <= 6; ++i)
        if (HatSeite(s, i)) t[static_cast<size_t>(i - 1)] = zeichen;
    return t;
}

// Formats into a fixed 256-byte buffer, so longer results are cut off.
template <typename... A> std::string Format(const char* f, A... a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}
} // namespace

FeldInfoText PosInfoText(const TPosition& pos) {
    Log(LogQuelle::Information, "PosInfo");
    // Built once. The armament entry is a format string that is passed to Format below.
    static const std::string strasse = W("Straße : "), fluss = W("Fluß   : "),
                             bruecke = W("Brücke : "), ruestung = W("Rüstung : %6d");
    FeldInfoText info;
    const TFeld f = GetOFeld(pos);
    auto& z = info.zeilen;
    z.push_back(strasse + SeitenText(f.Strasse, 'S'));
    z.push_back(fluss + SeitenText(f.Fluss, 'F'));
    z.push_back(bruecke + SeitenText(f.Bruecke, 'B'));
    z.push_back("Wall   : " + SeitenText(f.Wall, 'W'));
    z.push_back(f.Gesegnet ? "------ gesegnet ------" : "----------------------");
    // The building and condition lines appear only when the field has a building, and the
    // condition only when it is nonzero.
    if (f.Bauwerk != 0) {
        z.push_back("Bauwerk : " + BauwerkName(f.Bauwerk));
        if (f.Zustand != 0) z.push_back("Zustand : " + ZustandName(f.Zustand));
    }
    TBauwerk rec;
    PosBauwerk(pos, rec);
    std::string bauText = "   ";
    // A record position with a field means PosBauwerk found a record for pos. Only then does the
    // summary show a building code; otherwise it shows three blanks.
    if (rec.Pos.X != KeinFeld) {
        bauText = BauwerkCode(f.Bauwerk);
        // A record type that differs from the field's building shows as new construction on an
        // empty field and as conversion otherwise.
        if (rec.Typ != f.Bauwerk)
            z.push_back((f.Bauwerk == 0 ? "Neubau  : " : "UmBau   : ") + BauwerkName(rec.Typ));
        z.push_back("Name    : " + rec.Name);
        if (rec.Bauzeit > 0) {
            z.push_back(Format("Bauzeit : %d", rec.Bauzeit));
            // Aufbau is added when the record's type equals its NeuBau value.
            if (rec.Typ == rec.NeuBau) z.push_back("   Aufbau");
        }
        // Armament is shown only for an own field with a standing building, and a gate code only
        // when it is positive.
        if (f.Reich == AktWelt().programm.EigenesReich && f.Bauwerk != 0)
            z.push_back(Format(ruestung.c_str(), rec.Ruestung));
        if (f.Bauwerk == Bau::Weltentor && rec.WTOCode > 0)
            z.push_back(Format("WTO Code: %6d", rec.WTOCode));
    }
    const TPosition gezeigt = AnzeigePos(pos);
    // Uses the same layout as the map info line, but without the condition character.
    info.kurz = Format("%3d/%3d %s %3d%% %s %2d %s", gezeigt.RelX, gezeigt.RelY,
                       GelaendeCode(f.Gelaende, f.Hoehe).c_str(), f.Ertrag, bauText.c_str(),
                       f.Reich, f.Gesegnet ? "S" : " ");
    return info;
}
