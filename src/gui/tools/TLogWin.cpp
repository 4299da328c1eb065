// Placeholder until the log window is written.
#include "tools/TLogWin.h"
TLogWin::TLogWin(QWidget* parent) : QWidget(parent) {}
void TLogWin::Zeile(const QString&) {}
void TLogWin::resizeEvent(QResizeEvent*) {}
