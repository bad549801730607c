#include "cli/field_value.h"

#include <bit>
#include <cmath>
#include <type_traits>

#include "cli/json.h"
#include "platform/codepage.h"

namespace okn::cli {
namespace {

std::string shortest(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  return std::string(buf, writeShortest(buf, v));
}

}  // namespace

bool sameValue(const FieldValue& a, const FieldValue& b) {
  auto* fa = std::get_if<float>(&a);
  auto* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

FieldValue owned(const FieldView& v) {
  return std::visit([](const auto& x) -> FieldValue {
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string_view>) return std::string(x);
    else return x;
  }, v);
}

namespace {
template <class Variant>
void writeAny(JsonWriter& j, const Variant& v, const CodePage& cp) {
  std::visit([&](const auto& x) {
    using T = std::decay_t<decltype(x)>;
    if constexpr (std::is_same_v<T, std::monostate>) j.raw("null");
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) j.value(x, cp);
    else j.value(x);
  }, v);
}
}  // namespace

void writeJson(JsonWriter& j, const FieldValue& v, const CodePage& cp) { writeAny(j, v, cp); }
void writeJson(JsonWriter& j, const FieldView& v, const CodePage& cp) { writeAny(j, v, cp); }

std::string showValue(const FieldValue& v, const CodePage& cp) {
  if (std::holds_alternative<std::monostate>(v)) return "none";
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (auto* f = std::get_if<float>(&v)) return shortest(*f);
  return "\"" + cp.toUtf8(std::get<std::string>(v)) + "\"";
}

}  // namespace okn::cli
