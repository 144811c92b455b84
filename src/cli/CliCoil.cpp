#include "CliCoil.h"

#include "CliCalFile.h"
#include "CliCommand.h"
#include "CliOptions.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/CoilSelection.h"
#include "core/coil/FatEditing.h"
#include "core/coil/FinAndTube.h"
#include "core/document/CalcDocument.h"
#include "core/files/IniFiles.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/platform/AppFolders.h"
#include "core/platform/SettingsStore.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"
#include "core/units/UnitChoices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>

namespace vapra::cli {

namespace {

constexpr const char* kSignature = "Vapra 1.1.0.0 DataFile";
constexpr const char* kProgram = "Vapra";

const TCoilInputField kInputFields[] = {
    {"maker", &TCoilInputs::Maker},
    {"tube", &TCoilInputs::Tube},
    {"model", &TCoilInputs::Model},
    {"barometer", &TCoilInputs::Barometer},
    {"air", &TCoilInputs::Air},
    {"volume", &TCoilInputs::Volume},
    {"velocity", &TCoilInputs::Velocity},
    {"steam-temp", &TCoilInputs::SteamTemp},
    {"steam-pressure", &TCoilInputs::SteamPressure},
    {"size", &TCoilInputs::Size},
    {"factors", &TCoilInputs::Factors},
    {"factors-file", &TCoilInputs::FactorsFile},
    {"units", &TCoilInputs::Units},
};

// The value of a numeric input; batch rows are not checked by the option parser, so the check is here.
double Number(const std::string& text, const char* name) {
  const double x = NumberOf(text);
  if (std::isnan(x)) throw EBadArgument(std::string("--") + name + ": not a number: \"" + text + "\"");
  return x;
}

double Positive(const std::string& text, const char* name) {
  const double x = Number(text, name);
  if (!(x > 0)) throw EBadArgument(std::string("--") + name + ": must be greater than 0, not " + text);
  return x;
}

void ApplyMaker(TSteamCoil& coil, const std::string& maker) {
  const auto makers = MakerList();
  auto it =
      std::find_if(makers.begin(), makers.end(), [&](const std::string& m) { return SameText(m, maker); });
  if (it == makers.end()) throw EBadArgument("--maker: no coil maker \"" + maker + "\" in the catalogue");
  TModelRec rec = coil.Construction.Rec;
  rec.Mnf = *it;
  TMnfRec mnf = ModelToMnf(rec);
  BestMatch(*it, mnf);
  MnfToModel(mnf, rec);
  rec.Mnf = *it;
  coil.SetModelRec(rec);
}

// The maker's catalogue model of this name takes the construction's tube and fin data.
void ApplyTube(TSteamCoil& coil, const std::string& name) {
  TModelRec rec = coil.Construction.Rec;
  const TMnfRecVec models = MakerModels(rec.Mnf);
  auto it =
      std::find_if(models.begin(), models.end(), [&](const TMnfRec& m) { return SameText(m.name, name); });
  if (it == models.end()) {
    std::string names;
    for (const TMnfRec& m : models) names += (names.empty() ? "\"" : ", \"") + m.name + "\"";
    throw EBadArgument("--tube: maker \"" + rec.Mnf + "\" has no model \"" + name + "\" (models: " + names +
                       ")");
  }
  MnfToModel(*it, rec);
  coil.SetModelRec(rec);
  coil.UpdateTubeSide();
}

void ApplyModelText(TSteamCoil& coil, const std::string& text) {
  TFinAndTube probe = coil.Construction;
  probe.SetModelText(text);
  if (probe.Status != 0) throw EBadArgument("--model: not a valid coil model: " + text);
  coil.SetModelText(text);
}

void SetFactors(TSteamCoil& coil, const TCalFactors& f) {
  coil.DutyFactor = f[0];
  coil.hoFactor = f[1];
  coil.hiFactor = f[2];
  coil.AirDPFactor = f[3];
  coil.FluidDPFactor = f[4];
}

TCalFactors ParseFactors(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  for (std::string p; std::getline(s, p, ',');) parts.push_back(p);
  if (parts.size() != 5)
    throw EBadArgument("--factors: needs five numbers Q,HO,HI,ADP,FDP, not \"" + text + "\"");
  TCalFactors f{};
  for (std::size_t i = 0; i < 5; ++i) {
    const double x = NumberOf(Trim(parts[i]));
    if (!Holds(kCorrectionFactors[i], x)) throw EBadArgument("--factors: bad factor \"" + parts[i] + "\"");
    f[i] = x;
  }
  return f;
}

void OpenFile(const std::string& name, TCoilJob& job) {
  TSteamCoilSetup scratch;
  TSteamCoilSetup& s = job.Setup;
  TOpenOutcome r =
      OpenCalculation(name, kProgram, kSignature, job.Props, *s.Coil, [&]() -> TCustomHeatExchanger& {
        scratch = MakeSteamCoil(s.Coil->Input());
        return *scratch.Coil;
      });
  if (r.Result == orNothing) throw EBadArgument("no such file: " + name);
  if (r.Result != orLoaded) throw EBadArgument(r.Message + " " + name + ": " + r.Detail);
  s.Pressure = s.Coil->MeanBarometer();
}

// The air as typed, before ParseDbWb moves it into range: a dry or wet bulb that the air rules refuse
// (150/25, 20/25) is an error naming the rule, not a different air rated. Empty when the air holds.
std::string TypedAirProblem(const std::string& text, double P) {
  const std::size_t slash = text.find('/');
  TAirStateRec typed{};
  typed.DB = StrToFloat(slash == std::string::npos ? text : text.substr(0, slash));
  if (slash == std::string::npos) return Holds(kEnteringDryBulb, typed.DB) ? "" : AirStateProblem(typed);
  typed.WB = StrToFloat(text.substr(slash + 1));
  // The range and order checks read the two temperatures alone; the humidity checks need the state.
  if (std::string problem = AirStateProblem(typed); !problem.empty() && problem != "Bad data...")
    return problem;
  SetState(typed, P, typed.DB, typed.WB, pcDbWb);
  return AirStateProblem(typed);
}

// The grid's edits, in the order the coil form applies them: model, barometer, air, flow, steam.
void ApplyEdits(const TCoilInputs& in, TCoilJob& job) {
  TSteamCoilSetup& s = job.Setup;
  TSteamCoil& coil = *s.Coil;
  if (!in.Volume.empty() && !in.Velocity.empty()) throw EBadArgument("--volume excludes --velocity");
  if (!in.SteamTemp.empty() && !in.SteamPressure.empty())
    throw EBadArgument("--steam-temp excludes --steam-pressure");
  if (!in.Factors.empty() && !in.FactorsFile.empty()) throw EBadArgument("--factors excludes --factors-file");
  if (!in.Maker.empty()) ApplyMaker(coil, in.Maker);
  if (!in.Tube.empty()) ApplyTube(coil, in.Tube);
  if (!in.Model.empty()) ApplyModelText(coil, in.Model);
  if (!in.Maker.empty() || !in.Tube.empty() || !in.Model.empty()) coil.SetFaceVelocity(coil.FaceVelocity);
  if (!in.Barometer.empty()) {
    const double p = Number(in.Barometer, "barometer");
    // The psychrometric library's range, which an opened file must keep too (wider than the grid's row).
    if (!Holds(kBarometer, p))
      throw EBadArgument(Format("--barometer: must be between %g and %g %s, not ", kBarometer.Low,
                                kBarometer.High, kBarometer.Units) +
                         in.Barometer);
    // As the barometer row: both air states re-stated at the new pressure from their grid texts.
    s.Pressure = p;
    const std::string offText = coil.GetAirOffText();
    *s.AirOn = ParseDbWb(FormatDbWb(*s.AirOn, "%0.1f"), p, 0.5);
    *s.AirOff = ParseDbWb(offText, p, 0.5);
    coil.SetFaceVelocity(coil.FaceVelocity);
  }
  if (!in.Air.empty()) {
    TAirStateRec on;
    try {
      if (std::string problem = TypedAirProblem(in.Air, s.Pressure); !problem.empty())
        throw EBadArgument("--air: " + problem + " (\"" + in.Air + "\")");
      on = ParseDbWb(in.Air, s.Pressure, 0.5);
    } catch (const EConvertError& e) {
      throw EBadArgument("--air: " + std::string(e.what()));
    }
    if (std::string problem = AirStateProblem(on); !problem.empty()) throw EBadArgument("--air: " + problem);
    *s.AirOn = on;
    coil.SetFaceVelocity(coil.FaceVelocity);
  }
  if (!in.Volume.empty()) coil.SetVolumeFlow(Positive(in.Volume, "volume"));
  if (!in.Velocity.empty()) coil.SetFaceVelocity(Positive(in.Velocity, "velocity"));
  if (!in.SteamTemp.empty()) coil.SetSteamTemp(Number(in.SteamTemp, "steam-temp"));
  if (!in.SteamPressure.empty()) coil.SetSteamPressure(Positive(in.SteamPressure, "steam-pressure"));
  if (!in.Factors.empty()) SetFactors(coil, ParseFactors(in.Factors));
  if (!in.FactorsFile.empty()) SetFactors(coil, ReadCalFile(in.FactorsFile, "--factors-file"));
  if (!in.Size.empty()) {
    s.DesignDuty = Positive(in.Size, "size");
    job.Sizing = true;
    if (!in.Volume.empty()) job.SizingVolume = Positive(in.Volume, "volume");
    if (!in.Velocity.empty()) job.SizingVelocity = Positive(in.Velocity, "velocity");
  }
}

// "Coil Size" mode's search, holding the airflow the options gave: a volume stays the volume of every
// trial; a velocity is the design face velocity for this search only (the coil's setting is kept).
std::uint8_t SizeFace(TCoilJob& job) {
  TSteamCoil& coil = *job.Setup.Coil;
  if (job.SizingVelocity <= 0) return coil.SizeForDuty(job.SizingVolume, job.Setup.DesignDuty);
  const double designVf = coil.DesignVf;
  coil.DesignVf = job.SizingVelocity;
  const std::uint8_t status = coil.SizeForDuty(0, job.Setup.DesignDuty);
  coil.DesignVf = designVf;
  return status;
}

// The sizing search's status as a reason.
std::string SizingProblem(std::uint8_t status, double duty, double reached) {
  const std::string target = "--size " + FloatToStrRoundTrip(duty) + " kW: ";
  if (duty < 0.01) return target + "a design duty below 0.01 kW cannot be sized";
  const std::string last = " (the last trial gave " + Format("%0.1f", reached) + " kW)";
  if (status == ssCountOut) return target + "the sizing search did not settle in 50 steps" + last;
  return target + "no face within the coil's size limits gives this duty" + last;
}

// "Section Name" as QSettings writes it in an INI file ("Section%20Name").
std::string QtIniSection(const std::string& section) {
  std::string s;
  for (char c : section) s += c == ' ' ? std::string("%20") : std::string(1, c);
  return s;
}

std::string Unquoted(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

} // namespace

std::span<const TCoilInputField> CoilInputFields() {
  return kInputFields;
}

void AddCoilOptions(CLI::App& cmd, TCoilInputs& in, bool withFile) {
  if (withFile) cmd.add_option("FILE", in.File, "a calculation file (.sqx) to start from");
  cmd.add_option("--maker", in.Maker, "coil maker of the catalogue; its best match of the tube geometry");
  cmd.add_option("--tube", in.Tube, "the maker's tube model by name (\"1/2 inch\")");
  cmd.add_option("--model", in.Model, "coil model text (\"544 720 2r 10f 14c\")");
  AddValue(cmd, "--barometer", in.Barometer,
           Format("barometric pressure, kPa (%g-%g)", kBarometer.Low, kBarometer.High), NumberCheck());
  cmd.add_option("--air", in.Air, "entering air DB/WB, °C (\"25/17\")");
  auto* volume = AddValue(cmd, "--volume", in.Volume, "air volume flow, m³/s", PositiveCheck());
  auto* velocity = AddValue(cmd, "--velocity", in.Velocity, "face velocity, m/s", PositiveCheck());
  volume->excludes(velocity);
  auto* temp = AddValue(cmd, "--steam-temp", in.SteamTemp, "steam temperature, °C", NumberCheck());
  auto* pressure =
      AddValue(cmd, "--steam-pressure", in.SteamPressure, "steam pressure, bar abs", PositiveCheck());
  temp->excludes(pressure);
  AddValue(cmd, "--size", in.Size, "size the face for this duty, kW, then rate (\"Coil Size\")",
           PositiveCheck());
  auto* factors = cmd.add_option("--factors", in.Factors, "the five factors Q,HO,HI,ADP,FDP");
  auto* file = cmd.add_option("--factors-file", in.FactorsFile, "the five factors from a 40-byte .cal file");
  factors->excludes(file);
  cmd.add_option("--units", in.Units, "texts in the program's metric or imperial units")
      ->check(CLI::IsMember({"metric", "imperial"}));
}

void AddCatalogueOption(CLI::App& cmd, std::string& file) {
  cmd.add_option("--catalogue", file, "coil-maker catalogue file instead of the installed CoilMakers.xml")
      ->check(CLI::ExistingFile);
}

void UseCatalogue(const std::string& file) {
  SetCatalogueDir(CliDataDir());
  // A catalogue the user names is input: read as it is, never moved aside or written.
  SetCatalogueFile(file, true);
  if (file.empty()) return;
  TXMLNode root;
  const TXMLFile xml(file, root, false, kCatalogueFileKind);
  if (xml.ReadStatus() != xrsNone || !root)
    throw EBadArgument("--catalogue: " + file + ": " +
                       (xml.LoadError().empty() ? std::string("not a catalogue") : xml.LoadError()));
  if (MakerList().empty()) throw EBadArgument("--catalogue: " + file + ": no coil maker in it");
}

TCoilJob BuildCoil(const TCoilInputs& in) {
  TCoilJob job;
  job.Setup = MakeDefaultSteamCoil();
  if (!in.File.empty())
    OpenFile(in.File, job);
  else
    job.Props = NewDocumentProperties();
  try {
    ApplyEdits(in, job);
  } catch (const EConvertError& e) {
    throw EBadArgument(e.what());
  }
  return job;
}

TRateOutcome RateCoil(TCoilJob& job) {
  TSteamCoilSetup& s = job.Setup;
  TSteamCoil& coil = *s.Coil;
  TRateOutcome outcome;
  std::uint8_t sizing = ssNone;
  try {
    if (job.Sizing) {
      sizing = SizeFace(job);
      // As "Coil Size" does in the window: the search keeps the circuits it started with while the face
      // shrinks, so the coil rated is the nearest one that can be built.
      MakeBuildable(coil);
    }
    const double target = s.DesignDuty;
    outcome.Status = coil.Solve();
    s.DesignDuty = coil.Qt;
    if (sizing != ssNone) {
      // The coil is rated as it stands, but it was never sized for the duty: that is the outcome.
      coil.SolveStatus = sizing;
      outcome.Status = sizing;
      outcome.Problem = SizingProblem(sizing, target, coil.Qt);
    } else if (outcome.Status != ssNone) {
      outcome.Problem = "the solution did not converge in 100 passes";
    }
  } catch (const EMathError& e) {
    coil.SolveStatus = ssDataError;
    outcome.Status = ssDataError;
    outcome.Problem = std::string("Data Error...: ") + e.what();
  }
  return outcome;
}

TUnitRecChoices UnitsOption(const std::string& units) {
  if (units.empty()) return CurrentUnitRecChoices();
  // A fresh per-type store, as the program's is before anything sets it: every type from the word,
  // proportions at their first unit.
  TUnitChoices types;
  if (units == "metric")
    types.SetMetricUnits();
  else if (units == "imperial")
    types.SetImperialUnits();
  else
    throw EBadArgument("--units: metric or imperial, not \"" + units + "\"");
  return UnitRecChoicesFor(types);
}

TFileProperties NewDocumentProperties() {
  namespace fs = std::filesystem;
  fs::path config;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    config = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    config = fs::path(h) / ".config";
  TMemSettingsStore store;
  if (!config.empty()) {
    try {
      const TMemIniFile ini((config / "Vantrel" / "Vapra.ini").string());
      for (const char* key : {"Name", "Number", "Author", "Company"}) {
        const std::string v = ini.ReadString(QtIniSection("File Properties"), key, "");
        if (!v.empty()) store.Write("File Properties", key, Unquoted(v));
      }
    } catch (const std::exception&) {
      // An unreadable settings file gives the defaults, as a missing one does.
    }
  }
  return TFileProperties::FromSettings(store);
}

void TCommandSink::ShowMessage(const std::string& text) {
  // A message box's line breaks become blanks: one message, one line.
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::lock_guard lock(FLock);
  FErr << "vapra-cli " << FCommand << ": " << line << "\n";
}

// ---- One rating as a row --------------------------------------------------------------------------------

namespace {

using RR = TRatingRow;
struct TColumn {
  const char* Name;
  double RR::*Number;    // numeric column
  std::string RR::*Text; // or text column
};
const TColumn kColumns[] = {
    {"rows", &RR::Rows, nullptr},
    {"fins", &RR::Fins, nullptr},
    {"velocity", &RR::Velocity, nullptr},
    {"volume", &RR::Volume, nullptr},
    {"height", &RR::Height, nullptr},
    {"length", &RR::Length, nullptr},
    {"circuits", &RR::Circuits, nullptr},
    {"tube", nullptr, &RR::Tube},
    {"steam_pressure", &RR::SteamPressure, nullptr},
    {"steam_temp", &RR::SteamTemp, nullptr},
    {"model", nullptr, &RR::Model},
    {"duty", &RR::Duty, nullptr},
    {"db_off", &RR::DbOff, nullptr},
    {"wb_off", &RR::WbOff, nullptr},
    {"air_dp", &RR::AirDp, nullptr},
    {"steam_dp", &RR::SteamDp, nullptr},
    {"condensate", &RR::Condensate, nullptr},
    {"pipe", &RR::Pipe, nullptr},
    {"weight", &RR::Weight, nullptr},
    {"status", &RR::Status, nullptr},
    {"in_range", &RR::InRange, nullptr},
    {"status_text", nullptr, &RR::StatusText},
};

} // namespace

TRatingRow RatingRow(TCoilChoice c) {
  TModelRec& r = c.Construction;
  TRatingRow row;
  row.Rows = r.Rows;
  row.Fins = r.fpi;
  row.Velocity = c.Velocity;
  row.Volume = c.Volume;
  row.Height = r.fHeight;
  row.Length = r.fLength;
  row.Circuits = r.Circ;
  row.Tube = std::move(r.Model);
  row.SteamTemp = c.SteamTemp;
  row.SteamPressure = c.SteamPressure;
  row.Model = std::move(c.ModelText);
  row.Duty = c.Duty;
  row.DbOff = c.DbOff;
  row.WbOff = c.WbOff;
  row.AirDp = c.AirDp;
  row.SteamDp = c.SteamDp;
  row.Condensate = c.Condensate;
  row.Pipe = c.Pipe;
  row.Weight = c.Weight;
  row.Status = c.Status;
  row.InRange = c.InRange;
  row.StatusText = SolveStatusText(c.Status);
  return row;
}

TRatingRow RatingRow(TSteamCoilSetup& s, const TRateOutcome& outcome, const std::string* modelText) {
  return RatingRow(CoilChoiceOf(s, outcome.Status, modelText));
}

double TRatingRow::*RatingNumber(std::string_view name) {
  for (const TColumn& col : kColumns)
    if (col.Number && name == col.Name) return col.Number;
  return nullptr;
}

const std::vector<std::string>& RatingColumns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const TColumn& col : kColumns) v.emplace_back(col.Name);
    return v;
  }();
  return names;
}

std::string CsvNumber(double x) {
  if (!std::isfinite(x)) return {};
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string q = "\"";
  for (char ch : text) {
    if (ch == '"') q += '"';
    q += ch;
  }
  return q + "\"";
}

namespace {

// The shortest round-trip text of x appended in place (nothing for NaN or infinity): a sweep writes
// millions of these.
void AppendNumber(double x, std::string& line) {
  if (!std::isfinite(x)) return;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, x);
  line.append(buf, res.ptr);
}

} // namespace

void AppendCsv(const TRatingRow& row, std::string& line) {
  bool first = line.empty();
  for (const TColumn& col : kColumns) {
    if (!first) line += ',';
    first = false;
    if (col.Number) {
      AppendNumber(row.*col.Number, line);
    } else {
      const std::string& text = row.*col.Text;
      if (text.find_first_of(",\"\r\n") == std::string::npos)
        line += text;
      else
        line += CsvField(text);
    }
  }
}

void AppendJson(const TRatingRow& row, std::string& line) {
  bool first = true;
  for (const TColumn& col : kColumns) {
    if (!first) line += ", ";
    first = false;
    line += '"';
    line += col.Name;
    line += "\": ";
    if (col.Number) {
      if (std::isfinite(row.*col.Number))
        AppendNumber(row.*col.Number, line);
      else
        line += "null";
    } else {
      std::string q = "\"";
      for (unsigned char ch : row.*col.Text) {
        if (ch == '"' || ch == '\\') {
          q += '\\';
          q += static_cast<char>(ch);
        } else if (ch < 0x20) {
          q += Format("\\u%04x", ch);
        } else {
          q += static_cast<char>(ch);
        }
      }
      line += q + "\"";
    }
  }
}

} // namespace vapra::cli
