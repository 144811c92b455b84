#pragma once
// vapra-cli select over the engine's coil selection (core/coil/CoilSelection.h): the options as a spec,
// the starting coil built from them as rate builds it, the selected coils as rate's rows.
#include "CliCoil.h"

#include "core/coil/CoilSelection.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vapra::cli {

// What the candidates are ordered by, the smallest first.
using TSelectKey = TSelectionKey;

struct TSelectSpec {
  TCoilInputs Base; // the starting coil as rate takes it; Base.Volume is the airflow of every candidate
  double Duty = 0;  // kW to reach
  // Limits; 0 or less: the starting coil's design limits (air and steam pressure drop), the face
  // velocity row's top (velocity).
  double MaxAirDp = 0, MaxVelocity = 0, MaxSteamDp = 0;
  std::vector<std::string> Tubes; // the maker's models by name; empty: every model of the maker
  // Ascending lists; empty: every whole number of rows and fins, lengths in the editor's 50 mm spin steps
  // within the fin-and-tube editor's ranges.
  std::vector<double> Rows, Fins, Lengths;
  // The heights: empty or "A..B" every whole number of tubes of each model within the editor's range or
  // A..B; a stepped range or a list: those heights.
  std::string Heights;
  TSelectKey By = TSelectKey::Weight;
  std::size_t Top = 10; // 0: every coil that qualifies
  unsigned Jobs = 1;
};

struct TSelectedCoil {
  TRatingRow Row;
  double Margin = 0;       // % of the duty reached beyond it
  std::uint64_t Index = 0; // the candidate's place in the order tube, rows, fins, height, length
  double Key = 0;
};

// The candidate that came nearest to qualifying, and the limit it missed most (by its share).
struct TSelectMiss {
  bool Any = false;
  TRatingRow Row;
  std::uint64_t Index = 0;
  double Share = std::numeric_limits<double>::infinity();
  std::string Why; // "155.2 kW, below the duty of 200 kW"
};

struct TSelectResult {
  std::vector<TSelectedCoil> Best; // best first
  TSelectMiss Closest;             // when Best is empty
  std::uint64_t Rated = 0;         // ratings made
};

// Throws EBadArgument for a starting coil that cannot be built, an unknown tube or empty ranges.
TSelectResult RunSelect(const TSelectSpec& spec);

// The heights of a tube pitch sy (m) that the --height text gives (see TSelectSpec::Heights); throws
// EBadArgument naming --height.
std::vector<double> SelectHeights(const std::string& text, double sy);

} // namespace vapra::cli
