#include "mainwindow/ui/entry_list.h"

#include <algorithm>

void EntryListModel::setEntries(const okn::SceneIndex* index, const std::vector<int>* rows) {
  beginResetModel();
  index_ = index;
  rows_ = index ? rows : nullptr;
  firstRowByName_.clear();
  endResetModel();
}

int EntryListModel::rowOfEntry(int entry) const {
  if (!index_ || entry < 0) return -1;
  if (!rows_) return entry < rowCount() ? entry : -1;
  // The rows are entry numbers in ascending order.
  auto at = std::lower_bound(rows_->begin(), rows_->end(), entry);
  return at != rows_->end() && *at == entry ? static_cast<int>(at - rows_->begin()) : -1;
}

int EntryListModel::firstRowNamed(const std::string& name) const {
  if (firstRowByName_.empty())
    for (int row = rowCount() - 1; row >= 0; --row) firstRowByName_[entry(row).name] = row;
  auto at = firstRowByName_.find(name);
  return at == firstRowByName_.end() ? -1 : at->second;
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !index_) return 0;
  return static_cast<int>(rows_ ? rows_->size() : index_->entries.size());
}

QVariant EntryListModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const okn::IndexEntry& e = entry(i.row());
  if (role == Qt::DisplayRole) return decode_ ? decode_(e.name) : QString::fromStdString(e.name);
  if (role == Qt::CheckStateRole) return e.checked ? Qt::Checked : Qt::Unchecked;
  return {};
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

bool EntryListModel::setData(const QModelIndex& i, const QVariant&, int role) {
  if (role == Qt::CheckStateRole && i.isValid()) emit checkClicked(i.row());
  return false;  // the mark is the index's: it does not change
}

EntryList::EntryList(const QString& objectName, QWidget* parent) : QListView(parent), model_(new EntryListModel(this)) {
  setObjectName(objectName);
  setModel(model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (!silent_) emit click();
  });
  connect(model_, &EntryListModel::checkClicked, this, &EntryList::itemCheck);
}

void EntryList::setEntries(const okn::SceneIndex* index, const std::vector<int>* rows) {
  silent_ = true;
  model_->setEntries(index, rows);
  silent_ = false;
}

int EntryList::listIndex() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void EntryList::setListIndex(int row, bool notify) {
  silent_ = !notify;
  if (row < 0 || row >= count()) {
    selectionModel()->clearCurrentIndex();
    selectionModel()->clearSelection();
  } else {
    QModelIndex i = model_->index(row);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollWhenShown_ = !isVisible();
    if (!scrollWhenShown_) scrollTo(i);
  }
  silent_ = false;
}

void EntryList::showEvent(QShowEvent* e) {
  QListView::showEvent(e);
  if (scrollWhenShown_ && currentIndex().isValid()) scrollTo(currentIndex());
  scrollWhenShown_ = false;
}
