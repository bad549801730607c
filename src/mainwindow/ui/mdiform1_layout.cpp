// The controls of the main window and where they sit: the list column on the
// left, the tabs above the script editor on the right, the status strip with
// the progress panel at the bottom. At the opening size of 800 x 570 every
// control is whole; a larger window gives the extra room to the lists, the
// listing (and the other tabs) and the script, and two splitters let the
// user share it out: between the lists and the tabs, and between the tabs
// and the script.
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_editor.h"
#include "scripts/ui/script_find_bar.h"

namespace {

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

QLineEdit* readOnlyField(const char* name, QWidget* parent) {
  auto* f = named(new QLineEdit(parent), name);
  f->setReadOnly(true);
  return f;
}

// A list with its search field and "Search" button below it.
QWidget* listWithSearch(QWidget* box, EntryList* list, QLineEdit* field, QPushButton* button) {
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(3);
  v->addWidget(list, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(button);
  v->addLayout(row);
  return box;
}

}  // namespace

void MDIForm1::buildControls() {
  auto* central = named(new QWidget(this), "central");
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(4, 4, 4, 2);
  v->setSpacing(3);
  SSTab1 = named(new QTabWidget(central), "SSTab1");
  auto* overview = named(new QWidget(SSTab1), "ScriptOverview");
  auto* ov = new QVBoxLayout(overview);
  ov->setContentsMargins(4, 4, 4, 4);
  RichTextBox1 = named(new QPlainTextEdit(overview), "RichTextBox1");
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
  ov->addWidget(RichTextBox1, 1);
  auto* findRow = new QHBoxLayout;
  Text2[3] = named(new QLineEdit(overview), "Text2(3)");
  search2 = named(new QPushButton("Search", overview), "search2");
  Check1 = named(new QCheckBox("Refresh listing on load", overview), "Check1");
  findRow->addWidget(Text2[3], 1);
  findRow->addWidget(search2);
  findRow->addSpacing(12);
  findRow->addWidget(Check1);
  ov->addLayout(findRow);
  SSTab1->addTab(overview, "Script Overview");
  // The values scroll when the user makes the tabs lower than they need.
  auto* parameter = named(new QScrollArea(SSTab1), "ParameterScroll");
  parameter->setFrameShape(QFrame::NoFrame);
  parameter->setWidgetResizable(true);
  properties = new PropertyPanel(*this, parameter);
  parameter->setWidget(properties);
  SSTab1->addTab(parameter, "Parameter");

  // The tabs above the script; the opening split gives the tabs three parts
  // of the height and the script two.
  ScriptSplitter = named(new QSplitter(Qt::Vertical, central), "ScriptSplitter");
  ScriptSplitter->setChildrenCollapsible(false);
  ScriptSplitter->setHandleWidth(4);
  ScriptSplitter->addWidget(SSTab1);
  ScriptSplitter->addWidget(buildScriptArea());
  ScriptSplitter->setStretchFactor(0, 3);
  ScriptSplitter->setStretchFactor(1, 2);
  ScriptSplitter->setSizes({3 * kSplitUnit, 2 * kSplitUnit});

  // The list column beside them: it opens at the width its option buttons
  // need and takes a fifth of any extra width.
  ListSplitter = named(new QSplitter(Qt::Horizontal, central), "ListSplitter");
  ListSplitter->setChildrenCollapsible(false);
  ListSplitter->setHandleWidth(6);
  ListSplitter->addWidget(buildListColumn());
  ListSplitter->addWidget(ScriptSplitter);
  ListSplitter->setStretchFactor(0, 1);
  ListSplitter->setStretchFactor(1, 4);
  ListSplitter->setSizes({kListColumnWidth, kWidth - kListColumnWidth});
  v->addWidget(ListSplitter, 1);
  v->addWidget(buildStatusStrip());
  setCentralWidget(central);
}

QWidget* MDIForm1::buildListColumn() {
  auto* column = named(new QWidget(this), "ListColumn");
  column->setMinimumWidth(kListColumnWidth);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);

  Frame5 = named(new QGroupBox(column), "Frame5");
  auto* options = new QHBoxLayout(Frame5);
  options->setContentsMargins(6, 2, 6, 2);
  Option1 = named(new QRadioButton("All", Frame5), "Option1");
  Option2 = named(new QRadioButton("Scripts", Frame5), "Option2");
  Option3 = named(new QRadioButton("Things", Frame5), "Option3");
  Option1->setChecked(true);
  for (QRadioButton* o : {Option1, Option2, Option3}) options->addWidget(o);
  v->addWidget(Frame5);

  // The three lists lie on top of each other; Frame6 and Frame7 cover List2
  // when they are shown.
  auto* lists = named(new QWidget(column), "Lists");
  auto* stack = new QGridLayout(lists);
  stack->setContentsMargins(0, 0, 0, 0);
  auto* all = named(new QWidget(lists), "List2Box");
  List2 = new EntryList("List2", all);
  Text2[1] = named(new QLineEdit(all), "Text2(1)");
  for (int k = 1; k <= 3; ++k) {
    search[k] = new QPushButton("Search", lists);
    search[k]->setObjectName(QString("search(%1)").arg(k));
  }
  stack->addWidget(listWithSearch(all, List2, Text2[1], search[1]), 0, 0);
  Frame6 = named(new QFrame(lists), "Frame6");
  List1 = new EntryList("List1", Frame6);
  Text18 = named(new QLineEdit(Frame6), "Text18");
  stack->addWidget(listWithSearch(Frame6, List1, Text18, search[2]), 0, 0);
  Frame7 = named(new QFrame(lists), "Frame7");
  List3 = new EntryList("List3", Frame7);
  Text19 = named(new QLineEdit(Frame7), "Text19");
  stack->addWidget(listWithSearch(Frame7, List3, Text19, search[3]), 0, 0);
  for (EntryList* l : {List2, List1, List3}) l->setCodePage(codePage);
  for (QFrame* f : {Frame6, Frame7}) f->setAutoFillBackground(true);
  v->addWidget(lists, 1);

  Command1 = named(new QPushButton("Delete", column), "Command1");
  Command1->setEnabled(false);  // enabled by the deletion command when it attaches
  v->addWidget(Command1);
  return column;
}

QWidget* MDIForm1::buildScriptArea() {
  auto* area = named(new QWidget(this), "ScriptArea");
  auto* h = new QHBoxLayout(area);
  h->setContentsMargins(0, 0, 0, 0);
  auto* editing = new QVBoxLayout;
  editing->setSpacing(0);
  Text1 = named(new ScriptEditor(area), "Text1");
  editing->addWidget(Text1, 1);
  editing->addWidget(new ScriptFindBar(Text1, area));  // Ctrl+H
  h->addLayout(editing, 1);
  auto* side = new QVBoxLayout;
  side->setSpacing(3);
  SaveScript = named(new QPushButton("Save", area), "SaveScript");
  side->addWidget(SaveScript);
  side->addSpacing(6);
  side->addWidget(named(new QLabel("Length", area), "Text2Length"));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  Text2[7] = readOnlyField("Text2(7)", area);
  Text2[5] = readOnlyField("Text2(5)", area);
  grid->addWidget(named(new QLabel("act:", area), "Text2Act"), 0, 0);
  grid->addWidget(Text2[7], 0, 1);
  grid->addWidget(named(new QLabel("org:", area), "Text2Org"), 1, 0);
  grid->addWidget(Text2[5], 1, 1);
  for (int k : {5, 7}) Text2[k]->setFixedWidth(64);
  side->addLayout(grid);
  side->addStretch(1);
  h->addLayout(side);
  return area;
}

QWidget* MDIForm1::buildStatusStrip() {
  auto* strip = named(new QWidget(this), "StatusStrip");
  strip->setFixedHeight(24);
  auto* h = new QHBoxLayout(strip);
  h->setContentsMargins(0, 0, 0, 0);
  Status = named(new QLabel(strip), "Status");
  Status->setFixedWidth(130);
  Status->setFrameShape(QFrame::StyledPanel);
  QFont bold = Status->font();
  bold.setBold(true);
  Status->setFont(bold);
  h->addWidget(Status);
  // Short words on the state: the selected entry's number, a search that
  // found nothing, the entry deleted.
  StatusNote = named(new QLabel(strip), "StatusNote");
  StatusNote->setFrameShape(QFrame::StyledPanel);
  StatusNote->setFixedWidth(170);
  h->addWidget(StatusNote);
  Label4 = named(new QLabel(strip), "Label4");
  Label4->setFrameShape(QFrame::StyledPanel);
  Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
  h->addWidget(Label4, 1);
  Label1 = named(new QLabel("SAVED", strip), "Label1");
  Label1->setStyleSheet("color: rgb(0,128,0); font-weight: bold;");
  h->addWidget(Label1);

  Frame1 = named(new QFrame(strip), "Frame1");
  auto* p = new QHBoxLayout(Frame1);
  p->setContentsMargins(0, 0, 0, 0);
  p->setSpacing(4);
  p->addWidget(named(new QLabel("Load...", Frame1), "Label2"));
  ProgressBar1 = named(new QProgressBar(Frame1), "ProgressBar1");
  ProgressBar1->setRange(0, 51);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedWidth(150);
  p->addWidget(ProgressBar1);
  p->addWidget(named(new QLabel("100%", Frame1), "Label3"));
  Text25 = readOnlyField("Text25", Frame1);
  Text25->setFixedWidth(120);
  p->addWidget(Text25);
  Text24 = readOnlyField("Text24", Frame1);
  Text24->hide();  // the running count of definition names is not shown
  h->addWidget(Frame1);
  return strip;
}
