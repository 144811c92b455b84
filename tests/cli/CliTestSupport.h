#pragma once
// Running vapra-cli commands in-process over a copy of the installed catalogue, and reading their output.
#include "CliCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vapra::cli::test {

struct TRun {
  int Code;
  std::string Out, Err;
};

inline TRun CliRun(const TCliArgs& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// The number after "name": in a JSON text (first occurrence); NaN when absent.
inline double JsonValue(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return NAN;
  return std::strtod(json.c_str() + at + name.size() + 4, nullptr);
}

// Simple CSV lines (no quoted commas) split into fields.
inline std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string x; std::getline(s, x, ',');) f.push_back(x);
  if (!line.empty() && line.back() == ',') f.emplace_back();
  return f;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// A copy of the installed catalogue as the data folder: a lookup the catalogue lacks adds to the file.
class CliFixture : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directory(Dir.Path() / "data");
    std::filesystem::copy_file(vapra::test::SourceDir() / "data" / "CoilMakers.xml",
                               Dir.Path() / "data" / "CoilMakers.xml");
    setenv("VAPRA_DATA_DIR", (Dir.Path() / "data").c_str(), 1);
    // No desktop settings unless a test writes them.
    setenv("XDG_CONFIG_HOME", (Dir.Path() / "config").c_str(), 1);
  }
  vapra::test::TTempDir Dir;
};

} // namespace vapra::cli::test
