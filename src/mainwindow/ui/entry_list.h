#pragma once
// The check-box lists of the main window (List2, List1, List3): a list view
// over the scene index, so that ten thousand entries fill at once. A check
// mark means the entry carries a script; only the index sets it.
#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/scene_index.h"

class EntryListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using Decode = std::function<QString(const std::string&)>;
  explicit EntryListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Shows the entries of `index`: all of them, or those whose numbers `rows`
  // holds (List1, List3). Both must outlive the model's use of them.
  void setEntries(const okn::SceneIndex* index, const std::vector<int>* rows);
  void setDecoder(Decode d) { decode_ = std::move(d); }
  int entryAt(int row) const { return rows_ ? (*rows_)[row] : row; }
  // The row of entry number `entry`, or -1 when the list does not show it.
  int rowOfEntry(int entry) const;
  // The first row whose name is `name`, or -1.
  int firstRowNamed(const std::string& name) const;
  const okn::IndexEntry& entry(int row) const { return index_->entries[entryAt(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& value, int role) override;

 signals:
  // The user clicked the check box of `row`; the mark stays as the index set it.
  void checkClicked(int row);

 private:
  const okn::SceneIndex* index_ = nullptr;
  const std::vector<int>* rows_ = nullptr;
  Decode decode_;
  // Built at the first question after each fill: a click in a list of a
  // hundred thousand entries must not walk them all.
  mutable std::unordered_map<std::string, int> firstRowByName_;
};

class EntryList : public QListView {
  Q_OBJECT
 public:
  EntryList(const QString& objectName, QWidget* parent = nullptr);

  void setDecoder(EntryListModel::Decode d) { model_->setDecoder(std::move(d)); }
  void setEntries(const okn::SceneIndex* index, const std::vector<int>* rows = nullptr);
  void clear() { setEntries(nullptr, nullptr); }

  int count() const { return model_->rowCount(); }
  int listIndex() const;  // -1 when nothing is selected
  // Selects `row` (-1: none). With `notify` a change of selection runs the
  // list's click handler, as a click of the user does.
  void setListIndex(int row, bool notify = true);
  const std::string& itemName(int row) const { return model_->entry(row).name; }
  bool itemChecked(int row) const { return model_->entry(row).checked; }
  int entryAt(int row) const { return model_->entryAt(row); }
  int rowOfEntry(int entry) const { return model_->rowOfEntry(entry); }
  int firstRowNamed(const std::string& name) const { return model_->firstRowNamed(name); }
  EntryListModel* entryModel() const { return model_; }

 signals:
  void click();            // the selection changed (user or setListIndex with notify)
  void itemCheck(int row);  // the user clicked a check box

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  EntryListModel* model_;
  bool silent_ = false;
  bool scrollWhenShown_ = false;  // a hidden list cannot measure where to scroll
};
