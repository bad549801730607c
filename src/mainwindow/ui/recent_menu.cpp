/*
 * Keeps File -> Recent, newest first, in the editor settings under one key, and ties the "Reopen
 * last scene" check mark to a second key. The extension creates a RecentScenes object owned by the
 * window and connects it to sceneLoaded, so each successful load refills the menu. reopenLastScene
 * finds that object by its object name, so it must run after the extension has been created.
 */
#include "mainwindow/ui/recent_menu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <string>
#include <vector>

#include "mainwindow/recent_scenes.h"
#include "mainwindow/ui/editor_settings.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

const char* const kRecentKey = "recent/scenes";
const char* const kReopenKey = "recent/reopenLast";

std::vector<std::string> rememberedScenes() {
  std::vector<std::string> out;
  if (auto s = editorSettings()) {
    // The oldest first, so that the newest end in front; a list edited by
    // hand keeps its first eight, each once.
    const QStringList stored = s->value(kRecentKey).toStringList();
    for (auto it = stored.crbegin(); it != stored.crend(); ++it) okn::rememberScene(out, it->toStdString());
  }
  return out;
}

void storeScenes(const std::vector<std::string>& recent) {
  QStringList paths;
  for (const std::string& p : recent) paths << QString::fromStdString(p);
  if (auto s = editorSettings()) s->setValue(kRecentKey, paths);
}

// Without settings (a picture, the tests) the list lasts as long as the window.
class RecentScenes : public QObject {
 public:
  explicit RecentScenes(MDIForm1& w) : QObject(&w), w_(w), recent_(rememberedScenes()) {
    setObjectName("RecentScenes");
    refill();
  }

  // Called only from sceneLoaded, so a load that was refused or failed never reaches the list.
  void opened(const std::string& path) {
    // Another window of this program may have opened scenes meanwhile.
    if (editorSettings()) recent_ = rememberedScenes();
    okn::rememberScene(recent_, path);
    // The whole list is written back, so the window that stores last decides the stored order.
    storeScenes(recent_);
    refill();
  }

  const std::vector<std::string>& scenes() const { return recent_; }

 private:
  void refill() {
    w_.RecentMenu->clear();
    for (std::size_t k = 0; k < recent_.size(); ++k) {
      QString path = QString::fromStdString(recent_[k]);
      // "&1" gives each item its number as a mnemonic; ampersands in the path are doubled so that
      // they show as text and do not become mnemonics.
      QAction* a = w_.RecentMenu->addAction(QString("&%1 %2").arg(k + 1).arg(QString(path).replace("&", "&&")));
      a->setObjectName(QString("RecentScene%1").arg(k + 1));
      // The lambda captures the path string, not the index, so each action opens the path it shows
      // even after recent_ changes.
      connect(a, &QAction::triggered, &w_, [this, p = recent_[k]] { w_.openScene(p); });
    }
    w_.RecentMenu->setEnabled(!recent_.empty());
  }

  MDIForm1& w_;
  std::vector<std::string> recent_;
};

WindowExtension recentMenu([](MDIForm1& w) {
  auto* recent = new RecentScenes(w);
  QObject::connect(&w, &MDIForm1::sceneLoaded, recent, [recent](const QString& p) { recent->opened(p.toStdString()); });
  auto s = editorSettings();
  // Unchecked when there are no settings or the key has never been written.
  w.ReopenLastMenu->setChecked(s && s->value(kReopenKey, false).toBool());
  QObject::connect(w.ReopenLastMenu, &QAction::toggled, &w, [](bool on) {
    if (auto s = editorSettings()) s->setValue(kReopenKey, on);
  });
});

}  // namespace

bool reopenLastScene(MDIForm1& w) {
  // nullptr when the extension was never created for this window; the lookup uses the name set in
  // the RecentScenes constructor.
  auto* recent = w.findChild<RecentScenes*>("RecentScenes");
  if (!w.ReopenLastMenu->isChecked() || !recent || recent->scenes().empty()) return false;
  const std::string last = recent->scenes().front();
  if (!QFileInfo(QString::fromStdString(last)).isFile()) return false;  // moved or deleted since: start empty
  w.openScene(last);
  // A refused or failed load puts the previous path back, so this comparison tells whether the
  // open succeeded.
  return w.filenameanalyse == last;
}
