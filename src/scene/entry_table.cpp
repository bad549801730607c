/*
 * Fills and reads the packed entry table. The scanner adds an entry, then its names and group
 * rows; push_back does the same from plain EntryValues. EntryView reads a group's fields through
 * the entry's row number and rebuilds plain EntryValues on request. pop_back undoes the latest
 * add, because that entry's rows and names sit at the end of every table.
 */
#include "scene/entry_table.h"

namespace okn {
namespace {

// An absent position is stored as 0, which EntryView::position turns back into nullopt, since real
// positions are 1-based.
std::uint32_t stored(const std::optional<std::uint32_t>& p) { return p.value_or(0); }

}  // namespace

std::optional<std::string_view> EntryView::modelName() const {
  if (e_->placement < 0) return std::nullopt;
  NameRef r = t_->placements_[static_cast<std::size_t>(e_->placement)].modelName;
  return r.present() ? std::optional(t_->text(r)) : std::nullopt;
}

std::optional<std::string_view> EntryView::soundFile() const {
  if (e_->sound < 0) return std::nullopt;
  NameRef r = t_->sounds_[static_cast<std::size_t>(e_->sound)].soundFile;
  return r.present() ? std::optional(t_->text(r)) : std::nullopt;
}

EntryValues EntryView::values() const {
  EntryValues v;
  v.name = std::string(name());
  v.checked = checked();
  v.entryChunkPos = entryChunkPos();
  v.noDataFlag = noDataFlag();
  v.objectKind = objectKind();
  v.scriptChunkPos = scriptChunkPos();
  v.objectChunkPos = objectChunkPos();
  v.scriptTextPos = scriptTextPos();
  // Assigning through each base-class reference fills only that group's fields; a group without a
  // row keeps its empty defaults.
  if (e_->placement >= 0)
    static_cast<PlacementValues&>(v) = t_->placements_[static_cast<std::size_t>(e_->placement)].values.unpacked();
  if (e_->light >= 0) static_cast<LightValues&>(v) = t_->lights_[static_cast<std::size_t>(e_->light)].unpacked();
  if (e_->sound >= 0) static_cast<SoundValues&>(v) = t_->sounds_[static_cast<std::size_t>(e_->sound)].values.unpacked();
  if (e_->definition >= 0)
    static_cast<DefinitionValues&>(v) = t_->definitions_[static_cast<std::size_t>(e_->definition)].unpacked();
  if (auto m = modelName()) v.modelName = std::string(*m);
  if (auto s = soundFile()) v.soundFile = std::string(*s);
  return v;
}

void EntryTable::reserve(std::size_t entries, std::size_t nameBytes) {
  entries_.reserve(entries);
  placements_.reserve(entries);
  names_.reserve(nameBytes);
}

// The name's offset is the current end of the flat text, so names lie in the order they were
// added.
NameRef EntryTable::addName(std::string_view text) {
  NameRef r{static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(text.size())};
  names_.append(text);
  return r;
}

PackedEntry& EntryTable::add(std::string_view name) {
  PackedEntry& e = entries_.emplace_back();
  e.name = addName(name);
  return e;
}

void EntryTable::pop_back() {
  const PackedEntry& e = entries_.back();
  // The rows and names of the last entry are the last ones made.
  if (e.placement >= 0) placements_.pop_back();
  if (e.light >= 0) lights_.pop_back();
  if (e.sound >= 0) sounds_.pop_back();
  if (e.definition >= 0) definitions_.pop_back();
  // Cutting the text back to the entry's own name also drops any model or sound file name added
  // after it.
  names_.resize(e.name.off);
  entries_.pop_back();
}

void EntryTable::push_back(const EntryValues& v) {
  PackedEntry& e = add(v.name);
  std::size_t i = entries_.size() - 1;
  e.checked = v.checked;
  e.entryChunkPos = stored(v.entryChunkPos);
  e.noDataFlag = v.noDataFlag;
  e.objectKind = v.objectKind;
  e.scriptChunkPos = stored(v.scriptChunkPos);
  e.objectChunkPos = stored(v.objectChunkPos);
  e.scriptTextPos = stored(v.scriptTextPos);
  // The model name is appended after the entry's name, which pop_back relies on. Each setter makes
  // a row on first use, so an entry added here gets all four rows even when its values are empty.
  setPlacement(i, v, v.modelName ? addName(*v.modelName) : NameRef{});
  setLight(i, v);
  setSound(i, v, v.soundFile ? addName(*v.soundFile) : NameRef{});
  setDefinition(i, v);
}

std::size_t EntryTable::storedBytes() const {
  // Counts sizes, not capacities, so reserved room is left out.
  return entries_.size() * sizeof(PackedEntry) + placements_.size() * sizeof(PlacementRow) +
         lights_.size() * sizeof(PackedLight) + sounds_.size() * sizeof(SoundRow) +
         definitions_.size() * sizeof(PackedDefinition) + names_.size();
}

}  // namespace okn
