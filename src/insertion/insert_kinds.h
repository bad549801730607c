#pragma once
// The Insert menu, one row per kind: the menu caption, the header line of
// the dialog, how the model field is prepared, which kind frames show, and
// the defaults a kind's fields receive.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "insertion/insert_request.h"

namespace okn {

enum class ModelField {
  DefaultWhenEmpty,  // unlocked; the default model only when the field is empty
  AlwaysDefault,     // always the default model
  Disabled,          // locked, disabled and cleared
};

// The dialog's kind frames (each at the same place; one shows per kind,
// "uwall" shows two).
enum KindFrame : unsigned {
  kFrame1 = 1u << 1,  // door material
  kFrame2 = 1u << 2,  // light
  kFrame3 = 1u << 3,  // plain model kinds
  kFrame5 = 1u << 5,  // other
  kFrame6 = 1u << 6,  // sound
  kFrame8 = 1u << 8,  // things
  kFrame9 = 1u << 9,  // human
};

struct KindRow {
  InsertKind kind;
  std::string_view menuCaption;  // "&Human"
  std::string_view header;       // Label5
  ModelField modelField;
  std::string_view defaultModel;
  unsigned frames;
};

inline constexpr std::array<KindRow, 11> kKindRows{{
    {InsertKind::Human, "&Human", "----------------- Human ----------------------", ModelField::DefaultWhenEmpty,
     "Enemy12K.i3d", kFrame9},
    {InsertKind::Car, "&Car", "---------------------- Car -----------------------", ModelField::DefaultWhenEmpty,
     "blackha00.i3d", kFrame3},
    {InsertKind::Truck, "&Truck", "-------------------- Truck -----------------------", ModelField::DefaultWhenEmpty,
     "Truck02.i3d", kFrame3},
    {InsertKind::Policecar, "&Policecar", "------------------ Policecar ---------------------",
     ModelField::DefaultWhenEmpty, "polimTud00.i3d", kFrame3},
    {InsertKind::Building, "&Building", "------------------ Building ----------------------",
     ModelField::DefaultWhenEmpty, "4build10.i3d", kFrame3},
    {InsertKind::Door, "&Door", "--------------------- Door -----------------------", ModelField::DefaultWhenEmpty,
     "FMVVincOutDoor.i3d", kFrame1},
    {InsertKind::Things, "&Things", "------------------- Things -----------------------", ModelField::DefaultWhenEmpty,
     "xbarel 2.i3d", kFrame8},
    {InsertKind::Light, "&Light", "------------------- Light ------------------------", ModelField::Disabled, "", kFrame2},
    {InsertKind::Sound, "&Sound", "------------------- Sound ---------------------", ModelField::Disabled, "", kFrame6},
    {InsertKind::Other, "&Other", "------------------- Other ------------------------", ModelField::Disabled, "", kFrame5},
    {InsertKind::Uwall, "&InvisibleWall", "-------------- Invisible Wall ------------------", ModelField::AlwaysDefault,
     "???.i3d", kFrame1 | kFrame3},
}};

const KindRow& kindRow(InsertKind k);

// Kind defaults that do not come from the main window's selection.
inline constexpr std::string_view kHumanSex = "17", kHumanAggression = "0.5", kHumanWeight = "80";
inline constexpr int kHumanBehaviour = 16;  // "Reaction on Player"
inline constexpr int kThingSoundIndex = 3;  // "Barrel 2"
inline constexpr std::string_view kThingWeight = "80";
inline constexpr int kSoundModeDefault = 1;  // "distance!"
// Volume and distance of a new sound, so that an untouched dialog inserts.
inline constexpr std::string_view kSoundVolume = "1", kSoundDistance = "100";

// The model field after the menu prepared it from its current text.
std::string preparedModel(InsertKind k, const std::string& current);

// The Browse buttons, given the chosen file's name without its directory: a
// model ending in "4ds" (in any letter case) comes back ending in "i3d"; a
// sound ending in "wav", "WAV", "Wav" or "WAv" comes back unchanged. nullopt
// for any other ending.
std::optional<std::string> modelFromBrowse(const std::string& fileTitle);
std::optional<std::string> soundFromBrowse(const std::string& fileTitle);

}  // namespace okn
