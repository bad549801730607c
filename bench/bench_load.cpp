// Opening, editing and saving a scene of 150,000 objects (tens of MB, far
// past 8001 entries). Prints each step's time: the index as a ratio to
// reading the file, each save (read, change, atomic commit) as a ratio to a
// read+commit copy of the file, each rebuild after a save as a ratio to the
// open. The sequence runs in a child process, so that its peak memory,
// printed as a ratio to the file size, holds none of the generator's.
// Every step is checked; a wrong result ends the bench with a message.
#include <malloc.h>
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
#include "scene/structure_check.h"
#include "scripts/script_save.h"

namespace okn::bench {
namespace {

using namespace okn::fixture;

const ManyEntries kShape = kLoadScene;

void require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// A figure of /proc/self/status in KiB (0 when unknown): VmRSS, the resident
// set now, or VmHWM, its peak so far.
long statusKiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == key) {
      long kib = 0;
      status >> kib;
      return kib;
    }
  return 0;
}

double peakSoFarMB() { return static_cast<double>(statusKiB("VmHWM:")) * 1024.0 / 1e6; }

int definitionBelow(int below) {
  int i = below - 1;
  while (!manyEntryHasDefinition(kShape, i)) --i;
  return i;
}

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
    const double check = seconds([&] { require(checkStructure(image_).empty(), "the final scene has faults"); });
    std::printf("load: check structure %.1f ms, ratio %.2f to the read\n", check * 1e3, check / read_);
  }

 private:
  std::string path_;
  Bytes image_;
  SceneIndex idx_;
  double read_ = 0, open_ = 0, copy_ = 0;

  void open() {
    read_ = bestOf(3, [&] { image_ = readWholeFile(path_); });
    open_ = bestOf(3, [&] { reopen(); });
    require(!idx_.problem, "the index stopped early: " + idx_.problem.value_or(""));
    const int entries = kShape.objects + kShape.sectionScripts;
    require(idx_.entryCount == entries, "the index holds " + std::to_string(idx_.entryCount) + " entries, not " +
                                            std::to_string(entries));
    require(idx_.entries[kShape.objects - 1].name() == manyEntryName(kShape.objects - 1) &&
                idx_.entries[entries - 1].name() == manyEntryScriptName(kShape.sectionScripts - 1),
            "the last entries have wrong names");
    std::printf("load: open: read %.1f ms, read+index %.1f ms, ratio %.2f to the read (goal <= 3: %s); "
                "index %.1f MB (%zu bytes per entry); peak RSS so far %.1f MB\n",
                read_ * 1e3, open_ * 1e3, open_ / read_, verdict(open_ / read_, 3),
                static_cast<double>(idx_.entries.storedBytes()) / 1e6, idx_.entries.storedBytes() / idx_.entries.size(),
                peakSoFarMB());
  }

  void copyBaseline() {
    const std::string copy = path_ + ".copy";
    copy_ = bestOf(3, [&] { commitFile(copy, readWholeFile(path_)); });
    std::filesystem::remove(copy);
    std::printf("load: read+commit copy %.1f ms; peak RSS so far %.1f MB\n", copy_ * 1e3, peakSoFarMB());
  }

  // As the document does: the old image and index go before the new ones
  // are read and built.
  void reopen() {
    idx_ = {};
    image_ = {};
    image_ = readWholeFile(path_);
    idx_ = buildIndex(image_);
  }

  // Times a save (best of 3, the file put back from a copy on disk before
  // each), then the rebuild from the saved file, and checks both. A save
  // works from the image held, as the document's edits do, and writes the
  // new image it makes without copying it again.
  void step(const char* label, const std::function<void()>& save) {
    const std::string before = path_ + ".before";
    std::filesystem::copy_file(path_, before, std::filesystem::copy_options::overwrite_existing);
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
      std::filesystem::copy_file(before, path_, std::filesystem::copy_options::overwrite_existing);
      best = std::min(best, seconds(save));
    }
    std::filesystem::remove(before);
    const double rebuild = bestOf(3, [&] { reopen(); });
    require(!idx_.problem, std::string(label) + ": the index stopped early: " + idx_.problem.value_or(""));
    std::vector<std::string> faults = checkStructure(image_);
    require(faults.empty(), std::string(label) + ": " + (faults.empty() ? "" : faults.front()));
    std::printf("load: %s: save from the image held %.1f ms, ratio %.2f to the read+commit copy; read+index %.1f ms, "
                "ratio %.2f to the open; peak RSS so far %.1f MB\n",
                label, best * 1e3, best / copy_, rebuild * 1e3, rebuild / open_, peakSoFarMB());
  }

  void propertySave() {
    const int light = (kShape.objects - 1) / 4 * 4;
    props::PanelFields f = props::fieldsFromEntry(idx_.entries[light]);
    f.lightPower = "4.5";
    f.posX = "-12.5";
    step("property save of the last light", [&] {
      commitFile(path_, props::saveValues(image_, idx_, light, f).image);
    });
    EntryView e = idx_.entries[light];
    require(e.lightPower() == 4.5f && e.posX() == -12.5f, "property save: the light does not hold the saved values");
  }

  void scriptSave() {
    const int human = definitionBelow(kShape.objects);
    const std::string text = manyEntryScript(kShape) + "// saved near the end\r\n";
    const Bytes longer(text.begin(), text.end());
    step("script save of the last definition",
         [&] { commitFile(path_, saveScript(image_, idx_, human, longer).image); });
    require(storedScriptText(image_, idx_, human) == longer, "script save: the stored text differs");
  }

  void deletion() {
    const int gone = definitionBelow(kShape.objects / 2);
    step("delete of a human in the middle", [&] {
      commitFile(path_, deleteEntry(image_, idx_, gone).image);
    });
    require(idx_.entryCount == kShape.objects + kShape.sectionScripts - 1 &&
                idx_.entries[gone].name() == manyEntryName(gone + 1),
            "delete: the entry is still there or the next one did not move up");
  }

  void insertion() {
    const int at = idx_.MerkePosGameInit;
    const InsertRequest r = insertRequest(InsertKind::Human, "Newcomer");
    step("insert of a human", [&] { commitFile(path_, insertObject(image_, idx_, r).image); });
    require(idx_.entries[at].name() == "Newcomer" && idx_.MerkePosGameInit == at + 1,
            "insert: the new entry is not behind the last object");
  }
};

// Runs the sequence in a child; false when it failed (the child said why).
// RUSAGE_CHILDREN holds the largest peak of the children waited for, and
// this is the only child the bench starts.
bool runInChild(const std::string& path, std::size_t fileSize) {
  const long atFork = statusKiB("VmRSS:");
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    int code = 0;
    prepareProcess();  // as the editor and ostrakon-cli set it up
    try {
      Sequence(path).run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "load: FAILED: %s\n", e.what());
      code = 1;
    }
    std::fflush(stdout);
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const double peakMB = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
  const double ratio = peakMB * 1e6 / static_cast<double>(fileSize);
  std::printf("load: peak RSS %.1f MB, ratio %.2f to the file size (goal <= 3: %s; %.1f MB of it copied from the "
              "bench at fork)\n",
              peakMB, ratio, verdict(ratio, 3), static_cast<double>(atFork) * 1024.0 / 1e6);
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
    ::malloc_trim(0);  // the generator's memory goes back before the child copies this process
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
