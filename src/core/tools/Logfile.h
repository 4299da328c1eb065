// The trace log: routines write their names under their module's log source while it is on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace LogQuelle {
constexpr uint8_t Werkzeug = 2, ChgKarte = 3, ChgWelten = 4, ChgArmeen = 5, ChgBauwerke = 6,
                  ChgReiche = 7, ModKarte = 9, ModBauwerke = 13, ModVertrag = 14, Information = 15,
                  ShowKarte = 17, Ergebnis = 18, ImportMap = 20;
}

struct LogZustand {
    bool offen = false;
    uint32_t quellen = 0;
    std::FILE* datei = nullptr;
    std::string zeile;
    bool fensterExistiert = false;
};

std::string LogQuellenName(uint8_t quelle);

// The log of the bound session (bound together with it; see SitzungBinden).
extern LogZustand* gebundenesLog;
[[noreturn]] void OhneSitzung(const char* schicht);

// Whether a line of this source would be written now (for callers that build costly lines). A
// test of two flags in line: the map's field accessors ask it on every access.
inline bool LogAktiv(uint8_t quelle) {
    const LogZustand* l = gebundenesLog;
    if (!l) OhneSitzung("Dienste");
    return l->offen && quelle < 32 && (l->quellen & (1u << quelle)) != 0;
}
void Log(uint8_t quelle, const std::string& text);
// The same for a fixed text: no string is built while the source is off (the readers name
// themselves for every section and line they take).
inline void Log(uint8_t quelle, const char* text) {
    if (LogAktiv(quelle)) Log(quelle, std::string(text));
}
// A whole line without the source's name in front (positions, fields); a line begun with LogStr
// stays pending.
void LogZeileOhneKopf(uint8_t quelle, const std::string& text);
void LogStr(uint8_t quelle, const std::string& text);
void LogInt(uint8_t quelle, int32_t wert);
void LogNewLine(uint8_t quelle);
void CloseLog(uint8_t quelle);

uint32_t LogQuellen();
void SetLogQuellen(uint32_t menge);

// Nothing in the program opens the log by itself; this is the switch for a developer (and tests).
[[nodiscard]] bool OpenLog(const std::string& dateiName, uint32_t quellen);
