// The treaty viewer: the own realm's treaties with the other realms.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

class TVertragWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TVertragWin(QWidget* parent = nullptr);

    static const Formular& Form();

    // Fills the grid from the treaty table (on every showing and click of "Alle &Reiche").
    void Fuellen();

    QTableWidget* VertragGrid() const { return grid_; }
    QPushButton* OkayButton() const { return okayButton_; }
    QCheckBox* AlleReicheCBox() const { return alleCBox_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QTableWidget* grid_ = nullptr;
    QPushButton* okayButton_ = nullptr;
    QCheckBox* alleCBox_ = nullptr;
};
