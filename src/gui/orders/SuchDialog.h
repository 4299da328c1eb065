// The turn editor's two search dialogs: the text search (search text, match case, whole word)
// and the army search (the search text only). Neither searches by itself: "&Weitersuchen" hands
// the text to the editor, which closes the dialog when it is done with it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class SuchDialog : public QDialog {
    Q_OBJECT
public:
    // mitOptionen: the text search with its two boxes; without them the army search.
    SuchDialog(bool mitOptionen, const QString& titel, QWidget* parent);

    QLineEdit* SuchText() const { return text_; }
    // Null in the army search.
    QCheckBox* GrossKlein() const { return grossKlein_; }
    QCheckBox* GanzesWort() const { return ganzesWort_; }
    QPushButton* Weiter() const { return weiter_; }

    // Shows the dialog with the search text selected, ready for typing.
    void Oeffnen();

signals:
    void suchen(const QString& text, bool grossKlein, bool ganzesWort);

private:
    QLineEdit* text_ = nullptr;
    QCheckBox* grossKlein_ = nullptr;
    QCheckBox* ganzesWort_ = nullptr;
    QPushButton* weiter_ = nullptr;
};
