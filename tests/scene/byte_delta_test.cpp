#include <gtest/gtest.h>

#include <random>

#include "fixtures/scene_builder.h"
#include "scene/byte_delta.h"
#include "scene/chunk.h"

using namespace okn;

namespace {

Bytes randomBytes(std::mt19937& rng, std::size_t n) {
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

void splice(Bytes& b, std::size_t at, std::size_t remove, const Bytes& insert) {
  b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + remove));
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
}

}  // namespace

// The edits a scene meets: length fields rewritten in front of one or two
// splices, values overwritten in place. Both directions rebuild the exact
// bytes, and the delta holds about what was spliced, not the file.
TEST(ByteDelta, RebuildsEitherVersionAndHoldsOnlyWhatChanged) {
  std::mt19937 rng(7);
  const Bytes base = randomBytes(rng, 200000);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> edit;
    std::size_t written, removed;  // bytes the edit wrote, and the bytes it took away or overwrote
  };
  const Case cases[] = {
      {"a longer script", [&](Bytes& b) {
         b[2] ^= 1, b[500] ^= 2, b[501] ^= 3;  // root and section lengths
         splice(b, 120000, 40, Bytes(90, 'x'));
       }, 93, 43},
      {"a deleted object and its definition", [&](Bytes& b) {
         b[2] ^= 1, b[700] ^= 5;
         splice(b, 150000, 3000, {});
         splice(b, 60000, 500, {});
       }, 2, 3502},
      {"an inserted object and definition", [&](Bytes& b) {
         b[3] ^= 9;
         splice(b, 180000, 0, Bytes(700, 'd'));
         splice(b, 90000, 0, Bytes(300, 'o'));
       }, 1001, 1},
      {"values in place", [&](Bytes& b) {
         for (std::size_t at : {1000u, 1004u, 77777u, 199990u}) b[at] ^= 0x5A;
       }, 4, 4},
      {"a change at the very start and end", [&](Bytes& b) {
         b.front() ^= 1;
         b.push_back(3);
       }, 2, 1},
      {"everything new", [&](Bytes& b) { b = randomBytes(rng, 1000); }, 1000, 200000},
      {"emptied", [&](Bytes& b) { b.clear(); }, 0, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes edited = base;
    c.edit(edited);
    ByteDelta forward = ByteDelta::between(base, edited), back = ByteDelta::between(edited, base);
    EXPECT_EQ(forward.applyTo(base), edited);
    EXPECT_EQ(back.applyTo(edited), base);
    EXPECT_LE(forward.storedBytes(), c.written + 64);
    EXPECT_LE(back.storedBytes(), c.removed + 64);
  }
}

TEST(ByteDelta, AVersionOfAnotherLengthIsRefused) {
  Bytes a = fixture::sampleScene(), b = a;
  b.push_back(1);
  ByteDelta d = ByteDelta::between(a, b);
  EXPECT_THROW(d.applyTo(b), FormatError);
}

// Repeated content (a scene full of like objects) still rebuilds exactly.
TEST(ByteDelta, RepeatedContentRebuildsExactly) {
  Bytes unit = fixture::sampleScene();
  Bytes many;
  for (int k = 0; k < 50; ++k) many.insert(many.end(), unit.begin(), unit.end());
  Bytes edited = many;
  splice(edited, unit.size() * 20 + 10, unit.size(), {});
  splice(edited, unit.size() * 3, 0, Bytes(unit.begin(), unit.begin() + 100));
  EXPECT_EQ(ByteDelta::between(many, edited).applyTo(many), edited);
  EXPECT_EQ(ByteDelta::between(edited, many).applyTo(edited), many);
  EXPECT_LE(ByteDelta::between(edited, many).storedBytes(), unit.size() + 64);
}
