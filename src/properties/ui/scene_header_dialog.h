#pragma once
// Scene -> Header values: the scene header's field of view, view distance
// and clipping planes, shown and saved in a dialog of their own.
#include <QDialog>

class MDIForm1;
class MoreValuesPanel;
class QLabel;
class QPushButton;

class SceneHeaderDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SceneHeaderDialog(MDIForm1& main);

  // Shows the open scene's header values (again).
  void fill();
  // Saves the changed values through the window, as one change to undo.
  void save();

  MoreValuesPanel* values;
  QLabel* none;  // said when the scene has no header values
  QPushButton *saveButton, *closeButton;

 private:
  MDIForm1& main_;
};

// The window's dialog, made on first use.
SceneHeaderDialog* sceneHeaderDialog(MDIForm1& w);
