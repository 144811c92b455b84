// vapra-cli rate on a saved calculation: open + solve + report, in-process and as a whole process
// (fork, exec, load, rate, print, exit), which is what a script calling the tool waits for.
#include "CliCommand.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A saved calculation of a sized coil and a catalogue copy, in a temporary folder.
struct TFixture {
  fs::path Dir, File;
  TFixture() {
    Dir = fs::temp_directory_path() / ("vapra-bench-" + std::to_string(getpid()));
    fs::create_directories(Dir / "data");
    fs::copy_file(fs::path(VAPRA_SOURCE_DIR) / "data" / "CoilMakers.xml", Dir / "data" / "CoilMakers.xml",
                  fs::copy_options::overwrite_existing);
    setenv("VAPRA_DATA_DIR", (Dir / "data").c_str(), 1);
    File = Dir / "bench.sqx";
    std::ostringstream out, err;
    if (vapra::cli::RunCli({"rate", "--size", "50", "--save", File.string()}, out, err) != 0) std::abort();
  }
  ~TFixture() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

void BM_RateFileInProcess(benchmark::State& state) {
  const std::string file = Fixture().File.string();
  for (auto _ : state) {
    std::ostringstream out, err;
    int code = vapra::cli::RunCli({"rate", file, "--report"}, out, err);
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_RateFileInProcess)->Unit(benchmark::kMicrosecond);

void BM_RateFileWholeProcess(benchmark::State& state) {
  const std::string file = Fixture().File.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {VAPRA_CLI_PATH, "rate", file.c_str(), "--report", nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, VAPRA_CLI_PATH, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("cannot start vapra-cli");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("vapra-cli rate failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_RateFileWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
