// A list box for many text lines: byte strings behind a list model, rows of one height.
#include "tools/ZeilenListe.h"

#include "tools/QtText.h"

#include <QItemSelectionModel>

#include <iterator>
#include <utility>

int ZeilenModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

QVariant ZeilenModell::data(const QModelIndex& index, int rolle) const {
    if (rolle != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return ZuQt(zeilen_[static_cast<size_t>(index.row())]);
}

void ZeilenModell::Setzen(std::vector<std::string> zeilen) {
    beginResetModel();
    zeilen_ = std::move(zeilen);
    endResetModel();
}

void ZeilenModell::Anhaengen(const std::string& zeile) {
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    zeilen_.push_back(zeile);
    endInsertRows();
}

void ZeilenModell::Anhaengen(std::vector<std::string> zeilen) {
    if (zeilen.empty()) return;
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n + static_cast<int>(zeilen.size()) - 1);
    if (zeilen_.empty())
        zeilen_ = std::move(zeilen);
    else
        zeilen_.insert(zeilen_.end(), std::make_move_iterator(zeilen.begin()),
                       std::make_move_iterator(zeilen.end()));
    endInsertRows();
}

ZeilenListe::ZeilenListe(QWidget* eltern) : QListView(eltern), modell_(new ZeilenModell(this)) {
    setModel(modell_);
    // One height for every row: the view need not measure a million rows to place its scroll bar.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ZeilenListe::addItem(const QString& text) {
    modell_->Anhaengen(VonQt(text));
}

QString ZeilenListe::Text(int i) const {
    return ZuQt(modell_->Zeile(i));
}

void ZeilenListe::setCurrentRow(int zeile) {
    const QModelIndex index = modell_->index(zeile, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

int ZeilenListe::GewaehlteZeile() const {
    const QModelIndex index = currentIndex();
    return index.isValid() && selectionModel()->isSelected(index) ? index.row() : -1;
}
