#include "CliCommand.h"

#include "platform/AppFolders.h"
#include "platform/ExecutablePath.h"

#include <algorithm>

namespace vapra::cli {

int RunCli(const TCliArgs& argv, std::ostream& out, std::ostream& err) {
  if (argv.empty() || argv[0] == "help" || argv[0] == "--help" || argv[0] == "-h") {
    out << "usage: vapra-cli COMMAND [options]\n\ncommands:\n";
    for (const auto& c : CliCommands()) out << "  " << c.Name << "\t" << c.Summary << "\n";
    return argv.empty() ? kExitBadArgs : kExitOk;
  }
  for (const auto& c : CliCommands()) {
    if (argv[0] == c.Name) return c.Run(TCliArgs(argv.begin() + 1, argv.end()), out, err);
  }
  err << "vapra-cli: unknown command \"" << argv[0] << "\" (try vapra-cli help)\n";
  return kExitBadArgs;
}

std::string CliDataDir() {
  const std::string installed = InstallDataDirFor(ExecutablePath());
  return installed.empty() ? CommonDataDir() : installed;
}

TOptionParser::TOptionParser(std::vector<std::string> valueOptions, std::vector<std::string> flags)
    : FValueOptions(std::move(valueOptions)), FFlags(std::move(flags)) {}

bool TOptionParser::Parse(const TCliArgs& args) {
  auto contains = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      if (contains(FFlags, a)) {
        FValues[a] = "";
      } else if (contains(FValueOptions, a)) {
        if (i + 1 >= args.size()) {
          FError = "option " + a + " needs a value";
          return false;
        }
        FValues[a] = args[++i];
      } else {
        FError = "unknown option " + a;
        return false;
      }
      FOrder.push_back(a);
    } else {
      FPositional.push_back(a);
    }
  }
  return true;
}

std::optional<std::string> TOptionParser::Value(const std::string& name) const {
  auto it = FValues.find(name);
  if (it == FValues.end()) return std::nullopt;
  return it->second;
}

} // namespace vapra::cli
