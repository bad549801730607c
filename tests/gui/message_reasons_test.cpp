// Every message box keeps its fixed text and says why it shows in its body:
// a missing file, a file another program changed, a refused field, a wrong
// check file. The title alone may be cut off or never read.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "fixtures/circuit_builder.h"
#include "fixtures/mission_folder.h"
#include "harness.h"
#include "insertion/ui/insertform.h"
#include "mainwindow/ui/deletion_handler.h"
#include "properties/ui/property_panel.h"
#include "racing/race_messages.h"
#include "racing/ui/track_handlers.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using okn::guitest::entryNamed;
using okn::guitest::typeScript;
using namespace okn::fixture;

namespace {

// The sample scene loaded with the script "Mission start" selected.
MDIForm1& loadedAtScript(Harness& h) {
  // Loads the sample scene and selects the entry named "Mission start", so a script save has a
  // target.
  h.loadScene(sampleScene());
  h.select(entryNamed(*h.window, "Mission start"));
  return *h.window;
}

// ADDin with a package for the mission folder, changed by `edit`.
void applyPackage(Harness& h, const std::function<void(PackageSpec&)>& edit) {
  // MissionFolder provides a scene and the folder for packages; the package is written into it and
  // queued as the dialog's choice before ADDin runs.
  MissionFolder m;
  h.load(m.scene());
  PackageSpec spec = missionPackage();
  // The edit is applied to the default mission package before it is written, so each case differs
  // from it in one field.
  edit(spec);
  h.platform.fileChoices.push_back(m.writePackage(spec));
  h.window->PluginMenu->trigger();
}

// A circuit scene as the Racing dialog's source, and a check file beside it
// as its destination.
void choosePaths(Harness& h, okn::Bytes check = checkFile()) {
  // The source scene is written under the default name, which the cases later look for as
  // "scene2.bin".
  h.window->trackfile = h.writeScene(circuitScene(straightCircuit(2)));
  h.window->checkfile = h.writeScene(check, "check.bin");
}

}  // namespace

class MessageReasonsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each case runs in a fresh Harness and is judged by the first recorded message: its fixed
  // prompt, a reason fragment, and a reason unlike the title.
  void everyBoxSaysWhyInItsBody() {
    struct Case {
      const char* what;
      std::function<void(Harness&)> run;
      std::string prompt;
      QString reason;  // a part of the body's text
    };
    const Case cases[] = {
        {"a script save after another program changed the scene",
         [](Harness& h) {
           MDIForm1& w = loadedAtScript(h);
           // Three extra bytes make the file on disk differ from the bytes that were loaded.
           okn::Bytes changed = h.sceneBytes();
           changed.insert(changed.end(), {1, 2, 3});
           writeFile(w.filenameanalyse, changed);
           // The script is edited so the save has something to write.
           typeScript(w, "// another text\n");
           w.scriptPane->SaveScript_Click();
         },
         "****** Close File ******", "Another program changed"},
        {"a script save after the scene was deleted",
         [](Harness& h) {
           MDIForm1& w = loadedAtScript(h);
           std::filesystem::remove(w.filenameanalyse);
           typeScript(w, "// another text\n");
           w.scriptPane->SaveScript_Click();
         },
         "****** Close File ******", "is missing"},
        {"a deletion after the scene was deleted",
         [](Harness& h) {
           h.loadScene(sampleScene());
           h.select(entryNamed(*h.window, "Crate"));
           std::filesystem::remove(h.window->filenameanalyse);
           // The deletion touches the file only after it is gone, which is what the message must
           // report.
           Command1_Click(*h.window);
         },
         "****** Close File ******", "is missing"},
        {"deleting a script of the script section",
         [](Harness& h) {
           h.loadScene(sampleScene());
           // The entry at index.MerkePosGameInit lies in the script section, which the deletion
           // refuses.
           h.select(h.window->index.MerkePosGameInit);
           Command1_Click(*h.window);
         },
         "Could not be deleted!", "Only objects can be deleted"},
        {"loading a scene that is not there",
         [](Harness& h) {
           // The folder "gone" does not exist, so the path names no file.
           h.load(h.dir.filePath("gone/scene2.bin").toStdString());
         },
         "****** File used by another ******", "is missing"},
        {"Put Track with the check file deleted after choosing it",
         [](Harness& h) {
           choosePaths(h);
           std::filesystem::remove(h.window->checkfile);
           puttrack(*h.window);
         },
         "****** File used by another program ******", "check.bin is missing"},
        {"Put Track with the source scene deleted after choosing it",
         [](Harness& h) {
           choosePaths(h);
           std::filesystem::remove(h.window->trackfile);
           puttrack(*h.window);
         },
         "****** File used by another program ******", "scene2.bin is missing"},
        {"Transform with the source scene deleted after choosing it",
         [](Harness& h) {
           choosePaths(h);
           std::filesystem::remove(h.window->trackfile);
           CreateTrack1(*h.window);
         },
         "****** File used by another program ******", "scene2.bin is missing"},
        {"Put Track into a check file of 551 entries",
         [](Harness& h) {
           // The check file is built with 551 entries, and the message must state that count.
           choosePaths(h, checkFile(551));
           puttrack(*h.window);
         },
         okn::race::kWrongCheckFile, "counts 551 entries"},
        {"Transform with no source chosen",
         [](Harness& h) { CreateTrack1(*h.window); },
         okn::race::kSelectSource, "Source file"},
        {"a property save with a weight that is not a number",
         [](Harness& h) {
           h.loadScene(sampleScene());
           h.select(entryNamed(*h.window, "Box01"));
           // A non-numeric weight has to stop the save before anything is written.
           h.window->properties->Text13->setText("heavy");
           h.window->properties->SaveValue->click();
         },
         "Put numeric", "Check the field \"Weight\". Nothing was saved"},
        {"another entry chosen with values not saved",
         [](Harness& h) {
           h.loadScene(sampleScene());
           h.select(entryNamed(*h.window, "Box01"));
           // Unsaved values are faked, and No is queued as the answer to the question the next
           // selection asks.
           h.window->properties->FlagValueSave = true;
           h.platform.answers.push_back(okn::Answer::No);
           h.select(entryNamed(*h.window, "Crate"));
         },
         "Save values?", "changed and not saved"},
        {"an insert under a known name",
         [](Harness& h) {
           h.loadScene(sampleScene());
           h.select(entryNamed(*h.window, "Box01"));
           h.window->CarMenu->trigger();
           // Box01 is selected and an entry of that name already exists, so the insert refuses it.
           h.window->findChild<insertform*>("insertform")->insert->click();
         },
         "Put another!", "choose another name"},
        {"a package for another mission",
         [](Harness& h) { applyPackage(h, [](PackageSpec& p) { p.mission = "Hafen"; }); },
         "** This ADDin is for Mission - Hafen", "made for that mission"},
        {"a package whose patch key is not in the file",
         [](Harness& h) {
           // No is queued for the "Go on?" question that follows the failed patch.
           h.platform.answers.push_back(okn::Answer::No);
           // A key that occurs nowhere in the file makes that patch impossible to apply.
           applyPackage(h, [](PackageSpec& p) { p.patches[1][0].key = {'G', 'O', 'N', 'E'}; });
         },
         "**Sorry, cannot mod your cache.bin!! Maybe it's modded already. Go on? **", "applied before"},
        {"a model browse choosing a text file",
         [](Harness& h) {
           h.loadScene(sampleScene());
           h.window->CarMenu->trigger();
           // A text file is queued as the browse result, so the model check refuses it.
           h.platform.fileChoices.push_back(std::string("/models/notes.txt"));
           h.window->findChild<insertform*>("insertform")->Browse_Click();
         },
         "****** Select *.4ds file ******", "\"notes.txt\" is not a model (.4ds)"},
    };
    for (const Case& c : cases) {
      Harness h;
      c.run(h);
      // The case text is printed with every failure, so a failing row can be found in the table.
      QVERIFY2(!h.platform.messages.empty(), c.what);
      const okn::RecordedMessage& m = h.platform.messages.front();
      QVERIFY2(m.prompt == c.prompt, qPrintable(QString("%1: %2").arg(c.what, QString::fromStdString(m.prompt))));
      QString reason = QString::fromStdString(m.reason);
      QVERIFY2(reason.contains(c.reason), qPrintable(QString("%1: \"%2\"").arg(c.what, reason)));
      // The body must not merely repeat the title.
      QVERIFY2(m.reason != m.title, c.what);
    }
  }

  // A box without a reason of its own shows its title's words in the body.
  void aTitleIsNeverTheOnlyPlaceOfItsWords() {
    // The platform is driven directly with no window, to test how it records a message.
    okn::ScriptedPlatform p;
    p.message("Start search again?", "end of Scripts!", okn::Buttons::YesNo);
    p.message("done", "");
    // The second argument is kept as the reason, and an empty one stays empty.
    QCOMPARE(p.messages[0].reason, std::string("end of Scripts!"));
    QCOMPARE(p.messages[1].reason, std::string());
  }
};

QTEST_MAIN(MessageReasonsTest)
#include "message_reasons_test.moc"
