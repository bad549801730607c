#pragma once
// The "Script Overview" tab: the listing of every script of the scene
// (`RichTextBox1`), a text search in it, and the check box that builds the
// listing anew on every load.
#include <QWidget>
#include <array>
#include <string>

class ListingView;
class QCheckBox;
class QLineEdit;
class QPushButton;
class SceneSession;

class ScriptOverview : public QWidget {
  Q_OBJECT
 public:
  ScriptOverview(SceneSession& session, QWidget* parent);

  void BuildScriptListing();
  void search2_Click();
  // Whether the listing is built anew with the lists (`Check1`).
  bool refreshedOnLoad() const;
  void clearListing();

  // ---- controls ----
  ListingView* RichTextBox1;  // the listing, laid out only where it shows
  std::array<QLineEdit*, 4> Text2{};  // Text2(3): the listing's search text
  QPushButton* search2;
  QCheckBox* Check1;

  long searchFrom = 0;  // where the next find in the listing starts

 private:
  void RichTextBox1_Click();

  SceneSession& session_;
};
