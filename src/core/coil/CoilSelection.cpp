// Coil selection: the search and its pruning are described in CoilSelection.h.
#include "core/coil/CoilSelection.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/SerpFractions.h"
#include "core/coil/SolutionRange.h"
#include "core/coil/SteamCoil.h"
#include "core/math/MathError.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

namespace vapra {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A velocity this fraction above the limit by the face area alone is over it after the rating too (the
// coil's velocity is the volume over the area, to the last digits).
constexpr double kVelocitySlack = 1e-9;
constexpr double kKpaPerBar = 100.0;
// The default lengths: the fin-and-tube editor's length spin step, in mm so that each is the decimal.
constexpr int kLengthStepMm = 50;
constexpr double kMmPerM = 1000.0;
// The candidate index packs tube, rows, fins, height and length into 64 bits.
constexpr int kTubeBits = 6, kListBits = 10, kFaceBits = 19;

// Reaching the duty within the air-side limits: what rises with the face (and so bounds the search).
bool Reaches(const TCoilChoice& row, const TSelectionLimits& l) {
  return row.Status == 0 && row.Duty >= l.Duty && row.AirDp <= l.AirDp && row.Velocity <= l.Velocity;
}

bool Qualifies(const TCoilChoice& row, const TSelectionLimits& l) {
  return Reaches(row, l) && row.InRange == 1 && row.SteamDp <= l.SteamDp && row.SteamDp < SupplyKpa(row);
}

// How far a row misses the limits, as the largest share by which it misses one, with the limit.
std::pair<double, TSelectionMissKind> Miss(const TCoilChoice& row, const TSelectionLimits& l) {
  using K = TSelectionMissKind;
  if (row.Status != 0) return {kInf, K::NotSolved};
  if (row.InRange != 1) return {std::numeric_limits<double>::max(), K::OutsideFits};
  const std::pair<double, K> misses[] = {
      {(l.Duty - row.Duty) / l.Duty, K::Duty},
      {(row.AirDp - l.AirDp) / l.AirDp, K::AirDp},
      {(row.Velocity - l.Velocity) / l.Velocity, K::Velocity},
      {(row.SteamDp - l.SteamDp) / l.SteamDp, K::SteamDp},
      {(row.SteamDp - SupplyKpa(row)) / SupplyKpa(row), K::Supply},
  };
  std::pair<double, K> worst{-kInf, K::NotSolved};
  for (const auto& m : misses)
    if (m.first > worst.first) worst = m;
  return worst;
}

template <class F> double Safely(F&& f) {
  try {
    const double x = f();
    return std::isfinite(x) ? x : kNaN;
  } catch (const std::exception&) {
    return kNaN;
  }
}

} // namespace

TCoilChoice CoilChoiceOf(TSteamCoilSetup& s, std::uint8_t status, const std::string* modelText) {
  TSteamCoil& c = *s.Coil;
  TCoilChoice row;
  row.Construction = c.Construction.Rec;
  row.Velocity = c.FaceVelocity;
  row.Volume = c.VolumeFlow;
  row.SteamTemp = Safely([&] { return c.GetSteamTemp(); });
  row.SteamPressure = Safely([&] { return c.GetSteamPressure(); });
  row.ModelText = modelText ? *modelText : c.GetModelText();
  const bool failed = status == ssDataError;
  row.Duty = failed ? kNaN : c.Qt;
  row.DbOff = failed ? kNaN : s.AirOff->DB;
  row.WbOff = failed ? kNaN : s.AirOff->WB;
  row.AirDp = failed ? kNaN : Safely([&] { return c.AirPressureDrop(); });
  row.SteamDp = failed ? kNaN : Safely([&] { return c.FluidPressureDrop(); });
  row.Condensate = failed ? kNaN : c.SteamMassFlow;
  row.Pipe = failed ? kNaN : Safely([&] { return static_cast<double>(c.ConnectionSize()); });
  row.Weight = Safely([&] { return c.Construction.CalcWeight(); });
  row.Status = status;
  row.InRange = failed ? kNaN : (SolutionRange(c, row.SteamDp).InRange() ? 1 : 0);
  return row;
}

namespace {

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
  void Offer(TSelectionRow&& coil) {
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
  std::vector<TSelectionRow> Sorted() {
    std::vector<TSelectionRow> v = std::move(FHeap);
    std::sort(v.begin(), v.end(), Better);
    return v;
  }
  static bool Better(const TSelectionRow& a, const TSelectionRow& b) {
    return a.Key != b.Key ? a.Key < b.Key : a.Index < b.Index;
  }

private:
  std::size_t FTop;
  std::mutex FLock;
  std::vector<TSelectionRow> FHeap; // a max-heap: the worst kept first
  std::atomic<double> FThreshold{kInf};
};

// The lists a selection runs over, resolved from its TSelectionSpec.
struct TGrid {
  std::vector<TTube> Tubes;
  std::vector<double> Rows, Fins, Lengths;
};

// Rates the candidates of a selection on one thread, each from the starting coil afresh.
class TSelectRater {
public:
  TSelectRater(const TSteamCoilInput& start, const TSelectionSpec& spec, const TGrid& grid,
               const TSelectionLimits& limits, TBest& best)
      : FSpec(spec), FTubes(grid.Tubes), FLimits(limits), FRowValues(grid.Rows), FFinValues(grid.Fins),
        FLengths(grid.Lengths), FBest(best), FSetup(MakeSteamCoil(start)) {
    FStart = FSetup.Coil->Input();
    FScratch = FStart.Construction;
    FVolume = spec.Volume;
    FSerp = FStart.Construction.Rec.Serp;
  }

  void Search(const TFamily& f) {
    FFamily = f;
    FColumn.clear();
    // One circuit per tube high (or a fraction of them) shares the steam among more circuits as the face
    // grows: the steam pressure drop then falls with the height, as the air's does.
    const bool steamFalls = FSpec.By == TSelectionKey::SteamDp && FTubes[f.Tube].Rec.cb != cbRowsDeep;
    if (FSpec.By == TSelectionKey::AirDp || steamFalls)
      SearchFromTheTop();
    else
      SearchFromTheStaircase();
  }

  std::uint64_t Rated() const { return FRated; }
  const TSelectionMiss& Closest() const { return FClosest; }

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
    const double key = FSpec.By == TSelectionKey::FaceArea ? FScratch.FaceArea : FScratch.CalcWeight();
    return {key, FScratch.FaceArea};
  }

  bool VelocityTooHigh(double faceArea) const {
    return FVolume / faceArea > FLimits.Velocity * (1 + kVelocitySlack);
  }

  // The desktop form's Solve of the candidate: solve, then DesignDuty := Qt; a floating-point failure
  // leaves status 5.
  std::uint8_t Solve(std::size_t i, std::size_t j) {
    TSteamCoil& coil = *FSetup.Coil;
    coil.SetInput(FStart);
    try {
      coil.SetModelRec(Construction(i, j));
      coil.UpdateTubeSide();
      coil.SetVolumeFlow(FVolume);
      const std::uint8_t status = coil.Solve();
      FSetup.DesignDuty = coil.Qt;
      return status;
    } catch (const EMathError&) {
      coil.SolveStatus = ssDataError;
      return ssDataError;
    }
  }

  const TCoilChoice& Rate(std::size_t i, std::size_t j) {
    for (const auto& [at, row] : FColumn)
      if (at == i) return row;
    const std::uint8_t status = Solve(i, j);
    ++FRated;
    FColumn.emplace_back(i, CoilChoiceOf(FSetup, status));
    const TCoilChoice& row = FColumn.back().second;
    if (Qualifies(row, FLimits)) {
      TSelectionRow c;
      c.Coil = row;
      c.Margin = 100.0 * (row.Duty - FLimits.Duty) / FLimits.Duty;
      c.Index = CandidateIndex(FFamily, i, j);
      // Weight and face area as the search bounds them, from the construction alone.
      c.Key = FSpec.By == TSelectionKey::AirDp     ? row.AirDp
              : FSpec.By == TSelectionKey::SteamDp ? row.SteamDp
                                                   : Geometry(i, j).Key;
      FBest.Offer(std::move(c));
    } else {
      NoteMiss(row, CandidateIndex(FFamily, i, j));
    }
    return row;
  }

  void NoteMiss(const TCoilChoice& row, std::uint64_t index) {
    auto [share, kind] = Miss(row, FLimits);
    if (!FClosest.Any || share < FClosest.Share || (share == FClosest.Share && index < FClosest.Index)) {
      FClosest.Any = true;
      FClosest.Coil = row;
      FClosest.Index = index;
      FClosest.Share = share;
      FClosest.Kind = kind;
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
    const bool free = FSpec.By != TSelectionKey::SteamDp; // the key needs no rating
    std::size_t top = Heights() - 1;                      // the staircase: no column needs more to reach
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
    const bool air = FSpec.By == TSelectionKey::AirDp;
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
        const TCoilChoice& row = Rate(i, j);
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
  const TSelectionSpec& FSpec;
  const std::vector<TTube>& FTubes;
  const TSelectionLimits FLimits;
  const std::vector<double>& FRowValues;
  const std::vector<double>& FFinValues;
  const std::vector<double>& FLengths;
  TBest& FBest;
  TSteamCoilSetup FSetup;
  TSteamCoilInput FStart;
  TFinAndTube FScratch;
  double FVolume = 0;
  int FSerp = SerpOneIndex;
  TFamily FFamily{};
  std::vector<std::pair<std::size_t, TCoilChoice>> FColumn; // the column's ratings so far
  std::uint64_t FRated = 0;
  TSelectionMiss FClosest;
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

TGrid Grid(const TModelRec& start, const TSelectionSpec& spec) {
  TGrid g;
  const TMnfRecVec models = MakerModels(start.Mnf);
  auto addTube = [&](const TMnfRec& m) {
    TTube t;
    t.Rec = start;
    MnfToModel(m, t.Rec);
    t.Heights = spec.Heights.empty() ? WholeTubeHeights(spec.HeightLow, spec.HeightHigh, t.Rec.Sy)
                                     : Ascending(spec.Heights);
    if (t.Heights.empty())
      throw ESelectionError(ESelectionError::NoHeights, "no whole number of tubes within the heights",
                            t.Rec.Sy);
    g.Tubes.push_back(std::move(t));
  };
  if (spec.Tubes.empty()) {
    for (const TMnfRec& m : models) addTube(m);
  } else {
    for (const std::string& name : spec.Tubes) {
      auto it = std::find_if(models.begin(), models.end(),
                             [&](const TMnfRec& m) { return SameText(m.name, name); });
      if (it == models.end())
        throw ESelectionError(ESelectionError::UnknownTube,
                              "maker \"" + start.Mnf + "\" has no model \"" + name + "\"");
      addTube(*it);
    }
  }
  g.Rows = spec.Rows.empty() ? WholeNumbers(kFatRowsEdit) : Ascending(spec.Rows);
  g.Fins = spec.Fins.empty() ? WholeNumbers(kFatFinDensityEdit) : Ascending(spec.Fins);
  g.Lengths = spec.Lengths.empty() ? SelectionLengths() : Ascending(spec.Lengths);
  const auto fits = [](std::size_t n, int bits) { return n < (std::size_t{1} << bits); };
  if (!fits(g.Tubes.size(), kTubeBits) || !fits(g.Rows.size(), kListBits) ||
      !fits(g.Fins.size(), kListBits) || !fits(g.Lengths.size(), kFaceBits) ||
      std::any_of(g.Tubes.begin(), g.Tubes.end(),
                  [&](const TTube& t) { return !fits(t.Heights.size(), kFaceBits); }))
    throw ESelectionError(ESelectionError::TooManyValues,
                          "the ranges hold too many values for one selection");
  return g;
}

} // namespace

double SupplyKpa(const TCoilChoice& coil) {
  return coil.SteamPressure * kKpaPerBar;
}

std::vector<double> WholeTubeHeights(double low, double high, double sy) {
  std::vector<double> heights;
  // The slack keeps an end that is itself a whole number of tubes.
  constexpr double kSlack = 1e-9;
  for (double n = std::max(1.0, std::ceil(low / sy - kSlack)); n <= std::floor(high / sy + kSlack); ++n)
    heights.push_back(n * sy);
  return heights;
}

std::vector<double> SelectionLengths() {
  std::vector<double> v;
  const int low = static_cast<int>(std::lround(kFatLengthEdit.Low * kMmPerM));
  const int high = static_cast<int>(std::lround(kFatLengthEdit.High * kMmPerM));
  for (int mm = low; mm <= high; mm += kLengthStepMm) v.push_back(mm / kMmPerM);
  return v;
}

TSelectionResult SelectCoils(const TSteamCoilInput& start, const TSelectionSpec& spec) {
  if (!(spec.Volume > 0))
    throw ESelectionError(ESelectionError::BadSpec, "the air volume must be greater than 0");
  if (!(spec.Duty > 0)) throw ESelectionError(ESelectionError::BadSpec, "the duty must be greater than 0");
  const TSteamCoilSetup probe = MakeSteamCoil(start);
  const TSteamCoil& coil = *probe.Coil;
  TSelectionResult result;
  result.Limits = {spec.Duty, spec.MaxAirDp > 0 ? spec.MaxAirDp : coil.MaxAirDP,
                   spec.MaxVelocity > 0 ? spec.MaxVelocity : kAirVelocityRow.High,
                   spec.MaxSteamDp > 0 ? spec.MaxSteamDp : coil.MaxFluidDP};
  const TGrid grid = Grid(coil.Construction.Rec, spec);
  // Families whose fins leave air between them, lightest first (few rows, few fins).
  std::vector<TFamily> families;
  for (std::size_t r = 0; r < grid.Rows.size(); ++r)
    for (std::size_t f = 0; f < grid.Fins.size(); ++f)
      for (std::size_t t = 0; t < grid.Tubes.size(); ++t)
        if (FinPitchClearsFin(grid.Fins[f], grid.Tubes[t].Rec.tf)) families.push_back({t, r, f});

  TBest best(spec.Top);
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::exception_ptr failure;
  auto work = [&] {
    try {
      TSelectRater rater(start, spec, grid, result.Limits, best);
      for (std::size_t k; (k = next.fetch_add(1)) < families.size();) rater.Search(families[k]);
      std::lock_guard lock(m);
      result.Rated += rater.Rated();
      const TSelectionMiss& c = rater.Closest();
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

} // namespace vapra
