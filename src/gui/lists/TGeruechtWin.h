// The rumour viewer: the stored rumours of the last result, one at a time.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TGeruechtWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TGeruechtWin(QWidget* parent = nullptr);

    static const Formular& Form();

    // Shows rumour nummer, clamped to the stored ones.
    void ZeigeGeruechtNr(int nummer);
    int Nummer() const { return nummer_; }
    int Anzahl() const { return anzahl_; }

    QLabel* GeruechtLabel() const { return label_; }
    QPushButton* BackButton() const { return backButton_; }
    QPushButton* NextButton() const { return nextButton_; }
    QPlainTextEdit* GeruechtMemo() const { return memo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int nummer_ = 0;
    int anzahl_ = 0;

    QLabel* label_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};
