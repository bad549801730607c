/*
 * Builds the table behind entryFields() by expanding the OKN_ENTRY_FIELDS list once. Each row
 * pairs a field's name and role with a lambda that turns its accessor's result into a FieldValue
 * through the of() overloads below.
 */
#include "cli/entry_fields.h"

#include <array>
#include <optional>
#include <type_traits>

namespace okn::cli {
namespace {

FieldValue of(bool v) { return v; }
FieldValue of(std::string_view v) { return std::string(v); }
FieldValue of(float v) { return v; }
template <class I>
  requires std::is_integral_v<I>
FieldValue of(I v) {
  return static_cast<std::int64_t>(v);
}
template <class T>
FieldValue of(const std::optional<T>& v) {
  // An absent optional becomes the monostate alternative, which showValue prints as none and
  // writeJson as null.
  return v ? of(*v) : FieldValue{};
}

#define OKN_FIELD(field, role, read) EntryField{#field, FieldRole::role, [](EntryView e) { return of(read); }},

const std::array kFields{OKN_ENTRY_FIELDS(OKN_FIELD)};

#undef OKN_FIELD

}  // namespace

std::span<const EntryField> entryFields() { return kFields; }

}  // namespace okn::cli
