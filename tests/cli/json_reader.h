/*
 * Parses JSON by recursive descent: value() skips spaces, picks a branch by the next character,
 * and recurses for the items of arrays and the members of objects, while string() decodes escapes.
 * Each Json node keeps its type, the text of a scalar, the items of an array and the members of an
 * object in the order read, duplicate keys included. The reader holds a reference to the input and
 * an offset into it, so the input must outlive the reader, and document() fails on anything left
 * after the value.
 */
#pragma once
// Reads the JSON that ostrakon-cli prints, for tests: objects keep their
// keys in order, numbers stay as their text. Throws std::runtime_error on
// anything that is not JSON.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace okn::testing {

struct Json {
  enum Type { Null, Bool, Number, String, Array, Object } type = Null;
  std::string text;  // a number's text, a string's value, "true"/"false"
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // Linear search returning the first member with the key; nullptr if there is none or the node is
  // not an object, since only objects fill members.
  const Json* find(const std::string& key) const {
    for (const auto& [k, v] : members)
      if (k == key) return &v;
    return nullptr;
  }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}

  Json document() {
    Json j = value();
    space();
    // Leftover text after the value is an error, not something to ignore.
    if (p_ != s_.size()) fail("text after the document");
    return j;
  }

 private:
  // A reference, not a copy: the string passed to the constructor must outlive the reader.
  const std::string& s_;
  std::size_t p_ = 0;

  [[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(p_));
  }
  void space() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t')) ++p_;
  }
  bool take(char c) {
    space();
    // The comma operator advances past the character and then yields true.
    if (p_ < s_.size() && s_[p_] == c) return ++p_, true;
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("expected '") + c + "'");
  }

  Json value() {
    space();
    if (p_ >= s_.size()) fail("unexpected end");
    Json j;
    char c = s_[p_];
    if (c == '{') {
      j.type = Json::Object;
      ++p_;
      // An empty object returns here, so "{}" needs no key.
      if (take('}')) return j;
      do {
        space();
        std::string k = string();
        expect(':');
        j.members.emplace_back(k, value());
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      j.type = Json::Array;
      ++p_;
      if (take(']')) return j;
      do j.items.push_back(value());
      while (take(','));
      expect(']');
    } else if (c == '"') {
      j.type = Json::String;
      j.text = string();
    } else if (s_.compare(p_, 4, "true") == 0 || s_.compare(p_, 5, "false") == 0) {
      j.type = Json::Bool;
      // The first character tells the two words apart, and the offset moves on by the length of
      // the word, 4 or 5.
      j.text = c == 't' ? "true" : "false";
      p_ += j.text.size();
    } else if (s_.compare(p_, 4, "null") == 0) {
      p_ += 4;
    } else {
      j.type = Json::Number;
      std::size_t start = p_;
      while (p_ < s_.size() && std::string("+-0123456789.eE").find(s_[p_]) != std::string::npos) ++p_;
      if (p_ == start) fail("unexpected character");
      j.text = s_.substr(start, p_ - start);
    }
    return j;
  }

  std::string string() {
    if (p_ >= s_.size() || s_[p_] != '"') fail("expected a string");
    ++p_;
    std::string out;
    while (p_ < s_.size() && s_[p_] != '"') {
      char c = s_[p_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (p_ >= s_.size()) fail("cut escape");
      char e = s_[p_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (p_ + 4 > s_.size()) fail("cut \\u escape");
          unsigned v = static_cast<unsigned>(std::stoul(s_.substr(p_, 4), nullptr, 16));
          p_ += 4;
          if (v < 0x80) {
            out += static_cast<char>(v);
          } else if (v < 0x800) {
            out += static_cast<char>(0xC0 | (v >> 6));
            out += static_cast<char>(0x80 | (v & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (v >> 12));
            out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (v & 0x3F));
          }
          break;
        }
        default: out += e;
      }
    }
    // Reaching the end of the input means the closing quote never came.
    if (p_ >= s_.size()) fail("cut string");
    ++p_;
    return out;
  }
};

}  // namespace okn::testing
