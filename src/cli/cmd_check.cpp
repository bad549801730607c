// ostrakon-cli check SCENE: verifies the chunk structure.
#include <iostream>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "scene/structure_check.h"

namespace okn::cli {
namespace {

// Takes no options and exactly one SCENE. It reads the raw bytes with readInput rather than
// loadScene, so only the chunk lengths are checked, and nothing in this command writes the file
// back.
int runCheck(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {}, {});
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  Bytes image = readInput(a.positional[0]);
  std::vector<std::string> problems = checkStructure(image);
  // An empty problem list is the only success: it prints "ok" and exits kOk. Otherwise each
  // problem goes to stdout on its own line and the exit is kFailed, which the help text gives as
  // 1.
  if (problems.empty()) {
    std::cout << "ok\n";
    return kOk;
  }
  for (const auto& p : problems) std::cout << p << "\n";
  return kFailed;
}

CommandRegistration reg{{"check", "verify the chunk lengths of a scene",
                         "Usage: ostrakon-cli check SCENE\n"
                         "Verifies that the root length equals the file length and that every section, object,\n"
                         "definition and script chunk is 6 plus the sum of its children. Prints \"ok\", or one\n"
                         "line per problem with its position. Exit status: 0 ok, 1 problems, 2 usage error.\n",
                         runCheck}};

}  // namespace
}  // namespace okn::cli
