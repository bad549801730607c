#pragma once
// The "Script Overview" tab: the listing of every script of the scene
// (`RichTextBox1`), a text search in it, and the check box that builds the
// listing anew on every load.
#include <QWidget>
#include <array>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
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
  QPlainTextEdit* RichTextBox1;  // the listing (plain text: fast for megabytes)
  std::array<QLineEdit*, 4> Text2{};  // Text2(3): the listing's search text
  QPushButton* search2;
  QCheckBox* Check1;

  long searchFrom = 0;  // where the next find in the listing starts

 private:
  void RichTextBox1_Click();
  // The listing as the search reads it, taken again only after it changed.
  const std::u32string& listingText();

  std::u32string listingText_;
  bool listingStale_ = true;

  SceneSession& session_;
};
