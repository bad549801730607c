#pragma once
// The first entry number of each name, for matching definitions to objects
// while a scene is indexed. Names point into the scene image, which outlives
// the table. Open addressing in one array: no allocation per name.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace okn {

class FirstByName {
 public:
  // Room for `names` names without growing.
  void reserve(std::size_t names);
  // Records `entry` for `name` unless the name is known already.
  void add(std::string_view name, int entry);
  std::optional<int> find(std::string_view name) const;

 private:
  struct Slot {  // 16 bytes
    const char* text = nullptr;
    std::uint32_t size = 0;
    std::int32_t entry = -1;  // -1: free
    std::string_view name() const { return {text, size}; }
  };
  std::vector<Slot> slots_;  // a power of two long, at most half used
  std::size_t used_ = 0;

  std::size_t home(std::string_view name) const;
  void grow(std::size_t capacity);
};

}  // namespace okn
