/*
 * Builds the circuit dialog as a separate window beside the main one. One group runs Transform on
 * a source scene and the other runs Put Track into a check file, next to a CircuitView of the
 * circuit. The chosen paths are kept in the main window's trackfile and checkfile. The read-only
 * boxes only display them, and the operations read them from there. Choosing a source runs the
 * transform in memory to preview what Transform would move. The buttons call the main window's
 * CreateTrack1 and puttrack through running, which disables every button and refuses to close the
 * dialog until the call returns.
 */
#include "racing/ui/trackform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "mainwindow/ui/mdiform1.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "racing/circuit_picture.h"
#include "racing/ui/circuit_view.h"
#include "racing/ui/track_handlers.h"

namespace {

constexpr const char* kSourceFilter = " (scene2.bin)|*.bin|(*.*)|*.*";
constexpr const char* kCheckFilter = "check(*.bin)|*.bin";

// Progress widgets keep their place in the layout while hidden.
template <class W>
W* keepsPlace(W* w) {
  // A hidden widget still holds its space, so showing or hiding the progress row does not shift
  // the layout.
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
  return w;
}

QLineEdit* pathBox(QWidget* parent, const char* name) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  t->setReadOnly(true);  // the operations use the remembered paths, not typed text
  t->setMinimumWidth(270);
  return t;
}

QLineEdit* counterBox(QWidget* parent, const char* name) {
  auto* t = keepsPlace(new QLineEdit(parent));
  t->setObjectName(name);
  t->setReadOnly(true);
  t->setAlignment(Qt::AlignRight);
  t->setFixedWidth(44);
  return t;
}

// The counter box beside it says how far the operation is.
QProgressBar* progressBar(QWidget* parent, const char* name) {
  auto* p = keepsPlace(new QProgressBar(parent));
  p->setObjectName(name);
  p->setTextVisible(false);
  return p;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Without auto-default, a focused button does not become the dialog's default for the Enter key.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// WA_DeleteOnClose frees the dialog when it closes. The handlers therefore hold it through
// QPointer and find it again by the object name "trackform".
trackform::trackform(MDIForm1& main) : QDialog(&main, Qt::Window), main_(main) {
  setObjectName("trackform");
  setWindowTitle("OKN Create Circuit");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  circuitView = new CircuitView(this);
  Command4 = button(this, "Command4", "close");
  auto* left = new QVBoxLayout;
  // buildGroup fills the member pointers through its reference parameters. Transform gets
  // Label3[0], Text3 and ProgressBar2, and Put Track gets Label3[1], Text4 and ProgressBar1.
  Frame1 = buildGroup({"Transform TrackPoint", "Frame1", "Label1", "Source file", "Text1", "Browse", "Command1",
                      "Transform", "Label3_0", "Text3", "ProgressBar2"},
                     Label1, Text1, Browse, Command1, Label3[0], Text3, ProgressBar2);
  Frame2 = buildGroup({"Insert into check.bin", "Frame2", "Label2", "Destination file", "Text2", "Command2", "Command3",
                      "Put Track", "Label3_1", "Text4", "ProgressBar1"},
                     Label2, Text2, Command2, Command3, Label3[1], Text4, ProgressBar1);
  // The count stands on the Transform button's row, before it is pressed.
  TransformMoves = new QLabel(Frame1);
  TransformMoves->setObjectName("TransformMoves");
  // Placed in columns 0 to 2 of row 1, to the left of the run button in column 3.
  static_cast<QGridLayout*>(Frame1->layout())->addWidget(TransformMoves, 1, 0, 1, 3);
  left->addWidget(Frame1);
  left->addWidget(Frame2);
  left->addStretch(1);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(Command4);
  left->addLayout(closeRow);
  // Both groups start their path boxes at the same place.
  int labels = std::max(Label1->sizeHint().width(), Label2->sizeHint().width());
  Label1->setMinimumWidth(labels);
  Label2->setMinimumWidth(labels);
  auto* all = new QHBoxLayout(this);
  all->addLayout(left);
  all->addWidget(circuitView, 1);

  connect(Browse, &QPushButton::clicked, this, &trackform::Browse_Click);
  connect(Command1, &QPushButton::clicked, this, &trackform::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &trackform::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &trackform::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &trackform::Command4_Click);
}

// One group: path with its Browse button, the operation's button, and the
// operation's progress label, counter box and bar.
QGroupBox* trackform::buildGroup(const GroupNames& n, QLabel*& label, QLineEdit*& path, QPushButton*& browse,
                                 QPushButton*& run, QLabel*& progress, QLineEdit*& counter, QProgressBar*& bar) {
  auto* frame = new QGroupBox(n.title, this);
  frame->setObjectName(n.frame);
  label = new QLabel(n.labelText, frame);
  label->setObjectName(n.label);
  path = pathBox(frame, n.path);
  browse = button(frame, n.browse, "Browse");
  run = button(frame, n.run, n.runText);
  progress = keepsPlace(new QLabel("Progress", frame));
  progress->setObjectName(n.progress);
  counter = counterBox(frame, n.counter);
  bar = progressBar(frame, n.bar);
  auto* g = new QGridLayout(frame);
  // Row 0 holds the label, the path across columns 1 and 2, and Browse. Row 1 holds the run
  // button. Row 2 holds the progress label, the counter and the bar. Column 2 takes the spare
  // width.
  g->addWidget(label, 0, 0);
  g->addWidget(path, 0, 1, 1, 2);
  g->addWidget(browse, 0, 3);
  g->addWidget(run, 1, 3);
  g->addWidget(progress, 2, 0);
  g->addWidget(counter, 2, 1);
  g->addWidget(bar, 2, 2, 1, 2);
  g->setColumnStretch(2, 1);
  return frame;
}

void trackform::showPaths() {
  // The tooltip repeats the whole path for a box too narrow to show it.
  for (auto [box, path] : {std::pair{Text1, &main_.trackfile}, {Text2, &main_.checkfile}}) {
    box->setText(QString::fromStdString(*path));
    box->setToolTip(box->text());
  }
}

void trackform::showProgress(int which, bool shown) {
  // which is 0 for the Transform widgets and 1 for the Put Track widgets, matching the index of
  // Label3.
  Label3[which]->setVisible(shown);
  (which == 0 ? Text3 : Text4)->setVisible(shown);
  (which == 0 ? ProgressBar2 : ProgressBar1)->setVisible(shown);
}

void trackform::previewSource() {
  TransformMoves->clear();
  if (main_.trackfile.empty()) {
    circuitView->clearPicture("Choose a source file to see its circuit.");
    return;
  }
  // Runs the whole transform in memory on the source bytes. Nothing is written, and the result
  // feeds the before-picture.
  try {
    okn::TrackPointTable table;
    okn::FillTrackTable(table);
    showCircuit(okn::CreateTrack1(circuitSource(main_), table), false);
  } catch (const okn::Refusal& r) {
    circuitView->clearPicture(QString::fromStdString(r.prompt));
    TransformMoves->setText("Transform would move nothing.");
  } catch (const std::exception& e) {
    circuitView->clearPicture(QString::fromStdString(e.what()));
  }
}

void trackform::showCircuit(const okn::TransformResult& r, bool after) {
  int rows = r.rowsPlaced();
  // Example: 12 rows give "Before: 12 marker pairs" before a run and "After: rows 0 to 11 placed"
  // after it.
  QString caption = !after     ? QString("Before: %1 marker pairs").arg(rows)
                    : rows == 0 ? QString("After: nothing placed")
                                : QString("After: rows 0 to %1 placed").arg(rows - 1);
  caption += QString(", %1 objects %2").arg(r.moves.size()).arg(after ? "moved" : "to move");
  if (r.stop) caption += after ? " (stopped)" : " (then a stop)";
  circuitView->setPicture(after ? okn::pictureAfter(r) : okn::pictureBefore(r), caption);
  const int moves = static_cast<int>(r.moves.size());
  // Exactly one move reads "1 object", and any other count reads "N objects".
  const QString objects = moves == 1 ? "1 object" : QString("%1 objects").arg(moves);
  if (after)
    TransformMoves->setText(objects + " moved.");
  else
    TransformMoves->setText(moves == 0 ? "Transform would move nothing." : "Transform will move " + objects + ".");
}

void trackform::comeForward() {
  raise();
  activateWindow();
}

// The source dialog starts at the source chosen before, or at the open
// scene; the check file's at the check file chosen before, or at the
// mission's check.bin beside the source.
std::string trackform::sourceStart() const {
  // An empty trackfile falls back to the open scene's path, which may also be empty.
  return main_.trackfile.empty() ? main_.filenameanalyse : main_.trackfile;
}

std::string trackform::checkStart() const {
  if (!main_.checkfile.empty()) return main_.checkfile;
  const std::string source = sourceStart();
  if (source.empty()) return "";
  const std::filesystem::path folder = std::filesystem::path(source).parent_path();
  std::error_code ec;
  // Without a check.bin beside the source, the dialog starts in the source's folder.
  return std::filesystem::is_regular_file(folder / "check.bin", ec) ? (folder / "check.bin").string() : folder.string();
}

void trackform::Browse_Click() {
  auto path = main_.platform.openFile(kSourceFilter, "", sourceStart());
  // The dialog comes forward again even when the choice was cancelled.
  comeForward();
  if (!path) return;  // cancelled: the previous path stays
  main_.trackfile = *path;
  showPaths();
  previewSource();
}

void trackform::Command2_Click() {
  auto path = main_.platform.openFile(kCheckFilter, "", checkStart());
  comeForward();
  if (!path) return;
  main_.checkfile = *path;
  showPaths();
}

template <class F>
void trackform::running(F&& operation) {
  // The progress callback yields to the message loop, so clicks can arrive during a run. This flag
  // ignores them.
  if (running_) return;
  running_ = true;
  // Close is disabled too, as closeEvent also refuses while running_ is set.
  for (QPushButton* b : {Browse, Command1, Command2, Command3, Command4}) b->setEnabled(false);
  operation();  // its boxes belong to this dialog, which comes forward after them
  for (QPushButton* b : {Browse, Command1, Command2, Command3, Command4}) b->setEnabled(true);
  running_ = false;
  comeForward();
}

void trackform::Command1_Click() {
  // Shows the progress row and clears the counter before the run. The handler hides them again
  // when it ends.
  showProgress(0, true);
  Text3->clear();
  running([this] { CreateTrack1(main_); });
}

void trackform::Command3_Click() {
  // Same as Command1_Click, but for the Put Track row and its counter.
  showProgress(1, true);
  Text4->clear();
  running([this] { puttrack(main_); });
}

void trackform::Command4_Click() { close(); }

void trackform::closeEvent(QCloseEvent* e) {
  // An operation still uses the dialog's widgets: it finishes first.
  if (running_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}
