#include "scene/closest_match.h"

#include <algorithm>

#include "scene/ascii_case.h"

namespace okn {
namespace {

bool sameLetter(char a, char b) { return lowerAscii(a) == lowerAscii(b); }

// Edits between a and b (insert, delete, replace, or swap two neighbours;
// ASCII case ignored), or `limit` + 1 once it is certain to exceed `limit`.
std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit) {
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    before.swap(last);
    last.swap(row);
    row[0] = i;
    std::size_t rowMin = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t replace = last[j - 1] + (sameLetter(a[i - 1], b[j - 1]) ? 0 : 1);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, replace});
      if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
      rowMin = std::min(rowMin, row[j]);
    }
    if (rowMin > limit) return limit + 1;
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string> closestMatch(std::string_view wanted, const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates)
    if (equalsIgnoringAsciiCase(c, wanted)) return c;
  // A third of the name may be mistyped, at least one character.
  std::size_t limit = std::max<std::size_t>(1, wanted.size() / 3);
  std::optional<std::string> best;
  for (const std::string& c : candidates) {
    std::size_t d = editDistance(wanted, c, limit);
    if (d <= limit) {
      best = c;  // d > 0: a name equal but for case was found above
      if (d == 1) break;
      limit = d - 1;  // only a closer one replaces it
    }
  }
  return best;
}

std::string didYouMean(std::string_view wanted, const std::vector<std::string>& candidates) {
  auto m = closestMatch(wanted, candidates);
  return m ? "; did you mean \"" + *m + "\"?" : "";
}

}  // namespace okn
