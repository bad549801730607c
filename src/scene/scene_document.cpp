#include "scene/scene_document.h"

#include <atomic>
#include <chrono>
#include <future>
#include <optional>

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

void SceneDocument::open(const std::string& path, const IndexProgress& progress, bool hold) {
  std::unique_ptr<LockedFile> held;
  FileSnapshot read;
  if (hold) {
    held = std::make_unique<LockedFile>(path, "scene");
    read.bytes = held->read();
    read.identity = currentIdentity(held->path());
  } else {
    read = readSnapshot(path);
  }
  // The image shown so far goes before the new one is indexed; its index
  // stays until the new one replaces it, as the window lists from it.
  bytes_ = Bytes{};
  SceneIndex index;
  try {
    index = buildIndex(read.bytes, progress);
  } catch (...) {
    close();  // only a lack of memory: the scan reports malformed files itself
    throw;
  }
  held_ = std::move(held);
  path_ = path;
  bytes_ = std::move(read.bytes);
  identity_ = read.identity;
  index_ = std::move(index);
  clearHistory();
}

void SceneDocument::reload(const IndexProgress& progress) { open(std::string(path_), progress); }

void SceneDocument::close() {
  held_.reset();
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
// this document read or wrote last. Only one image is held while the file
// is written: once the delta back is worked out, the bytes held before are
// let go, and made again from the new ones should the commit fail. The new
// bytes are indexed on a second thread while this one writes them: the disk
// and the index take about as long as each other on a large scene.
void SceneDocument::commit(Bytes next, const IndexProgress& progress,
                           const std::function<const ByteDelta&(const Bytes&)>& backFrom) {
  const ByteDelta& back = backFrom(next);
  bytes_ = Bytes{};
  std::atomic<int> step{0};
  IndexProgress counted;
  counted.step = [&step](int s) { step = s; };
  std::future<SceneIndex> indexed;
  FileIdentity written;
  try {
    indexed = std::async(std::launch::async, [&next, &counted] { return buildIndex(next, counted); });
    std::optional<LockedFile> here;
    LockedFile& held = held_ ? *held_ : here.emplace(path_, "scene");
    written = held.commit(next, identity_);
  } catch (...) {
    if (indexed.valid()) indexed.wait();
    try {
      bytes_ = back.applyTo(next);
    } catch (...) {
      close();  // no memory to make the bytes again: an index without them is not kept
    }
    throw;
  }
  // The caller's progress moves (and its window repaints) while the index is finished.
  while (indexed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    if (progress.step) progress.step(step);
  index_ = indexed.get();
  bytes_ = std::move(next);
  identity_ = written;
}

int SceneDocument::apply(const SceneEdit& edit, int shownEntry, const IndexProgress& progress) {
  if (!unchangedOnDisk())
    throw FileChangedError(path_ + ": the scene changed on disk since it was read; nothing was written");
  EditResult r = edit.run(bytes_, index_);
  Step step{edit.name(), {}, {}, shownEntry, r.entryToShow < 0 ? shownEntry : r.entryToShow};
  // The way forward is worked out when the step is undone, off the edit's time.
  commit(std::move(r.image), progress, [&](const Bytes& next) -> const ByteDelta& {
    step.back = ByteDelta::between(next, bytes_);
    return step.back;
  });
  done_.push_back(std::move(step));
  undone_.clear();
  return done_.back().entryAfter;
}

int SceneDocument::undo(const IndexProgress& progress) {
  if (!canUndo()) return -1;
  Step& step = done_.back();
  Bytes earlier = step.back.applyTo(bytes_);
  commit(std::move(earlier), progress, [&](const Bytes& next) -> const ByteDelta& {
    step.forward = ByteDelta::between(next, bytes_);
    return step.forward;
  });
  int entry = step.entryBefore;
  undone_.push_back(std::move(step));
  done_.pop_back();
  return entry;
}

int SceneDocument::redo(const IndexProgress& progress) {
  if (!canRedo()) return -1;
  Step& step = undone_.back();
  // The step's way back leads from the bytes redone to those held now.
  commit(step.forward.applyTo(bytes_), progress, [&](const Bytes&) -> const ByteDelta& { return step.back; });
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
