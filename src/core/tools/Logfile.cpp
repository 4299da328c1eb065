// The trace log: routines write their names under their module's log source while it is on.
#include "tools/Logfile.h"

#include "tools/Dienste.h"
#include "tools/StringTool.h"

#include <cstdio>

// The log that LogAktiv reads directly; while it is null, LogAktiv aborts through OhneSitzung.
LogZustand* gebundenesLog = nullptr;

namespace {
LogZustand& L() {
    return AktDienste().log;
}

void ZumFenster(const std::string& zeile) {
    AktDienste().ui->LogZeile(zeile);
}

// Each text is flushed at once, so the file already holds it if the program stops right after.
void InDatei(const std::string& text) {
    if (L().datei) {
        std::fwrite(text.data(), 1, text.size(), L().datei);
        std::fflush(L().datei);
    }
}

// At least six columns, padded with blanks in front: 42 gives "    42"; wider numbers are not cut.
std::string Sechsstellig(int32_t wert) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%6d", wert);
    return buf;
}
} // namespace

std::string LogQuellenName(uint8_t quelle) {
    static const char* const namen[] = {
        "Brennik",     "Definitionen",  "Werkzeug",    "ChgKarte",    "ChgWelten",    "ChgArmeen",
        "ChgBauwerke", "ChgReiche",     "ModGenerate", "ModKarte",    "ModInitKarte", "ModReiche",
        "ModOneReich", "ModBauwerke",   "ModVertrag",  "Information", "Logfile",      "ShowKarte",
        "Ergebnis",    "GameImportWin", "ImportMap"};
    unsigned q = quelle % 128u;
    return q < sizeof namen / sizeof namen[0] ? namen[q] : "???";
}

void Log(uint8_t quelle, const std::string& text) {
    if (!LogAktiv(quelle)) return;
    char kopf[32];
    // Names shorter than 12 characters are padded; "GameImportWin" (13) is not cut, and kopf has
    // room for it.
    std::snprintf(kopf, sizeof kopf, "%-12s: ", LogQuellenName(quelle).c_str());
    std::string zeile = kopf + text;
    InDatei(zeile + "\r\n");
    ZumFenster(zeile);
}

void LogZeileOhneKopf(uint8_t quelle, const std::string& text) {
    if (!LogAktiv(quelle)) return;
    InDatei(text + "\r\n");
    ZumFenster(text);
}

// The text goes to the file at once but to the window only with the whole line, at LogNewLine.
void LogStr(uint8_t quelle, const std::string& text) {
    if (!LogAktiv(quelle)) return;
    InDatei(text);
    L().zeile += text;
}

void LogInt(uint8_t quelle, int32_t wert) {
    if (!LogAktiv(quelle)) return;
    std::string t = Sechsstellig(wert);
    InDatei(t);
    L().zeile += t;
}

void LogNewLine(uint8_t quelle) {
    if (!LogAktiv(quelle)) return;
    InDatei("\r\n");
    ZumFenster(L().zeile);
    L().zeile.clear();
}

void CloseLog(uint8_t quelle) {
    // Logged while the source is still on; only then is its bit cleared, and the file closes once
    // no source is left.
    Log(quelle, "CloseLog");
    if (quelle < 32) L().quellen &= ~(1u << quelle);
    if (L().offen && L().quellen == 0) {
        if (L().datei) std::fclose(L().datei);
        L().datei = nullptr;
        L().offen = false;
        if (L().fensterExistiert) AktDienste().ui->LogFensterVerbergen();
    }
}

uint32_t LogQuellen() {
    return L().quellen;
}
void SetLogQuellen(uint32_t menge) {
    L().quellen = menge;
}

bool OpenLog(const std::string& dateiName, uint32_t quellen) {
    if (L().datei) std::fclose(L().datei);
    L().datei = std::fopen(dateiName.c_str(), "ab");
    L().offen = L().datei != nullptr;
    // Opened for appending; when opening fails, every source is off, so LogAktiv stays false.
    L().quellen = L().offen ? quellen : 0;
    return L().offen;
}
