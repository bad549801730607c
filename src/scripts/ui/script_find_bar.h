#pragma once
// Find and replace inside the script editor: a bar below it, opened with
// Ctrl+H (the text selected in the editor becomes the text to find) and
// closed with Escape or its "Close" button. Replacing edits the script like
// typing does: the status says "--- Not Saved! ---" until Save; the whole
// of "Replace all" is one undo step.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScriptEditor;

class ScriptFindBar : public QWidget {
  Q_OBJECT
 public:
  ScriptFindBar(ScriptEditor* editor, QWidget* parent);

  void open();
  // Selects the next (or previous) match from the caret, round the end of
  // the text; false when there is none.
  bool findNext(bool backwards = false);
  // Replaces the selected match and selects the next one.
  void replace();
  // Replaces every match; returns how many.
  int replaceAll();

  QLineEdit *findField, *replaceField;
  QPushButton *previousButton, *nextButton, *replaceButton, *replaceAllButton, *closeButton;
  QCheckBox* matchCase;
  QLabel* message;  // "not found", "3 replaced"

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool selectionIsMatch() const;
  bool editable() const;  // a script is shown (the editor is enabled)
  ScriptEditor* editor_;
};
