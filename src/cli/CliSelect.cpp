// vapra-cli select: which coils deliver at least this duty for this airflow, air and steam within the
// limits, best first. The search and its pruning are described in CliSelect.h.
#include "CliSelect.h"

#include "CliCommand.h"
#include "CliOptions.h"
#include "CliSweep.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/SerpFractions.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace vapra::cli {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The default lengths: the fin-and-tube editor's length spin step, m.
constexpr const char* kLengthSteps = "0.1..10:0.05";
// A velocity this fraction above the limit by the face area alone is over it after the rating too (the
// coil's velocity is the volume over the area, to the last digits).
constexpr double kVelocitySlack = 1e-9;
constexpr double kKpaPerBar = 100.0;
// The candidate index packs tube, rows, fins, height and length into 64 bits.
constexpr int kTubeBits = 6, kListBits = 10, kFaceBits = 19;
constexpr int kExitNoneQualifies = 1;

// The steam's supply pressure, kPa: a pressure drop at or above it cannot be.
double SupplyKpa(const TRatingRow& row) {
  return row.SteamPressure * kKpaPerBar;
}

struct TLimits {
  double Duty, AirDp, Velocity, SteamDp;
};

// Reaching the duty within the air-side limits: what rises with the face (and so bounds the search).
bool Reaches(const TRatingRow& row, const TLimits& l) {
  return row.Status == 0 && row.Duty >= l.Duty && row.AirDp <= l.AirDp && row.Velocity <= l.Velocity;
}

bool Qualifies(const TRatingRow& row, const TLimits& l) {
  return Reaches(row, l) && row.InRange == 1 && row.SteamDp <= l.SteamDp && row.SteamDp < SupplyKpa(row);
}

// How far a row misses the limits, as the largest share by which it misses one, with the reason.
std::pair<double, std::string> Miss(const TRatingRow& row, const TLimits& l) {
  if (row.Status != 0) return {kInf, "did not solve (" + row.StatusText + ")"};
  if (row.InRange != 1) return {std::numeric_limits<double>::max(), "a solution outside the property fits"};
  const struct {
    double Share;
    std::string Why;
  } misses[] = {
      {(l.Duty - row.Duty) / l.Duty, Format("%0.1f kW, below the duty of %g kW", row.Duty, l.Duty)},
      {(row.AirDp - l.AirDp) / l.AirDp,
       Format("an air pressure drop of %0.1f Pa, above --max-air-dp %g Pa", row.AirDp, l.AirDp)},
      {(row.Velocity - l.Velocity) / l.Velocity,
       Format("a face velocity of %0.2f m/s, above --max-velocity %g m/s", row.Velocity, l.Velocity)},
      {(row.SteamDp - l.SteamDp) / l.SteamDp,
       Format("a steam pressure drop of %0.1f kPa, above --max-steam-dp %g kPa", row.SteamDp, l.SteamDp)},
      {(row.SteamDp - SupplyKpa(row)) / SupplyKpa(row),
       Format("a steam pressure drop of %0.1f kPa, not below the supply pressure of %0.1f kPa", row.SteamDp,
              SupplyKpa(row))},
  };
  std::pair<double, std::string> worst{-kInf, ""};
  for (const auto& m : misses)
    if (m.Share > worst.first) worst = {m.Share, m.Why};
  return worst;
}

// One tube model's construction and the faces it offers.
struct TTube {
  TModelRec Rec;
  std::vector<double> Heights;
};

// One (tube, rows, fins): a column of heights for each length.
struct TFamily {
  std::size_t Tube, Rows, Fins;
};

std::uint64_t CandidateIndex(const TFamily& f, std::size_t i, std::size_t j) {
  std::uint64_t x = f.Tube;
  x = (x << kListBits) | f.Rows;
  x = (x << kListBits) | f.Fins;
  x = (x << kFaceBits) | i;
  return (x << kFaceBits) | j;
}

// The N best so far, shared by the threads; its worst key bounds what is still worth rating.
class TBest {
public:
  explicit TBest(std::size_t top) : FTop(top) {}
  double Threshold() const { return FThreshold.load(std::memory_order_relaxed); }
  void Offer(TSelectedCoil&& coil) {
    std::lock_guard lock(FLock);
    if (FTop > 0 && FHeap.size() == FTop && !Better(coil, FHeap.front())) return;
    FHeap.push_back(std::move(coil));
    std::push_heap(FHeap.begin(), FHeap.end(), Better);
    if (FTop > 0 && FHeap.size() > FTop) {
      std::pop_heap(FHeap.begin(), FHeap.end(), Better);
      FHeap.pop_back();
    }
    if (FTop > 0 && FHeap.size() == FTop) FThreshold.store(FHeap.front().Key, std::memory_order_relaxed);
  }
  std::vector<TSelectedCoil> Sorted() {
    std::vector<TSelectedCoil> v = std::move(FHeap);
    std::sort(v.begin(), v.end(), Better);
    return v;
  }
  static bool Better(const TSelectedCoil& a, const TSelectedCoil& b) {
    return a.Key != b.Key ? a.Key < b.Key : a.Index < b.Index;
  }

private:
  std::size_t FTop;
  std::mutex FLock;
  std::vector<TSelectedCoil> FHeap; // a max-heap: the worst kept first
  std::atomic<double> FThreshold{kInf};
};

// Rates the candidates of a selection on one thread, each from the starting coil afresh.
class TSelectRater {
public:
  TSelectRater(const TSelectSpec& spec, const std::vector<TTube>& tubes, const TLimits& limits,
               const std::vector<double>& rows, const std::vector<double>& fins,
               const std::vector<double>& lengths, TBest& best)
      : FSpec(spec), FTubes(tubes), FLimits(limits), FRowValues(rows), FFinValues(fins), FLengths(lengths),
        FBest(best), FJob(BuildCoil(spec.Base)) {
    FStart = FJob.Setup.Coil->Input();
    FScratch = FStart.Construction;
    FVolume = NumberOf(spec.Base.Volume);
    FSerp = FStart.Construction.Rec.Serp;
  }

  void Search(const TFamily& f) {
    FFamily = f;
    FColumn.clear();
    // One circuit per tube high (or a fraction of them) shares the steam among more circuits as the face
    // grows: the steam pressure drop then falls with the height, as the air's does.
    const bool steamFalls = FSpec.By == TSelectKey::SteamDp && FTubes[f.Tube].Rec.cb != cbRowsDeep;
    if (FSpec.By == TSelectKey::AirDp || steamFalls)
      SearchFromTheTop();
    else
      SearchFromTheStaircase();
  }

  std::uint64_t Rated() const { return FRated; }
  const TSelectMiss& Closest() const { return FClosest; }

private:
  std::size_t Heights() const { return FTubes[FFamily.Tube].Heights.size(); }

  // The construction of candidate (i, j): circuits as the starting coil's serpentine fraction of the
  // tubes high (or rows), whole, and no more than the face has tubes.
  TModelRec Construction(std::size_t i, std::size_t j) const {
    TModelRec rec = FTubes[FFamily.Tube].Rec;
    rec.Rows = FRowValues[FFamily.Rows];
    rec.fpi = FFinValues[FFamily.Fins];
    rec.fHeight = FTubes[FFamily.Tube].Heights[i];
    rec.fLength = FLengths[j];
    const double tubesHigh = std::nearbyint(rec.fHeight / rec.Sy);
    const double basis = rec.cb == cbRowsDeep ? rec.Rows : tubesHigh;
    const double circuits = std::nearbyint(SerpFractions[static_cast<std::size_t>(FSerp)].Value * basis);
    rec.Circ = Clamped(kCircuits, std::clamp(circuits, 1.0, std::max(1.0, tubesHigh * rec.Rows)));
    return rec;
  }

  // The key of a candidate without rating it (weight, face area), and its face area.
  struct TGeometry {
    double Key, FaceArea;
  };
  TGeometry Geometry(std::size_t i, std::size_t j) {
    FScratch.SetModelRec(Construction(i, j));
    const double key = FSpec.By == TSelectKey::FaceArea ? FScratch.FaceArea : FScratch.CalcWeight();
    return {key, FScratch.FaceArea};
  }

  bool VelocityTooHigh(double faceArea) const {
    return FVolume / faceArea > FLimits.Velocity * (1 + kVelocitySlack);
  }

  const TRatingRow& Rate(std::size_t i, std::size_t j) {
    for (const auto& [at, row] : FColumn)
      if (at == i) return row;
    TSteamCoil& coil = *FJob.Setup.Coil;
    coil.SetInput(FStart);
    TRateOutcome outcome;
    try {
      coil.SetModelRec(Construction(i, j));
      coil.UpdateTubeSide();
      coil.SetVolumeFlow(FVolume);
      outcome = RateCoil(FJob);
    } catch (const EMathError& e) {
      coil.SolveStatus = ssDataError;
      outcome.Status = ssDataError;
      outcome.Problem = std::string("Data Error...: ") + e.what();
    }
    ++FRated;
    FColumn.emplace_back(i, RatingRow(FJob.Setup, outcome));
    const TRatingRow& row = FColumn.back().second;
    if (Qualifies(row, FLimits)) {
      TSelectedCoil c;
      c.Row = row;
      c.Margin = 100.0 * (row.Duty - FLimits.Duty) / FLimits.Duty;
      c.Index = CandidateIndex(FFamily, i, j);
      // Weight and face area as the search bounds them, from the construction alone.
      c.Key = FSpec.By == TSelectKey::AirDp     ? row.AirDp
              : FSpec.By == TSelectKey::SteamDp ? row.SteamDp
                                                : Geometry(i, j).Key;
      FBest.Offer(std::move(c));
    } else {
      NoteMiss(row, CandidateIndex(FFamily, i, j));
    }
    return row;
  }

  void NoteMiss(const TRatingRow& row, std::uint64_t index) {
    auto [share, why] = Miss(row, FLimits);
    if (!FClosest.Any || share < FClosest.Share || (share == FClosest.Share && index < FClosest.Index)) {
      FClosest.Any = true;
      FClosest.Row = row;
      FClosest.Index = index;
      FClosest.Share = share;
      FClosest.Why = why;
    }
  }

  bool ReachesAt(std::size_t i, std::size_t j) {
    if (VelocityTooHigh(Geometry(i, j).FaceArea)) return false;
    return Reaches(Rate(i, j), FLimits);
  }

  // Weight and face area (and the steam pressure drop of circuits by rows deep, which need not fall with
  // the height): in each column the lowest height that reaches the duty (no higher than the last
  // column's), then upwards; by weight or area only while lighter or smaller than the N best, and at
  // most N qualifying coils a column.
  void SearchFromTheStaircase() {
    const bool free = FSpec.By != TSelectKey::SteamDp; // the key needs no rating
    std::size_t top = Heights() - 1;                   // the staircase: no column needs more to reach
    for (std::size_t j = 0; j < FLengths.size(); ++j) {
      FColumn.clear();
      std::size_t cap = Heights() - 1; // the highest face worth rating
      if (free) {
        const double threshold = FBest.Threshold();
        if (Geometry(0, j).Key > threshold) return; // longer faces only weigh more
        // The highest face within the threshold.
        std::size_t lo = 0, hi = cap;
        while (lo < hi) {
          const std::size_t mid = (lo + hi + 1) / 2;
          if (Geometry(mid, j).Key <= threshold)
            lo = mid;
          else
            hi = mid - 1;
        }
        cap = lo;
      }
      const std::size_t probe = std::min(cap, top);
      if (!ReachesAt(probe, j)) continue;
      // The lowest height that reaches: a gallop downwards, then halving.
      std::size_t good = probe, step = 1;
      std::size_t bad = kNone;
      while (good > 0) {
        const std::size_t lower = good >= step ? good - step : 0;
        if (ReachesAt(lower, j)) {
          good = lower;
          step *= 2;
        } else {
          bad = lower;
          break;
        }
      }
      while (bad != kNone && good - bad > 1) {
        const std::size_t mid = bad + (good - bad) / 2;
        if (ReachesAt(mid, j))
          good = mid;
        else
          bad = mid;
      }
      top = good;
      std::size_t found = 0;
      for (std::size_t i = good; i <= cap; ++i) {
        if (free && Geometry(i, j).Key > FBest.Threshold()) break;
        if (Qualifies(Rate(i, j), FLimits) && FSpec.Top > 0 && free && ++found >= FSpec.Top) break;
      }
    }
  }

  // Air (or steam) pressure drop: it falls as the face grows, so each column is walked down from its
  // highest face while the drop stays within the N best (and the limit), and the columns from the
  // longest, until a column's highest face cannot reach the duty (or, for the air, is already worse).
  void SearchFromTheTop() {
    const bool air = FSpec.By == TSelectKey::AirDp;
    for (std::size_t j = FLengths.size(); j-- > 0;) {
      FColumn.clear();
      std::size_t found = 0;
      for (std::size_t i = Heights(); i-- > 0;) {
        // Below a face that fails, every face fails or is worse; a column whose highest face fails
        // leaves the shorter columns nothing either.
        const bool highest = i + 1 == Heights();
        if (VelocityTooHigh(Geometry(i, j).FaceArea)) {
          if (highest) return;
          break;
        }
        const TRatingRow& row = Rate(i, j);
        if (!Reaches(row, FLimits)) {
          if (highest) return;
          break;
        }
        const double key = air ? row.AirDp : row.SteamDp;
        if (key > FBest.Threshold() || (!air && !(key <= FLimits.SteamDp))) {
          if (highest && air) return;
          break;
        }
        if (Qualifies(row, FLimits) && FSpec.Top > 0 && ++found >= FSpec.Top) break;
      }
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const TSelectSpec& FSpec;
  const std::vector<TTube>& FTubes;
  const TLimits FLimits;
  const std::vector<double>& FRowValues;
  const std::vector<double>& FFinValues;
  const std::vector<double>& FLengths;
  TBest& FBest;
  TCoilJob FJob;
  TSteamCoilInput FStart;
  TFinAndTube FScratch;
  double FVolume = 0;
  int FSerp = SerpOneIndex;
  TFamily FFamily{};
  std::vector<std::pair<std::size_t, TRatingRow>> FColumn; // the column's ratings so far
  std::uint64_t FRated = 0;
  TSelectMiss FClosest;
};

std::vector<double> Ascending(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

std::vector<double> WholeNumbers(const TLimit& limit) {
  std::vector<double> v;
  for (double x = std::ceil(limit.Low); x <= limit.High; ++x) v.push_back(x);
  return v;
}

} // namespace

std::vector<double> SelectHeights(const std::string& text, double sy) {
  const std::size_t dots = text.find("..");
  if (text.empty() || (dots != std::string::npos && text.find(':') == std::string::npos)) {
    double low = kFatHeightEdit.Low, high = kFatHeightEdit.High;
    if (!text.empty()) {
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
    }
    // Whole numbers of tubes; the slack keeps an end that is itself a whole number of tubes.
    std::vector<double> heights;
    constexpr double kSlack = 1e-9;
    for (double n = std::max(1.0, std::ceil(low / sy - kSlack)); n <= std::floor(high / sy + kSlack); ++n)
      heights.push_back(n * sy);
    if (heights.empty())
      throw EBadArgument("--height: no whole number of tubes of " + FloatToStrRoundTrip(sy) + " m within " +
                         text);
    return heights;
  }
  return Ascending(ParseSweepValues(text, "--height", kFatHeightEdit.Low, true, kFatHeightEdit.High));
}

TSelectResult RunSelect(const TSelectSpec& spec) {
  if (spec.Base.Volume.empty())
    throw EBadArgument("--volume: the selection rates every coil at one air volume");
  if (!(spec.Duty > 0)) throw EBadArgument("--duty: must be greater than 0");
  TCoilJob probe = BuildCoil(spec.Base);
  const TSteamCoil& coil = *probe.Setup.Coil;
  const TModelRec& start = coil.Construction.Rec;
  const TLimits limits{spec.Duty, spec.MaxAirDp > 0 ? spec.MaxAirDp : coil.MaxAirDP,
                       spec.MaxVelocity > 0 ? spec.MaxVelocity : kAirVelocityRow.High,
                       spec.MaxSteamDp > 0 ? spec.MaxSteamDp : coil.MaxFluidDP};
  // The tube models, each with its heights.
  const TMnfRecVec models = MakerModels(start.Mnf);
  std::vector<TTube> tubes;
  auto addTube = [&](const TMnfRec& m) {
    TTube t;
    t.Rec = start;
    MnfToModel(m, t.Rec);
    t.Heights = SelectHeights(spec.Heights, t.Rec.Sy);
    tubes.push_back(std::move(t));
  };
  if (spec.Tubes.empty()) {
    for (const TMnfRec& m : models) addTube(m);
  } else {
    for (const std::string& name : spec.Tubes) {
      auto it = std::find_if(models.begin(), models.end(),
                             [&](const TMnfRec& m) { return SameText(m.name, name); });
      if (it == models.end())
        throw EBadArgument("--tube: maker \"" + start.Mnf + "\" has no model \"" + name + "\"");
      addTube(*it);
    }
  }
  const std::vector<double> rows = spec.Rows.empty() ? WholeNumbers(kFatRowsEdit) : Ascending(spec.Rows);
  const std::vector<double> fins =
      spec.Fins.empty() ? WholeNumbers(kFatFinDensityEdit) : Ascending(spec.Fins);
  const std::vector<double> lengths =
      spec.Lengths.empty()
          ? ParseSweepValues(kLengthSteps, "--length", kFatLengthEdit.Low, true, kFatLengthEdit.High)
          : Ascending(spec.Lengths);
  const auto fits = [](std::size_t n, int bits) { return n < (std::size_t{1} << bits); };
  if (!fits(tubes.size(), kTubeBits) || !fits(rows.size(), kListBits) || !fits(fins.size(), kListBits) ||
      !fits(lengths.size(), kFaceBits) || std::any_of(tubes.begin(), tubes.end(), [&](const TTube& t) {
        return !fits(t.Heights.size(), kFaceBits);
      }))
    throw EBadArgument("the ranges hold too many values for one selection");
  // Families whose fins leave air between them, lightest first (few rows, few fins).
  std::vector<TFamily> families;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t f = 0; f < fins.size(); ++f)
      for (std::size_t t = 0; t < tubes.size(); ++t)
        if (FinPitchClearsFin(fins[f], tubes[t].Rec.tf)) families.push_back({t, r, f});

  TBest best(spec.Top);
  TSelectResult result;
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::exception_ptr failure;
  auto work = [&] {
    try {
      TSelectRater rater(spec, tubes, limits, rows, fins, lengths, best);
      for (std::size_t k; (k = next.fetch_add(1)) < families.size();) rater.Search(families[k]);
      std::lock_guard lock(m);
      result.Rated += rater.Rated();
      const TSelectMiss& c = rater.Closest();
      if (c.Any && (!result.Closest.Any || c.Share < result.Closest.Share ||
                    (c.Share == result.Closest.Share && c.Index < result.Closest.Index)))
        result.Closest = c;
    } catch (...) {
      std::lock_guard lock(m);
      if (!failure) failure = std::current_exception();
      next = families.size();
    }
  };
  {
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < std::max(1u, spec.Jobs); ++i) threads.emplace_back(work);
  }
  if (failure) std::rethrow_exception(failure);
  result.Best = best.Sorted();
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
