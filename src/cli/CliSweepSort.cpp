#include "CliSweepSort.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace vapra::cli {

namespace {

// A merge keeps one file open per run; beyond this many they are first merged into one.
constexpr std::size_t kMaxOpenRuns = 64;
// A line's text in a run is at most this long (a row is a few hundred bytes); a longer length read back
// is a damaged file, not an allocation to attempt.
constexpr std::uint64_t kMaxLineBytes = std::uint64_t(1) << 20;

// Lines in a run: the key's bytes, the index, the text's length, the text.
bool WriteLine(std::FILE* f, const TSweepLine& line) {
  const std::uint64_t size = line.Text.size();
  return std::fwrite(&line.Key, sizeof line.Key, 1, f) == 1 &&
         std::fwrite(&line.Index, sizeof line.Index, 1, f) == 1 &&
         std::fwrite(&size, sizeof size, 1, f) == 1 &&
         std::fwrite(line.Text.data(), 1, line.Text.size(), f) == line.Text.size();
}

// False at the end of the run; throws for a damaged one.
bool ReadLine(std::FILE* f, TSweepLine& line) {
  std::uint64_t size = 0;
  if (std::fread(&line.Key, sizeof line.Key, 1, f) != 1) {
    if (std::ferror(f))
      throw std::runtime_error(std::string("reading a sorting run: ") + std::strerror(errno));
    return false;
  }
  if (std::fread(&line.Index, sizeof line.Index, 1, f) != 1 || std::fread(&size, sizeof size, 1, f) != 1 ||
      size > kMaxLineBytes)
    throw std::runtime_error("a sorting run ends early or is damaged");
  line.Text.resize(static_cast<std::size_t>(size));
  if (std::fread(line.Text.data(), 1, line.Text.size(), f) != line.Text.size())
    throw std::runtime_error("a sorting run ends early");
  return true;
}

std::size_t HeldBytes(const TSweepLine& line) {
  return sizeof line + line.Text.capacity();
}

} // namespace

TSweepSorter::TSweepSorter(std::size_t budgetBytes, std::string folder)
    : FBudget(budgetBytes), FFolder(std::move(folder)) {
  if (FFolder.empty()) {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec); // TMPDIR when set
    FFolder = ec ? std::string("/tmp") : tmp.string();
  }
}

void TSweepSorter::Fail(const char* doing, int code) const {
  throw std::runtime_error(std::string("--sort: cannot ") + doing + " a temporary file in \"" + FFolder +
                           "\": " + std::generic_category().message(code));
}

TSweepSorter::TFile TSweepSorter::NewRunFile() const {
  std::string name = (std::filesystem::path(FFolder) / "vapra-sweep-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) Fail("create", errno);
  ::unlink(name.c_str()); // anonymous: the file goes with its descriptor, however the program ends
  TFile f(::fdopen(fd, "w+b"));
  if (!f) {
    const int code = errno;
    ::close(fd);
    Fail("open", code);
  }
  return f;
}

void TSweepSorter::Add(TSweepLine&& line) {
  FBytes += HeldBytes(line);
  FLines.push_back(std::move(line));
  if (FBytes >= FBudget) Spill();
}

void TSweepSorter::Spill() {
  if (FLines.empty()) return;
  FinishPending();
  if (FRuns.size() >= kMaxOpenRuns) MergeRuns();
  FPending = std::async(std::launch::async, [this, lines = std::move(FLines)]() mutable {
    std::sort(lines.begin(), lines.end(), SweepLineBefore);
    TFile f = NewRunFile();
    for (const TSweepLine& line : lines)
      if (!WriteLine(f.get(), line)) Fail("write", errno);
    if (std::fflush(f.get()) != 0) Fail("write", errno);
    return f;
  });
  ++FRunsWritten;
  FLines = {};
  FBytes = 0;
}

void TSweepSorter::FinishPending() {
  if (FPending.valid()) FRuns.push_back(FPending.get());
}

template <class TWrite>
void TSweepSorter::Merge(std::vector<TFile>& runs, std::uint64_t limit, TWrite write) {
  struct THead {
    TSweepLine Line;
    std::size_t Run;
  };
  // A heap of each run's next line, the first on top; kept by hand so that lines move, never copy.
  auto after = [](const THead& x, const THead& y) { return SweepLineBefore(y.Line, x.Line); };
  std::vector<THead> heads;
  heads.reserve(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::rewind(runs[r].get());
    THead h{{}, r};
    if (ReadLine(runs[r].get(), h.Line)) heads.push_back(std::move(h));
  }
  std::make_heap(heads.begin(), heads.end(), after);
  for (std::uint64_t n = 0; !heads.empty() && (limit == 0 || n < limit); ++n) {
    std::pop_heap(heads.begin(), heads.end(), after);
    THead& h = heads.back();
    write(h.Line);
    if (ReadLine(runs[h.Run].get(), h.Line))
      std::push_heap(heads.begin(), heads.end(), after);
    else
      heads.pop_back();
  }
}

void TSweepSorter::MergeRuns() {
  TFile merged = NewRunFile();
  Merge(FRuns, 0, [&](const TSweepLine& line) {
    if (!WriteLine(merged.get(), line)) Fail("write", errno);
  });
  if (std::fflush(merged.get()) != 0) Fail("write", errno);
  FRuns.clear();
  FRuns.push_back(std::move(merged));
}

void TSweepSorter::WriteSorted(std::ostream& out, std::uint64_t limit) {
  FinishPending();
  if (FRuns.empty()) {
    std::sort(FLines.begin(), FLines.end(), SweepLineBefore);
    const std::size_t n = limit == 0 ? FLines.size() : std::min<std::uint64_t>(limit, FLines.size());
    for (std::size_t i = 0; i < n; ++i) out << FLines[i].Text;
    return;
  }
  Spill();
  FinishPending();
  Merge(FRuns, limit, [&](const TSweepLine& line) { out << line.Text; });
  FRuns.clear();
}

} // namespace vapra::cli
