// The sorted output of a sweep: the same order whatever the memory budget (in memory, in runs on disk, in
// more runs than are merged at once), the first N of them, and the failures that stop a sweep.
#include "cli/CliTestSupport.h"

#include "CliSweep.h"
#include "CliSweepSort.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vapra::cli::test {
namespace {

// Lines in index order, keys drawn from a few values so that many tie; texts of varied lengths, one empty.
std::vector<TSweepLine> SampleLines(std::size_t n) {
  const double keys[] = {3.5, -0.0, 0.0, INFINITY, -INFINITY, -2, 1e300, 3.5};
  std::mt19937 random(21);
  std::vector<TSweepLine> lines;
  for (std::size_t i = 0; i < n; ++i) {
    TSweepLine l;
    l.Index = i * 7 + 3;
    l.Key = keys[random() % std::size(keys)];
    l.Text = i == 5 ? std::string() : "row " + std::to_string(i) + std::string(random() % 40, 'x') + "\n";
    lines.push_back(l);
  }
  return lines;
}

// By hand: a stable sort on the key alone keeps equal keys in index order.
std::string Expected(std::vector<TSweepLine> lines, std::size_t limit) {
  std::stable_sort(lines.begin(), lines.end(), [](const auto& x, const auto& y) { return x.Key < y.Key; });
  std::string text;
  for (std::size_t i = 0; i < lines.size() && (limit == 0 || i < limit); ++i) text += lines[i].Text;
  return text;
}

TEST(SweepSorter, SameOrderInMemoryAndInRunsOnDisk) {
  vapra::test::TTempDir dir;
  const std::vector<TSweepLine> lines = SampleLines(1500);
  struct TCase {
    std::size_t Budget;
    bool Spills;
  } const cases[] = {{std::size_t(64) << 20, false}, {4000, true}, {1, true}}; // 1: a run a line, cascading
  for (const TCase& c : cases)
    for (std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(77), lines.size() + 5}) {
      TSweepSorter sorter(c.Budget, dir.Path().string());
      for (TSweepLine l : lines) sorter.Add(std::move(l));
      std::ostringstream out;
      sorter.WriteSorted(out, limit);
      EXPECT_EQ(out.str(), Expected(lines, limit)) << "budget " << c.Budget << ", limit " << limit;
      EXPECT_EQ(sorter.RunsWritten() > 0, c.Spills) << c.Budget;
    }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "the runs leave no files behind";
}

TEST(SweepSorter, AFolderThatCannotHoldRunsIsAClearError) {
  vapra::test::TTempDir dir;
  const std::string missing = (dir.Path() / "no such folder").string();
  TSweepSorter sorter(1, missing);
  try {
    for (TSweepLine l : SampleLines(3)) sorter.Add(std::move(l));
    FAIL() << "a run was written into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
}

// A failure while lines are written, or while rows are formatted on the workers, ends the sweep with that
// failure instead of leaving the workers waiting for a writer that is gone.
using SweepRunFailure = CliFixture;

TEST_F(SweepRunFailure, StopsTheWorkersAndReachesTheCaller) {
  UseCatalogue(""); // the fixture's copy, as the command does before it sweeps
  TSweepSpec spec;
  // More chunks than may wait for the writer, so that workers are waiting when it fails.
  spec.Rows = {1, 2, 3, 4};
  spec.Fins = {6, 7, 8, 9, 10, 11, 12, 13, 14};
  spec.Velocity = {2, 2.25, 2.5, 2.75, 3};
  spec.Height = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  for (const char* where : {"emit", "format"}) {
    TSweepRun run;
    run.Jobs = 4;
    run.Keep = [](const TRatingRow&) { return true; };
    run.Format = [where](std::uint64_t index, const TRatingRow&) {
      if (std::string(where) == "format" && index == 17) throw std::runtime_error("formatting failed");
      TSweepLine l;
      l.Index = index;
      return l;
    };
    int emitted = 0;
    run.Emit = [&](TSweepLine&&) {
      if (std::string(where) == "emit" && ++emitted == 3) throw std::bad_alloc();
    };
    if (std::string(where) == "emit")
      EXPECT_THROW(RunSweep(spec, run), std::bad_alloc);
    else
      EXPECT_THROW(RunSweep(spec, run), std::runtime_error);
  }
}

} // namespace
} // namespace vapra::cli::test
