#include "addin/apply.h"

#include <array>
#include <filesystem>
#include <optional>

#include "addin/mission_paths.h"
#include "addin/package.h"
#include "addin/patching.h"
#include "addin/scene_block.h"
#include "addin/write_checks.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "scene/ascii_case.h"
#include "scene/scene_index.h"
#include "scene/structure_check.h"

namespace okn::addin {
namespace {

namespace fs = std::filesystem;

// The early ends of a run, caught in run().
struct Declined {};
struct CannotFind {
  std::string path;
  std::string reason;  // the system's, when there is one
};

constexpr std::array<const char*, 4> kSectionCaptions = {
    "  --- Analyse tree.klz ---", "  --- Analyse cache.bin ---", "  --- Analyse scene.4ds ---",
    "  --- Analyse scene2.bin ---"};

struct GroupStep {
  const char* caption;
  int progress;  // -1: unchanged
  double pause;
  const char* messageWord;  // named in the "missing" message
  const char* subdir;       // under the game root; nullptr: the mission directory
};
constexpr std::array<GroupStep, 6> kGroupSteps = {{
    {"  ---  extract  ---", 45, 1, "models", "models"},
    {"  ---  extract sounds ---", 48, 1, "sounds", "sounds"},
    {"  ---  extract maps ---", 50, 1, "maps", "maps"},
    {"  ---  extract table german ---", -1, 1, "tables", "tables"},
    {"  ---  extract table english ---", -1, 1, "tables", "tables"},
    {"  ---  check.bin ---", -1, 0, "check.bin", nullptr},
}};

std::string goOnQuestion(const std::string& fileName) {
  return "**Sorry, cannot mod your " + fileName + "!! Maybe it's modded already. Go on? **";
}

// One write of the plan, run in order once everything is planned.
struct WriteStep {
  enum Kind {
    Commit,  // a mission file changed in place of the one read
    Place,   // a new file (a backup, a package file) under exactly this name
    MakeDirectory,
    Remove
  } kind;
  std::string path;
  const Bytes* content = nullptr;  // owned by the Applier
  std::optional<FileIdentity> expected = std::nullopt;  // for Commit: the state read
};

class Applier {
 public:
  Applier(const std::string& scenePath, const std::string& packagePath, ApplyUi& ui,
          std::optional<FileSnapshot> scene)
      : scenePath_(scenePath), packagePath_(packagePath), dir_(missionDir(scenePath)), ui_(ui),
        givenScene_(std::move(scene)) {}

  ApplyResult run() {
    try {
      begin();
      readPackageFile();
      readTargets();
      for (int t = 0; t < 4; ++t) patchTarget(static_cast<Target>(t));
      planSceneBlock();
      for (int g = 0; g < 6; ++g) planGroup(static_cast<Group>(g));
      write();
    } catch (const Declined&) {
      end(Ending::Declined, "", "");
    } catch (const Refusal& r) {
      end(Ending::Refused, r.prompt, r.title);
    } catch (const PackageError& e) {
      end(Ending::Refused, std::string("The ADDin package cannot be used: ") + e.what() + ". Nothing was changed.",
          utf8Of(pathFromUtf8(packagePath_).filename()));
    } catch (const CannotFind& c) {
      end(Ending::Failed, "****** Can't find - " + c.path + "- ******", "");
      result_.reason = c.reason;
    } catch (const std::exception& e) {
      end(Ending::Failed, "****** Can't find - " + lastPath_ + "- ******", "");
      result_.reason = e.what();
    }
    return result_;
  }

 private:
  std::string scenePath_, packagePath_, dir_;
  std::string lastPath_;  // the file last worked on, for the general failure
  ApplyUi& ui_;
  std::optional<FileSnapshot> givenScene_;  // the scene as the caller holds it
  Package package_;
  std::array<std::optional<Bytes>, 4> original_;  // by Target, as read
  std::array<FileIdentity, 4> readState_;
  std::array<Bytes, 4> patched_;
  int progress_ = 0;
  std::vector<WriteStep> backups_, placements_;
  ApplyResult result_;

  void end(Ending how, const std::string& message, const std::string& title) {
    result_.ending = how;
    result_.message = message;
    result_.title = title;
  }

  void setProgress(int value) {
    progress_ = value;
    ui_.progress(value);
  }

  std::string targetPath(Target t) const { return t == SceneFile ? scenePath_ : dir_ + kTargetFileNames[t]; }
  bool touches(Target t) const { return t == SceneFile || package_.header.patches(t); }

  void begin() {
    ui_.caption(1, "");
    ui_.caption(2, "");
    setProgress(5);
    ui_.pause(0.5);
    if (findIgnoringAsciiCase(packagePath_, ".OKN") == std::string::npos) throw Refusal("** No OKN ADDin File ** ", "");
  }

  // The header decides whether the package is for this mission; only then
  // is the rest read, and all of it is validated before anything is planned.
  void readPackageFile() {
    lastPath_ = packagePath_;
    Bytes bytes;
    try {
      bytes = readWholeFile(packagePath_);
    } catch (const FileError&) {
      throw CannotFind{packagePath_, ""};
    }
    Header h = readHeader(bytes);
    if (findIgnoringAsciiCase(dir_, h.mission) == std::string::npos)
      throw Refusal("** This ADDin is for Mission - " + h.mission, "");
    package_ = readPackage(bytes);
  }

  // Every target the run touches must exist; its backup is kept from the
  // first package on: only a missing or empty backup is written.
  void readTargets() {
    for (int i = 0; i < 4; ++i) {
      Target t = static_cast<Target>(i);
      if (!touches(t)) continue;
      std::string path = targetPath(t);
      lastPath_ = path;
      try {
        FileSnapshot read = t == SceneFile && givenScene_ ? std::move(*givenScene_) : readSnapshot(path);
        original_[t] = std::move(read.bytes);
        readState_[t] = read.identity;
      } catch (const FileError& e) {
        throw CannotFind{path, e.what()};
      }
      patched_[t] = *original_[t];
      std::error_code ec;
      std::uintmax_t backupSize = fs::file_size(pathFromUtf8(path + ".sav"), ec);
      if (ec || backupSize == 0) backups_.push_back({WriteStep::Place, path + ".sav", &*original_[t]});
    }
  }

  void patchTarget(Target t) {
    if (!package_.header.patches(t)) return;
    ui_.caption(2, kSectionCaptions[t]);
    ui_.caption(1, package_.header.title);
    const Bytes& content = *original_[t];
    switch (t) {
      case Tree:
        setProgress(10);
        if (!content.empty()) {
          setProgress(15);
          ui_.pause(0.5);
        }
        break;
      case Cache:
        setProgress(20);
        ui_.pause(1);
        break;
      case Model:
        setProgress(25);
        ui_.pause(1);
        break;
      case SceneFile:
        ui_.pause(1);  // its progress moves per entry
        break;
    }
    if (content.empty()) return;
    for (const PatchEntry& e : package_.patches[t]) {
      if (t == SceneFile && progress_ < 45) setProgress(progress_ + 1);
      // Keys are looked up in the content as read, before this section's writes.
      if (std::optional<std::size_t> at = findKey(content, e.key))
        writePatch(patched_[t], *at, e, kTargetFileNames[t]);
      else if (!ui_.ask(goOnQuestion(kTargetFileNames[t]), ""))
        throw Declined{};
    }
  }

  void planSceneBlock() {
    ui_.caption(2, "  ---  scene2.bin ---");
    setProgress(45);
    ui_.pause(1);
    const SceneBlock& block = package_.scene;
    lastPath_ = scenePath_;
    // A block without objects or definitions has nothing to add and nothing to ask.
    if (block.objectData.empty() && block.definitionData.empty()) return;
    // Positions as the index finds them in the scene as read; patches never move them.
    SceneIndex index = buildIndex(*original_[SceneFile]);
    Bytes& scene = patched_[SceneFile];
    // The block goes in by the lengths of the sections; patches must leave them sound.
    refuseUnsoundScene(scene, "after its patches");
    if (blockPresent(scene, objectSectionEnd(scene, index), block.blockName)) {
      if (!ui_.ask(goOnQuestion("scene2.bin"), "")) throw Declined{};
      return;
    }
    scene = insertSceneBlock(std::move(scene), index, block);
    refuseUnsoundScene(scene, "with its objects added");
  }

  void refuseUnsoundScene(const Bytes& scene, const std::string& when) const {
    std::vector<std::string> problems = checkStructure(scene);
    if (!problems.empty())
      throw Refusal("The ADDin package would damage scene2.bin: " + when + ", " + problems.front() +
                        ". Nothing was changed.",
                    "");
  }

  void planGroup(Group g) {
    const GroupStep& step = kGroupSteps[g];
    const FileGroup& group = package_.groups[g];
    if (g == Models) ui_.caption(2, step.caption);
    ui_.caption(1, package_.header.title);
    if (step.progress >= 0) setProgress(step.progress);
    if (step.pause > 0) ui_.pause(step.pause);
    if (g != Models) {
      if (group.files.empty()) return;
      ui_.caption(2, step.caption);
    }
    // Nothing to extract needs no directory (the models group included).
    if (group.files.empty()) return;
    std::optional<std::string> root = gameFolder(dir_);
    if (!root)
      throw Refusal(std::string("**Sorry, can't extract ") + step.messageWord + "!! Directory - missions - missing! **",
                    "");
    std::string target = step.subdir ? subDir(*root, step.subdir) : dir_;
    // A folder that leads elsewhere through a link is not written into.
    if (!liesInside(target, step.subdir ? *root : dir_))
      throw Refusal("The ADDin package's " + std::string(step.messageWord) + " would be written to " + target +
                        ", which leads out of the game's folder. Nothing was changed.",
                    "");
    placements_.push_back({WriteStep::MakeDirectory, target, nullptr});
    if (g == CheckFile) planCheckFile(group);
    for (const FileRecord& f : group.files) placements_.push_back({WriteStep::Place, target + f.fileName, &f.content});
  }

  // The mission's check.bin goes, whatever the records are called; a record
  // of that very name replaces it in one step instead. A record may not
  // replace the mission files the run itself writes, nor their backups.
  void planCheckFile(const FileGroup& group) {
    bool replacesCheckFile = false;
    for (const FileRecord& f : group.files) {
      replacesCheckFile = replacesCheckFile || f.fileName == "check.bin";
      for (const char* name : kTargetFileNames)
        for (const std::string& own : {std::string(name), std::string(name) + ".sav"})
          if (equalsIgnoringAsciiCase(f.fileName, own))
            throw Refusal("The ADDin package's check file \"" + f.fileName +
                              "\" would replace a mission file or its backup; nothing was changed.",
                          "");
    }
    if (!replacesCheckFile) placements_.push_back({WriteStep::Remove, dir_ + "check.bin", nullptr});
  }

  // Backups first, then the changed mission files (the scene last), then
  // the placed files.
  void write() {
    std::vector<WriteStep> order = backups_;
    for (int i = 0; i < 4; ++i) {
      Target t = static_cast<Target>(i);
      if (touches(t) && patched_[t] != *original_[t])
        order.push_back({WriteStep::Commit, targetPath(t), &patched_[t], readState_[t]});
    }
    order.insert(order.end(), placements_.begin(), placements_.end());
    for (const WriteStep& s : order) refuseObstacle(s);
    for (const WriteStep& s : order) {
      try {
        perform(s);
      } catch (const std::exception& e) {
        throw CannotFind{s.path, e.what()};
      }
    }
  }

  // Everything in the way of a write is found before the first one.
  void refuseObstacle(const WriteStep& s) const {
    std::string why;
    switch (s.kind) {
      case WriteStep::Commit:
        if (currentIdentity(s.path) != *s.expected) why = "it changed on disk since it was read";
        if (why.empty() && isLockedByAnother(s.path)) why = "it is locked by another program";
        if (why.empty()) why = fileObstacle(s.path);
        break;
      case WriteStep::Place:
      case WriteStep::Remove:
        why = fileObstacle(s.path);
        break;
      case WriteStep::MakeDirectory:
        why = folderObstacle(s.path);
        break;
    }
    if (!why.empty()) throw Refusal("Cannot write " + s.path + ": " + why + ". Nothing was changed.", "");
  }

  void perform(const WriteStep& s) {
    switch (s.kind) {
      case WriteStep::Commit:
        commitFile(s.path, *s.content, s.expected);
        result_.written.push_back(s.path);
        if (s.path == scenePath_) result_.sceneWritten = true;
        break;
      case WriteStep::Place:
        placeFile(s.path, *s.content);
        result_.written.push_back(s.path);
        break;
      case WriteStep::MakeDirectory:
        fs::create_directories(pathFromUtf8(s.path));
        break;
      case WriteStep::Remove: {
        std::error_code ec;
        fs::remove(pathFromUtf8(s.path), ec);  // a missing check file is no error
        if (ec && fs::exists(pathFromUtf8(s.path))) throw FileError("cannot remove " + s.path);
        break;
      }
    }
  }
};

}  // namespace

ApplyResult applyPackage(const std::string& scenePath, const std::string& packagePath, ApplyUi& ui,
                         std::optional<FileSnapshot> scene) {
  return Applier(scenePath, packagePath, ui, std::move(scene)).run();
}

}  // namespace okn::addin
