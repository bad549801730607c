#pragma once
// The list column of the main window: the option buttons that choose a list,
// the three entry lists (all entries, the script-bearing ones, the things)
// with their search fields, and the Delete button below them. List2 holds
// every entry; a click in List1 or List3 selects the same entry in List2,
// whose click handler (the window's) shows it.
#include <QWidget>
#include <array>
#include <string>

class EntryList;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SceneSession;

class EntryLists : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumnWidth = 214;

  EntryLists(SceneSession& session, QWidget* parent);

  // The lists filled from the session's index, nothing selected; or emptied.
  void fill();
  void clear();
  // List1 and List3 follow List2's entry i without running their handlers.
  void synchroniseLists(int i);
  // The name search in one list (1 List2, 2 List1, 3 List3), forward or back
  // from the last hit; a miss is said beside the status.
  void search_Click(int Index);
  void searchBack_Click(int Index);
  // "#14 Salvatore" beside the status: entries of the same name told apart.
  void noteSelectedEntry();

  // The list that shows and its search field, as the option buttons chose.
  struct Shown {
    int index;  // the search button's index: 1 List2, 2 List1, 3 List3
    EntryList* list;
    QLineEdit* field;
  };
  Shown shownList() const;
  std::array<Shown, 3> allLists() const;

  // ---- controls ----
  QGroupBox* Frame5;  // the list choice
  QRadioButton *Option1, *Option2, *Option3;
  EntryList *List2, *List1, *List3;
  QFrame *Frame6, *Frame7;    // List1 and List3 with their search fields
  std::array<QLineEdit*, 2> Text2{};  // Text2(1): the search field of List2
  QLineEdit *Text18, *Text19;  // the search fields of List1 and List3
  std::array<QPushButton*, 4> search{};  // search(1) List2, search(2) List1, search(3) List3
  QPushButton* Command1;                 // "Delete"

  int lastHit = 0;  // the last name-search hit, shared by the three lists

 private:
  void connectHandlers();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void List1_Click();
  void List3_Click();
  void searchList(int Index, bool back);

  SceneSession& session_;
};
