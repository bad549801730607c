#pragma once
// A main window over the scripted platform, with scenes written into a
// temporary directory, for the Qt tests of every subsystem:
//
//   okn::guitest::Harness h;
//   h.loadScene(okn::fixture::sampleScene());  // File -> Load, answered with the file
//   h.select(5);                                // a click in List2
//   QCOMPARE(h.status(), QString(" ---- Ready ---- "));
//   QCOMPARE(h.platform.messages.size(), 0u);
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <memory>
#include <string>

#include "fixtures/scene_builder.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/status_strip.h"
#include "platform/file_io.h"
#include "platform/scripted_platform.h"
#include "scripts/ui/script_editor.h"
#include "scripts/ui/script_overview.h"
#include "scripts/ui/script_pane.h"

namespace okn::guitest {

// The number of the first entry called `name`, or -1.
inline int entryNamed(const MDIForm1& w, const std::string& name) {
  for (int i = 0; i < w.index.entryCount; ++i)
    if (w.index.entries[i].name() == name) return i;
  return -1;
}

// Replaces the script editor's text as typing would (the text counts as edited).
inline void typeScript(MDIForm1& w, const QString& text) {
  w.scriptPane->Text1->selectAll();
  w.scriptPane->Text1->insertPlainText(text);
}

// Settings under a test-only organisation in a temporary folder, for as
// long as it lives; the user's settings are never read or written.
class PrivateSettings {
 public:
  PrivateSettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    QCoreApplication::setOrganizationName("OstrakonTest");
  }
  ~PrivateSettings() { QCoreApplication::setOrganizationName(QString()); }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

class Harness {
 public:
  explicit Harness(int codePage = 1252) : window(std::make_unique<MDIForm1>(platform, codePage)) {
    window->show();
    QCoreApplication::processEvents();
  }

  ScriptedPlatform platform;
  QTemporaryDir dir;
  std::unique_ptr<MDIForm1> window;

  // Writes `image` into the temporary directory; returns its path.
  std::string writeScene(const Bytes& image, const std::string& name = "scene2.bin") {
    std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    fixture::writeFile(path, image);
    return path;
  }
  // File -> Load with the dialog answering `path`.
  void load(const std::string& path) {
    platform.fileChoices.push_back(path);
    window->LoadMenu_Click();
  }
  std::string loadScene(const Bytes& image, const std::string& name = "scene2.bin") {
    std::string path = writeScene(image, name);
    load(path);
    return path;
  }

  // A click of the user on List2 item i (runs List2_Click).
  void select(int i) { window->lists->List2->setListIndex(i); }

  QString status() const { return window->statusStrip->Status->text(); }
  QColor statusColour() const { return window->statusStrip->Status->palette().color(QPalette::WindowText); }
  Bytes sceneBytes() const { return readWholeFile(window->filenameanalyse); }
  // Prompts of the message boxes shown so far.
  QStringList prompts() const {
    QStringList out;
    for (const auto& m : platform.messages) out << QString::fromStdString(m.prompt);
    return out;
  }
};

}  // namespace okn::guitest
