/*
 * Checks and writes the values of one entry or of the scene header. moreTexts turns a stored value
 * into one text per part. saveMoreValues first runs every change through plan, which may throw a
 * Refusal. Only then does it copy the image and overwrite the differing bytes in place. A loop
 * switch is applied last, because it inserts or removes a chunk. moreValuesEdit and withMoreValues
 * wrap this save as a SceneEdit that runs against the index current at run time.
 */
#include "properties/more_values_save.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/refusal.h"
#include "properties/number_text.h"
#include "properties/panel_fields.h"
#include "scene/chunk.h"

namespace okn::props {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares bits, not values: 0.0 and -0.0 count as different, and a NaN counts as equal to itself,
// so a NaN kept unchanged is never rewritten.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string hexText(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(v));
  return buf;
}

std::string caption(const MoreField& f) { return std::string(f.label); }

// Four hex digits with leading zeros: chunk 0x22 shows as "0x0022". The buffer holds at most
// "0xFFFF" and its terminator.
std::string idText(std::uint16_t chunk) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(chunk));
  return buf;
}

// A whole number of 0 to 2^32 - 1, in decimal or, after "0x", in hexadecimal.
std::optional<std::uint32_t> wholeValue(std::string text) {
  // An all-blank text becomes empty here. The second erase then gets npos + 1 = 0 and leaves it
  // empty, so numericValue refuses it.
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // At most eight hex digits after the prefix, so the value always fits 32 bits. A bare "0x" has
    // size 2, skips this branch and is refused by numericValue.
    if (text.size() > 10 || text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
      return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(text.substr(2), nullptr, 16));
  }
  auto v = numericValue(text);
  // Decimal input accepts any numeric form with a whole value: "1e3" gives 1000, while "2.5", "-1"
  // and "4294967296" are refused.
  if (!v || *v != std::trunc(*v) || *v < 0 || *v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

// Choices 1, 2 and 4 give "Value 1, 2 or 4"; a single choice gives "Value 1".
std::string listedValues(const MoreField& f) {
  std::string s = "Value ";
  for (std::size_t k = 0; k < f.choices.size(); ++k) {
    if (k > 0) s += k + 1 == f.choices.size() ? " or " : ", ";
    s += std::to_string(f.choices[k].value);
  }
  return s;
}

// The new value of a change: checked, with the stored value kept where the
// text is the one shown.
struct Planned {
  // Points into kMoreFields; saveMoreValues recovers the field's index from it by pointer
  // difference.
  const MoreField* field;
  MoreValue value;  // the new value at the stored position
};

float checkedFloat(const MoreField& f, const std::string& text, const std::string& shown, float stored,
                   MoreUnits units) {
  // An untouched text returns the stored bits exactly, so a radians value shown in degrees is not
  // moved by the round trip.
  if (text == shown) return stored;
  auto d = numericValue(text);
  if (!d) throw Refusal("Put numeric", caption(f), "A number is needed here; infinity and \"not a number\" are not.");
  bool degrees = units == MoreUnits::Shown && f.unit == MoreUnit::Radians;
  auto v = singleValue(text);
  if (!v) throw Refusal("Value too large", caption(f), "The number does not fit the 32-bit float the file stores.");
  // Degrees are converted from the double reading, not from the float one: "90" becomes 90 * pi /
  // 180 rounded once to float. The singleValue fit check still applies to the degree text.
  float value = degrees ? static_cast<float>(*d * kPi / 180.0) : *v;
  if (f.rule == MoreRule::NotNegative && value < 0)
    throw Refusal("Value 0 or more", caption(f), "A radius or distance cannot be negative.");
  return value;
}

Planned plan(const MoreField& f, const MoreValue& stored, const std::vector<std::string>& parts, MoreUnits units) {
  // The expected texts use the same units as the change, so the part count matches: a three-part
  // float needs "1,2,3".
  const std::vector<std::string> shown = moreTexts(f, stored, units);
  if (parts.size() != shown.size())
    throw Refusal("Put " + std::to_string(shown.size()) + " numbers separated by commas", caption(f),
                  "This value has " + std::to_string(shown.size()) + " parts: " + std::string(f.label) + ".");
  // Starting from the stored value keeps its position and every part this switch leaves alone.
  Planned p{&f, stored};
  switch (f.type) {
    case MoreType::F32:
      for (std::size_t c = 0; c < f.count; ++c)
        p.value.floats[c] = checkedFloat(f, parts[c], shown[c], stored.floats[c], units);
      break;
    case MoreType::U32: {
      auto v = wholeValue(parts[0]);
      if (!v)
        throw Refusal("Put a whole number 0 ... 4294967295", caption(f),
                      "Give a number in decimal, or in hexadecimal after \"0x\".");
      bool listed = std::any_of(f.choices.begin(), f.choices.end(), [&](const MoreChoice& c) { return c.value == *v; });
      // An unlisted number is accepted only when it equals the stored one, so resubmitting the
      // file's own value passes.
      if (f.rule == MoreRule::Listed && !listed && *v != stored.number)
        throw Refusal(listedValues(f), caption(f),
                      "Only the listed types can be chosen; a number the file holds already is kept as it is.");
      p.value.number = *v;
      break;
    }
    case MoreType::Text:
      // An identical text passes and changes nothing; any other text is refused.
      if (parts[0] != stored.text)
        throw Refusal("The sector cannot be changed here", caption(f),
                      "It is stored as a text of its own length, which a change in place cannot alter.");
      break;
    case MoreType::Present: {
      const std::string& t = parts[0];
      if (t == "true" || t == "1" || t == "on")
        p.value.present = true;
      else if (t == "false" || t == "0" || t == "off")
        p.value.present = false;
      else
        throw Refusal("Put true or false", caption(f), "The loop is on (true) or off (false).");
      break;
    }
  }
  return p;
}

// Writes the parts of a value that differ from the stored ones.
void writeInPlace(Bytes& b, const Planned& p, const MoreValue& stored) {
  // Float parts lie consecutively, four bytes apart, from the recorded position. Text and Present
  // values are never written here.
  std::size_t at = toOffset(p.value.pos);
  if (p.field->type == MoreType::F32) {
    for (std::size_t c = 0; c < p.field->count; ++c)
      if (!sameBits(p.value.floats[c], stored.floats[c])) writeF32(b, at + 4 * c, p.value.floats[c]);
  } else if (p.field->type == MoreType::U32 && p.value.number != stored.number) {
    writeU32(b, at, p.value.number);
  }
}

// Turns the loop on (an empty 0x4066 chunk before the recorded chunk) or off
// (that chunk taken out), correcting every enclosing length.
void switchLoop(Bytes& b, const MoreValue& stored, bool on) {
  // The recorded position is where the loop chunk sits when the loop is on. Turning it on inserts
  // the new empty chunk at that same offset, ahead of whatever chunk is there.
  std::size_t q = toOffset(stored.pos);
  ChunkRef there = readChunk(b, q, b.size());
  if (on) {
    spliceInsert(b, q, makeChunk(id::SoundLoop, {}), enclosingLengthFields(b, q));
  } else {
    if (there.id != id::SoundLoop)
      throw FormatError("no loop chunk (0x4066) where the index recorded it" + atPosition(q));
    spliceRemove(b, q, there.len, enclosingLengthFields(b, q, there.len));
  }
}

std::string editName(const SceneIndex& index, int i) {
  if (i == kSceneHeader) return "Save Scene header values";
  // An index outside the entries gives the name with an empty entry part.
  return "Save More values of " + (i >= 0 && i < static_cast<int>(index.entries.size()) ? std::string(index.entries[i].name()) : "");
}

}  // namespace

std::optional<MoreSet> moreSetOf(const Bytes& image, const SceneIndex& index, int i) {
  static_assert(kSceneHeader == -1, "the header's values are entry -1's");
  // An i below -1 gives nullopt without reading anything.
  return i >= kSceneHeader ? readMoreValues(image, index, i) : std::nullopt;
}

std::optional<MoreGroup> moreGroupOf(const Bytes& image, const SceneIndex& index, int i) {
  // The header gets the Header group whenever it carries any values. An entry also needs a light,
  // sound or human kind and at least one present field of that kind's group: a sound entry holding
  // only light fields gives nullopt.
  if (i == kSceneHeader) return moreSetOf(image, index, i) ? std::optional(MoreGroup::Header) : std::nullopt;
  const std::optional<MoreSet> set = moreSetOf(image, index, i);
  if (!set || i < 0 || i >= static_cast<int>(index.entries.size())) return std::nullopt;
  std::optional<MoreGroup> group;
  switch (panelKind(index.entries[i])) {
    case kLight: group = MoreGroup::Light; break;
    case kSound: group = MoreGroup::Sound; break;
    case kHuman: group = MoreGroup::Human; break;
    default: return std::nullopt;
  }
  for (std::size_t k = 0; k < kMoreFieldCount; ++k)
    if ((*set)[k] && kMoreFields[k].group == *group) return group;
  return std::nullopt;
}

std::vector<std::string> moreTexts(const MoreField& f, const MoreValue& v, MoreUnits units) {
  switch (f.type) {
    case MoreType::F32: {
      std::vector<std::string> out;
      for (std::size_t c = 0; c < f.count; ++c) {
        bool degrees = units == MoreUnits::Shown && f.unit == MoreUnit::Radians;
        // Shown units convert radians to degrees in double before rounding to float. Stored units
        // give the raw float's shortest text.
        out.push_back(shortestText(degrees ? static_cast<float>(v.floats[c] * 180.0 / kPi) : v.floats[c]));
      }
      return out;
    }
    case MoreType::U32:
      // A Hex field in Shown units reads like "0x6B"; in every other case it is plain decimal,
      // such as "107".
      return {units == MoreUnits::Shown && f.unit == MoreUnit::Hex ? hexText(v.number) : std::to_string(v.number)};
    case MoreType::Text: return {v.text};
    case MoreType::Present: return {v.present ? "true" : "false"};
  }
  return {};
}

std::vector<std::string> splitParts(const std::string& text) {
  // "1,,2" gives {"1", "", "2"} and "" gives {""}: always at least one part, with no trimming,
  // since the number readers trim blanks themselves.
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
    parts.push_back(text.substr(from, comma - from));
  parts.push_back(text.substr(from));
  return parts;
}

Bytes saveMoreValues(const Bytes& image, const SceneIndex& index, int i, const std::vector<MoreChange>& changes,
                     MoreUnits units) {
  // Positions come from the index, so an index made for other bytes would write in the wrong
  // places.
  if (index.openFileLen != image.size()) throw FormatError("the index does not describe these bytes");
  const std::optional<MoreSet> set = moreSetOf(image, index, i);
  std::vector<Planned> planned;
  for (const MoreChange& c : changes) {
    // Checked before kMoreFields is indexed with it.
    if (c.field >= kMoreFieldCount) throw Refusal("Unknown value", "More values");
    const MoreField& f = kMoreFields[c.field];
    if (!set || !(*set)[c.field])
      throw Refusal("No such value in the file", caption(f),
                    "The file holds no " + std::string(f.label) + " here (chunk " + idText(f.chunk) +
                        "), so there is nothing to change in place. Nothing was written.");
    planned.push_back(plan(f, *(*set)[c.field], c.parts, units));
  }
  // The image is copied only after every change has passed, so a refusal leaves no partial write.
  Bytes out = image;
  std::optional<bool> loop;
  for (const Planned& p : planned) {
    const MoreValue& stored = *(*set)[static_cast<std::size_t>(p.field - kMoreFields)];
    if (p.field->type == MoreType::Present) {
      // A loop set to its current state leaves loop empty and inserts or removes nothing.
      if (p.value.present != stored.present) loop = p.value.present;
    } else {
      writeInPlace(out, p, stored);
    }
  }
  // Last: the only change that moves the bytes behind it.
  if (loop) switchLoop(out, *(*set)[*moreFieldOf("soundLoop")], *loop);
  return out;
}

std::unique_ptr<SceneEdit> moreValuesEdit(const SceneIndex& index, int i, std::vector<MoreChange> changes,
                                          MoreUnits units) {
  // The index given here only supplies the undo name; the save uses the one passed at run time.
  return makeEdit(editName(index, i), [i, units, changes = std::move(changes)](const Bytes& image,
                                                                                const SceneIndex& at) {
    return EditResult{saveMoreValues(image, at, i, changes, units), i == kSceneHeader ? -1 : i};
  });
}

std::unique_ptr<SceneEdit> withMoreValues(std::unique_ptr<SceneEdit> values, int i, std::vector<MoreChange> changes,
                                          MoreUnits units) {
  if (changes.empty()) return values;
  // Held in a shared_ptr so the lambda that captures it stays copyable.
  std::shared_ptr<const SceneEdit> first(std::move(values));
  return makeEdit(first->name(), [first, i, units, changes = std::move(changes)](const Bytes& image,
                                                                                  const SceneIndex& at) {
    EditResult r = first->run(image, at);
    // saveMoreValues uses the positions in `at`, which stay valid only if the first edit moved no
    // bytes.
    if (r.image.size() != image.size()) throw FormatError("the values changed the file's length");
    r.image = saveMoreValues(r.image, at, i, changes, units);
    return r;
  });
}

}  // namespace okn::props
