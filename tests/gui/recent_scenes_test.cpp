// Opening scenes again: File -> Recent remembered in the settings (here a
// private folder), the setting to reopen the last scene at start, a scene
// file dropped on the window, and file dialogs that start in the open
// scene's folder.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "harness.h"
#include "mainwindow/ui/recent_menu.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using okn::guitest::PrivateSettings;

namespace {

// `name` in its own mission folder under the harness's directory.
std::string writeMission(Harness& h, const QString& mission, const okn::Bytes& image = okn::fixture::sampleScene()) {
  QDir(h.dir.path()).mkpath(mission);
  return h.writeScene(image, (mission + "/scene2.bin").toStdString());
}

QStringList recentTexts(MDIForm1& w) {
  QStringList out;
  for (QAction* a : w.RecentMenu->actions()) out << a->text();
  return out;
}

QString numbered(int k, const std::string& path) { return QString("&%1 %2").arg(k).arg(QString::fromStdString(path)); }

// A drag of `paths` (as a file manager gives them) entering, then dropped on `target`.
struct Drag {
  QMimeData mime;
  explicit Drag(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
  }
  bool enter(QWidget* target) {
    QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
    return e.isAccepted();
  }
  // As a real drag: the drop goes where an entering drag was accepted.
  void drop(QWidget* target) {
    enter(target);
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
    QCoreApplication::processEvents();  // the scene opens once the drop has ended
  }
};

}  // namespace

class RecentScenesTest : public QObject {
  Q_OBJECT
 private slots:
  void recentScenesAreRememberedNewestFirst() {
    PrivateSettings settings;
    std::string a, b, c;
    {
      Harness h;
      QVERIFY(!h.window->RecentMenu->isEnabled());  // nothing opened yet
      a = writeMission(h, "a");
      b = writeMission(h, "b");
      c = writeMission(h, "c");
      for (const std::string& p : {a, b, c, a}) h.load(p);
      QCOMPARE(recentTexts(*h.window), (QStringList{numbered(1, a), numbered(2, c), numbered(3, b)}));
      // A refused file is not remembered.
      h.load(h.dir.filePath("missing/scene2.bin").toStdString());
      QCOMPARE(recentTexts(*h.window).size(), 3);

      // The next window finds them; choosing one opens it as File -> Load does.
      Harness again;
      QCOMPARE(recentTexts(*again.window), recentTexts(*h.window));
      again.window->RecentMenu->actions().at(2)->trigger();
      QCOMPARE(again.window->filenameanalyse, b);
      QCOMPARE(again.window->lists->List2->count(), again.window->index.entryCount);
      QCOMPARE(recentTexts(*again.window).first(), numbered(1, b));
    }
    // Without settings (pictures, other tests) nothing is read or written.
    QCoreApplication::setOrganizationName(QString());
    Harness none;
    QVERIFY(recentTexts(*none.window).isEmpty());
  }

  void anEditedScriptIsAskedAboutFirst() {
    Harness h;
    std::string a = writeMission(h, "a"), b = writeMission(h, "b");
    h.load(a);
    h.load(b);
    h.select(5);  // Thomas, with a script
    h.window->scriptPane->Text1->insertPlainText("x");
    QVERIFY(h.window->scriptPane->edited());
    h.platform.answers.push_back(okn::Answer::Cancel);
    h.window->RecentMenu->actions().at(1)->trigger();
    QCOMPARE(h.window->filenameanalyse, b);  // Cancel stays with the script
    QCOMPARE(h.prompts().last(), QString("Save the script?"));
  }

  void reopensTheLastSceneWhenAsked() {
    PrivateSettings settings;
    std::string a;
    {
      Harness h;
      a = writeMission(h, "a");
      h.load(writeMission(h, "b"));
      h.load(a);
      QVERIFY(!h.window->ReopenLastMenu->isChecked());  // off until the user turns it on
      {
        Harness off;
        QVERIFY(!reopenLastScene(*off.window));
        QVERIFY(off.window->filenameanalyse.empty());
      }
      h.window->ReopenLastMenu->trigger();
      Harness on;
      QVERIFY(on.window->ReopenLastMenu->isChecked());
      QVERIFY(reopenLastScene(*on.window));
      QCOMPARE(on.window->filenameanalyse, a);
      QCOMPARE(on.window->lists->List2->count(), on.window->index.entryCount);
    }
    // A scene deleted since (with the harness's folder): the editor starts
    // empty, without a message.
    QVERIFY(!QFile::exists(QString::fromStdString(a)));
    Harness gone;
    QVERIFY(!reopenLastScene(gone.window.operator*()));
    QVERIFY(gone.window->filenameanalyse.empty());
    QVERIFY(gone.platform.messages.empty());
  }

  void aDroppedSceneOpens() {
    Harness h;
    MDIForm1& w = *h.window;
    std::string a = writeMission(h, "a"), b = writeMission(h, "b");
    QString text = h.dir.filePath("notes.txt");
    QFile(text).open(QIODevice::WriteOnly);

    // Only one scene file is taken; text goes on being text.
    QVERIFY(Drag({QString::fromStdString(a)}).enter(&w));
    QVERIFY(!Drag({text}).enter(&w));
    QVERIFY(!Drag({QString::fromStdString(a), QString::fromStdString(b)}).enter(&w));
    Drag({text}).drop(&w);
    QVERIFY(w.filenameanalyse.empty());

    Drag({QString::fromStdString(a)}).drop(&w);
    QCOMPARE(w.filenameanalyse, a);
    QCOMPARE(w.lists->List2->count(), w.index.entryCount);
    QCOMPARE(recentTexts(w).first(), numbered(1, a));
    QVERIFY(h.platform.fileFilters.empty());  // no dialog

    // Dropped on the script, it opens as well; an edited script is asked about.
    h.select(5);
    w.scriptPane->Text1->insertPlainText("x");
    h.platform.answers.push_back(okn::Answer::Cancel);
    Drag({QString::fromStdString(b)}).drop(w.scriptPane->Text1->viewport());
    QCOMPARE(w.filenameanalyse, a);
    QVERIFY(!w.scriptPane->Text1->toPlainText().contains("scene2"));  // not taken for text
    h.platform.answers.push_back(okn::Answer::No);
    Drag({QString::fromStdString(b)}).drop(w.scriptPane->Text1->viewport());
    QCOMPARE(w.filenameanalyse, b);
  }

  void fileDialogsStartInTheOpenScenesFolder() {
    Harness h;
    std::string a = writeMission(h, "a");
    h.load(a);
    QCOMPARE(h.platform.fileStarts, std::vector<std::string>{""});  // no scene yet
    const std::string folder = QDir(h.dir.filePath("a")).absolutePath().toStdString();
    for (QAction* command : {h.window->LoadMenu, h.window->PluginMenu}) {
      command->trigger();  // cancelled
      QCOMPARE(h.platform.fileStarts.back(), folder);
    }
    QCOMPARE(h.platform.fileStarts.size(), 3u);
  }
};

QTEST_MAIN(RecentScenesTest)
#include "recent_scenes_test.moc"
