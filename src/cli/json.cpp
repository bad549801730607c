#include "cli/json.h"

#include <charconv>
#include <cmath>

namespace okn::cli {

void JsonWriter::separator() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_) out_ += ',';
  if (depth_ > 0) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  first_ = false;
}

void JsonWriter::beginObject() {
  separator();
  out_ += '{';
  ++depth_;
  first_ = true;
}
void JsonWriter::close(char bracket) {
  --depth_;
  if (!first_) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  out_ += bracket;
  first_ = false;
}
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() {
  separator();
  out_ += '[';
  ++depth_;
  first_ = true;
}
void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view k) {
  value(k);
  out_ += ": ";
  afterKey_ = true;
}

void JsonWriter::value(std::string_view s) {
  separator();
  out_ += '"';
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += ch;
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out_ += "\\u00";
      out_ += hex[c >> 4];
      out_ += hex[c & 15];
    } else {
      out_ += ch;
    }
  }
  out_ += '"';
}

void JsonWriter::value(bool v) {
  separator();
  out_ += v ? "true" : "false";
}

void JsonWriter::value(std::int64_t v) {
  separator();
  out_ += std::to_string(v);
}

void JsonWriter::value(float v) {
  if (!std::isfinite(v)) {
    value(std::string_view(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity")));
    return;
  }
  separator();
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void JsonWriter::raw(std::string_view v) {
  separator();
  out_ += v;
}

}  // namespace okn::cli
