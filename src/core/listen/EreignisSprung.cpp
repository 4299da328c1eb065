// Where a double click on an event line jumps: the army it names, or else the field it names.
#include "listen/EreignisSprung.h"

#include "tools/StringTool.h"

namespace {
// Reads a designation at the start of text (consuming it), or else after the first of the
// given words; false when none can be read.
bool LeseArmee(std::string& text, TArmeeId& id) {
    bool err = false;
    std::string s = text;
    ReadArmeeId(s, err, id);
    if (!err) {
        text = s;
        return true;
    }
    static const std::string woerter[] = {W("für"), "Karawane", "mit"};
    for (const std::string& wort : woerter) {
        std::string rest;
        if (!ExtractAfter(wort, text, rest)) continue;
        ReadArmeeId(rest, err, id);
        if (!err) return true;
    }
    return false;
}

bool LesePosition(std::string& text, TPosition& p) {
    bool err = false;
    std::string s = text;
    ReadPos(s, err, p);
    if (!err) {
        text = s;
        return true;
    }
    for (const char* wort : {"Feld", "von"}) {
        std::string rest;
        if (!ExtractAfter(wort, text, rest)) continue;
        ReadPos(rest, err, p);
        if (!err) return true;
    }
    return false;
}
} // namespace

std::optional<EreignisZiel> EreignisSprung(const std::string& ereignis, int woche) {
    std::string text = ereignis;
    SkipBlanks(text);
    const std::string kopie = text;
    while (text.size() > 3) {
        EreignisZiel ziel;
        if (LeseArmee(text, ziel.id)) {
            ArmeePos(ziel.id, woche, ziel.pos);
            if (HatFeld(ziel.pos)) {
                ziel.istArmee = true;
                return ziel;
            }
        }
        if (!text.empty()) text.erase(0, 1);
    }
    text = kopie;
    if (text.find('/') == std::string::npos) return std::nullopt;
    while (text.size() > 3) {
        EreignisZiel ziel;
        if (LesePosition(text, ziel.pos) && HatFeld(ziel.pos)) return ziel;
        if (!text.empty()) text.erase(0, 1);
    }
    return std::nullopt;
}
