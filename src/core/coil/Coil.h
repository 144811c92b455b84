#pragma once
// What every coil shares. TCustomHeatExchanger holds the five correction factors that calibrate a coil,
// the heat-transfer results of the last solution, the solution status and the tube-side fluid. TCoil is
// a finned-tube coil: it owns its construction, refers to an entering and a leaving air state, derives
// its air flows, its air-side coefficient and its air pressure drop, and sizes its face (or rows, or
// fins) for a required duty by solving itself repeatedly. The tube side and the solution loop belong to
// the concrete coil (TSteamCoil).
//
// Units: temperature °C, air pressure kPa, lengths m, areas m², volume m³, velocity m/s, volume flow
// m³/s, mass flow kg/s, duty kW, heat-transfer coefficients kW/(m²·K), capacity rate kW/K, air pressure
// drop Pa, specific heat kJ/(kg·K), conductivity kW/(m·K).
#include "core/coil/CoilLimits.h"
#include "core/coil/CoilRelations.h"
#include "core/coil/FinAndTube.h"
#include "core/files/XMLNode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vapra {

class TFluid;
class TXMLFile;
class TReader;
class TWriter;
class TReportSink;
class TUnitRecChoices;
struct TAirStateRec;
struct TCoilFactors; // SteamCoilInput.h
struct TCoilDesign;

// ---- Solution status ---------------------------------------------------------------------------------

inline constexpr std::uint8_t ssNone = 0;      // solved
inline constexpr std::uint8_t ssIterating = 1; // a solution is running
inline constexpr std::uint8_t ssCountOut = 2;  // iteration limit reached
inline constexpr std::uint8_t ssAborted = 3;   // never set by this program
inline constexpr std::uint8_t ssTimeOut = 4;   // never set by this program
inline constexpr std::uint8_t ssDataError = 5; // bad data or a failed calculation
inline constexpr std::array<const char*, 6> SolveStatusTexts = {"None",    "Iterating", "CountOut",
                                                                "Aborted", "TimeOut",   "DataError"};
// The text of a status code; empty for a code outside the table.
std::string SolveStatusText(int status);

// Dew point of the entering air at the last solution of any coil on this thread; a new coil starts from
// it. Per thread, so that coils solved at once on several threads stay independent.
extern thread_local double LastEnteringDP;

// The relative humidity a dry bulb typed alone stands for (the coil's air texts are parsed with it).
inline constexpr double TypedAirRH = 0.5;

// Step-by-step simulation table: StepRows rows (steam, air dry bulb, surface, air dew point) of
// StepColumns slices.
using TFloatMat = std::vector<std::vector<double>>;
inline constexpr int StepRows = 4;
inline constexpr int StepColumns = 100;

// ---- TCustomHeatExchanger ------------------------------------------------------------------------------

class TCustomHeatExchanger {
public:
  explicit TCustomHeatExchanger(std::string modelText);
  virtual ~TCustomHeatExchanger() = default;
  TCustomHeatExchanger(const TCustomHeatExchanger&) = delete;
  TCustomHeatExchanger& operator=(const TCustomHeatExchanger&) = delete;

  // Sets the three factors, in this argument order.
  void SetFactors(double dutyFactor, double hiFactorValue, double hoFactorValue);
  // The five factors as one value, and back (SteamCoilInput.h).
  TCoilFactors Factors() const;
  void SetFactors(const TCoilFactors& factors);
  // Fluid->GetT / Fluid->SetT. Throw std::logic_error while no fluid is attached.
  double GetFluidTemp() const;
  void SetFluidTemp(double t);
  // StepData becomes StepRows × StepColumns, all zero.
  void AllocStepData();
  // Solve for the callers that must not see a failure raised by the calculation (the forms, the command
  // line, the automation object): such a failure ends with SolveStatus DataError and its text in
  // SolveMessage. Returns SolveStatus.
  std::uint8_t TrySolve();

  virtual std::string ResultText() const; // "Qt=… Qs=…"
  virtual std::string GetModelText() const;
  virtual void SetModelText(const std::string& text);
  virtual double FluidPressureDrop() const;             // 0 here
  virtual int ConnectionSize() const;                   // mm; −1 here
  virtual void ReadData(TReader& reader);               // Qt, Qs
  virtual void WriteData(TWriter& writer) const;        // nothing writes the older format
  virtual void ReadXML(TXMLFile& file, TXMLNode node);  // "Qt" … "Cr", each default 0
  virtual void WriteXML(TXMLFile& file, TXMLNode node); // "Qt" … "Cr" into node itself
  virtual std::uint8_t Solve() = 0;
  virtual double SolveAtTemperature(double t) = 0;
  virtual double Simulate() = 0;                 // returns the total duty
  virtual void Report(TReportSink& report);      // nothing here
  virtual void Diagnostics(TReportSink& report); // nothing here (every coil overrides it)
  virtual std::string CopyText();                // empty here

  // Fields, in declared order.
  std::string ModelText;
  double NtuAir = 0;       // air-side transfer units ho·Ao/Cair
  double DutyFactor = 1.0; // multiplier on the effectiveness
  double hoFactor = 1.0;   // multiplier on the air-side coefficient
  double hiFactor = 1.0;   // multiplier on the tube-side coefficient
  double FluidDPFactor = 1.0;
  double AirDPFactor = 1.0;
  double DefaultFluidIn = 0; // offered by the design settings
  double Rf = 0;             // fouling resistance, m²·K/kW
  double Ntu = 0;            // overall transfer units Uo·Ao/Cair
  double Cr = 0;             // capacity-rate ratio; only reading a file changes it
  double e = 0;              // effectiveness, DutyFactor included
  TEffFunc EffFunc = CounterflowEffectiveness;
  double ho = 0; // air-side coefficient, factor and surface efficiency included
  double hi = 0; // tube-side coefficient, hiFactor included
  double Uo = 0; // overall coefficient referred to Ao
  double Ui = 0; // tube-side coefficient through the wall, referred to Ai
  double Ao = 0;
  double Ai = 0;
  double AoAi = 0;
  double ResistanceRatio = 0; // ho·Ao/(Ui·Ai)
  double Vi = 0;              // inner volume, m³
  double FinArea = 0;
  double kWall = 0.384;
  double tWall = 0.003;
  double Qt = 0;
  double Qs = 0;
  double Qmax = 0;
  std::uint8_t SolveStatus = ssNone;
  // Why the last solution or sizing did not end with SolveStatus 0; empty after a success.
  std::string SolveMessage;
  bool ModelValid = false;
  TFluid* Fluid = nullptr; // not owned
  double MaxFluidDP = 50;  // kPa above which the fin-and-tube editor marks the result
  TFloatMat StepData;
  std::string TypeCaption = "Heat Exchanger";
  bool UseFouling = true;

protected:
  TFluid& AttachedFluid() const;
};

// ---- TCoil -----------------------------------------------------------------------------------------------

class TCoil : public TCustomHeatExchanger {
public:
  // A model text the construction rejects falls back to "544 x 720 4r 12f  (14c)".
  TCoil(const std::string& maker, const std::string& modelText, TCoilType coilType, int tubeCode);
  // A coil of the construction as it stands: no catalogue look-up, the model valid when its geometry is.
  TCoil(const TFinAndTube& construction, TCoilType coilType);

  // Takes the construction's derived data (tube and air side, areas, surface efficiency, volume).
  void Refresh();

  // Air flows; AirOn and AirOff must be attached (std::logic_error otherwise). A zero face area or air
  // density throws EMathError.
  void SetMassFlow(double m);
  void SetVolumeFlow(double V);
  void SetFaceVelocity(double v);
  double GetFaceArea() const { return Construction.FaceArea; }

  // Entering and leaving air; each change keeps the face velocity.
  void SetAirOnText(const std::string& text);
  std::string GetAirOffText() const;
  double MeanBarometer() const;
  void SetBarometer(double P);
  double GetDBon() const;
  double GetWBon() const;
  double GetDBoff() const;
  double GetWBoff() const;
  void SetDBon(double t); // keeps the humidity ratio
  void SetWBon(double t); // keeps the relative humidity

  // Construction changes; each ends in Refresh (and UpdateTubeSide where the tube side changed).
  void SetMakerModelLine(const std::string& maker, const std::string& line);
  void SetModelRec(const TModelRec& rec);
  double GetRows() const { return Construction.Rec.Rows; }
  void SetRows(double rows);
  double GetHeight() const { return Construction.Rec.fHeight; }
  void SetHeight(double height);
  double GetLength() const { return Construction.Rec.fLength; }
  void SetLength(double length);
  double GetFpi() const { return Construction.Rec.fpi; }
  void SetFpi(double fpi);
  void SetFinMaterial(int index);
  double GetCircuits() const { return Construction.Rec.Circ; }
  void SetCircuits(double circuits);
  int GetSerpIndex() const { return Construction.GetSerpIndex(); }
  void SetSerpIndex(int index);
  void SetTubeMaterial(int index);
  void SetAirSideFunc(TAirSideFunc func) { AirSideFunc = func; }
  // The design settings of sizing as one value, and back.
  TCoilDesign Design() const;
  void SetDesign(const TCoilDesign& design);

  // Air pressure drop, Pa (wet surfaces included).
  double AirPressureDrop() const;
  // Moisture condensed from the air, kg/s; also sets IceRate.
  double CondensateRate();
  // StepData[0][column] = a, [2][column] = b, [1][column] = c, [3][column] = d.
  void SetStepRow(int column, double a, double b, double c, double d);

  // Sizing for the required duty Qd (kW) with the volume flow V (0 or less: derived). Each returns and
  // leaves SolveStatus: 0 found, 2 secant step limit, 5 bad duty or failed search.
  std::uint8_t SizeForDuty(double V, double Qd);
  std::uint8_t SizeHeight(double V, double Qd);
  std::uint8_t SizeLength(double V, double Qd);
  std::uint8_t SizeRowsFins(double V, double Qd);
  std::uint8_t SizeRows(double V, double Qd);
  std::uint8_t SizeFins(double V, double Qd);

  // The construction's model text.
  std::string GetModelText() const override;
  void SetModelText(const std::string& text) override;
  void ReadData(TReader& reader) override;
  void ReadXML(TXMLFile& file, TXMLNode node) override;
  void WriteXML(TXMLFile& file, TXMLNode node) override;
  // The three texts in the records' current units; the forms taking units write in those, reading no
  // record's UnitsValue, so reports of two coils can be written on two threads at once. Those forms are
  // not virtual (the virtual slots keep their order): call them on the coil's own class.
  void Report(TReportSink& report) override;
  void Diagnostics(TReportSink& report) override;
  std::string CopyText() override;
  void Report(TReportSink& report, const TUnitRecChoices& units);
  void Diagnostics(TReportSink& report, const TUnitRecChoices& units);
  std::string CopyText(const TUnitRecChoices& units);
  // Takes the tube wall's thickness and conductivity from the construction.
  virtual void UpdateTubeSide();
  // Called once before a sizing search starts; nothing here.
  virtual void PrepareSizing(double requiredDuty);

  // Fields, in declared order.
  TAirStateRec* AirOn = nullptr;  // not owned
  TAirStateRec* AirOff = nullptr; // not owned
  TTubeSideData TubeSide;
  TAirSideData AirSide;
  double VolumeFlow = 0;   // m³/s of entering air
  double MassFlow = 0;     // kg/s
  double FaceVelocity = 0; // m/s
  double Cair = 0;         // kW/K
  double DesignVf = 2.5;
  double DesignAspect = 1.4; // finned length ÷ face height
  double MaxHeight = kSizingHeight.High;
  double MinHeight = kSizingHeight.Low;
  double MaxLength = kSizingLength.High;
  double MinLength = kSizingLength.Low;
  double DesignRows = 4.0;
  std::int32_t DesignFins = 10;
  double DutyPerFlow = 15.8; // kW per m³/s, learnt by sizing
  double SurfEff = 0;
  double IceRate = 0;
  TAirSideFunc AirSideFunc = AirSideCoefficient;
  double DefaultAspect = 1.4;
  double DefaultRows = 4.0;
  std::int32_t DefaultFins = 10;
  std::string DefaultAirOn;
  double DefaultVf = 2.5;
  TFinAndTube Construction;
  double EnteringDP = 0;
  double ExpNtuAir = 0; // bypass factor
  double MaxAirDP = 250;

protected:
  TAirStateRec& On() const;
  TAirStateRec& Off() const;
  void ApplyFlow(double V);
  void LearnDutyPerFlow();
  // Ends a sizing with a status other than 0 and the reason in SolveMessage; returns the status.
  std::uint8_t SizingFailed(std::uint8_t status, std::string message);
  // Volume flow and face area a search starts from (SizeForDuty step 1).
  double InitialArea(double V, double Qd);
  // The secant search on the face area shared by SizeForDuty and SizeLength.
  std::uint8_t SizeArea(double V, double Qd, bool keepHeight);
  // One area trial: the face for area A (SizeLength: the length for A, A then follows the limited
  // length), the flow, a solution; returns the residual Qd − Qt.
  double AreaTrial(double& A, double V, double Qd, bool keepHeight);
  void HeightTrial(double H, double V);
  struct TExhaustiveTrial {
    double Rows;
    double Fpi;
  };
  std::uint8_t ExhaustiveSearch(double V, double Qd, const std::vector<TExhaustiveTrial>& trials,
                                bool setRows, bool setFins);
};

} // namespace vapra
