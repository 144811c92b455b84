#include "core/coil/FinAndTube.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/CoilLimits.h"
#include "core/files/LineParser.h"
#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/platform/ReportSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vapra {

namespace {
constexpr double Pi = 3.1415926535897932383;
constexpr double MmPerM = 1000.0;
constexpr double MPerInch = 0.0254; // exact by definition
// Fin density used when the record holds none, fins per inch.
constexpr double FallbackFpi = 2.0;
// Fin efficiency: straight-fin relation tanh(mL)/mL with m = sqrt(2h/(k·t)) (Gardner 1945; Incropera &
// DeWitt, Fundamentals of Heat and Mass Transfer, sec. 3.6), taken at an assumed air-side coefficient h
// of 0.04 kW/(m²·K): 2h = 0.08.
constexpr double FinEffTwiceH = 0.08;
// Each return bend counts as this many bore diameters of straight tube (equivalent-length allowance
// of this program's steam-side pressure drop).
constexpr double ReturnBendDiameters = 40;
// Weight estimate of this program's manufacturing report (allowances, not a published relation):
constexpr double CasingFlangeDepth = 0.05; // m added to the depth for the casing flanges
constexpr double HeaderDiaCoeff = 0.05;    // header diameter d = 0.05·fHeight^0.75, m
constexpr double HeaderDiaExp = 0.75;
constexpr double HeaderWallRatio = 0.08; // header wall thickness ÷ d
constexpr double WeightAllowance = 1.05; // 5 % for brazing, supports and connections
} // namespace

// ---- Texts -------------------------------------------------------------------------------------------

std::string CoilTypeText(int code) {
  if (code < 0 || code >= CoilTypeCount) return {};
  return CoilTypeTexts[static_cast<size_t>(code)];
}

std::string CoilTypeText(TCoilType type) {
  return CoilTypeText(static_cast<int>(type));
}

std::string CircuitBasisText(int cb) {
  return cb == cbRowsDeep ? "Rows deep" : "Tubes high";
}

std::string TubePatternText(int tp) {
  return tp == tpInLine ? "In-line" : "Staggered";
}

// ---- TFinAndTube -------------------------------------------------------------------------------------

TFinAndTube::TFinAndTube() {
  UpdateGeometry();
}

TFinAndTube::TFinAndTube(const std::string& maker, int tubeCode, TCoilType coilType,
                         const std::string& modelText) {
  Rec.Code = static_cast<std::uint8_t>(coilType);
  ModelText = modelText;
  ParseModelText(modelText);
  SetMakerTube(maker, tubeCode);
}

void TFinAndTube::SetMakerTube(const std::string& maker, int tubeCode) {
  Rec.Mnf = maker;
  Rec.Tube = static_cast<std::uint8_t>(std::clamp(tubeCode, 0, 255));
  MnfToModel(FindModelByCode(maker, tubeCode), Rec);
  UpdateGeometry();
}

void TFinAndTube::ParseModelText(const std::string& text) {
  TModelTextValues values;
  Status = vapra::ParseModelText(text, values);
  if (Status != mtAccepted) return;
  Rec.fHeight = values.Height;
  Rec.fLength = values.Length;
  Rec.Rows = values.Rows;
  Rec.fpi = values.fpi;
  Rec.Circ = values.Circ;
}

void TFinAndTube::SetModelText(const std::string& text) {
  ModelText = text;
  ParseModelText(text);
  if (Status == mtAccepted) UpdateGeometry();
}

int TFinAndTube::TakeStatus() {
  const int status = Status;
  Status = 0;
  return status;
}

void TFinAndTube::SetHeight(double value) {
  Rec.fHeight = value;
  UpdateGeometry();
}

void TFinAndTube::SetLength(double value) {
  Rec.fLength = value;
  UpdateGeometry();
}

void TFinAndTube::SetRows(double value) {
  Rec.Rows = value;
  UpdateGeometry();
}

void TFinAndTube::SetFpi(double value) {
  Rec.fpi = value;
  UpdateGeometry();
}

void TFinAndTube::SetCircuits(double value) {
  // NaN falls to the lower limit.
  Rec.Circ = Clamped(kCircuits, value);
  UpdateGeometry();
}

void TFinAndTube::SetFinMaterial(int index) {
  if (index >= 0 && index < MaterialCount) Rec.Mf = static_cast<std::uint8_t>(index);
  UpdateGeometry();
}

void TFinAndTube::SetModelRec(const TModelRec& rec) {
  Rec = rec;
  UpdateGeometry();
}

void TFinAndTube::SetSerpIndex(int index) {
  Rec.Serp = std::clamp(index, 0, SerpCount - 1);
  const double basis = Rec.cb == cbRowsDeep ? Rec.Rows : static_cast<double>(TubesHigh);
  SetCircuits(SerpFractions[static_cast<size_t>(Rec.Serp)].Value * basis);
}

void TFinAndTube::SetMakerModelLine(const std::string& maker, const std::string& line) {
  TMnfRec mnf = ModelToMnf(Rec);
  ParseModelLine(maker, line, mnf);
  BestMatch(maker, mnf);
  MnfToModel(mnf, Rec);
  UpdateGeometry();
}

// ---- Geometry ----------------------------------------------------------------------------------------

namespace {

const char* const GeometryWhat = "fin-and-tube geometry";

double Checked(double x) {
  return CheckFinite(x, GeometryWhat);
}
double Div(double a, double b) {
  return SafeDiv(a, b, GeometryWhat);
}
double Sqrt(double x) {
  return SafeSqrt(x, GeometryWhat);
}

// Integer conversions that would overflow are floating-point failures too.
std::int32_t ToInt32(double x) {
  if (!(std::fabs(x) < 2147483647.0))
    throw EMathError("Invalid floating point operation in fin-and-tube geometry");
  return static_cast<std::int32_t>(x);
}

} // namespace

void TFinAndTube::UpdateGeometry() {
  try {
    UpdateGeometrySteps();
  } catch (const EMathError&) {
    Status = 1;
  }
}

void TFinAndTube::UpdateGeometrySteps() {
  TModelRec& r = Rec;
  // 1. Face and tube count. nearbyint rounds halves to even in the default rounding mode.
  FaceArea = Checked(r.fHeight * r.fLength);
  TubesHigh = ToInt32(std::nearbyint(Div(r.fHeight, r.Sy)));
  TubeCount = Checked(TubesHigh * r.Rows);
  // 2. Serpentine of the circuiting.
  r.Serp = FindFraction(r.cb == cbRowsDeep ? Div(r.Circ, r.Rows) : Div(r.Circ, TubesHigh));
  // 3. At least one circuit.
  if (!(r.Circ >= 1.0)) r.Circ = 1.0;
  // 4. An odd number of tubes per circuit brings the connections out at opposite ends.
  const double perCircuit = Div(TubeCount, r.Circ);
  if (!(std::fabs(perCircuit) < 9.0e15)) Checked(std::numeric_limits<double>::infinity());
  OppositeEnds = static_cast<long long>(std::trunc(perCircuit)) % 2 != 0;
  // 5. Fin pitch and count (the count is not rounded).
  if (!(r.fpi > 0.0)) r.fpi = FallbackFpi;
  FinPitch = Div(MPerInch, r.fpi);
  FinCount = Div(r.fLength, FinPitch);
  // 6. Depth of whole rows; the fin collar adds two fin thicknesses to the tube.
  Depth = Checked(r.Sx * std::ceil(r.Rows));
  CollarDia = Checked(r.OD + 2 * r.tf);
  // 7. Annular fin with the plate area of one tube.
  FinHeight = Checked((Sqrt(4 * r.Sy * r.Sx / Pi) - CollarDia) / 2);
  // 8. Both faces of the plates less the tube holes, plus the plate edges.
  FinArea = Checked(2 * FinCount *
                    (r.Sx * r.Sy * TubeCount * r.fc + (r.fHeight + Depth) * r.tf -
                     TubeCount * Pi * CollarDia * CollarDia / 4));
  // 9. Bare tube between the fins plus the fins.
  OuterArea = Checked(Pi * TubeCount * CollarDia * (r.fLength - FinCount * r.tf) + FinArea);
  AreaPerRow = Div(Div(OuterArea, FaceArea), r.Rows);
  // 10. Free-flow ratio and hydraulic diameter of the air passages.
  Sigma = Div((FinPitch - r.tf) * (r.Sy - CollarDia), r.Sy * FinPitch);
  FreeFlowArea = Checked(FaceArea * Sigma);
  HydDia = Div(4 * Sigma * r.Sx, AreaPerRow);
  // 11. Inside: straight tube plus a half-circle return bend per tube.
  TubeBore = Checked(Pi * r.ID * r.ID / 4);
  InnerArea = Checked((Sqrt(r.Sx * r.Sx + r.Sy * r.Sy) * Pi / 2 + r.fLength) * Pi * r.ID * TubeCount * r.ft);
  AreaRatio = Div(OuterArea, InnerArea);
  InnerVolume = Checked(TubeCount * TubeBore * (Pi * r.Sy / 2 + r.fLength));
  // 12. Fin and overall surface efficiency.
  const double kFin = Material(r.Mf).Conductivity;
  FinParam = Checked(Sqrt(Div(FinEffTwiceH, kFin * r.tf)) * FinHeight);
  FinEff = Div(std::tanh(FinParam), FinParam);
  SurfEff = Checked(1 - Div(FinArea, OuterArea) * (1 - FinEff));
  // 13. The model text in the generic style.
  ModelText = FormatModelText({r.fHeight, r.fLength, r.Rows, r.fpi, r.Circ});
}

TTubeSideData TFinAndTube::GetTubeSide() const {
  const char* what = "fin-and-tube tube side";
  const TModelRec& r = Rec;
  TTubeSideData d;
  d.ID = r.ID;
  d.Wall = (r.OD - r.ID) / 2;
  d.kTube = Material(r.Mt).Conductivity;
  d.AreaPerCircuit = SafeDiv(InnerArea, r.Circ, what);
  d.TubeBore = TubeBore;
  d.FlowArea = TubeBore * r.Circ;
  d.Perimeter = Pi * r.ID;
  d.EqLength = SafeDiv(TubeCount * r.fLength + (TubeCount - 1) * ReturnBendDiameters * r.ID, r.Circ, what);
  d.CircuitLength =
      SafeDiv((std::sqrt(r.Sx * r.Sx + r.Sy * r.Sy) * Pi / 2 + r.fLength) * TubeCount, r.Circ, what);
  return d;
}

TAirSideData TFinAndTube::GetAirSide() const {
  const TModelRec& r = Rec;
  TAirSideData d;
  d.Rows = r.Rows;
  d.Tube = r.Tube;
  d.Sx = r.Sx;
  d.Sy = r.Sy;
  d.tp = r.tp;
  d.OD = r.OD;
  d.FaceArea = FaceArea;
  d.FinGap = FinPitch - r.tf;
  d.FinHeight = FinHeight;
  d.tf = r.tf;
  d.FinPitch = FinPitch;
  d.CollarDia = CollarDia;
  d.kFin = Material(r.Mf).Conductivity;
  d.kTube = Material(r.Mt).Conductivity;
  d.Sigma = Sigma;
  d.HydDia = HydDia;
  d.SurfEff = SurfEff;
  return d;
}

double TFinAndTube::CalcWeight() {
  const char* what = "fin-and-tube weight";
  const TModelRec& r = Rec;
  const double rhoTube = Material(r.Mt).Density;
  const double perMetre = Pi * rhoTube * (r.OD * r.OD - r.ID * r.ID) / 4;
  WtTubes = CheckFinite(TubeCount * r.fLength * perMetre, what);
  // Fins counted as full plates.
  WtFins = CheckFinite(FinCount * r.tf * Material(r.Mf).Density * r.fHeight * Depth, what);
  WtCasing = CheckFinite(
      2 * (r.fHeight + r.fLength) * (CasingFlangeDepth + Depth) * r.tc * Material(r.Mc).Density, what);
  // A half-circle return bend per tube.
  WtBends = CheckFinite(TubeCount * perMetre * Pi * r.Sx / 2, what);
  // Two headers as thin-walled pipes the height of the face.
  const double header = HeaderDiaCoeff * SafePow(r.fHeight, HeaderDiaExp, what);
  WtHeaders = CheckFinite(HeaderWallRatio * header * 2 * r.fHeight * Pi * header * rhoTube, what);
  Weight = CheckFinite(WeightAllowance * (WtTubes + WtFins + WtCasing + WtBends + WtHeaders), what);
  return Weight;
}

std::string TFinAndTube::MakerModelCode() const {
  return vapra::MakerModelCode(Rec);
}

// ---- Manufacturing report ----------------------------------------------------------------------------

void TFinAndTube::ManufacturingReport(TReportSink& report) {
  constexpr int size = 8;
  auto line = [&](const std::string& text) { report.AddReportLine(text, 0, size, clWindowText); };
  auto heading = [&](const std::string& text) { report.AddReportLine(text, fsBold, size, clWindowText); };
  const TModelRec& r = Rec;
  CalcWeight();
  const double perCircuit = SafeDiv(TubeCount, r.Circ, "manufacturing report");
  const std::int32_t tubesPerCircuit = ToInt32(std::trunc(perCircuit));

  line("");
  heading("Coil Manufacturing Report");
  line(r.Mnf + " (" + r.Model + ")");
  line(ModelText);
  if (const std::string code = MakerModelCode(); !code.empty()) line(code);
  line("");

  heading("Dimensions");
  line(Format("Height\t%0.1f\tmm", r.fHeight * MmPerM));
  line(Format("Length\t%0.1f\tmm", r.fLength * MmPerM));
  line(Format("Depth\t%0.1f\tmm", Depth * MmPerM));
  line(Format("Rows\t%0.1f\t", r.Rows));
  line(Format("Fins\t%0.2f\tfpi", r.fpi));
  line(Format("Weight\t%0.1f\tkg", Weight));
  line("");

  heading("Circuiting");
  line(Format("Tubes High\t%d\t", TubesHigh));
  line(Format("Tube Count\t%0.1f\t", TubeCount));
  line(Format("Circuits\t%0.0f\t", r.Circ));
  line(Format("Circuit Basis\t%s", CircuitBasisText(r.cb)));
  line(Format("Tubes/Circuits\t%d\t", tubesPerCircuit));
  if (tubesPerCircuit > 0) {
    const double linked = tubesPerCircuit * r.Circ;
    line(Format("Unlinked tubes\t%d\t", ToInt32(std::trunc(std::fmod(TubeCount, linked)))));
  }
  line(Format("Serpentine\t%s\t", SerpText(r.Serp)));
  line(Format("Eq Length\t%0.1f\tm", GetTubeSide().EqLength));
  line(Format("Connections\t%s end\t", OppositeEnds ? "Opposite" : "Same"));
  line("");

  heading(Format("Tube (%s Pattern)", TubePatternText(r.tp)));
  line(Format("ID\t%0.3f\tmm", r.ID * MmPerM));
  line(Format("OD\t%0.3f\tmm", r.OD * MmPerM));
  line(Format("Sx\t%0.3f\tmm", r.Sx * MmPerM));
  line(Format("Sy\t%0.3f\tmm", r.Sy * MmPerM));
  line("");

  heading("Fin");
  line(Format("Thickness\t%0.3f\tmm", r.tf * MmPerM));
  line(Format("Area factor\t%0.3f\tmm", r.fc));
  line("");

  heading("Material");
  line(Format("Fin\t%s\t", MaterialCode(r.Mf)));
  line(Format("Tube\t%s\t", MaterialCode(r.Mt)));
  line(Format("Casing\t%s\t", MaterialCode(r.Mc)));
}

// ---- Catalogue snap ----------------------------------------------------------------------------------

void TFinAndTube::SnapToCatalogue() {
  TMnfRec mnf = ModelToMnf(Rec);
  BestMatch(Rec.Mnf, mnf);
  MnfToModel(mnf, Rec);
}

// ---- XML ---------------------------------------------------------------------------------------------

namespace {

// Byte fields keep their value when the file holds a number outside 0...255.
std::uint8_t ReadByte(TXMLFile& file, TXMLNode node, const char* name, std::uint8_t current) {
  const int v = file.ReadInteger(node, name, current);
  return v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : current;
}

} // namespace

void TFinAndTube::WriteXML(TXMLFile& file, pugi::xml_node parent) const {
  const TModelRec& r = Rec;
  TXMLNode node = file.GetNode(parent, {"fat"}, true);
  file.WriteString(node, "Mnf", r.Mnf, true);
  file.WriteInteger(node, "Tube", r.Tube, true);
  file.WriteString(node, "Model", r.Model, true);
  file.WriteAttr(file.WriteInteger(node, "Code", r.Code, true), "caption", CoilTypeText(r.Code));
  file.WriteFloat(node, "fHeight", r.fHeight, "%0.6g", true);
  file.WriteFloat(node, "fLength", r.fLength, "%0.6g", true);
  file.WriteFloat(node, "Rows", r.Rows, "%0.6g", true);
  file.WriteFloat(node, "fpi", r.fpi, "%0.6g", true);
  file.WriteFloat(node, "Circ", r.Circ, "%0.6g", true);
  file.WriteAttr(file.WriteInteger(node, "cb", r.cb, true), "text", CircuitBasisText(r.cb));
  file.WriteAttr(file.WriteInteger(node, "Serp", r.Serp, true), "caption", SerpText(r.Serp));
  file.WriteFloat(node, "Sx", r.Sx, "%0.7f", true);
  file.WriteFloat(node, "Sy", r.Sy, "%0.7f", true);
  file.WriteAttr(file.WriteInteger(node, "tp", r.tp, true), "text", TubePatternText(r.tp));
  file.WriteFloat(node, "ID", r.ID, "%0.7f", true);
  file.WriteFloat(node, "OD", r.OD, "%0.7f", true);
  file.WriteFloat(node, "tf", r.tf, "%0.7f", true);
  file.WriteFloat(node, "fc", r.fc, "%0.5f", true);
  file.WriteFloat(node, "ft", r.ft, "%0.5f", true);
  file.WriteBool(node, "Rifle", r.Rifle, true);
  file.WriteInteger(node, "Sections", r.Sections, true);
  file.WriteAttr(file.WriteInteger(node, "Mf", r.Mf, true), "caption", MaterialCode(r.Mf));
  file.WriteAttr(file.WriteInteger(node, "Mt", r.Mt, true), "caption", MaterialCode(r.Mt));
  file.WriteAttr(file.WriteInteger(node, "Mc", r.Mc, true), "caption", MaterialCode(r.Mc));
  file.WriteFloat(node, "tc", r.tc, "%0.5f", true);
}

namespace {

// The record's sizes as a file held them, against the ranges the model text gives them; the circuits
// are clamped by their setter rather than refused.
std::string RecordProblem(const TModelRec& r) {
  const std::pair<const TLimit*, double> sizes[] = {
      {&kModelHeight, r.fHeight}, {&kModelLength, r.fLength}, {&kModelRows, r.Rows}, {&kModelFins, r.fpi}};
  for (const auto& [range, value] : sizes)
    if (std::string problem = LimitProblem(*range, value); !problem.empty()) return problem;
  return {};
}

// The reader keeps the old value for a text that is no number ("NaN"); the check must see it as none.
double AsRead(TXMLFile& file, TXMLNode node, const char* name, double kept) {
  double value = 0;
  const std::string text = file.ReadString(node, name, "");
  return text.empty() || TryStrToFloat(text, value) ? kept : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

void TFinAndTube::ReadXML(TXMLFile& file, pugi::xml_node parent) {
  ReadProblem.clear();
  TXMLNode node = file.GetNode(parent, {"fat"}, false);
  if (!node) node = file.GetNode(parent, {"finandtube"}, false);
  if (!node) return;
  TModelRec& r = Rec;
  r.Mnf = file.ReadString(node, "Mnf", r.Mnf);
  r.Tube = ReadByte(file, node, "Tube", r.Tube);
  r.Model = file.ReadString(node, "Model", r.Model);
  r.Code = ReadByte(file, node, "Code", r.Code);
  r.fHeight = file.ReadFloat(node, "fHeight", r.fHeight);
  r.fLength = file.ReadFloat(node, "fLength", r.fLength);
  r.Rows = file.ReadFloat(node, "Rows", r.Rows);
  r.fpi = file.ReadFloat(node, "fpi", r.fpi);
  r.Circ = file.ReadFloat(node, "Circ", r.Circ);
  r.cb = file.ReadInteger(node, "cb", r.cb);
  r.Serp = file.ReadInteger(node, "Serp", r.Serp);
  r.Sx = file.ReadFloat(node, "Sx", r.Sx);
  r.Sy = file.ReadFloat(node, "Sy", r.Sy);
  r.tp = ReadByte(file, node, "tp", r.tp);
  r.ID = file.ReadFloat(node, "ID", r.ID);
  r.OD = file.ReadFloat(node, "OD", r.OD);
  r.tf = file.ReadFloat(node, "tf", r.tf);
  r.fc = file.ReadFloat(node, "fc", r.fc);
  r.ft = file.ReadFloat(node, "ft", r.ft);
  r.Rifle = file.ReadBool(node, "Rifle", r.Rifle);
  r.Sections = file.ReadInteger(node, "Sections", r.Sections);
  r.Mf = ReadByte(file, node, "Mf", r.Mf);
  r.Mt = ReadByte(file, node, "Mt", r.Mt);
  r.Mc = ReadByte(file, node, "Mc", r.Mc);
  r.tc = file.ReadFloat(node, "tc", r.tc);
  TModelRec asRead = r;
  asRead.fHeight = AsRead(file, node, "fHeight", r.fHeight);
  asRead.fLength = AsRead(file, node, "fLength", r.fLength);
  asRead.Rows = AsRead(file, node, "Rows", r.Rows);
  asRead.fpi = AsRead(file, node, "fpi", r.fpi);
  ReadProblem = RecordProblem(asRead);
  SnapToCatalogue();
  UpdateGeometry();
}

// ---- Older value stream ------------------------------------------------------------------------------

namespace {

constexpr size_t RawRecordSize = 384;
constexpr size_t RawNameSize = 256;

bool IsCatalogueMaker(const std::string& name) {
  for (const std::string& maker : MakerList())
    if (SameText(maker, name)) return true;
  return false;
}

// A damaged block must not bring NaN or infinity into the record: such a value keeps the current one.
double RawFinite(const std::string& block, size_t offset, double current) {
  const double v = RawDouble(block, offset);
  return std::isfinite(v) ? v : current;
}

std::uint8_t StreamByte(TReader& reader, std::uint8_t current) {
  const std::int32_t v = reader.ReadInteger();
  return v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : current;
}

} // namespace

bool TFinAndTube::IsRawRecord(const TReader& reader) {
  if (reader.Size() - reader.Position() < RawRecordSize) return false;
  return IsCatalogueMaker(RawShortString(reader.PeekRaw(RawNameSize), 0, RawNameSize));
}

void TFinAndTube::ReadRawRecord(TReader& reader) {
  TModelRec& r = Rec;
  const std::string b = reader.ReadRaw(RawRecordSize);
  r.Mnf = RawShortString(b, 0, RawNameSize);
  r.Model.clear();
  r.Tube = RawByte(b, 256);
  r.fHeight = RawFinite(b, 264, r.fHeight);
  r.fLength = RawFinite(b, 272, r.fLength);
  r.Rows = RawFinite(b, 280, r.Rows);
  r.fpi = RawInt32(b, 288);
  r.Circ = RawFinite(b, 296, r.Circ);
  r.cb = cbTubesHigh;
  r.Serp = RawInt32(b, 304);
  r.Sx = RawFinite(b, 312, r.Sx);
  r.Sy = RawFinite(b, 320, r.Sy);
  r.tp = tpStaggered;
  r.ID = RawFinite(b, 328, r.ID);
  r.OD = RawFinite(b, 336, r.OD);
  r.tf = RawFinite(b, 344, r.tf);
  r.fc = RawFinite(b, 352, r.fc);
  r.ft = 1.0;
  r.Rifle = RawByte(b, 360) != 0;
  r.Sections = RawInt32(b, 364);
  r.Mf = RawByte(b, 368);
  r.Mt = RawByte(b, 369);
  r.Mc = RawByte(b, 370);
  r.tc = RawFinite(b, 376, r.tc);
}

void TFinAndTube::ReadVersionedRecord(TReader& reader) {
  TModelRec& r = Rec;
  const std::string version = reader.ReadString();
  // "FAT 1.0.0.1" lacks Model, cb and ft; "FAT 1.0.0.2" lacks Model and ft; anything else is 1.0.0.3.
  const bool v1 = version == "FAT 1.0.0.1";
  const bool v2 = version == "FAT 1.0.0.2";
  r.Mnf = reader.ReadString();
  r.Model = v1 || v2 ? std::string() : reader.ReadString();
  r.Tube = StreamByte(reader, r.Tube);
  r.Code = StreamByte(reader, r.Code);
  r.fHeight = reader.ReadFloat();
  r.fLength = reader.ReadFloat();
  r.Rows = std::trunc(reader.ReadFloat());
  r.fpi = reader.ReadFloat();
  r.Circ = reader.ReadFloat();
  r.cb = v1 ? cbTubesHigh : reader.ReadInteger();
  r.Serp = reader.ReadInteger();
  r.Sx = reader.ReadFloat();
  r.Sy = reader.ReadFloat();
  r.tp = StreamByte(reader, r.tp);
  r.ID = reader.ReadFloat();
  r.OD = reader.ReadFloat();
  r.tf = reader.ReadFloat();
  r.fc = reader.ReadFloat();
  r.ft = v1 || v2 ? 1.0 : reader.ReadFloat();
  r.Rifle = reader.ReadBoolean();
  r.Sections = reader.ReadInteger();
  r.Mf = StreamByte(reader, r.Mf);
  r.Mt = StreamByte(reader, r.Mt);
  r.Mc = StreamByte(reader, r.Mc);
  r.tc = reader.ReadFloat();
}

void TFinAndTube::ReadData(TReader& reader) {
  // The oldest files hold the record as a raw block that starts with the maker's name.
  if (IsRawRecord(reader))
    ReadRawRecord(reader);
  else
    ReadVersionedRecord(reader);
  ReadProblem = RecordProblem(Rec);
  SnapToCatalogue();
  UpdateGeometry();
}

} // namespace vapra
