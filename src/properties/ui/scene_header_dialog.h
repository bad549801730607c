#pragma once
// The scene header's field of view, view distance and clipping planes, shown
// and saved in a dialog of their own (Scene -> Header values).
#include <QDialog>

class MoreValuesPanel;
class QLabel;
class QPushButton;
class SceneSession;

class SceneHeaderDialog : public QDialog {
  Q_OBJECT
 public:
  SceneHeaderDialog(SceneSession& session, QWidget* parent);

  // Shows the open scene's header values (again).
  void fill();
  // Saves the changed values through the session, as one change to undo.
  void save();

  MoreValuesPanel* values;
  QLabel* none;  // said when the scene has no header values
  QPushButton *saveButton, *closeButton;

 private:
  SceneSession& session_;
};
