// The base of the demo mission: a few objects of each kind, their
// definitions, and scripts in both layouts.
#include "demo_parts.h"

namespace okn::demo {
namespace {

using namespace okn::fixture;

// The caller's two rotation values go into rot[0] and rot[3]; with the defaults 1 and 0, an object
// keeps whatever else Placement starts with.
Placement at(float x, float y, float z, float rotB = 1, float rotD = 0) {
  Placement p;
  p.x = x;
  p.y = y;
  p.z = z;
  p.rot[0] = rotB;
  p.rot[3] = rotD;
  return p;
}

// The three vectors are assigned here, not appended to, so this part must run before every other
// contribution or their additions would be lost; order 0 puts it first among the registrations.
void base(DemoParts& d) {
  // demo_more_values finds Lamp_Harbour and Snd_Harbour by name and throws if they lack a block,
  // so these two names must stay as they are.
  d.objects = {
      lightObject("Lamp_Square", at(12, 6, 8), 1.0f, 0.85f, 0.6f, 3.0f),
      lightObject("Lamp_Harbour", at(-40, 5, 22), 0.4f, 0.6f, 1.0f, 2.5f, true),
      lightObject("Lamp_Bar", at(30, 3, -12), 1.0f, 0.3f, 0.1f, 1.5f),
      soundObject("Snd_Birds", at(5, 2, 40), "birds.wav", 3, {0.8f, 1.0472f, 1.5708f, 40.0f, 90.0f}),
      soundObject("Snd_Harbour", at(-45, 1, 30), "harbour.wav", 1, {0.6f, 1.0472f, 1.5708f, 40.0f, 70.0f}, true),
      untypedObject("Primary sector"),
      modelObject("Salvatore", "salvatore.i3d", at(8, 0, 10, 0.7071f, 0.7071f)),
      modelObject("Paulie", "paulie.i3d", at(-6, 0, 14)),
      modelObject("Crate01", "crate.i3d", at(14, 0, -3)),
      modelObject("Barrel01", "barrel.i3d", at(16, 0, -4)),
      modelObject("BarDoor", "door_wood.i3d", at(28, 0, -10)),
      modelObject("GlassDoor", "door_glass.i3d", at(22, 0, -10)),
      modelObject("Car_Black", "blackha00.i3d", at(-20, 0, 5, 0.9239f, 0.3827f)),
      modelObject("Shed", "shed.i3d", at(-30, 0, -25), 9),
      modelObject("Fountain", "fountain.i3d", at(0, 0, 0)),
  };
  // Only some objects get a definition; the human, car and fountain ones carry script text in
  // their data, each line ended by CR LF.
  d.definitions = {
      definition("Salvatore", 27,
                 humanData(4, 3, 0.85f, 80.0f, "dim_flt 2\r\nlabel 1\r\n  wait 500\r\n  goto 1\r\nend\r\n")),
      definition("Paulie", 27, humanData(16, 30, 0.4f, 72.5f, "// Paulie waits at the bar\r\nend\r\n")),
      definition("Crate01", 35, thingData(26.4071f, 5)),
      definition("Barrel01.i3d", 35, thingData(60.0f, 2)),
      definition("BarDoor", 6, doorData("wood")),
      definition("GlassDoor", 6, doorData("glass")),
      definition("Car_Black", 4, doorData("", "// the car is locked\r\nend\r\n")),
      definition("Fountain", 5, otherData("//////////")),
  };
  // Both script layouts appear here: gameScript entries and a drawnScript one.
  d.scripts = {
      gameScript("Mission start", "dim_act 1\r\ndim_flt 4\r\n\r\nlabel 1\r\n  wait 1000\r\n  goto 1\r\nend\r\n"),
      drawnScript("Weather", "// rain at night\r\nweather 2\r\nend\r\n"),
      gameScript("Police patrol", "dim_act 2\r\nlabel 3\r\n  wait 200\r\nend\r\n"),
      gameScript("MissionGameInitEnd", "end\r\n"),
  };
}

// Lowest order among the parts, so the sort in gen_demo runs it first.
Registration reg(0, base);

}  // namespace
}  // namespace okn::demo
