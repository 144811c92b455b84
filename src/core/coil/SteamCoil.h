#pragma once
// The steam heating coil: a finned-tube coil in which saturated steam condenses inside the tubes and
// heats the air. It supplies the tube side (film condensation), the solution loop that finds the duty,
// the leaving air, the condensate (steam) mass flow, the steam pressure drop, the pipe connection size,
// a step-by-step simulation along the air path and its own persistence. What a rating takes and what it
// gives, as values, are in SteamCoilInput.h: Input/SetInput/Rating move between the coil and them.
//
// Units as in Coil.h; steam temperature °C, steam pressure bar absolute, steam mass flow kg/s, steam
// pressure drop kPa, pipe connection size mm.
#include "core/coil/Coil.h"
#include "core/coil/SteamCoilInput.h"

#include <memory>
#include <string>

namespace vapra {

class TCondensingSteam;

// Film condensation coefficient in horizontal tubes, kW/(m²·K), at the steam's heat flux; stores the
// condensate loading per metre of tube in the steam's CondRate. Throws EMathError when the properties
// give no finite value.
double CondensingCoefficient(const TTubeSideData& tubeSide, TCondensingSteam& steam);

// The pipe connection sizes, mm, in ascending order: the DN series of ISO 6708 with 35 in place of 32,
// as the makers' tables have it.
inline constexpr std::array<int, 20> PipeSizes = {15,  20,  25,  35,  40,  50,  65,  80,  100, 125,
                                                  150, 200, 250, 300, 350, 400, 450, 500, 600, 750};

class TSteamCoil : public TCoil {
public:
  // The coil of type "ST" for the maker's tube code; the steam coil's own initial values.
  TSteamCoil(const std::string& maker, const std::string& modelText, int tubeCode);
  // A steam coil of the construction as it stands (no catalogue look-up), with the steam coil's own
  // initial values; attach it, then SetInput.
  explicit TSteamCoil(const TFinAndTube& construction);

  // Attaches the entering and leaving air and the steam (also the base's Fluid); they belong to the
  // caller and must outlive the coil's use of them.
  void Attach(TAirStateRec& airOn, TAirStateRec& airOff, TCondensingSteam& steam);

  void SetSteamTemp(double t);
  double GetSteamTemp() const;
  // Saturated steam at p bar absolute.
  void SetSteamPressure(double p);
  double GetSteamPressure() const;

  std::string ResultText() const override;                 // "Steam Duty %0.1fkW"
  double FluidPressureDrop() const override;               // kPa
  int ConnectionSize() const override;                     // mm
  void ReadData(TReader& reader) override;                 // the coil, the steam, SteamMassFlow
  void ReadXML(TXMLFile& file, TXMLNode parent) override;  // element "vapra", else "steamcoil"
  void WriteXML(TXMLFile& file, TXMLNode parent) override; // element "vapra"
  // At most 102 passes: 0 converged, 2 iteration limit. No air flow or a zero area throws EMathError.
  std::uint8_t Solve() override;
  double SolveAtTemperature(double t) override;
  // 100 slices of the outside area with the results of the last Solve; fills StepData, returns the
  // total duty.
  double Simulate() override;
  // As TCoil's: the one-argument forms in the records' current units, the others in the units given.
  void Report(TReportSink& report) override;
  void Diagnostics(TReportSink& report) override;
  std::string CopyText() override;
  void Report(TReportSink& report, const TUnitRecChoices& units);
  void Diagnostics(TReportSink& report, const TUnitRecChoices& units);
  std::string CopyText(const TUnitRecChoices& units);
  // One circuit per tube of the face (or per row for a "Rows deep" circuit basis).
  void PrepareSizing(double requiredDuty) override;

  // The coil's inputs as one value, and back: SetInput puts every one of them into the coil and the
  // attached air and steam (the derived construction data follow), so that Input() afterwards equals
  // input. Both need the air and the steam attached (std::logic_error otherwise).
  TSteamCoilInput Input() const;
  void SetInput(const TSteamCoilInput& input);
  // The results of the last Solve as a value. The pressure drops and the connection are computed here;
  // where they cannot be (a failed solution) they stay 0 and the status is 5 with the reason.
  TSteamRating Rating() const;

  // Fields, in declared order.
  TCondensingSteam* Steam = nullptr; // not owned
  double SteamDPMult = 10.0;         // multiplier on the friction pressure drop of the steam
  double SteamMassFlow = 0;          // kg/s condensed at the last solution

private:
  TCondensingSteam& AttachedSteam() const;
  void SetSteamDefaults();
};

// Everything the desktop program owns around its one steam coil: the barometer, the two air states,
// the steam and the coil (attached to them), and the design duty. The parts are held by pointer, so a
// moved setup keeps the coil's references valid.
struct TSteamCoilSetup {
  double Pressure = 101.2;  // kPa
  double DesignDuty = 20.0; // kW
  std::unique_ptr<TAirStateRec> AirOn;
  std::unique_ptr<TAirStateRec> AirOff;
  std::unique_ptr<TCondensingSteam> Steam;
  std::unique_ptr<TSteamCoil> Coil;

  TSteamCoilSetup();
  TSteamCoilSetup(TSteamCoilSetup&&) noexcept;
  TSteamCoilSetup& operator=(TSteamCoilSetup&&) noexcept;
  ~TSteamCoilSetup();
};

// The values the desktop program starts its coil from; the defaults are those of a first run.
struct TSteamCoilSettings {
  std::string Maker = "Typical";
  std::string ModelText = "544 720 1r 6f 14c";
  std::string CatalogueLine; // catalogue line of the construction (FormatModelLine); empty on a first run
  double Pressure = 101.2;   // kPa
  std::string AirOnText = "25/17";
  std::string AirOffText = "11/10";
  double SteamTemp = 150.0;  // °C
  double Height = 0;         // m; 0 keeps the model text's height
  double Length = 0;         // m; 0 keeps the model text's length
  double FaceVelocity = 2.5; // m/s
  double DesignDuty = 20.0;  // kW
  double DutyFactor = 1.0;
  double AirDPFactor = 1.0;
  double FluidDPFactor = 1.0;
  double hoFactor = 1.0;
  double hiFactor = 1.0;
};

// Builds the coil the way the desktop program does at start-up: the air states from their texts at the
// barometer, the steam at its temperature, the coil of the maker and model text (tube code 4) attached
// to them, then height, length, catalogue line, face velocity and factors. The construction looks its
// tube data up in the coil-maker catalogue (SetCatalogueDir names its folder).
TSteamCoilSetup MakeSteamCoil(const TSteamCoilSettings& settings);
// The first-run state: maker "Typical", "544 720 1r 6f 14c", 25/17 on and 11/10 off at 101.2 kPa,
// 2.5 m/s, steam at 150 °C, design duty 20 kW.
TSteamCoilSetup MakeDefaultSteamCoil();
// A setup of its own holding the coil of input: a copy of a coil that shares nothing with it. Its
// Pressure is the mean of the two air states' barometers; DesignDuty keeps the setup's default (the
// design duty is the form's, not the coil's).
TSteamCoilSetup MakeSteamCoil(const TSteamCoilInput& input);

} // namespace vapra
