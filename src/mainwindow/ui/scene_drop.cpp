// A scene file dropped onto the window is opened as File -> Load opens the
// file chosen in its dialog: the same guard, the same question about an
// edited script. Text dropped into a field stays text.
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

// The one local .bin file a drag carries, or "".
QString droppedScene(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  QFileInfo file(url.toLocalFile());
  return file.isFile() && file.suffix().compare("bin", Qt::CaseInsensitive) == 0 ? file.absoluteFilePath() : QString();
}

// Watches the window and every field that takes drops of its own, so that a
// scene dropped on the script or a search field opens too.
class SceneDrop : public QObject {
 public:
  explicit SceneDrop(MDIForm1& w) : QObject(&w), w_(w) {}

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(e);
        if (droppedScene(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        const QString scene = droppedScene(drop->mimeData());
        if (scene.isEmpty()) return false;
        drop->acceptProposedAction();
        // Opened once the drop has ended: the program the file came from is
        // not kept waiting through the questions and the rebuild.
        QMetaObject::invokeMethod(
            &w_, [w = &w_, path = scene.toStdString()] { w->openScene(path); }, Qt::QueuedConnection);
        return true;
      }
      default: return false;
    }
  }

 private:
  MDIForm1& w_;
};

WindowExtension sceneDrop([](MDIForm1& w) {
  auto* filter = new SceneDrop(w);
  w.setAcceptDrops(true);
  w.installEventFilter(filter);
  for (QWidget* child : w.findChildren<QWidget*>())
    if (child->acceptDrops()) child->installEventFilter(filter);
});

}  // namespace
