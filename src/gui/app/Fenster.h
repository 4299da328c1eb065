// The program's windows, created in a fixed order at start-up; the user-interface port reaches
// them through this table. A window that does not exist yet is null.
#pragma once

class TMainWin;
class TMapWin;
class TLogWin;

struct Fenster {
    TMainWin* main = nullptr;
    TMapWin* karte = nullptr;
    TLogWin* log = nullptr;
};

Fenster& AlleFenster();
