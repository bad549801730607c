#include "cli/entry_fields.h"

#include <array>
#include <optional>
#include <type_traits>

namespace okn::cli {
namespace {

FieldView of(bool v) { return v; }
FieldView of(std::string_view v) { return v; }
FieldView of(float v) { return v; }
template <class I>
  requires std::is_integral_v<I>
FieldView of(I v) {
  return static_cast<std::int64_t>(v);
}
template <class T>
FieldView of(const std::optional<T>& v) {
  return v ? of(*v) : FieldView{};
}

#define OKN_FIELD(field, role, read) EntryField{#field, FieldRole::role, [](EntryView e) { return of(read); }},

const std::array kFields{OKN_ENTRY_FIELDS(OKN_FIELD)};

#undef OKN_FIELD

}  // namespace

std::span<const EntryField> entryFields() { return kFields; }

}  // namespace okn::cli
