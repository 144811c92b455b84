// Loading a settings-sized INI file (13 sections, 75 values) into a TMemIniFile, and its look-ups.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/IniFiles.h"

using namespace vapra;

namespace {

std::string SampleText() {
  std::string text = "; unit preferences shared by the coil programs\r\n";
  int key = 0;
  for (int s = 0; s < 13; ++s) {
    text += "[Section " + std::to_string(s) + "]\r\n";
    const int keys = s < 12 ? 6 : 3;
    for (int k = 0; k < keys; ++k, ++key)
      text += "Value name " + std::to_string(key) + " = " + std::to_string(key * 7 % 13) + "\r\n";
    text += "\r\n";
  }
  return text;
}

class TSampleFile {
public:
  TSampleFile() {
    std::ofstream out(Path, std::ios::binary);
    out << SampleText();
  }
  ~TSampleFile() { std::remove(Path.c_str()); }
  TSampleFile(const TSampleFile&) = delete;
  TSampleFile& operator=(const TSampleFile&) = delete;
  const std::string Path =
      (std::filesystem::temp_directory_path() / ("bench_ini_" + std::to_string(::getpid()) + ".ini"))
          .string();
};

const TSampleFile& Sample() {
  static const TSampleFile file;
  return file;
}

void BM_MemIniFileLoad(benchmark::State& state) {
  const std::string& path = Sample().Path;
  for (auto _ : state) {
    TMemIniFile ini(path);
    benchmark::DoNotOptimize(ini.ReadSections());
  }
}
BENCHMARK(BM_MemIniFileLoad)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MemIniFileParse(benchmark::State& state) {
  const std::string text = SampleText();
  for (auto _ : state) {
    TMemIniFile ini("");
    ini.SetText(text);
    benchmark::DoNotOptimize(ini.ReadSections());
  }
}
BENCHMARK(BM_MemIniFileParse)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MemIniFileReadAll(benchmark::State& state) {
  TMemIniFile ini(Sample().Path);
  for (auto _ : state) {
    int sum = 0;
    for (int key = 0; key < 75; ++key)
      sum += ini.ReadInteger("Section " + std::to_string(key / 6), "Value name " + std::to_string(key), 0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MemIniFileReadAll)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
