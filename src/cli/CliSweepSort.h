#pragma once
// The sorted output of vapra-cli sweep in bounded memory. Lines are gathered up to a memory budget; a full
// budget is sorted and written to an anonymous temporary file as one run, and the runs are merged when the
// sweep ends. A run is sorted and written on a thread of its own while the next one fills, so memory
// holds at most two budgets of lines. A sweep whose lines fit the budget never touches the disk. The order is
// that of the line's key, then its combination index, so the output is the same whatever the budget.
#include "CliSweep.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vapra::cli {

// True when x comes before y in a sorted sweep.
inline bool SweepLineBefore(const TSweepLine& x, const TSweepLine& y) {
  return x.Key != y.Key ? x.Key < y.Key : x.Index < y.Index;
}

// The bytes of lines held in memory before a run is written: a few seconds of a fast sweep, and small
// beside the 1 GiB the command is tested under.
inline constexpr std::size_t kSweepSortBudget = std::size_t(64) << 20;

class TSweepSorter {
public:
  // folder: where the runs are written (the system's temporary folder when empty).
  explicit TSweepSorter(std::size_t budgetBytes = kSweepSortBudget, std::string folder = {});
  TSweepSorter(const TSweepSorter&) = delete;
  TSweepSorter& operator=(const TSweepSorter&) = delete;

  // Throws std::runtime_error when a run cannot be written (the message names the folder and the reason).
  void Add(TSweepLine&& line);
  // Writes the first limit lines in order (every line when limit is 0). Call once, after the last Add.
  void WriteSorted(std::ostream& out, std::uint64_t limit = 0);
  // The runs written to disk so far (for tests).
  std::size_t RunsWritten() const { return FRunsWritten; }

private:
  struct TCloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using TFile = std::unique_ptr<std::FILE, TCloseFile>;

  TFile NewRunFile() const;
  // Hands the lines held to a thread that writes them as a run.
  void Spill();
  // Waits for the run being written and keeps it; rethrows its failure.
  void FinishPending();
  // Merges every run into one when there are too many to keep open.
  void MergeRuns();
  // Merges the runs in order into write, at most limit lines (0: all).
  template <class TWrite> void Merge(std::vector<TFile>& runs, std::uint64_t limit, TWrite write);
  [[noreturn]] void Fail(const char* doing, int code) const;

  std::size_t FBudget;
  std::string FFolder;
  std::vector<TSweepLine> FLines;
  std::size_t FBytes = 0;
  std::vector<TFile> FRuns;
  std::future<TFile> FPending; // the run being written
  std::size_t FRunsWritten = 0;
};

} // namespace vapra::cli
