#include "scripts/ui/script_overview.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "scene/ui/scene_session.h"
#include "scripts/script_listing.h"
#include "scripts/script_search.h"
#include "scripts/script_text.h"

namespace {

const QColor kDarkGreen(0, 128, 0);
// Characters put into the listing between two repaints.
constexpr qsizetype kListingSlice = 1 << 17;

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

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

ScriptOverview::ScriptOverview(SceneSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("ScriptOverview");
  auto* ov = new QVBoxLayout(this);
  ov->setContentsMargins(4, 4, 4, 4);
  RichTextBox1 = named(new QPlainTextEdit(this), "RichTextBox1");
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
  ov->addWidget(RichTextBox1, 1);
  auto* findRow = new QHBoxLayout;
  Text2[3] = named(new QLineEdit(this), "Text2(3)");
  search2 = named(new QPushButton("Search", this), "search2");
  Check1 = named(new QCheckBox("Refresh listing on load", this), "Check1");
  Check1->setChecked(true);
  findRow->addWidget(Text2[3], 1);
  findRow->addWidget(search2);
  findRow->addSpacing(12);
  findRow->addWidget(Check1);
  ov->addLayout(findRow);

  connect(search2, &QPushButton::clicked, this, [this] { search2_Click(); });
  connect(Text2[3], &QLineEdit::returnPressed, this, [this] { search2_Click(); });
  connect(RichTextBox1, &QPlainTextEdit::cursorPositionChanged, this, [this] { RichTextBox1_Click(); });
  connect(RichTextBox1->document(), &QTextDocument::contentsChanged, this, [this] { listingStale_ = true; });
}

const std::u32string& ScriptOverview::listingText() {
  if (listingStale_) {
    listingText_ = RichTextBox1->toPlainText().toStdU32String();
    listingStale_ = false;
  }
  return listingText_;
}

bool ScriptOverview::refreshedOnLoad() const { return Check1->isChecked(); }

void ScriptOverview::clearListing() { RichTextBox1->clear(); }

void ScriptOverview::BuildScriptListing() {
  BusyScope busy(session_, BusyScope::FlagOnly);
  RichTextBox1->clear();
  std::string listing;
  try {
    listing = okn::BuildScriptListing(session_.document.bytes(), session_.index);
  } catch (const std::exception& e) {
    session_.platform.message(std::string("The script listing cannot be built: ") + e.what() + ".",
                              "Script Overview", okn::Buttons::Ok,
                              "The scene file is damaged; the lists and single scripts can still be used.");
    return;
  }
  // Fixed pitch, so that the banners stand centred above the scripts.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(8);
  f.setBold(false);
  RichTextBox1->setFont(f);
  fillListing(RichTextBox1, QString::fromStdString(okn::scriptToDisplay(listing, session_.codePage)),
              session_.platform);
  session_.setStatus(" ---- Ready ---- ", kDarkGreen);
}

void ScriptOverview::search2_Click() {
  if (!session_.indexReady()) return;
  std::u32string text = Text2[3]->text().toStdU32String();
  const std::u32string& listing = listingText();
  auto startAgain = [this] {
    return session_.platform.message("Start search again?", "end of Scripts!", okn::Buttons::YesNo,
                                     "The search reached the end of the script listing. Yes searches again from "
                                     "its start.") == okn::Answer::Yes;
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

void ScriptOverview::RichTextBox1_Click() {
  if (!session_.index.entries.empty()) searchFrom = RichTextBox1->textCursor().position();
}
