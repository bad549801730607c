#pragma once
// A small JSON writer for the CLI's machine-readable output.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace okn::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view k);
  void value(std::string_view utf8);
  void value(const char* utf8) { value(std::string_view(utf8)); }
  void value(bool v);
  void value(std::int64_t v);
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t>)
  void value(I v) {
    value(static_cast<std::int64_t>(v));
  }
  void value(float v);  // shortest form that reads back; non-finite as a string
  void raw(std::string_view v);

  template <class T>
  void field(std::string_view k, const T& v) {
    key(k);
    value(v);
  }
  template <class T>
  void field(std::string_view k, const std::optional<T>& v) {
    if (v) field(k, *v);
  }

 private:
  void separator();
  void close(char bracket);
  std::string& out_;
  bool first_ = true;
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace okn::cli
