// The start question of a program started without a world: the last world, another folder, or a
// fresh copy of the sample world; and the folder dialog the program opens worlds with.
#pragma once

#include "app/WeltWahl.h"

#include <QDialog>

class QFileDialog;
class QLabel;
class QPushButton;

class TWeltWahlDlg : public QDialog {
    Q_OBJECT
public:
    // aktuell: the folder the program was started in (it holds no world); letzte: the last world
    // folder, empty when there is none to offer.
    TWeltWahlDlg(const QString& aktuell, const QString& letzte, QWidget* parent = nullptr);

    // Shows the question and waits for the answer; closing the window cancels.
    StartWahl Fragen();
    StartWahl Wahl() const { return wahl_; }

    QLabel* Text() const { return text_; }
    QPushButton* LetzteButton() const { return letzteButton_; }
    QPushButton* OeffnenButton() const { return oeffnenButton_; }
    QPushButton* BeispielButton() const { return beispielButton_; }
    QPushButton* BeendenButton() const { return beendenButton_; }

private:
    void Waehlen(StartWahl wahl);

    StartWahl wahl_ = StartWahl::Abbrechen;
    QLabel* text_ = nullptr;
    QPushButton* letzteButton_ = nullptr;
    QPushButton* oeffnenButton_ = nullptr;
    QPushButton* beispielButton_ = nullptr;
    QPushButton* beendenButton_ = nullptr;
};

// The folder dialog (the platform's, German through Qt's translations where Qt draws it),
// configured but not shown: existing folders only, opened in start.
QFileDialog* OrdnerDialog(QWidget* eltern, const QString& titel, const QString& start);
// Shows it; the chosen folder, empty when cancelled.
QString OrdnerWaehlen(QWidget* eltern, const QString& titel, const QString& start);

// The questions of WeltOrdnerWaehlen asked with the start dialog, the folder dialog and message
// boxes (eltern: their parent, may be null).
WeltWahlFragen DialogFragen(QWidget* eltern, const QString& aktuell);
