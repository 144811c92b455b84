// The table of vapra-cli commands. Each command's code lives in its own Cli<Name>.cpp.
#include "CliCommand.h"

namespace vapra::cli {

int RunVersion(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunRate(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunSteam(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunUnits(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunPsychro(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunAltitude(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunLocations(const TCliArgs& args, std::ostream& out, std::ostream& err);

const std::vector<TCliCommand>& CliCommands() {
  static const std::vector<TCliCommand> commands = {
      {"rate", "rate (or size, then rate) a steam coil; the default coil without a file", RunRate},
      {"version", "print the program version", RunVersion},
      {"steam", "saturated steam and condensate properties at a temperature or pressure", RunSteam},
      {"units", "the quantity types and unit tables, or convert a value between two units", RunUnits},
      {"psychro", "a moist-air state from the barometer and two properties named by a pair code", RunPsychro},
      {"altitude", "standard-atmosphere altitude and barometric pressure, one from the other", RunAltitude},
      {"locations", "build a world-locations database from a CSV table, or find places in it", RunLocations},
  };
  return commands;
}

} // namespace vapra::cli
