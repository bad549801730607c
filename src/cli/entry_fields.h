#pragma once
// Every value of an index entry by its name, in the order `index` prints
// them: the one place that knows how each is read from an entry. The
// index's JSON and the scene diff both go through it.
#include <span>
#include <string_view>

#include "cli/field_value.h"
#include "scene/scene_index.h"

namespace okn::cli {

// What a field holds: a value of the scene, or where in the file a value
// lies (which moves whenever something before it changes length).
enum class FieldRole { Value, FilePosition };

struct EntryField {
  std::string_view name;
  FieldRole role;
  FieldView (*read)(EntryView);
};

std::span<const EntryField> entryFields();

}  // namespace okn::cli
