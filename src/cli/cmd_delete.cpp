// ostrakon-cli delete SCENE ENTRY: deletes an object the way the Delete
// button does, with its definition when it has one.
#include <iostream>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "mainwindow/object_deletion.h"
#include "scene/entry_lookup.h"

namespace okn::cli {
namespace {

// The steps run in order: load the scene for change, resolve ENTRY by number or unique name, build
// the new image with deleteEntry, then commitScene. Nothing is written before commitScene, so a
// refusal thrown earlier leaves the scene as it was.
int runDelete(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {}, {});
  if (a.positional.size() != 2) throw UsageError("expected SCENE and ENTRY");
  auto s = loadScene(a.positional[0], Access::Change);
  int i = resolveEntry(s->index, a.positional[1]);
  Deletion d = deleteEntry(s->image, s->index, i);
  commitScene(*s, d.image);
  // The report shows the resolved entry number, so a name given as ENTRY is printed as its number.
  std::cout << "DELETED entry " << i << ": object " << d.objectLen << " bytes";
  // definitionLen is optional. When it is empty, only the object's length is printed and the
  // definition part is left off.
  if (d.definitionLen) std::cout << ", definition " << *d.definitionLen << " bytes";
  std::cout << "\n";
  return kOk;
}

CommandRegistration reg{{"delete", "delete an object and its definition",
                         "Usage: ostrakon-cli delete SCENE ENTRY\n"
                         "Deletes the object ENTRY (an entry's number, as \"index\" lists them, or a name that\n"
                         "exactly one entry carries): its object chunk and, when it has definition data or a\n"
                         "script, its definition chunk. Scripts of the script section cannot be deleted.\n"
                         "Prints what was cut.\n"
                         "Exit status: 0 deleted, 1 refused or file error (the scene is left as it was),\n"
                         "2 usage error.\n",
                         runDelete}};

}  // namespace
}  // namespace okn::cli
