#pragma once
// The platform for tests: records every message and answers prompts and file
// dialogs from queues (Yes / Ok and "cancel" when a queue is empty).
#include <deque>
#include <vector>

#include "platform/platform.h"

namespace okn {

struct RecordedMessage {
  std::string prompt, title;
  Buttons buttons;
  std::string reason;  // the body's text beneath the prompt
};

class ScriptedPlatform : public Platform {
 public:
  std::deque<Answer> answers;                         // for Yes/No and OK/Cancel boxes
  std::deque<std::optional<std::string>> fileChoices;  // nullopt = cancel
  std::vector<RecordedMessage> messages;
  std::vector<std::string> fileFilters;
  std::vector<std::string> fileStarts;  // where each file dialog started
  double pausedSeconds = 0;
  int yields = 0;
  bool waitCursor = false;

  std::optional<std::string> openFile(const std::string& filter, const std::string& title,
                                      const std::string& start) override;
  void pause(double seconds) override { pausedSeconds += seconds; }
  void yield() override { ++yields; }
  void setWaitCursor(bool on) override { waitCursor = on; }
  Rgb systemColour(SystemColour c) override;

 protected:
  Answer showMessage(const std::string& prompt, const std::string& title, Buttons buttons,
                     const std::string& reason) override;
};

}  // namespace okn
