// The exit query, and the window places of VelmHelp.cfg as the windows take and give them.
#include "app/EndAbfrage.h"

#include "app/FensterGeometrie.h"
#include "app/Programm.h"
#include "app/Sitzung.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// The size of the screen the window is on. Without any screen nothing is clamped.
QSize Bildschirm(const QWidget& fenster) {
    QScreen* schirm = fenster.screen();
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->geometry().size() : QSize(1 << 24, 1 << 24);
}

// The forms' frames are 8 pixels wider and 27 pixels higher than their inner areas.
constexpr int RandBreite = 8, RandHoehe = 27;
} // namespace

QMargins Rahmen(const QWidget& fenster) {
    const QRect aussen = fenster.frameGeometry(), innen = fenster.geometry();
    return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(),
                    aussen.right() - innen.right(), aussen.bottom() - innen.bottom());
}

TFensterPlatz FensterPlatz(const QWidget& fenster) {
    return PlatzAus(fenster.geometry(), Rahmen(fenster));
}

QSize NimmFensterPlatz(QWidget& fenster, const std::string& name) {
    const QSize schirm = Bildschirm(fenster);
    const TFensterPlatz p =
        HoleFensterPlatz(name, FensterPlatz(fenster), schirm.width(), schirm.height());
    const QMargins rahmen = Rahmen(fenster);
    const Platzierung z = PlatzierungAus(p, rahmen, fenster.size(), schirm);
    // The corner is that of the frame. Qt takes it so only while the window has not been created
    // or once its frame is known: in between (a window being shown, before the window manager
    // has framed it) it would put the inner area there, and the window would creep by its frame
    // at every start.
    fenster.move(z.rahmenEcke);
    fenster.resize(z.innen);
    if (z.innenAusRahmen && rahmen.isNull() && p.Width > 0 && p.Height > 0)
        return QSize(p.Width, p.Height);
    return {};
}

void PasseRahmenGroesseAn(QWidget& fenster, const QSize& rahmenGroesse) {
    const QSize innen = rahmenGroesse.shrunkBy(Rahmen(fenster));
    if (innen.isValid() && !innen.isEmpty()) fenster.resize(innen);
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

bool ProgrammBeenden(const FensterNachNamen& fenster) {
    if (!Akt().ui->FrageJaNein("Programm beenden?")) return false;
    FensterPlaetzeSichern(fenster);
    return true;
}

void FensterPlaetzeSichern(const FensterNachNamen& fenster) {
    // A world open for reading only keeps its file of window places as it is.
    if (!NurLesenGrund().empty()) return;
    std::vector<std::pair<std::string, TFensterPlatz>> plaetze;
    for (const std::string& name : FensterNamen()) {
        const QWidget* w = fenster ? fenster(name) : nullptr;
        plaetze.emplace_back(name, w ? FensterPlatz(*w) : EntwurfsPlatz(name));
    }
    SichereFensterPlaetze(plaetze);
}
