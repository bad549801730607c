#include "properties/number_text.h"

#include <charconv>
#include <cmath>

namespace okn::props {

namespace {

// Trims blanks and a leading '+' (which from_chars does not take) and accepts
// only plain decimal notation, so "inf", "nan" and hex forms are refused.
std::optional<std::string_view> decimalPart(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  std::string_view body = t;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
  if (body.empty()) return std::nullopt;
  bool digit = false;
  for (char c : body) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
      return std::nullopt;
  }
  if (!digit) return std::nullopt;
  if (t.front() == '+') t.remove_prefix(1);
  return t;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  auto t = decimalPart(text);
  if (!t) return std::nullopt;
  T v{};
  auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), v, std::chars_format::general);
  if (ec != std::errc() || end != t->data() + t->size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string shortestText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::optional<double> numericValue(std::string_view text) { return parseWhole<double>(text); }

std::optional<float> singleValue(std::string_view text) {
  if (auto f = parseWhole<float>(text)) return f;
  // A value too small for a float reads as zero; one too large does not fit.
  auto d = numericValue(text);
  if (d && std::fabs(*d) < 1.0) return static_cast<float>(*d);
  return std::nullopt;
}

double roundHalfEven(double v) {
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

}  // namespace okn::props
