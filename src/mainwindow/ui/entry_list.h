#pragma once
// The check-box lists of the main window (List2, List1, List3): a list view
// over the scene index, so that ten thousand entries fill at once. A check
// mark means the entry carries a script; only the index sets it.
//
// An item is what the list stands for: item k of List2 is entry k, item k of
// List1 is entry scriptListMap[k]. Typing in the list's search field shows
// only the items whose names hold the text; the items, their numbers, the
// count and the selection stay what they are, only the rows shown change.
#include <QAbstractListModel>
#include <QListView>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/name_filter.h"
#include "platform/codepage.h"
#include "scene/name_table.h"
#include "scene/scene_index.h"

class EntryListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit EntryListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Lists the entries of `index`: all of them, or those whose numbers
  // `items` holds (List1, List3). Both must outlive the model's use of them.
  // The filter is applied again to the new items.
  void setEntries(const okn::SceneIndex* index, const std::vector<int>* items);
  void setCodePage(const okn::CodePage& codePage) { codePage_ = &codePage; }
  // Shows the items whose names `matcher` keeps (nullptr: all); with
  // `withinShown` only those shown now are looked at.
  void setFilter(std::shared_ptr<const okn::NameMatcher> matcher, bool withinShown);

  int itemCount() const;
  int entryAt(int item) const { return items_ ? (*items_)[item] : item; }
  okn::EntryView entry(int item) const { return index_->entries[entryAt(item)]; }
  // The item of entry number `entry`, or -1 when the list does not hold it.
  int itemOfEntry(int entry) const;
  // The item of entry number `entry`, or else the first item of the same
  // name; -1 when the list holds neither.
  int itemNamedLike(int entry) const;
  // The index was made anew from the same entries (a change written in
  // place): the name table, which points into its names, is made again.
  void namesReplaced();
  int itemAtRow(int row) const { return shown_ ? (*shown_)[row] : row; }
  int rowOfItem(int item) const;  // -1 when the filter hides it

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& value, int role) override;

 signals:
  // The user clicked the check box of `item`; the mark stays as the index set it.
  void checkClicked(int item);

 private:
  void applyFilter(bool withinShown);

  const okn::SceneIndex* index_ = nullptr;
  const std::vector<int>* items_ = nullptr;
  const okn::CodePage* codePage_ = &okn::CodePage::get(1252);
  std::shared_ptr<const okn::NameMatcher> matcher_;
  std::optional<std::vector<int>> shown_;  // the items shown, ascending; none: all
  // The first item of each name that an entry outside the list may ask for,
  // made with each fill of a partial list, so that no click after a rebuild
  // walks a hundred thousand names. Views into the index's names.
  okn::FirstByName firstItemByName_;
  void fillNameTable();
};

class EntryList : public QListView {
  Q_OBJECT
 public:
  EntryList(const QString& objectName, QWidget* parent = nullptr);

  // Names are shown, and filtered, through the scene's code page.
  void setCodePage(const okn::CodePage& codePage);
  void setEntries(const okn::SceneIndex* index, const std::vector<int>* items = nullptr);
  void clear() { setEntries(nullptr, nullptr); }
  // The index was made anew from the same entries; the rows are painted again.
  void namesReplaced();

  // Shows only the items whose names hold `text` ("" shows all); returns
  // how many rows show. The selection stays; it shows when its row does.
  int setFilterText(const QString& text);
  int shownCount() const { return model_->rowCount(); }

  int count() const { return model_->itemCount(); }
  int listIndex() const { return selected_; }  // the selected item, shown or not; -1 none
  // Selects `item` (-1: none). With `notify` a change of selection runs the
  // list's click handler, as a click of the user does.
  void setListIndex(int item, bool notify = true);
  // The selected item is entry `entry` and its row shows.
  bool showsEntry(int entry) const;
  std::string_view itemName(int item) const { return model_->entry(item).name(); }
  bool itemChecked(int item) const { return model_->entry(item).checked(); }
  int entryAt(int item) const { return model_->entryAt(item); }
  int itemOfEntry(int entry) const { return model_->itemOfEntry(entry); }
  int itemNamedLike(int entry) const { return model_->itemNamedLike(entry); }
  EntryListModel* entryModel() const { return model_; }

 signals:
  void click();             // the selection changed (user or setListIndex with notify)
  void itemCheck(int item);  // the user clicked a check box
  void selectionSet();       // the selection changed, by the user or not
  void filled();             // new entries (a rebuild), or none

 protected:
  void showEvent(QShowEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  void showSelectedRow();  // puts the view's current row on the selection, silently

  EntryListModel* model_;
  const okn::CodePage* codePage_ = &okn::CodePage::get(1252);
  QString filterText_;
  std::shared_ptr<const okn::NameMatcher> matcher_;
  int selected_ = -1;
  bool silent_ = false;
  bool scrollWhenShown_ = false;  // a hidden list cannot measure where to scroll
};
