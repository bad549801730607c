// The script editor: fixed-width font, line numbers, the script language
// coloured, and find and replace (Ctrl+H) that edit like typing and keep
// every other byte of the script.
#include <QFontInfo>
#include <QTextBlock>
#include <QTextLayout>

#include "harness.h"
#include "scripts/script_save.h"
#include "scripts/ui/script_editor.h"
#include "scripts/ui/script_find_bar.h"
#include "scripts/ui/script_highlighter.h"

using okn::guitest::Harness;
using namespace okn::fixture;

namespace {

// A scene whose one script holds `text`; entry 1 is that script, entry 0 an
// object without one.
okn::Bytes sceneWithScript(const std::string& text) {
  return scene({objectSection({modelObject("Box", "box.i3d")}), scriptSection({gameScript("Start", text)})});
}

std::string storedScript(const okn::Bytes& image) {
  okn::Bytes b = okn::storedScriptText(image, okn::buildIndex(image), 1);
  return std::string(b.begin(), b.end());
}

// The format the highlighter gave the text at `column` of line `line`.
QTextCharFormat formatAt(ScriptEditor& editor, int line, int column) {
  QTextBlock block = editor.document()->findBlockByNumber(line);
  for (const QTextLayout::FormatRange& r : block.layout()->formats())
    if (column >= r.start && column < r.start + r.length) return r.format;
  return {};
}

// Ctrl+H typed in the script editor.
ScriptFindBar& openFindBar(MDIForm1& w) {
  w.scriptPane->Text1->setFocus();
  QTest::keyClick(w.scriptPane->Text1, Qt::Key_H, Qt::ControlModifier);
  return *w.findChild<ScriptFindBar*>();
}

}  // namespace

class ScriptEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void fixedWidthWithLineNumbers() {
    Harness h;
    std::string many;
    for (int k = 0; k < 1200; ++k) many += "wait 1\r\n";
    h.loadScene(sceneWithScript("dim_act 1\r\nend\r\n"));
    ScriptEditor& e = *h.window->scriptPane->Text1;
    h.select(1);
    QVERIFY(QFontInfo(e.font()).fixedPitch());
    QVERIFY(e.lineNumbers()->isVisible());
    const int threeDigits = e.lineNumbers()->width();
    QVERIFY(threeDigits >= e.fontMetrics().horizontalAdvance("999"));
    QVERIFY(e.viewport()->geometry().left() >= e.lineNumbers()->geometry().right());  // apart
    e.showStored(many, h.window->codePage);
    QCoreApplication::processEvents();
    QVERIFY(e.lineNumbers()->width() > threeDigits);  // room for "1201"
  }

  void languageIsColoured() {
    Harness h;
    h.loadScene(sceneWithScript("dim_flt 2\r\nlabel 1\r\n  wait 500 // half a second\r\nfindactor 0, \"Devod\"\r\n"));
    h.select(1);
    ScriptEditor& e = *h.window->scriptPane->Text1;
    using F = okn::ScriptFormat;
    const struct {
      int line, column;
      F kind;
    } cases[] = {{0, 0, F::Command}, {0, 8, F::Number}, {1, 0, F::Label},  {1, 6, F::Label},
                 {2, 2, F::Command}, {2, 7, F::Number}, {2, 11, F::Comment}, {3, 13, F::String}};
    for (const auto& c : cases)
      QCOMPARE(formatAt(e, c.line, c.column).foreground(), ScriptHighlighter::format(c.kind).foreground());
    QCOMPARE(formatAt(e, 3, 11).foreground().style(), Qt::NoBrush);  // the comma is plain
    // Colouring is no edit.
    QCOMPARE(h.status(), QString(" ---- Ready ---- "));
    QVERIFY(!e.edited());
    // An entry without a script leaves the old text greyed and uncoloured.
    h.select(0);
    QCOMPARE(h.status(), QString(" ---- No Script ---- "));
    QCOMPARE(formatAt(e, 0, 0).foreground().style(), Qt::NoBrush);
    QVERIFY(!e.edited() && h.window->scriptPane->Text2[7]->text().isEmpty());
    h.select(1);
    QCOMPARE(formatAt(e, 0, 0).foreground(), ScriptHighlighter::format(F::Command).foreground());
    QCOMPARE(h.status(), QString(" ---- Ready ---- "));
  }

  void ctrlHFindsAndWrapsRound() {
    Harness h;
    h.loadScene(sceneWithScript("wait 1\r\ngoto 1\r\nwait 2\r\n"));
    h.select(1);
    MDIForm1& w = *h.window;
    ScriptFindBar& bar = openFindBar(w);
    QVERIFY(bar.isVisible());
    QVERIFY(bar.findField->hasFocus());
    QTest::keyClicks(bar.findField, "WAIT");  // any case unless asked
    QTest::keyClick(bar.findField, Qt::Key_Return);
    QCOMPARE(w.scriptPane->Text1->textCursor().selectionStart(), 0);
    QVERIFY(bar.findNext());
    QCOMPARE(w.scriptPane->Text1->textCursor().selectionStart(), 14);
    QVERIFY(bar.findNext());  // round the end
    QCOMPARE(w.scriptPane->Text1->textCursor().selectionStart(), 0);
    QVERIFY(bar.findNext(true));  // backwards, round the start
    QCOMPARE(w.scriptPane->Text1->textCursor().selectionStart(), 14);
    bar.matchCase->setChecked(true);
    QVERIFY(!bar.findNext());
    QCOMPARE(bar.message->text(), QString("not found"));
    QTest::keyClick(bar.findField, Qt::Key_Escape);
    QVERIFY(!bar.isVisible());
    // The text selected in the editor is what the bar opens with.
    w.scriptPane->Text1->setFocus();
    QTextCursor c = w.scriptPane->Text1->textCursor();
    c.setPosition(7);
    c.setPosition(11, QTextCursor::KeepAnchor);
    w.scriptPane->Text1->setTextCursor(c);
    QCOMPARE(openFindBar(w).findField->text(), QString("goto"));
    QVERIFY(!w.scriptPane->Text1->edited());
  }

  void replaceEditsLikeTypingAndKeepsEveryOtherByte() {
    // Bytes of the code page (é, a no-break space), a tab and a lone CR
    // around the words replaced.
    const std::string original = "wait 1\t// caf\xE9\xA0\r\nwait 2\rend\r\n";
    Harness h;
    h.loadScene(sceneWithScript(original));
    h.select(1);
    MDIForm1& w = *h.window;
    ScriptFindBar& bar = openFindBar(w);
    bar.findField->setText("wait");
    bar.replaceField->setText("sleep");
    QCOMPARE(bar.replaceAll(), 2);
    QCOMPARE(bar.message->text(), QString("2 replaced"));
    QCOMPARE(h.status(), QString("--- Not Saved! ---"));
    QCOMPARE(w.scriptPane->Text2[7]->text().toInt(), static_cast<int>(original.size()) + 2);
    w.scriptPane->Text1->undo();  // Replace all is one step
    QVERIFY(!w.scriptPane->Text1->toPlainText().contains("sleep"));
    w.scriptPane->Text1->redo();
    w.scriptPane->SaveScript_Click();
    QCOMPARE(storedScript(h.sceneBytes()), std::string("sleep 1\t// caf\xE9\xA0\r\nsleep 2\rend\r\n"));

    // One at a time: Replace takes the selected match and goes to the next.
    h.select(1);
    ScriptFindBar& again = openFindBar(w);
    again.findField->setText("sleep");
    again.replaceField->setText("wait");
    QVERIFY(again.findNext());
    again.replace();
    QCOMPARE(w.scriptPane->Text1->textCursor().selectedText(), QString("sleep"));  // the second, selected
    w.scriptPane->SaveScript_Click();
    QCOMPARE(storedScript(h.sceneBytes()), std::string("wait 1\t// caf\xE9\xA0\r\nsleep 2\rend\r\n"));
  }

  void replacementHoldingTheWordEnds() {
    Harness h;
    h.loadScene(sceneWithScript("wait 1\r\nWAIT 2\r\n"));
    h.select(1);
    ScriptFindBar& bar = openFindBar(*h.window);
    bar.findField->setText("wait");
    bar.replaceField->setText("await wait");
    QCOMPARE(bar.replaceAll(), 2);  // the inserted words are not searched again
    QCOMPARE(h.window->scriptPane->Text1->toPlainText(), QString("await wait 1\nawait wait 2\n"));
  }

  void noReplacingWithoutAScript() {
    Harness h;
    h.loadScene(sceneWithScript("wait 1\r\n"));
    h.select(1);
    h.select(0);  // no script: the old text stays, disabled
    MDIForm1& w = *h.window;
    ScriptFindBar& bar = openFindBar(w);
    bar.findField->setText("wait");
    bar.replaceField->setText("x");
    QCOMPARE(bar.replaceAll(), 0);
    bar.replace();
    QCOMPARE(w.scriptPane->Text1->toPlainText(), QString("wait 1\n"));
    QVERIFY(!w.scriptPane->Text1->edited());
  }
};

QTEST_MAIN(ScriptEditorTest)
#include "script_editor_test.moc"
