#pragma once
// A command that refuses its input: the message box it shows, prompt, title
// and the reason for its body. Core operations throw it before anything is
// written; the window shows it in a message box, ostrakon-cli prints it on
// stderr (exit 1).
#include <stdexcept>
#include <string>

namespace okn {

struct Refusal : std::runtime_error {
  std::string prompt, title;
  std::string reason;  // why, in plain words, for the box's body; empty: the title says it
  Refusal(std::string p, std::string t, std::string why = "")
      : std::runtime_error(p + (t.empty() ? "" : " (" + t + ")")),
        prompt(std::move(p)),
        title(std::move(t)),
        reason(std::move(why)) {}
};

}  // namespace okn
