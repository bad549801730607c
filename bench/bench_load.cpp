// Opening, editing and saving a scene of 150,000 objects (tens of MB, far
// past 8001 entries) through the scene document. Prints each step's time:
// the open as a ratio to reading the file, each save (change, atomic commit,
// index of the new bytes) as a ratio to a read+commit copy of the file, each
// open of the saved file as a ratio to the first open. The sequence runs in
// a program started anew, so that its peak memory, printed as a ratio to the
// file size, holds none of the generator's.
// Every step is checked; a wrong result ends the bench with a message.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "bench/bench_registry.h"
#include "fixtures/insert_requests.h"
#include "fixtures/many_entry_scene.h"
#include "fixtures/temp_dir.h"
#include "insertion/insert_writer.h"
#include "mainwindow/object_deletion.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "properties/property_save.h"
#include "scene/scene_document.h"
#include "scene/structure_check.h"
#include "scripts/script_save.h"

namespace okn::bench {
namespace {

using namespace okn::fixture;

const ManyEntries kShape = kLoadScene;

void require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// The peak of the resident set so far (VmHWM of /proc/self/status), in MB;
// 0 when unknown.
double peakSoFarMB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return static_cast<double>(kib) * 1024.0 / 1e6;
    }
  return 0;
}

std::uint64_t fingerprint(const Bytes& b) {
  std::uint64_t h = 14695981039346656037ull ^ b.size();
  for (std::uint8_t c : b) h = (h ^ c) * 1099511628211ull;
  return h;
}

int definitionBelow(int below) {
  int i = below - 1;
  while (!manyEntryHasDefinition(kShape, i)) --i;
  return i;
}

// Opens, edits and saves through the scene document, as the window and
// ostrakon-cli do: each edit makes the new image from the one held, the
// document writes it safely and indexes it meanwhile on a second thread.
class Sequence {
 public:
  explicit Sequence(std::string path) : path_(std::move(path)) {}

  void run() {
    // The copy is timed first, while nothing else is held: its second image
    // is the baseline's, not the sequence's.
    copyBaseline();
    open();
    propertySave();
    scriptSave();
    deletion();
    insertion();
    const double check =
        seconds([&] { require(checkStructure(doc_.bytes()).empty(), "the final scene has faults"); });
    std::printf("load: check structure %.1f ms, ratio %.2f to the read\n", check * 1e3, check / read_);
  }

 private:
  std::string path_;
  SceneDocument doc_;
  double read_ = 0, open_ = 0, copy_ = 0;

  const SceneIndex& idx() const { return doc_.index(); }

  void open() {
    read_ = bestOf(3, [&] { (void)readWholeFile(path_); });
    // The document opens the scene again over the one it holds, as File -> Load does.
    open_ = bestOf(3, [&] { doc_.open(path_); });
    require(!idx().problem, "the index stopped early: " + idx().problem.value_or(""));
    const int entries = kShape.objects + kShape.sectionScripts;
    require(idx().entryCount == entries, "the index holds " + std::to_string(idx().entryCount) + " entries, not " +
                                             std::to_string(entries));
    require(idx().entries[kShape.objects - 1].name() == manyEntryName(kShape.objects - 1) &&
                idx().entries[entries - 1].name() == manyEntryScriptName(kShape.sectionScripts - 1),
            "the last entries have wrong names");
    const std::size_t stored = idx().entries.storedBytes();
    std::printf("load: open: read %.1f ms, read+index %.1f ms, ratio %.2f to the read (goal <= 3: %s); "
                "index %.1f MB (%zu bytes per entry); peak RSS so far %.1f MB\n",
                read_ * 1e3, open_ * 1e3, open_ / read_, verdict(open_ / read_, 3),
                static_cast<double>(stored) / 1e6, stored / idx().entries.size(), peakSoFarMB());
  }

  void copyBaseline() {
    const std::string copy = path_ + ".copy";
    copy_ = bestOf(3, [&] { commitFile(copy, readWholeFile(path_)); });
    std::filesystem::remove(copy);
    std::printf("load: read+commit copy %.1f ms; peak RSS so far %.1f MB\n", copy_ * 1e3, peakSoFarMB());
  }

  // Times an edit (best of 3, undone between rounds), the index of the new
  // bytes included, then the document's open of the saved file, and checks
  // that the file holds what the document holds.
  void step(const char* label, std::function<Bytes(const Bytes&, const SceneIndex&)> change) {
    auto edit = makeEdit(label, [change](const Bytes& image, const SceneIndex& index) {
      return EditResult{change(image, index), -1};
    });
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
      if (i > 0) doc_.undo();
      best = std::min(best, seconds([&] { doc_.apply(*edit, 0); }));
    }
    // A fingerprint, not a copy: a second image would count in the peak.
    const std::uint64_t saved = fingerprint(doc_.bytes());
    const double rebuild = bestOf(3, [&] { doc_.open(path_); });
    require(!idx().problem, std::string(label) + ": the index stopped early: " + idx().problem.value_or(""));
    require(fingerprint(doc_.bytes()) == saved, std::string(label) + ": the file does not hold the saved bytes");
    std::vector<std::string> faults = checkStructure(doc_.bytes());
    require(faults.empty(), std::string(label) + ": " + (faults.empty() ? "" : faults.front()));
    std::printf("load: %s: save with its index %.1f ms, ratio %.2f to the read+commit copy; open of the saved "
                "file %.1f ms, ratio %.2f to the open; peak RSS so far %.1f MB\n",
                label, best * 1e3, best / copy_, rebuild * 1e3, rebuild / open_, peakSoFarMB());
  }

  void propertySave() {
    const int light = (kShape.objects - 1) / 4 * 4;
    props::PanelFields f = props::fieldsFromEntry(idx().entries[light]);
    f.lightPower = "4.5";
    f.posX = "-12.5";
    step("property save of the last light", [light, f](const Bytes& image, const SceneIndex& index) {
      return props::saveValues(image, index, light, f).image;
    });
    EntryView e = idx().entries[light];
    require(e.lightPower() == 4.5f && e.posX() == -12.5f, "property save: the light does not hold the saved values");
  }

  void scriptSave() {
    const int human = definitionBelow(kShape.objects);
    const std::string text = manyEntryScript(kShape) + "// saved near the end\r\n";
    const Bytes longer(text.begin(), text.end());
    step("script save of the last definition", [human, longer](const Bytes& image, const SceneIndex& index) {
      return saveScript(image, index, human, longer).image;
    });
    require(storedScriptText(doc_.bytes(), idx(), human) == longer, "script save: the stored text differs");
  }

  void deletion() {
    const int gone = definitionBelow(kShape.objects / 2);
    step("delete of a human in the middle",
         [gone](const Bytes& image, const SceneIndex& index) { return deleteEntry(image, index, gone).image; });
    require(idx().entryCount == kShape.objects + kShape.sectionScripts - 1 &&
                idx().entries[gone].name() == manyEntryName(gone + 1),
            "delete: the entry is still there or the next one did not move up");
  }

  void insertion() {
    const int at = idx().MerkePosGameInit;
    const InsertRequest r = insertRequest(InsertKind::Human, "Newcomer");
    step("insert of a human",
         [r](const Bytes& image, const SceneIndex& index) { return insertObject(image, index, r).image; });
    require(idx().entries[at].name() == "Newcomer" && idx().MerkePosGameInit == at + 1,
            "insert: the new entry is not behind the last object");
  }
};

// The sequence in the process the bench starts for it (mode --load-sequence).
int runSequence(const std::string& path) {
  prepareProcess();  // as the editor and ostrakon-cli set it up
  try {
    Sequence(path).run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "load: FAILED: %s\n", e.what());
    return 1;
  }
  std::fflush(stdout);
  return 0;
}

RegisterHelper sequenceHelper("--load-sequence", runSequence);

// Runs the sequence in a program started anew, so that its peak memory holds
// nothing of the bench's; false when it failed (the child said why).
bool runInChild(const std::string& path, std::size_t fileSize) {
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::execl("/proc/self/exe", "bench", "--load-sequence", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  const double peakMB = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
  const double ratio = peakMB * 1e6 / static_cast<double>(fileSize);
  std::printf("load: peak RSS %.1f MB, ratio %.2f to the file size (goal <= 3: %s)\n", peakMB, ratio,
              verdict(ratio, 3));
  return true;
}

void run() {
  bool ok = false;
  {
    TempDir dir;
    const std::string path = dir.file("scene2.bin");
    std::size_t fileSize = 0;
    const double generated = seconds([&] {
      Bytes image = manyEntryScene(kShape);
      writeFile(path, image);
      fileSize = image.size();
    });
    std::printf("load: %d entries (%d objects, %d definitions, %d section scripts), %.1f MB, generated in %.0f ms\n",
                kShape.objects + kShape.sectionScripts, kShape.objects, manyEntryDefinitionCount(kShape),
                kShape.sectionScripts, static_cast<double>(fileSize) / 1e6, generated * 1e3);
    ok = runInChild(path, fileSize);
  }
  if (!ok) {
    std::fprintf(stderr, "load: the open/edit/save sequence failed\n");
    std::exit(1);
  }
}

Register reg("load", run);

}  // namespace
}  // namespace okn::bench
