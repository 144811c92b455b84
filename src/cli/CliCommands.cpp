// The table of vapra-cli commands. Each command's code lives in its own Cli<Name>.cpp.
#include "CliCommand.h"

namespace vapra::cli {

TCliAction DefineRate(CLI::App& command);
TCliAction DefineSweep(CLI::App& command);
TCliAction DefineSelect(CLI::App& command);
TCliAction DefineBatch(CLI::App& command);
TCliAction DefineCalibrate(CLI::App& command);
TCliAction DefineVersion(CLI::App& command);
TCliAction DefineSteam(CLI::App& command);
TCliAction DefineUnits(CLI::App& command);
TCliAction DefinePsychro(CLI::App& command);
TCliAction DefineAltitude(CLI::App& command);
// Reads its own arguments.
int RunLocations(const TCliArgs& args, std::ostream& out, std::ostream& err);

const std::vector<TCliCommand>& CliCommands() {
  static const std::vector<TCliCommand> commands = {
      {"rate", "rate (or size, then rate) a steam coil; the default coil without a file", DefineRate},
      {"sweep", "rate or size every combination of ranges of the coil's inputs, on every core", DefineSweep},
      {"select", "the coils that reach a duty at an airflow within the limits, lightest first", DefineSelect},
      {"batch", "rate one coil per row of a CSV file (or standard input)", DefineBatch},
      {"calibrate", "fit the correction factors to a measured duty and pressure drops", DefineCalibrate},
      {"version", "print the program version", DefineVersion},
      {"steam", "saturated steam and condensate properties at a temperature or pressure", DefineSteam},
      {"units", "the quantity types and unit tables, or convert a value between two units", DefineUnits},
      {"psychro", "a moist-air state from the barometer and two properties named by a pair code",
       DefinePsychro},
      {"altitude", "standard-atmosphere altitude and barometric pressure, one from the other",
       DefineAltitude},
      {"locations", "build a world-locations database from a CSV table, or find places in it", RunLocations},
  };
  return commands;
}

} // namespace vapra::cli
