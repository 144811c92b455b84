#pragma once
// The sub-commands of vapra-cli. Each command declares its options on its own CLI11 sub-command and
// returns the action that runs once they are parsed; the action writes to out/err and returns the
// process exit code: 0 success, 2 bad arguments or unreadable input, 3 a calculation that did not solve.
// A command is one file; the table in CliCommands.cpp lists them.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vapra::cli {

using TCliArgs = std::vector<std::string>;
// What a command does once its options are parsed into the variables it bound them to.
using TCliAction = std::function<int(std::ostream& out, std::ostream& err)>;
// Declares a command's options on its sub-command and returns its action.
using TCliDefine = TCliAction (*)(CLI::App& command);
// A command that reads its own arguments (everything after the command name).
using TCliRun = int (*)(const TCliArgs& args, std::ostream& out, std::ostream& err);

struct TCliCommand {
  TCliCommand(const char* name, const char* summary, TCliDefine define)
      : Name(name), Summary(summary), Define(define) {}
  TCliCommand(const char* name, const char* summary, TCliRun run) : Name(name), Summary(summary), Run(run) {}
  const char* Name;
  const char* Summary;
  TCliDefine Define = nullptr;
  TCliRun Run = nullptr;
};

// The table of commands, in the order `vapra-cli --help` lists them.
const std::vector<TCliCommand>& CliCommands();

// Runs one command line (argv without the program name). --help (of the tool or of a command) and
// --version print to out and exit 0; a bad argument prints one line naming it and exits 2.
int RunCli(const TCliArgs& argv, std::ostream& out, std::ostream& err);

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadArgs = 2;
inline constexpr int kExitNotSolved = 3;

// The installed data folder (catalogue, world locations) by the one rule of platform/AppFolders.h,
// asked anew on every call so that VAPRA_DATA_DIR counts; empty when there is none.
std::string CliDataDir();

// A bad argument found after parsing (a maker that is not in the catalogue, a bad range): the message
// names the option and becomes the one-line error of exit code 2.
class EBadArgument : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "--name value" and "--flag" options, plus positional arguments, parsed strictly: an option that is
// not in the allowed lists is an error. For commands that read their own arguments.
class TOptionParser {
public:
  // valueOptions take one argument; flags take none. Names include the leading "--".
  TOptionParser(std::vector<std::string> valueOptions, std::vector<std::string> flags);
  // Returns false and sets Error() on an unknown option or a missing value.
  bool Parse(const TCliArgs& args);
  const std::string& Error() const { return FError; }
  bool Has(const std::string& name) const { return FValues.count(name) != 0; }
  std::optional<std::string> Value(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return FPositional; }
  // Order in which options appeared, so a command can apply them as given.
  const std::vector<std::string>& Order() const { return FOrder; }

private:
  std::vector<std::string> FValueOptions, FFlags, FPositional, FOrder;
  std::map<std::string, std::string> FValues;
  std::string FError;
};

} // namespace vapra::cli
