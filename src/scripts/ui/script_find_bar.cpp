/*
 * Builds a two-row find-and-replace bar bound to one ScriptEditor and runs every search on that
 * editor's QTextDocument. A search starts from the editor's own cursor, so a match that is already
 * selected is passed over and the next call moves on to the following one. When a search finds
 * nothing it tries once more from the start of the text, or from the end when going back. Replace
 * only rewrites the selection when it equals the find text, then searches on. Replace all runs its
 * own loop from the start of the document. Neither replace path does anything while the editor is
 * disabled or read-only.
 */
#include "scripts/ui/script_find_bar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/qt/named.h"
#include "scripts/ui/script_editor.h"

using okn::named;

ScriptFindBar::ScriptFindBar(ScriptEditor* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName("ScriptFindBar");
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 2, 0, 0);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(2);
  findField = named(new QLineEdit(this), "ScriptFindText");
  findField->setPlaceholderText("Find in script");
  replaceField = named(new QLineEdit(this), "ScriptReplaceText");
  replaceField->setPlaceholderText("Replace with");
  previousButton = named(new QPushButton("Previous", this), "ScriptFindPrevious");
  nextButton = named(new QPushButton("Next", this), "ScriptFindNext");
  matchCase = named(new QCheckBox("Match case", this), "ScriptFindCase");
  closeButton = named(new QPushButton("Close", this), "ScriptFindClose");
  replaceButton = named(new QPushButton("Replace", this), "ScriptReplace");
  replaceAllButton = named(new QPushButton("Replace all", this), "ScriptReplaceAll");
  message = named(new QLabel(this), "ScriptFindMessage");
  g->addWidget(findField, 0, 0);
  g->addWidget(previousButton, 0, 1);
  g->addWidget(nextButton, 0, 2);
  g->addWidget(matchCase, 0, 3);
  g->addWidget(closeButton, 0, 4);
  g->addWidget(replaceField, 1, 0);
  g->addWidget(replaceButton, 1, 1);
  g->addWidget(replaceAllButton, 1, 2);
  // The message label spans the last two columns of the replace row.
  g->addWidget(message, 1, 3, 1, 2);
  // Only the column with the two text fields takes the spare width.
  g->setColumnStretch(0, 1);

  connect(nextButton, &QPushButton::clicked, this, [this] { findNext(); });
  connect(previousButton, &QPushButton::clicked, this, [this] { findNext(true); });
  connect(findField, &QLineEdit::returnPressed, this, [this] { findNext(); });
  connect(replaceButton, &QPushButton::clicked, this, [this] { replace(); });
  connect(replaceField, &QLineEdit::returnPressed, this, [this] { replace(); });
  connect(replaceAllButton, &QPushButton::clicked, this, [this] { replaceAll(); });
  connect(closeButton, &QPushButton::clicked, this, [this] {
    hide();
    editor_->setFocus();
  });
  // Ctrl+H anywhere in the window: the script area is always in view.
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), parent, [this] { this->open(); });
  // The shortcut belongs to `parent`, not to the bar, because the bar starts hidden and a shortcut
  // on a hidden widget does not fire; the window context lets it fire wherever the focus is in
  // that window.
  open->setObjectName("ScriptFindShortcut");
  open->setContext(Qt::WindowShortcut);
  hide();
}

void ScriptFindBar::open() {
  QString selected = editor_->textCursor().selectedText();
  // A selection holding a paragraph separator spans lines, which a one-line field cannot show, so
  // it is ignored. With no selection, the previous find text is kept.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findField->setText(selected);
  message->clear();
  show();
  findField->setFocus();
  // Selected so that typing replaces the old find text at once.
  findField->selectAll();
}

bool ScriptFindBar::findNext(bool backwards) {
  message->clear();
  const QString needle = findField->text();
  if (needle.isEmpty()) return false;
  QTextDocument::FindFlags flags;
  if (backwards) flags |= QTextDocument::FindBackward;
  if (matchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  QTextDocument* doc = editor_->document();
  // With a selection, a forward search begins after it and a backward search begins before it, so
  // repeated calls step from match to match.
  QTextCursor hit = doc->find(needle, editor_->textCursor(), flags);
  // Example: the caret is after the last match, going forward. The first find fails, and the
  // second starts at position 0 (a fresh cursor), so it selects the first match. If the only match
  // is the current selection, it is selected again.
  if (hit.isNull()) {  // round the end of the text
    QTextCursor from(doc);
    if (backwards) from.movePosition(QTextCursor::End);
    hit = doc->find(needle, from, flags);
  }
  if (hit.isNull()) {
    message->setText("not found");
    return false;
  }
  editor_->setTextCursor(hit);
  return true;
}

bool ScriptFindBar::selectionIsMatch() const {
  const QString selected = editor_->textCursor().selectedText();
  const Qt::CaseSensitivity cs = matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // The whole selection must equal the find text under the same case rule: with "Match case"
  // unchecked, a selected "GOTO" matches the find text "goto".
  return !selected.isEmpty() && selected.compare(findField->text(), cs) == 0;
}

bool ScriptFindBar::editable() const { return editor_->isEnabled() && !editor_->isReadOnly(); }

void ScriptFindBar::replace() {
  if (!editable() || findField->text().isEmpty()) return;
  // When the user has moved the caret off a match, nothing is replaced and only the next match is
  // selected, so one click selects and the next one replaces.
  if (selectionIsMatch()) editor_->textCursor().insertText(replaceField->text());
  findNext();
}

int ScriptFindBar::replaceAll() {
  message->clear();
  const QString needle = findField->text();
  if (!editable() || needle.isEmpty()) return 0;
  QTextDocument::FindFlags flags;
  if (matchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  QTextDocument* doc = editor_->document();
  // The hit cursors change on each turn of the loop, so the edit block is held on a separate
  // cursor that lives across it.
  QTextCursor edit(doc);
  edit.beginEditBlock();
  int count = 0;
  // The loop starts at position 0 whatever the caret, and it does not go round the end. After the
  // insert, the hit cursor sits behind the new text, so a replacement that contains the needle is
  // not matched again. Example: replacing "a" with "aa" in "aXa" gives "aaXaa" and a count of 2,
  // not an endless loop.
  for (QTextCursor hit = doc->find(needle, 0, flags); !hit.isNull(); hit = doc->find(needle, hit, flags)) {
    hit.insertText(replaceField->text());  // the search goes on after the inserted text
    ++count;
  }
  edit.endEditBlock();
  message->setText(count ? QString("%1 replaced").arg(count) : QString("not found"));
  return count;
}

void ScriptFindBar::keyPressEvent(QKeyEvent* e) {
  // Escape closes the bar like its Close button does; other keys go to the base class.
  if (e->key() == Qt::Key_Escape) {
    hide();
    editor_->setFocus();
    return;
  }
  QWidget::keyPressEvent(e);
}
