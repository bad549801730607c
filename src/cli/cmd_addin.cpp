// ostrakon-cli addin SCENE PACKAGE: applies an ADDin package to the scene's mission.
#include <iostream>

#include "addin/apply.h"
#include "cli/command.h"
#include "platform/codepage.h"
#include "platform/process.h"

namespace okn::cli {
namespace {

// How CliUi::ask answers: from the terminal, or always Yes, or always No.
enum class Answering { Terminal, Yes, No };

// Shows the steps on stdout and asks on stderr: --yes / --no answer every
// question, otherwise a terminal is asked and No is taken without one.
class CliUi : public addin::ApplyUi {
 public:
  CliUi(Answering answering, const CodePage& cp) : answering_(answering), cp_(cp) {}

  // Only caption 2, when not empty, reaches stdout, converted from the code page; the other
  // captions, progress and pauses are dropped.
  void caption(int index, const std::string& text) override {
    if (index == 2 && !text.empty()) std::cout << cp_.toUtf8(text) << std::endl;
  }
  void progress(int) override {}
  void pause(double) override {}
  // Questions go to stderr, leaving stdout to the steps and written paths. Only a line starting
  // with y or Y is Yes; an empty line or end of input is No. With --yes or --no, or no terminal,
  // the answer is echoed instead. Terminal mode without a terminal compares unequal to Yes, so it
  // answers No.
  bool ask(const std::string& question, const std::string&) override {
    std::cerr << cp_.toUtf8(question) << " [y/N] ";
    bool yes = false;
    if (answering_ == Answering::Terminal && inputIsTerminal()) {
      std::string line;
      std::getline(std::cin, line);
      yes = !line.empty() && (line[0] == 'y' || line[0] == 'Y');
    } else {
      yes = answering_ == Answering::Yes;
      std::cerr << (yes ? "yes" : "no") << "\n";
    }
    return yes;
  }

 private:
  Answering answering_;
  const CodePage& cp_;
};

int runAddin(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--codepage"}, {"--yes", "--no"});
  if (a.positional.size() != 2) throw UsageError("expected SCENE and PACKAGE");
  // Both flags together would give two answers; the usage error is raised before anything is read.
  if (a.has("--yes") && a.has("--no")) throw UsageError("--yes and --no exclude each other");
  const CodePage& cp = codePageOption(a);
  CliUi ui(a.has("--yes") ? Answering::Yes : a.has("--no") ? Answering::No : Answering::Terminal, cp);

  // No snapshot is passed, unlike the window's call, so applyPackage works from the scene file
  // named on the command line.
  addin::ApplyResult r = addin::applyPackage(a.positional[0], a.positional[1], ui);
  // Paths are printed whatever the ending, so a run that failed midway still lists the files
  // already written.
  for (const std::string& path : r.written) std::cout << "wrote " << path << "\n";
  // Only Complete exits with kOk; Declined, Refused and Failed all give kFailed. The final return
  // covers a value outside the four cases.
  switch (r.ending) {
    case addin::Ending::Complete:
      std::cout << " **** complete ****\n";
      return kOk;
    case addin::Ending::Declined:
      std::cerr << "ended on No; nothing was changed\n";
      return kFailed;
    case addin::Ending::Refused:  // quotes the package's texts, in the code page
      std::cerr << cp.toUtf8(r.message) << "\n";
      return kFailed;
    case addin::Ending::Failed:  // names a path as the system gave it
      std::cerr << r.message << "\n";
      if (!r.reason.empty()) std::cerr << r.reason << "\n";
      return kFailed;
  }
  return kFailed;
}

CommandRegistration reg{{"addin", "apply an ADDin package (.okn) to the scene's mission",
                         "Usage: ostrakon-cli addin [--yes | --no] [--codepage N] SCENE PACKAGE\n"
                         "Applies PACKAGE to the mission whose scene is SCENE: backs up and patches tree.klz,\n"
                         "cache.bin, scene.4ds and scene2.bin, adds the package's objects and definitions to the\n"
                         "scene and places its files in the game's directories. The whole package is checked and\n"
                         "every change planned before the first file is written.\n"
                         "  --yes, --no  answer every \"Go on?\" question; otherwise a terminal is asked, and\n"
                         "               without one the answer is No.\n"
                         "Exit status: 0 complete, 1 ended early (message on stderr), 2 usage error.\n",
                         runAddin}};

}  // namespace
}  // namespace okn::cli
