// Saving the edited script (in place, with a changed length, on a failed
// commit) and the three searches: in the lists, and in the script listing.
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>

#include "harness.h"
#include "scene/structure_check.h"
#include "scripts/script_listing.h"
#include "scripts/script_save.h"
#include "scripts/script_text.h"
#include "scripts/ui/listing_view.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using okn::guitest::entryNamed;
using okn::guitest::typeScript;
using namespace okn::fixture;

namespace {

// Builds a fresh index from the given image on each call, so after a rebuild the entry's script is
// found where that image now puts it. The bytes come back as a std::string, so the CR LF line ends
// stay visible when compared.
std::string storedText(const okn::Bytes& image, int entry) {
  okn::Bytes b = okn::storedScriptText(image, okn::buildIndex(image), entry);
  return std::string(b.begin(), b.end());
}

}  // namespace

class ScriptSaveSearchTest : public QObject {
  Q_OBJECT
 private slots:
  // "dim_act 7\nEND\n" is stored as "dim_act 7\r\nEND\r\n", which is 16 bytes, the same as the
  // script it replaces. The file therefore keeps its size, and the save goes through its progress
  // flash.
  void equalLengthSaveWritesInPlaceAndFlashesTheProgress() {
    Harness h;
    okn::Bytes original = sampleScene();
    h.loadScene(original);
    MDIForm1& w = *h.window;
    int e = entryNamed(w, "Mission start");
    h.select(e);
    typeScript(w, "dim_act 7\nEND\n");  // as long as "dim_act 1\r\nend\r\n"
    w.scriptPane->SaveScript_Click();
    okn::Bytes after = h.sceneBytes();
    // An equal-length text leaves the file size unchanged, and the stored text reads back with
    // each typed "\n" written as CR LF.
    QCOMPARE(after.size(), original.size());
    QCOMPARE(storedText(after, e), std::string("dim_act 7\r\nEND\r\n"));
    QCOMPARE(h.status(), QString(" **** Saved ****"));
    QCOMPARE(h.statusColour(), QColor(0, 128, 0));
    // A pause was taken while the progress frame showed, and the frame is hidden again once the
    // save ends.
    QVERIFY(h.platform.pausedSeconds > 0);
    QVERIFY(!w.statusStrip->Frame1->isVisible());
    QVERIFY(h.platform.messages.empty());
    // The in-memory document matches the file on disk, so a later save starts from the bytes just
    // written.
    QCOMPARE(w.document.bytes(), after);
  }

  // A save with no edit writes the original bytes back: converting the shown text to stored bytes
  // gives back exactly what was loaded.
  void unchangedTextSavesTheSameBytes() {
    Harness h;
    okn::Bytes original = sampleScene();
    h.loadScene(original);
    h.select(entryNamed(*h.window, "Helper"));
    h.window->scriptPane->SaveScript_Click();
    QCOMPARE(h.sceneBytes(), original);
    QCOMPARE(h.status(), QString(" **** Saved ****"));
  }

  // Object entries (script in the definition) and section entries, shorter
  // and longer; emptied section scripts become "//".
  void changedLengthSaveRebuildsAndSelectsTheSameEntry() {
    // Each case names the entry by its list name and gives the text as typed (with "\n") and the
    // bytes expected in the file (with CR LF). An emptied section script, as for "Helper", is
    // stored as "//".
    struct Case {
      const char* entry;
      QString typed;
      std::string stored;
    } cases[] = {
        {"Thomas", "dim_flt 0\nlabel 1\n  wait 5\n", "dim_flt 0\r\nlabel 1\r\n  wait 5\r\n"},
        {"Car01", "// car\nend\n", "// car\r\nend\r\n"},
        {"Mission start", "dim_act 1\nend", "dim_act 1\r\nend"},
        {"Helper", "", "//"},
    };
    // Each case gets its own harness and scene, so a rebuild in one case cannot move the offsets
    // that another case reads.
    for (const Case& c : cases) {
      Harness h;
      okn::Bytes original = sampleScene();
      h.loadScene(original);
      MDIForm1& w = *h.window;
      int e = entryNamed(w, c.entry);
      h.select(e);
      typeScript(w, c.typed);
      w.scriptPane->SaveScript_Click();
      okn::Bytes after = h.sceneBytes();
      // An empty result from checkStructure means the rebuilt image passes the structure check.
      // The entry name labels any failure.
      QVERIFY2(okn::checkStructure(after).empty(), c.entry);
      QCOMPARE(storedText(after, e), c.stored);
      // The rebuild changes the length of one script only; the number of entries stays the same.
      QCOMPARE(w.index.entryCount, okn::buildIndex(original).entryCount);
      // After the rebuild, the list selection is back on the same entry, and the editor's stored
      // text matches the file.
      QCOMPARE(w.lists->List2->listIndex(), e);
      QCOMPARE(*w.scriptPane->Text1->storedText(w.codePage), c.stored);
      QCOMPARE(h.status(), QString(" **** Saved ****"));
      // The guard flags that a rebuild sets are all clear again, so later list selections reach
      // the handler.
      QVERIFY(!w.VFL_Blocked && !w.RefreshAll && !w.RefreshAllAfter);
      QVERIFY(h.platform.messages.empty());
    }
  }

  // Every commit step is paired with an equal-length text ("dim_act 2" stored with CR LF is 16
  // bytes) and a longer one, so both the in-place path and the rebuilding path meet each fault.
  void aFailedCommitLeavesTheSceneAndSaysSo() {
    for (okn::CommitStep step :
         {okn::CommitStep::Open, okn::CommitStep::Write, okn::CommitStep::Flush, okn::CommitStep::Rename}) {
      for (QString typed : {"dim_act 2\nend\n", "// a longer text than before\n"}) {
        Harness h;
        okn::Bytes original = sampleScene();
        h.loadScene(original);
        MDIForm1& w = *h.window;
        h.select(entryNamed(w, "Mission start"));
        typeScript(w, typed);
        // The fault is armed only around the click and cleared at once, so it cannot touch the
        // checks below or the next iteration.
        okn::setCommitFault(step);
        w.scriptPane->SaveScript_Click();
        okn::setCommitFault(std::nullopt);
        // On any failure the file keeps its original bytes. The user sees the single "Close File"
        // prompt, whose reason names the scene file, and the status stays "Not Saved".
        QCOMPARE(h.sceneBytes(), original);
        QCOMPARE(h.prompts(), QStringList{"****** Close File ******"});
        QVERIFY(QString::fromStdString(h.platform.messages[0].reason).contains("scene2.bin"));
        QVERIFY(!w.VFL_Blocked);
        QCOMPARE(h.status(), QString("--- Not Saved! ---"));
      }
    }
  }

  // Entry 0 is the model object, which has no script, and entry 2 is "Empty", whose stored script
  // is zero bytes long. Text typed into either one is never written.
  void saveDoesNothingWithoutAStoredScript() {
    Harness h;
    okn::Bytes original = scene({objectSection({modelObject("Box", "box.i3d")}),
                                 scriptSection({gameScript("Start", "end\r\n"), gameScript("Empty", "")})});
    h.loadScene(original);
    MDIForm1& w = *h.window;
    for (int e : {0, 2}) {  // no script; an empty stored script
      h.select(e);
      typeScript(w, "new text");
      w.scriptPane->SaveScript_Click();
    }
    QCOMPARE(h.sceneBytes(), original);
    QVERIFY(h.status() != QString(" **** Saved ****"));
  }

  // Four clicks with "ound" select 2 and then 3. The third click finds no later match and leaves
  // the selection on 3; the fourth starts from the top and finds 2 again.
  void nameSearchStepsThroughTheMatchesOfEachList() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    w.lists->Text2[1]->setText("ound");  // Sound01, SoundIns
    QList<int> hits;
    for (int k = 0; k < 4; ++k) {
      w.lists->search_Click(1);
      hits << w.lists->List2->listIndex();
    }
    QCOMPARE(hits, (QList<int>{2, 3, 3, 2}));  // the third click finds nothing and starts again
    // lastHit is shared: List1 goes on after item 2.
    w.lists->Text18->setText("s");
    // lastHit is still 2 from the List2 search, so the List1 search for "s" starts after item 2
    // and stops at 3. List2 follows through scriptListMap.
    w.lists->search_Click(2);
    QCOMPARE(w.lists->List1->listIndex(), 3);
    QCOMPARE(w.lists->List2->listIndex(), w.index.scriptListMap[3]);
    w.lists->Text19->setText("LIGHTINS");
    // lastHit is reset so that this search begins at the top of List2.
    w.lists->lastHit = 0;
    w.lists->search_Click(3);
    QCOMPARE(w.lists->List2->listIndex(), 1);
  }

  // The listing is built when the scene loads (Check1 is on) and shown through the window's code
  // page.
  void listingIsBuiltOnLoadAndSearchedFromTheCaret() {
    Harness h;
    okn::Bytes image = sampleScene();
    h.loadScene(image);
    MDIForm1& w = *h.window;
    QVERIFY(w.overview->Check1->isChecked());
    std::string listing = okn::BuildScriptListing(image, w.index);
    QCOMPARE(w.overview->RichTextBox1->toPlainText(), QString::fromStdString(okn::scriptToDisplay(listing, w.codePage)));

    QString shown = w.overview->RichTextBox1->toPlainText();
    // first and second are the first two "end" matches, ignoring case. Searching "END" from 0
    // selects them in turn, so each search goes on past the previous hit.
    int first = shown.indexOf("end", 0, Qt::CaseInsensitive);
    int second = shown.indexOf("end", first + 1, Qt::CaseInsensitive);
    w.overview->Text2[3]->setText("END");
    w.overview->searchFrom = 0;
    w.overview->search2_Click();
    QCOMPARE(w.overview->RichTextBox1->selectionStart(), first);
    w.overview->search2_Click();
    QCOMPARE(w.overview->RichTextBox1->selectionStart(), second);

    // A click behind the last occurrence: "Start search again?" Yes.
    w.overview->RichTextBox1->setPosition(shown.size());
    // Moving the caret moves searchFrom with it, so the next search starts at the caret.
    QCOMPARE(w.overview->searchFrom, long(shown.size()));
    // The queued Yes answers "Start search again?", so the search wraps to the top and finds the
    // first "end".
    h.platform.answers.push_back(okn::Answer::Yes);
    w.overview->search2_Click();
    QCOMPARE(h.prompts(), QStringList{"Start search again?"});
    QCOMPARE(h.platform.messages[0].title, std::string("end of Scripts!"));
    QCOMPARE(w.overview->RichTextBox1->selectionStart(), first);

    // A click just after the first occurrence finds the second.
    w.overview->RichTextBox1->setPosition(first + 1);
    w.overview->search2_Click();
    QCOMPARE(w.overview->RichTextBox1->selectionStart(), second);

    // A listing built anew is searched as it is now, not as it was.
    int scripted = 0;
    while (!w.index.entries[scripted].checked()) ++scripted;
    // The first checked entry is taken as one that holds a script; the loop assumes such an entry
    // exists.
    h.select(scripted);
    QTest::keyClicks(w.scriptPane->Text1, "ZQXJ ");
    // The save rebuilds the listing, so the new text now appears in the box at some position
    // ("added").
    w.scriptPane->SaveScript_Click();
    const int added = w.overview->RichTextBox1->toPlainText().indexOf("ZQXJ");
    QVERIFY(added >= 0);
    w.overview->Text2[3]->setText("zqxj");
    w.overview->searchFrom = 0;
    // The search finds the text at its position in the rebuilt listing, which shows it reads the
    // listing as it is now.
    w.overview->search2_Click();
    QCOMPARE(w.overview->RichTextBox1->selectionStart(), added);
  }

  // A listing of megabytes is shown whole, with every byte value, from its
  // top; a find far down scrolls the view to the hit, and a click puts the
  // caret on the line it lands on.
  void aLongListingIsShownWholeAndFollowsTheFind() {
    // The script holds each of the 256 byte values once, then CR LF, "end" and CR LF: 263 bytes.
    // Times 1600 scripts, that is 420800 bytes of script text, which is why the listing passes
    // 400000.
    std::string text;
    for (int b = 0; b < 256; ++b) text += static_cast<char>(b);
    text += "\r\nend\r\n";
    std::vector<Chunk> scripts;
    for (int k = 0; k < 1600; ++k) scripts.push_back(gameScript("Script" + std::to_string(k), text));
    okn::Bytes image = scene({objectSection({modelObject("Box", "box.i3d")}), scriptSection(scripts)});
    Harness h;
    h.loadScene(image);
    MDIForm1& w = *h.window;
    ListingView* box = w.overview->RichTextBox1;
    std::string listing = okn::BuildScriptListing(image, w.index);
    QVERIFY(listing.size() > 400000);
    const QString shown = QString::fromStdString(okn::scriptToDisplay(listing, w.codePage));
    QCOMPARE(box->toPlainText(), shown);
    // A freshly loaded listing shows from the top with the caret at 0, and the load leaves the
    // handler unblocked.
    QCOMPARE(box->position(), 0);
    QCOMPARE(box->firstShownLine(), 0);
    QVERIFY(!w.VFL_Blocked);

    // The search text is lower case, yet the selection covers "Script1599 --" as written, so the
    // find ignores case.
    w.overview->Text2[3]->setText("script1599 --");
    w.overview->search2_Click();
    QCOMPARE(box->selectionStart(), long(shown.indexOf("Script1599 --")));
    QCOMPARE(box->selectedText(), QString("Script1599 --"));
    const int line = int(box->listing().lineAt(box->selectionStart()));
    QVERIFY(box->firstShownLine() > 0);
    // The view has scrolled, and the line holding the hit lies within the rows now shown.
    QVERIFY(box->firstShownLine() <= line && line < box->firstShownLine() + box->shownLineCount());

    box->horizontalScrollBar()->setValue(0);
    const int height = box->fontMetrics().lineSpacing();
    // Resetting the horizontal scroll puts x = 1 in the first column. y = 4 + 2*height + height/2
    // is the middle of the third shown row, so the click goes to the start of line firstShownLine
    // + 2 and leaves no selection.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(1, 4 + 2 * height + height / 2));
    QCOMPARE(w.overview->searchFrom, box->listing().lineStart(std::size_t(box->firstShownLine() + 2)));
    QCOMPARE(box->selectionStart(), box->selectionEnd());
  }

  // The listing is read with the keys as a text box is: the caret keeps its
  // column from line to line, Shift selects, and the selection is copied as
  // it shows, a line break as "\n".
  void theListingIsReadWithTheKeysAndCopied() {
    Harness h;
    h.loadScene(sampleScene());
    ListingView* box = h.window->overview->RichTextBox1;
    const okn::ListingText& t = box->listing();
    box->setFocus();
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      long caret, anchor;
    };
    // Two lines one under the other, both longer than a few characters.
    std::size_t k = 0;
    while (k + 1 < t.lineCount() && (t.line(k).size() < 4 || t.line(k + 1).size() < 4)) ++k;
    QVERIFY(k + 1 < t.lineCount());
    const long first = t.lineStart(k), second = t.lineStart(k + 1), secondEnd = second + long(t.line(k + 1).size());
    const Step steps[] = {{Qt::Key_Down, {}, t.lineStart(1), t.lineStart(1)},
                          {Qt::Key_Up, {}, 0, 0},
                          {Qt::Key_Right, {}, 1, 1}};
    for (const Step& s : steps) {
      QTest::keyClick(box, s.key, s.modifiers);
      QCOMPARE(box->position(), s.caret);
    }
    box->setPosition(first);
    // Two Rights reach column 2. Shift+Down keeps column 2 on the next line and anchors at
    // first+2. Shift+End extends to the end of that line. Home without Shift drops the selection,
    // and Ctrl+End and Ctrl+Home go to the two ends of the text.
    const Step reading[] = {{Qt::Key_Right, {}, first + 1, first + 1},
                            {Qt::Key_Right, {}, first + 2, first + 2},
                            {Qt::Key_Down, Qt::ShiftModifier, second + 2, first + 2},
                            {Qt::Key_End, Qt::ShiftModifier, secondEnd, first + 2},
                            {Qt::Key_Home, {}, second, second},
                            {Qt::Key_End, Qt::ControlModifier, t.length(), t.length()},
                            {Qt::Key_Home, Qt::ControlModifier, 0, 0}};
    for (const Step& s : reading) {
      QTest::keyClick(box, s.key, s.modifiers);
      QCOMPARE(box->position(), s.caret);
      QCOMPARE(box->selectionStart(), std::min(s.caret, s.anchor));
      QCOMPARE(box->selectionEnd(), std::max(s.caret, s.anchor));
      QCOMPARE(h.window->overview->searchFrom, s.caret);  // the search goes on from the caret
    }
    // The selection spans a line break. The clipboard receives it exactly as shown, with the break
    // copied as "\n".
    box->select(first + 2, secondEnd);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QString::fromStdString(t.shown(first + 2, secondEnd)));
    QVERIFY(copied.contains('\n'));
    // Ctrl+A selects the whole listing.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), box->toPlainText());

    // A double click selects the word under the pointer (fixed pitch).
    const long word = box->toPlainText().indexOf("dim_flt");
    box->setPosition(word);
    const std::size_t line = t.lineAt(word);
    const int height = box->fontMetrics().lineSpacing(), width = box->fontMetrics().horizontalAdvance('0');
    // With a fixed pitch, each character is as wide as '0'. Column (word - lineStart + 3) plus
    // half a width lands inside "dim_flt", on its fourth character, on the row of its line.
    const QPoint inWord(4 + int(word - t.lineStart(line) + 3) * width + width / 2,
                        4 + int(line - std::size_t(box->firstShownLine())) * height + height / 2);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, inWord);
    QCOMPARE(box->selectedText(), QString("dim_flt"));
  }

  // With Check1 cleared, a refresh through FindModels (with VFL_Blocked set, as a rebuild leaves
  // it) empties the listing instead of rebuilding it.
  void noListingWhenTheBoxIsCleared() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    QVERIFY(!w.overview->RichTextBox1->toPlainText().isEmpty());
    w.overview->Check1->setChecked(false);
    w.VFL_Blocked = true;
    w.FindModels();
    QVERIFY(w.overview->RichTextBox1->toPlainText().isEmpty());
  }
};

QTEST_MAIN(ScriptSaveSearchTest)
#include "script_save_search_test.moc"
