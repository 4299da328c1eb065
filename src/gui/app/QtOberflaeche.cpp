// The user-interface port with windows: message boxes, questions, progress and redraws.
#include "app/QtOberflaeche.h"

#include "app/Fenster.h"
#include "app/Programm.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "tools/QtText.h"
#include "tools/TLogWin.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>

namespace {
QWidget* Eltern() {
    return AlleFenster().main;
}
QString Titel() {
    return QString::fromUtf8(ProgrammTitel);
}
} // namespace

void QtOberflaeche::Meldung(const std::string& text) {
    QMessageBox::information(Eltern(), Titel(), ZuQt(text));
}

bool QtOberflaeche::FrageJaNein(const std::string& text) {
    return QMessageBox::question(Eltern(), Titel(), ZuQt(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtOberflaeche::LogZeile(const std::string& zeile) {
    if (AlleFenster().log) AlleFenster().log->Zeile(ZuQt(zeile));
}

void QtOberflaeche::LogFensterVerbergen() {
    if (AlleFenster().log) AlleFenster().log->hide();
}

void QtOberflaeche::Fortschritt(int prozent) {
    if (AlleFenster().karte) AlleFenster().karte->SetzeFortschritt(prozent);
    QCoreApplication::processEvents();
}

void QtOberflaeche::AuswertungBeginnt() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (AlleFenster().main) AlleFenster().main->setEnabled(false);
    if (AlleFenster().karte) {
        AlleFenster().karte->setEnabled(false);
        AlleFenster().karte->ZeigeFortschritt(true);
    }
}

void QtOberflaeche::AuswertungEndet() {
    if (AlleFenster().karte) {
        AlleFenster().karte->ZeigeFortschritt(false);
        AlleFenster().karte->setEnabled(true);
    }
    if (AlleFenster().main) AlleFenster().main->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void QtOberflaeche::KarteNeuZeichnen() {
    if (AlleFenster().karte) AlleFenster().karte->DrawMap(KeinePos);
}

void QtOberflaeche::ArmeenAnzeigen(bool an) {
    if (AlleFenster().karte) AlleFenster().karte->Bild().ShowArmeen(an);
}

void QtOberflaeche::SetzeWoche(int woche) {
    if (AlleFenster().main) AlleFenster().main->WocheScrBar()->setValue(woche);
}

int QtOberflaeche::TextBreite(const std::string& text) {
    QFont font = AlleFenster().main ? AlleFenster().main->EreignisBox()->font() : QFont();
    return QFontMetrics(font).horizontalAdvance(ZuQt(text));
}
