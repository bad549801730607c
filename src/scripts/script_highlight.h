#pragma once
// What the script editor colours in a line of a mission script: command
// words, labels ("label 3"), numbers, strings in double quotes and "//"
// comments. The editor's highlighter only maps each kind to a format.
#include <cstddef>
#include <string_view>
#include <vector>

namespace okn {

enum class ScriptFormat { Command, Label, Number, String, Comment };

struct ScriptSpan {
  std::size_t start = 0, length = 0;  // in UTF-16 code units of the line
  ScriptFormat kind = ScriptFormat::Command;
  bool operator==(const ScriptSpan&) const = default;
};

// The command words the missions' scripts use, gathered from the demo
// mission and the object templates. A word is coloured as a command when it
// begins a statement; to colour a new command, add its word here.
inline constexpr std::string_view kScriptCommands[] = {
    "actor_setdir",      "dim_act",           "dim_flt", "dim_frm",   "end",           "enemy_talk",
    "event",             "findactor",         "findframe", "frm_seton", "getactorsdist", "goto",
    "human_looktoactor", "human_looktoframe", "if",      "let",       "wait",          "weather",
};
// The word that starts a label; it and the label's number form one span.
inline constexpr std::string_view kScriptLabelWord = "label";

// The coloured spans of one line (without its line break), left to right and
// apart. Words compare without regard to case ("END" is "end").
std::vector<ScriptSpan> highlightScriptLine(std::u16string_view line);

}  // namespace okn
