// The record layouts round trip: what the index loads the save stores back
// byte for byte, and what the insert writer puts into a new object the index
// reads back, layout by layout and field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <type_traits>

#include "fixtures/insert_requests.h"
#include "fixtures/scene_builder.h"
#include "fixtures/scene_probe.h"
#include "insertion/insert_writer.h"
#include "scene/record_layouts.h"

using namespace okn;
using K = InsertKind;

namespace {

// Calls f with every layout; their records differ in type.
template <class F>
void forEachLayout(F&& f) {
  f(kPosition), f(kRotation), f(kScale), f(kLightColour), f(kLightPower), f(kLightValue);
  f(kSoundType), f(kSoundVal1), f(kSoundVal23), f(kSoundVal45), f(kThingData), f(kHumanData);
}

// The chunk layouts with their loaders.
template <class F>
void forEachChunkLayout(F&& f) {
  f(kPosition, loadChunk<kPosition>), f(kRotation, loadChunk<kRotation>), f(kScale, loadChunk<kScale>);
  f(kLightColour, loadChunk<kLightColour>), f(kLightPower, loadChunk<kLightPower>);
  f(kLightValue, loadChunk<kLightValue>), f(kSoundType, loadChunk<kSoundType>);
  f(kSoundVal1, loadChunk<kSoundVal1>), f(kSoundVal23, loadChunk<kSoundVal23>);
  f(kSoundVal45, loadChunk<kSoundVal45>);
}

template <class R>
std::optional<double> valueOf(const EntryValues& e, const Field<R>& f) {
  return std::visit(
      [&](auto member) -> std::optional<double> {
        if (auto v = e.*member) return static_cast<double>(*v);
        return std::nullopt;
      },
      f.value);
}

// The value the index shows for the field, through the entry's accessors.
template <class R>
std::optional<double> shownValue(EntryView e, const Field<R>& f) {
  return valueOf(e.values(), f);
}

template <class R>
void setValue(EntryValues& e, const Field<R>& f, double v) {
  std::visit(
      [&](auto member) {
        using T = typename std::remove_reference_t<decltype(e.*member)>::value_type;
        e.*member = static_cast<T>(v);
      },
      f.value);
}

// A value per field that shows a field written at another's place: distinct,
// negative where the type allows, and whole bytes for the byte fields.
template <class R>
double sampleValue(const Field<R>& f, std::size_t k) {
  switch (f.type) {
    case FieldType::F32: return 1.25 + static_cast<double>(k);
    case FieldType::I32: return -3.0 - static_cast<double>(k);
    default: return 0x40 + static_cast<double>(k);
  }
}

constexpr std::size_t kLead = 8;  // the record does not start the image

}  // namespace

TEST(RecordLayouts, LoadThenStoreGivesTheSameBytes) {
  forEachLayout([](const auto& layout) {
    const auto* l = &layout;
    SCOPED_TRACE(std::string(l->name));
    const std::size_t extent = l->extent;
    // Fields lie inside the extent and never overlap.
    std::vector<int> owner(extent, -1);
    for (std::size_t k = 0; k < l->fields.size(); ++k)
      for (std::size_t b = 0; b < fieldWidth(l->fields[k].type); ++b) {
        EXPECT_EQ(owner[l->fields[k].offset + b], -1) << l->fields[k].name << " overlaps";
        owner[l->fields[k].offset + b] = static_cast<int>(k);
      }

    EntryValues written;
    for (std::size_t k = 0; k < l->fields.size(); ++k) setValue(written, l->fields[k], sampleValue(l->fields[k], k));
    Bytes image(kLead + extent + 4, 0xA5);
    putFields(image, kLead, *l, written);
    for (std::size_t b = 0; b < extent; ++b) {
      if (owner[b] < 0) {
        EXPECT_EQ(image[kLead + b], 0xA5) << "byte " << b << " belongs to no field";
      }
    }

    EntryValues loaded;
    loadFields(image, kLead, kLead + extent, *l, loaded);
    Bytes scrambled = image;
    for (const auto& f : l->fields) {
      SCOPED_TRACE(std::string(f.name));
      EXPECT_EQ(valueOf(loaded, f), valueOf(written, f));
      if (!f.position) continue;
      // The recorded position plus the field's distance from it is the field.
      ASSERT_TRUE(loaded.*f.position);
      std::size_t at = toOffset(*(loaded.*f.position));
      EXPECT_LE(kLead, at);
      EXPECT_LE(at - kLead, f.offset);
      for (std::size_t b = 0; b < fieldWidth(f.type); ++b) scrambled[kLead + f.offset + b] ^= 0xFF;
    }
    storeFields(scrambled, *l, loaded);
    EXPECT_EQ(scrambled, image) << "store puts back what load read";
  });
}

// A record cut short: a field is loaded only when the body holds it and every
// field that shares its position (a human's behaviour needs the model number
// byte 4 later); a chunk is loaded whole or not at all.
TEST(RecordLayouts, ShortRecordsLoadOnlyWhatTheyHold) {
  forEachLayout([](const auto& layout) {
    const auto* l = &layout;
    SCOPED_TRACE(std::string(l->name));
    const std::size_t extent = l->extent;
    Bytes image(kLead + extent, 0);
    for (std::size_t cut = 0; cut <= extent; ++cut) {
      EntryValues e;
      loadFields(image, kLead, kLead + cut, *l, e);
      for (const auto& f : l->fields) {
        bool groupFits = true;
        for (const auto& g : l->fields)
          if (&g == &f || (f.position && g.position == f.position)) groupFits &= g.offset + fieldWidth(g.type) <= cut;
        EXPECT_EQ(valueOf(e, f).has_value(), groupFits) << f.name << " with " << cut << " bytes";
      }
    }
  });
  // A chunk is loaded whole or not at all, and as the field-by-field reading
  // loads its body.
  forEachChunkLayout([](const auto& layout, auto load) {
    const auto* l = &layout;
    SCOPED_TRACE(std::string(l->name));
    for (std::size_t size : {l->extent - 1, l->extent}) {
      Bytes body(size);
      for (std::size_t k = 0; k < size; ++k) body[k] = static_cast<std::uint8_t>(7 * k + 3);
      Bytes image(kLead, 0);
      Bytes chunk = makeChunk(0x1234, body);
      image.insert(image.end(), chunk.begin(), chunk.end());
      EntryValues e, byFields;
      bool whole = size == l->extent;
      EXPECT_EQ(load(image, readChunk(image, kLead, image.size()), e), whole);
      if (whole) loadFields(image, kLead + kHeader, image.size(), *l, byFields);
      for (const auto& f : l->fields) {
        EXPECT_EQ(valueOf(e, f).has_value(), whole) << f.name;
        EXPECT_EQ(valueOf(e, f), valueOf(byFields, f)) << f.name;
        if (f.position) {
          EXPECT_EQ(e.*f.position, byFields.*f.position) << f.name;
        }
      }
    }
  });
  EntryValues human;
  loadFields(Bytes(kLead + 5, 0), kLead, kLead + 5, kHumanData, human);
  EXPECT_FALSE(human.humanBehaviour);
  EXPECT_FALSE(human.humanBehaviourPos);
}

// The insert writer's bytes read back through the index give the values it
// was asked to write; values stored over them at the recorded positions read
// back as well.
TEST(RecordLayouts, InsertedValuesReadBackAndStoreBack) {
  struct Case {
    K kind;
    std::function<void(InsertRequest&)> fill;
    std::vector<std::string_view> layouts;  // by name
    std::map<std::string, double> expected;
  };
  const std::map<std::string, double> transform = {{"posX", 1},    {"posY", 2},    {"posZ", 3},     {"rotB", 0.5},
                                                   {"rotC", 0.25}, {"rotA", -30}, {"rotD", 0.75}, {"scaleX", 4},
                                                   {"scaleY", 5},  {"scaleZ", 6}};
  auto with = [&](std::map<std::string, double> more, bool rotation = true) {
    for (const auto& [name, v] : transform)
      if (rotation || name.rfind("rot", 0) != 0) more.emplace(name, v);
    return more;
  };
  const std::vector<std::string_view> transformLayouts = {kPosition.name, kRotation.name, kScale.name};
  auto plus = [&](std::vector<std::string_view> more) {
    more.insert(more.begin(), transformLayouts.begin(), transformLayouts.end());
    return more;
  };
  std::vector<Case> cases = {
      {K::Human,
       [](InsertRequest& r) {
         r.humanBehaviour = 128, r.humanSex = "30", r.humanAggression = "0.25", r.humanWeight = "95";
       },
       plus({kHumanData.name}),
       with({{"humanBehaviour", 128}, {"humanSex", 30}, {"humanAggression", 0.25}, {"weight", 95}})},
      {K::Things, [](InsertRequest& r) { r.thingWeight = "12.5", r.thingSound = 6; }, plus({kThingData.name}),
       with({{"weight", 12.5}, {"thingSound", 6}})},
      {K::Light,
       [](InsertRequest& r) {
         r.lightPower = "2.5", r.lightR = "255", r.lightG = "127.5", r.lightB = "0", r.lightType2 = true;
       },
       {kPosition.name, kScale.name, kLightColour.name, kLightPower.name, kLightValue.name},
       with({{"lightR", 1}, {"lightG", 0.5}, {"lightB", 0}, {"lightPower", 2.5}, {"lightValue", 2}}, false)},
      {K::Sound, [](InsertRequest& r) { r.soundMode = 3, r.soundVolume = "0.75", r.soundDistance = "120"; },
       plus({kSoundType.name, kSoundVal1.name, kSoundVal45.name}),
       with({{"soundType", 3}, {"soundVal1", 0.75}, {"soundVal4", 40}, {"soundVal5", 120}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kindWord(c.kind)));
    InsertRequest r = fixture::insertRequest(c.kind, "Fresh");
    r.posX = "1", r.posY = "2", r.posZ = "3", r.scaleX = "4", r.scaleY = "5", r.scaleZ = "6";
    r.horizontalSin = "0.5", r.horizontalCos = "0.25", r.verticalDegrees = "-30", r.verticalCos = "0.75";
    c.fill(r);
    Bytes image = insertObject(fixture::sampleScene(), buildIndex(fixture::sampleScene()), r).image;
    SceneIndex idx = buildIndex(image);
    EntryValues e = idx.entries[fixture::entryNamed(idx, "Fresh")].values();
    // Calls f with each layout the case names.
    auto eachLayout = [&](auto f) {
      forEachLayout([&](const auto& l) {
        if (std::find(c.layouts.begin(), c.layouts.end(), l.name) != c.layouts.end()) f(l);
      });
    };
    std::size_t checked = 0;
    eachLayout([&](const auto& l) {
      for (const auto& f : l.fields) {
        auto want = c.expected.find(std::string(f.name));
        ASSERT_NE(want, c.expected.end()) << f.name << " has no expected value";
        EXPECT_EQ(valueOf(e, f), want->second) << f.name;
        ++checked;
        if (f.position) setValue(e, f, want->second + 1);
      }
    });
    EXPECT_EQ(checked, c.expected.size()) << "every expected value belongs to a layout";

    eachLayout([&](const auto& l) { storeFields(image, l, e); });
    idx = buildIndex(image);
    EntryView back = idx.entries[fixture::entryNamed(idx, "Fresh")];
    eachLayout([&](const auto& l) {
      for (const auto& f : l.fields) EXPECT_EQ(shownValue(back, f), valueOf(e, f)) << f.name << " stored back";
    });
  }
}
