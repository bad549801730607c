/*
 * Fixed texts the circuit operations show in their boxes: prompts to choose the source and
 * destination files, refusals for missing start markers or a wrong check file, and completion.
 */
#pragma once
// The texts the circuit operations show.
namespace okn::race {

inline constexpr const char* kSelectSource = "**Select Source file: scene2.bin **";
inline constexpr const char* kSelectDestination = "**Select Destination file: check.bin **";
inline constexpr const char* kStartAMissing = "**Sorry, StartPointA not found! Wrong Source File **";
// The Transform handler compares a refusal's prompt with this text to choose OK/Cancel buttons and
// to keep the progress widgets shown.
inline constexpr const char* kStartBMissing = "**Sorry, StartPointB not found **";
inline constexpr const char* kWrongCheckFile = "**Sorry, wrong check.bin! **";
inline constexpr const char* kDone = "done";

}  // namespace okn::race
