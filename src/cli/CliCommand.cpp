#include "CliCommand.h"

#include "core/platform/AppFolders.h"
#include "core/platform/ExecutablePath.h"

#include "VapraVersion.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <new>

namespace vapra::cli {

std::string CliDataDir() {
  return InstallDataDirFor(ExecutablePath());
}

namespace {

// The command the parser was in when it stopped: the error line and the help hint name it.
std::string CommandPrefix(const CLI::App& app) {
  const auto chosen = app.get_subcommands();
  return chosen.empty() ? "vapra-cli" : "vapra-cli " + chosen.front()->get_name();
}

} // namespace

int RunCli(const TCliArgs& argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Rates, sizes and calibrates steam heating coils; moist-air, steam and unit tools.",
               "vapra-cli");
  app.set_version_flag("--version", std::string(VAPRA_PRODUCT_NAME) + " " + VAPRA_VERSION);
  app.require_subcommand(0, 1);
  app.add_subcommand("help", "print this help");
  std::vector<std::pair<CLI::App*, TCliAction>> actions;
  for (const TCliCommand& c : CliCommands()) {
    CLI::App* sub = app.add_subcommand(c.Name, c.Summary);
    if (c.Define) {
      actions.emplace_back(sub, c.Define(*sub));
    } else {
      sub->prefix_command();
      sub->footer("Its arguments are read by the command itself: run it without any for its usage.");
      const TCliRun run = c.Run;
      actions.emplace_back(
          sub, [run, sub](std::ostream& o, std::ostream& e) { return run(sub->remaining(), o, e); });
    }
  }
  try {
    TCliArgs reversed(argv.rbegin(), argv.rend()); // CLI11 takes the arguments last first
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    const std::string prefix = CommandPrefix(app);
    err << prefix << ": " << e.what() << " (" << prefix << " --help)\n";
    return kExitBadArgs;
  }
  for (auto& [sub, action] : actions)
    if (sub->parsed()) {
      try {
        return action(out, err);
      } catch (const EBadArgument& e) {
        err << "vapra-cli " << sub->get_name() << ": " << e.what() << "\n";
        return kExitBadArgs;
      } catch (const std::bad_alloc&) {
        // An input too large for the memory the command may use; what() would say only "std::bad_alloc".
        err << "vapra-cli " << sub->get_name() << ": out of memory\n";
        return kExitBadArgs;
      } catch (const std::exception& e) {
        // An input the command could not use (a file that cannot be read or written, a bad number).
        err << "vapra-cli " << sub->get_name() << ": " << e.what() << "\n";
        return kExitBadArgs;
      }
    }
  // No command, or "help": the tool's own help (an empty command line is a mistake, "help" is not).
  out << app.get_formatter()->make_help(&app, "vapra-cli", CLI::AppFormatMode::Normal);
  return argv.empty() ? kExitBadArgs : kExitOk;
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
