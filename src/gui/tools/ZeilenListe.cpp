// A list box for many text lines: byte strings behind a list model, rows of one height.
#include "tools/ZeilenListe.h"

#include "tools/QtText.h"

#include <QItemSelectionModel>

#include <utility>

// A flat list, so children have no rows; lines kept by Vormerken are not counted until
// ZeigeVorgemerkte.
int ZeilenModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : sichtbar_;
}

QVariant ZeilenModell::data(const QModelIndex& index, int rolle) const {
    // Rows at or past rowCount are refused, so a line that is kept but not yet shown is never read
    // here.
    if (rolle != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return ZuQt(Zeile(index.row()));
}

std::string ZeilenModell::Zeile(int i) const {
    const size_t k = static_cast<size_t>(i);
    const size_t anfang = k == 0 ? 0 : ende_[k - 1];
    return daten_.substr(anfang, ende_[k] - anfang);
}

void ZeilenModell::Setzen(const std::vector<std::string>& zeilen) {
    beginResetModel();
    // Swapping with empty objects gives the memory back, which clear() would keep.
    std::string().swap(daten_);
    std::vector<size_t>().swap(ende_);
    sichtbar_ = 0;
    Vormerken(zeilen);
    sichtbar_ = static_cast<int>(ende_.size());
    endResetModel();
}

void ZeilenModell::Vormerken(const std::vector<std::string>& zeilen) {
    size_t bytes = 0;
    for (const std::string& z : zeilen) bytes += z.size();
    // One reservation for the whole batch keeps the appends from reallocating.
    daten_.reserve(daten_.size() + bytes);
    ende_.reserve(ende_.size() + zeilen.size());
    for (const std::string& z : zeilen) {
        daten_ += z;
        ende_.push_back(daten_.size());
    }
}

void ZeilenModell::ZeigeVorgemerkte() {
    if (Vorgemerkt() <= 0) return;
    // With sichtbar_ 5 and 8 lines kept, rows 5 to 7 are announced.
    beginInsertRows(QModelIndex(), sichtbar_, static_cast<int>(ende_.size()) - 1);
    sichtbar_ = static_cast<int>(ende_.size());
    endInsertRows();
}

void ZeilenModell::Anhaengen(const std::string& zeile) {
    // This also shows any lines that an earlier Vormerken left waiting.
    Vormerken({zeile});
    ZeigeVorgemerkte();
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
    // The row becomes current and the only selection, which GewaehlteZeile needs.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

int ZeilenListe::GewaehlteZeile() const {
    const QModelIndex index = currentIndex();
    return index.isValid() && selectionModel()->isSelected(index) ? index.row() : -1;
}
