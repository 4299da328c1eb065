// The start question of a program started without a world, and the folder dialog.
#include "app/TWeltWahlDlg.h"

#include "app/Programm.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Every box in this file takes its window title from ProgrammTitel, read as UTF-8.
QString Titel() {
    return QString::fromUtf8(ProgrammTitel);
}

// Makes a button owned by eltern, with an object name so that it can be found by name, and a
// tooltip.
QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    return k;
}
} // namespace

// Shows a message naming the folder aktuell in native separators. The "last opened" button exists
// only when letzte is non-empty; the default and the focus go to it, or else to the open button.
TWeltWahlDlg::TWeltWahlDlg(const QString& aktuell, const QString& letzte, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WeltWahl"));
    setWindowTitle(Titel());
    auto* spalte = new QVBoxLayout(this);
    text_ = new QLabel(QStringLiteral("Welche Welt soll geöffnet werden?\n\nIm Ordner %1 liegt "
                                      "keine Welt (weder WELT.DAT noch HOME.POS).")
                           .arg(QDir::toNativeSeparators(aktuell)),
                       this);
    text_->setWordWrap(true);
    text_->setMinimumWidth(380);
    spalte->addWidget(text_);
    if (!letzte.isEmpty()) {
        letzteButton_ =
            Knopf(this, "LetzteButton",
                  QStringLiteral("&Zuletzt geöffnet: %1").arg(QDir::toNativeSeparators(letzte)),
                  QStringLiteral("Die Welt öffnen, die zuletzt offen war"));
        spalte->addWidget(letzteButton_);
    }
    oeffnenButton_ = Knopf(this, "OeffnenButton", QStringLiteral("&Welt öffnen..."),
                           QStringLiteral("Den Ordner einer Welt wählen"));
    beispielButton_ = Knopf(this, "BeispielButton", QStringLiteral("&Beispielwelt ansehen..."),
                            QStringLiteral("Eine frische Kopie der Beispielwelt in einen Ordner "
                                           "legen und öffnen"));
    beendenButton_ = Knopf(this, "BeendenButton", QStringLiteral("B&eenden"),
                           QStringLiteral("Das Programm beenden, ohne etwas zu schreiben"));
    spalte->addWidget(oeffnenButton_);
    spalte->addWidget(beispielButton_);
    // The gap sets Beenden apart from the three ways of getting a world.
    spalte->addSpacing(8);
    spalte->addWidget(beendenButton_);
    (letzteButton_ ? letzteButton_ : oeffnenButton_)->setDefault(true);
    (letzteButton_ ? letzteButton_ : oeffnenButton_)->setFocus();

    if (letzteButton_)
        connect(letzteButton_, &QPushButton::clicked, this, [this] { Waehlen(StartWahl::Letzte); });
    connect(oeffnenButton_, &QPushButton::clicked, this, [this] { Waehlen(StartWahl::Oeffnen); });
    connect(beispielButton_, &QPushButton::clicked, this, [this] { Waehlen(StartWahl::Beispiel); });
    // Beenden rejects the dialog, so Fragen gives Abbrechen, just as closing the window or
    // pressing Escape does.
    connect(beendenButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// The choice must be stored before accept(), because exec() in Fragen returns as accept() ends the
// dialog and then reads wahl_.
void TWeltWahlDlg::Waehlen(StartWahl wahl) {
    wahl_ = wahl;
    accept();
}

// Resets wahl_ first, so a second call never returns the choice of an earlier one; a rejected
// dialog gives Abbrechen.
StartWahl TWeltWahlDlg::Fragen() {
    wahl_ = StartWahl::Abbrechen;
    return exec() == QDialog::Accepted ? wahl_ : StartWahl::Abbrechen;
}

// Configured for picking one folder but not shown; the caller owns it and decides when to run it.
QFileDialog* OrdnerDialog(QWidget* eltern, const QString& titel, const QString& start) {
    auto* dialog = new QFileDialog(eltern, titel, start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

// Gives an empty string when the user cancels or nothing is selected, otherwise the first selected
// folder. The unique_ptr deletes the dialog, so repeated calls leave no dialogs behind under
// eltern.
QString OrdnerWaehlen(QWidget* eltern, const QString& titel, const QString& start) {
    std::unique_ptr<QFileDialog> dialog(OrdnerDialog(eltern, titel, start));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().constFirst();
}

// Bundles the real dialogs as WeltWahlFragen; the lambdas capture eltern and aktuell by value, and
// each wahl call builds a new start dialog.
WeltWahlFragen DialogFragen(QWidget* eltern, const QString& aktuell) {
    WeltWahlFragen f;
    f.wahl = [eltern, aktuell](const QString& letzte) {
        TWeltWahlDlg dialog(aktuell, letzte, eltern);
        return dialog.Fragen();
    };
    f.ordner = [eltern](const QString& titel, const QString& start) {
        return OrdnerWaehlen(eltern, titel, start);
    };
    f.jaNein = [eltern](const QString& frage) {
        // No is the default button, so Enter answers the question with No.
        return QMessageBox::question(eltern, Titel(), frage, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    f.meldung = [eltern](const QString& text) { QMessageBox::information(eltern, Titel(), text); };
    return f;
}
