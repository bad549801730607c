#pragma once
// Subsystems attach their handlers to the main window from their own files:
//   static WindowExtension ext([](MDIForm1& w) { ...connect and enable... });
// Every MDIForm1 runs all attachments at the end of its construction.
#include <functional>

class MDIForm1;

struct WindowExtension {
  explicit WindowExtension(std::function<void(MDIForm1&)> attach);
};

void attachWindowExtensions(MDIForm1& window);
