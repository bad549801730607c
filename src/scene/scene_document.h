#pragma once
// The open scene: its path, the state of the file it was read from, its
// bytes and the index built from exactly those bytes. Every change of the
// scene goes through it: an edit turns the bytes and index into new bytes,
// the document commits them safely (only while the file on disk is still
// the one it read or last wrote) and indexes the new bytes in memory, without
// reading the file again. Each change can be undone and redone; the history
// keeps what each change spliced, not copies of the file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "scene/byte_delta.h"
#include "scene/bytes.h"
#include "scene/scene_index.h"

namespace okn {

// What an edit made: the new bytes and the entry to show next (-1: keep the
// selection).
struct EditResult {
  Bytes image;
  int entryToShow = -1;
};

// One change of the scene, named for the Edit menu ("Delete Salvatore").
// `run` throws Refusal or FormatError when it cannot be made.
class SceneEdit {
 public:
  virtual ~SceneEdit() = default;
  virtual std::string name() const = 0;
  virtual EditResult run(const Bytes& image, const SceneIndex& index) const = 0;
};

// An edit from a name and a function.
std::unique_ptr<SceneEdit> makeEdit(std::string name,
                                    std::function<EditResult(const Bytes&, const SceneIndex&)> run);

class SceneDocument {
 public:
  // Reads and indexes `path`. On failure (FileError) the document keeps the
  // scene it had. With `hold`, the file stays locked for this document from
  // the read to its commits (a batch command), so that another of our
  // commands waits instead of finding the scene changed.
  void open(const std::string& path, const IndexProgress& progress = {}, bool hold = false);
  // Reads the same path again; the history is cleared.
  void reload(const IndexProgress& progress = {});
  void close();

  bool isOpen() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  const Bytes& bytes() const { return bytes_; }
  const SceneIndex& index() const { return index_; }
  const FileIdentity& identity() const { return identity_; }
  // Whether the file on disk is still the one read or last written.
  bool unchangedOnDisk() const;

  // Makes the edit, commits and re-indexes; returns the entry to show.
  // `shownEntry` is the entry shown now, shown again by an undo. Throws
  // FileChangedError when another program changed the file (nothing written;
  // offer reload()), Refusal or FormatError from the edit, FileError from the
  // commit: on every failure the document and the file stay as they were.
  int apply(const SceneEdit& edit, int shownEntry, const IndexProgress& progress = {});

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  std::string undoName() const { return canUndo() ? done_.back().name : ""; }
  std::string redoName() const { return canRedo() ? undone_.back().name : ""; }
  // Put the earlier (later) bytes back through the same commit; each returns
  // the entry to show. On failure the history stays as it was.
  int undo(const IndexProgress& progress = {});
  int redo(const IndexProgress& progress = {});
  void clearHistory();

  // The bytes the history holds, for the memory it takes.
  std::size_t historyBytes() const;

 private:
  struct Step {
    std::string name;
    ByteDelta back, forward;  // to the bytes before the change, and (once undone) after it
    int entryBefore, entryAfter;
  };
  std::string path_;
  Bytes bytes_;
  SceneIndex index_;
  FileIdentity identity_;
  std::vector<Step> done_, undone_;
  std::unique_ptr<LockedFile> held_;

  // `backFrom` gives (working it out if need be, while the new bytes are
  // indexed) the delta that turns `next` into the bytes held now.
  void commit(Bytes next, const IndexProgress& progress,
              const std::function<const ByteDelta&(const Bytes& next)>& backFrom);
};

}  // namespace okn
