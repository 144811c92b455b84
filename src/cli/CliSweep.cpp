// vapra-cli sweep: coil selection. Every combination of the given ranges is rated (or sized for --size,
// then rated) on every core; the output is that of one core, in input order.
#include "CliSweep.h"

#include "CliCommand.h"
#include "CliOptions.h"
#include "CliSweepSort.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/CoilLimits.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <stdexcept>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vapra::cli {

namespace {

constexpr double kMaxCombinations = 1e12;
constexpr std::size_t kMaxRangeValues = 1000000;
// A range's last value is kept when rounding puts it this fraction of a step beyond the end.
constexpr double kRangeSlack = 1e-9;

std::string Trimmed(std::string_view s) {
  return Trim(s);
}

double RangeNumber(const std::string& text, const std::string& option) {
  const double x = NumberOf(Trimmed(text));
  if (std::isnan(x))
    throw EBadArgument(option + ": not a number: \"" + text + "\" (ranges read A..B or A..B:STEP)");
  return x;
}

// The sizes of the swept lists, in combination order; an empty list counts as one value.
std::vector<std::size_t> Radices(const TSweepSpec& s) {
  auto n = [](std::size_t size) { return std::max<std::size_t>(size, 1); };
  return {n(s.Tubes.size()),  n(s.Rows.size()),     n(s.Fins.size()),     n(s.Height.size()),
          n(s.Length.size()), n(s.Circuits.size()), n(s.Velocity.size()), n(s.SteamPressure.size())};
}

// The decimals a number text writes ("2.25": 2, "1e-3": 3, "150": 0); past kMaxDecimals a value is no
// short decimal and is taken as computed.
constexpr int kMaxDecimals = 15;
int DecimalsOf(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t dot = mantissa.find('.');
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
  int exponent = 0;
  if (e != std::string_view::npos && !TryStrToInt(text.substr(e + 1), exponent)) return kMaxDecimals + 1;
  return std::max(0, decimals - exponent);
}

// a + i*step as the decimal it stands for: 2..3:0.1 gives 2.2, not 2.2000000000000006, so that a
// filter on the value and a later rate of it see the number that was typed.
double RangeValue(double a, double step, std::size_t i, int decimals) {
  const double x = a + static_cast<double>(i) * step;
  if (decimals > kMaxDecimals) return x;
  return NumberOf(Format("%.*f", decimals, x));
}

// As SetCircuits clamps.
double CircuitsInRange(double c) {
  return Clamped(kCircuits, c);
}

} // namespace

std::vector<double> ParseSweepValues(const std::string& text, const std::string& option, double low,
                                     bool inclusive, double high) {
  std::vector<double> values;
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) {
    for (const std::string& part : ParseSweepNames(text)) values.push_back(RangeNumber(part, option));
  } else {
    const std::string rest = text.substr(dots + 2);
    const std::size_t colon = rest.find(':');
    const double a = RangeNumber(text.substr(0, dots), option);
    const double b = RangeNumber(rest.substr(0, colon), option);
    const std::string stepText = colon == std::string::npos ? "1" : rest.substr(colon + 1);
    const double step = RangeNumber(stepText, option);
    if (!(step > 0)) throw EBadArgument(option + ": the step of \"" + text + "\" must be greater than 0");
    if (b < a) throw EBadArgument(option + ": the range \"" + text + "\" runs downwards");
    const double count = std::floor((b - a) / step + kRangeSlack) + 1;
    if (count > static_cast<double>(kMaxRangeValues))
      throw EBadArgument(option + ": \"" + text + "\" holds more than a million values");
    const int decimals = std::max(DecimalsOf(Trimmed(text.substr(0, dots))), DecimalsOf(Trimmed(stepText)));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
      values.push_back(std::min(RangeValue(a, step, i, decimals), b)); // rounding never passes the end
  }
  if (values.empty()) throw EBadArgument(option + ": no values in \"" + text + "\"");
  for (double v : values) {
    if (!(inclusive ? v >= low : v > low))
      throw EBadArgument(option + ": " + FloatToStrRoundTrip(v) + " is not " +
                         (inclusive ? "at least " : "above ") + FloatToStrRoundTrip(low));
    if (v > high)
      throw EBadArgument(option + ": " + FloatToStrRoundTrip(v) + " is above " + FloatToStrRoundTrip(high));
  }
  return values;
}

std::vector<std::string> ParseSweepNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string part = Trimmed(std::string_view(text).substr(start, comma - start));
    if (!part.empty()) names.push_back(part);
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

std::uint64_t CombinationCount(const TSweepSpec& spec) {
  double n = 1;
  for (std::size_t r : Radices(spec)) n *= static_cast<double>(r);
  if (n > kMaxCombinations)
    throw EBadArgument("the ranges give " + Format("%0.3g", n) + " combinations, more than 1e12");
  std::uint64_t count = 1;
  for (std::size_t r : Radices(spec)) count *= r;
  return count;
}

TSweepRater::TSweepRater(const TSweepSpec& spec)
    : FSpec(spec), FRadix(Radices(spec)), FJob(BuildCoil(spec.Base)) {
  TSteamCoilSetup& s = FJob.Setup;
  TSteamCoil& coil = *s.Coil;
  const TModelRec& start = coil.Construction.Rec;
  if (!spec.Tubes.empty()) {
    const TMnfRecVec models = MakerModels(start.Mnf);
    for (const std::string& name : spec.Tubes) {
      auto it = std::find_if(models.begin(), models.end(),
                             [&](const TMnfRec& m) { return SameText(m.name, name); });
      if (it == models.end())
        throw EBadArgument("--tube: maker \"" + start.Mnf + "\" has no model \"" + name + "\"");
      TModelRec rec = start;
      MnfToModel(*it, rec);
      FTubeRecs.push_back(rec);
    }
  }
  FStart = coil.Input();
  FDesignDuty = s.DesignDuty;
  if (!spec.Base.Volume.empty()) FVolume = NumberOf(spec.Base.Volume);
}

TRatingRow TSweepRater::Rate(std::uint64_t index) {
  // Mixed-radix digits, the last list varying fastest.
  const TSweepSpec& sp = FSpec;
  std::size_t digit[8];
  for (int i = 7; i >= 0; --i) {
    digit[i] = static_cast<std::size_t>(index % FRadix[static_cast<std::size_t>(i)]);
    index /= FRadix[static_cast<std::size_t>(i)];
  }
  auto pick = [&](const std::vector<double>& list, int dim, double base) {
    return list.empty() ? base : list[digit[dim]];
  };
  TSteamCoilSetup& s = FJob.Setup;
  TSteamCoil& coil = *s.Coil;
  coil.SetInput(FStart);
  s.DesignDuty = FDesignDuty;
  TModelRec rec = FTubeRecs.empty() ? FStart.Construction.Rec : FTubeRecs[digit[0]];
  rec.Rows = pick(sp.Rows, 1, rec.Rows);
  rec.fpi = pick(sp.Fins, 2, rec.fpi);
  rec.fHeight = pick(sp.Height, 3, rec.fHeight);
  rec.fLength = pick(sp.Length, 4, rec.fLength);
  rec.Circ = sp.Circuits.empty() ? rec.Circ : CircuitsInRange(sp.Circuits[digit[5]]);
  TRateOutcome outcome;
  try {
    coil.SetModelRec(rec);
    coil.UpdateTubeSide();
    // A given volume is the airflow of every geometry, as rate holds it; else the face velocity is kept.
    if (FVolume > 0)
      coil.SetVolumeFlow(FVolume);
    else
      coil.SetFaceVelocity(pick(sp.Velocity, 6, FStart.Air.FaceVelocity));
    // Sizing sets the face velocity to the design velocity: a swept velocity is that design velocity.
    if (FJob.Sizing) coil.DesignVf = pick(sp.Velocity, 6, FStart.Design.DesignVf);
    if (!sp.SteamPressure.empty()) coil.SetSteamPressure(sp.SteamPressure[digit[7]]);
    outcome = RateCoil(FJob);
  } catch (const EMathError& e) {
    coil.SolveStatus = ssDataError;
    outcome.Status = ssDataError;
    outcome.Problem = std::string("Data Error...: ") + e.what();
  }
  // The model text is a function of the construction alone: formatted again only when that changed.
  if (!FHasText || !(coil.Construction.Rec == FTextRec)) {
    FTextRec = coil.Construction.Rec;
    FModelText = coil.GetModelText();
    FHasText = true;
  }
  TRatingRow row = RatingRow(s, outcome, &FModelText);
  // The coil derives its velocity from the mass flow and its pressure from the saturation temperature,
  // a last digit away from what was asked for: the row shows the swept value, as --where compares it.
  if (!sp.Velocity.empty()) row.Velocity = sp.Velocity[digit[6]];
  if (!sp.SteamPressure.empty()) row.SteamPressure = sp.SteamPressure[digit[7]];
  return row;
}

namespace {

// Under an address-space limit (ulimit -v) the threads share fewer malloc arenas. Each arena reserves
// kArenaReserve of address space; a thread that cannot get one makes every allocation a mapping of its own
// and soon runs out, however little memory the sweep needs.
void FitMallocArenas() {
#ifdef __GLIBC__
  constexpr rlim_t kArenaReserve = rlim_t(64) << 20; // glibc's HEAP_MAX_SIZE on 64-bit systems
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  // A quarter of the limit for arenas leaves the rest to thread stacks and large blocks.
  const rlim_t arenas = std::max<rlim_t>(1, limit.rlim_cur / 4 / kArenaReserve);
  ::mallopt(M_ARENA_MAX, static_cast<int>(std::min<rlim_t>(arenas, 1024)));
#endif
}

} // namespace

std::uint64_t RunSweep(const TSweepSpec& spec, const TSweepRun& run) {
  const std::uint64_t total = CombinationCount(spec);
  FitMallocArenas();
  const unsigned jobs = std::max(1u, run.Jobs);
  // Chunks of a few milliseconds' work; at most `ahead` of them wait for their turn, so memory stays flat
  // (a few MB of lines) however many combinations there are.
  const std::uint64_t chunk = std::clamp<std::uint64_t>(total / (jobs * 16ULL), 64, 1024);
  const std::uint64_t chunks = (total + chunk - 1) / chunk;
  const std::uint64_t ahead = 2ULL * jobs + 2;

  std::mutex m;
  std::condition_variable cv;
  std::map<std::uint64_t, std::vector<TSweepLine>> finished;
  std::uint64_t nextChunk = 0, nextToEmit = 0;
  bool stop = false;
  std::exception_ptr failure;
  std::atomic<std::uint64_t> solved{0}, rated{0};

  auto work = [&] {
    try {
      TSweepRater rater(spec); // each thread builds its own starting coil
      for (;;) {
        std::uint64_t c = 0;
        {
          std::unique_lock lock(m);
          cv.wait(lock, [&] { return stop || nextChunk >= chunks || nextChunk < nextToEmit + ahead; });
          if (stop || nextChunk >= chunks) return;
          c = nextChunk++;
        }
        std::vector<TSweepLine> lines;
        const std::uint64_t end = std::min(total, (c + 1) * chunk);
        for (std::uint64_t i = c * chunk; i < end; ++i) {
          const TRatingRow row = rater.Rate(i);
          if (row.Status == 0) solved.fetch_add(1, std::memory_order_relaxed);
          if (run.Keep(row)) lines.push_back(run.Format(i, row));
        }
        rated.fetch_add(end - c * chunk, std::memory_order_relaxed);
        {
          std::lock_guard lock(m);
          finished.emplace(c, std::move(lines));
        }
        cv.notify_all();
      }
    } catch (...) {
      std::lock_guard lock(m);
      if (!failure) failure = std::current_exception();
      stop = true;
      cv.notify_all();
    }
  };
  {
    std::vector<std::jthread> threads;
    // Whatever fails here (a thread that cannot start, the writer out of memory or disk) stops the workers
    // before the threads are joined: a worker waiting for its turn would otherwise wait forever.
    try {
      for (unsigned i = 0; i < jobs; ++i) try {
          threads.emplace_back(work);
        } catch (const std::system_error& e) {
          throw std::runtime_error("cannot start thread " + std::to_string(i + 1) + " of " +
                                   std::to_string(jobs) + " (--jobs): " + e.what());
        }
      std::unique_lock lock(m);
      while (nextToEmit < chunks && !stop) {
        cv.wait_for(lock, std::chrono::milliseconds(200),
                    [&] { return stop || finished.count(nextToEmit) > 0; });
        while (!stop && finished.count(nextToEmit) > 0) {
          std::vector<TSweepLine> lines = std::move(finished[nextToEmit]);
          finished.erase(nextToEmit);
          ++nextToEmit;
          lock.unlock();
          cv.notify_all();
          for (TSweepLine& line : lines) run.Emit(std::move(line));
          const bool enough = run.Stop && run.Stop();
          lock.lock();
          if (enough) stop = true;
        }
        if (run.Progress) {
          lock.unlock();
          run.Progress(rated.load(), total);
          lock.lock();
        }
      }
    } catch (...) {
      std::lock_guard lock(m);
      if (!failure) failure = std::current_exception();
    }
    {
      std::lock_guard lock(m);
      stop = true;
    }
    cv.notify_all();
  }
  if (failure) std::rethrow_exception(failure);
  return solved.load();
}

// ---- The command ------------------------------------------------------------------------------------------

namespace {

// With --sort, the best --top rows up to this many are kept in memory (a row is a few hundred bytes);
// a larger --top goes through the sorter as a sort of every row does.
constexpr std::size_t kSortTopInMemory = 100000;

struct TWhere {
  double TRatingRow::*Field = nullptr;
  std::string Op;
  double Value = 0;
};

TWhere ParseWhere(const std::string& text) {
  static const char* const kOps[] = {">=", "<=", "!=", "==", ">", "<", "="};
  for (const char* op : kOps) {
    const std::size_t at = text.find(op);
    if (at == std::string::npos) continue;
    TWhere w;
    const std::string name = Trimmed(text.substr(0, at));
    w.Field = RatingNumber(name);
    if (!w.Field) throw EBadArgument("--where: no numeric column \"" + name + "\" in \"" + text + "\"");
    w.Op = op;
    const std::string value = Trimmed(text.substr(at + std::char_traits<char>::length(op)));
    w.Value = NumberOf(value);
    if (std::isnan(w.Value))
      throw EBadArgument("--where: not a number: \"" + value + "\" in \"" + text + "\"");
    return w;
  }
  throw EBadArgument("--where: \"" + text + "\" needs a comparison such as duty>=50");
}

bool Passes(const TWhere& w, const TRatingRow& row) {
  const double x = row.*w.Field;
  if (std::isnan(x)) return false;
  if (w.Op == ">=") return x >= w.Value;
  if (w.Op == "<=") return x <= w.Value;
  if (w.Op == ">") return x > w.Value;
  if (w.Op == "<") return x < w.Value;
  if (w.Op == "!=") return x != w.Value;
  return x == w.Value;
}

// A line of progress on a terminal: done, rate and time left.
class TProgress {
public:
  explicit TProgress(std::ostream& err) : FErr(err), FStart(std::chrono::steady_clock::now()) {}
  ~TProgress() {
    if (FShown) FErr << "\r\033[K" << std::flush;
  }
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
  void Show(std::uint64_t done, std::uint64_t total) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    if (elapsed < 1.0 || done == 0) return; // a short sweep shows nothing
    if (elapsed - FShownAt < kRedraw) return;
    FShownAt = elapsed;
    const double rate = static_cast<double>(done) / elapsed;
    const double left = static_cast<double>(total - done) / rate;
    FErr << "\r\033[K"
         << Format("%3.0f%% %llu/%llu  %0.0f/s  %0.0f s left", 100.0 * done / total,
                   static_cast<unsigned long long>(done), static_cast<unsigned long long>(total), rate, left)
         << std::flush;
    FShown = true;
  }

private:
  std::ostream& FErr;
  static constexpr double kRedraw = 0.2; // s between two redraws
  std::chrono::steady_clock::time_point FStart;
  double FShownAt = 0;
  bool FShown = false;
};

bool IsTerminal(const std::ostream& err) {
  return &err == &std::cerr && isatty(STDERR_FILENO) == 1;
}

} // namespace

TCliAction DefineSweep(CLI::App& cmd) {
  struct TArgs {
    TSweepSpec Spec;
    std::string Catalogue, Tubes, Rows, Fins, Height, Length, Circuits, Velocity, SteamPressure, Sort;
    std::vector<std::string> Where;
    std::size_t Top = 0;
    unsigned Jobs = 0;
    bool Json = false;
  };
  auto a = std::make_shared<TArgs>();
  AddCoilOptions(cmd, a->Spec.Base, true);
  AddCatalogueOption(cmd, a->Catalogue);
  // The swept inputs replace the starting coil's single values of the same names.
  cmd.remove_option(cmd.get_option("--tube"));
  cmd.remove_option(cmd.get_option("--velocity"));
  cmd.remove_option(cmd.get_option("--steam-pressure"));
  cmd.add_option("--tube", a->Tubes, "tube models of the maker, by name: \"1/2 inch,5/8 inch\"");
  cmd.add_option("--rows", a->Rows, "rows deep: 1..4, 1..6:1 or 2,4,6");
  cmd.add_option("--fins", a->Fins, "fins per inch: 6..14:2");
  cmd.add_option("--height", a->Height, "finned height, m: 0.3..1.2:0.1");
  cmd.add_option("--length", a->Length, "finned length, m");
  cmd.add_option("--circuits", a->Circuits, "circuits");
  cmd.add_option("--velocity", a->Velocity, "face velocity, m/s: 2..3.5:0.25")
      ->excludes(cmd.get_option("--volume"));
  cmd.add_option("--steam-pressure", a->SteamPressure, "steam pressure, bar abs");
  cmd.add_option("--where", a->Where, "keep rows that meet this, e.g. duty>=50, air_dp<=120 (repeatable)");
  cmd.add_option("--sort", a->Sort, "order by weight, duty, air_dp or steam_dp (a leading - for descending)")
      ->check(CLI::IsMember(
          {"weight", "duty", "air_dp", "steam_dp", "-weight", "-duty", "-air_dp", "-steam_dp"}));
  cmd.add_option("--top", a->Top, "only the first N rows (with --sort, the N best)")
      ->check(CLI::PositiveNumber);
  cmd.add_option("--jobs", a->Jobs, "threads (default: every core); the output is the same for any number")
      ->check(CLI::Range(1u, 1024u));
  cmd.add_flag("--json", a->Json, "JSON lines instead of CSV");
  return [a](std::ostream& out, std::ostream& err) {
    TSweepSpec& spec = a->Spec;
    auto values = [](const std::string& text, const char* option, double low, bool inclusive, double high) {
      return text.empty() ? std::vector<double>{} : ParseSweepValues(text, option, low, inclusive, high);
    };
    // The construction's limits are those a calculation file must keep (the model text's ranges).
    auto within = [&](const std::string& text, const char* option, const TLimit& r) {
      return values(text, option, r.Low, r.Low > 0, r.High);
    };
    spec.Tubes = ParseSweepNames(a->Tubes);
    spec.Rows = within(a->Rows, "--rows", kModelRows);
    spec.Fins = within(a->Fins, "--fins", kModelFins);
    spec.Height = within(a->Height, "--height", kModelHeight);
    spec.Length = within(a->Length, "--length", kModelLength);
    spec.Circuits = within(a->Circuits, "--circuits", kCircuits);
    spec.Velocity = values(a->Velocity, "--velocity", 0, false, INFINITY);
    spec.SteamPressure = values(a->SteamPressure, "--steam-pressure", 0, false, INFINITY);
    std::vector<TWhere> where;
    for (const std::string& w : a->Where) where.push_back(ParseWhere(w));
    const bool descending = !a->Sort.empty() && a->Sort[0] == '-';
    double TRatingRow::*sortBy =
        a->Sort.empty() ? nullptr : RatingNumber(descending ? a->Sort.substr(1) : a->Sort);
    CombinationCount(spec); // a bad count is a bad argument before any work

    TCommandSink sink(err, "sweep");
    TScopedMessageSink scoped(sink);
    UseCatalogue(a->Catalogue);
    UnitsOption(spec.Base.Units); // checks the word: the rows are in model units

    TSweepRun run;
    run.Jobs = a->Jobs ? a->Jobs : std::max(1u, std::thread::hardware_concurrency());
    run.Keep = [&where](const TRatingRow& row) {
      return std::all_of(where.begin(), where.end(), [&](const TWhere& w) { return Passes(w, row); });
    };
    const bool json = a->Json;
    run.Format = [json, sortBy, descending](std::uint64_t index, const TRatingRow& row) {
      TSweepLine line;
      line.Index = index;
      if (sortBy) {
        const double k = row.*sortBy;
        line.Key = std::isnan(k) ? INFINITY : (descending ? -k : k); // rows without a value last
      }
      if (json) {
        line.Text = "{";
        AppendJson(row, line.Text);
        line.Text += "}\n";
      } else {
        AppendCsv(row, line.Text);
        line.Text += '\n';
      }
      return line;
    };
    if (!json) {
      std::string header;
      for (const std::string& name : RatingColumns()) header += (header.empty() ? "" : ",") + name;
      out << header << "\n";
    }
    // Unsorted rows stream out; sorted ones wait in a heap of the best --top when that is small, else in
    // the sorter, which spills to temporary files beyond its memory budget.
    std::priority_queue<TSweepLine, std::vector<TSweepLine>, decltype(&SweepLineBefore)> best(
        SweepLineBefore);
    std::optional<TSweepSorter> sorter;
    std::size_t emitted = 0;
    const std::size_t top = a->Top;
    const bool inHeap = sortBy && top > 0 && top <= kSortTopInMemory;
    if (sortBy && !inHeap) sorter.emplace();
    run.Emit = [&](TSweepLine&& line) {
      if (!sortBy) {
        if (top == 0 || emitted < top) out << line.Text;
        ++emitted;
      } else if (sorter) {
        sorter->Add(std::move(line));
      } else {
        best.push(std::move(line));
        if (best.size() > top) best.pop();
      }
    };
    run.Stop = [&] { return !sortBy && top > 0 && emitted >= top; };
    std::unique_ptr<TProgress> progress;
    if (IsTerminal(err)) {
      progress = std::make_unique<TProgress>(err);
      run.Progress = [&progress](std::uint64_t done, std::uint64_t total) { progress->Show(done, total); };
    }
    const std::uint64_t solved = RunSweep(spec, run);
    progress.reset();
    if (sorter) {
      sorter->WriteSorted(out, top);
    } else if (sortBy) {
      std::vector<TSweepLine> all;
      while (!best.empty()) {
        all.push_back(best.top());
        best.pop();
      }
      std::sort(all.begin(), all.end(), SweepLineBefore);
      for (const TSweepLine& line : all) out << line.Text;
    }
    out.flush();
    return solved > 0 ? kExitOk : kExitNotSolved;
  };
}

} // namespace vapra::cli
