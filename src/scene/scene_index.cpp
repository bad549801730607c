#include "scene/scene_index.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "scene/chunk.h"
#include "scene/name_table.h"
#include "scene/record_layouts.h"
#include "scene/script_layout.h"

namespace okn {
namespace {

std::uint32_t pos(std::size_t offset) { return toPosition(offset); }

// Counts progress the way the rebuild shows it: one step each time the scan
// passes the next multiple of `step`, values above 51 are not shown.
struct ProgressCounter {
  const IndexProgress& cb;
  int progressStep = 0;
  std::size_t base = 0, step = 1;
  void start(std::size_t from, std::size_t width, std::size_t parts) {
    base = from;
    step = std::max<std::size_t>(1, width / parts);
  }
  void at(std::size_t offset) {
    while (progressStep < 52 && offset > base + progressStep * step) {
      if (cb.step) cb.step(progressStep);
      ++progressStep;
    }
  }
};

class Scanner {
 public:
  Scanner(const Bytes& b, const IndexProgress& p) : b_(b), progress_{p} {}

  SceneIndex run() {
    idx_.openFileLen = static_cast<std::uint32_t>(b_.size());
    // An object takes at least 30 bytes; reserving avoids moving the entries.
    idx_.entries.reserve(b_.size() / 64, b_.size() / 16);
    firstByName_.reserve(b_.size() / 128);
    try {
      scan();
    } catch (const std::exception& e) {
      idx_.problem = e.what();
    }
    finish();
    return std::move(idx_);
  }

 private:
  const Bytes& b_;
  ProgressCounter progress_;
  SceneIndex idx_;
  bool merkeSet_ = false;
  int definitionsRead_ = 0;
  FirstByName firstByName_{idx_.entries};
  std::vector<ChunkRef> kids_;  // reused for every definition
  // The light and sound values of the object being read.
  std::optional<LightValues> light_;
  std::optional<SoundValues> sound_;
  NameRef soundFile_;

  void scan() {
    if (b_.empty()) throw FormatError("the file is empty");
    if (b_.size() < kHeader) throw FormatError("the file is too short for a root chunk (" + std::to_string(b_.size()) + " bytes)");
    std::uint32_t rootLen = readU32(b_, kRootLenField);
    if (rootLen > b_.size())
      throw FormatError("root length " + std::to_string(rootLen) + " is past the end of the file (" +
                        std::to_string(b_.size()) + " bytes) at position 3");
    if (rootLen < kHeader) throw FormatError("root length " + std::to_string(rootLen) + " (below 6) at position 3");
    // The sections are found by walking the root's children: a byte search
    // could match inside the data of the chunks before them.
    progress_.start(0, b_.size(), 25);
    bool objectsSeen = false;
    forEachChild(b_, kHeader, rootLen, [&](const ChunkRef& c) {
      if (!objectsSeen) {
        if (c.id != id::ObjectSection) return;
        objectsSeen = true;
        scanObjects(c);
        progress_.start(c.end(), b_.size() - c.end(), 30);
        progress_.progressStep = std::min(progress_.progressStep, 51);
      } else if (c.id == id::DefinitionSection) {
        scanDefinitions(c);
      } else if (c.id == id::ScriptSection) {
        scanScripts(c);
      }
    });
    if (!objectsSeen) throw FormatError("no object section (0x4000) in the root chunk");
  }

  // An entry is added to the table and leaves it again unless it is kept:
  // an object whose reading fails gives no entry.
  class NewEntry {
   public:
    NewEntry(EntryTable& table, std::string_view name) : table_(table), i_(table.size()) { table.add(name); }
    ~NewEntry() {
      if (!kept_) table_.pop_back();
    }
    NewEntry(const NewEntry&) = delete;
    NewEntry& operator=(const NewEntry&) = delete;
    std::size_t index() const { return i_; }
    void keep() { kept_ = true; }

   private:
    EntryTable& table_;
    std::size_t i_;
    bool kept_ = false;
  };

  void keepEntry(NewEntry& e, std::string_view nameInImage, std::uint32_t hash) {
    firstByName_.add(nameInImage, hash, static_cast<int>(e.index()));
    e.keep();
  }

  // ---- objects ----
  void scanObjects(const ChunkRef& section) {
    idx_.ModelLenPos = pos(section.lenField());
    forEachChild(b_, section.body(), section.end(), [&](const ChunkRef& obj) {
      progress_.at(obj.off);
      if (obj.id == id::Object) scanObject(obj);
    });
  }

  // An object without a name, or without a position right behind its name
  // (unless it has no type chunk), gives no entry. Its children are walked
  // once: the values are read as the walk passes them, and a malformed child
  // ends the scan (the entry begun is dropped again).
  void scanObject(const ChunkRef& obj) {
    ChildCursor kids(b_, obj.body(), obj.end());
    ChunkRef c;
    if (!kids.next(c)) return endOfObject(kids, obj);
    const bool noData = c.id != id::ObjectType;
    std::uint8_t kind = 255;
    if (!noData && c.len > kHeader) {
      std::uint8_t type = b_[c.body()];
      if (type == 2 || type == 4) kind = type;
    }
    while (c.id != id::Name)
      if (!kids.next(c)) return endOfObject(kids, obj);
    std::string_view nameInImage = nameView(b_, c);
    // The position chunk must follow the name directly, exactly as long as
    // its three floats (length 18).
    const bool placed = !noData && kids.next(c) && c.id == id::Position && c.len == kHeader + kPosition.extent;
    if (!noData && !placed) {
      endOfObject(kids, obj);
      return reportName(nameInImage);
    }
    const std::uint32_t hash = firstByName_.prepare(nameInImage);
    EntryTable& table = idx_.entries;
    NewEntry entry(table, nameInImage);
    const std::size_t i = entry.index();
    PackedEntry& e = table.packed(i);
    e.entryChunkPos = pos(obj.off);
    e.noDataFlag = noData;
    e.objectKind = kind;
    if (noData) {
      endOfObject(kids, obj);
      reportName(nameInImage);
      LightValues light;
      light.lightPower = 2.0f;
      light.lightR = light.lightG = light.lightB = 0.5f;
      table.setLight(i, light);
      return keepEntry(entry, nameInImage, hash);
    }
    PlacementValues place;
    loadChunk<kPosition>(b_, c, place);
    // The rest of the object: everything behind the position but the first
    // rotation and scale chunks, wherever they stand.
    const std::size_t restFrom = kids.at();
    std::size_t modelAt = 0;  // the first model chunk; no chunk of an object starts at 0
    light_.reset();
    sound_.reset();
    soundFile_ = {};
    while (kids.next(c)) {
      if (c.id == id::Rotation && !place.rotationDataPos && loadChunk<kRotation>(b_, c, place)) continue;
      if (c.id == id::Scale && !place.scaleDataPos && loadChunk<kScale>(b_, c, place)) continue;
      if (c.id == id::ModelFile && !modelAt) modelAt = c.off;
      readLightOrSoundChunk(kind, c);
    }
    endOfObject(kids, obj);
    reportName(nameInImage);
    NameRef modelName;
    if (modelAt) {
      const ChunkRef model = readChunk(b_, modelAt, obj.end());
      if (mentionsModelFile(model, restFrom, obj.end(), place)) modelName = table.addName(nameView(b_, model));
    }
    table.setPlacement(i, place, modelName);
    if (light_) table.setLight(i, *light_);
    if (sound_) table.setSound(i, *sound_, soundFile_);
    keepEntry(entry, nameInImage, hash);
  }

  // Walks the object's children left; a malformed one ends the scan with
  // the message that names it.
  void endOfObject(ChildCursor& kids, const ChunkRef& obj) {
    if (!kids.skipRest()) children(b_, obj.body(), obj.end());  // throws the message
  }

  void reportName(std::string_view name) {
    if (progress_.cb.nameRead) progress_.cb.nameRead(name, definitionsRead_);
  }

  bool contains(std::size_t from, std::size_t to, std::string_view text) const {
    return from < to && findBytes(b_.data() + from, to - from, text.data(), text.size()) != nullptr;
  }

  // Whether the bytes of the rest of the object (the chunks from `from` to
  // `to` but the rotation and scale taken) hold the text ".i3d": only then
  // is a model name read. The model's own chunk, which usually holds it, is
  // looked at first.
  bool mentionsModelFile(const ChunkRef& model, std::size_t from, std::size_t to, const PlacementValues& place) const {
    if (contains(model.off, model.end(), ".i3d")) return true;
    auto taken = [&](const ChunkRef& c, const std::optional<std::uint32_t>& dataPos) {
      return dataPos && pos(c.body()) == *dataPos;
    };
    ChildCursor rest(b_, from, to);
    for (ChunkRef c; rest.next(c);)
      if (!taken(c, place.rotationDataPos) && !taken(c, place.scaleDataPos) && contains(c.off, c.end(), ".i3d"))
        return true;
    return false;
  }

  // Values of lights and sounds: in files the game writes they stand in the
  // object itself; objects the editor inserts wrap them in 0x4040 and 0x4060.
  // The values are gathered for the object and kept in the table when it is
  // done; a light or sound chunk too short for its values still gives the
  // entry (empty) light or sound values.
  LightValues& light() { return light_ ? *light_ : light_.emplace(); }
  SoundValues& sound() { return sound_ ? *sound_ : sound_.emplace(); }

  void readLightOrSoundChunk(std::uint8_t kind, const ChunkRef& c) {
    switch (c.id) {
      case id::LightColour: loadChunk<kLightColour>(b_, c, light()); break;
      case id::LightPower: loadChunk<kLightPower>(b_, c, light()); break;
      case id::LightValue: loadChunk<kLightValue>(b_, c, light()); break;
      case id::LightBlock:
        forEachNested(c, 0, [&](const ChunkRef& k) { readLightOrSoundChunk(kind, k); });
        break;
      default:
        if (kind == 4) readSound(c);
    }
  }

  void readSound(const ChunkRef& c) {
    switch (c.id) {
      case id::SoundBlock: {
        // The file name is a nested name chunk; further sound chunks may follow it.
        if (c.len < kHeader * 2) break;
        ChunkRef name = readChunk(b_, c.body(), c.end());
        soundFile_ = idx_.entries.addName(nameView(b_, name));
        sound().soundFilePos = pos(name.body());
        forEachNested(c, name.len, [&](const ChunkRef& k) { readSound(k); });
        break;
      }
      case id::SoundType: loadChunk<kSoundType>(b_, c, sound()); break;
      case id::SoundVal1: loadChunk<kSoundVal1>(b_, c, sound()); break;
      case id::SoundVal23: loadChunk<kSoundVal23>(b_, c, sound()); break;
      case id::SoundVal45: loadChunk<kSoundVal45>(b_, c, sound()); break;
      default:
        break;
    }
  }

  // Visits the chunks inside a light or sound block after `skip` body bytes,
  // when the rest of its body parses as chunks (a plain 4-byte 0x4040 does not).
  template <class F>
  void forEachNested(const ChunkRef& c, std::size_t skip, F&& visit) {
    const std::size_t from = c.body() + skip;
    if (from >= c.end() || !parsesAsChunks(b_, from, c.end())) return;
    forEachChild(b_, from, c.end(), visit);
  }

  // ---- definitions ----
  void scanDefinitions(const ChunkRef& section) {
    idx_.GesamtLängeScriptPos = pos(section.lenField());
    idx_.definitionSectionLen = section.len;
    forEachChild(b_, section.body(), section.end(), [&](const ChunkRef& def) {
      progress_.at(def.off);
      if (def.id == id::Definition) scanDefinition(def);
    });
  }

  std::optional<int> matchEntry(std::string_view defName) const {
    std::optional<int> best;
    auto consider = [&](std::string_view key) {
      std::optional<int> found = firstByName_.find(key);
      if (found && (!best || *found < *best)) best = found;
    };
    consider(defName);
    if (auto stem = definitionStem(defName)) consider(*stem);
    return best;
  }

  void scanDefinition(const ChunkRef& def) {
    std::string_view defName;
    int kind = 0;
    // A malformed child ends the scan before any child of the definition is
    // taken; the children are read into the scanner's own list.
    std::vector<ChunkRef>& kids = kids_;
    if (!tryChildren(b_, def.body(), def.end(), kids)) children(b_, def.body(), def.end());  // throws the message
    for (const ChunkRef& c : kids) {
      if (c.id == id::DefinitionName) {
        defName = nameView(b_, c);
        ++definitionsRead_;
        if (progress_.cb.nameRead) progress_.cb.nameRead(defName, definitionsRead_);
      } else if (c.id == id::DefinitionKind) {
        if (c.len > kHeader) kind = b_[c.body()];
      } else if (c.id == id::DefinitionData) {
        if (auto i = matchEntry(defName)) recordDefinition(static_cast<std::size_t>(*i), def, c, kind);
      }
    }
  }

  void recordDefinition(std::size_t i, const ChunkRef& def, const ChunkRef& data, int kind) {
    EntryTable& table = idx_.entries;
    PackedEntry& e = table.packed(i);
    if (kind == 6) {
      e.objectKind = 6;
      DefinitionValues d = table.definition(i);
      d.entryMaterial = materialOf(data);
      table.setDefinition(i, d);
      e.scriptChunkPos = pos(def.off);
    } else if (kind == 35) {
      e.objectKind = 35;
      e.scriptChunkPos = pos(def.off);
      DefinitionValues d = table.definition(i);
      loadFields(b_, data.body(), data.end(), kThingData, d);
      table.setDefinition(i, d);
    } else if (kind == 27) {
      e.objectKind = 27;
      e.scriptChunkPos = pos(def.off);
      DefinitionValues d = table.definition(i);
      loadFields(b_, data.body(), data.end(), kHumanData, d);
      table.setDefinition(i, d);
    } else if (kind == 4) {
      e.objectKind = 4;
      e.scriptChunkPos = pos(def.off);
    }
    if (auto q = embeddedScript(data)) {
      e.scriptTextPos = pos(*q + 5);
      e.scriptChunkPos = pos(def.off);
      e.objectChunkPos = pos(data.off);
      e.checked = true;
      e.objectKind = static_cast<std::uint8_t>(kind);
    }
  }

  std::uint8_t materialOf(const ChunkRef& data) const {
    std::uint8_t m = 1;
    if (contains(data.body(), data.end(), "brass")) m = 2;
    if (contains(data.body(), data.end(), "glass")) m = 3;
    return m;
  }

  // Offset of the marker 01 00 00 00 00 of the first embedded script: it is
  // followed by a u32 text length and a text that lies inside the data and
  // starts with four printable bytes or with CR LF.
  std::optional<std::size_t> embeddedScript(const ChunkRef& data) const {
    static const std::uint8_t marker[5] = {1, 0, 0, 0, 0};
    const std::uint8_t* base = b_.data();
    const std::size_t end = data.end();
    for (std::size_t q = data.body(); q + 9 <= end; ++q) {
      // The marker may start up to 9 bytes before the end: length and text follow it.
      const std::uint8_t* hit = findBytes(base + q, end - q - 4, marker, sizeof marker);
      if (!hit) return std::nullopt;
      q = static_cast<std::size_t>(hit - base);
      if (q + 9 > end) return std::nullopt;
      std::uint32_t len = readU32(b_, q + 5);
      std::size_t text = q + 9;
      if (len > end - text) continue;
      if (startsLikeEmbeddedScript(&b_[text], len)) return q;
    }
    return std::nullopt;
  }

  // ---- scripts ----
  void scanScripts(const ChunkRef& section) {
    idx_.scriptSectionLenPos = pos(section.lenField());
    if (!merkeSet_) {
      idx_.MerkePosGameInit = static_cast<int>(idx_.entries.size());
      merkeSet_ = true;
    }
    forEachChild(b_, section.body(), section.end(), [&](const ChunkRef& s) {
      progress_.at(s.off);
      if (s.id == id::Script) scanScript(s);
    });
  }

  void scanScript(const ChunkRef& s) {
    std::optional<ScriptLayout> layout = scriptLayout(b_, s);
    if (!layout) {
      // One unreadable script must not hide the scripts behind it.
      idx_.skipped.push_back("script chunk without a readable name and text length" + atPosition(s.off));
      return;
    }
    std::string_view name = layout->name;
    if (name.find("GameInitEnd") != std::string_view::npos) name = "GameInitEnd";
    if (progress_.cb.nameRead) progress_.cb.nameRead(name, definitionsRead_);
    NewEntry entry(idx_.entries, name);
    PackedEntry& e = idx_.entries.packed(entry.index());
    e.checked = true;
    e.scriptChunkPos = pos(s.off);
    e.scriptTextPos = pos(layout->textLenOff);
    keepEntry(entry, name, firstByName_.prepare(name));
  }

  void finish() {
    if (!merkeSet_) idx_.MerkePosGameInit = static_cast<int>(idx_.entries.size()) + 1;
    idx_.entryCount = static_cast<int>(idx_.entries.size());
    for (int i = 0; i < idx_.entryCount; ++i)
      (idx_.entries.packed(static_cast<std::size_t>(i)).checked ? idx_.scriptListMap : idx_.thingListMap).push_back(i);
  }
};

}  // namespace

std::string_view listedName(std::string_view name) {
  constexpr std::size_t kNameChunkCap = 50, kCutTo = 8;
  return name.size() + kHeader + 1 > kNameChunkCap ? name.substr(0, kCutTo) : name;
}

std::optional<std::string_view> definitionStem(std::string_view definitionName) {
  auto dot = definitionName.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return definitionName.substr(0, dot);
}

SceneIndex buildIndex(const Bytes& image, const IndexProgress& progress) {
  return Scanner(image, progress).run();
}

}  // namespace okn
