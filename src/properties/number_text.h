#pragma once
// Numbers as the property panel shows and reads them: the shortest decimal
// form that reads back to the same float, the numeric test of a field text,
// and rounding with halves to the even neighbour.
#include <optional>
#include <string>
#include <string_view>

namespace okn::props {

// Shortest decimal text that reads back to exactly `v` ("127.5", "0.1", "1e+20").
std::string shortestText(float v);

// The value of a field text when it is a finite decimal number: optional
// surrounding blanks, optional sign, digits with an optional fraction and
// exponent. Anything else ("", "abc", "1,5", "inf", "nan") gives nullopt.
std::optional<double> numericValue(std::string_view text);

// The field text read as a float, rounded once from the decimal text. nullopt
// when the text is not numeric or its value does not fit a float.
std::optional<float> singleValue(std::string_view text);

// Rounds to the nearest whole number; a half goes to the even neighbour.
double roundHalfEven(double v);

}  // namespace okn::props
