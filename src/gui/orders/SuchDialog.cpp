// The turn editor's two search dialogs: the text search (search text, match case, whole word)
// and the army search (the search text only).
#include "orders/SuchDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// mitOptionen decides whether the two check boxes exist; without them grossKlein_ and ganzesWort_
// stay null, which the Weitersuchen handler and the GrossKlein/GanzesWort getters allow for.
SuchDialog::SuchDialog(bool mitOptionen, const QString& titel, QWidget* parent) : QDialog(parent) {
    setWindowTitle(titel);
    auto* raster = new QGridLayout(this);
    auto* beschriftung = new QLabel(QStringLiteral("Suchen &nach:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("SuchText"));
    beschriftung->setBuddy(text_);
    raster->addWidget(beschriftung, 0, 0);
    raster->addWidget(text_, 0, 1);
    weiter_ = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    weiter_->setObjectName(QStringLiteral("Weitersuchen"));
    // As the default button, Weitersuchen is pressed by Enter in the search text.
    weiter_->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    raster->addWidget(weiter_, 0, 2);
    raster->addWidget(abbrechen, 1, 2);
    if (mitOptionen) {
        ganzesWort_ = new QCheckBox(QStringLiteral("Nur &ganzes Wort"), this);
        ganzesWort_->setObjectName(QStringLiteral("GanzesWort"));
        grossKlein_ = new QCheckBox(QStringLiteral("Gro&ß-/Kleinschreibung"), this);
        grossKlein_->setObjectName(QStringLiteral("GrossKlein"));
        raster->addWidget(ganzesWort_, 1, 0, 1, 2);
        raster->addWidget(grossKlein_, 2, 0, 1, 2);
    }
    setTabOrder(text_, weiter_);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(weiter_, &QPushButton::clicked, this, [this] {
        // A box that does not exist counts as unchecked, so the army search always sends false for
        // both options; the dialog itself stays open until the receiver closes it.
        emit suchen(text_->text(), grossKlein_ && grossKlein_->isChecked(),
                    ganzesWort_ && ganzesWort_->isChecked());
    });
}

// raise and activateWindow bring a dialog that is already open to the front, and selecting the
// text lets new typing replace the last search.
void SuchDialog::Oeffnen() {
    show();
    raise();
    activateWindow();
    text_->setFocus();
    text_->selectAll();
}
