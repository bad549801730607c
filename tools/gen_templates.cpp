// Writes the object templates to src/insertion/templates/<name>.bin.
//
//   build/gen_templates src/insertion/templates
//
// Definition templates are the body of one definition: a kind chunk (0xAE22,
// u32 kind) and a data chunk (0xAE24). "VincP1" is a run of object chunks,
// "VincP2" a run of definition chunks. Every block is padded with zero bytes
// to its stored size; the table in insertion/templates.h holds both sizes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "insertion/templates.h"
#include "scene/chunk.h"

using namespace okn;

namespace {

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

Bytes u32Chunk(std::uint16_t chunkId, std::uint32_t v) {
  Bytes body;
  putU32(body, v);
  return makeChunk(chunkId, body);
}

Bytes floatChunk(std::uint16_t chunkId, std::initializer_list<float> values) {
  Bytes body;
  for (float f : values) putF32(body, f);
  return makeChunk(chunkId, body);
}

// The kind chunk and the data chunk of a definition body.
Bytes definitionBody(std::uint32_t kind, const Bytes& data) {
  Bytes out = u32Chunk(id::DefinitionKind, kind);
  append(out, makeChunk(id::DefinitionData, data));
  return out;
}

// Script lines end in CR LF. Comment lines fill the text to `length` bytes.
std::string scriptText(const std::vector<std::string>& lines, std::size_t length) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  if (text.size() > length) throw std::logic_error("script longer than its template allows");
  while (length - text.size() >= 4) {
    std::size_t line = std::min<std::size_t>(length - text.size(), 72);
    if (length - text.size() - line > 0 && length - text.size() - line < 4) line -= 4;
    text += "//" + std::string(line - 4, '-') + "\r\n";
  }
  if (text.size() != length) throw std::logic_error("script cannot be filled to its length");
  return text;
}

// ---- doors and the wall ----

void soundName(Bytes& out, const std::string& name) {
  // 16 bytes: the name, its zero byte, then 0xCD.
  putText(out, name);
  out.push_back(0);
  out.insert(out.end(), 16 - name.size() - 1, 0xCD);
}

struct DoorLayout {
  float openAngle;
  std::uint8_t wallFlag;
  float speed;
  std::string open, close, locked;
};

Bytes doorBody(const DoorLayout& d) {
  Bytes data;
  putU32(data, 8);
  data.insert(data.end(), {0x00, 0x01, 0x01});
  putF32(data, d.openAngle);
  data.insert(data.end(), {0x00, d.wallFlag});
  putF32(data, d.speed);
  putF32(data, 0.004f);
  soundName(data, d.open);
  soundName(data, d.close);
  soundName(data, d.locked);
  data.push_back(0);
  return definitionBody(6, data);
}

// ---- things ----

Bytes thingBody() {
  Bytes data{0x02, 0x01};
  putF32(data, 1.0f);
  putF32(data, 1.0f);
  putF32(data, 26.4071f);  // weight
  putF32(data, 0.5f);
  putF32(data, 0.01f);
  putU32(data, 0xFFFFFFFF);  // sound index, -1: none
  data.push_back(0x01);
  putU32(data, 0xFFFFFFFF);
  return definitionBody(35, data);
}

// ---- people ----

// The person data up to the script: behaviour, sex, sixteen values (the
// aggression at the ninth, the weight at the fifteenth), then the script marker.
Bytes humanData() {
  Bytes data{0x06};
  putU32(data, 8);   // behaviour
  putU32(data, 10);  // sex
  for (float f : {0.7f, 100.0f, 20.0f, 20.0f, 20.0f, 20.0f, 0.7f, 1.0f, 0.85f, 0.8f, 1.0f, 1.0f, 1.0f, 0.8f, 80.0f, 0.5f})
    putF32(data, f);
  data.insert(data.end(), {0x01, 0x01});
  putU32(data, 0);
  return data;
}

Bytes humanBody(const std::string& script) {
  Bytes data = humanData();
  putU32(data, static_cast<std::uint32_t>(script.size()));
  putText(data, script);
  return definitionBody(27, data);
}

std::string vincenzoScript() {
  return scriptText(
      {"dim_frm 9", "dim_flt 5", "dim_act 2", "findactor 0, \"Devod\"", "findactor 1, \"VincenzoHIGH\"",
       "findframe 0, \"vinc detec1\"", "findframe 1, \"vinc detec2\"", "findframe 2, \"vinc detec gate w\"",
       "findframe 3, \"vinc detec gate e\"", "let flt[0] = 0", "let flt[1] = 12.5", "let flt[2] = 0",
       "event use_ab, 0", "", "label 1", "  getactorsdist 0, 1, flt[2]", "  if flt[2] < flt[1], 2, 3",
       "label 2", "  human_looktoactor 1, 0", "  enemy_talk 1, \"okn_vinc_01\"", "  wait 1500",
       "  goto 4", "label 3", "  human_looktoframe 1, 0", "  wait 250", "  goto 1", "", "label 4",
       "  frm_seton 2, 0", "  frm_seton 3, 0", "  let flt[3] = 0", "label 5", "  getactorsdist 0, 1, flt[2]",
       "  if flt[2] > 40, 6, 7", "label 6", "  frm_seton 2, 1", "  frm_seton 3, 1", "  goto 1", "label 7",
       "  let flt[3] = flt[3] + 1", "  if flt[3] > 200, 8, 9", "label 8", "  enemy_talk 1, \"okn_vinc_02\"",
       "  let flt[3] = 0", "label 9", "  wait 100", "  goto 5", "", "event use_ab, 1", "  goto 1", "",
       "end"},
      2291);
}

// ---- cars ----

// A vehicle record: the tag "COMP", u32 0x1121, u32 size of what follows,
// then the vehicle's values. Only the block as a whole matters to the editor.
struct Vehicle {
  float mass, maxSpeed, wheelRadius, track, wheelBase, engineTorque;
  int gears;
};

Bytes carBody(const Vehicle& v, std::size_t usedLength) {
  std::size_t dataLen = usedLength - 16;  // after the kind chunk and the data header
  Bytes data;
  putText(data, "COMP");
  putU32(data, 0x1121);
  putU32(data, static_cast<std::uint32_t>(dataLen - 12));
  for (float f : {v.mass, v.maxSpeed, v.wheelRadius, v.track, v.wheelBase, v.engineTorque}) putF32(data, f);
  for (int g = 1; g <= v.gears; ++g) putF32(data, 3.6f / static_cast<float>(g));  // gear ratios
  for (int w = 0; w < 4; ++w) {                                                   // wheels
    float side = (w % 2 ? 0.5f : -0.5f) * v.track, axle = (w < 2 ? 0.5f : -0.5f) * v.wheelBase;
    for (float f : {side, -0.3f, axle, v.wheelRadius, 18000.0f, 1500.0f, 0.9f, 1.1f}) putF32(data, f);
  }
  // Torque curve and tables of the physics model, filling the record.
  for (int step = 1; data.size() + 4 <= dataLen; ++step) {
    float rpm = 500.0f * static_cast<float>(step % 16 + 1);
    putF32(data, v.engineTorque * (1.0f - std::pow((rpm - 3500.0f) / 5000.0f, 2.0f)) + 0.25f * static_cast<float>(step));
  }
  data.resize(dataLen, 0);
  return definitionBody(4, data);
}

// ---- the "VincenzoOKN" runs ----

Bytes vincObject(const std::string& name, float x, float z) {
  Bytes kids = u32Chunk(id::ObjectType, 6);
  append(kids, makeNameChunk(id::Name, name));
  append(kids, floatChunk(id::Position, {x, 0.2f, z}));
  append(kids, floatChunk(id::Rotation, {0.0f, 1.0f, 0.0f, 1.0f}));
  append(kids, floatChunk(id::Scale, {1.0f, 1.0f, 1.0f}));
  append(kids, floatChunk(id::ThreeFloats, {-1774.3284f, -5.601484f, 4.323454f}));
  append(kids, makeChunk(id::Parent, makeNameChunk(id::Name, "Primary sector")));
  append(kids, floatChunk(0x4050, {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}));
  return makeChunk(id::Object, kids);
}

Bytes vincObjects() {
  const char* names[] = {"vinc detec1",       "vinc detec2",       "VincenzoHIGH",
                         "vinc detec gate w", "vinc detec gate e", "vinc detec fence north",
                         "vinc detec fence s", "vinc detec lamp 1", "vinc detec lamp post"};
  Bytes out;
  float x = -12.0f;
  for (const char* n : names) {
    append(out, vincObject(n, x, 31.5f));
    x += 3.0f;
  }
  return out;
}

// A definition whose data holds an embedded script: u32 1, 00 01 00 00 00 00,
// u32 text length, text (the layout of an inserted "other" object).
Bytes scriptDefinition(const std::string& name, const std::string& script) {
  Bytes data;
  putU32(data, 1);
  data.insert(data.end(), {0x00, 0x01, 0x00, 0x00, 0x00, 0x00});
  putU32(data, static_cast<std::uint32_t>(script.size()));
  putText(data, script);
  Bytes kids = makeNameChunk(id::DefinitionName, name);
  append(kids, definitionBody(5, data));
  return makeChunk(id::Definition, kids);
}

Bytes vincDefinitions(std::size_t usedLength) {
  Bytes rest = scriptDefinition("vinc detec2", "//////////");
  append(rest, scriptDefinition("VincenzoHIGH", "//////////"));
  // The first definition takes what is left: its header and name, the kind
  // chunk and the data chunk's fixed 20 bytes, then the script.
  std::size_t fixed = 6 + (6 + 11 + 1) + 10 + 6 + 14;
  std::size_t scriptLen = usedLength - rest.size() - fixed;
  std::string script = scriptText(
      {"dim_flt 2", "dim_act 3", "findactor 0, \"Devod\"", "findactor 1, \"vinc detec2\"",
       "findactor 2, \"VincenzoHIGH\"", "let flt[0] = 0", "", "label 1", "  getactorsdist 0, 2, flt[1]",
       "  if flt[1] < 8, 2, 3", "label 2", "  actor_setdir 1, 0", "  human_looktoactor 2, 0",
       "  enemy_talk 2, \"okn_vinc_03\"", "  wait 2000", "  goto 4", "label 3", "  wait 200", "  goto 1",
       "label 4", "  let flt[0] = flt[0] + 1", "  if flt[0] > 3, 5, 1", "label 5", "  human_looktoactor 2, 1",
       "  wait 500", "  goto 1", "", "end"},
      scriptLen);
  Bytes out = scriptDefinition("vinc detec1", script);
  append(out, rest);
  return out;
}

void writeBlock(const std::filesystem::path& dir, std::string_view name, Bytes block) {
  const TemplateInfo* t = findTemplate(name);
  if (!t) throw std::logic_error("no table row for " + std::string(name));
  if (block.size() != t->usedLength)
    throw std::logic_error(std::string(name) + " has " + std::to_string(block.size()) + " bytes, the table says " +
                           std::to_string(t->usedLength));
  block.resize(t->storedSize, 0);
  std::filesystem::path p = dir / (std::string(t->name) + ".bin");
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
  std::printf("wrote %s (%zu bytes, %zu used)\n", p.string().c_str(), t->storedSize, t->usedLength);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "src/insertion/templates";
  try {
    std::filesystem::create_directories(dir);
    writeBlock(dir, "Car1", carBody({1250.0f, 42.0f, 0.34f, 1.46f, 2.69f, 180.0f, 4}, 2662));
    writeBlock(dir, "Car2", carBody({4800.0f, 26.0f, 0.48f, 1.9f, 3.8f, 420.0f, 5}, 2377));
    writeBlock(dir, "Car3", carBody({1400.0f, 48.0f, 0.35f, 1.5f, 2.8f, 230.0f, 4}, 2443));
    writeBlock(dir, "Thing1", thingBody());
    writeBlock(dir, "Door1", doorBody({1.5707964f, 0, 0.004f, "d_woodop.wav", "d_woodcl.wav", "d_woodlo.wav"}));
    writeBlock(dir, "Door2", doorBody({1.5707964f, 0, 0.004f, "d_brassop.wav", "d_brasscl.wav", "d_brasslo.wav"}));
    writeBlock(dir, "Door3",
               doorBody({1.6755176f, 0, 0.0029670598f, "d_glass1op.wav", "d_glass1cl.wav", "d_woodlo.wav"}));
    writeBlock(dir, "Wall", doorBody({1.5707964f, 1, 0.004f, "d_woodop.wav", "d_woodcl.wav", "d_woodlo.wav"}));
    writeBlock(dir, "Human3", humanBody("////////////////"));
    writeBlock(dir, "VincS1", humanBody(vincenzoScript()));
    writeBlock(dir, "VincP1", vincObjects());
    writeBlock(dir, "VincP2", vincDefinitions(1236));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_templates: %s\n", e.what());
    return 1;
  }
  return 0;
}
