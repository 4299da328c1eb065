// A list box for many text lines (the week's events: up to millions): the lines lie back to back
// in one byte string behind a list model, and the view draws only the rows in sight, all of one
// height. A list box with an item object per line costs a few hundred bytes and several
// allocations a line; here a line costs its bytes and the place of its end.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <string>
#include <vector>

class ZeilenModell : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    // Replaces every line (Windows code page).
    void Setzen(const std::vector<std::string>& zeilen);
    void Anhaengen(const std::string& zeile);
    // Lines kept for the list without showing them yet: the view places every row anew when
    // rows come, so a list that grows in many steps hands them over in few.
    void Vormerken(const std::vector<std::string>& zeilen);
    int Vorgemerkt() const { return static_cast<int>(ende_.size()) - sichtbar_; }
    void ZeigeVorgemerkte();
    std::string Zeile(int i) const;

private:
    std::string daten_;        // every line, back to back
    std::vector<size_t> ende_; // where each line ends in daten_
    int sichtbar_ = 0;         // the rows the view knows
};

class ZeilenListe : public QListView {
    Q_OBJECT
public:
    explicit ZeilenListe(QWidget* eltern = nullptr);

    void Setzen(const std::vector<std::string>& zeilen) { modell_->Setzen(zeilen); }
    void Vormerken(const std::vector<std::string>& zeilen) { modell_->Vormerken(zeilen); }
    int Vorgemerkt() const { return modell_->Vorgemerkt(); }
    void ZeigeVorgemerkte() { modell_->ZeigeVorgemerkte(); }
    void clear() { modell_->Setzen({}); }
    void addItem(const QString& text);
    int count() const { return modell_->rowCount(); }
    // The text of row i (Windows code page / as shown).
    std::string Zeile(int i) const { return modell_->Zeile(i); }
    QString Text(int i) const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int zeile);
    // The current row, when it is selected too; -1 otherwise.
    int GewaehlteZeile() const;

private:
    ZeilenModell* modell_;
};
