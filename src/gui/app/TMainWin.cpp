// Placeholder until the main window is written.
#include "app/TMainWin.h"
#include <QCloseEvent>
TMainWin::TMainWin(QWidget* parent) : QWidget(parent) {}
void TMainWin::UpdateInfo() {}
void TMainWin::BringWindowsToFront() {}
void TMainWin::Auswerten(const QString&) {}
void TMainWin::resizeEvent(QResizeEvent*) {}
void TMainWin::showEvent(QShowEvent*) {}
void TMainWin::closeEvent(QCloseEvent* e) {
    e->accept();
}
void TMainWin::keyPressEvent(QKeyEvent*) {}
