#pragma once
// What a steam-coil rating takes and what it gives, as plain copyable values.
//
//   TSteamCoilInput  everything a rating needs: the construction, the entering air, the airflow, the
//                    steam, the five correction factors, fouling and the design settings of sizing.
//   TSteamRating     everything it gives: duty, leaving air, flows, pressure drops, connection size,
//                    the status and why it did not solve.
//
// RateSteamCoil is a function of the input alone: the same input gives the same rating, bit for bit,
// on any thread. SizeSteamCoil returns the resized input with the rating of the sized coil. A copy of
// the input is a snapshot of a coil (`auto before = coil.Input();` ... `coil.SetInput(before);`).
//
// TSteamCoil (SteamCoil.h) is the model the desktop program, its files and its automation work on; its
// fields are the ones these values gather, Input/SetInput/Rating move between the two.
//
// Units as in Coil.h and SteamCoil.h: °C, kPa (air), bar absolute (steam), m, m², m³/s, kg/s, kW, Pa
// (air pressure drop), kPa (steam pressure drop), mm (connection).
#include "core/coil/CoilLimits.h"
#include "core/coil/CoilRelations.h"
#include "core/coil/FinAndTube.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vapra {

// The five factors that calibrate a coil (all 1 for an uncalibrated one).
struct TCoilFactors {
  double DutyFactor = 1.0;    // on the effectiveness
  double hoFactor = 1.0;      // on the air-side coefficient
  double hiFactor = 1.0;      // on the tube-side coefficient
  double AirDPFactor = 1.0;   // on the air pressure drop
  double FluidDPFactor = 1.0; // on the steam pressure drop

  bool operator==(const TCoilFactors&) const = default;
};

// The settings that steer sizing and the design dialog, and the limits the fin-and-tube editor marks.
struct TCoilDesign {
  double DesignVf = 3.0;                 // face velocity a sizing search holds, m/s
  double DesignAspect = 1.4;             // finned length ÷ face height
  double MaxHeight = kSizingHeight.High; // face height a search may reach, m
  double MinHeight = kSizingHeight.Low;
  double MaxLength = kSizingLength.High; // finned length a search may reach, m
  double MinLength = kSizingLength.Low;
  double DesignRows = 1.0;
  std::int32_t DesignFins = 6;
  double DutyPerFlow = 34.9; // kW per m³/s, the first guess of a search, learnt by each success
  double DefaultAspect = 1.0;
  double DefaultRows = 1.0;
  std::int32_t DefaultFins = 6;
  std::string DefaultAirOn = "0.0/-1.0";
  double DefaultVf = 3.0;
  double DefaultFluidIn = 150.0; // °C
  double MaxAirDP = 250;         // Pa
  double MaxFluidDP = 80;        // kPa

  bool operator==(const TCoilDesign&) const = default;
};

// The air through the face. The three flows are kept as the coil last derived them from one another
// (and Cair = mass flow × cp of the entering air), so a copy rates exactly as the coil it came from.
struct TAirFlow {
  double MassFlow = 0;     // kg/s
  double VolumeFlow = 0;   // m³/s of entering air
  double FaceVelocity = 0; // m/s
  double Cair = 0;         // kW/K

  bool operator==(const TAirFlow&) const = default;
};

// A default-made input has no air and no catalogue tube: take one from a coil (MakeDefaultSteamCoil()
// .Coil->Input() is the first-run coil) and change what you need.
struct TSteamCoilInput {
  // Construction: the record with its derived geometry, the model text last given to the coil and
  // whether it was accepted, and the tube wall the tube side was last computed with.
  TFinAndTube Construction;
  std::string ModelText;
  bool ModelValid = false;
  double kWall = 0.384; // kW/(m·K)
  double tWall = 0.003; // m
  // Air: the entering state (its barometer included), the leaving state of the previous solution (its
  // barometer is the leaving side's; a rating replaces the rest), the flow.
  TAirStateRec AirOn{};
  TAirStateRec AirOff{};
  TAirFlow Air;
  // Steam: saturated at its temperature, with the heat flux and the duty (StartDuty, the Qt of the last
  // solution) that the solution loop starts from.
  TCondensingSteam Steam{"Steam", 150.0};
  double StartDuty = 0;
  double SteamDPMult = 10.0;
  // Calibration, fouling and the relations of the model.
  TCoilFactors Factors;
  bool UseFouling = true;
  TEffFunc EffFunc = CounterflowEffectiveness;
  TAirSideFunc AirSideFunc = AirSideCoefficient;
  TCoilDesign Design;
};

struct TSteamRating {
  std::uint8_t Status = 0;      // SolveStatus: 0 solved, 2 iteration or step limit, 5 data error
  std::string Message;          // why it did not solve; empty when it did
  double Qt = 0;                // duty, kW
  double Qs = 0;                // sensible duty, kW (a steam coil's whole duty)
  TAirStateRec AirOff{};        // leaving air
  TAirFlow Air;                 // the flow rated
  double SteamMassFlow = 0;     // condensate, kg/s
  double AirPressureDrop = 0;   // Pa
  double SteamPressureDrop = 0; // kPa
  int ConnectionSize = 0;       // mm
  // The heat-transfer results the report and the diagnostics show.
  double e = 0, Ntu = 0, NtuAir = 0, ExpNtuAir = 0, Qmax = 0;
  double ho = 0, hi = 0, Uo = 0, Ui = 0, ResistanceRatio = 0, Rf = 0;
  double EnteringDP = 0;
};

// The five searches of sizing (TCoil::SizeForDuty and the fin-and-tube editor's automatic sizing).
enum class TSizeMode : std::uint8_t { szFaceArea, szHeight, szLength, szRows, szRowsFins, szFins };

struct TSteamSizing {
  TSteamCoilInput Input;          // the resized coil, made buildable
  TSteamRating Rating;            // its rating; the sizing's status and reason when the search failed
  std::vector<std::string> Moved; // what had to move for the coil to be buildable (MakeBuildable)
};

// Rates the coil as the desktop program's Solve does. Never throws for a calculation that fails: the
// status says so (5 with the reason for a floating-point failure or bad data).
TSteamRating RateSteamCoil(const TSteamCoilInput& input);
// Sizes the coil for the duty Qd (kW) with the volume flow V (m³/s; 0 or less: from the design face
// velocity), moves what a coil cannot be built with to the nearest buildable value (the search keeps the
// circuits it started with while the face shrinks), then rates the coil, as "Coil Size" mode does.
TSteamSizing SizeSteamCoil(const TSteamCoilInput& input, TSizeMode mode, double V, double Qd);

} // namespace vapra
