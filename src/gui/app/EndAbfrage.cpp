// The exit query, and the window places of VelmHelp.cfg as the windows take and give them.
#include "app/EndAbfrage.h"

#include "app/Fenster.h"
#include "app/Sitzung.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// The size of the screen the window is on. Without any screen nothing is clamped.
QSize Bildschirm(const QWidget& fenster) {
    QScreen* schirm = fenster.screen();
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->geometry().size() : QSize(1 << 24, 1 << 24);
}

// The window with that name in the window table; null when it does not exist (yet).
const QWidget* FensterMitNamen(const std::string& name) {
    if (name == "Main") return AlleFenster().main;
    if (name == "Karte") return AlleFenster().karte;
    return nullptr;
}

// The forms' frames are 8 pixels wider and 27 pixels higher than their inner areas.
constexpr int RandBreite = 8, RandHoehe = 27;
} // namespace

TFensterPlatz FensterPlatz(const QWidget& fenster) {
    const QRect rahmen = fenster.frameGeometry();
    TFensterPlatz p;
    p.Left = rahmen.x();
    p.Top = rahmen.y();
    p.Width = rahmen.width();
    p.Height = rahmen.height();
    p.ClientWidth = fenster.width();
    p.ClientHeight = fenster.height();
    return p;
}

void NimmFensterPlatz(QWidget& fenster, const std::string& name) {
    const QSize schirm = Bildschirm(fenster);
    const TFensterPlatz p =
        HoleFensterPlatz(name, FensterPlatz(fenster), schirm.width(), schirm.height());
    const QRect rahmen = fenster.frameGeometry();
    const int randB = rahmen.width() - fenster.width(), randH = rahmen.height() - fenster.height();
    fenster.move(p.Left, p.Top);
    // The inner size decides, as it is applied last. A line without it (0) keeps the frame size,
    // and a size the file cannot mean (none, or larger than the screen) is not taken: a short or
    // damaged line never shrinks a window to nothing or blows it up beyond the screen.
    int breite = p.ClientWidth > 0 ? p.ClientWidth : p.Width - randB;
    int hoehe = p.ClientHeight > 0 ? p.ClientHeight : p.Height - randH;
    if (breite <= 0) breite = fenster.width();
    if (hoehe <= 0) hoehe = fenster.height();
    fenster.resize(std::min(breite, schirm.width()), std::min(hoehe, schirm.height()));
}

TFensterPlatz EntwurfsPlatz(const std::string& name) {
    struct Entwurf {
        const char* name;
        int32_t left, top, width, height;
    };
    // Frame places of the forms. The main window is wider than its form was (its font is wider),
    // so the map, the army list and the field information stand further right than their forms;
    // the others stand where they do not hide the main window, the map's centre or each other's
    // title bars.
    static const Entwurf entwuerfe[] = {
        {"Main", 0, 12, 268, 497},         {"Karte", 272, 12, 584, 497},
        {"Armee", 860, 12, 224, 290},      {"Info", 860, 307, 224, 204},
        {"Spielzug", 240, 40, 560, 440},   {"Kultur", 260, 140, 435, 300},
        {"Nachricht", 240, 120, 545, 300}, {"Geruecht", 280, 160, 433, 300},
        {"Bauwerk", 300, 180, 400, 338},
    };
    TFensterPlatz p;
    for (const Entwurf& e : entwuerfe) {
        if (name != e.name) continue;
        p.Left = e.left;
        p.Top = e.top;
        p.Width = e.width;
        p.Height = e.height;
        p.ClientWidth = e.width - RandBreite;
        p.ClientHeight = e.height - RandHoehe;
    }
    return p;
}

bool ProgrammBeenden() {
    if (!Akt().ui->FrageJaNein("Programm beenden?")) return false;
    for (const std::string& name : FensterNamen()) {
        const QWidget* fenster = FensterMitNamen(name);
        SichereFensterPlatz(name, fenster ? FensterPlatz(*fenster) : EntwurfsPlatz(name));
    }
    return true;
}
