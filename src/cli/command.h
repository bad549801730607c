#pragma once
// ostrakon-cli's commands. Each command file registers itself with a static
// CommandRegistration; main() dispatches on the first argument.
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace okn {
class CodePage;
}

namespace okn::cli {

enum Exit { kOk = 0, kFailed = 1, kUsage = 2 };

// Thrown for a wrong command line; main prints it with the usage, exit 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Command {
  std::string name;     // "index", "race transform" is "race"
  std::string summary;  // one line for the overview
  std::string usage;    // full help text for --help
  std::function<int(const std::vector<std::string>& args)> run;
};

struct CommandRegistration {
  explicit CommandRegistration(Command c);
};

const std::vector<Command>& commands();

// Options shared by the commands.
struct Args {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;  // "--name", value ("" for flags)
  bool has(const std::string& name) const;
  std::string value(const std::string& name, const std::string& fallback = "") const;
};

// Splits args; `withValue` lists the options that take a value. Unknown
// options are usage errors.
Args parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
               const std::vector<std::string>& flags);

// Prints a command's failure on stderr: its message, and a refusal's reason
// beneath it.
void reportFailure(const std::exception& e);

// The code page of --codepage N (1252 without it); a number that is not a
// code page this system converts is a usage error.
const CodePage& codePageOption(const Args& a);

}  // namespace okn::cli
