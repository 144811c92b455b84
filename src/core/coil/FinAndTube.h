#pragma once
// The construction of one finned-tube coil: the construction record (what the user and the maker's
// catalogue choose), the geometry derived from it for the thermal model, the compact model text
// ("544 x 720  4r  12f  14c"), persistence (XML and the older value stream) and the manufacturing report.
//
// Units: lengths m (model text and report in mm), fin density fins per inch, areas m², volume m³,
// mass kg; conductivity kW/(m·K), density kg/m³, specific heat kJ/(kg·K).
#include "core/coil/Materials.h"
#include "core/coil/ModelText.h"
#include "core/coil/SerpFractions.h"
#include "core/files/XMLNode.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vapra {

class TXMLFile;
class TReader;
class TReportSink;

// ---- Coil types, circuit basis, tube pattern ------------------------------------------------------

// Coil types; the number is the code stored in TModelRec::Code and in the files.
enum class TCoilType : std::uint8_t { ctCW = 0, ctHW = 1, ctST = 2, ctDX = 3, ctCD = 4, ctHR = 5 };
using enum TCoilType;
inline constexpr int CoilTypeCount = 6;
inline constexpr std::array<const char*, CoilTypeCount> CoilTypeTexts = {"CW", "HW", "ST", "DX", "CD", "HR"};
// The coil type text of a code; empty for a code outside the table.
std::string CoilTypeText(int code);
std::string CoilTypeText(TCoilType type);

// Circuit basis (TModelRec::cb): 0 circuits counted against the tubes high, 1 against the rows deep.
inline constexpr int cbTubesHigh = 0;
inline constexpr int cbRowsDeep = 1;
// "Tubes high" or "Rows deep" (any value other than 1 reads as tubes high).
std::string CircuitBasisText(int cb);

// Tube pattern (TModelRec::tp): 0 staggered, 1 in-line.
inline constexpr int tpStaggered = 0;
inline constexpr int tpInLine = 1;
// "Staggered" or "In-line" (any value other than 1 reads as staggered).
std::string TubePatternText(int tp);

// ---- Construction record ---------------------------------------------------------------------------

// The field names are the keys under which the record is persisted.
struct TModelRec {
  std::string Mnf = "Default"; // coil maker (at most 255 characters)
  std::uint8_t Tube = 4;       // maker's tube code: < 100 OD in 1/8", >= 100: 100 + OD in mm
  std::string Model;           // maker's model name
  std::uint8_t Code = static_cast<std::uint8_t>(ctCW); // coil type (TCoilType), as stored
  double fHeight = 0.5334;                             // finned height (face), m
  double fLength = 0.74;                               // finned length, m
  double Rows = 4;                                     // rows deep (may be fractional)
  double fpi = 10;                                     // fins per inch
  double Circ = 7;                                     // circuits
  std::int32_t cb = cbTubesHigh;
  std::int32_t Serp = SerpHalfIndex;
  double Sx = 0.033;  // row pitch (along the airflow), m
  double Sy = 0.0381; // tube pitch in the face, m
  std::uint8_t tp = tpStaggered;
  double ID = 0.0125222;
  double OD = 0.013335;
  double tf = 0.0001524; // fin thickness, m
  double fc = 1.0;       // fin area factor
  double ft = 1.0;       // inside area factor
  bool Rifle = false;
  std::int32_t Sections = 1;
  std::uint8_t Mf = 1; // fin material
  std::uint8_t Mt = 0; // tube material
  std::uint8_t Mc = 3; // casing material
  double tc = 0.0016;  // casing sheet thickness, m

  bool operator==(const TModelRec&) const = default;
};

// ---- Derived data handed to the coil model ---------------------------------------------------------

struct TTubeSideData {
  double ID = 0;             // tube inside diameter, m
  double Wall = 0;           // wall thickness (OD - ID)/2, m
  double kTube = 0;          // tube material conductivity, kW/(m·K)
  double AreaPerCircuit = 0; // inside area per circuit, m²
  double TubeBore = 0;       // bore area of one tube, m²
  double FlowArea = 0;       // TubeBore · circuits, m²
  double Perimeter = 0;      // inside perimeter π·ID, m
  double EqLength = 0;       // equivalent circuit length (return bends as 40 bore diameters), m
  double CircuitLength = 0;  // developed circuit length, m
};

struct TAirSideData {
  double Rows = 0;
  std::int32_t Tube = 0;
  double Sx = 0;
  double Sy = 0;
  std::uint8_t tp = 0;
  double OD = 0;
  double FaceArea = 0;
  double FinGap = 0; // FinPitch - tf
  double FinHeight = 0;
  double tf = 0;
  double FinPitch = 0;
  double CollarDia = 0;
  double kFin = 0;
  double kTube = 0;
  double Sigma = 0;
  double HydDia = 0;
  double SurfEff = 0;
};

// ---- The construction ------------------------------------------------------------------------------

class TFinAndTube {
public:
  // The default record with coil type "CW" and its geometry.
  TFinAndTube();
  // The default record of the coil type; the model text's five values when it is accepted (the status
  // then waits in Status); then SetMakerTube(maker, tubeCode).
  TFinAndTube(const std::string& maker, int tubeCode, TCoilType coilType, const std::string& modelText);

  // Mnf and Tube, then the maker's catalogue model of that tube code supplies the tube and fin data.
  void SetMakerTube(const std::string& maker, int tubeCode);
  // ModelText = text; parses it; when accepted applies the five values and recomputes the geometry
  // (ModelText is then rewritten in the generic style). A rejected text leaves the record alone and its
  // status in Status.
  void SetModelText(const std::string& text);
  // Parses Text into Status; applies the five values to the record only when accepted.
  void ParseModelText(const std::string& text);
  // Returns Status and resets it to 0.
  int TakeStatus();

  void SetHeight(double value);
  void SetLength(double value);
  void SetRows(double value);
  void SetFpi(double value);
  // Clamped to kCircuits (1...1600).
  void SetCircuits(double value);
  void SetFinMaterial(int index);
  void SetModelRec(const TModelRec& rec);
  // Serp = index, then the circuits that this fraction gives (of the rows deep or the tubes high).
  void SetSerpIndex(int index);
  // Parses a catalogue line of the maker, snaps it to the catalogue and takes it into the record.
  void SetMakerModelLine(const std::string& maker, const std::string& line);

  int GetCircuitBasis() const { return Rec.cb; }
  double GetTubePitch() const { return Rec.Sy; }
  int GetSerpIndex() const { return Rec.Serp; }
  const TModelRec& GetModelRec() const { return Rec; }

  TTubeSideData GetTubeSide() const;
  TAirSideData GetAirSide() const;

  // Computes the part weights and returns (and stores) the total Weight.
  double CalcWeight();
  // The maker-style designation, empty for makers without one.
  std::string MakerModelCode() const;
  // Writes the manufacturing report lines into the report.
  void ManufacturingReport(TReportSink& report);

  // Recomputes every derived quantity from the record. A floating-point failure sets Status 1 and
  // leaves the quantities not yet computed as they were.
  void UpdateGeometry();

  // Older value-stream data files (read only). Throws EReadError on a truncated stream.
  void ReadData(TReader& reader);
  // Element "fat" (or the older "finandtube") below Parent; nothing happens without one.
  void ReadXML(TXMLFile& file, TXMLNode parent);
  // After ReadData or ReadXML: the first face size or rows the file held outside the model text's
  // ranges, as read and before the catalogue snap and the geometry repaired it ("Finned height -1 m is
  // out of range (0.00625 to 25 m)"); empty when they held.
  std::string ReadProblem;
  // Element "fat" below Parent, created when missing.
  void WriteXML(TXMLFile& file, TXMLNode parent) const;

  // Fields, in declared order.
  std::string ModelText;
  double FinCount = 0;
  double Depth = 0;
  double FreeFlowArea = 0;
  double CollarDia = 0;
  double FinHeight = 0;
  double FinParam = 0;
  double FinEff = 0;
  double SurfEff = 0;
  double FinPitch = 0;
  double InnerVolume = 0;
  std::int32_t Status = 0;
  double WtTubes = 0;
  double WtFins = 0;
  double WtCasing = 0;
  double WtBends = 0;
  double WtHeaders = 0;
  TModelRec Rec;
  double FaceArea = 0;
  double OuterArea = 0;
  double InnerArea = 0;
  double TubeBore = 0;
  double AreaRatio = 0;
  double AreaPerRow = 0;
  double FinArea = 0;
  double Sigma = 0;
  double HydDia = 0;
  bool OppositeEnds = false;
  double Weight = 0;
  double TubeCount = 0;
  std::int32_t TubesHigh = 0;

private:
  void UpdateGeometrySteps();
  void SnapToCatalogue();
  static bool IsRawRecord(const TReader& reader);
  void ReadRawRecord(TReader& reader);
  void ReadVersionedRecord(TReader& reader);
};

} // namespace vapra
