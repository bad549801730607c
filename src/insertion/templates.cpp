/*
 * Finds embedded object templates by name and hands out their bytes. findTemplate matches the
 * table names while ignoring ASCII case, and templateBlock then fetches the block under the
 * table's spelling and checks its stored size.
 */
#include "insertion/templates.h"

#include <stdexcept>
#include <string>

#include "scene/ascii_case.h"

namespace okn {

const TemplateInfo* findTemplate(std::string_view name) {
  for (const TemplateInfo& t : kTemplates)
    if (equalsIgnoringAsciiCase(t.name, name)) return &t;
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
  // Only the first usedLength bytes of the stored block are handed out.
  return {data, t->usedLength};
}

}  // namespace okn
