/*
 * Maps insert kinds to their kind words and kKindRows rows, and turns the model field's text or a
 * Browse choice into the text the insert dialog uses.
 */
#include "insertion/insert_kinds.h"

namespace okn {

namespace {
// Listed in InsertKind's enumerator order, because kindWord indexes by the enum value and
// kindFromWord casts the position back.
constexpr std::array<std::string_view, 11> kWords{"human", "car",   "truck", "policecar", "building", "door",
                                                  "things", "light", "sound", "other",     "uwall"};

bool endsWithOneOf(const std::string& s, std::initializer_list<std::string_view> endings) {
  for (std::string_view e : endings)
    if (s.size() >= e.size() && std::string_view(s).substr(s.size() - e.size()) == e) return true;
  return false;
}
}  // namespace

std::string_view kindWord(InsertKind k) { return kWords[static_cast<std::size_t>(k)]; }

// The match is exact and case-sensitive, so "Human" gives nullopt.
std::optional<InsertKind> kindFromWord(std::string_view modelchoice) {
  for (std::size_t i = 0; i < kWords.size(); ++i)
    if (kWords[i] == modelchoice) return static_cast<InsertKind>(i);
  return std::nullopt;
}

const KindRow& kindRow(InsertKind k) {
  for (const KindRow& r : kKindRows)
    if (r.kind == k) return r;
  // A kind with no row in kKindRows falls back to the first row.
  return kKindRows[0];
}

std::string preparedModel(InsertKind k, const std::string& current) {
  const KindRow& r = kindRow(k);
  switch (r.modelField) {
    case ModelField::DefaultWhenEmpty:
      return current.empty() ? std::string(r.defaultModel) : current;
    case ModelField::AlwaysDefault:
      return std::string(r.defaultModel);
    case ModelField::Disabled:
      break;
  }
  return "";
}

std::optional<std::string> modelFromBrowse(const std::string& fileTitle) {
  // The four spellings cover every letter case of "4ds"; the last three characters are replaced,
  // so "car.4DS" becomes "car.i3d".
  if (!endsWithOneOf(fileTitle, {"4ds", "4DS", "4dS", "4Ds"})) return std::nullopt;
  return fileTitle.substr(0, fileTitle.size() - 3) + "i3d";
}

std::optional<std::string> soundFromBrowse(const std::string& fileTitle) {
  if (!endsWithOneOf(fileTitle, {"wav", "WAV", "Wav", "WAv"})) return std::nullopt;
  return fileTitle;
}

}  // namespace okn
