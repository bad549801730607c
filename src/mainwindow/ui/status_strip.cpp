/*
 * Builds the bottom strip's labels and progress panel and drives them only from SceneSession
 * signals, connected once every control exists. Two stacks let commands nest. work_ saves the
 * status text, its colour and the panel's visibility at each workStarted and gives them back at
 * the matching workEnded. progressShown_ saves the panel's visibility at each progressShown; the
 * outermost one also blanks the panel's captions and keeps their texts until the last
 * progressHidden. The package captions follow their own path through startCaptions, setCaption and
 * endCaptions.
 */
#include "mainwindow/ui/status_strip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "platform/qt/named.h"
#include "scene/ui/scene_session.h"

using okn::named;

namespace {

constexpr int kRebuildSteps = 51;  // the range of the index rebuild

}  // namespace

StatusStrip::StatusStrip(SceneSession& session, QWidget* parent) : QWidget(parent) {
  setObjectName("StatusStrip");
  setFixedHeight(24);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  Status = named(new QLabel(this), "Status");
  Status->setFixedWidth(130);
  Status->setFrameShape(QFrame::StyledPanel);
  QFont bold = Status->font();
  bold.setBold(true);
  Status->setFont(bold);
  h->addWidget(Status);
  StatusNote = named(new QLabel(this), "StatusNote");
  StatusNote->setFrameShape(QFrame::StyledPanel);
  StatusNote->setFixedWidth(170);
  h->addWidget(StatusNote);
  Label4 = named(new QLabel(this), "Label4");  // the open scene's path
  Label4->setFrameShape(QFrame::StyledPanel);
  Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long path gives way to the progress panel rather than pushing its
  // captions out of the window; its tool tip holds it whole.
  Label4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Stretch factor 1 gives Label4 the width the fixed-width labels and the panel leave over; with
  // the Ignored policy it can also shrink below its text.
  h->addWidget(Label4, 1);
  Label1 = named(new QLabel("SAVED", this), "Label1");
  Label1->setStyleSheet("color: rgb(0,128,0); font-weight: bold;");
  // Stays hidden until the session sends savedNoteShown(true).
  Label1->hide();
  h->addWidget(Label1);
  buildProgressPanel();
  h->addWidget(Frame1);
  // Connected last because the handlers touch Status, StatusNote, Frame1, ProgressBar1, Text24,
  // Text25 and Label1, which must all exist by then.
  connectSession(session);
}

void StatusStrip::buildProgressPanel() {
  Frame1 = named(new QFrame(this), "Frame1");
  auto* p = new QHBoxLayout(Frame1);
  p->setContentsMargins(0, 0, 0, 0);
  p->setSpacing(4);
  p->addWidget(named(new QLabel("Load...", Frame1), "Label2"));
  ProgressBar1 = named(new QProgressBar(Frame1), "ProgressBar1");
  // The bar's default range; showProgress replaces it for a short command and hideProgress sets it
  // back to this.
  ProgressBar1->setRange(0, kRebuildSteps);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedWidth(150);
  p->addWidget(ProgressBar1);
  p->addWidget(named(new QLabel("100%", Frame1), "Label3"));
  Text25 = named(new QLineEdit(Frame1), "Text25");  // the name read last
  Text25->setReadOnly(true);
  Text25->setFixedWidth(120);
  p->addWidget(Text25);
  Text24 = named(new QLineEdit(Frame1), "Text24");
  Text24->setReadOnly(true);
  Text24->hide();  // the running count of definition names is not shown
  packageCaptions_[0] = named(new QLabel(Frame1), "Label3(1)");
  packageCaptions_[1] = named(new QLabel(Frame1), "Label3(2)");
  for (QLabel* caption : packageCaptions_) {
    caption->hide();
    p->addWidget(caption);
  }
  // The panel starts hidden; startWork, showProgress and startCaptions each show it.
  Frame1->hide();
}

void StatusStrip::setScenePath(const QString& path) {
  Label4->setText(path);
  Label4->setToolTip(path);
}

void StatusStrip::startCaptions() {
  Text25->hide();
  Frame1->show();
}

void StatusStrip::setCaption(int index, const QString& text) {
  // The index is 1-based, matching the names Label3(1) and Label3(2); any other index does
  // nothing.
  if (index < 1 || index > 2) return;
  QLabel* caption = packageCaptions_[index - 1];
  caption->setText(text);
  caption->setVisible(!text.isEmpty());
}

void StatusStrip::setProgress(int value) { ProgressBar1->setValue(value); }

void StatusStrip::endCaptions() {
  for (int i : {1, 2}) setCaption(i, QString());
  Text25->show();
}

void StatusStrip::connectSession(SceneSession& s) {
  connect(&s, &SceneSession::statusChanged, this, &StatusStrip::setStatus);
  connect(&s, &SceneSession::statusNoteChanged, this, &StatusStrip::setStatusNote);
  connect(&s, &SceneSession::workStarted, this, [this] { startWork(); });
  connect(&s, &SceneSession::workEnded, this, [this] { endWork(); });
  // A null name keeps the last name shown, while an empty non-null one clears the field; Text24 is
  // kept current even though it stays hidden.
  connect(&s, &SceneSession::indexProgressed, this, [this](int step, const QString& name, int definitions) {
    ProgressBar1->setValue(step);
    if (!name.isNull()) Text25->setText(name);
    Text24->setText(QString::number(definitions));
  });
  connect(&s, &SceneSession::progressShown, this, &StatusStrip::showProgress);
  connect(&s, &SceneSession::progressStepped, ProgressBar1, &QProgressBar::setValue);
  connect(&s, &SceneSession::progressHidden, this, &StatusStrip::hideProgress);
  connect(&s, &SceneSession::savedNoteShown, Label1, &QLabel::setVisible);
}

void StatusStrip::setStatus(const QString& text, const QColor& colour) {
  Status->setText(text);
  // An invalid colour, such as a default QColor, changes only the text and keeps the colour shown
  // before.
  if (!colour.isValid()) return;
  QPalette pal = Status->palette();
  pal.setColor(QPalette::WindowText, colour);
  Status->setPalette(pal);
}

void StatusStrip::setStatusNote(const QString& text) {
  StatusNote->setText(text);
  StatusNote->setToolTip(text);
}

void StatusStrip::startWork() {
  // Saving before overwriting lets starts nest: start A, start B, end B brings back the working
  // state of A, and end A brings back what showed before A.
  work_.push_back({Status->text(), Status->palette().color(QPalette::WindowText), Frame1->isVisible()});
  setStatus("**** Working **** ", QColor(255, 0, 0));
  ProgressBar1->setValue(0);
  Frame1->show();
}

void StatusStrip::endWork() {
  // A workEnded with no matching start is ignored.
  if (work_.empty()) return;
  const Kept k = work_.back();
  work_.pop_back();
  setStatus(k.status, k.colour);
  Frame1->setVisible(k.panelShown);
}

void StatusStrip::showProgress(int maximum, int value) {
  // Only the outermost call records the captions, since an inner call would record the blanks the
  // outer one left. findChildren searches recursively and returns every QLabel under Frame1, the
  // package captions included.
  if (progressShown_.empty()) {
    captions_ = Frame1->findChildren<QLabel*>();
    keptCaptions_.clear();
    for (QLabel* l : captions_) {
      keptCaptions_ << l->text();
      l->clear();
    }
  }
  progressShown_.push_back(Frame1->isVisible());
  // Every call sets range and value, so an inner call replaces those of the outer one.
  ProgressBar1->setRange(0, maximum);
  ProgressBar1->setValue(value);
  Frame1->show();
}

void StatusStrip::hideProgress() {
  if (progressShown_.empty()) return;
  const bool wasShown = progressShown_.back();
  progressShown_.pop_back();
  // Captions come back only when the outermost progress ends; captions_ and keptCaptions_ were
  // filled in the same order, so index k of one matches index k of the other.
  if (progressShown_.empty())
    for (int k = 0; k < captions_.size(); ++k) captions_[k]->setText(keptCaptions_[k]);
  // Set back to the rebuild range on every hide, whether or not an outer progress is still open.
  ProgressBar1->setRange(0, kRebuildSteps);
  Frame1->setVisible(wasShown);
}
