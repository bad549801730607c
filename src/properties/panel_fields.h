#pragma once
// The values of the property panel as texts, the way the panel holds them,
// so that the window and ostrakon-cli fill, edit and save the same fields.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/scene_index.h"

namespace okn::props {

// Kinds that choose a panel. "Devod" (the player) shows none, whatever its
// stored kind.
enum Kind : std::uint8_t { kLight = 2, kSound = 4, kHuman = 27, kThing = 35, kPlayer = 55 };
std::uint8_t panelKind(const EntryValues& e);
std::uint8_t panelKind(EntryView e);

struct ComboItem {
  const char* text;
  int data;
};
// The items of the combo boxes, with their item data: thing sounds (Combo1),
// human behaviours (Combo3), sound types (Combo2).
inline constexpr std::array<ComboItem, 9> kThingSoundItems{{{"Lath 1", 0}, {"Lath 2", 1}, {"Barrel 1", 2},
                                                            {"Barrel 2", 3}, {"Label", 4}, {"Box", 5},
                                                            {"Wood", 6}, {"Plate", 7}, {"No sound!", 8}}};
inline constexpr std::array<ComboItem, 8> kBehaviourItems{{{"Duck", 0}, {"No reaction", 2},
                                                           {"No reaction on weapon", 4}, {"React when hit", 8},
                                                           {"Reaction on Player", 16}, {"React on Attack", 32},
                                                           {"React on Attack 2", 64}, {"Afraid!", 128}}};
inline constexpr std::array<ComboItem, 2> kSoundTypeItems{{{"general", 3}, {"distance!", 1}}};
inline constexpr int kThingNoSound = 255;  // stored thing sound: none

// List index of the item carrying `data`, or nullopt.
template <std::size_t N>
std::optional<int> itemWithData(const std::array<ComboItem, N>& items, int data) {
  for (std::size_t k = 0; k < N; ++k)
    if (items[k].data == data) return static_cast<int>(k);
  return std::nullopt;
}

// A sound of the general type keeps its first and last value locked.
inline bool soundValuesLocked(int soundType) { return soundType == 3; }

struct PanelFields {
  // Each group names the control of the panel that shows it.
  std::string posX, posY, posZ;        // position: Text5, Text6, Text7
  std::string scaleX, scaleY, scaleZ;  // size: Text8, Text9, Text10
  std::string verticalDegrees;         // vertical rotation in degrees: Text11
  std::string lightPower;              // light brightness: Text20
  std::string lightR, lightG, lightB;  // light colour, 0 to 255: Text14, Text15, Text16
  std::string thingWeight;             // thing weight: Text13
  std::optional<int> thingSound;       // item data of the selected thing sound: Combo1
  std::string humanWeight;             // human weight: Text21
  std::string humanAggression;         // 0 to 1: Text22
  std::string humanSex;                // model number: Text23
  std::optional<int> humanBehaviour;   // item data of the selected behaviour: Combo3
  std::string soundType;               // 3 "general", other "distance!": Text28
  std::string soundVal1, soundVal2, soundVal3, soundVal4, soundVal5;  // Text29, Text31, Text32, Text33, Text34
  // The rotation the dials' sliders set; unset: the entry's own values.
  std::optional<float> rotB, rotA, rotC, rotD;
};

// The placement as the panel shows it, typed edits included: the insert
// dialog starts a new object there. Rotation texts are the raw values
// (rotB, rotA, rotD) and the vertical angle in degrees.
struct PlacementTexts {
  std::string posX, posY, posZ, scaleX, scaleY, scaleZ;
  std::string rotB, rotA, verticalDegrees, rotD;
};

// The fields as the fill shows them for entry `e`. A combo box gets an item
// only when the stored value is one of its item data.
PanelFields fieldsFromEntry(const EntryValues& e);
inline PanelFields fieldsFromEntry(EntryView e) { return fieldsFromEntry(e.values()); }

// A colour as its field shows it (0 to 255, the Single product) and as its
// slider shows it (that text rounded, kept within 0 to 255; 0 when the text
// is not numeric).
std::string colourText(float c);
int colourSlider(const std::string& text);

}  // namespace okn::props
