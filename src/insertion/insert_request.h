#pragma once
// What the insert dialog holds when its `insert` button is pressed: the kind
// word and the field texts as typed, shared by the window and ostrakon-cli.
// Texts are scene bytes (one byte per character in the scene's code page).
#include <optional>
#include <string>
#include <string_view>

namespace okn {

enum class InsertKind { Human, Car, Truck, Policecar, Building, Door, Things, Light, Sound, Other, Uwall };

// The kind word `modelchoice` ("human", "car", ... "uwall") and back.
std::string_view kindWord(InsertKind k);
std::optional<InsertKind> kindFromWord(std::string_view modelchoice);

// The door material options.
enum class DoorMaterial { Wood = 1, Brass = 2, Glass = 3 };

struct InsertRequest {
  // Each group names the control of the insert dialog that holds it.
  InsertKind modelchoice = InsertKind::Human;
  std::string name;                            // Text1
  std::string modelFile;                       // "*.i3d": Text8
  std::string posX, posY, posZ;                // position: Text2, Text3, Text4
  std::string scaleX, scaleY, scaleZ;          // size: Text5, Text6, Text7
  // Rotation in file order, Text9, Text10, Text11, Text12: sin and cos of the
  // horizontal slider angle, the vertical angle in degrees as it stands, cos
  // of the vertical slider angle. The design-time texts stand for 0.
  std::string horizontalSin = "Text9", horizontalCos = "Text10", verticalDegrees, verticalCos = "Text12";
  bool noScript = false;                       // other: "no script", Check1
  DoorMaterial material = DoorMaterial::Wood;  // Option1 .. Option3
  std::string lightPower;                      // light brightness: Text13
  std::string lightR, lightG, lightB;          // light colour, 0 to 255: Text14, Text15, Text16
  bool lightType2 = true;                      // light type 2: Option4 (Option5: type 1)
  int thingSound = 3;                          // list index 0 .. 8: Combo1
  std::string thingWeight;                     // Text18
  std::string humanSex;                        // model number: Text23
  std::string humanAggression;                 // 0 to 1: Text22
  std::string humanWeight;                     // Text21
  int humanBehaviour = 16;                     // item value: Combo3
  std::string soundFile;                       // Text20
  int soundMode = 1;                           // 3 "general", 1 "distance!"
  std::string soundVolume, soundDistance;      // Text29, Text34
};

}  // namespace okn
