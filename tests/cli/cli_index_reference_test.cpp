// `ostrakon-cli index` against an independent reading of the same bytes,
// field by field and entry by entry, on the fixtures and on seeded random
// scenes that no test was written for.
#include <gtest/gtest.h>

#include <set>

#include "cli/cli_run.h"
#include "cli/json_reader.h"
#include "fixtures/circuit_builder.h"
#include "fixtures/many_entry_scene.h"
#include "fixtures/random_scene.h"
#include "fixtures/reference_index.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/codepage.h"
#include "scene/more_values.h"

using namespace okn;
using okn::testing::Json;
using okn::testing::JsonReader;
using okn::testing::runCli;

namespace {

// Writes the scene to a temporary file named after the label and runs index on it. The JSON
// document is cut from the first '{' to the last '}', so surrounding notes are dropped. If there
// are no braces it throws, which fails the calling test.
Json cliIndex(const Bytes& scene, const std::string& label) {
  std::string path = fixture::writeInTempDir(label + ".bin", scene);
  auto r = runCli("index " + path);
  EXPECT_EQ(r.status, 0) << label << "\n" << r.out;
  // Notes on stderr carry no braces: the document is the text between them.
  auto first = r.out.find('{'), last = r.out.rfind('}');
  if (first == std::string::npos || last == std::string::npos) throw std::runtime_error("no JSON: " + r.out);
  return JsonReader(r.out.substr(first, last - first + 1)).document();
}

// Whether the JSON value says the same as the reference value.
bool same(const Json& j, const reference::Value& want) {
  // Integers are compared after parsing with stoll, and floats after strtof with exact equality,
  // so a printed float must read back to the very same float.
  if (auto* i = std::get_if<std::int64_t>(&want)) return j.type == Json::Number && std::stoll(j.text) == *i;
  if (auto* f = std::get_if<float>(&want)) return j.type == Json::Number && std::strtof(j.text.c_str(), nullptr) == *f;
  if (auto* b = std::get_if<bool>(&want)) return j.type == Json::Bool && (j.text == "true") == *b;
  const std::string& s = std::get<std::string>(want);
  // A reference string holds the scene's raw bytes. It is converted from code page 1252 to UTF-8
  // before it is compared with the JSON text.
  return j.type == Json::String && j.text == CodePage::get(1252).toUtf8(s);
}

// Used only in failure messages. std::to_string prints a float with six decimals, so a shown float
// may be rounded.
std::string shown(const reference::Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return "\"" + std::get<std::string>(v) + "\"";
}

// Checks in both directions: every field of the reading must be present and equal, and every JSON
// member must come from the reading or from alsoAllowed. An extra field is therefore as much a
// failure as a missing one.
void compareFields(const Json& object, const reference::Fields& want, const std::string& where,
                   const std::set<std::string>& alsoAllowed = {}) {
  for (const auto& [key, value] : want) {
    const Json* got = object.find(key);
    if (!got) {
      ADD_FAILURE() << where << ": " << key << " missing, the reading gives " << shown(value);
      continue;
    }
    EXPECT_TRUE(same(*got, value)) << where << ": " << key << " is " << got->text << ", the reading gives "
                                   << shown(value);
  }
  for (const auto& [key, value] : object.members)
    if (!want.count(key) && !alsoAllowed.count(key))
      ADD_FAILURE() << where << ": " << key << " = " << value.text << " is not filled by the reading";
}

// A missing array yields an empty vector, so an absent list matches a reading that has no entries
// in it.
std::vector<std::int64_t> numbers(const Json* array) {
  std::vector<std::int64_t> out;
  if (array)
    for (const Json& n : array->items) out.push_back(std::stoll(n.text));
  return out;
}

// The further values (fieldOfView, lightCone, ...) are left to the reading
// tests (tests/scene/more_values_test.cpp): this reading knows the others.
std::set<std::string> moreKeys(std::set<std::string> keys = {}) {
  // For each further value, both its key and its key with "Pos" appended are allowed, since the
  // index prints a value together with its position.
  for (const MoreField& f : kMoreFields) keys.insert({std::string(f.key), std::string(f.key) + "Pos"});
  return keys;
}

void compareWithReading(const Bytes& scene, const std::string& label) {
  SCOPED_TRACE(label);
  Json got = cliIndex(scene, label);
  reference::Index want = reference::readIndex(scene);
  // At the top level, the lists, entries and skipped are compared separately below, so they are
  // allowed here beside the further values.
  compareFields(got, want.top, label, moreKeys({"List1", "List3", "entries", "skipped"}));
  EXPECT_EQ(numbers(got.find("List1")), want.List1);
  EXPECT_EQ(numbers(got.find("List3")), want.List3);
  const Json* skipped = got.find("skipped");
  // An absent "skipped" counts as zero skipped entries.
  EXPECT_EQ(skipped ? static_cast<int>(skipped->items.size()) : 0, want.skipped);
  const Json* entries = got.find("entries");
  ASSERT_TRUE(entries);
  // The count is asserted first so that the loop below never indexes past the end of either list.
  ASSERT_EQ(entries->items.size(), want.entries.size());
  for (std::size_t n = 0; n < want.entries.size(); ++n)
    compareFields(entries->items[n], want.entries[n], label + " entry " + std::to_string(n), moreKeys());
}

}  // namespace

TEST(CliIndexReading, AgreesOnTheFixtureScenes) {
  fixture::CircuitSpec circuit = fixture::straightCircuit(3);
  circuit.cameras = 2;
  fixture::ManyEntries many{24, 8, 4, 2};
  compareWithReading(fixture::sampleScene(), "sample");
  compareWithReading(fixture::circuitScene(circuit), "circuit");
  compareWithReading(fixture::manyEntryScene(many), "many");
}

// Seeds 1 to 60 each give a reproducible random scene, and the label "seedN" in the trace names
// the seed that fails.
TEST(CliIndexReading, AgreesOnSeededRandomScenes) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed)
    compareWithReading(fixture::randomScene(seed), "seed" + std::to_string(seed));
}
