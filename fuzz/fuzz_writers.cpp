// libFuzzer target: the writers on any scene. Each writer either refuses
// (Refusal, FormatError, OutOfBounds) with its input untouched, or returns a
// new image; when the fuzzed scene was sound, that image must be sound too.
// The package's scene block is spliced in, and a patch written, as the
// application does it.
// Anything else (a crash, a sanitizer report, a stray exception) is a fault.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "addin/patching.h"
#include "addin/scene_block.h"
#include "fixtures/insert_requests.h"
#include "insertion/insert_kinds.h"
#include "insertion/insert_writer.h"
#include "mainwindow/object_deletion.h"
#include "platform/refusal.h"
#include "properties/panel_fields.h"
#include "properties/property_save.h"
#include "racing/check_file.h"
#include "racing/track_points.h"
#include "racing/track_table.h"
#include "scene/bytes.h"
#include "scene/chunk.h"
#include "scene/scene_index.h"
#include "scene/structure_check.h"
#include "scripts/script_save.h"

namespace {

using okn::Bytes;

// Runs one writer (which takes the scene as a const reference, so a refusal
// leaves it as it was); a result must be sound when the input was.
void expectSoundOrRefused(bool soundInput, const std::function<Bytes()>& write) {
  try {
    Bytes out = write();
    if (soundInput && !okn::checkStructure(out).empty()) __builtin_trap();
  } catch (const okn::Refusal&) {
  } catch (const okn::FormatError&) {
  } catch (const okn::OutOfBounds&) {
  }
}

// A few entries spread over the index: the first, one in the middle, the last.
std::vector<int> someEntries(const okn::SceneIndex& idx) {
  int n = static_cast<int>(idx.entries.size());
  if (n == 0) return {};
  return {0, n / 2, n - 1};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes image(data, data + size);
  const okn::SceneIndex idx = okn::buildIndex(image);
  const bool sound = !idx.problem && okn::checkStructure(image).empty();

  for (int i : someEntries(idx)) {
    expectSoundOrRefused(sound, [&] { return okn::saveScript(image, idx, i, Bytes{'/', '/', 'x'}).image; });
    expectSoundOrRefused(sound, [&] { return okn::saveScript(image, idx, i, Bytes{}).image; });
    expectSoundOrRefused(sound, [&] {
      if (!okn::props::canSaveValues(idx, i)) throw okn::Refusal("no values", "");
      okn::props::PanelFields f = okn::props::fieldsFromEntry(idx.entries[static_cast<std::size_t>(i)]);
      Bytes out = okn::props::saveValues(image, idx, i, f).image;
      if (out.size() != image.size()) __builtin_trap();
      return out;
    });
    expectSoundOrRefused(sound, [&] { return okn::deleteEntry(image, idx, i).image; });
  }

  auto kind = static_cast<okn::InsertKind>(size % 11);
  expectSoundOrRefused(sound, [&] { return okn::insertObject(image, idx, okn::fixture::insertRequest(kind, "FuzzInserted")).image; });

  okn::TrackPointTable table{};
  okn::FillTrackTable(table);
  expectSoundOrRefused(sound, [&] {
    Bytes out = okn::CreateTrack1(image, table).image;
    if (out.size() != image.size()) __builtin_trap();
    return out;
  });

  okn::addin::SceneBlock block;
  block.blockName = "FuzzBlock";
  block.objectData = okn::makeChunk(okn::id::Object, okn::makeNameChunk(okn::id::Name, "FuzzBlock"));
  block.definitionData = okn::makeChunk(okn::id::Definition, okn::makeNameChunk(okn::id::DefinitionName, "FuzzBlock"));
  expectSoundOrRefused(sound, [&] { return okn::addin::insertSceneBlock(image, idx, block); });

  // A package's patch of the scene, keyed on bytes of the scene itself and
  // running to its end: found, written within the file or refused.
  if (size >= 8) {
    okn::addin::PatchEntry patch;
    auto middle = image.begin() + static_cast<std::ptrdiff_t>(size / 2);
    patch.key.assign(middle, middle + 4);
    patch.data.assign(image.end() - 8, image.end());
    Bytes patched = image;
    try {
      std::optional<std::size_t> at = okn::addin::findKey(patched, patch.key);
      if (!at) __builtin_trap();  // the key was taken from the scene
      okn::addin::writePatch(patched, *at, patch, "scene2.bin");
      if (patched.size() != image.size()) __builtin_trap();
    } catch (const okn::Refusal&) {
      if (patched != image) __builtin_trap();
    }
  }

  // Put Track writes the check file; the scene is only read.
  Bytes check(okn::kCheckMinSize, 0);
  okn::writeU32(check, 4, okn::kCheckEntries);
  try {
    okn::PutTrackResult r = okn::puttrack(image, check);
    if (r.check.size() != check.size()) __builtin_trap();
  } catch (const okn::Refusal&) {
  } catch (const okn::OutOfBounds&) {
  }
  return 0;
}
