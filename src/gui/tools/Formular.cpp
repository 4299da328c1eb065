// Forms as data: where each control of a window stands, how it follows the window's inner size,
// and the smallest inner size at which every control is whole.
#include "tools/Formular.h"

#include <QWidget>

int Mass::Wert(int n, int bisher) const {
    switch (art) {
    case Art::Fest:
        return fest;
    case Art::Linear:
        // Integer division rounds towards zero on both sides of the design size, as the
        // resize rules are written.
        return fest + (n + versatz) / teiler;
    case Art::Bleibt:
        break;
    }
    return bisher;
}

void Anordnen(const Formular& form, const QSize& groesse, FormPlaetze& plaetze) {
    for (const FormZeile& z : form.zeilen) {
        if (!z.breite.Enthaelt(groesse.width()) || !z.hoehe.Enthaelt(groesse.height())) continue;
        QRect& r = plaetze[z.control];
        const int links = z.links.Wert(groesse.width(), r.x());
        const int oben = z.oben.Wert(groesse.height(), r.y());
        const int rechts = z.rechts.Wert(groesse.width(), links + r.width());
        const int unten = z.unten.Wert(groesse.height(), oben + r.height());
        r = QRect(links, oben, rechts - links, unten - oben);
    }
}

namespace {
QWidget* Control(QWidget& fenster, const std::string& name) {
    return fenster.findChild<QWidget*>(QString::fromStdString(name));
}
} // namespace

void FormularAnwenden(QWidget& fenster, const Formular& form, const QSize& groesse) {
    FormPlaetze plaetze;
    for (const FormZeile& z : form.zeilen)
        if (QWidget* w = Control(fenster, z.control)) plaetze[z.control] = w->geometry();
    Anordnen(form, groesse, plaetze);
    for (const auto& [name, platz] : plaetze)
        if (QWidget* w = Control(fenster, name); w && w->geometry() != platz) w->setGeometry(platz);
}

void FormularEinrichten(QWidget& fenster, const Formular& form) {
    fenster.setMinimumSize(form.minimum);
    fenster.resize(form.entwurf);
    FormularAnwenden(fenster, form, form.entwurf);
}
