/*
 * Stands in for the desktop in tests: each message box and file dialog is recorded in its public
 * vectors, then answered from the front of the answers or fileChoices queue, with a fixed fallback
 * when that queue is empty.
 */
#include "platform/scripted_platform.h"

namespace okn {

Answer ScriptedPlatform::showMessage(const std::string& prompt, const std::string& title, Buttons buttons,
                                     const std::string& reason) {
  messages.push_back({prompt, title, buttons, reason});
  // Ok boxes return without taking a queued answer, so the queue serves only question boxes.
  if (buttons == Buttons::Ok) return Answer::Ok;
  // Unsaved edits are kept (Cancel) unless a test answers otherwise.
  Answer fallback = buttons == Buttons::YesNo             ? Answer::Yes
                    : buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                            : Answer::Ok;
  if (answers.empty()) return fallback;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPlatform::openFile(const std::string& filter, const std::string&,
                                                    const std::string& start) {
  // Filter and start are recorded before the queue is checked, so a cancelled dialog is recorded
  // too.
  fileFilters.push_back(filter);
  fileStarts.push_back(start);
  if (fileChoices.empty()) return std::nullopt;
  auto c = fileChoices.front();
  fileChoices.pop_front();
  return c;
}

Rgb ScriptedPlatform::systemColour(SystemColour c) {
  // Fixed colours, the same on every system.
  switch (c) {
    case SystemColour::InactiveBorder: return {180, 180, 180};
    case SystemColour::AppWorkspace: return {171, 171, 171};
    case SystemColour::InactiveCaptionText: return {212, 208, 200};
    case SystemColour::WindowBackground: return {255, 255, 255};
    case SystemColour::WindowText: return {0, 0, 0};
    default: return {200, 200, 200};
  }
}

}  // namespace okn
