#pragma once
// The script below the tabs: the editor `Text1` with its find bar, the Save
// button, and the stored ("org:") and edited ("act:") lengths. It shows the
// script of the entry the window selects and saves it through the session.
#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class SceneSession;
class ScriptEditor;

class ScriptPane : public QWidget {
  Q_OBJECT
 public:
  ScriptPane(SceneSession& session, QWidget* parent);

  // Entry i's stored script; no script; an entry without values.
  void showScript(int i);
  void showNoScript();
  void showNoData();
  void clear();

  // The script shown was changed and not saved ("--- Not Saved! ---").
  bool edited() const { return edited_; }
  // An edited script not yet saved is saved, dropped or kept (Cancel: false).
  bool leaveUnsavedScript();
  void SaveScript_Click();

  // ---- controls ----
  ScriptEditor* Text1;
  QPushButton* SaveScript;
  std::array<QLineEdit*, 8> Text2{};  // Text2(5) "org:", Text2(7) "act:"

 private:
  void Text1_Change();
  void Text1_Click();
  void setEditorBackground(const QColor& c);

  SceneSession& session_;
  bool edited_ = false;
};
