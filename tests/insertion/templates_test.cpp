/*
 * Tests the embedded template blocks that insertion copies into scenes. The first test walks every
 * entry of kTemplates and checks that its stored block is a multiple of 4 bytes long and that its
 * used prefix splits into whole chunks. For a template in the kind table, that prefix is a 10-byte
 * DefinitionKind chunk whose u32 at offset 6 is the kind, then a DefinitionData chunk. The other
 * tests read fixed offsets of the data body, which therefore begins at 16: the 10-byte kind chunk
 * plus the data chunk's 6-byte header.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "fixtures/insert_requests.h"
#include "insertion/insert_writer.h"
#include "insertion/templates.h"
#include "scene/chunk.h"

using namespace okn;

namespace {
// Copies the used bytes that templateBlock returns, so tests can index them and pass them to
// readU32 and readF32.
Bytes block(const char* name) {
  auto s = templateBlock(name);
  return Bytes(s.begin(), s.end());
}
// Reads n raw bytes from off as a string, so embedded zeros and pad bytes are kept and compared
// too.
std::string text(const Bytes& b, std::size_t off, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + off), n);
}
}  // namespace

TEST(Templates, EveryBlockIsStoredAtItsSizeAndParsesToItsUsedLength) {
  // Kind number per template; names not listed here are laid out as Object or Definition chunks.
  const std::map<std::string_view, std::uint32_t> kinds = {
      {"Car1", 4}, {"Car2", 4}, {"Car3", 4}, {"Thing1", 35}, {"Door1", 6},  {"Door2", 6},
      {"Door3", 6}, {"Wall", 6}, {"Human3", 27}, {"VincS1", 27}};
  for (const TemplateInfo& t : kTemplates) {
    SCOPED_TRACE(std::string(t.name));
    std::size_t stored = 0;
    ASSERT_NE(embeddedBlock(t.name, stored), nullptr);
    EXPECT_EQ(stored, t.storedSize);
    EXPECT_EQ(stored % 4, 0u);
    Bytes b = block(std::string(t.name).c_str());
    // Parsing the used bytes and not the stored size means padding past the used length would not
    // show up as a chunk.
    std::vector<ChunkRef> chunks = children(b, 0, b.size());  // the used bytes are whole chunks
    if (auto k = kinds.find(t.name); k != kinds.end()) {
      ASSERT_EQ(chunks.size(), 2u);
      EXPECT_EQ(chunks[0].id, id::DefinitionKind);
      EXPECT_EQ(chunks[0].len, 10u);
      // Offset 6 is the kind chunk's payload, right after its 6-byte header, so 10 bytes = 6 + 4.
      EXPECT_EQ(readU32(b, 6), k->second);
      EXPECT_EQ(chunks[1].id, id::DefinitionData);
      EXPECT_EQ(chunks[1].len, t.usedLength - 10);
    } else {
      // Without a kind chunk, every top-level chunk must be an Object for VincP1 and a Definition
      // for any other template.
      for (const ChunkRef& c : chunks) EXPECT_EQ(c.id, t.name == "VincP1" ? id::Object : id::Definition);
    }
  }
  // The lookup ignores case, and a name that is not in the table throws.
  EXPECT_EQ(findTemplate("door1"), findTemplate("Door1"));
  EXPECT_THROW(templateBlock("Door4"), std::runtime_error);
}

TEST(Templates, TruckWritesTheUsedLengthNotTheStoredSize) {
  InsertRequest r = fixture::insertRequest(InsertKind::Truck, "Lorry");
  // 6 + 12 + 2377 bytes: a 6-byte chunk header, 12 more bytes, and the truck template's used
  // length of 2377; using the stored size would change this total.
  EXPECT_EQ(buildDefinitionChunk(r).size(), 6u + 12u + 2377u);
}

TEST(Templates, WallDiffersFromTheWoodDoorOnlyAtBodyOffset12) {
  Bytes door = block("Door1"), wall = block("Wall");
  ASSERT_EQ(door.size(), wall.size());
  for (std::size_t i = 0; i < door.size(); ++i) {
    // Body offset 12 is absolute offset 28, the only byte where the two blocks may differ.
    if (i == 16 + 12) {
      EXPECT_EQ(door[i], 0x00);
      EXPECT_EQ(wall[i], 0x01);
    } else {
      EXPECT_EQ(door[i], wall[i]) << "offset " << i;
    }
  }
}

TEST(Templates, DoorLayoutsHoldTheirValuesAndSoundNames) {
  struct Case {
    const char* name;
    float angle, speed;
    const char *open, *close, *locked;
  };
  for (const Case& c : {Case{"Door1", 1.5707964f, 0.004f, "d_woodop.wav", "d_woodcl.wav", "d_woodlo.wav"},
                        Case{"Door2", 1.5707964f, 0.004f, "d_brassop.wav", "d_brasscl.wav", "d_brasslo.wav"},
                        Case{"Door3", 1.6755176f, 0.0029670598f, "d_glass1op.wav", "d_glass1cl.wav", "d_woodlo.wav"}}) {
    SCOPED_TRACE(c.name);
    Bytes b = block(c.name);
    // Fields sit at body+0 (u32 8), body+4..6 (bytes 0,1,1), floats at body+7, body+13 and
    // body+17, and then three 16-byte sound fields from body+21 = 37.
    const std::size_t body = 16;
    EXPECT_EQ(readU32(b, body), 8u);
    EXPECT_EQ(Bytes(b.begin() + body + 4, b.begin() + body + 7), (Bytes{0, 1, 1}));
    EXPECT_EQ(readF32(b, body + 7), c.angle);
    EXPECT_EQ(readF32(b, body + 13), c.speed);
    EXPECT_EQ(readF32(b, body + 17), 0.004f);
    std::size_t field = body + 21;
    for (const char* name : {c.open, c.close, c.locked}) {
      std::size_t n = std::strlen(name);
      EXPECT_EQ(text(b, field, n), name);
      EXPECT_EQ(b[field + n], 0);
      // Each name is zero-terminated, and the rest of its 16-byte field is filled with 0xCD, not
      // with zeros.
      for (std::size_t k = n + 1; k < 16; ++k) EXPECT_EQ(b[field + k], 0xCD);
      field += 16;
    }
    // After the three fields, 21 + 3 × 16 = 69, a zero byte follows.
    EXPECT_EQ(b[body + 69], 0);
  }
}

TEST(Templates, ThingAndHumanValuesStandAtTheirOffsets) {
  Bytes thing = block("Thing1");
  EXPECT_EQ(thing[16], 0x02);
  EXPECT_EQ(thing[17], 0x01);
  EXPECT_EQ(readF32(thing, 26), 26.4071f);
  EXPECT_EQ(readU32(thing, 38), 0xFFFFFFFFu);
  EXPECT_EQ(readU32(thing, 43), 0xFFFFFFFFu);

  Bytes human = block("Human3");
  EXPECT_EQ(human[16], 0x06);
  EXPECT_EQ(readU32(human, 17), 8u);
  EXPECT_EQ(readU32(human, 21), 10u);
  EXPECT_EQ(readF32(human, 57), 0.85f);
  EXPECT_EQ(readF32(human, 81), 80.0f);
  EXPECT_EQ(readU32(human, 95), 16u);
  // At 95 is a byte count of 16, and from 99 come the 16 script bytes it counts.
  EXPECT_EQ(text(human, 99, 16), "////////////////");

  // VincS1 opens with the same bytes up to the script length, then 2291 bytes of script.
  Bytes vinc = block("VincS1");
  // Bytes 12..15 are skipped because they hold the data chunk's length (chunk at 10, 2-byte id),
  // which grows with the longer script.
  EXPECT_EQ(Bytes(vinc.begin(), vinc.begin() + 12), Bytes(human.begin(), human.begin() + 12));
  EXPECT_EQ(Bytes(vinc.begin() + 16, vinc.begin() + 95), Bytes(human.begin() + 16, human.begin() + 95));
  EXPECT_EQ(readU32(vinc, 95), 2291u);
  // Three 9-character lines with CRLF make 33 bytes, so the next text starts at 99 + 33 = 132.
  EXPECT_EQ(text(vinc, 99, 9 + 2 + 9 + 2 + 9 + 2), "dim_frm 9\r\ndim_flt 5\r\ndim_act 2\r\n");
  EXPECT_EQ(text(vinc, 132, 20), "findactor 0, \"Devod\"");
}

TEST(Templates, CarRecordsOpenWithTheirTag) {
  for (const char* name : {"Car1", "Car2", "Car3"}) {
    Bytes b = block(name);
    EXPECT_EQ(text(b, 16, 4), "COMP") << name;
    // The body starts with a four-letter tag, and the u32 right after it at offset 20 is the same
    // for all three cars.
    EXPECT_EQ(readU32(b, 20), 0x1121u) << name;
  }
}
