// The main window grows: it opens at 800 x 570, gives extra room to the
// lists, the listing and the script, remembers its size and splitters in
// its settings (here a private folder), and renders pictures at a size.
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>

#include "harness.h"
#include "mainwindow/ui/editor_settings.h"
#include "mainwindow/ui/screenshot.h"
#include "scripts/ui/listing_view.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using okn::guitest::PrivateSettings;


class WindowSizeTest : public QObject {
  Q_OBJECT
 private slots:
  // The window opens at 800 x 570. At 1600 x 1000, the lists, the script and the listing each grow
  // by at least the margins checked. processEvents lets the layout apply each resize before
  // anything is measured.
  void growsWhereTheWorkIs() {
    Harness h;
    h.loadScene(okn::fixture::sampleScene());
    MDIForm1& w = *h.window;
    QCOMPARE(w.size(), QSize(800, 570));
    const QSize list = w.lists->List2->size(), script = w.scriptPane->Text1->size(), listing = w.overview->RichTextBox1->size();
    w.resize(1600, 1000);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), QSize(1600, 1000));
    QVERIFY(w.lists->List2->height() > list.height() + 300);
    QVERIFY(w.lists->List2->width() > list.width());
    QVERIFY(w.scriptPane->Text1->width() > script.width() + 500 && w.scriptPane->Text1->height() > script.height() + 100);
    QVERIFY(w.overview->RichTextBox1->width() > listing.width() + 500 && w.overview->RichTextBox1->height() > listing.height() + 150);
    // Never smaller than the size at which every control is whole.
    w.resize(600, 400);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), QSize(800, 570));
  }

  void maximisedStaysMaximised() {
    Harness h;
    h.window->showMaximized();
    QCoreApplication::processEvents();
    QVERIFY(h.window->windowState() & Qt::WindowMaximized);
  }

  // PrivateSettings points the settings at a private folder for this test. Closing the first
  // window stores its size and splitter sizes, and the second window opens with them. The inner
  // block ends the first harness before the second is made.
  void remembersSizeAndSplitters() {
    PrivateSettings settings;
    QList<int> lists, script;
    {
      Harness h;
      QCOMPARE(h.window->size(), QSize(800, 570));  // nothing remembered yet
      h.window->resize(1100, 760);
      QCoreApplication::processEvents();
      h.window->ListSplitter->setSizes({320, 1100 - 320});
      h.window->ScriptSplitter->setSizes({200, 400});
      lists = h.window->ListSplitter->sizes();
      script = h.window->ScriptSplitter->sizes();
      h.window->close();
    }
    Harness again;
    QCOMPARE(again.window->size(), QSize(1100, 760));
    QCOMPARE(again.window->ListSplitter->sizes(), lists);
    QCOMPARE(again.window->ScriptSplitter->sizes(), script);
  }

  void damagedSettingsOpenTheUsualLayout() {
    PrivateSettings settings;
    {
      auto s = editorSettings();
      QVERIFY(s);
      // The three keys hold bytes that are not a layout. The window ignores them and opens at 800
      // x 570, with the first list column at EntryLists::kColumnWidth.
      for (const char* key : {"window/geometry", "window/listSplitter", "window/scriptSplitter"})
        s->setValue(key, QByteArray("\x01\x02 not a layout", 15));
    }
    Harness h;
    QCOMPARE(h.window->size(), QSize(800, 570));
    QCOMPARE(h.window->ListSplitter->sizes().first(), EntryLists::kColumnWidth);
  }

  // With no organisation name, editorSettings returns nothing. Resizing and closing the window
  // then writes no file into the settings folder.
  void withoutAnOrganisationNothingIsStored() {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QVERIFY(QCoreApplication::organizationName().isEmpty());
    QVERIFY(!editorSettings());
    {
      Harness h;
      h.window->resize(1000, 700);
      h.window->close();
    }
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
  }

  void pictureHasTheSizeAsked() {
    Harness h;
    h.loadScene(okn::fixture::sampleScene());
    const std::pair<okn::WindowSize, QSize> cases[] = {
        {{1280, 800}, QSize(1280, 800)}, {{800, 570}, QSize(800, 570)}, {{1600, 1000}, QSize(1600, 1000)}};
    for (const auto& [asked, expected] : cases) {
      okn::EditorOptions o;
      o.screenshot = h.dir.filePath("picture.png").toStdString();
      o.size = asked;
      o.views = {{"--tab", "script"}};
      // takeScreenshot returns an empty string on success. The saved PNG has exactly the size
      // asked for, whether that is the default 800 x 570 or a larger size.
      QCOMPARE(takeScreenshot(*h.window, o), std::string());
      QCOMPARE(QImage(QString::fromStdString(*o.screenshot)).size(), expected);
    }
  }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
