#include "scene/scene_document.h"

namespace okn {
namespace {

class FunctionEdit : public SceneEdit {
 public:
  FunctionEdit(std::string name, std::function<EditResult(const Bytes&, const SceneIndex&)> run)
      : name_(std::move(name)), run_(std::move(run)) {}
  std::string name() const override { return name_; }
  EditResult run(const Bytes& image, const SceneIndex& index) const override { return run_(image, index); }

 private:
  std::string name_;
  std::function<EditResult(const Bytes&, const SceneIndex&)> run_;
};

}  // namespace

std::unique_ptr<SceneEdit> makeEdit(std::string name,
                                    std::function<EditResult(const Bytes&, const SceneIndex&)> run) {
  return std::make_unique<FunctionEdit>(std::move(name), std::move(run));
}

void SceneDocument::open(const std::string& path, const IndexProgress& progress) {
  FileSnapshot read = readSnapshot(path);
  SceneIndex index = buildIndex(read.bytes, progress);
  path_ = path;
  bytes_ = std::move(read.bytes);
  identity_ = read.identity;
  index_ = std::move(index);
  clearHistory();
}

void SceneDocument::reload(const IndexProgress& progress) { open(std::string(path_), progress); }

void SceneDocument::close() {
  path_.clear();
  bytes_.clear();
  index_ = {};
  identity_ = {};
  clearHistory();
}

bool SceneDocument::unchangedOnDisk() const {
  try {
    return currentIdentity(path_) == identity_;
  } catch (const FileError&) {
    return false;
  }
}

// The file is held from the check to the rename, and must still be what
// this document read or wrote last.
void SceneDocument::commit(Bytes next, const IndexProgress& progress) {
  LockedFile held(path_, "scene");
  FileIdentity written = held.commit(next, identity_);
  index_ = buildIndex(next, progress);
  bytes_ = std::move(next);
  identity_ = written;
}

int SceneDocument::apply(const SceneEdit& edit, int shownEntry, const IndexProgress& progress) {
  if (!unchangedOnDisk())
    throw FileChangedError(path_ + ": the scene changed on disk since it was read; nothing was written");
  EditResult r = edit.run(bytes_, index_);
  Step step{edit.name(), ByteDelta::between(r.image, bytes_), ByteDelta::between(bytes_, r.image), shownEntry,
            r.entryToShow < 0 ? shownEntry : r.entryToShow};
  commit(std::move(r.image), progress);
  done_.push_back(std::move(step));
  undone_.clear();
  return done_.back().entryAfter;
}

int SceneDocument::undo(const IndexProgress& progress) {
  if (!canUndo()) return -1;
  Step& step = done_.back();
  commit(step.back.applyTo(bytes_), progress);
  int entry = step.entryBefore;
  undone_.push_back(std::move(step));
  done_.pop_back();
  return entry;
}

int SceneDocument::redo(const IndexProgress& progress) {
  if (!canRedo()) return -1;
  Step& step = undone_.back();
  commit(step.forward.applyTo(bytes_), progress);
  int entry = step.entryAfter;
  done_.push_back(std::move(step));
  undone_.pop_back();
  return entry;
}

void SceneDocument::clearHistory() {
  done_.clear();
  undone_.clear();
}

std::size_t SceneDocument::historyBytes() const {
  std::size_t n = 0;
  for (const auto* steps : {&done_, &undone_})
    for (const Step& s : *steps) n += s.back.storedBytes() + s.forward.storedBytes();
  return n;
}

}  // namespace okn
