#pragma once
// What the editor asks of the desktop platform. The window uses the Qt
// implementation; tests use ScriptedPlatform, which records every message and
// answers from a queue.
#include <optional>
#include <string>

namespace okn {

// SaveDiscardCancel answers Yes for Save and No for Discard.
enum class Buttons { Ok, YesNo, OkCancel, SaveDiscardCancel };
enum class Answer { Ok, Cancel, Yes, No };

// System colours by number as the window asks for them.
enum class SystemColour { ScrollBars = 0, MenuBar = 4, InactiveBorder = 11, AppWorkspace = 12, InactiveCaptionText = 19, WindowBackground = 5, WindowText = 8 };

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Modal message box; returns the button chosen. `prompt` is the box's
  // fixed text; `reason` says in plain words why it shows and what happened,
  // beneath the text in the box's body. Without a reason the title's words
  // stand there too, so that nothing is said only in the title, which may be
  // cut off.
  Answer message(const std::string& prompt, const std::string& title, Buttons buttons = Buttons::Ok,
                 const std::string& reason = "") {
    return showMessage(prompt, title, buttons, reason.empty() ? title : reason);
  }
  // File-open dialog: filter in the "label|pattern|label|pattern" form, the file
  // must exist. It starts in `start`, a folder, or a file that it shows chosen
  // in its folder ("": where the system likes). nullopt when cancelled.
  virtual std::optional<std::string> openFile(const std::string& filter, const std::string& title = "",
                                              const std::string& start = "") = 0;
  // Keeps the window alive for `seconds` (repaints, progress).
  virtual void pause(double seconds) = 0;
  // Lets the window repaint during a long command.
  virtual void yield() = 0;
  virtual void setWaitCursor(bool on) = 0;
  virtual Rgb systemColour(SystemColour c) = 0;

 protected:
  virtual Answer showMessage(const std::string& prompt, const std::string& title, Buttons buttons,
                             const std::string& reason) = 0;
};

}  // namespace okn
