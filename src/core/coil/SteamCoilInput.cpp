#include "core/coil/SteamCoilInput.h"

#include "core/coil/FatEditing.h"
#include "core/coil/SteamCoil.h"

#include <array>

namespace vapra {

namespace {

// A coil of its own for one rating, built from the input alone: its air and steam are copies, so
// nothing the rating changes reaches the caller.
struct TRatingCoil {
  TAirStateRec AirOn;
  TAirStateRec AirOff;
  TCondensingSteam Steam;
  TSteamCoil Coil;

  explicit TRatingCoil(const TSteamCoilInput& input)
      : AirOn(input.AirOn), AirOff(input.AirOff), Steam(input.Steam), Coil(input.Construction) {
    Coil.Attach(AirOn, AirOff, Steam);
    Coil.SetInput(input);
    // Before a solution the coil reports the dew point of its own entering air, not the last one
    // solved on this thread.
    Coil.EnteringDP = AirOn.DP;
  }
};

using TSizer = std::uint8_t (TCoil::*)(double V, double Qd);
// In the order of TSizeMode.
constexpr std::array<TSizer, 6> kSizers = {&TCoil::SizeForDuty, &TCoil::SizeHeight,   &TCoil::SizeLength,
                                           &TCoil::SizeRows,    &TCoil::SizeRowsFins, &TCoil::SizeFins};

} // namespace

TSteamRating RateSteamCoil(const TSteamCoilInput& input) {
  TRatingCoil rating(input);
  rating.Coil.TrySolve();
  return rating.Coil.Rating();
}

TSteamSizing SizeSteamCoil(const TSteamCoilInput& input, TSizeMode mode, double V, double Qd) {
  TRatingCoil sizing(input);
  TSteamCoil& coil = sizing.Coil;
  const std::uint8_t status = (coil.*kSizers[static_cast<std::size_t>(mode)])(V, Qd);
  const std::string why = coil.SolveMessage;
  std::vector<std::string> moved = MakeBuildable(coil);
  // The input is the sized coil as it stands before its rating, so that rating it again gives the same.
  TSteamSizing result{coil.Input(), {}, std::move(moved)};
  coil.TrySolve();
  result.Rating = coil.Rating();
  if (status != ssNone) {
    // The coil is rated as it stands, but it was never sized for the duty: that is the outcome.
    result.Rating.Status = status;
    result.Rating.Message = why;
  }
  return result;
}

} // namespace vapra
