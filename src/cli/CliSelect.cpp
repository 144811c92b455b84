// vapra-cli select: which coils deliver at least this duty for this airflow, air and steam within the
// limits, best first. The search and its pruning are the engine's (core/coil/CoilSelection.h).
#include "CliSelect.h"

#include "CliCommand.h"
#include "CliOptions.h"
#include "CliSweep.h"

#include "core/coil/CoilLimits.h"
#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <thread>

namespace vapra::cli {

namespace {

constexpr int kExitNoneQualifies = 1;

// The reason a coil missed, naming the option of the limit it broke.
std::string MissText(const TCoilChoice& row, TSelectionMissKind kind, const TSelectionLimits& l) {
  switch (kind) {
  case TSelectionMissKind::NotSolved:
    return "did not solve (" + SolveStatusText(row.Status) + ")";
  case TSelectionMissKind::OutsideFits:
    return "a solution outside the property fits";
  case TSelectionMissKind::Duty:
    return Format("%0.1f kW, below the duty of %g kW", row.Duty, l.Duty);
  case TSelectionMissKind::AirDp:
    return Format("an air pressure drop of %0.1f Pa, above --max-air-dp %g Pa", row.AirDp, l.AirDp);
  case TSelectionMissKind::Velocity:
    return Format("a face velocity of %0.2f m/s, above --max-velocity %g m/s", row.Velocity, l.Velocity);
  case TSelectionMissKind::SteamDp:
    return Format("a steam pressure drop of %0.1f kPa, above --max-steam-dp %g kPa", row.SteamDp, l.SteamDp);
  case TSelectionMissKind::Supply:
    return Format("a steam pressure drop of %0.1f kPa, not below the supply pressure of %0.1f kPa",
                  row.SteamDp, SupplyKpa(row));
  }
  return {};
}

// The ends of a --height text that asks for whole numbers of tubes (empty or A..B), m; false for a
// stepped range or a list of heights.
bool WholeTubeEnds(const std::string& text, double& low, double& high) {
  const std::size_t dots = text.find("..");
  if (!(text.empty() || (dots != std::string::npos && text.find(':') == std::string::npos))) return false;
  low = kFatHeightEdit.Low;
  high = kFatHeightEdit.High;
  if (text.empty()) return true;
  const auto end = [&](const std::string& part) {
    const std::vector<double> v =
        ParseSweepValues(part, "--height", kFatHeightEdit.Low, true, kFatHeightEdit.High);
    if (v.size() != 1 || part.find("..") != std::string::npos)
      throw EBadArgument("--height: \"" + text + "\" reads A..B, A..B:STEP or A,B,C");
    return v[0];
  };
  low = end(text.substr(0, dots));
  high = end(text.substr(dots + 2));
  if (high < low) throw EBadArgument("--height: the range \"" + text + "\" runs downwards");
  return true;
}

std::vector<double> HeightList(const std::string& text) {
  std::vector<double> v = ParseSweepValues(text, "--height", kFatHeightEdit.Low, true, kFatHeightEdit.High);
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

std::string NoHeightsText(const std::string& text, double sy) {
  return "--height: no whole number of tubes of " + FloatToStrRoundTrip(sy) + " m within " + text;
}

} // namespace

std::vector<double> SelectHeights(const std::string& text, double sy) {
  double low = 0, high = 0;
  if (!WholeTubeEnds(text, low, high)) return HeightList(text);
  std::vector<double> heights = WholeTubeHeights(low, high, sy);
  if (heights.empty()) throw EBadArgument(NoHeightsText(text, sy));
  return heights;
}

TSelectResult RunSelect(const TSelectSpec& spec) {
  if (spec.Base.Volume.empty())
    throw EBadArgument("--volume: the selection rates every coil at one air volume");
  if (!(spec.Duty > 0)) throw EBadArgument("--duty: must be greater than 0");
  const TCoilJob job = BuildCoil(spec.Base);
  TSelectionSpec s;
  s.Volume = NumberOf(spec.Base.Volume);
  s.Duty = spec.Duty;
  s.MaxAirDp = spec.MaxAirDp;
  s.MaxVelocity = spec.MaxVelocity;
  s.MaxSteamDp = spec.MaxSteamDp;
  s.Tubes = spec.Tubes;
  s.Rows = spec.Rows;
  s.Fins = spec.Fins;
  s.Lengths = spec.Lengths;
  if (!WholeTubeEnds(spec.Heights, s.HeightLow, s.HeightHigh)) s.Heights = HeightList(spec.Heights);
  s.By = spec.By;
  s.Top = spec.Top;
  s.Jobs = spec.Jobs;
  TSelectionResult found;
  try {
    found = SelectCoils(job.Setup.Coil->Input(), s);
  } catch (const ESelectionError& e) {
    if (e.Kind == ESelectionError::NoHeights) throw EBadArgument(NoHeightsText(spec.Heights, e.TubePitch));
    throw EBadArgument(e.Kind == ESelectionError::UnknownTube ? std::string("--tube: ") + e.what()
                                                              : e.what());
  }
  TSelectResult result;
  result.Rated = found.Rated;
  for (const TSelectionRow& b : found.Best)
    result.Best.push_back({RatingRow(b.Coil), b.Margin, b.Index, b.Key});
  if (found.Closest.Any) {
    result.Closest.Any = true;
    result.Closest.Row = RatingRow(found.Closest.Coil);
    result.Closest.Index = found.Closest.Index;
    result.Closest.Share = found.Closest.Share;
    result.Closest.Why = MissText(found.Closest.Coil, found.Closest.Kind, found.Limits);
  }
  return result;
}

// ---- The command ------------------------------------------------------------------------------------------

namespace {

std::string TextTable(const std::vector<TSelectedCoil>& coils) {
  std::string text = Format("%-28s %-20s %9s %8s %8s %9s %10s %9s\n", "Coil", "Tube", "Duty kW", "Margin %",
                            "Vf m/s", "Air dP Pa", "Stm dP kPa", "Weight kg");
  for (const TSelectedCoil& c : coils) {
    const TRatingRow& r = c.Row;
    text += Format("%-28s %-20s %9.1f %8.1f %8.2f %9.1f %10.1f %9.1f\n", r.Model, r.Tube, r.Duty, c.Margin,
                   r.Velocity, r.AirDp, r.SteamDp, r.Weight);
  }
  return text;
}

} // namespace

TCliAction DefineSelect(CLI::App& cmd) {
  struct TArgs {
    TSelectSpec Spec;
    std::string Catalogue, Tubes, Rows, Fins, Length, By = "weight", Duty, MaxAirDp, MaxVelocity, MaxSteamDp;
    bool Csv = false, Json = false;
    unsigned Jobs = 0;
  };
  auto a = std::make_shared<TArgs>();
  AddCoilOptions(cmd, a->Spec.Base, true);
  AddCatalogueOption(cmd, a->Catalogue);
  // The selection rates at one volume and chooses the tube, the face, the rows and fins itself.
  for (const char* name : {"--tube", "--velocity", "--size"}) cmd.remove_option(cmd.get_option(name));
  AddValue(cmd, "--duty", a->Duty, "the duty to reach, kW", PositiveCheck())->required();
  AddValue(cmd, "--max-air-dp", a->MaxAirDp, "air pressure drop limit, Pa (default: the coil's design limit)",
           PositiveCheck());
  AddValue(cmd, "--max-velocity", a->MaxVelocity, "face velocity limit, m/s (default 10)", PositiveCheck());
  AddValue(cmd, "--max-steam-dp", a->MaxSteamDp,
           "steam pressure drop limit, kPa (default: the coil's design limit)", PositiveCheck());
  cmd.add_option("--tube", a->Tubes, "tube models of the maker, by name (default: every one)");
  cmd.add_option("--rows", a->Rows, "rows deep (default 1..20)");
  cmd.add_option("--fins", a->Fins, "fins per inch (default 1..30)");
  cmd.add_option("--height", a->Spec.Heights, "finned heights, m; A..B: every whole number of tubes within");
  cmd.add_option("--length", a->Length, "finned lengths, m (default 0.1..10:0.05)");
  cmd.add_option("--by", a->By, "order by weight (default), air_dp, steam_dp or face_area")
      ->check(CLI::IsMember({"weight", "air_dp", "steam_dp", "face_area"}));
  cmd.add_option("--top", a->Spec.Top, "the N best (default 10; 0: every coil that qualifies)")
      ->check(CLI::NonNegativeNumber);
  cmd.add_option("--jobs", a->Jobs, "threads (default: every core); the answer is the same for any number")
      ->check(CLI::Range(1u, 1024u));
  auto* csv = cmd.add_flag("--csv", a->Csv, "CSV: sweep's columns and the margin");
  cmd.add_flag("--json", a->Json, "JSON lines: sweep's members and the margin")->excludes(csv);
  return [a](std::ostream& out, std::ostream& err) {
    TSelectSpec& spec = a->Spec;
    // Checked by the options: positive numbers, or not given (0: the default limit).
    const auto number = [](const std::string& text) { return text.empty() ? 0.0 : NumberOf(text); };
    spec.Duty = number(a->Duty);
    spec.MaxAirDp = number(a->MaxAirDp);
    spec.MaxVelocity = number(a->MaxVelocity);
    spec.MaxSteamDp = number(a->MaxSteamDp);
    auto within = [](const std::string& text, const char* option, const TLimit& r) {
      return text.empty() ? std::vector<double>{} : ParseSweepValues(text, option, r.Low, true, r.High);
    };
    spec.Tubes = ParseSweepNames(a->Tubes);
    spec.Rows = within(a->Rows, "--rows", kFatRowsEdit);
    spec.Fins = within(a->Fins, "--fins", kFatFinDensityEdit);
    spec.Lengths = within(a->Length, "--length", kFatLengthEdit);
    const std::pair<const char*, TSelectKey> keys[] = {{"weight", TSelectKey::Weight},
                                                       {"air_dp", TSelectKey::AirDp},
                                                       {"steam_dp", TSelectKey::SteamDp},
                                                       {"face_area", TSelectKey::FaceArea}};
    for (const auto& [name, key] : keys)
      if (a->By == name) spec.By = key;
    spec.Jobs = a->Jobs ? a->Jobs : std::max(1u, std::thread::hardware_concurrency());
    TCommandSink sink(err, "select");
    TScopedMessageSink scoped(sink);
    UseCatalogue(a->Catalogue);
    UnitsOption(spec.Base.Units); // checks the word: the rows are in model units
    const TSelectResult result = RunSelect(spec);
    if (a->Csv) {
      std::string header;
      for (const std::string& name : RatingColumns()) header += name + ",";
      out << header << "margin\n";
    }
    for (const TSelectedCoil& c : result.Best) {
      std::string line;
      if (a->Csv) {
        AppendCsv(c.Row, line);
        out << line << "," << CsvNumber(c.Margin) << "\n";
      } else if (a->Json) {
        AppendJson(c.Row, line);
        out << "{" << line << ", \"margin\": " << CsvNumber(c.Margin) << "}\n";
      }
    }
    if (!a->Csv && !a->Json && !result.Best.empty()) out << TextTable(result.Best);
    out.flush();
    if (!result.Best.empty()) return kExitOk;
    if (result.Closest.Any)
      err << "vapra-cli select: no coil qualifies; the closest, " << result.Closest.Row.Model << " ("
          << result.Closest.Row.Tube << "), gives " << result.Closest.Why << "\n";
    else
      err << "vapra-cli select: no coil qualifies; no candidate in the ranges can be built\n";
    return kExitNoneQualifies;
  };
}

} // namespace vapra::cli
