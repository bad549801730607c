#include "insertion/templates.h"

#include <stdexcept>
#include <string>

namespace okn {

static bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

const TemplateInfo* findTemplate(std::string_view name) {
  for (const TemplateInfo& t : kTemplates)
    if (sameLetters(t.name, name)) return &t;
  return nullptr;
}

std::span<const std::uint8_t> templateBlock(std::string_view name) {
  const TemplateInfo* t = findTemplate(name);
  if (!t) throw std::runtime_error("unknown object template \"" + std::string(name) + "\"");
  std::size_t size = 0;
  const unsigned char* data = embeddedBlock(t->name, size);
  if (!data) throw std::runtime_error("object template \"" + std::string(t->name) + "\" is missing from this build");
  if (size != t->storedSize)
    throw std::runtime_error("object template \"" + std::string(t->name) + "\" has " + std::to_string(size) +
                             " bytes instead of " + std::to_string(t->storedSize));
  return {data, t->usedLength};
}

}  // namespace okn
