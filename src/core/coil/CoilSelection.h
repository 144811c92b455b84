#pragma once
// Coil selection: for one airflow, air and steam, the coils of a maker's tube models within ranges of
// rows, fins, height and length that reach a duty and meet every limit, best first.
//
// Every candidate is rated from the starting coil afresh with its construction and the airflow, as a
// sweep rates it, so a selected coil is the sweep's coil of the same construction. The search leaves
// out what the physics rules out: at a fixed volume the duty rises and the air pressure drop falls with
// the face height and the finned length, so in each column of faces (one length, heights upwards) the
// coils that reach the duty start at one height, which falls as the length grows; and a coil heavier (or
// larger) than the N best found so far is not rated at all.
#include "core/coil/SteamCoilInput.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace vapra {

struct TSteamCoilSetup; // SteamCoil.h

// What the candidates are ordered by, the smallest first.
enum class TSelectionKey { Weight, AirDp, SteamDp, FaceArea };

struct TSelectionSpec {
  double Volume = 0; // m³/s of entering air through every candidate
  double Duty = 0;   // kW to reach
  // Limits; 0 or less: the starting coil's design limits (air and steam pressure drop), the face
  // velocity row's top (velocity).
  double MaxAirDp = 0, MaxVelocity = 0, MaxSteamDp = 0;
  std::vector<std::string> Tubes; // the maker's models by name; empty: every model of the maker
  // Ascending lists; empty: every whole number of rows and fins, lengths in the editor's 50 mm spin steps
  // within the fin-and-tube editor's ranges (SelectionLengths).
  std::vector<double> Rows, Fins, Lengths;
  // The heights: these, or when empty every whole number of tubes of each model from HeightLow to
  // HeightHigh (m).
  std::vector<double> Heights;
  double HeightLow = kFatHeightEdit.Low, HeightHigh = kFatHeightEdit.High;
  TSelectionKey By = TSelectionKey::Weight;
  std::size_t Top = 10; // 0: every coil that qualifies
  unsigned Jobs = 1;
};

// The limits a selection held: its TSelectionSpec's, or the defaults in their place.
struct TSelectionLimits {
  double Duty = 0, AirDp = 0, Velocity = 0, SteamDp = 0;
};

// One rated candidate, in model units. Results that cannot be computed (a failed rating) are NaN.
struct TCoilChoice {
  TModelRec Construction; // tube, rows, fins, face and circuits of the candidate
  std::string ModelText;
  double Volume = 0, Velocity = 0, SteamPressure = 0, SteamTemp = 0;
  double Duty = 0, DbOff = 0, WbOff = 0, AirDp = 0, SteamDp = 0, Condensate = 0, Pipe = 0, Weight = 0;
  std::uint8_t Status = 0;
  double InRange = 1; // 1 inside the steam and psychrometric property fits, 0 outside, NaN failed
};

struct TSelectionRow {
  TCoilChoice Coil;
  double Margin = 0;       // % of the duty reached beyond it
  std::uint64_t Index = 0; // the candidate's place in the order tube, rows, fins, height, length
  double Key = 0;
};

// Why a candidate did not qualify.
enum class TSelectionMissKind { NotSolved, OutsideFits, Duty, AirDp, Velocity, SteamDp, Supply };

// The candidate that came nearest to qualifying, and the limit it missed most (by its share).
struct TSelectionMiss {
  bool Any = false;
  TCoilChoice Coil;
  std::uint64_t Index = 0;
  double Share = std::numeric_limits<double>::infinity();
  TSelectionMissKind Kind = TSelectionMissKind::NotSolved;
};

struct TSelectionResult {
  std::vector<TSelectionRow> Best; // best first
  TSelectionMiss Closest;          // when Best is empty
  TSelectionLimits Limits;
  std::uint64_t Rated = 0; // ratings made
};

// What a selection could not start from.
class ESelectionError : public std::invalid_argument {
public:
  enum TKind { BadSpec, UnknownTube, NoHeights, TooManyValues };
  ESelectionError(TKind kind, const std::string& what, double tubePitch = 0)
      : std::invalid_argument(what), Kind(kind), TubePitch(tubePitch) {}
  TKind Kind;
  double TubePitch; // m, for NoHeights
};

// Selects from the starting coil. Throws ESelectionError for a volume or duty not above 0, an unknown
// tube (the message names maker and model), a tube with no whole number of tubes in the height range, or
// ranges too large to number; what the coil throws while it is set up.
TSelectionResult SelectCoils(const TSteamCoilInput& start, const TSelectionSpec& spec);

// Every whole number of tubes of pitch sy (m) from low to high (m); an end that is itself a whole number
// of tubes stays. Empty when none fits.
std::vector<double> WholeTubeHeights(double low, double high, double sy);

// The default lengths: every 50 mm (the fin-and-tube editor's spin step) within the editor's range, m.
std::vector<double> SelectionLengths();

// The coil of a setup as its last rating (of the given status) left it: what a sweep's or a selection's
// row shows. Results a failed rating cannot give are NaN. modelText, when given, is the coil's model
// text already formatted.
TCoilChoice CoilChoiceOf(TSteamCoilSetup& s, std::uint8_t status, const std::string* modelText = nullptr);

// The pressure the steam is supplied at, kPa: a steam pressure drop at or above it cannot be.
double SupplyKpa(const TCoilChoice& coil);

} // namespace vapra
