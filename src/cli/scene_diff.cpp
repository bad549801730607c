/*
 * Compares two scenes entry by entry: pairEntries matches each new entry to an old one of the same
 * name, and diffScenes reports unmatched old entries as Removed, unmatched new ones as Added, and
 * hands each pair to compareEntries. compareEntries checks the value fields, then the further
 * values through compareMoreValues, then the stored script text, appending one EntryDifference per
 * change to the shared output vector. Entry indices refer to each side's SceneIndex, and SceneSide
 * pairs that index with the image that script text is read from.
 */
#include "cli/scene_diff.h"

#include <deque>
#include <map>

#include "cli/entry_fields.h"
#include "properties/number_text.h"
#include "properties/panel_fields.h"
#include "scene/more_values.h"
#include "scripts/script_save.h"

namespace okn::cli {
namespace {

// For each entry of `after`, the entry of `before` it pairs with (-1: none).
std::vector<int> pairEntries(const SceneIndex& before, const SceneIndex& after) {
  // Old entries of one name are queued in scene order, and each new entry of that name takes the
  // front of the queue. For example, old A,B,A and new A,A,A give pairs 0, 2 and -1, so the third
  // new A is Added.
  std::map<std::string, std::deque<int>> unpaired;  // name -> old entries not paired yet, in order
  for (int i = 0; i < static_cast<int>(before.entries.size()); ++i)
    unpaired[std::string(before.entries[static_cast<std::size_t>(i)].name())].push_back(i);
  std::vector<int> pairOf(after.entries.size(), -1);
  for (std::size_t j = 0; j < after.entries.size(); ++j) {
    auto it = unpaired.find(std::string(after.entries[j].name()));
    if (it == unpaired.end() || it->second.empty()) continue;
    pairOf[j] = it->second.front();
    it->second.pop_front();
  }
  return pairOf;
}

EntryDifference difference(EntryDifference::Type type, int oldEntry, int newEntry, const std::string& name) {
  EntryDifference d;
  d.type = type;
  d.oldEntry = oldEntry;
  d.newEntry = newEntry;
  d.name = name;
  return d;
}

// An entry that is not checked counts as having no script: it gets empty bytes, so its length in a
// ScriptChanged is 0.
Bytes scriptText(SceneSide s, int entry) {
  return s.index.entries[static_cast<std::size_t>(entry)].checked() ? storedScriptText(s.image, s.index, entry) : Bytes{};
}

// A further value as the diff shows it: a pair or quadruple as its numbers
// separated by commas.
FieldValue moreFieldValue(const std::optional<MoreSet>& set, std::size_t k) {
  // An absent set or an absent value gives an empty FieldValue.
  const MoreValue* v = set ? (*set)[k] : nullptr;
  if (!v) return {};
  const MoreField& f = kMoreFields[k];
  switch (f.type) {
    case MoreType::F32: {
      // A single float stays a number; a pair or quadruple becomes text, each number in
      // shortestText form, joined by commas with no spaces.
      if (f.count == 1) return v->floats[0];
      std::string list;
      for (std::size_t c = 0; c < f.count; ++c) list += (c ? "," : "") + props::shortestText(v->floats[c]);
      return list;
    }
    case MoreType::U32: return static_cast<std::int64_t>(v->number);
    case MoreType::Text: return v->text;
    case MoreType::Present: return v->present;
  }
  // Reached only for a type outside the four listed, since each case returns.
  return {};
}

void compareMoreValues(SceneSide before, int i, SceneSide after, int j, std::vector<EntryDifference>& out) {
  const std::optional<MoreSet> a = before.index.more.of(i), b = after.index.more.of(j);
  for (std::size_t k = 0; k < kMoreFieldCount; ++k) {
    if (kMoreFields[k].key == "soundType") continue;  // compared as the entry's own soundType
    FieldValue va = moreFieldValue(a, k), vb = moreFieldValue(b, k);
    if (sameValue(va, vb)) continue;
    EntryDifference d =
        difference(EntryDifference::Type::ValueChanged, i, j, std::string(after.index.entries[j].name()));
    d.field = kMoreFields[k].key;
    d.oldValue = std::move(va);
    d.newValue = std::move(vb);
    out.push_back(std::move(d));
  }
}

void compareEntries(SceneSide before, int i, SceneSide after, int j, std::vector<EntryDifference>& out) {
  okn::EntryView a = before.index.entries[static_cast<std::size_t>(i)];
  okn::EntryView b = after.index.entries[static_cast<std::size_t>(j)];
  // Differences for one pair come in a fixed order: value fields in entryFields order, then
  // further values in kMoreFields order, then the script.
  for (const EntryField& f : entryFields()) {
    if (f.role != FieldRole::Value) continue;
    FieldValue va = f.read(a), vb = f.read(b);
    if (sameValue(va, vb)) continue;
    EntryDifference d = difference(EntryDifference::Type::ValueChanged, i, j, std::string(b.name()));
    d.field = f.name;
    d.oldValue = std::move(va);
    d.newValue = std::move(vb);
    out.push_back(std::move(d));
  }
  compareMoreValues(before, i, after, j, out);
  // Scripts are compared byte for byte, but only their lengths go into the difference, not their
  // texts.
  Bytes ta = scriptText(before, i), tb = scriptText(after, j);
  if (ta == tb) return;
  EntryDifference d = difference(EntryDifference::Type::ScriptChanged, i, j, std::string(b.name()));
  d.oldLength = static_cast<std::int64_t>(ta.size());
  d.newLength = static_cast<std::int64_t>(tb.size());
  out.push_back(std::move(d));
}

}  // namespace

std::string entryKindWord(const SceneIndex& index, int entry) {
  // A section entry is a script whatever its object kind; a sound-kind entry without a sound file
  // is reported as "car".
  if (index.isSectionEntry(entry)) return "script";
  okn::EntryView e = index.entries[static_cast<std::size_t>(entry)];
  switch (e.objectKind()) {
    case props::kLight: return "light";
    case props::kSound: return e.soundFile() ? "sound" : "car";
    case 5: return "other";
    case 6: return "door";
    case props::kHuman: return "human";
    case props::kThing: return "thing";
    case props::kPlayer: return "player";
    case 255: return "object";
    // A kind with no word shows its number, for example "kind 42".
    default: return "kind " + std::to_string(e.objectKind());
  }
}

std::vector<EntryDifference> diffScenes(SceneSide before, SceneSide after) {
  std::vector<int> pairOf = pairEntries(before.index, after.index);
  // Marks the old entries that found a partner; those left unmarked are the removed ones.
  std::vector<bool> paired(before.index.entries.size(), false);
  for (int i : pairOf)
    if (i >= 0) paired[static_cast<std::size_t>(i)] = true;

  std::vector<EntryDifference> out;
  for (int i = 0; i < static_cast<int>(paired.size()); ++i) {
    if (paired[static_cast<std::size_t>(i)]) continue;
    const std::string name(before.index.entries[static_cast<std::size_t>(i)].name());
    EntryDifference d = difference(EntryDifference::Type::Removed, i, -1, name);
    d.kind = entryKindWord(before.index, i);
    out.push_back(std::move(d));
  }
  // The loop walks the new scene, so additions and changes follow its order; a pair with no
  // difference adds nothing.
  for (int j = 0; j < static_cast<int>(pairOf.size()); ++j) {
    if (pairOf[static_cast<std::size_t>(j)] >= 0) {
      compareEntries(before, pairOf[static_cast<std::size_t>(j)], after, j, out);
      continue;
    }
    const std::string name(after.index.entries[static_cast<std::size_t>(j)].name());
    EntryDifference d = difference(EntryDifference::Type::Added, -1, j, name);
    d.kind = entryKindWord(after.index, j);
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace okn::cli
