// The controls of the main window and where they sit: the list column on the
// left, the tabs above the script editor on the right, the status strip with
// the progress panel at the bottom. At the opening size of 800 x 570 every
// control is whole; a larger window gives the extra room to the lists, the
// listing (and the other tabs) and the script, and two splitters let the
// user share it out: between the lists and the tabs, and between the tabs
// and the script.
#include <QFrame>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/status_strip.h"
#include "platform/qt/named.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_overview.h"
#include "scripts/ui/script_pane.h"

using okn::named;

namespace {

}  // namespace

void MDIForm1::buildControls() {
  auto* central = named(new QWidget(this), "central");
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(4, 4, 4, 2);
  v->setSpacing(3);
  SSTab1 = named(new QTabWidget(central), "SSTab1");
  overview = new ScriptOverview(session, SSTab1);
  SSTab1->addTab(overview, "Script Overview");
  // The values scroll when the user makes the tabs lower than they need.
  auto* parameter = named(new QScrollArea(SSTab1), "ParameterScroll");
  parameter->setFrameShape(QFrame::NoFrame);
  parameter->setWidgetResizable(true);
  properties = new PropertyPanel(session, parameter);
  parameter->setWidget(properties);
  SSTab1->addTab(parameter, "Parameter");

  // The tabs above the script; the opening split gives the tabs three parts
  // of the height and the script two.
  ScriptSplitter = named(new QSplitter(Qt::Vertical, central), "ScriptSplitter");
  ScriptSplitter->setChildrenCollapsible(false);
  ScriptSplitter->setHandleWidth(4);
  ScriptSplitter->addWidget(SSTab1);
  scriptPane = new ScriptPane(session, ScriptSplitter);
  ScriptSplitter->addWidget(scriptPane);
  ScriptSplitter->setStretchFactor(0, 3);
  ScriptSplitter->setStretchFactor(1, 2);
  ScriptSplitter->setSizes({3 * kSplitUnit, 2 * kSplitUnit});

  // The list column beside them: it opens at the width its option buttons
  // need and takes a fifth of any extra width.
  ListSplitter = named(new QSplitter(Qt::Horizontal, central), "ListSplitter");
  ListSplitter->setChildrenCollapsible(false);
  ListSplitter->setHandleWidth(6);
  lists = new EntryLists(session, ListSplitter);
  ListSplitter->addWidget(lists);
  ListSplitter->addWidget(ScriptSplitter);
  ListSplitter->setStretchFactor(0, 1);
  ListSplitter->setStretchFactor(1, 4);
  ListSplitter->setSizes({EntryLists::kColumnWidth, kWidth - EntryLists::kColumnWidth});
  v->addWidget(ListSplitter, 1);
  statusStrip = new StatusStrip(session, central);
  v->addWidget(statusStrip);
  setCentralWidget(central);
}
