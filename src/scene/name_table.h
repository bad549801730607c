#pragma once
// The first entry number of each name, for matching definitions to objects
// while a scene is indexed, and for the window's lists that show only some
// entries to find an entry's namesake among theirs. Open addressing in one array of 8-byte slots:
// no allocation per name. A slot holds a 32-bit hash of the name beside the
// entry, so a probe compares names (read from the entry table) only when the
// hashes agree.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace okn {

class EntryTable;

class FirstByName {
 public:
  // Names are those of the entries of `entries`, which outlives the table.
  FirstByName() = default;  // empty: finds nothing until assigned a table
  explicit FirstByName(const EntryTable& entries) : entries_(&entries) {}
  // Room for `names` names without growing.
  void reserve(std::size_t names);
  // Records `entry`, whose name in the entry table is `name`, unless the
  // name is known already.
  void add(std::string_view name, int entry) { add(name, hashOf(name), entry); }
  // The same in two steps: `prepare` hashes the name and starts loading its
  // slot, so that the scan's work on the entry hides the wait for memory
  // before `add` is called with the hash.
  std::uint32_t prepare(std::string_view name) const;
  void add(std::string_view name, std::uint32_t hash, int entry);
  std::optional<int> find(std::string_view name) const;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t entry = -1;  // -1: free
  };
  const EntryTable* entries_ = nullptr;
  std::vector<Slot> slots_;  // a power of two long, at most three quarters used
  std::size_t used_ = 0;

  // The slot holding `name`, or the free slot where it would go.
  std::size_t probe(std::string_view name, std::uint32_t hash) const;
  static std::uint32_t hashOf(std::string_view name);
  void grow(std::size_t capacity);
};

}  // namespace okn
