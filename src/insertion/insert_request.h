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
  InsertKind modelchoice = InsertKind::Human;
  std::string Text1;                  // name
  std::string Text8;                  // model file "*.i3d"
  std::string Text2, Text3, Text4;    // position
  std::string Text5, Text6, Text7;    // size
  // Rotation in file order; the design-time texts stand for 0.
  std::string Text9 = "Text9", Text10 = "Text10", Text11, Text12 = "Text12";
  bool Check1 = false;                // other: "no script"
  DoorMaterial material = DoorMaterial::Wood;  // Option1 .. Option3
  std::string Text13;                 // light brightness
  std::string Text14, Text15, Text16; // light colour, 0 to 255
  bool Option4 = true;                // light type option (Option5 otherwise)
  int Combo1 = 3;                     // thing sound, list index 0 .. 8
  std::string Text18;                 // thing weight
  std::string Text23, Text22, Text21; // human sex, aggression, weight
  int Combo3 = 16;                    // human behaviour, item value
  std::string Text20;                 // sound file
  int soundMode = 1;                  // 3 "general", 1 "distance!"
  std::string Text29, Text34;         // sound volume, distance
};

}  // namespace okn
