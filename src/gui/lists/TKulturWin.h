// The culture viewer: the culture texts of the realms that have a culture file.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The culture window lists the realms that have culture texts in a combo box and shows the
// selected realm's text, stepping with two buttons.
class TKulturWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TKulturWin(QWidget* parent = nullptr);

    static const Formular& Form();

    QComboBox* ReichCBox() const { return reichCBox_; }
    QPushButton* BackButton() const { return backButton_; }
    QPushButton* NextButton() const { return nextButton_; }
    QPlainTextEdit* KulturMemo() const { return memo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Shows the text of the realm in the box and sets the buttons by its index.
    void OnChange();
    // Moves the selection by richtung entries; the buttons pass -1 and 1.
    void Schritt(int richtung);

    // Created in the constructor as children of this window.
    QComboBox* reichCBox_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};
