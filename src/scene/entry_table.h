#pragma once
// The entries of the index, packed: each entry holds only what every entry
// has (its name, flags, kind and chunk positions); the placement, light,
// sound and definition values live in tables of their own, reached through
// the entry's row numbers, so an entry that has none takes no room for them.
// Names are views into one flat table. Readers see an entry through
// EntryView, whose accessors carry the names of the values they return, so
// the packing can change without touching them.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/entry_values.h"
#include "scene/packed_values.h"

namespace okn {

class EntryTable;

// A name in the table's flat text.
struct NameRef {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t off = kNone, len = 0;
  bool present() const { return off != kNone; }
};

// Each group's values as the table keeps them, packed.
using PackedPlacement =
    PackedValues<PlacementValues, &PlacementValues::positionDataPos, &PlacementValues::posX, &PlacementValues::posY,
                 &PlacementValues::posZ, &PlacementValues::rotationDataPos, &PlacementValues::scaleDataPos,
                 &PlacementValues::rotB, &PlacementValues::rotC, &PlacementValues::rotA, &PlacementValues::rotD,
                 &PlacementValues::scaleX, &PlacementValues::scaleY, &PlacementValues::scaleZ>;
using PackedLight = PackedValues<LightValues, &LightValues::lightR, &LightValues::lightG, &LightValues::lightB,
                                 &LightValues::lightPower, &LightValues::lightColourPos, &LightValues::lightPowerPos,
                                 &LightValues::lightValue>;
using PackedSound =
    PackedValues<SoundValues, &SoundValues::soundFilePos, &SoundValues::soundType, &SoundValues::soundVal1,
                 &SoundValues::soundVal2, &SoundValues::soundVal3, &SoundValues::soundVal4, &SoundValues::soundVal5,
                 &SoundValues::soundTypePos, &SoundValues::soundVal1Pos, &SoundValues::soundVal2Pos,
                 &SoundValues::soundVal3Pos, &SoundValues::soundVal4Pos, &SoundValues::soundVal5Pos>;
using PackedDefinition =
    PackedValues<DefinitionValues, &DefinitionValues::entryMaterial, &DefinitionValues::weight,
                 &DefinitionValues::weightPos, &DefinitionValues::thingSound, &DefinitionValues::thingSoundPos,
                 &DefinitionValues::humanBehaviour, &DefinitionValues::humanBehaviourPos, &DefinitionValues::humanSex,
                 &DefinitionValues::humanAggression, &DefinitionValues::humanAggressionPos>;

struct PlacementRow {
  PackedPlacement values;
  NameRef modelName;
};
struct SoundRow {
  PackedSound values;
  NameRef soundFile;
};

// What every entry has. Positions are 1-based, so 0 stands for none; a row
// number below 0 for no such values.
struct PackedEntry {
  NameRef name;
  std::uint32_t entryChunkPos = 0, scriptChunkPos = 0, objectChunkPos = 0, scriptTextPos = 0;
  std::int32_t placement = -1, light = -1, sound = -1, definition = -1;
  std::uint8_t objectKind = 255;
  bool checked = false, noDataFlag = false;
};

// One entry of the table; valid while the table is unchanged.
class EntryView {
 public:
  EntryView(const EntryTable& table, std::size_t i);

  std::string_view name() const;
  bool checked() const { return e_->checked; }
  std::optional<std::uint32_t> entryChunkPos() const { return position(e_->entryChunkPos); }
  bool noDataFlag() const { return e_->noDataFlag; }
  std::uint8_t objectKind() const { return e_->objectKind; }

  std::optional<std::uint32_t> positionDataPos() const { return placed<&PlacementValues::positionDataPos>(); }
  std::optional<float> posX() const { return placed<&PlacementValues::posX>(); }
  std::optional<float> posY() const { return placed<&PlacementValues::posY>(); }
  std::optional<float> posZ() const { return placed<&PlacementValues::posZ>(); }
  std::optional<std::uint32_t> rotationDataPos() const { return placed<&PlacementValues::rotationDataPos>(); }
  std::optional<std::uint32_t> scaleDataPos() const { return placed<&PlacementValues::scaleDataPos>(); }
  std::optional<float> rotB() const { return placed<&PlacementValues::rotB>(); }
  std::optional<float> rotC() const { return placed<&PlacementValues::rotC>(); }
  std::optional<float> rotA() const { return placed<&PlacementValues::rotA>(); }
  std::optional<float> rotD() const { return placed<&PlacementValues::rotD>(); }
  std::optional<float> scaleX() const { return placed<&PlacementValues::scaleX>(); }
  std::optional<float> scaleY() const { return placed<&PlacementValues::scaleY>(); }
  std::optional<float> scaleZ() const { return placed<&PlacementValues::scaleZ>(); }
  std::optional<std::string_view> modelName() const;

  std::optional<float> lightR() const { return lit<&LightValues::lightR>(); }
  std::optional<float> lightG() const { return lit<&LightValues::lightG>(); }
  std::optional<float> lightB() const { return lit<&LightValues::lightB>(); }
  std::optional<float> lightPower() const { return lit<&LightValues::lightPower>(); }
  std::optional<std::uint32_t> lightColourPos() const { return lit<&LightValues::lightColourPos>(); }
  std::optional<std::uint32_t> lightPowerPos() const { return lit<&LightValues::lightPowerPos>(); }
  std::optional<std::int32_t> lightValue() const { return lit<&LightValues::lightValue>(); }

  std::optional<std::string_view> soundFile() const;
  std::optional<std::uint32_t> soundFilePos() const { return heard<&SoundValues::soundFilePos>(); }
  std::optional<std::int32_t> soundType() const { return heard<&SoundValues::soundType>(); }
  std::optional<float> soundVal1() const { return heard<&SoundValues::soundVal1>(); }
  std::optional<float> soundVal2() const { return heard<&SoundValues::soundVal2>(); }
  std::optional<float> soundVal3() const { return heard<&SoundValues::soundVal3>(); }
  std::optional<float> soundVal4() const { return heard<&SoundValues::soundVal4>(); }
  std::optional<float> soundVal5() const { return heard<&SoundValues::soundVal5>(); }
  std::optional<std::uint32_t> soundTypePos() const { return heard<&SoundValues::soundTypePos>(); }
  std::optional<std::uint32_t> soundVal1Pos() const { return heard<&SoundValues::soundVal1Pos>(); }
  std::optional<std::uint32_t> soundVal2Pos() const { return heard<&SoundValues::soundVal2Pos>(); }
  std::optional<std::uint32_t> soundVal3Pos() const { return heard<&SoundValues::soundVal3Pos>(); }
  std::optional<std::uint32_t> soundVal4Pos() const { return heard<&SoundValues::soundVal4Pos>(); }
  std::optional<std::uint32_t> soundVal5Pos() const { return heard<&SoundValues::soundVal5Pos>(); }

  std::optional<std::uint32_t> scriptChunkPos() const { return position(e_->scriptChunkPos); }
  std::optional<std::uint32_t> objectChunkPos() const { return position(e_->objectChunkPos); }
  std::optional<std::uint32_t> scriptTextPos() const { return position(e_->scriptTextPos); }

  std::optional<std::uint8_t> entryMaterial() const { return defined<&DefinitionValues::entryMaterial>(); }
  std::optional<float> weight() const { return defined<&DefinitionValues::weight>(); }
  std::optional<std::uint32_t> weightPos() const { return defined<&DefinitionValues::weightPos>(); }
  std::optional<std::uint8_t> thingSound() const { return defined<&DefinitionValues::thingSound>(); }
  std::optional<std::uint32_t> thingSoundPos() const { return defined<&DefinitionValues::thingSoundPos>(); }
  std::optional<std::uint8_t> humanBehaviour() const { return defined<&DefinitionValues::humanBehaviour>(); }
  std::optional<std::uint32_t> humanBehaviourPos() const { return defined<&DefinitionValues::humanBehaviourPos>(); }
  std::optional<std::uint8_t> humanSex() const { return defined<&DefinitionValues::humanSex>(); }
  std::optional<float> humanAggression() const { return defined<&DefinitionValues::humanAggression>(); }
  std::optional<std::uint32_t> humanAggressionPos() const { return defined<&DefinitionValues::humanAggressionPos>(); }

  // Every value as plain fields, names copied: for an edit that changes some.
  EntryValues values() const;

 private:
  const EntryTable* t_;
  const PackedEntry* e_;

  static std::optional<std::uint32_t> position(std::uint32_t p) {
    return p ? std::optional<std::uint32_t>(p) : std::nullopt;
  }
  template <auto M>
  MemberValue<M> placed() const;
  template <auto M>
  MemberValue<M> lit() const;
  template <auto M>
  MemberValue<M> heard() const;
  template <auto M>
  MemberValue<M> defined() const;
};

class EntryTable {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = EntryView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = EntryView;
    iterator(const EntryTable* t, std::size_t i) : t_(t), i_(i) {}
    EntryView operator*() const { return EntryView(*t_, i_); }
    struct Arrow {
      EntryView view;
      const EntryView* operator->() const { return &view; }
    };
    Arrow operator->() const { return {**this}; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const iterator&) const = default;

   private:
    const EntryTable* t_;
    std::size_t i_;
  };

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  EntryView operator[](std::size_t i) const { return EntryView(*this, i); }
  EntryView front() const { return (*this)[0]; }
  EntryView back() const { return (*this)[size() - 1]; }
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

  // Appends an entry holding these values (a test's hand-made index).
  void push_back(const EntryValues& v);

  // ---- filling, for the scanner ----
  // Room for about this many entries and name bytes without growing.
  void reserve(std::size_t entries, std::size_t nameBytes);
  // A new last entry with this name; its values are filled through the rest.
  PackedEntry& add(std::string_view name);
  // Drops the last entry, its rows and its names.
  void pop_back();
  PackedEntry& packed(std::size_t i) { return entries_[i]; }
  // Sets the values of entry i, the row made when first set.
  void setPlacement(std::size_t i, const PlacementValues& v, NameRef modelName = {}) {
    row(placements_, entries_[i].placement) = {PackedPlacement(v), modelName};
  }
  void setLight(std::size_t i, const LightValues& v) { row(lights_, entries_[i].light) = PackedLight(v); }
  void setSound(std::size_t i, const SoundValues& v, NameRef soundFile = {}) {
    row(sounds_, entries_[i].sound) = {PackedSound(v), soundFile};
  }
  void setDefinition(std::size_t i, const DefinitionValues& v) {
    row(definitions_, entries_[i].definition) = PackedDefinition(v);
  }
  // The definition values entry i holds so far (none: all empty).
  DefinitionValues definition(std::size_t i) const {
    const std::int32_t at = entries_[i].definition;
    return at < 0 ? DefinitionValues{} : definitions_[static_cast<std::size_t>(at)].unpacked();
  }
  NameRef addName(std::string_view text);

  // The bytes its entries, rows and names take (room reserved but unused,
  // which the system does not give pages until it is written, left out).
  std::size_t storedBytes() const;

 private:
  friend class EntryView;
  std::vector<PackedEntry> entries_;
  std::vector<PlacementRow> placements_;
  std::vector<PackedLight> lights_;
  std::vector<SoundRow> sounds_;
  std::vector<PackedDefinition> definitions_;
  std::string names_;

  std::string_view text(NameRef r) const { return {names_.data() + r.off, r.len}; }
  template <class Row>
  static Row& row(std::vector<Row>& rows, std::int32_t& at) {
    if (at < 0) {
      at = static_cast<std::int32_t>(rows.size());
      rows.emplace_back();
    }
    return rows[static_cast<std::size_t>(at)];
  }
};

inline EntryView::EntryView(const EntryTable& table, std::size_t i) : t_(&table), e_(&table.entries_[i]) {}
inline std::string_view EntryView::name() const { return t_->text(e_->name); }

template <auto M>
MemberValue<M> EntryView::placed() const {
  return e_->placement < 0 ? MemberValue<M>{} : t_->placements_[static_cast<std::size_t>(e_->placement)].values.get<M>();
}
template <auto M>
MemberValue<M> EntryView::lit() const {
  return e_->light < 0 ? MemberValue<M>{} : t_->lights_[static_cast<std::size_t>(e_->light)].get<M>();
}
template <auto M>
MemberValue<M> EntryView::heard() const {
  return e_->sound < 0 ? MemberValue<M>{} : t_->sounds_[static_cast<std::size_t>(e_->sound)].values.get<M>();
}
template <auto M>
MemberValue<M> EntryView::defined() const {
  return e_->definition < 0 ? MemberValue<M>{} : t_->definitions_[static_cast<std::size_t>(e_->definition)].get<M>();
}

}  // namespace okn
