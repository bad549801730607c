#pragma once
// Applying an ADDin package to the mission of an open scene. The package is
// read and validated whole, every change is planned in memory (patched
// mission files, the new scene image, the files to place) while the steps
// are reported and the questions asked, and only then is anything written:
// the backups, each changed file committed atomically, the placed files.
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace okn::addin {

// What the application shows while it plans: the captions of the progress
// panel (1 = the package's title, 2 = the current step), the progress value,
// the pauses that keep the window alive, and the Yes/No questions.
class ApplyUi {
 public:
  virtual ~ApplyUi() = default;
  virtual void caption(int index, const std::string& text) = 0;
  virtual void progress(int value) = 0;
  virtual void pause(double seconds) = 0;
  // True for Yes.
  virtual bool ask(const std::string& question, const std::string& title) = 0;
};

enum class Ending {
  Complete,  // everything written
  Declined,  // the user answered No; nothing written
  Refused,   // a check failed (not a package, another mission, no "missions"
             // directory, a damaged package); nothing written
  Failed,    // a file could not be read or written
};

struct ApplyResult {
  Ending ending = Ending::Complete;
  std::string message;               // for an OK box; empty after a No
  std::string title;                 // its title
  std::string reason;                // why a file could not be read or written (Failed)
  bool sceneWritten = false;         // the scene changed on disk: the index must be rebuilt
  std::vector<std::string> written;  // every file written, in order (backups included)
};

// `scene`, when given, is the scene as the caller holds it (its bytes and
// the state of the file they were read from); otherwise it is read here.
ApplyResult applyPackage(const std::string& scenePath, const std::string& packagePath, ApplyUi& ui,
                         std::optional<FileSnapshot> scene = std::nullopt);

}  // namespace okn::addin
