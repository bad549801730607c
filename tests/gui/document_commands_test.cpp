// Every command that writes the open scene goes through its document: undo
// and redo give back the exact bytes, a change on disk by another program is
// never written over, and an edited script is never left without a question.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "harness.h"
#include "fixtures/circuit_builder.h"
#include "insertion/ui/insertform.h"
#include "properties/ui/property_panel.h"
#include "racing/ui/trackform.h"
#include "scripts/ui/script_editor.h"

using okn::guitest::Harness;
using okn::guitest::entryNamed;
using okn::guitest::typeScript;

namespace {

// One writing command: how to set it up, how to run it, and the Undo caption it must leave.
struct Command {
  const char* name;
  const char* undoText;  // the Edit menu's text once it ran
  // Loads the scene and prepares the command's fields.
  std::function<void(Harness&)> prepare;
  std::function<void(Harness&)> run;
};

// The tests below reach entries by position: [0] is script save and [2] is delete.
const Command kCommands[] = {
    {"script save", "&Undo Save Script Mission start",
     [](Harness& h) {
       h.loadScene(okn::fixture::sampleScene());
       h.select(entryNamed(*h.window, "Mission start"));
       h.window->scriptPane->Text1->selectAll();
       h.window->scriptPane->Text1->insertPlainText("// a longer text than before\n");
     },
     [](Harness& h) { h.window->scriptPane->SaveScript->click(); }},
    {"property save", "&Undo Save Values of Light01",
     [](Harness& h) {
       h.loadScene(okn::fixture::sampleScene());
       h.select(entryNamed(*h.window, "Light01"));
       h.window->properties->Text20->setText("5.5");
     },
     [](Harness& h) { h.window->properties->SaveValue->click(); }},
    {"delete", "&Undo Delete Thomas",
     [](Harness& h) {
       h.loadScene(okn::fixture::sampleScene());
       h.select(entryNamed(*h.window, "Thomas"));
     },
     [](Harness& h) { h.window->lists->Command1->click(); }},
    {"insert", "&Undo Insert Abcd",
     [](Harness& h) {
       h.loadScene(okn::fixture::sampleScene());
       h.window->CarMenu->trigger();
       h.window->findChild<insertform*>("insertform")->Text1->setText("Abcd");
     },
     [](Harness& h) { h.window->findChild<insertform*>("insertform")->insert->click(); }},
    {"circuit transform", "&Undo Transform Circuit",
     [](Harness& h) {
       // The loaded scene doubles as the circuit source, so the transform writes the open
       // document.
       h.window->trackfile = h.loadScene(okn::fixture::circuitScene(okn::fixture::straightCircuit(3)));
       h.window->TrackMenu->trigger();
     },
     [](Harness& h) { h.window->findChild<trackform*>("trackform")->Command1->click(); }},
};

// Another program replaces the scene with a copy of one byte more.
okn::Bytes changeOnDisk(Harness& h) {
  // Another program's version of the scene: the current bytes plus one trailing zero byte.
  okn::Bytes theirs = h.sceneBytes();
  theirs.push_back(0);
  h.writeScene(theirs, "theirs.bin");
  // It is written beside the scene and then renamed over the scene's path, so the open scene is
  // replaced on disk in one step.
  std::filesystem::rename(h.dir.filePath("theirs.bin").toStdString(), h.window->filenameanalyse);
  return theirs;
}

}  // namespace

class DocumentCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // For each command, Undo restores the file, the document and the list to the bytes before the
  // run. Redo restores the bytes after it, and Undo and Redo switch their enabled states.
  void undoAndRedoGiveBackTheExactBytes() {
    for (const Command& c : kCommands) {
      Harness h;
      c.prepare(h);
      MDIForm1& w = *h.window;
      const okn::Bytes before = h.sceneBytes();
      c.run(h);
      const okn::Bytes after = h.sceneBytes();
      QVERIFY2(after != before, c.name);
      QVERIFY2(w.UndoMenu->isEnabled() && !w.RedoMenu->isEnabled(), c.name);
      QCOMPARE(w.UndoMenu->text(), QString(c.undoText));

      w.UndoMenu->trigger();
      QVERIFY2(h.sceneBytes() == before, c.name);
      QVERIFY2(w.document.bytes() == before, c.name);
      // The list must match an index built from the bytes, so undo also rebuilds the list.
      QCOMPARE(w.lists->List2->count(), okn::buildIndex(before).entryCount);
      QVERIFY2(!w.UndoMenu->isEnabled() && w.RedoMenu->isEnabled(), c.name);

      w.RedoMenu->trigger();
      QVERIFY2(h.sceneBytes() == after, c.name);
      QCOMPARE(w.lists->List2->count(), okn::buildIndex(after).entryCount);
      QVERIFY2(!w.VFL_Blocked && !h.platform.waitCursor, c.name);
    }
  }

  // After the scene changes on disk, each command asks whether to reload, and the answer is No.
  // The file keeps the other program's bytes, and nothing is added to Undo.
  void aChangeOnDiskIsNeverWrittenOver() {
    for (const Command& c : kCommands) {
      Harness h;
      c.prepare(h);
      const okn::Bytes theirs = changeOnDisk(h);
      // Queued answers are consumed in order by the questions the platform is asked.
      h.platform.answers.push_back(okn::Answer::No);  // do not load it again
      h.platform.messages.clear();
      c.run(h);
      QVERIFY2(h.sceneBytes() == theirs, c.name);
      QVERIFY2(!h.platform.messages.empty(), c.name);
      QVERIFY2(QString::fromStdString(h.platform.messages.front().reason).contains("changed"), c.name);
      QVERIFY2(h.prompts().contains("The scene was changed by another program. Load it again?"), c.name);
      QVERIFY2(!h.window->UndoMenu->isEnabled() && !h.window->VFL_Blocked, c.name);
    }
  }

  // Undoing across a change on disk is refused by name. Undo stays enabled, so the history
  // survives the refusal.
  void undoAfterAChangeOnDiskIsRefusedAndTheHistoryKept() {
    Harness h;
    kCommands[2].prepare(h);  // delete
    kCommands[2].run(h);
    const okn::Bytes theirs = changeOnDisk(h);
    h.platform.messages.clear();
    h.window->UndoMenu->trigger();
    QVERIFY(h.sceneBytes() == theirs);
    QCOMPARE(h.prompts(), QStringList{"Cannot undo Delete Thomas"});
    QVERIFY(h.window->UndoMenu->isEnabled());
  }

  // A reload after the refusal shows the scene as it is on disk.
  void aReloadTakesTheSceneAsItIsOnDisk() {
    // Answering Yes reloads the scene. Even then the delete writes nothing: the file and the
    // document both hold the other program's bytes.
    Harness h;
    kCommands[2].prepare(h);
    const okn::Bytes theirs = changeOnDisk(h);
    h.platform.answers.push_back(okn::Answer::Yes);
    kCommands[2].run(h);
    QVERIFY(h.sceneBytes() == theirs);
    QVERIFY(h.window->document.bytes() == theirs);
  }

  // Leaving an edited script, loading another scene or closing the window
  // asks first: Save stores it, Discard drops it, Cancel stays.
  void anEditedScriptIsNeverLeftWithoutAQuestion() {
    // Cancel keeps the window where it was. No leaves without saving, and Yes saves and then
    // leaves.
    enum Leave { Click, Load, Close };
    struct Case {
      okn::Answer answer;
      Leave leave;
      bool left;   // the window moved on
      bool saved;  // the edit is in the scene
    };
    const Case cases[] = {
        {okn::Answer::Cancel, Click, false, false}, {okn::Answer::No, Click, true, false},
        {okn::Answer::Yes, Click, true, true},      {okn::Answer::Cancel, Load, false, false},
        {okn::Answer::Yes, Load, true, true},       {okn::Answer::Cancel, Close, false, false},
        {okn::Answer::No, Close, true, false},
    };
    for (const Case& c : cases) {
      Harness h;
      kCommands[0].prepare(h);  // an edited script
      const std::string scene = h.window->filenameanalyse;
      // The entry showing the edited script, used below to see whether the selection moved.
      const int entry = h.window->selectedIndex();
      const okn::Bytes before = h.sceneBytes();
      h.platform.answers.push_back(c.answer);
      if (c.leave == Click) h.select(0);
      if (c.leave == Load) h.loadScene(okn::fixture::sampleScene(), "other.bin");
      if (c.leave == Close) h.window->close();
      // `value(0)` gives an empty string when no prompt was shown, so a missing question fails
      // here.
      QCOMPARE(h.prompts().value(0), QString("Save the script?"));
      // Whether the edit was saved is read from the file itself, not from the document.
      QCOMPARE(okn::readWholeFile(scene) != before, c.saved);
      if (c.leave == Click) QCOMPARE(h.window->selectedIndex() != entry, c.left);
      if (c.leave == Load) QCOMPARE(h.window->filenameanalyse != scene, c.left);
      if (c.leave == Close) QCOMPARE(h.window->isVisible(), !c.left);
    }
  }
};

QTEST_MAIN(DocumentCommandsTest)
#include "document_commands_test.moc"
