// The keyboard and the lists' search fields: the shortcuts of the menus, the
// Delete key only in a list, Ctrl+F, F3 and Shift+F3, Enter in a search
// field, and the filter as the field is typed, which never changes which
// entry a row stands for or which entry is selected.
#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "harness.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/listing_view.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;

namespace {

// Entries: two objects named "Crate" and one with a script among them, then
// the script section's scripts, one named as an object.
constexpr int kCrate = 0, kBarrel = 1, kSecondCrate = 2, kThomas = 3, kCrateCount = 5, kBarrelScript = 6;

okn::Bytes twinScene() {
  using namespace okn::fixture;
  return scene({objectSection({modelObject("Crate", "crate.i3d"), modelObject("Barrel", "barrel.i3d"),
                               modelObject("Crate", "crate.i3d"), modelObject("Thomas", "thomas.i3d")}),
                definitionSection({definition("Thomas", 27, humanData(4, 3, 0.5f, 80.0f, "dim_flt 0\r\n"))}),
                scriptSection({gameScript("Mission start", "dim_act 1\r\nend\r\n"), gameScript("Crate count", "end\r\n"),
                               gameScript("Barrel", "end\r\n")})});
}

// A window with the scene loaded and shown, so that keys reach its shortcuts.
void loadTwins(Harness& h) {
  h.loadScene(twinScene());
  QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
  const char* names[] = {"Crate", "Barrel", "Crate", "Thomas", "Mission start", "Crate count", "Barrel"};
  QCOMPARE(h.window->lists->List2->count(), 7);
  for (int i = 0; i < 7; ++i) QCOMPARE(QString::fromStdString(std::string(h.window->lists->List2->itemName(i))), QString(names[i]));
}

// The entry numbers of the rows a list shows, read from their tool tips ("#2 Crate").
QList<int> shownEntries(EntryList* list) {
  QList<int> out;
  for (int row = 0; row < list->shownCount(); ++row) {
    QString tip = list->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    out << tip.mid(1, tip.indexOf(' ') - 1).toInt();
  }
  return out;
}

// The user clicks row `row` of `list`.
void clickRow(EntryList* list, int row) {
  QModelIndex i = list->model()->index(row, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(i).center());
}

QString note(Harness& h) { return h.window->statusStrip->StatusNote->text(); }

}  // namespace

class EditorKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void shortcutsStandInTheMenus() {
    Harness h;
    MDIForm1& w = *h.window;
    struct Case {
      QAction* action;
      QMenu* menu;
      QKeySequence keys;
    };
    const Case cases[] = {
        {w.LoadMenu, w.FileMenu, QKeySequence("Ctrl+O")},
        {w.SaveMenu, w.FileMenu, QKeySequence("Ctrl+S")},
        {w.ExitMenu, w.FileMenu, QKeySequence("Ctrl+Q")},
        {w.DeleteEntryMenu, w.EditMenu, QKeySequence(Qt::Key_Delete)},
        {w.FindInListMenu, w.EditMenu, QKeySequence("Ctrl+F")},
        {w.FindNextMenu, w.EditMenu, QKeySequence(Qt::Key_F3)},
        {w.FindPreviousMenu, w.EditMenu, QKeySequence("Shift+F3")},
    };
    for (const Case& c : cases) {
      QCOMPARE(c.action->shortcut(), c.keys);
      QVERIFY2(c.menu->actions().contains(c.action), qPrintable(c.action->objectName()));
    }
    // Load and Exit keep their captions, with the separator before Exit.
    QCOMPARE(w.LoadMenu->text(), QString("&Load"));
    QCOMPARE(w.ExitMenu->text(), QString("&Exit"));
    const QList<QAction*> file = w.FileMenu->actions();
    QVERIFY(file.indexOf(w.LoadMenu) < file.indexOf(w.sim) && file.indexOf(w.sim) == file.indexOf(w.ExitMenu) - 1);
    // Save names what it saves.
    QCOMPARE(w.SaveMenu->text(), QString("&Save script"));
    w.SSTab1->setCurrentIndex(1);
    QCOMPARE(w.SaveMenu->text(), QString("&Save values"));
  }

  void keysRunTheirCommands() {
    Harness h;
    MDIForm1& w = *h.window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const std::string path = h.writeScene(twinScene());
    h.platform.fileChoices.push_back(path);
    QTest::keyClick(w.lists->List2, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.filenameanalyse, path);

    // Ctrl+S below the script tab saves the script.
    h.select(kThomas);
    w.scriptPane->Text1->moveCursor(QTextCursor::End);
    w.scriptPane->Text1->insertPlainText("end\r\n");
    QTest::keyClick(w.scriptPane->Text1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.status(), QString(" **** Saved ****"));
    QVERIFY(!w.scriptPane->edited());
    QVERIFY(QByteArray(reinterpret_cast<const char*>(h.sceneBytes().data()), int(h.sceneBytes().size()))
                .contains("dim_flt 0\r\nend\r\n"));

    // On the "Parameter" tab it saves the values, and not the script.
    w.SSTab1->setCurrentIndex(1);
    QSignalSpy values(w.properties->SaveValue, &QPushButton::clicked);
    QSignalSpy script(w.scriptPane->SaveScript, &QPushButton::clicked);
    QTest::keyClick(w.scriptPane->Text1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(values.count(), 1);
    QCOMPARE(script.count(), 0);

    QTest::keyClick(w.lists->List2, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.isVisible());
  }

  void deleteKeyDeletesOnlyFromAList() {
    Harness h;
    loadTwins(h);
    MDIForm1& w = *h.window;
    // Typing in a field, or in the script, the key is the field's own.
    h.select(kThomas);
    w.lists->Text2[1]->setText("ab");
    w.lists->Text2[1]->setFocus();
    w.lists->Text2[1]->setCursorPosition(0);
    QTest::keyClick(w.lists->Text2[1], Qt::Key_Delete);
    QCOMPARE(w.lists->Text2[1]->text(), QString("b"));
    w.scriptPane->Text1->setFocus();
    w.scriptPane->Text1->moveCursor(QTextCursor::Start);
    QTest::keyClick(w.scriptPane->Text1, Qt::Key_Delete);
    QVERIFY(w.scriptPane->Text1->toPlainText().startsWith("im_flt"));
    w.lists->Text2[1]->clear();
    h.platform.answers.push_back(okn::Answer::No);  // the edited script is dropped

    // Scripts shows the script "Barrel" for the object Barrel: not the
    // selected entry, so the key does nothing there.
    h.select(kBarrel);
    w.lists->Option2->click();
    w.lists->List1->setFocus();
    QCOMPARE(w.lists->List1->entryAt(w.lists->List1->listIndex()), kBarrelScript);
    QTest::keyClick(w.lists->List1, Qt::Key_Delete);
    w.lists->Option1->click();
    // Nor when a filter hides the selected entry.
    QTest::keyClicks(w.lists->Text2[1], "thomas");
    h.select(kCrate);
    w.lists->List2->setFocus();
    QTest::keyClick(w.lists->List2, Qt::Key_Delete);
    QCOMPARE(w.lists->List2->count(), 7);
    w.lists->Text2[1]->clear();

    // In the list it deletes the selected entry, names it, and the list
    // keeps the keyboard for the next one.
    h.select(kBarrel);
    w.lists->List2->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.lists->List2);
    QTest::keyClick(w.lists->List2, Qt::Key_Delete);
    QCOMPARE(w.lists->List2->count(), 6);
    QCOMPARE(h.status(), QString(" **** Deleted ****"));
    QCOMPARE(note(h), QString("Deleted #1 Barrel"));
    QCOMPARE(QApplication::focusWidget(), w.lists->List2);
    QCOMPARE(w.lists->List2->listIndex(), kBarrel);  // the entry that followed takes its place: the second Crate
    QCOMPARE(w.lists->List2->itemName(kBarrel), std::string("Crate"));
  }

  void ctrlFGoesToTheSearchFieldOfTheListShown() {
    Harness h;
    loadTwins(h);
    MDIForm1& w = *h.window;
    struct Case {
      QRadioButton* option;
      QLineEdit* field;
    };
    for (const Case& c : {Case{w.lists->Option2, w.lists->Text18}, {w.lists->Option3, w.lists->Text19}, {w.lists->Option1, w.lists->Text2[1]}}) {
      c.option->click();
      c.field->setText("old");
      w.scriptPane->Text1->setFocus();
      QTest::keyClick(w.scriptPane->Text1, Qt::Key_F, Qt::ControlModifier);
      QCOMPARE(QApplication::focusWidget(), c.field);
      QCOMPARE(c.field->selectedText(), QString("old"));  // typing replaces it
      c.field->clear();
    }
  }

  void f3AndShiftF3StepThroughTheMatches() {
    Harness h;
    loadTwins(h);
    MDIForm1& w = *h.window;
    w.lists->Text2[1]->setText("CRATE");
    // Forward from no hit (item 0 is not looked at), to the end, then the
    // way back from the end; Enter in the field searches forward.
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int selected;
      bool found;
    };
    const Step steps[] = {{Qt::Key_F3, {}, kSecondCrate, true},
                          {Qt::Key_F3, {}, kCrateCount, true},
                          {Qt::Key_F3, {}, kCrateCount, false},
                          {Qt::Key_F3, Qt::ShiftModifier, kCrateCount, true},
                          {Qt::Key_F3, Qt::ShiftModifier, kSecondCrate, true},
                          {Qt::Key_F3, Qt::ShiftModifier, kCrate, true},
                          {Qt::Key_Return, {}, kSecondCrate, true}};
    for (const Step& s : steps) {
      QTest::keyClick(w.lists->Text2[1], s.key, s.modifiers);
      QCOMPARE(w.lists->List2->listIndex(), s.selected);
      // A miss is said beside the status; the status keeps its own text.
      QCOMPARE(note(h), s.found ? QString("#%1 %2").arg(s.selected).arg(s.selected == kCrateCount ? "Crate count" : "Crate")
                                : QString("\"CRATE\" not found"));
      QCOMPARE(h.status(), QString(s.selected == kCrateCount ? " ---- Ready ---- " : " ---- No Script ---- "));
    }
    QVERIFY(h.platform.messages.empty());

    // Enter in the listing's search field finds the next occurrence there.
    w.overview->Text2[3]->setText("DIM_ACT");
    QTest::keyClick(w.overview->Text2[3], Qt::Key_Return);
    QCOMPARE(w.overview->RichTextBox1->selectedText(), QString("dim_act"));

    // F3 searches the list that shows, after the last hit in any list.
    w.lists->Option2->click();
    w.lists->Text18->setText("barrel");
    QTest::keyClick(w.lists->List1, Qt::Key_F3);
    QCOMPARE(w.lists->List1->listIndex(), 3);
    QCOMPARE(w.lists->List2->listIndex(), kBarrelScript);
  }

  void typingFiltersTheListAndKeepsTheSelection() {
    Harness h;
    loadTwins(h);
    MDIForm1& w = *h.window;
    h.select(kThomas);
    QTest::keyClicks(w.lists->Text2[1], "cra");
    QCOMPARE(shownEntries(w.lists->List2), (QList<int>{kCrate, kSecondCrate, kCrateCount}));
    QCOMPARE(note(h), QString("3 of 7 shown"));
    // The hidden entry stays the one every command acts on.
    QCOMPARE(w.selectedIndex(), kThomas);
    QVERIFY(!w.lists->List2->currentIndex().isValid());
    QVERIFY(w.scriptPane->Text1->toPlainText().startsWith("dim_flt"));
    QCOMPARE(w.lists->List2->count(), 7);

    // A row stands for its own entry.
    clickRow(w.lists->List2, 1);
    QCOMPARE(w.selectedIndex(), kSecondCrate);
    QCOMPARE(note(h), QString("#2 Crate"));

    QTest::keyClicks(w.lists->Text2[1], "te c");
    QCOMPARE(shownEntries(w.lists->List2), QList<int>{kCrateCount});
    QCOMPARE(w.selectedIndex(), kSecondCrate);
    QTest::keyClicks(w.lists->Text2[1], "x");
    QCOMPARE(w.lists->List2->shownCount(), 0);
    QCOMPARE(note(h), QString("\"crate cx\" not found"));

    // Deleting letters widens the filter again; a rebuild keeps it.
    QTest::keyClick(w.lists->Text2[1], Qt::Key_Backspace);
    QTest::keyClick(w.lists->Text2[1], Qt::Key_Backspace);
    QTest::keyClick(w.lists->Text2[1], Qt::Key_Backspace);
    QCOMPARE(w.lists->Text2[1]->text(), QString("crate"));
    QCOMPARE(shownEntries(w.lists->List2), (QList<int>{kCrate, kSecondCrate, kCrateCount}));
    w.rebuildAfterChange(kSecondCrate);
    QCOMPARE(shownEntries(w.lists->List2), (QList<int>{kCrate, kSecondCrate, kCrateCount}));
    QCOMPARE(w.lists->List2->currentIndex().row(), 1);

    // An empty field shows every entry, the selection in its row.
    w.lists->Text2[1]->clear();
    QCOMPARE(w.lists->List2->shownCount(), 7);
    QCOMPARE(w.lists->List2->currentIndex().row(), kSecondCrate);
    QCOMPARE(note(h), QString("#2 Crate"));
  }

  void filteredPartialListsSelectTheirRowsEntries() {
    Harness h;
    loadTwins(h);
    MDIForm1& w = *h.window;
    w.lists->Option2->click();
    QTest::keyClicks(w.lists->Text18, "count");
    QCOMPARE(shownEntries(w.lists->List1), QList<int>{kCrateCount});
    clickRow(w.lists->List1, 0);
    QCOMPARE(w.lists->List1->listIndex(), 2);  // the third script of List1
    QCOMPARE(w.selectedIndex(), kCrateCount);

    w.lists->Option3->click();
    QTest::keyClicks(w.lists->Text19, "CR");
    QCOMPARE(shownEntries(w.lists->List3), (QList<int>{kCrate, kSecondCrate}));
    clickRow(w.lists->List3, 1);
    QCOMPARE(w.selectedIndex(), kSecondCrate);
    // The other lists follow, shown or hidden by their filters.
    QCOMPARE(w.lists->List2->listIndex(), kSecondCrate);
    QCOMPARE(w.lists->List1->listIndex(), 2);
  }

  void entriesOfOneNameAreToldApart() {
    Harness h;
    loadTwins(h);
    MDIForm1& w = *h.window;
    for (int entry : {kCrate, kSecondCrate}) {
      h.select(entry);
      QCOMPARE(note(h), QString("#%1 Crate").arg(entry));
    }
    QCOMPARE(w.lists->List3->model()->index(2, 0).data(Qt::ToolTipRole).toString(), QString("#2 Crate"));
    QCOMPARE(w.lists->List1->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QString("#3 Thomas"));
  }
};

QTEST_MAIN(EditorKeysTest)
#include "editor_keys_test.moc"
