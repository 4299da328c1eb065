// The message viewer: the stored messages of the last result by sender, private or to all.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TNachrichtWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TNachrichtWin(QWidget* parent = nullptr);

    static const Formular& Form();

    // Shows message nummer of a sender (0 the game master), clamped to the stored ones.
    void ZeigeNachrichtNr(int reich, int nummer, bool anAlle);

    int AktReich() const { return reich_; }
    int Nummer() const { return nummer_; }
    int Anzahl() const { return anzahl_; }

    QComboBox* ReichCBox() const { return reichCBox_; }
    QCheckBox* PrivatCBox() const { return privatCBox_; }
    QLabel* NachrichtLabel() const { return nachrichtLabel_; }
    QPushButton* BackButton() const { return backButton_; }
    QPushButton* NextButton() const { return nextButton_; }
    QPlainTextEdit* NachrichtMemo() const { return memo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Fills the sender box with the senders of private messages (privat) or of messages to all.
    void AbsenderFuellen(bool privat);
    void PrivatCBoxClick();
    void ReichChange();

    int reich_ = 0;
    int nummer_ = 0;
    int anzahl_ = 0;
    bool privat_ = true;

    QComboBox* reichCBox_ = nullptr;
    QCheckBox* privatCBox_ = nullptr;
    QLabel* nachrichtLabel_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};
