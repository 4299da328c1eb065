// The building dialog of map editing: edits the building record of one field (types, name,
// condition, armament, build time, world-gate code) and stores it in the building register.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"
#include "world/ModKarte.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TModBauWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TModBauWin(QWidget* parent = nullptr);

    static const Formular& Form();

    void SetModBauPosInit(const TPosition& pos, const TBauwerk& rec);
    void OkayButtonClick();
    void CancelButtonClick();
    const TBauwerk& Arbeit() const { return arbeit_; }
    const TPosition& DialogPos() const { return pos_; }

    // Controls, for the tests.
    QLabel* ShortInfo() const { return shortInfo_; }
    QComboBox* BauCBox() const { return bauCBox_; }
    QComboBox* NeuBauCBox() const { return neuBauCBox_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QLineEdit* TZeitEdit() const { return tZeitEdit_; }
    QLineEdit* WTOCodeEdit() const { return wtoCodeEdit_; }
    QComboBox* ZustandCBox() const { return zustandCBox_; }
    QLineEdit* RuestEdit() const { return ruestEdit_; }
    QPushButton* OkayButton() const { return okayButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

public slots:
    // Opens the dialog for the building at pos (the empty record where there is none).
    void SetModBauPos(TPosition pos);
    // The building at pos changed elsewhere (undo): a dialog showing it shows it anew.
    void BauwerkGeaendert(TPosition pos);

signals:
    // A confirmation changed the register and the field: one step for the undo stack.
    void schrittGetan(const EditSchritt& schritt);

private:
    void SetTBauzeit();

    TPosition pos_ = KeinePos;
    TBauwerk arbeit_;
    QFrame* bevel1_ = nullptr;
    QLabel* shortInfo_ = nullptr;
    QComboBox* bauCBox_ = nullptr;
    QComboBox* neuBauCBox_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* tZeitEdit_ = nullptr;
    QLineEdit* wtoCodeEdit_ = nullptr;
    QComboBox* zustandCBox_ = nullptr;
    QLineEdit* ruestEdit_ = nullptr;
    QPushButton* okayButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
