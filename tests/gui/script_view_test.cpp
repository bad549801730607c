// The selection handler and the script editor: which entry shows, the
// "No Script" state, the unsaved-values prompt, the edit status and the
// length fields, and the code-page display of stored bytes.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "harness.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using namespace okn::fixture;

namespace {

// Scans the entries in order and returns the first whose checked() and noDataFlag() both equal the
// arguments, or -1 if none does.
int firstEntry(const okn::SceneIndex& idx, bool checked, bool noData = false) {
  for (int i = 0; i < idx.entryCount; ++i)
    if (idx.entries[i].checked() == checked && idx.entries[i].noDataFlag() == noData) return i;
  return -1;
}

// Each byte value appears once, followed by a CR LF, a lone CR, a lone LF and a final CR LF. Any
// byte or line-end form changed by display and conversion back would show up in the comparisons.
std::string allByteValues() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s + "\r\nlone CR\rlone LF\nend\r\n";
}

}  // namespace

class ScriptViewTest : public QObject {
  Q_OBJECT
 private slots:
  // The stored "dim_act 1\r\nend\r\n" is 16 bytes and is shown with "\n" line ends. Text2[5] holds
  // the stored length and Text2[7] the current length.
  void scriptShowsWithItsLengths() {
    Harness h;
    h.loadScene(scene({objectSection({modelObject("Box", "box.i3d")}),
                       scriptSection({gameScript("Start", "dim_act 1\r\nend\r\n")})}));
    MDIForm1& w = *h.window;
    h.select(1);
    QCOMPARE(w.scriptPane->Text1->toPlainText(), QString("dim_act 1\nend\n"));
    QCOMPARE(w.scriptPane->Text2[5]->text(), QString("16"));
    QCOMPARE(w.scriptPane->Text2[7]->text(), QString("16"));  // CR LF counts 2
    QVERIFY(w.scriptPane->Text1->isEnabled());
    QCOMPARE(h.status(), QString(" ---- Ready ---- "));
  }

  // Selecting an unchecked entry after a scripted one keeps the old text but disables and greys
  // the editor. It clears both length fields and shows "No Script" in the workspace colour.
  void noScriptKeepsTheOldTextDisabled() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    h.select(firstEntry(w.index, true));
    QString shown = w.scriptPane->Text1->toPlainText();
    QVERIFY(!shown.isEmpty());
    h.select(firstEntry(w.index, false));
    QCOMPARE(h.status(), QString(" ---- No Script ---- "));
    QCOMPARE(h.statusColour(), w.systemColour(okn::SystemColour::AppWorkspace));
    QVERIFY(!w.scriptPane->Text1->isEnabled());
    QCOMPARE(w.scriptPane->Text1->toPlainText(), shown);
    QVERIFY(w.scriptPane->Text2[5]->text().isEmpty() && w.scriptPane->Text2[7]->text().isEmpty());
    QCOMPARE(w.scriptPane->Text1->palette().color(QPalette::Base), w.systemColour(okn::SystemColour::InactiveCaptionText));
  }

  void entryWithoutValuesDoesNotReadTheFile() {
    Harness h;
    std::string path = h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    int i = firstEntry(w.index, false, true);
    QVERIFY(i >= 0);
    // Once the scene file is deleted, any read would raise a message. No message means selecting a
    // no-data entry never reads the file.
    std::remove(path.c_str());  // a read would fail with a message
    h.select(i);
    QVERIFY(h.platform.messages.empty());
    QCOMPARE(w.scriptPane->Text1->palette().color(QPalette::Base), w.systemColour(okn::SystemColour::InactiveCaptionText));
  }

  void editShowsNotSavedButNotWhileRefreshing() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    h.select(firstEntry(w.index, true));
    int stored = w.scriptPane->Text2[5]->text().toInt();
    w.scriptPane->Text1->setFocus();
    w.scriptPane->Text1->moveCursor(QTextCursor::End);
    // "ab" and Return add 4 to the current length, because Return counts as CR LF. The stored
    // length stays as it was, and the status turns red.
    QTest::keyClicks(w.scriptPane->Text1, "ab");
    QTest::keyClick(w.scriptPane->Text1, Qt::Key_Return);
    QCOMPARE(h.status(), QString("--- Not Saved! ---"));
    QCOMPARE(h.statusColour(), QColor(255, 0, 0));
    QCOMPARE(w.scriptPane->Text2[7]->text().toInt(), stored + 4);  // two letters and a CR LF
    QCOMPARE(w.scriptPane->Text2[5]->text().toInt(), stored);

    h.platform.answers.push_back(okn::Answer::No);  // leaving the edited script drops it
    h.select(0);
    QCOMPARE(h.prompts(), QStringList{"Save the script?"});
    h.select(firstEntry(w.index, true));  // the stored text again
    w.statusStrip->Status->clear();
    // With RefreshAll set, an edit still updates the current length but leaves the status empty.
    w.RefreshAll = true;
    QTest::keyClicks(w.scriptPane->Text1, "x");
    QCOMPARE(h.status(), QString());
    QCOMPARE(w.scriptPane->Text2[7]->text().toInt(), stored + 1);
  }

  // Both answers to "Save values?" end with the clicked entry 6 selected and with FlagValueSave,
  // reentryGuard and VFL_Blocked all cleared.
  void unsavedValuesPrompt() {
    struct Case {
      okn::Answer answer;
      int expectSelected;  // -1: the entry clicked
    } cases[] = {{okn::Answer::Yes, -1}, {okn::Answer::No, -1}};
    for (const Case& c : cases) {
      Harness h;
      h.loadScene(sampleScene());
      MDIForm1& w = *h.window;
      h.select(2);
      w.properties->FlagValueSave = true;  // as an edit of entry 2's fields leaves it
      w.properties->editIndex = 2;
      h.platform.answers.push_back(c.answer);
      h.select(6);
      QCOMPARE(h.prompts().value(0), QString("Save values?"));
      QCOMPARE(h.platform.messages[0].title, std::string("Values not saved!"));
      QCOMPARE(w.lists->List2->listIndex(), c.expectSelected < 0 ? 6 : c.expectSelected);
      QVERIFY(!w.properties->FlagValueSave && !w.reentryGuard && !w.VFL_Blocked);
    }
  }

  // With RefreshAllAfter set, FindModels selects AktIndex again and clears the flag.
  void saveReturnsToTheRememberedEntry() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    int target = firstEntry(w.index, true);
    w.AktIndex = target;
    w.RefreshAllAfter = true;
    w.RefreshAll = true;
    w.VFL_Blocked = true;
    w.FindModels();
    QCOMPARE(w.lists->List2->listIndex(), target);
    QVERIFY(!w.RefreshAllAfter);
    QCOMPARE(h.status(), QString(" ---- Ready ---- "));
  }

  void handlerDoesNothingWhileBlocked() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    QString shown = w.scriptPane->Text1->toPlainText();
    // While VFL_Blocked is set, a selection leaves the editor text as it was.
    w.VFL_Blocked = true;
    h.select(firstEntry(w.index, true));
    QCOMPARE(w.scriptPane->Text1->toPlainText(), shown);
  }

  void everyByteSurvivesDisplayAndAnUnchangedSave() {
    // In each of the three code pages, the shown text converts back to exactly the original bytes,
    // and both lengths equal the byte count.
    for (int codePage : {1252, 1251, 437}) {
      Harness h(codePage);
      std::string text = allByteValues();
      h.loadScene(scene({objectSection({modelObject("Box", "box.i3d")}), scriptSection({gameScript("All", text)})}));
      MDIForm1& w = *h.window;
      h.select(1);
      QCOMPARE(w.scriptPane->Text2[5]->text().toULongLong(), text.size());
      QCOMPARE(w.scriptPane->Text2[7]->text().toULongLong(), text.size());
      QCOMPARE(*w.scriptPane->Text1->storedText(w.codePage), text);
      // An edit converts the shown text back: the same bytes plus the edit.
      w.scriptPane->Text1->moveCursor(QTextCursor::End);
      QTest::keyClicks(w.scriptPane->Text1, "x");
      QVERIFY(w.scriptPane->Text1->edited());
      QCOMPARE(*w.scriptPane->Text1->storedText(w.codePage), text + "x");
      QCOMPARE(w.scriptPane->Text2[7]->text().toULongLong(), text.size() + 1);
    }
  }

  void characterOutsideTheCodePageIsNamed() {
    Harness h;
    h.loadScene(scene({objectSection({modelObject("Box", "box.i3d")}), scriptSection({gameScript("S", "end")})}));
    h.select(1);
    // Only the CJK character is reported, so the euro sign maps in the harness's default code
    // page. storedText gives no value when any character cannot be mapped.
    h.window->scriptPane->Text1->insertPlainText(QString::fromUtf8("\xe2\x82\xac\xe6\xbc\xa2"));  // euro sign, a CJK sign
    std::string unmappable;
    QVERIFY(!h.window->scriptPane->Text1->storedText(h.window->codePage, &unmappable));
    QCOMPARE(unmappable, std::string("\xe6\xbc\xa2"));
  }

  // With no scene loaded, a click on an editor enabled by hand leaves it disabled.
  void editorClickFollowsTheList() {
    Harness h;
    h.window->scriptPane->Text1->setEnabled(true);
    QTest::mouseClick(h.window->scriptPane->Text1->viewport(), Qt::LeftButton);
    QVERIFY(!h.window->scriptPane->Text1->isEnabled());
  }
};

QTEST_MAIN(ScriptViewTest)
#include "script_view_test.moc"
