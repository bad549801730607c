/*
 * Runs ostrakon-cli: main picks the command whose name equals the first argument from the list
 * that CommandRegistration objects fill, answers --help and --version itself, and runs the command
 * with the remaining arguments. A command reads its options through parseArgs and Args, and
 * reports trouble by throwing: a UsageError becomes its message plus the command's usage and exit
 * code kUsage, and any other std::exception goes through reportFailure and gives kFailed.
 */
#include <iostream>
#include <stdexcept>

#include "cli/command.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/refusal.h"
#include "scene/closest_match.h"

namespace okn::cli {

namespace {
// A function-local static is built on first call, so a registration that runs while another
// translation unit is being statically initialized still finds the vector ready, whatever the
// initialization order.
std::vector<Command>& registry() {
  static std::vector<Command> all;
  return all;
}

void overview(std::ostream& out) {
  out << "Usage: ostrakon-cli COMMAND [ARGS]\n\nCommands:\n";
  // A name shorter than 12 characters is padded to column 12 before its summary, so "check" (5)
  // gets 7 spaces; a name of 12 or more characters gets a single space.
  for (const Command& c : commands()) out << "  " << c.name << std::string(c.name.size() < 12 ? 12 - c.name.size() : 1, ' ') << c.summary << "\n";
  out << "\n'ostrakon-cli COMMAND --help' shows a command's arguments; 'ostrakon-cli --version' the version.\n"
         "A file that a command only reads (\"script --save FILE\", \"check SCENE\") can be \"-\":\n"
         "standard input.\n";
}
}  // namespace

CommandRegistration::CommandRegistration(Command c) { registry().push_back(std::move(c)); }
const std::vector<Command>& commands() { return registry(); }

void reportFailure(const std::exception& e) {
  std::cerr << e.what() << "\n";
  // A Refusal adds its reason on a second line; an empty reason adds nothing.
  if (auto* r = dynamic_cast<const okn::Refusal*>(&e); r && !r->reason.empty()) std::cerr << r->reason << "\n";
}

bool Args::has(const std::string& name) const {
  for (auto& [k, v] : options)
    if (k == name) return true;
  return false;
}

// When an option is given more than once, the first occurrence wins; a flag is stored with an
// empty value.
std::string Args::value(const std::string& name, const std::string& fallback) const {
  for (auto& [k, v] : options)
    if (k == name) return v;
  return fallback;
}

const CodePage& codePageOption(const Args& a) {
  const std::string text = a.value("--codepage", "1252");
  // Allowing at most five digits keeps std::stoi inside int range, so the conversion cannot
  // overflow; any std::invalid_argument raised in the try becomes a usage error.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--codepage takes a number, not \"" + text + "\"");
  try {
    return CodePage::get(std::stoi(text));
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
}

Args parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
               const std::vector<std::string>& flags) {
  Args out;
  auto listed = [](const std::vector<std::string>& list, const std::string& s) {
    for (auto& l : list)
      if (l == s) return true;
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only arguments that start with "--" and are longer than two characters are options: "-",
    // "--" and "-x" stay positional, in their order.
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      std::string name = a, val;
      auto eq = a.find('=');
      if (eq != std::string::npos) {
        name = a.substr(0, eq);
        val = a.substr(eq + 1);
      }
      if (listed(withValue, name)) {
        // Without "=", the next argument is taken as the value even if it starts with "--";
        // "--name=" gives an empty value.
        if (eq == std::string::npos) {
          if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
          val = args[++i];
        }
        out.options.emplace_back(name, val);
      } else if (listed(flags, name) && eq == std::string::npos) {
        out.options.emplace_back(name, "");
      } else {
        std::vector<std::string> known = withValue;
        known.insert(known.end(), flags.begin(), flags.end());
        throw UsageError("unknown option " + a + didYouMean(name, known));
      }
    } else {
      out.positional.push_back(a);
    }
  }
  return out;
}

}  // namespace okn::cli

int main(int argc, char** argv) {
  using namespace okn::cli;
  okn::prepareProcess();
  std::vector<std::string> args = okn::programArguments(argc, argv);
  // With no arguments, the overview goes to standard error as a usage failure; when it is asked
  // for, it goes to standard output with success.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    overview(args.empty() ? std::cerr : std::cout);
    return args.empty() ? kUsage : kOk;
  }
  if (args[0] == "--version") {
    std::cout << "ostrakon-cli " << OSTRAKON_VERSION << "\n";
    return kOk;
  }
  for (const Command& c : commands()) {
    if (c.name != args[0]) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // A --help or -h anywhere after the command name, even where an option's value would stand,
    // shows the usage instead of running the command.
    for (auto& a : rest)
      if (a == "--help" || a == "-h") {
        std::cout << c.usage;
        return kOk;
      }
    try {
      return c.run(rest);
    } catch (const UsageError& e) {
      std::cerr << "ostrakon-cli " << c.name << ": " << e.what() << "\n\n" << c.usage;
      return kUsage;
    } catch (const std::exception& e) {
      reportFailure(e);
      return kFailed;
    }
  }
  std::vector<std::string> names;
  for (const Command& c : commands()) names.push_back(c.name);
  std::cerr << "ostrakon-cli: unknown command \"" << args[0] << "\"" << okn::didYouMean(args[0], names) << "\n\n";
  overview(std::cerr);
  return kUsage;
}
