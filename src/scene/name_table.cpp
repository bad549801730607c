#include "scene/name_table.h"

#include <algorithm>
#include <bit>

namespace okn {
namespace {

// FNV-1a: names are short, so a simple byte hash is enough.
std::uint64_t hashOf(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

std::size_t FirstByName::home(std::string_view name) const { return hashOf(name) & (slots_.size() - 1); }

void FirstByName::reserve(std::size_t names) {
  std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, names * 2));
  if (capacity > slots_.size()) grow(capacity);
}

void FirstByName::grow(std::size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  used_ = 0;
  for (const Slot& s : old)
    if (s.entry >= 0) add(s.name(), s.entry);
}

void FirstByName::add(std::string_view name, int entry) {
  if ((used_ + 1) * 2 > slots_.size()) grow(std::max<std::size_t>(16, slots_.size() * 2));
  for (std::size_t i = home(name);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& s = slots_[i];
    if (s.entry < 0) {
      s = Slot{name.data(), static_cast<std::uint32_t>(name.size()), entry};
      ++used_;
      return;
    }
    if (s.name() == name) return;  // the first keeps the name
  }
}

std::optional<int> FirstByName::find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  for (std::size_t i = home(name);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& s = slots_[i];
    if (s.entry < 0) return std::nullopt;
    if (s.name() == name) return s.entry;
  }
}

}  // namespace okn
