// vapra-cli rate: rates (or sizes, then rates) a steam coil from the desktop program's first-run state
// or a calculation file, with the grid's edits given as options, as the desktop form's Solve does.
#include "CliCoil.h"
#include "CliCommand.h"
#include "CliJson.h"
#include "TextReportSink.h"

#include "core/coil/FinAndTube.h"
#include "core/coil/SolutionRange.h"
#include "core/coil/SteamCoil.h"
#include "core/document/CalcDocument.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>

namespace vapra::cli {

namespace {

constexpr const char* kProgram = "Vapra";

void WriteAir(TJsonWriter& j, const char* name, const TAirStateRec& a) {
  j.BeginObject(name);
  const std::pair<const char*, double> fields[] = {{"P", a.P},   {"DB", a.DB},   {"WB", a.WB}, {"H", a.H},
                                                   {"W", a.W},   {"RH", a.RH},   {"DP", a.DP}, {"Pv", a.Pv},
                                                   {"Ps", a.Ps}, {"rho", a.rho}, {"cp", a.cp}, {"v", a.v},
                                                   {"k", a.k},   {"mu", a.mu},   {"ma", a.ma}};
  for (const auto& [n, v] : fields) j.Number(n, v);
  j.EndObject();
}

void WriteConstruction(TJsonWriter& j, TFinAndTube& f) {
  j.BeginObject("Construction");
  const TModelRec& r = f.Rec;
  j.BeginObject("Rec");
  j.String("Mnf", r.Mnf);
  j.Integer("Tube", r.Tube);
  j.String("Model", r.Model);
  j.Integer("Code", r.Code);
  for (auto [n, v] : {std::pair<const char*, double>{"fHeight", r.fHeight},
                      {"fLength", r.fLength},
                      {"Rows", r.Rows},
                      {"fpi", r.fpi},
                      {"Circ", r.Circ}})
    j.Number(n, v);
  j.Integer("cb", r.cb);
  j.Integer("Serp", r.Serp);
  j.Number("Sx", r.Sx);
  j.Number("Sy", r.Sy);
  j.Integer("tp", r.tp);
  for (auto [n, v] :
       {std::pair<const char*, double>{"ID", r.ID}, {"OD", r.OD}, {"tf", r.tf}, {"fc", r.fc}, {"ft", r.ft}})
    j.Number(n, v);
  j.Bool("Rifle", r.Rifle);
  j.Integer("Sections", r.Sections);
  j.Integer("Mf", r.Mf);
  j.Integer("Mt", r.Mt);
  j.Integer("Mc", r.Mc);
  j.Number("tc", r.tc);
  j.EndObject();
  j.String("ModelText", f.ModelText);
  j.Integer("Status", f.Status);
  j.Integer("TubesHigh", f.TubesHigh);
  const std::pair<const char*, double> derived[] = {{"TubeCount", f.TubeCount},
                                                    {"FinPitch", f.FinPitch},
                                                    {"FinCount", f.FinCount},
                                                    {"Depth", f.Depth},
                                                    {"CollarDia", f.CollarDia},
                                                    {"FinHeight", f.FinHeight},
                                                    {"FinArea", f.FinArea},
                                                    {"FaceArea", f.FaceArea},
                                                    {"OuterArea", f.OuterArea},
                                                    {"AreaPerRow", f.AreaPerRow},
                                                    {"Sigma", f.Sigma},
                                                    {"FreeFlowArea", f.FreeFlowArea},
                                                    {"HydDia", f.HydDia},
                                                    {"TubeBore", f.TubeBore},
                                                    {"InnerArea", f.InnerArea},
                                                    {"AreaRatio", f.AreaRatio},
                                                    {"InnerVolume", f.InnerVolume},
                                                    {"FinParam", f.FinParam},
                                                    {"FinEff", f.FinEff},
                                                    {"SurfEff", f.SurfEff},
                                                    {"WtTubes", f.WtTubes},
                                                    {"WtFins", f.WtFins},
                                                    {"WtCasing", f.WtCasing},
                                                    {"WtBends", f.WtBends},
                                                    {"WtHeaders", f.WtHeaders},
                                                    {"Weight", f.Weight}};
  for (const auto& [n, v] : derived) j.Number(n, v);
  j.EndObject();
}

void WriteSteam(TJsonWriter& j, const TCondensingSteam& st) {
  j.BeginObject("Steam");
  j.String("Caption", st.Caption);
  j.Number("Pf", st.GetPf());
  const std::pair<const char*, double> fields[] = {{"t", st.t},     {"tfi", st.tfi},
                                                   {"tfo", st.tfo}, {"m", st.m},
                                                   {"ro", st.ro},   {"Cp", st.Cp},
                                                   {"mu", st.mu},   {"Ko", st.Ko},
                                                   {"Pr", st.Pr},   {"Flux", st.Flux},
                                                   {"hfg", st.hfg}, {"vv", st.vv},
                                                   {"mug", st.mug}, {"CondRate", st.CondRate}};
  for (const auto& [n, v] : fields) j.Number(n, v);
  j.EndObject();
}

void WriteJson(std::ostream& out, TSteamCoilSetup& s) {
  TSteamCoil& c = *s.Coil;
  TJsonWriter j(out);
  j.BeginObject();
  j.String("ModelText", c.GetModelText());
  j.Integer("SolveStatus", c.SolveStatus);
  j.String("SolveStatusText", SolveStatusText(c.SolveStatus));
  const std::pair<const char*, double> model[] = {{"Qt", c.Qt},
                                                  {"Qs", c.Qs},
                                                  {"e", c.e},
                                                  {"Ntu", c.Ntu},
                                                  {"NtuAir", c.NtuAir},
                                                  {"Cr", c.Cr},
                                                  {"ho", c.ho},
                                                  {"hi", c.hi},
                                                  {"Ui", c.Ui},
                                                  {"Uo", c.Uo},
                                                  {"Ao", c.Ao},
                                                  {"Ai", c.Ai},
                                                  {"Vi", c.Vi},
                                                  {"Qmax", c.Qmax},
                                                  {"Rf", c.Rf},
                                                  {"Cair", c.Cair},
                                                  {"MassFlow", c.MassFlow},
                                                  {"VolumeFlow", c.VolumeFlow},
                                                  {"FaceVelocity", c.FaceVelocity},
                                                  {"SteamMassFlow", c.SteamMassFlow},
                                                  {"AirPressureDrop", c.AirPressureDrop()},
                                                  {"FluidPressureDrop", c.FluidPressureDrop()},
                                                  {"DutyFactor", c.DutyFactor},
                                                  {"hoFactor", c.hoFactor},
                                                  {"hiFactor", c.hiFactor},
                                                  {"AirDPFactor", c.AirDPFactor},
                                                  {"FluidDPFactor", c.FluidDPFactor},
                                                  {"EnteringDP", c.EnteringDP},
                                                  {"ExpNtuAir", c.ExpNtuAir},
                                                  {"DutyPerFlow", c.DutyPerFlow},
                                                  {"IceRate", c.IceRate},
                                                  {"DesignDuty", s.DesignDuty},
                                                  {"Pressure", s.Pressure}};
  for (const auto& [n, v] : model) j.Number(n, v);
  j.Integer("ConnectionSize", c.ConnectionSize());
  j.Bool("UseFouling", c.UseFouling);
  WriteConstruction(j, c.Construction);
  WriteAir(j, "AirOn", *s.AirOn);
  WriteAir(j, "AirOff", *s.AirOff);
  WriteSteam(j, *s.Steam);
  const TSolutionRange range = SolutionRange(c);
  j.BeginObject("RangeStatus");
  j.Bool("Steam", range.Steam);
  j.Bool("AirOn", range.AirOn);
  j.Bool("AirOff", range.AirOff);
  j.Bool("InRange", range.InRange());
  j.EndObject();
  j.EndObject();
}

std::string ReportText(void (TSteamCoil::*write)(TReportSink&, const TUnitRecChoices&), TSteamCoil& coil,
                       const TUnitRecChoices& units) {
  TRecordingReportSink sink;
  (coil.*write)(sink, units);
  return AlignedReportText(sink.Lines());
}

enum class TRateMode { Report, Json, Diagnostics, Copy, Manufacturing, Csv };

std::string Output(TRateMode mode, TSteamCoilSetup& s, const TRateOutcome& outcome,
                   const TUnitRecChoices& units) {
  TSteamCoil& c = *s.Coil;
  switch (mode) {
  case TRateMode::Json: {
    // The construction's weights belong to the rating, not only to the manufacturing report.
    c.Construction.CalcWeight();
    std::ostringstream out;
    WriteJson(out, s);
    return out.str();
  }
  case TRateMode::Copy:
    return c.CopyText(units) + "\n";
  case TRateMode::Diagnostics:
    return ReportText(&TSteamCoil::Diagnostics, c, units);
  case TRateMode::Manufacturing: {
    TRecordingReportSink sink;
    c.Construction.ManufacturingReport(sink);
    return AlignedReportText(sink.Lines());
  }
  case TRateMode::Csv: {
    std::string text;
    for (const std::string& name : RatingColumns()) text += (text.empty() ? "" : ",") + name;
    text += "\n";
    std::string line;
    AppendCsv(RatingRow(s, outcome), line);
    return text + line + "\n";
  }
  case TRateMode::Report:
    break;
  }
  return ReportText(&TSteamCoil::Report, c, units);
}

} // namespace

TCliAction DefineRate(CLI::App& cmd) {
  struct TArgs {
    TCoilInputs In;
    std::string Catalogue, Save;
    bool AllowOutOfRange = false;
    TRateMode Mode = TRateMode::Report;
  };
  auto a = std::make_shared<TArgs>();
  AddCoilOptions(cmd, a->In, true);
  AddCatalogueOption(cmd, a->Catalogue);
  auto* save = cmd.add_option("--save", a->Save, "save the rated calculation as this .sqx file");
  cmd.add_flag("--allow-out-of-range", a->AllowOutOfRange,
               "exit 0 for a solution outside the steam or psychrometric property fits");
  auto* modes = cmd.add_option_group("output", "what to print (the report by default)");
  const std::pair<const char*, TRateMode> kModes[] = {{"--report", TRateMode::Report},
                                                      {"--json", TRateMode::Json},
                                                      {"--diagnostics", TRateMode::Diagnostics},
                                                      {"--copy", TRateMode::Copy},
                                                      {"--manufacturing", TRateMode::Manufacturing},
                                                      {"--csv", TRateMode::Csv}};
  const char* kHelp[] = {"the rating report",         "every value of the model, in model units",
                         "the engineering breakdown", "the copy text",
                         "the manufacturing report",  "one header line and one value line"};
  int i = 0;
  for (auto [name, mode] : kModes)
    modes->add_flag_callback(
        name, [a, m = mode] { a->Mode = m; }, kHelp[i++]);
  modes->require_option(0, 1);
  return [a, save](std::ostream& out, std::ostream& err) {
    TCommandSink sink(err, "rate");
    TScopedMessageSink scoped(sink);
    UseCatalogue(a->Catalogue);
    const TUnitRecChoices units = UnitsOption(a->In.Units);
    TCoilJob job;
    try {
      job = BuildCoil(a->In);
    } catch (const EMathError& e) {
      err << "vapra-cli rate: Data Error...: " << e.what() << "\n";
      return kExitNotSolved;
    }
    const TRateOutcome outcome = RateCoil(job);
    try {
      if (save->count() > 0) SaveCalculation(a->Save, kProgram, job.Props, *job.Setup.Coil);
    } catch (const std::exception& e) {
      err << "vapra-cli rate: " << e.what() << "\n";
      return kExitBadArgs;
    }
    if (!outcome.Problem.empty()) err << "vapra-cli rate: " << outcome.Problem << "\n";
    try {
      out << Output(a->Mode, job.Setup, outcome, units);
    } catch (const EMathError& e) {
      if (outcome.Problem.empty()) err << "vapra-cli rate: Data Error...: " << e.what() << "\n";
      return kExitNotSolved;
    }
    if (outcome.Status != ssNone) return kExitNotSolved;
    // Numbers from outside the property fits are no rating: say so, and fail unless the user accepts them.
    if (a->AllowOutOfRange) return kExitOk;
    const std::vector<std::string> warnings = RangeWarnings(*job.Setup.Coil);
    for (const std::string& w : warnings) err << "vapra-cli rate: " << w << "\n";
    return warnings.empty() ? kExitOk : kExitNotSolved;
  };
}

} // namespace vapra::cli
