#pragma once
// Colours the script editor's lines: the rules are highlightScriptLine
// (scripts/script_highlight.h); this only gives each kind its format.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "scripts/script_highlight.h"

class ScriptHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit ScriptHighlighter(QTextDocument* document);
  static QTextCharFormat format(okn::ScriptFormat kind);

 protected:
  void highlightBlock(const QString& text) override;
};
