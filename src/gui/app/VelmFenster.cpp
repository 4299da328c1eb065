// What every window of the program shares: it knows which of the thirteen it is, and takes its
// stored place from VelmHelp.cfg when it is shown.
#include "app/VelmFenster.h"

#include "app/EndAbfrage.h"

#include <QShowEvent>

VelmFenster::VelmFenster(FensterArt art, QWidget* parent) : QWidget(parent), art_(art) {}

VelmFenster::~VelmFenster() {
    for (QObject* kind : findChildren<QObject*>())
        QObject::disconnect(kind, nullptr, this, nullptr);
}

void VelmFenster::setVisible(bool sichtbar) {
    const FensterAngabe& angabe = Angabe(art_);
    if (sichtbar && !isVisible() && angabe.platzName &&
        (angabe.platzBeiJedemZeigen || !platzGenommen_)) {
        platzGenommen_ = true;
        offeneRahmenGroesse_ = NimmFensterPlatz(*this, angabe.platzName);
    }
    QWidget::setVisible(sichtbar);
}

void VelmFenster::PlatzNeuNehmen() {
    const FensterAngabe& angabe = Angabe(art_);
    if (!angabe.platzName) return;
    if (!isVisible()) {
        platzGenommen_ = false;
        return;
    }
    offeneRahmenGroesse_ = NimmFensterPlatz(*this, angabe.platzName);
    if (!offeneRahmenGroesse_.isEmpty() && !Rahmen(*this).isNull()) {
        PasseRahmenGroesseAn(*this, offeneRahmenGroesse_);
        offeneRahmenGroesse_ = QSize();
    }
}

void VelmFenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (offeneRahmenGroesse_.isEmpty()) return;
    // Where the frame is known only later (once the window manager has framed the window), the
    // window keeps the frame size as its inner size.
    if (!Rahmen(*this).isNull()) PasseRahmenGroesseAn(*this, offeneRahmenGroesse_);
    offeneRahmenGroesse_ = QSize();
}
