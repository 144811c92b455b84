#pragma once
// The sub-commands of vapra-cli. Each command is a function of its arguments (without the command name)
// that writes to out/err and returns the process exit code: 0 success, 2 bad arguments or unreadable
// input, 3 a calculation that did not solve.
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vapra::cli {

using TCliArgs = std::vector<std::string>;
using TCliRun = int (*)(const TCliArgs& args, std::ostream& out, std::ostream& err);

struct TCliCommand {
  const char* Name;
  const char* Summary;
  TCliRun Run;
};

// The table of commands, in the order `vapra-cli help` lists them.
const std::vector<TCliCommand>& CliCommands();

// Runs one command line (argv without the program name); unknown commands exit with 2.
int RunCli(const TCliArgs& argv, std::ostream& out, std::ostream& err);

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadArgs = 2;
inline constexpr int kExitNotSolved = 3;

// The installed data folder (catalogue, world locations): the rule of platform/AppFolders.h, asked anew
// on every call so that VAPRA_DATA_DIR counts, else the maker's common data folder as for the desktop.
std::string CliDataDir();

// "--name value" and "--flag" options, plus positional arguments, parsed strictly: an option that is
// not in the allowed lists is an error.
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
