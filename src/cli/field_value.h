#pragma once
// A value of an index entry as the CLI prints it, in JSON and in plain text.
#include <cstdint>
#include <string>
#include <variant>

namespace okn {
class CodePage;
}

namespace okn::cli {

class JsonWriter;

// None (not filled for this entry), a flag, a whole number, a float or a
// code-page text.
using FieldValue = std::variant<std::monostate, bool, std::int64_t, float, std::string>;

// Whether two values are the same; floats by their bits, so that a NaN
// equals itself and -0 differs from 0, as the stored bytes do.
bool sameValue(const FieldValue& a, const FieldValue& b);

// Texts are converted from the code page to UTF-8; none is null.
void writeJson(JsonWriter& j, const FieldValue& v, const CodePage& cp);

// The value as a diff line shows it: numbers in their shortest exact form,
// texts in double quotes, none as "none".
std::string showValue(const FieldValue& v, const CodePage& cp);

}  // namespace okn::cli
