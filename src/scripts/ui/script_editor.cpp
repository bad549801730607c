#include "scripts/ui/script_editor.h"

#include <QTextDocument>

#include "scripts/script_text.h"

ScriptEditor::ScriptEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

void ScriptEditor::showStored(const std::string& bytes, const okn::CodePage& cp) {
  stored_ = bytes;
  setPlainText(QString::fromStdString(okn::scriptToDisplay(bytes, cp)));
  document()->setModified(false);
}

std::string ScriptEditor::shownText() const {
  // The raw text keeps no-break spaces (toPlainText would turn them into
  // spaces); paragraph and line separators are the editor's line breaks.
  QString raw = document()->toRawText();
  raw.replace(QChar::ParagraphSeparator, QChar('\n'));
  raw.replace(QChar::LineSeparator, QChar('\n'));
  return raw.toStdString();
}

std::optional<std::string> ScriptEditor::storedText(const okn::CodePage& cp, std::string* unmappable) const {
  if (!edited()) return stored_;
  return okn::scriptFromDisplay(shownText(), cp, unmappable);
}

std::size_t ScriptEditor::storedLength() const {
  if (!edited()) return stored_.size();
  return okn::storedLength(shownText());
}

bool ScriptEditor::edited() const { return document()->isModified(); }

void ScriptEditor::mousePressEvent(QMouseEvent* e) {
  QPlainTextEdit::mousePressEvent(e);
  emit clicked();
}
