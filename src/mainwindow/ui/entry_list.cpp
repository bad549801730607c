#include "mainwindow/ui/entry_list.h"

#include <algorithm>

void EntryListModel::setEntries(const okn::SceneIndex* index, const std::vector<int>* items) {
  beginResetModel();
  index_ = index;
  items_ = index ? items : nullptr;
  fillNameTable();
  applyFilter(false);
  endResetModel();
}

void EntryListModel::setFilter(std::shared_ptr<const okn::NameMatcher> matcher, bool withinShown) {
  beginResetModel();
  matcher_ = std::move(matcher);
  applyFilter(withinShown);
  endResetModel();
}

// One pass over the names of the items (or of those shown): no Qt item is
// made, the view asks for the rows it paints.
void EntryListModel::applyFilter(bool withinShown) {
  if (!index_ || !matcher_ || matcher_->matchesAll()) {
    shown_.reset();
    return;
  }
  std::vector<int> kept;
  auto look = [&](int item) {
    if (matcher_->matches(entry(item).name())) kept.push_back(item);
  };
  if (withinShown && shown_) {
    for (int item : *shown_) look(item);
  } else {
    for (int item = 0, n = itemCount(); item < n; ++item) look(item);
  }
  shown_ = std::move(kept);
}

int EntryListModel::itemCount() const {
  if (!index_) return 0;
  return static_cast<int>(items_ ? items_->size() : index_->entries.size());
}

int EntryListModel::itemOfEntry(int entry) const {
  if (!index_ || entry < 0) return -1;
  if (!items_) return entry < itemCount() ? entry : -1;
  // The items are entry numbers in ascending order.
  auto at = std::lower_bound(items_->begin(), items_->end(), entry);
  return at != items_->end() && *at == entry ? static_cast<int>(at - items_->begin()) : -1;
}

// Only a partial list is asked for names (by the entries it does not hold).
// The table is keyed by the smaller side: the list's own names, or the
// names of the entries outside it, each with the entry of the list's first
// item of that name.
void EntryListModel::fillNameTable() {
  firstItemByName_ = items_ ? okn::FirstByName(index_->entries) : okn::FirstByName();
  if (!items_) return;
  const int own = itemCount(), outside = static_cast<int>(index_->entries.size()) - own;
  if (own <= outside) {
    firstItemByName_.reserve(static_cast<std::size_t>(own));
    for (int item = 0; item < own; ++item) firstItemByName_.add(entry(item).name(), entryAt(item));
    return;
  }
  okn::FirstByName asked(index_->entries);
  asked.reserve(static_cast<std::size_t>(outside));
  for (int e = 0, item = 0, n = static_cast<int>(index_->entries.size()); e < n; ++e) {
    if (item < own && entryAt(item) == e)
      ++item;
    else
      asked.add(index_->entries[e].name(), e);
  }
  firstItemByName_.reserve(static_cast<std::size_t>(outside));
  for (int item = 0; item < own; ++item) {
    std::string_view name = entry(item).name();
    if (asked.find(name)) firstItemByName_.add(name, entryAt(item));
  }
}

void EntryListModel::namesReplaced() {
  fillNameTable();
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

int EntryListModel::itemNamedLike(int entry) const {
  if (!index_ || entry < 0 || entry >= static_cast<int>(index_->entries.size())) return -1;
  if (int item = itemOfEntry(entry); item >= 0 || !items_) return item;
  const std::optional<int> first = firstItemByName_.find(index_->entries[entry].name());
  return first ? itemOfEntry(*first) : -1;
}

int EntryListModel::rowOfItem(int item) const {
  if (item < 0 || item >= itemCount()) return -1;
  if (!shown_) return item;
  auto at = std::lower_bound(shown_->begin(), shown_->end(), item);
  return at != shown_->end() && *at == item ? static_cast<int>(at - shown_->begin()) : -1;
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !index_) return 0;
  return shown_ ? static_cast<int>(shown_->size()) : itemCount();
}

QVariant EntryListModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const int item = itemAtRow(i.row());
  okn::EntryView e = entry(item);
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(codePage_->toUtf8(e.name()));
    case Qt::CheckStateRole: return e.checked() ? Qt::Checked : Qt::Unchecked;
    // Entries of the same name are told apart by their number in List2.
    case Qt::ToolTipRole:
      return QString("#%1 %2").arg(entryAt(item)).arg(QString::fromStdString(codePage_->toUtf8(e.name())));
    default: return {};
  }
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

bool EntryListModel::setData(const QModelIndex& i, const QVariant&, int role) {
  if (role == Qt::CheckStateRole && i.isValid() && i.row() < rowCount()) emit checkClicked(itemAtRow(i.row()));
  return false;  // the mark is the index's: it does not change
}

EntryList::EntryList(const QString& objectName, QWidget* parent) : QListView(parent), model_(new EntryListModel(this)) {
  setObjectName(objectName);
  setModel(model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A row the user makes current selects its item.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (silent_ || !current.isValid()) return;
    selected_ = model_->itemAtRow(current.row());
    emit selectionSet();
    emit click();
  });
  connect(model_, &EntryListModel::checkClicked, this, &EntryList::itemCheck);
}

void EntryList::setCodePage(const okn::CodePage& codePage) {
  codePage_ = &codePage;
  model_->setCodePage(codePage);
  setFilterText(filterText_);
}

void EntryList::setEntries(const okn::SceneIndex* index, const std::vector<int>* items) {
  silent_ = true;
  model_->setEntries(index, items);
  selected_ = -1;
  silent_ = false;
  emit filled();
}

void EntryList::namesReplaced() { model_->namesReplaced(); }

int EntryList::setFilterText(const QString& text) {
  auto matcher = std::make_shared<const okn::NameMatcher>(*codePage_, text.toStdU32String());
  // Each letter typed looks only at the rows the letters before it kept.
  const bool narrower = matcher_ && matcher->narrows(*matcher_);
  filterText_ = text;
  matcher_ = matcher;
  silent_ = true;
  model_->setFilter(matcher, narrower);
  silent_ = false;
  showSelectedRow();
  return shownCount();
}

void EntryList::setListIndex(int item, bool notify) {
  if (item < 0 || item >= count()) item = -1;
  const bool changed = item != selected_;
  selected_ = item;
  showSelectedRow();
  if (changed) emit selectionSet();
  if (changed && notify) emit click();
}

bool EntryList::showsEntry(int entry) const {
  return selected_ >= 0 && model_->entryAt(selected_) == entry && model_->rowOfItem(selected_) >= 0;
}

void EntryList::showSelectedRow() {
  silent_ = true;
  const int row = model_->rowOfItem(selected_);
  if (row < 0) {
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

void EntryList::focusInEvent(QFocusEvent* e) {
  // Taking the keyboard selects nothing: a list whose filter hides the
  // selection would otherwise select its first row.
  silent_ = true;
  QListView::focusInEvent(e);
  silent_ = false;
  if (currentIndex().row() != model_->rowOfItem(selected_)) showSelectedRow();
}

void EntryList::showEvent(QShowEvent* e) {
  QListView::showEvent(e);
  if (scrollWhenShown_ && currentIndex().isValid()) scrollTo(currentIndex());
  scrollWhenShown_ = false;
}
