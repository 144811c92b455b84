#pragma once
// The engine of vapra-cli sweep: every combination of ranges of a coil's inputs, rated (or sized, then
// rated) from the same starting coil. Each combination starts from that coil afresh, so a combination's
// result does not depend on which thread rates it or on what that thread rated before.
#include "CliCoil.h"

#include "core/coil/FinAndTube.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vapra::cli {

// The swept inputs; an empty list keeps the starting coil's value. Combinations run in this order of
// the lists, the last (steam pressure) varying fastest.
struct TSweepSpec {
  TCoilInputs Base; // the starting coil, as rate takes it
  std::vector<std::string> Tubes;
  std::vector<double> Rows, Fins, Height, Length, Circuits, Velocity, SteamPressure;
};

// "A..B" (step 1), "A..B:STEP", or a list "A,B,C" (a single value is a list of one). Throws EBadArgument
// naming option for a range that is not ascending, a step that is not positive, or a value outside the
// limits (above low, or at least low when inclusive; at most high).
std::vector<double> ParseSweepValues(const std::string& text, const std::string& option, double low,
                                     bool inclusive, double high = INFINITY);
// A comma-separated list of names (blanks around each trimmed).
std::vector<std::string> ParseSweepNames(const std::string& text);

// The number of combinations; throws EBadArgument beyond 1e12.
std::uint64_t CombinationCount(const TSweepSpec& spec);

// Rates combinations of one sweep; one per thread.
class TSweepRater {
public:
  // Builds the starting coil (throws EBadArgument as BuildCoil does, and for an unknown tube).
  explicit TSweepRater(const TSweepSpec& spec);
  TSweepRater(const TSweepRater&) = delete;
  TSweepRater& operator=(const TSweepRater&) = delete;
  // The row of combination index (0 <= index < CombinationCount).
  TRatingRow Rate(std::uint64_t index);

private:
  const TSweepSpec& FSpec;
  std::vector<std::size_t> FRadix; // the lists' sizes, in combination order
  TCoilJob FJob;
  std::vector<TModelRec> FTubeRecs; // the starting construction with each swept tube model
  // The starting coil, put back before each combination.
  TSteamCoilInput FStart;
  double FDesignDuty = 0;
  double FVolume = 0; // --volume, held for every geometry (0: the face velocity is kept instead)
  // The model text of the last construction rated.
  TModelRec FTextRec;
  std::string FModelText;
  bool FHasText = false;
};

// One combination's output: its index, the value it is sorted by and its formatted line.
struct TSweepLine {
  std::uint64_t Index = 0;
  double Key = 0;
  std::string Text;
};

// Rates every combination on jobs threads and hands the rows that pass keep (in any thread) to format;
// format returns the line; lines reach emit in index order, a bounded number of them in flight (memory
// stays flat however many combinations there are). stop() true ends the sweep early. progress, when
// set, is called from the calling thread about five times a second with the combinations done.
struct TSweepRun {
  unsigned Jobs = 1;
  std::function<bool(const TRatingRow&)> Keep;
  std::function<TSweepLine(std::uint64_t index, const TRatingRow& row)> Format;
  std::function<void(TSweepLine&&)> Emit;
  std::function<bool()> Stop;
  std::function<void(std::uint64_t done, std::uint64_t total)> Progress;
};
// Returns the number of combinations that solved (status 0).
std::uint64_t RunSweep(const TSweepSpec& spec, const TSweepRun& run);

} // namespace vapra::cli
