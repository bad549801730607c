// Script save and script search: the handlers of the script area and the
// "Script Overview" tab over the core in scripts/.
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "mainwindow/failure_reason.h"
#include "mainwindow/ui/busy_scope.h"
#include "mainwindow/name_filter.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/progress_panel.h"
#include "platform/refusal.h"
#include "properties/ui/property_panel.h"
#include "scripts/script_listing.h"
#include "scripts/script_save.h"
#include "scripts/script_search.h"
#include "scripts/script_text.h"
#include "scripts/ui/script_editor.h"

namespace {
const QColor kDarkGreen(0, 128, 0);
// How long an equal-length save shows the progress frame.
constexpr double kSavedFlashSeconds = 0.3;
// Characters put into the listing between two repaints.
constexpr qsizetype kListingSlice = 1 << 17;

// Puts `text` into `box` a slice at a time, the window repainting between
// slices: a listing of megabytes takes seconds to lay out in lines.
void fillListing(QPlainTextEdit* box, const QString& text, okn::Platform& platform) {
  box->clear();
  box->document()->setUndoRedoEnabled(false);
  QTextCursor end(box->document());
  for (qsizetype at = 0; at < text.size();) {
    qsizetype next = std::min(text.size(), at + kListingSlice);
    if (next < text.size() && text[next - 1].isHighSurrogate()) ++next;  // keep a pair together
    end.movePosition(QTextCursor::End);
    end.insertText(text.mid(at, next - at));
    at = next;
    if (at < text.size()) platform.yield();
  }
  box->moveCursor(QTextCursor::Start);
}
}  // namespace

void MDIForm1::SaveScript_Click() {
  if (List2->count() == 0 || VFL_Blocked) return;
  // No script shown, or the stored script is empty.
  if (Text2[7]->text().isEmpty() || Text2[5]->text() == "0") return;
  int i = selectedIndex();
  if (i < 0) return;
  std::string unmappable;
  std::optional<std::string> text = Text1->storedText(codePage, &unmappable);
  if (!text) {
    showRefusal(okn::Refusal("The character \"" + unmappable + "\" cannot be stored in code page " +
                                 std::to_string(codePage.number()),
                             "Script", "Replace it or leave it out; the script was not saved."));
    return;
  }

  // The new content is committed whole or not at all: on any failure the
  // scene stays as it was and only the message is shown.
  const std::size_t before = document.bytes().size();
  if (!applyEdit(*okn::scriptSaveEdit(index, i, okn::Bytes(text->begin(), text->end())), "****** Close File ******",
                 "The script was not saved; the file is as it was."))
    return;
  scriptEdited = false;
  if (document.bytes().size() != before) {
    rebuildAfterChange(i);
  } else {
    // Nothing moved: a short flash of the progress frame says it was written.
    ProgressPanel flash(*this, 100, 50);
    platform.pause(kSavedFlashSeconds);
    Frame1->hide();
  }
  setStatus(" **** Saved ****", kDarkGreen);
}

void MDIForm1::search_Click(int Index) { searchList(Index, false); }

void MDIForm1::searchBack_Click(int Index) { searchList(Index, true); }

// The name search in one list, forward or back from the last hit; a miss is
// said beside the status.
void MDIForm1::searchList(int Index, bool back) {
  if (Index < 1 || Index > 3 || !indexReady()) return;
  EntryList* list = Index == 1 ? List2 : Index == 2 ? List1 : List3;
  QLineEdit* field = Index == 1 ? Text2[1] : Index == 2 ? Text18 : Text19;
  const okn::NameMatcher matcher(codePage, field->text().toStdU32String());
  auto holds = [&](int k) { return matcher.matches(list->itemName(k)); };
  std::optional<int> k = back ? okn::searchItemsBack(list->count(), holds, lastHit)
                              : okn::searchItems(list->count(), holds, lastHit);
  if (k) {
    list->setListIndex(*k);  // runs that list's selection handler
    noteSelectedEntry();     // also when the hit was selected already
  } else {
    setStatusNote(QString("\"%1\" not found").arg(field->text()));
  }
}

void MDIForm1::BuildScriptListing() {
  BusyScope busy(*this, BusyScope::FlagOnly);
  RichTextBox1->clear();
  std::string listing;
  try {
    listing = okn::BuildScriptListing(document.bytes(), index);
  } catch (const std::exception& e) {
    platform.message(std::string("The script listing cannot be built: ") + e.what() + ".", "Script Overview",
                     okn::Buttons::Ok, "The scene file is damaged; the lists and single scripts can still be used.");
    return;
  }
  // Fixed pitch, so that the banners stand centred above the scripts.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(8);
  f.setBold(false);
  RichTextBox1->setFont(f);
  fillListing(RichTextBox1, QString::fromStdString(okn::scriptToDisplay(listing, codePage)), platform);
  setStatus(" ---- Ready ---- ", kDarkGreen);
}

void MDIForm1::search2_Click() {
  if (!indexReady()) return;
  std::u32string text = Text2[3]->text().toStdU32String();
  std::u32string listing = RichTextBox1->toPlainText().toStdU32String();
  auto startAgain = [this] {
    return platform.message("Start search again?", "end of Scripts!", okn::Buttons::YesNo,
                            "The search reached the end of the script listing. Yes searches again from its start.") ==
           okn::Answer::Yes;
  };
  long from = searchFrom;
  long hit = okn::findNextInListing(listing, text, from, startAgain);
  if (hit >= 0) {
    // Select the hit and scroll to it; the caret ends behind it.
    QTextCursor c(RichTextBox1->document());
    c.setPosition(static_cast<int>(hit));
    c.setPosition(static_cast<int>(hit + static_cast<long>(text.size())), QTextCursor::KeepAnchor);
    RichTextBox1->setTextCursor(c);
    RichTextBox1->ensureCursorVisible();
  }
  searchFrom = from;
}

void MDIForm1::RichTextBox1_Click() {
  if (List2->count() > 0) searchFrom = RichTextBox1->textCursor().position();
}
