// What one hex field holds, and the game's terrain and height vocabulary.
#include "world/Definitionen.h"

#include "tools/Logfile.h"
#include "tools/StringTool.h"

#include <vector>

namespace {
// An empty string that lives for the whole program, returned by reference for any number outside a
// table.
const std::string Leer;

// The table is built on the first call, and cells without a code stay empty. Water terrains have
// codes only at height 0. Land terrains use heights 1..3, so Ebene gets "tla", "hla" and "bla".
// Eis has a code only at height 1, Vulkan only at 2, and Unbekannt only at HoeheRand.
const std::array<std::array<std::string, HoehenAnzahl>, GelaendeAnzahl>& Codes() {
    static const auto tabelle = [] {
        std::array<std::array<std::string, HoehenAnzahl>, GelaendeAnzahl> t{};
        t[Gel::Wasser][0] = "was";
        t[Gel::Tiefsee][0] = "tse";
        t[Gel::Strudel][0] = "str";
        t[Gel::Riff][0] = "rif";
        const char* land[][3] = {{"tla", "hla", "bla"},
                                 {"twa", "hwa", "bwa"},
                                 {"tst", "hst", "bst"},
                                 {"tws", "hws", "bws"}};
        // Relies on Ebene..Wueste being the consecutive numbers 4..7; the loop at 704 relies on
        // Eiswueste..Dschungel being 10..12 in the same way.
        for (int g = 0; g < 4; ++g)
            for (int h = 0; h < 3; ++h) t[Gel::Ebene + g][h + 1] = land[g][h];
        t[Gel::Eis][1] = "eis";
        t[Gel::Vulkan][2] = "vul";
        const char* rest[][3] = {
            {"tew", "hew", "bew"}, {"tsu", "hsu", "bsu"}, {"tds", "hds", "bds"}};
        for (int g = 0; g < 3; ++g)
            for (int h = 0; h < 3; ++h) t[Gel::Eiswueste + g][h + 1] = rest[g][h];
        t[Gel::Unbekannt][HoeheRand] = "???";
        return t;
    }();
    return tabelle;
}
} // namespace

const std::string& GelaendeName(int gelaende) {
    static const std::array<std::string, GelaendeAnzahl> namen = {
        "Wasser",   "Tiefsee", "Strudel", "Riff",        "Ebene", "Wald",      "Steppe",
        W("Wüste"), "Eis",     "Vulkan",  W("Eiswüste"), "Sumpf", "Dschungel", "Unbekannt"};
    return gelaende >= 0 && gelaende < GelaendeAnzahl ? namen[gelaende] : Leer;
}

const std::string& HoehenName(int hoehe) {
    static const std::array<std::string, HoehenAnzahl> namen = {
        W("Meereshöhe"), "Tiefland", "Hochland", "Bergland",    "Gebirge",
        "Luft 1",        "Luft 2",   "Luft 3",   W("Höhe Rand")};
    return hoehe >= 0 && hoehe < HoehenAnzahl ? namen[hoehe] : Leer;
}

const std::string& GelaendeCode(int gelaende, int hoehe) {
    if (gelaende < 0 || gelaende >= GelaendeAnzahl || hoehe < 0 || hoehe >= HoehenAnzahl)
        return Leer;
    return Codes()[gelaende][hoehe];
}

// Parses a view of s, then erases from s as many leading characters as the view lost. If four were
// consumed, the first four characters of s go.
void ReadGelaende(std::string& s, uint8_t& gelaende, uint8_t& hoehe, bool& err) {
    std::string_view v = s;
    ReadGelaende(v, gelaende, hoehe, err);
    s.erase(0, s.size() - v.size());
}

void ReadGelaende(std::string_view& s, uint8_t& gelaende, uint8_t& hoehe, bool& err) {
    // On every failure the outputs stay at Unbekannt and HoeheRand, with err set.
    err = false;
    gelaende = Gel::Unbekannt;
    hoehe = HoeheRand;
    std::string_view wort;
    ReadWord(s, err, wort);
    if (err) return;
    if (wort.size() == 3) {
        // The codes of heights 0..3 in search order (terrain by terrain, height by height); the
        // first equal one wins, as a walk over the table would find it. The three bytes of a
        // code are its key in a table of every three-byte word that is a code.
        struct Eintrag {
            uint32_t schluessel;
            uint8_t g, h;
        };
        // Packs the three bytes into the low 24 bits, first byte lowest, so each three-byte word
        // gets its own key.
        auto schluessel = [](std::string_view c) {
            return uint32_t(static_cast<unsigned char>(c[0])) |
                   (uint32_t(static_cast<unsigned char>(c[1])) << 8) |
                   (uint32_t(static_cast<unsigned char>(c[2])) << 16);
        };
        // Built once on the first call, giving at most 27 entries. A code already in the list is
        // skipped, so the earlier terrain and height keep it.
        static const std::vector<Eintrag> suche = [&] {
            std::vector<Eintrag> v;
            for (int g = 0; g < GelaendeAnzahl; ++g)
                for (int h = 0; h <= 3; ++h) {
                    const std::string& c = Codes()[g][h];
                    if (c.size() != 3) continue;
                    const uint32_t k = schluessel(c);
                    bool schonDa = false;
                    for (const Eintrag& e : v) schonDa = schonDa || e.schluessel == k;
                    if (!schonDa)
                        v.push_back({k, static_cast<uint8_t>(g), static_cast<uint8_t>(h)});
                }
            return v;
        }();
        const uint32_t k = schluessel(wort);
        for (const Eintrag& e : suche)
            if (e.schluessel == k) {
                gelaende = e.g;
                hoehe = e.h;
                return;
            }
    }
    err = true;
}

void LogFeld(uint8_t quelle, const TFeld& f) {
    // Every field access logs a field: while the log is closed this must not build its texts.
    if (!LogAktiv(quelle)) return;
    // Only terrain, height, yield and realm are logged; the other members of the field are not.
    const std::pair<const char*, int32_t> zeilen[] = {{"Feld.Gelaende : ", f.Gelaende},
                                                      {"Feld.Hoehe    : ", f.Hoehe},
                                                      {"Feld.Ertrag   : ", f.Ertrag},
                                                      {"Feld.Reich    : ", f.Reich}};
    for (const auto& [text, wert] : zeilen) {
        LogStr(quelle, text);
        LogInt(quelle, wert);
        LogNewLine(quelle);
    }
}
