/*
 * Gives each span kind that highlightScriptLine reports a colour, and for some kinds bold or
 * italics, then applies those spans to each line that Qt's highlighter passes in.
 */
#include "scripts/ui/script_highlighter.h"

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QTextCharFormat ScriptHighlighter::format(okn::ScriptFormat kind) {
  // Dark colours that stay readable on the white and the greyed background.
  QTextCharFormat f;
  // There is no default case: a kind not listed here gets an empty format, so its text keeps the
  // editor's plain look.
  switch (kind) {
    case okn::ScriptFormat::Command:
      f.setForeground(QColor(0, 0, 160));
      f.setFontWeight(QFont::Bold);
      break;
    case okn::ScriptFormat::Label:
      f.setForeground(QColor(128, 0, 128));
      f.setFontWeight(QFont::Bold);
      break;
    case okn::ScriptFormat::Number:
      f.setForeground(QColor(160, 80, 0));
      break;
    case okn::ScriptFormat::String:
      f.setForeground(QColor(160, 0, 0));
      break;
    case okn::ScriptFormat::Comment:
      f.setForeground(QColor(0, 120, 0));
      f.setFontItalic(true);
      break;
  }
  return f;
}

void ScriptHighlighter::highlightBlock(const QString& text) {
  const QStringView view(text);
  // The line is viewed as its UTF-16 units without a copy, so span starts and lengths use the same
  // units as setFormat.
  std::u16string_view line(view.utf16(), static_cast<std::size_t>(view.size()));
  for (const okn::ScriptSpan& s : okn::highlightScriptLine(line))
    setFormat(static_cast<int>(s.start), static_cast<int>(s.length), format(s.kind));
}
