// The log window: shows itself when the first log line arrives; lines are never removed.
#include "tools/TLogWin.h"

#include "app/Sitzung.h"

#include <QFont>
#include <QListWidget>
#include <QResizeEvent>

TLogWin::TLogWin(QWidget* parent) : VelmFenster(FensterArt::Log, parent) {
    setWindowTitle(QStringLiteral("Log-Fenster"));
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("LogLBox"));
    // Log lines are aligned in columns ("%-12s: ..."): a monospaced font keeps them so.
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setStyleHint(QFont::Monospace);
    schrift.setPixelSize(12);
    liste_->setFont(schrift);
    liste_->move(8, 8);
    resize(450, 300);
    Akt().log.fensterExistiert = true;
}

TLogWin::~TLogWin() {
    Akt().log.fensterExistiert = false;
}

void TLogWin::Zeile(const QString& zeile) {
    if (!isVisible()) show();
    liste_->addItem(zeile);
    liste_->scrollToBottom();
}

void TLogWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    liste_->resize(width() - 18, height() - 24);
}
