// The user-interface port with windows: message boxes, questions, progress and redraws.
#include "app/QtOberflaeche.h"

#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "tools/QtText.h"
#include "tools/TLogWin.h"
#include "tools/ZeilenListe.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>

namespace {
QString Titel() {
    return QString::fromUtf8(ProgrammTitel);
}
} // namespace

// Without windows the box has no parent window; otherwise it belongs to the main window.
void QtOberflaeche::Meldung(const std::string& text) {
    QMessageBox::information(fenster_ ? fenster_->Main() : nullptr, Titel(), ZuQt(text));
}

// neinVorgabe makes No the preselected button; the result is true only when Yes was chosen.
bool QtOberflaeche::FrageJaNein(const std::string& text, bool neinVorgabe) {
    return QMessageBox::question(fenster_ ? fenster_->Main() : nullptr, Titel(), ZuQt(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 neinVorgabe ? QMessageBox::No : QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void QtOberflaeche::LogZeile(const std::string& zeile) {
    // Lines written while no log window exists are dropped.
    if (TLogWin* log = fenster_ ? fenster_->LogFenster() : nullptr) log->Zeile(ZuQt(zeile));
}

void QtOberflaeche::LogFensterVerbergen() {
    if (TLogWin* log = fenster_ ? fenster_->LogFenster() : nullptr) log->hide();
}

// processEvents lets the message loop run during long work, so redraws and input reach the windows
// meanwhile.
void QtOberflaeche::Fortschritt(int prozent) {
    if (TMapWin* karte = fenster_ ? fenster_->Karte() : nullptr) karte->SetzeFortschritt(prozent);
    QCoreApplication::processEvents();
}

// The wait cursor is set even without windows, so the restoreOverrideCursor in AuswertungEndet
// always has a matching call; main and map are disabled so input let through by Fortschritt cannot
// start other actions.
void QtOberflaeche::AuswertungBeginnt() {
    auswertung_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fenster_) return;
    fenster_->Main()->setEnabled(false);
    fenster_->Karte()->setEnabled(false);
    fenster_->Karte()->ZeigeFortschritt(true);
}

void QtOberflaeche::AuswertungEndet() {
    auswertung_ = false;
    if (fenster_) {
        fenster_->Karte()->ZeigeFortschritt(false);
        fenster_->Karte()->setEnabled(true);
        fenster_->Main()->setEnabled(true);
    }
    QApplication::restoreOverrideCursor();
}

void QtOberflaeche::KarteNeuZeichnen() {
    if (fenster_) fenster_->Karte()->DrawMap(KeinePos);
}

void QtOberflaeche::ArmeenAnzeigen(bool an) {
    if (fenster_) fenster_->Karte()->Bild().ShowArmeen(an);
}

void QtOberflaeche::SetzeWoche(int woche) {
    // Setting the scroll bar emits valueChanged only when the week differs, which runs the main
    // window's week change: caption, event list, AktWoche and wocheGeaendert.
    if (fenster_) fenster_->Main()->WocheScrBar()->setValue(woche);
}

// The event list's font is used so that widths measured here match the lines it shows.
int QtOberflaeche::TextBreite(const std::string& text) {
    const QFont font = fenster_ ? fenster_->Main()->EreignisBox()->font() : QFont();
    return QFontMetrics(font).horizontalAdvance(ZuQt(text));
}
