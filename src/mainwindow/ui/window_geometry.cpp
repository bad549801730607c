// The main window's size, place, maximised state and splitter positions are
// remembered when it closes and given back when the next one opens.
#include <QEvent>
#include <QSplitter>

#include "mainwindow/ui/editor_settings.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

const char* const kGeometry = "window/geometry";
const char* const kListSplit = "window/listSplitter";
const char* const kScriptSplit = "window/scriptSplitter";

void restore(MDIForm1& w, QSettings& s) {
  // A remembered state that does not fit (a damaged file, another screen)
  // is ignored: the window keeps its opening layout.
  w.restoreGeometry(s.value(kGeometry).toByteArray());
  w.ListSplitter->restoreState(s.value(kListSplit).toByteArray());
  w.ScriptSplitter->restoreState(s.value(kScriptSplit).toByteArray());
}

void remember(MDIForm1& w, QSettings& s) {
  s.setValue(kGeometry, w.saveGeometry());
  s.setValue(kListSplit, w.ListSplitter->saveState());
  s.setValue(kScriptSplit, w.ScriptSplitter->saveState());
}

// Remembers the layout whenever the window is asked to close.
class RememberOnClose : public QObject {
 public:
  explicit RememberOnClose(MDIForm1& w) : QObject(&w), w_(w) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &w_ && e->type() == QEvent::Close)
      if (auto s = editorSettings()) remember(w_, *s);
    return false;
  }

 private:
  MDIForm1& w_;
};

WindowExtension geometry([](MDIForm1& w) {
  if (auto s = editorSettings()) restore(w, *s);
  w.installEventFilter(new RememberOnClose(w));
});

}  // namespace
