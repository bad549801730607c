// The script editor's colouring rules, line by line.
#include <gtest/gtest.h>

#include <string>

#include "scripts/script_highlight.h"

namespace okn {
namespace {

using F = ScriptFormat;

struct Case {
  std::u16string line;
  std::vector<ScriptSpan> spans;
};

TEST(ScriptHighlight, LinesAndTheirSpans) {
  const Case cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"end", {{0, 3, F::Command}}},
      {u"END", {{0, 3, F::Command}}},                                   // any case
      {u"  wait 500", {{2, 4, F::Command}, {7, 3, F::Number}}},         // indented
      {u"dim_flt 2", {{0, 7, F::Command}, {8, 1, F::Number}}},
      {u"label 1", {{0, 7, F::Label}}},                                 // word and number together
      {u"label", {{0, 5, F::Label}}},                                   // no number yet
      {u"  goto 12", {{2, 4, F::Command}, {7, 2, F::Number}}},
      {u"let flt[1] = 12.5", {{0, 3, F::Command}, {8, 1, F::Number}, {13, 4, F::Number}}},
      {u"let flt[0] = -3", {{0, 3, F::Command}, {8, 1, F::Number}, {13, 2, F::Number}}},
      {u"findactor 0, \"Devod\"", {{0, 9, F::Command}, {10, 1, F::Number}, {13, 7, F::String}}},
      {u"enemy_talk 1, \"a // b\"", {{0, 10, F::Command}, {11, 1, F::Number}, {14, 8, F::String}}},  // no comment in a string
      {u"findframe 2, \"open", {{0, 9, F::Command}, {10, 1, F::Number}, {13, 5, F::String}}},  // unclosed
      {u"// Paulie waits at the bar", {{0, 26, F::Comment}}},
      {u"//////////", {{0, 10, F::Comment}}},
      {u"  wait 5 // short", {{2, 4, F::Command}, {7, 1, F::Number}, {9, 8, F::Comment}}},
      {u"  if flt[2] > 40, 6, 7",
       {{2, 2, F::Command}, {9, 1, F::Number}, {14, 2, F::Number}, {18, 1, F::Number}, {21, 1, F::Number}}},
      {u"event use_ab, 0", {{0, 5, F::Command}, {14, 1, F::Number}}},   // an argument word is plain
      {u"wait end", {{0, 4, F::Command}}},                              // a command word only begins a statement
      {u"waiting 5", {{8, 1, F::Number}}},                              // not a command word
      {u"flt2 7", {{5, 1, F::Number}}},                                 // digits inside a word are no number
      {u"\u00e9t\u00e9 end", {}},                                        // a line that starts with another letter
      {u"weather 2", {{0, 7, F::Command}, {8, 1, F::Number}}},
  };
  for (const Case& c : cases) {
    std::string shown(c.line.begin(), c.line.end());  // ASCII enough to name the case
    EXPECT_EQ(highlightScriptLine(c.line), c.spans) << shown;
  }
}

TEST(ScriptHighlight, EveryTableWordIsACommand) {
  for (std::string_view word : kScriptCommands) {
    std::u16string line(word.begin(), word.end());
    EXPECT_EQ(highlightScriptLine(line), (std::vector<ScriptSpan>{{0, word.size(), F::Command}})) << word;
  }
}

}  // namespace
}  // namespace okn
