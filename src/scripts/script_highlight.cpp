#include "scripts/script_highlight.h"

#include <algorithm>
#include <iterator>

namespace okn {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isWordStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isWordChar(char16_t c) { return isWordStart(c) || isDigit(c); }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t'; }

bool sameWord(std::u16string_view word, std::string_view ascii) {
  if (word.size() != ascii.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    char16_t c = word[k];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != static_cast<unsigned char>(ascii[k])) return false;
  }
  return true;
}

bool isCommand(std::u16string_view word) {
  return std::any_of(std::begin(kScriptCommands), std::end(kScriptCommands),
                     [word](std::string_view c) { return sameWord(word, c); });
}

// Reads while `pred` holds, from `i`; returns the end.
template <class Pred>
std::size_t skip(std::u16string_view line, std::size_t i, Pred pred) {
  while (i < line.size() && pred(line[i])) ++i;
  return i;
}

// A number at i: digits with at most one decimal point, and a minus sign
// in front when one stands there. Returns its end, or i when there is none.
std::size_t numberEnd(std::u16string_view line, std::size_t i) {
  std::size_t k = i;
  if (k < line.size() && line[k] == u'-') ++k;
  std::size_t digits = skip(line, k, isDigit);
  if (digits == k) return i;
  if (digits + 1 < line.size() && line[digits] == u'.' && isDigit(line[digits + 1]))
    digits = skip(line, digits + 1, isDigit);
  return digits;
}

}  // namespace

std::vector<ScriptSpan> highlightScriptLine(std::u16string_view line) {
  std::vector<ScriptSpan> spans;
  bool statementStart = true;  // no word of the line seen yet
  std::size_t i = 0;
  while (i < line.size()) {
    const char16_t c = line[i];
    if (isSpace(c)) {
      ++i;
    } else if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'/') {
      spans.push_back({i, line.size() - i, ScriptFormat::Comment});
      break;
    } else if (c == u'"') {
      // An unclosed string runs to the end of the line.
      std::size_t close = line.find(u'"', i + 1);
      std::size_t end = close == std::u16string_view::npos ? line.size() : close + 1;
      spans.push_back({i, end - i, ScriptFormat::String});
      i = end;
      statementStart = false;
    } else if (isWordStart(c)) {
      std::size_t end = skip(line, i, isWordChar);
      std::u16string_view word = line.substr(i, end - i);
      if (statementStart && sameWord(word, kScriptLabelWord)) {
        // "label 3": the word and its number are the label.
        std::size_t numberStart = skip(line, end, isSpace);
        std::size_t numberStop = numberEnd(line, numberStart);
        if (numberStop > numberStart) end = numberStop;
        spans.push_back({i, end - i, ScriptFormat::Label});
      } else if (statementStart && isCommand(word)) {
        spans.push_back({i, end - i, ScriptFormat::Command});
      }
      i = end;
      statementStart = false;
    } else if (std::size_t end = numberEnd(line, i); end > i && (i == 0 || !isWordChar(line[i - 1]))) {
      spans.push_back({i, end - i, ScriptFormat::Number});
      i = end;
      statementStart = false;
    } else {
      ++i;
      statementStart = false;
    }
  }
  return spans;
}

}  // namespace okn
