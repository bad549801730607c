/*
 * Implements the three operations on FieldValue: comparison by stored bits, JSON output through
 * JsonWriter, and plain text for diff lines. Floats are written by writeShortest, except that
 * non-finite values become the words NaN, Infinity and -Infinity.
 */
#include "cli/field_value.h"

#include <bit>
#include <cmath>

#include "cli/json.h"
#include "platform/codepage.h"

namespace okn::cli {
namespace {

std::string shortest(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // 32 bytes matches the room that writeShortest's to_chars calls are given.
  return std::string(buf, writeShortest(buf, v));
}

}  // namespace

bool sameValue(const FieldValue& a, const FieldValue& b) {
  auto* fa = std::get_if<float>(&a);
  auto* fb = std::get_if<float>(&b);
  // Only two floats are compared by bits. A float against another alternative, or two non-floats,
  // fall to variant equality, where differing alternatives are never equal.
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

void writeJson(JsonWriter& j, const FieldValue& v, const CodePage& cp) {
  if (std::holds_alternative<std::monostate>(v)) j.raw("null");
  else if (auto* b = std::get_if<bool>(&v)) j.value(*b);
  else if (auto* n = std::get_if<std::int64_t>(&v)) j.value(*n);
  else if (auto* f = std::get_if<float>(&v)) j.value(*f);
  else j.value(std::get<std::string>(v), cp);
}

std::string showValue(const FieldValue& v, const CodePage& cp) {
  if (std::holds_alternative<std::monostate>(v)) return "none";
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (auto* f = std::get_if<float>(&v)) return shortest(*f);
  return "\"" + cp.toUtf8(std::get<std::string>(v)) + "\"";
}

}  // namespace okn::cli
