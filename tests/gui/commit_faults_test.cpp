// Every writing command of the window, with its commit failing at each step
// (creating the scratch file, writing, flushing, renaming), into a read-only
// folder, onto a full disk and onto files another program holds locked: the
// files stay byte-for-byte as they were, no scratch file is left, the user
// sees the command's own failure message, and the window is no longer busy.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "fixtures/circuit_builder.h"
#include "fixtures/confinement.h"
#include "fixtures/mission_folder.h"
#include "fixtures/temp_dir.h"
#include "harness.h"
#include "insertion/ui/insertform.h"
#include "properties/ui/property_panel.h"
#include "racing/ui/trackform.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using okn::guitest::entryNamed;
using okn::guitest::typeScript;
namespace fs = std::filesystem;

namespace {

// A window, a folder of its own for the plain scenes and a game folder for
// packages.
struct World {
  okn::fixture::MissionFolder game;
  Harness h;
};

trackform* circuitDialog(MDIForm1& w) {
  w.TrackMenu->trigger();
  QCoreApplication::processEvents();
  return w.findChild<trackform*>("trackform");
}

struct Command {
  const char* name;
  QString failurePrompt;  // how the command's failure message begins
  QString lockedPrompt;   // the same, when another program holds its files
  QString refusedPrompt;  // the same, when it finds a folder it may not write before writing
  // Opens what the command needs; returns the folder it writes into.
  std::function<fs::path(World&)> prepare;
  std::function<void(World&)> run;
};

const Command kCommands[] = {
    {"script save", "****** Close File ******", "****** Close File ******", "****** Close File ******",
     [](World& w) {
       w.h.loadScene(okn::fixture::sampleScene());
       w.h.select(entryNamed(*w.h.window, "Mission start"));
       w.h.window->scriptPane->Text1->selectAll();
       w.h.window->scriptPane->Text1->insertPlainText("// a longer text than before\n");
       return fs::path(w.h.dir.path().toStdString());
     },
     [](World& w) { w.h.window->scriptPane->SaveScript_Click(); }},
    {"property save", "****** Close File ******", "****** Close File ******",
     "****** Close File ******",
     [](World& w) {
       w.h.loadScene(okn::fixture::sampleScene());
       w.h.select(entryNamed(*w.h.window, "Light01"));
       w.h.window->properties->Text20->setText("5.5");
       return fs::path(w.h.dir.path().toStdString());
     },
     [](World& w) { w.h.window->properties->SaveValue->click(); }},
    {"delete", "****** Close File ******", "****** Close File ******", "****** Close File ******",
     [](World& w) {
       w.h.loadScene(okn::fixture::sampleScene());
       w.h.select(entryNamed(*w.h.window, "Thomas"));
       return fs::path(w.h.dir.path().toStdString());
     },
     [](World& w) { w.h.window->lists->Command1->click(); }},
    {"insert", "****** Close File ******", "****** Close File ******", "****** Close File ******",
     [](World& w) {
       w.h.loadScene(okn::fixture::sampleScene());
       w.h.window->CarMenu->trigger();
       w.h.window->findChild<insertform*>("insertform")->Text1->setText("Abcd");
       return fs::path(w.h.dir.path().toStdString());
     },
     [](World& w) { w.h.window->findChild<insertform*>("insertform")->insert->click(); }},
    {"circuit transform", "****** File used by another program ******", "****** File used by another program ******",
     "****** File used by another program ******",
     [](World& w) {
       w.h.window->trackfile = w.h.writeScene(okn::fixture::circuitScene(okn::fixture::straightCircuit(3)));
       circuitDialog(*w.h.window);
       return fs::path(w.h.dir.path().toStdString());
     },
     [](World& w) { circuitDialog(*w.h.window)->Command1->click(); }},
    {"put track", "****** File used by another program ******", "****** File used by another program ******",
     "****** File used by another program ******",
     [](World& w) {
       w.h.window->trackfile = w.h.writeScene(okn::fixture::circuitScene(okn::fixture::straightCircuit(3)));
       w.h.window->checkfile = w.h.writeScene(okn::fixture::checkFile(), "check.bin");
       circuitDialog(*w.h.window);
       return fs::path(w.h.dir.path().toStdString());
     },
     [](World& w) { circuitDialog(*w.h.window)->Command3->click(); }},
    {"package", "****** Can't find - ", "Cannot write ", "Cannot write ",
     [](World& w) {
       w.h.load(w.game.scene());
       w.h.platform.fileChoices.push_back(w.game.writePackage(okn::fixture::missionPackage()));
       return w.game.mission;
     },
     [](World& w) { w.h.window->PluginMenu->trigger(); }},
};

enum class Fault { Open, Write, Flush, Rename, ReadOnlyFolder, FullDisk };
const Fault kFaults[] = {Fault::Open, Fault::Write, Fault::Flush, Fault::Rename, Fault::ReadOnlyFolder, Fault::FullDisk};
const char* const kFaultNames[] = {"open", "write", "flush", "rename", "read-only folder", "full disk"};

void runWithFault(Fault fault, const fs::path& folder, const std::function<void()>& run) {
  switch (fault) {
    case Fault::ReadOnlyFolder: {
      okn::fixture::ReadOnlyFolder guard(folder);
      run();
      return;
    }
    case Fault::FullDisk: {
      okn::fixture::FileSizeLimit guard(16);  // smaller than any file written
      run();
      return;
    }
    default:
      okn::setCommitFault(static_cast<okn::CommitStep>(fault));
      run();
      okn::setCommitFault(std::nullopt);
  }
}

// Every file under `folder` with its content.
std::map<std::string, okn::Bytes> snapshot(const fs::path& folder) {
  std::map<std::string, okn::Bytes> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().string()] = okn::readWholeFile(e.path().string());
  return files;
}

}  // namespace

class CommitFaultsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyWritingCommandKeepsItsFilesAndSaysSo() {
    static_assert(int(Fault::Rename) == int(okn::CommitStep::Rename));
    for (const Command& c : kCommands) {
      {  // without a fault the command writes, so each fault below is what stops it
        World w;
        fs::path folder = c.prepare(w);
        const auto before = snapshot(folder);
        c.run(w);
        QVERIFY2(snapshot(folder) != before, c.name);
        QVERIFY2(!w.h.prompts().join("|").contains(c.failurePrompt), c.name);
      }
      for (Fault fault : kFaults) {
        const QByteArray what = QByteArray(c.name) + ", " + kFaultNames[int(fault)];
        World w;
        fs::path folder = c.prepare(w);
        const auto before = snapshot(folder);
        w.h.platform.messages.clear();
        runWithFault(fault, folder, [&] { c.run(w); });

        QVERIFY2(snapshot(folder) == before, what);  // also: no scratch file left
        QVERIFY2(!w.h.platform.messages.empty(), what);
        const QString& expected = fault == Fault::ReadOnlyFolder ? c.refusedPrompt : c.failurePrompt;
        QVERIFY2(w.h.prompts().front().startsWith(expected), what + ": " + w.h.prompts().front().toUtf8());
        QVERIFY2(!w.h.window->VFL_Blocked && !w.h.platform.waitCursor, what);
      }
    }
  }

  // Every file that was there stays as it was; a package finds the locked
  // file before its first write.
  void lockedFilesAreNotReplaced() {
    for (const Command& c : kCommands) {
      World w;
      fs::path folder = c.prepare(w);
      const auto before = snapshot(folder);
      w.h.platform.messages.clear();
      {
        okn::fixture::LockedFiles held(folder);
        c.run(w);
      }
      const auto after = snapshot(folder);
      for (const auto& [path, bytes] : before) QVERIFY2(after.at(path) == bytes, c.name);
      QVERIFY2(okn::fixture::scratchFilesIn(folder).empty(), c.name);
      QVERIFY2(!w.h.platform.messages.empty(), c.name);
      QVERIFY2(w.h.prompts().front().startsWith(c.lockedPrompt), c.name + QByteArray(": ") + w.h.prompts().front().toUtf8());
      QVERIFY2(!w.h.window->VFL_Blocked && !w.h.platform.waitCursor, c.name);
    }
  }
};

QTEST_MAIN(CommitFaultsTest)
#include "commit_faults_test.moc"
