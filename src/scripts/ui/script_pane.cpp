/*
 * Builds the script area: the ScriptEditor with its find bar below, and at the side the Save
 * button and two read-only length fields. "act:" shows the current stored length and "org:" the
 * length as read. Showing an entry loads its stored bytes and sets both lengths to the same value.
 * Each text change updates "act:" and, for a real edit, marks the script as not saved. Saving
 * converts the text through the session's code page, commits it as one edit, and asks for a
 * rebuild when the file length changed. edited_ is the flag leaveUnsavedScript checks before the
 * user moves on.
 */
#include "scripts/ui/script_pane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/qt/named.h"
#include "platform/refusal.h"
#include "scene/ui/scene_session.h"
#include "scripts/script_save.h"
#include "scripts/ui/script_editor.h"
#include "scripts/ui/script_find_bar.h"

using okn::named;

namespace {

const QColor kDarkGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
// How long an equal-length save shows the progress frame.
constexpr double kSavedFlashSeconds = 0.3;

QLineEdit* readOnlyField(const char* name, QWidget* parent) {
  auto* f = named(new QLineEdit(parent), name);
  f->setReadOnly(true);
  // The fixed width fits a byte count.
  f->setFixedWidth(64);
  return f;
}

}  // namespace

ScriptPane::ScriptPane(SceneSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("ScriptArea");
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  auto* editing = new QVBoxLayout;
  editing->setSpacing(0);
  Text1 = named(new ScriptEditor(this), "Text1");
  editing->addWidget(Text1, 1);
  // The find bar is given this pane as its parent, so its Ctrl+H shortcut is held by the pane.
  editing->addWidget(new ScriptFindBar(Text1, this));  // Ctrl+H
  h->addLayout(editing, 1);
  auto* side = new QVBoxLayout;
  side->setSpacing(3);
  SaveScript = named(new QPushButton("Save", this), "SaveScript");
  side->addWidget(SaveScript);
  side->addSpacing(6);
  side->addWidget(named(new QLabel("Length", this), "Text2Length"));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  Text2[7] = readOnlyField("Text2(7)", this);
  Text2[5] = readOnlyField("Text2(5)", this);
  grid->addWidget(named(new QLabel("act:", this), "Text2Act"), 0, 0);
  grid->addWidget(Text2[7], 0, 1);
  grid->addWidget(named(new QLabel("org:", this), "Text2Org"), 1, 0);
  grid->addWidget(Text2[5], 1, 1);
  side->addLayout(grid);
  side->addStretch(1);
  h->addLayout(side);

  connect(Text1, &ScriptEditor::textChanged, this, [this] { Text1_Change(); });
  connect(Text1, &ScriptEditor::clicked, this, [this] { Text1_Click(); });
  connect(SaveScript, &QPushButton::clicked, this, [this] { SaveScript_Click(); });
}

void ScriptPane::setEditorBackground(const QColor& c) {
  QPalette pal = Text1->palette();
  // Base is the palette role for the editor's text background.
  pal.setColor(QPalette::Base, c);
  Text1->setPalette(pal);
}

void ScriptPane::showScript(int i) {
  okn::Bytes text;
  try {
    // This throws when the entry is damaged; the editor is then disabled and greyed before the
    // message is shown.
    text = okn::storedScriptText(session_.document.bytes(), session_.index, i);
  } catch (const std::exception& ex) {
    showNoScript();
    session_.platform.message(std::string("The script of this entry cannot be read: ") + ex.what() + ".", "Script",
                              okn::Buttons::Ok, "The scene file is damaged at this entry; its script is not shown.");
    return;
  }
  // The editor is enabled before the text is loaded, because enabling reattaches the highlighter
  // that a disabled editor drops.
  Text1->setEnabled(true);
  setEditorBackground(session_.systemColour(okn::SystemColour::WindowBackground));
  QFont f = Text1->font();
  f.setPointSize(8);
  f.setBold(false);
  Text1->setFont(f);
  // Both fields start equal: a script of 120 bytes shows 120 in both. "org:" keeps that value
  // while "act:" follows the edits.
  Text2[5]->setText(QString::number(text.size()));
  Text2[7]->setText(QString::number(text.size()));
  Text1->showStored(std::string(text.begin(), text.end()), session_.codePage);
  // This is reset after loading, so any change signal raised while the text was put in leaves no
  // pending edit.
  edited_ = false;
  session_.setStatus(" ---- Ready ---- ", kDarkGreen);
}

void ScriptPane::showNoScript() {
  Text1->setEnabled(false);
  setEditorBackground(session_.systemColour(okn::SystemColour::InactiveCaptionText));
  session_.setStatus(" ---- No Script ---- ", session_.systemColour(okn::SystemColour::AppWorkspace));
  // The emptied "act:" field makes SaveScript_Click refuse to save while no script is shown.
  Text2[5]->clear();
  Text2[7]->clear();
}

// Only the background changes; the text and both lengths are kept.
void ScriptPane::showNoData() { setEditorBackground(session_.systemColour(okn::SystemColour::InactiveCaptionText)); }

void ScriptPane::clear() {
  Text1->clear();
  edited_ = false;
}

void ScriptPane::Text1_Change() {
  // With no entries, or while the session is busy, a change is ignored entirely and "act:" is not
  // updated either.
  if (session_.index.entries.empty() || session_.busy) return;
  if (!session_.refreshing && Text1->edited()) {  // colouring the text is no edit
    session_.setStatus("--- Not Saved! ---", kRed);
    edited_ = true;
  }
  // Example: "ab", a line break, then "cd" gives 2 + 2 + 2 = 6.
  Text2[7]->setText(QString::number(Text1->storedLength()));
}

// A click enables the editor whenever the scene has entries, and disables it when there are none.
void ScriptPane::Text1_Click() { Text1->setEnabled(!session_.index.entries.empty()); }

void ScriptPane::SaveScript_Click() {
  if (session_.index.entries.empty() || session_.busy) return;
  // No script shown, or the stored script is empty.
  if (Text2[7]->text().isEmpty() || Text2[5]->text() == "0") return;
  const int i = session_.selected();
  if (i < 0) return;
  std::string unmappable;
  // On nullopt, `unmappable` holds the first character that the code page cannot store, and
  // nothing is written.
  std::optional<std::string> text = Text1->storedText(session_.codePage, &unmappable);
  if (!text) {
    session_.showRefusal(okn::Refusal("The character \"" + unmappable + "\" cannot be stored in code page " +
                                          std::to_string(session_.codePage.number()),
                                      "Script", "Replace it or leave it out; the script was not saved."));
    return;
  }

  // The new content is committed whole or not at all: on any failure the
  // scene stays as it was and only the message is shown.
  const std::size_t before = session_.document.bytes().size();
  // scriptSaveEdit's result is dereferenced and applied as one edit; a false return means the
  // commit failed.
  if (!session_.applyEdit(*okn::scriptSaveEdit(session_.index, i, okn::Bytes(text->begin(), text->end())),
                          "****** Close File ******", "The script was not saved; the file is as it was."))
    return;
  // This is cleared only after a successful commit, so a refused or failed save keeps the script
  // marked as not saved.
  edited_ = false;
  // A change in length means the file's layout moved, so the lists are rebuilt, keeping entry i.
  if (session_.document.bytes().size() != before) {
    session_.requestRebuild(i);
  } else {
    // Nothing moved: a short flash of the progress frame says it was written.
    ShortProgress flash(session_, 100, 50);
    session_.platform.pause(kSavedFlashSeconds);
  }
  session_.setStatus(" **** Saved ****", kDarkGreen);
}

bool ScriptPane::leaveUnsavedScript() {
  if (!edited_) return true;
  const std::string reason =
      "The script shown was changed and not saved. Save stores it in the scene, Discard drops the changes, Cancel "
      "stays with the script.";
  switch (session_.platform.message("Save the script?", "Script not saved!", okn::Buttons::SaveDiscardCancel,
                                    reason)) {
    case okn::Answer::Yes:
      SaveScript_Click();
      return !edited_;  // a failed save keeps the edits, and the user where they are
    case okn::Answer::No:
      // Both flags are reset, so the dropped edits do not bring up this question again and the
      // editor no longer reports an edit.
      edited_ = false;
      Text1->document()->setModified(false);
      return true;
    // Cancel, or any other answer, keeps the user on the script with the edits.
    default:
      return false;
  }
}
