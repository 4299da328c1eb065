// A list box for many text lines (the week's events: up to millions): the lines stay byte strings
// in one vector behind a list model, and the view draws only the rows in sight, all of one height.
// A list box with an item object per line would cost hundreds of bytes and a allocation per line.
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
    void Setzen(std::vector<std::string> zeilen);
    void Anhaengen(const std::string& zeile);
    void Anhaengen(std::vector<std::string> zeilen);
    const std::string& Zeile(int i) const { return zeilen_[static_cast<size_t>(i)]; }

private:
    std::vector<std::string> zeilen_;
};

class ZeilenListe : public QListView {
    Q_OBJECT
public:
    explicit ZeilenListe(QWidget* eltern = nullptr);

    void Setzen(std::vector<std::string> zeilen) { modell_->Setzen(std::move(zeilen)); }
    void Anhaengen(std::vector<std::string> zeilen) { modell_->Anhaengen(std::move(zeilen)); }
    void clear() { modell_->Setzen({}); }
    void addItem(const QString& text);
    int count() const { return modell_->rowCount(); }
    // The text of row i (Windows code page / as shown).
    const std::string& Zeile(int i) const { return modell_->Zeile(i); }
    QString Text(int i) const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int zeile);
    // The current row, when it is selected too; -1 otherwise.
    int GewaehlteZeile() const;

private:
    ZeilenModell* modell_;
};
