// ostrakon-cli addin-info PACKAGE: the contents of an ADDin package.
#include <iostream>

#include "addin/package.h"
#include "cli/command.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

namespace okn::cli {
namespace {

// Printable bytes as they are, others as \xNN.
std::string shown(const Bytes& b, const CodePage& cp) {
  std::string out;
  const char* hex = "0123456789ABCDEF";
  for (std::uint8_t c : b) {
    // Backslash and quote are escaped as well, since the output sits inside quotes: 0x22 prints as
    // \x22 and 0x0A as \x0A. Bytes from 0x80 up go through the code page.
    if (c >= 0x20 && c != 0x7F && c != '\\' && c != '"') {
      appendUtf8(out, cp.toUnicode(c));
    } else {
      out += "\\x";
      // High nibble then low nibble, so 0x1B prints as \x1B.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Every target is listed, even with no entries. A flag of exactly 1 shows "(patched)" and any
// other value "(skipped)", yet the entries are shown either way, as readPackage reads them
// whatever the flag. Entry offsets are positions in the package.
void printPatches(const addin::Package& p, const CodePage& cp) {
  std::cout << "patches:\n";
  for (int t = 0; t < 4; ++t) {
    const auto& entries = p.patches[t];
    std::cout << "  " << addin::kTargetFileNames[t] << ": flag " << int(p.header.flags[t])
              << (p.header.patches(static_cast<addin::Target>(t)) ? " (patched)" : " (skipped)")
              << ", " << entries.size() << (entries.size() == 1 ? " entry\n" : " entries\n");
    for (std::size_t i = 0; i < entries.size(); ++i)
      std::cout << "    " << i + 1 << " at offset " << entries[i].offset << ": key \"" << shown(entries[i].key, cp)
                << "\" (" << entries[i].key.size() << " bytes) -> data \"" << shown(entries[i].data, cp) << "\" ("
                << entries[i].data.size() << " bytes)\n";
  }
}

void printFiles(const addin::Package& p, const CodePage& cp) {
  std::cout << "files:\n";
  // Groups print in Group order, each with the offset of its file count.
  for (int g = 0; g < 6; ++g) {
    const auto& files = p.groups[g].files;
    std::cout << "  " << addin::kGroupNames[g] << " (offset " << p.groups[g].offset << "): " << files.size()
              << (files.size() == 1 ? " file\n" : " files\n");
    for (const auto& f : files) std::cout << "    " << cp.toUtf8(f.fileName) << "  " << f.content.size() << " bytes\n";
  }
}

int runAddinInfo(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--codepage"}, {});
  if (a.positional.size() != 1) throw UsageError("expected one PACKAGE");
  const CodePage& cp = codePageOption(a);
  Bytes bytes = readWholeFile(a.positional[0]);
  // A damaged package throws PackageError here and it leaves runAddinInfo, so nothing is printed
  // for it.
  addin::Package p = addin::readPackage(bytes);
  std::cout << "title: \"" << cp.toUtf8(p.header.title) << "\"\n"
            << "mission: \"" << cp.toUtf8(p.header.mission) << "\"\n";
  printPatches(p, cp);
  std::cout << "scene block (offset " << p.scene.offset << "): name \"" << cp.toUtf8(p.scene.blockName)
            << "\", object data " << p.scene.objectData.size() << " bytes, definition data "
            << p.scene.definitionData.size() << " bytes\n";
  printFiles(p, cp);
  // An end below the file size means bytes after the last group, which readPackage ignores.
  std::cout << "the package ends at offset " << p.end << " of " << bytes.size() << " bytes\n";
  return kOk;
}

// Registers the command by name with its one-line summary, help text and handler.
CommandRegistration reg{{"addin-info", "show the contents of an ADDin package (.okn)",
                         "Usage: ostrakon-cli addin-info [--codepage N] PACKAGE\n"
                         "Prints the package's header, its patch entries (key and data, unprintable bytes as\n"
                         "\\xNN), the scene block and the files of each group with their sizes. Texts are\n"
                         "converted from code page N (default 1252). A damaged package is reported with the\n"
                         "offset where reading stopped.\n"
                         "Exit status: 0 success, 1 unreadable or damaged package, 2 usage error.\n",
                         runAddinInfo}};

}  // namespace
}  // namespace okn::cli
