// ostrakon-cli scripts SCENE: the listing of every script of the scene.
#include <iostream>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "scripts/script_listing.h"

namespace okn::cli {
namespace {

int runScripts(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {}, {});
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  auto s = loadScene(a.positional[0], Access::Read);
  std::string listing = BuildScriptListing(s->image, s->index);
  std::cout.write(listing.data(), static_cast<std::streamsize>(listing.size()));
  return kOk;
}

CommandRegistration reg{{"scripts", "print the listing of all scripts",
                         "Usage: ostrakon-cli scripts SCENE\n"
                         "Prints every script of SCENE from entry 1 on, each under a banner with its name,\n"
                         "as the script overview shows them: code-page bytes with CR LF line ends.\n"
                         "Exit status: 0 success, 1 file or content error, 2 usage error.\n",
                         runScripts}};

}  // namespace
}  // namespace okn::cli
