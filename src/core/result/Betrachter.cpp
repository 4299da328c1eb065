// What the message, rumour, culture and treaty viewers show.
#include "result/Betrachter.h"

#include "result/Ergebnis.h"
#include "result/Nachrichten.h"
#include "tools/Datei.h"
#include "tools/ListTool.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"
#include "world/WeltZustand.h"

#include <algorithm>

namespace {
// The highest sender number NachrichtAbsender probes for, starting from 0.
constexpr int MaxAbsender = 100;

// Chooses which value HoleWert reads as the message index: "AN_ALLE" for messages to all, else
// "NACHRICHTEN".
std::string IndexSchluessel(bool anAlle) {
    return anAlle ? "AN_ALLE" : "NACHRICHTEN";
}

// Reads a whole number at the front of the text (after blanks); none when there is none. A
// number beyond the realms counts as unreadable, so that no label reaches a realm by overflow.
std::optional<int> Nummer(std::string s) {
    SkipBlanks(s);
    bool err = false;
    const int32_t n = ReadInt(s, err);
    if (err) return std::nullopt;
    return n;
}
} // namespace

std::string ReichLabel(int reich) {
    const std::string label = "Reich " + std::to_string(reich);
    // The name is added only when ReichImBereich accepts the number and the realm's Nummer is
    // above 0; otherwise the label is just "Reich N".
    if (ReichImBereich(reich) && Reich(reich).Nummer > 0) return label + " " + Reich(reich).Name;
    return label;
}

std::string AbsenderLabel(int reich) {
    return reich == 0 ? W("Weltenschöpfer") : ReichLabel(reich);
}

// Reads the number after the first "n<absender>-" in the index. Example: index "n3-12 n5-4",
// absender 5, marke "n5-", result 4. A missing index, a missing marke or an unreadable number all
// give 0.
int NachrichtAnzahl(int absender, bool anAlle) {
    const std::string index = HoleWert(IndexSchluessel(anAlle));
    const std::string marke = "n" + std::to_string(absender) + "-";
    const size_t p = index.find(marke);
    if (index.empty() || p == std::string::npos) return 0;
    return Nummer(index.substr(p + marke.size())).value_or(0);
}

// Probes every number from 0 to MaxAbsender, so the list is ascending and holds each sender once.
std::vector<int> NachrichtAbsender(bool anAlle) {
    const std::string index = HoleWert(IndexSchluessel(anAlle));
    std::vector<int> absender;
    for (int r = 0; r <= MaxAbsender; ++r)
        if (index.find("n" + std::to_string(r) + "-") != std::string::npos) absender.push_back(r);
    return absender;
}

// 0 when the index names no sender; this is also the number AbsenderLabel shows as the world
// creator.
int ErsterAbsender(bool anAlle) {
    const std::vector<int> absender = NachrichtAbsender(anAlle);
    return absender.empty() ? 0 : absender.front();
}

// Reads a label back to its number. When ExtractAfter finds "Reich", the text after it is read, so
// "Reich 7 Name" gives 7. Any other label starting with 'R', 'W' or 'w' gives 0; the rest is read
// as a plain number.
std::optional<int> AbsenderAusLabel(const std::string& label) {
    if (label.empty()) return std::nullopt;
    const char c = label[0];
    std::string rest;
    if (c == 'R' && ExtractAfter("Reich", label, rest)) return Nummer(rest);
    if (c == 'R' || c == 'W' || c == 'w') return 0;
    return Nummer(label);
}

// None when the value is empty; a value that does not read as a number gives 0.
std::optional<int> GeruechtAnzahl() {
    const std::string anzahl = HoleWert(W("GERÜCHTE"));
    if (anzahl.empty()) return std::nullopt;
    return Nummer(anzahl).value_or(0);
}

// Ascending realm numbers 1 to MaxReich whose culture file exists.
std::vector<int> KulturReiche() {
    std::vector<int> reiche;
    for (int r = 1; r <= MaxReich; ++r)
        if (DateiExistiert(KulturDateiName(r))) reiche.push_back(r);
    return reiche;
}

// Like AbsenderAusLabel, but without the fallback to 0: a label without "Reich" is read whole as a
// number.
std::optional<int> ReichAusLabel(const std::string& label) {
    if (label.empty()) return std::nullopt;
    std::string rest;
    if (!ExtractAfter("Reich", label, rest)) rest = label;
    return Nummer(rest);
}

// Gives false with no lines for a realm outside 1 to MaxReich or one without a culture file.
bool KulturText(int reich, std::vector<std::string>& zeilen) {
    zeilen.clear();
    if (reich < 1 || reich > MaxReich || !DateiExistiert(KulturDateiName(reich))) return false;
    LoadLines(zeilen, KulturDateiName(reich));
    return true;
}

std::vector<std::pair<std::string, std::string>> VertragZeilen(bool alleReiche) {
    std::vector<std::pair<std::string, std::string>> zeilen{{"Reich", "Vertrag"}};
    const int32_t eigen = AktWelt().programm.EigenesReich;
    const int32_t anzahl = std::min<int32_t>(ReichAnzahl(), MaxReich);
    for (int32_t n = 1; n <= anzahl; ++n) {
        if (n == eigen) continue;
        const uint8_t t = GetVertrag(n);
        if (t == 0 && !alleReiche) continue;
        std::string reich = std::to_string(n);
        if (Reich(n).Nummer > 0) reich += " " + Reich(n).Name;
        const char* vertrag = t == 0   ? "Kein Vertrag"
                              : t == 1 ? "Nichtangriff"
                              : t == 2 ? "Partnerschaft"
                                       : "???";
        zeilen.emplace_back(reich, vertrag);
    }
    return zeilen;
}
