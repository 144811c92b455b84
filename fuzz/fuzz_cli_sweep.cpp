// vapra-cli sweep on arbitrary --where, --sort, --top and range texts over small grids, run as the command
// runs (in-process, on one and on three threads). It must not crash or hang; it exits 0, 2 or 3; a refusal
// is one line on stderr; the rows are as many as the grid and --top allow, the same on any number of
// threads, and with --sort in the order of the sort column (rows without a value last).
#include "CliCommand.h"
#include "CliSweep.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace vapra::cli;

// A grid larger than this is not run: the fuzzer is after the parsing and the runner, not long sweeps.
constexpr double kMaxFuzzCombinations = 48;

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  for (std::string p; std::getline(s, p, sep);) parts.push_back(p);
  if (!text.empty() && text.back() == sep) parts.emplace_back();
  return parts;
}

struct TRun {
  int Code;
  std::string Out, Err;
};

TRun Run(const TCliArgs& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// The number of values a range gives the command, or 0 when it refuses the range.
double ValueCount(const std::string& text) {
  try {
    return static_cast<double>(ParseSweepValues(text, "--x", -INFINITY, false).size());
  } catch (const EBadArgument&) {
    return 0;
  }
}

double Number(const std::string& field) {
  if (field.empty()) return NAN;
  char* end = nullptr;
  const double x = std::strtod(field.c_str(), &end);
  return end == field.c_str() ? NAN : x;
}

// The sort column of every row is in order, rows without a value after the others.
void CheckOrder(const std::vector<std::string>& lines, const std::string& sort) {
  const bool descending = !sort.empty() && sort[0] == '-';
  const std::string name = descending ? sort.substr(1) : sort;
  const auto header = Split(lines[0], ',');
  const auto at = std::find(header.begin(), header.end(), name);
  if (at == header.end()) std::abort();
  const auto col = static_cast<std::size_t>(at - header.begin());
  bool sawNaN = false;
  double last = descending ? INFINITY : -INFINITY;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto f = Split(lines[i], ',');
    const double x = col < f.size() ? Number(f[col]) : NAN;
    if (std::isnan(x)) {
      sawNaN = true;
      continue;
    }
    if (sawNaN || (descending ? x > last : x < last)) std::abort();
    last = x;
  }
}

// A copy of the installed catalogue for the fuzzing process (a lookup it lacks adds to the file), removed
// at exit.
struct TDataFolder {
  TDataFolder() {
    std::filesystem::create_directories(Path);
    std::filesystem::copy_file(std::filesystem::path(VAPRA_SOURCE_DIR) / "data" / "CoilMakers.xml",
                               Path / "CoilMakers.xml", std::filesystem::copy_options::overwrite_existing);
  }
  ~TDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("vapra-fuzz-sweep-" + std::to_string(::getpid()));
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const TDataFolder folder;
  ::setenv("VAPRA_DATA_DIR", folder.Path.c_str(), 1);
  return 0;
}

// Lines of the input: a --where, a second --where, --sort, --top, then --rows, --fins and --velocity ranges;
// an empty line leaves its option out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 512) return 0;
  auto fields = Split(std::string(reinterpret_cast<const char*>(data), size), '\n');
  fields.resize(7);
  static const char* const kOptions[] = {"--where", "--where", "--sort",    "--top",
                                         "--rows",  "--fins",  "--velocity"};
  double combinations = 1;
  TCliArgs args{"sweep"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;
    if (i >= 4) combinations *= std::max(1.0, ValueCount(fields[i]));
    args.push_back(kOptions[i]);
    args.push_back(fields[i]);
  }
  if (combinations > kMaxFuzzCombinations) return 0;
  TCliArgs serial = args, parallel = args;
  serial.insert(serial.end(), {"--jobs", "1"});
  parallel.insert(parallel.end(), {"--jobs", "3"});
  const TRun one = Run(serial);
  if (one.Code != kExitOk && one.Code != kExitBadArgs && one.Code != kExitNotSolved) std::abort();
  if (one.Code == kExitBadArgs) {
    if (std::count(one.Err.begin(), one.Err.end(), '\n') != 1) std::abort();
    return 0;
  }
  const TRun three = Run(parallel);
  if (three.Code != one.Code || three.Out != one.Out) std::abort();
  const auto lines = Split(one.Out, '\n');
  // The header, the rows and the empty text after the last line end.
  if (lines.size() < 2 || !lines.back().empty()) std::abort();
  const std::vector<std::string> table(lines.begin(), lines.end() - 1);
  const double rows = static_cast<double>(table.size() - 1);
  if (rows > combinations) std::abort();
  const double top = fields[3].empty() ? 0 : std::strtod(fields[3].c_str(), nullptr);
  if (top >= 1 && rows > top) std::abort();
  if (fields[0].empty() && fields[1].empty() && rows != std::min(combinations, top >= 1 ? top : INFINITY))
    std::abort();
  if (!fields[2].empty()) CheckOrder(table, fields[2]);
  return 0;
}
