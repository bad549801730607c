#pragma once
// The script editor `Text1`: a plain-text box in a fixed-width font with
// line numbers in its left margin and the script language coloured. It
// reports clicks and keeps the script's bytes as read, so that an unchanged
// text saves to the very same bytes.
#include <QPlainTextEdit>
#include <optional>
#include <string>

#include "platform/codepage.h"

class ScriptHighlighter;

class ScriptEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ScriptEditor(QWidget* parent = nullptr);

  // Shows stored bytes through the code page; the text counts as unedited.
  void showStored(const std::string& bytes, const okn::CodePage& cp);
  // The text as it will be stored: the bytes as read when unedited, else the
  // edited text converted; nullopt names the first character the code page
  // cannot hold in `unmappable`.
  std::optional<std::string> storedText(const okn::CodePage& cp, std::string* unmappable = nullptr) const;
  // "act:": the length of the text once stored (a line break counts 2).
  std::size_t storedLength() const;
  bool edited() const;

  // The margin with the line numbers.
  QWidget* lineNumbers() const { return lineNumbers_; }
  int lineNumberWidth() const;
  void paintLineNumbers(QPaintEvent* e);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  std::string shownText() const;  // the editor content as UTF-8, "\n" per line break
  void fitLineNumbers();
  std::string stored_;
  QWidget* lineNumbers_;
  ScriptHighlighter* highlighter_;
};
