// The building list: the buildings by type, owner and build time; a double click hides the
// list and takes the map to the building.
#pragma once

#include "app/VelmFenster.h"
#include "listen/BauwerkListe.h"
#include "tools/Formular.h"
#include "world/Werkzeug.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

class TBauwerkWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TBauwerkWin(QWidget* parent = nullptr);

    // The places of the controls; the window is at least 140 x 311 inner pixels.
    static const Formular& Form();

    // What the boxes select.
    BauwerkAuswahl Auswahl() const;

    QCheckBox* TypBox(BauBox box) const { return typBoxen_[static_cast<size_t>(box)]; }
    QCheckBox* EigeneCBox() const { return eigeneCBox_; }
    QCheckBox* FremdeCBox() const { return fremdeCBox_; }
    QCheckBox* BauzeitCBox() const { return bauzeitCBox_; }
    QPushButton* AllButton() const { return allButton_; }
    QPushButton* NullButton() const { return nullButton_; }
    QListWidget* BauwerkLBox() const { return liste_; }

signals:
    // A building's field was chosen: the map goes there, marks it and describes it.
    void feldGewaehlt(TPosition pos);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void CheckBoxClick(QObject* sender);
    void OnDblClick();

    QGroupBox* gruppe_ = nullptr;
    std::array<QCheckBox*, BauBoxAnzahl> typBoxen_{};
    QCheckBox* eigeneCBox_ = nullptr;
    QCheckBox* fremdeCBox_ = nullptr;
    QCheckBox* bauzeitCBox_ = nullptr;
    QPushButton* allButton_ = nullptr;
    QPushButton* nullButton_ = nullptr;
    QListWidget* liste_ = nullptr;
};
