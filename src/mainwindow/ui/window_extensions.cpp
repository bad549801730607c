/*
 * Collects the attach callbacks that WindowExtension objects register and runs them all on a
 * window, in the order they were added.
 */
#include "mainwindow/ui/window_extensions.h"

#include <vector>

namespace {
// A function-local static exists before its first use, so static WindowExtension objects in other
// files can register into it safely.
std::vector<std::function<void(MDIForm1&)>>& attachments() {
  static std::vector<std::function<void(MDIForm1&)>> list;
  return list;
}
}  // namespace

WindowExtension::WindowExtension(std::function<void(MDIForm1&)> attach) { attachments().push_back(std::move(attach)); }

void attachWindowExtensions(MDIForm1& window) {
  for (const auto& a : attachments()) a(window);
}
