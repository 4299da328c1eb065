// The log window: shows itself when the first log line arrives; lines are never removed.
#pragma once

#include "app/VelmFenster.h"

class QListWidget;

class TLogWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TLogWin(QWidget* parent = nullptr);
    ~TLogWin() override;
    // Appends a line and makes the window visible.
    void Zeile(const QString& zeile);
    QListWidget* LogLBox() const { return liste_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QListWidget* liste_ = nullptr;
};
