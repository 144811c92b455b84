// vapra-cli rate: rates (or sizes, then rates) a steam coil from the desktop program's first-run state
// or a calculation file, with the grid's edits given as options.
#include "CliCommand.h"
#include "CliJson.h"
#include "TextReportSink.h"

#include "catalogue/CoilMakers.h"
#include "coil/FinAndTube.h"
#include "coil/SolutionRange.h"
#include "coil/SteamCoil.h"
#include "document/CalcDocument.h"
#include "math/MathError.h"
#include "platform/AppFolders.h"
#include "platform/MessageSink.h"
#include "psychro/AirText.h"
#include "psychro/Psychro.h"
#include "steam/Fluid.h"
#include "text/TextUtils.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>

namespace vapra::cli {

namespace {

constexpr const char* kUsage =
    "usage: vapra-cli rate [FILE] [--maker M] [--model TEXT] [--barometer KPA] [--air DB/WB] "
    "[--volume M3S | --velocity MS] [--steam-temp C | --steam-pressure BAR] [--size KW] "
    "[--factors Q,HO,HI,ADP,FDP] [--save OUT.sqx] [--allow-out-of-range] [--json | --report | "
    "--diagnostics | --copy | --manufacturing]";
constexpr const char* kSignature = "Vapra 1.1.0.0 DataFile";
constexpr const char* kProgram = "Vapra";

// A bad argument: the message becomes the one-line error of exit code 2.
class EBadArgument : public std::exception {
public:
  explicit EBadArgument(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  std::string Message;
};

// Messages the model shows while the command runs go to stderr, one line each (line breaks of a
// message box become blanks).
class TStderrSink : public TMessageSink {
public:
  explicit TStderrSink(std::ostream& err) : FErr(err) {}
  void ShowMessage(const std::string& text) override {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    FErr << "vapra-cli rate: " << line << "\n";
  }

private:
  std::ostream& FErr;
};

double Number(const TOptionParser& o, const char* name) {
  double x = 0;
  if (!TryStrToFloat(*o.Value(name), x))
    throw EBadArgument(std::string(name) + ": not a number: " + *o.Value(name));
  return x;
}

double Positive(const TOptionParser& o, const char* name) {
  double x = Number(o, name);
  if (!(x > 0)) throw EBadArgument(std::string(name) + " must be greater than 0");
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

void ApplyModelText(TSteamCoil& coil, const std::string& text) {
  TFinAndTube probe = coil.Construction;
  probe.SetModelText(text);
  if (probe.Status != 0) throw EBadArgument("--model: not a valid coil model: " + text);
  coil.SetModelText(text);
}

void ApplyFactors(TSteamCoil& coil, const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  for (std::string p; std::getline(s, p, ',');) parts.push_back(p);
  double f[5];
  if (parts.size() != 5) throw EBadArgument("--factors needs five numbers Q,HO,HI,ADP,FDP");
  for (int i = 0; i < 5; ++i)
    if (!TryStrToFloat(parts[i], f[i]) || !(f[i] > 0))
      throw EBadArgument("--factors: bad factor " + parts[i]);
  coil.DutyFactor = f[0];
  coil.hoFactor = f[1];
  coil.hiFactor = f[2];
  coil.AirDPFactor = f[3];
  coil.FluidDPFactor = f[4];
}

// The grid's edits, in the order the coil form applies them: model, barometer, air, flow, steam.
void ApplyEdits(const TOptionParser& o, TSteamCoilSetup& s) {
  TSteamCoil& coil = *s.Coil;
  if (o.Has("--volume") && o.Has("--velocity")) throw EBadArgument("give --volume or --velocity, not both");
  if (o.Has("--steam-temp") && o.Has("--steam-pressure"))
    throw EBadArgument("give --steam-temp or --steam-pressure, not both");
  if (o.Has("--maker")) ApplyMaker(coil, *o.Value("--maker"));
  if (o.Has("--model")) ApplyModelText(coil, *o.Value("--model"));
  if (o.Has("--maker") || o.Has("--model")) coil.SetFaceVelocity(coil.FaceVelocity);
  if (o.Has("--barometer")) {
    double p = Number(o, "--barometer");
    if (p < 50 || p > 130) throw EBadArgument("--barometer must be between 50 and 130 kPa");
    s.Pressure = p;
    const std::string offText = coil.GetAirOffText();
    *s.AirOn = ParseDbWb(FormatDbWb(*s.AirOn, "%0.6g"), p, 0.5);
    *s.AirOff = ParseDbWb(offText, p, 0.5);
    coil.SetFaceVelocity(coil.FaceVelocity);
  }
  if (o.Has("--air")) {
    TAirStateRec on = ParseDbWb(*o.Value("--air"), s.Pressure, 0.5);
    if (std::string problem = AirStateProblem(on); !problem.empty()) throw EBadArgument("--air: " + problem);
    *s.AirOn = on;
    coil.SetFaceVelocity(coil.FaceVelocity);
  }
  if (o.Has("--volume")) coil.SetVolumeFlow(Positive(o, "--volume"));
  if (o.Has("--velocity")) coil.SetFaceVelocity(Positive(o, "--velocity"));
  if (o.Has("--steam-temp")) coil.SetSteamTemp(Number(o, "--steam-temp"));
  if (o.Has("--steam-pressure")) coil.SetSteamPressure(Positive(o, "--steam-pressure"));
  if (o.Has("--factors")) ApplyFactors(coil, *o.Value("--factors"));
  if (o.Has("--size")) s.DesignDuty = Positive(o, "--size");
}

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

std::string ReportText(void (TSteamCoil::*write)(TReportSink&), TSteamCoil& coil) {
  TRecordingReportSink sink;
  (coil.*write)(sink);
  return AlignedReportText(sink.Lines());
}

std::string Output(const TOptionParser& o, TSteamCoilSetup& s) {
  TSteamCoil& c = *s.Coil;
  if (o.Has("--json")) {
    std::ostringstream out;
    WriteJson(out, s);
    return out.str();
  }
  if (o.Has("--copy")) return c.CopyText() + "\n";
  if (o.Has("--diagnostics")) return ReportText(&TSteamCoil::Diagnostics, c);
  if (o.Has("--manufacturing")) {
    TRecordingReportSink sink;
    c.Construction.ManufacturingReport(sink);
    return AlignedReportText(sink.Lines());
  }
  return ReportText(&TSteamCoil::Report, c);
}

int CountModes(const TOptionParser& o) {
  int n = 0;
  for (const char* m : {"--json", "--report", "--diagnostics", "--copy", "--manufacturing"}) n += o.Has(m);
  return n;
}

} // namespace

int RunRate(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  TOptionParser o(
      {"--maker", "--model", "--barometer", "--air", "--volume", "--velocity", "--steam-temp",
       "--steam-pressure", "--size", "--factors", "--save"},
      {"--json", "--report", "--diagnostics", "--copy", "--manufacturing", "--allow-out-of-range"});
  if (!o.Parse(args) || o.Positional().size() > 1 || CountModes(o) > 1) {
    err << "vapra-cli rate: " << (o.Error().empty() ? "one file and one output mode at most" : o.Error())
        << " (" << kUsage << ")\n";
    return kExitBadArgs;
  }
  TStderrSink sink(err);
  TScopedMessageSink scoped(sink);
  SetCatalogueDir(CliDataDir());
  try {
    TSteamCoilSetup s = MakeDefaultSteamCoil();
    TFileProperties props = TFileProperties{};
    if (!o.Positional().empty()) {
      const std::string& name = o.Positional()[0];
      TSteamCoilSetup scratch;
      TOpenOutcome r =
          OpenCalculation(name, kProgram, kSignature, props, *s.Coil, [&]() -> TCustomHeatExchanger& {
            scratch = MakeDefaultSteamCoil();
            CopyModelState(*s.Coil, *scratch.Coil);
            return *scratch.Coil;
          });
      if (r.Result == orNothing) {
        err << "vapra-cli rate: no such file: " << name << "\n";
        return kExitBadArgs;
      }
      if (r.Result != orLoaded) {
        err << "vapra-cli rate: " << r.Message << " " << name << ": " << r.Detail << "\n";
        return kExitBadArgs;
      }
      s.Pressure = s.Coil->MeanBarometer();
    }
    ApplyEdits(o, s);
    // A failed sizing or solution says why on stderr; the coil is still rated and shown as it stands.
    const bool sized = !o.Has("--size") || s.Coil->SizeForDuty(0, s.DesignDuty) == ssNone;
    if (!sized) err << "vapra-cli rate: " << s.Coil->SolveMessage << "\n";
    s.Coil->Solve();
    if (s.Coil->SolveStatus != ssNone) err << "vapra-cli rate: " << s.Coil->SolveMessage << "\n";
    if (o.Has("--save")) SaveCalculation(*o.Value("--save"), kProgram, props, *s.Coil);
    out << Output(o, s);
    if (!sized || s.Coil->SolveStatus != ssNone) return kExitNotSolved;
    // Numbers from outside the property fits are no rating: say so, and fail unless the user accepts them.
    if (o.Has("--allow-out-of-range")) return kExitOk;
    const std::vector<std::string> warnings = RangeWarnings(*s.Coil);
    for (const std::string& w : warnings) err << "vapra-cli rate: " << w << "\n";
    return warnings.empty() ? kExitOk : kExitNotSolved;
  } catch (const EBadArgument& e) {
    err << "vapra-cli rate: " << e.Message << "\n";
    return kExitBadArgs;
  } catch (const EConvertError& e) {
    err << "vapra-cli rate: " << e.what() << "\n";
    return kExitBadArgs;
  } catch (const EMathError& e) {
    err << "vapra-cli rate: Data Error...: " << e.what() << "\n";
    return kExitNotSolved;
  } catch (const std::exception& e) {
    err << "vapra-cli rate: " << e.what() << "\n";
    return kExitBadArgs;
  }
}

} // namespace vapra::cli
