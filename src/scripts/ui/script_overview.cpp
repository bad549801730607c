/*
 * Lays out the Script Overview tab: a ListingView taking all the spare height above a row with the
 * search field, the Search button and the refresh check box. All three actions work on the shared
 * SceneSession. Building the listing reads the session's document bytes and index, decodes them
 * through the session's code page, and hands the result to the view; a damaged scene gives a
 * message instead. A search asks for the next hit from searchFrom, selects that hit in the view,
 * and stores the place returned.
 */
#include "scripts/ui/script_overview.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/named.h"
#include "scene/ui/scene_session.h"
#include "scripts/script_listing.h"
#include "scripts/script_search.h"
#include "scripts/ui/listing_view.h"

using okn::named;

namespace {

const QColor kDarkGreen(0, 128, 0);

}  // namespace

ScriptOverview::ScriptOverview(SceneSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("ScriptOverview");
  auto* ov = new QVBoxLayout(this);
  ov->setContentsMargins(4, 4, 4, 4);
  RichTextBox1 = named(new ListingView(this), "RichTextBox1");
  // Fixed pitch, so that the banners stand centred above the scripts.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(8);
  f.setBold(false);
  RichTextBox1->setFont(f);
  // The stretch of 1 gives the listing all the height the search row does not use.
  ov->addWidget(RichTextBox1, 1);
  auto* findRow = new QHBoxLayout;
  Text2[3] = named(new QLineEdit(this), "Text2(3)");
  search2 = named(new QPushButton("Search", this), "search2");
  Check1 = named(new QCheckBox("Refresh listing on load", this), "Check1");
  // Checked at start, so each load rebuilds the listing until the user unchecks it.
  Check1->setChecked(true);
  findRow->addWidget(Text2[3], 1);
  findRow->addWidget(search2);
  findRow->addSpacing(12);
  findRow->addWidget(Check1);
  ov->addLayout(findRow);

  connect(search2, &QPushButton::clicked, this, [this] { search2_Click(); });
  connect(Text2[3], &QLineEdit::returnPressed, this, [this] { search2_Click(); });
  connect(RichTextBox1, &ListingView::cursorPositionChanged, this, [this] { RichTextBox1_Click(); });
}

bool ScriptOverview::refreshedOnLoad() const { return Check1->isChecked(); }

void ScriptOverview::clearListing() { RichTextBox1->clear(); }

void ScriptOverview::BuildScriptListing() {
  BusyScope busy(session_, BusyScope::FlagOnly);
  // Cleared before the build, so a failed build leaves an empty view rather than the listing of
  // the previous scene.
  RichTextBox1->clear();
  okn::ListingText listing;
  try {
    // Building can throw on a damaged scene; the code page turns the stored bytes into the text
    // shown.
    listing = okn::ListingText(okn::BuildScriptListing(session_.document.bytes(), session_.index), session_.codePage);
  } catch (const std::exception& e) {
    session_.platform.message(std::string("The script listing cannot be built: ") + e.what() + ".",
                              "Script Overview", okn::Buttons::Ok,
                              "The scene file is damaged; the lists and single scripts can still be used.");
    return;
  }
  RichTextBox1->setListing(std::move(listing));
  session_.setStatus(" ---- Ready ---- ", kDarkGreen);
}

void ScriptOverview::search2_Click() {
  // Before an index exists there is no listing to search.
  if (!session_.indexReady()) return;
  std::u32string text = Text2[3]->text().toStdU32String();
  auto startAgain = [this] {
    return session_.platform.message("Start search again?", "end of Scripts!", okn::Buttons::YesNo,
                                     "The search reached the end of the script listing. Yes searches again from "
                                     "its start.") == okn::Answer::Yes;
  };
  long from = searchFrom;
  // `from` goes in and comes back moved on; startAgain is asked, and must say yes, before the
  // search goes round from the start of the listing.
  long hit = okn::findNextInListing(RichTextBox1->listing(), text, from, startAgain);
  // Select the hit and scroll to it; the caret ends behind it.
  if (hit >= 0) RichTextBox1->select(hit, hit + static_cast<long>(text.size()));
  // This is assigned after the selection, so the place returned by the search stands even if the
  // view has already reported a caret move through RichTextBox1_Click.
  searchFrom = from;
}

void ScriptOverview::RichTextBox1_Click() {
  // With no entries, searchFrom is left where it was.
  if (!session_.index.entries.empty()) searchFrom = RichTextBox1->position();
}
