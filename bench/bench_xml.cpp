// Opening and saving a typical calculation document (~3 KB): the costs behind File Open and Save.
#include "core/files/XMLFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vapra::TXMLFile;
using vapra::TXMLNode;

enum TKind { kFloat, kInt, kBool, kText };

struct TKey {
  const char* Name;
  TKind Kind;
  const char* Units;
};

struct TSection {
  vapra::TXMLPath Path;
  std::vector<TKey> Keys;
};

// The elements a saved steam-coil calculation holds, in the order they are written.
const std::vector<TSection>& Sections() {
  static const std::vector<TSection> sections = {
      {{"fileprops"},
       {{"project", kText, ""},
        {"number", kText, ""},
        {"description", kText, ""},
        {"author", kText, ""},
        {"company", kText, ""},
        {"date", kText, ""}}},
      {{"vapra"}, {{"solvemode", kInt, ""}, {"sizemode", kInt, ""}, {"solved", kBool, ""}}},
      {{"vapra", "coil"},
       {{"dutyfactor", kFloat, ""},
        {"hofactor", kFloat, ""},
        {"hifactor", kFloat, ""},
        {"airdpfactor", kFloat, ""},
        {"fluiddpfactor", kFloat, ""},
        {"designduty", kFloat, "kW"},
        {"duty", kFloat, "kW"},
        {"facevelocity", kFloat, "m/s"},
        {"airvolume", kFloat, "m3/s"},
        {"airmassflow", kFloat, "kg/s"},
        {"airdp", kFloat, "Pa"},
        {"ho", kFloat, "kW/m2K"},
        {"hi", kFloat, "kW/m2K"},
        {"uo", kFloat, "kW/m2K"},
        {"lmtd", kFloat, "K"},
        {"iterations", kInt, ""},
        {"solvestatus", kInt, ""}}},
      {{"vapra", "coil", "fat"},
       {{"model", kText, ""},
        {"height", kFloat, "m"},
        {"length", kFloat, "m"},
        {"rows", kInt, ""},
        {"fins", kFloat, "fins/in"},
        {"circuits", kInt, ""},
        {"tubeod", kFloat, "mm"},
        {"tubewall", kFloat, "mm"},
        {"finthickness", kFloat, "mm"},
        {"rowpitch", kFloat, "mm"},
        {"tubepitch", kFloat, "mm"},
        {"tubematerial", kText, ""},
        {"finmaterial", kText, ""},
        {"staggered", kBool, ""},
        {"fouling", kFloat, "m2K/kW"}}},
      {{"vapra", "coil", "air"},
       {{"pressure", kFloat, "kPa"},
        {"db", kFloat, "C"},
        {"wb", kFloat, "C"},
        {"rh", kFloat, "%"},
        {"w", kFloat, "kg/kg"},
        {"h", kFloat, "kJ/kg"},
        {"altitude", kFloat, "m"}}},
      {{"vapra", "coil", "leavingair"},
       {{"pressure", kFloat, "kPa"}, {"db", kFloat, "C"}, {"wb", kFloat, "C"}, {"rh", kFloat, "%"}}},
      {{"vapra", "coil", "condsteam"},
       {{"pressure", kFloat, "bar"},
        {"temperature", kFloat, "C"},
        {"superheat", kBool, ""},
        {"massflow", kFloat, "kg/s"},
        {"steamdp", kFloat, "kPa"},
        {"pipesize", kFloat, "mm"},
        {"velocity", kFloat, "m/s"},
        {"trap", kBool, ""}}},
  };
  return sections;
}

std::string TypicalDocument() {
  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  double value = 0.5;
  for (const TSection& s : Sections()) {
    TXMLNode node = file.GetNode(root, s.Path, true);
    for (const TKey& k : s.Keys) {
      TXMLNode e;
      value = value * 1.37 + 0.113;
      if (value > 1000) value /= 997.0;
      switch (k.Kind) {
      case kFloat:
        e = file.WriteFloat(node, k.Name, value, "%0.4f", true);
        break;
      case kInt:
        e = file.WriteInteger(node, k.Name, static_cast<int>(value), true);
        break;
      case kBool:
        e = file.WriteBool(node, k.Name, value > 10, true);
        break;
      case kText:
        e = file.WriteString(node, k.Name, "Value text of " + std::string(k.Name), true);
        break;
      }
      if (*k.Units) file.WriteAttr(e, "units", k.Units);
    }
  }
  return file.SaveToText();
}

// Reads every value the way the model classes do: find the element, then one typed read per key.
double ReadEverything(TXMLFile& file, TXMLNode root) {
  double sum = 0;
  for (const TSection& s : Sections()) {
    TXMLNode node = file.GetNode(root, s.Path, false);
    for (const TKey& k : s.Keys) {
      switch (k.Kind) {
      case kFloat:
        sum += file.ReadFloat(node, k.Name, 1.0);
        break;
      case kInt:
        sum += file.ReadInteger(node, k.Name, 1);
        break;
      case kBool:
        sum += file.ReadBool(node, k.Name, false) ? 1 : 0;
        break;
      case kText:
        sum += static_cast<double>(file.ReadString(node, k.Name, "").size());
        break;
      }
    }
  }
  return sum;
}

void BM_LoadAndReadCalc(benchmark::State& state) {
  const std::string doc = TypicalDocument();
  for (auto _ : state) {
    TXMLFile file;
    file.LoadFromText(doc);
    benchmark::DoNotOptimize(ReadEverything(file, file.DocumentElement()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
  state.counters["doc_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_LoadAndReadCalc);

void BM_OpenFileAndReadCalc(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vapra-bench-xml-" + std::to_string(::getpid()) + ".sqx");
  {
    const std::string doc = TypicalDocument();
    std::ofstream(path, std::ios::binary) << doc;
  }
  for (auto _ : state) {
    TXMLNode root;
    TXMLFile file(path, root, false);
    benchmark::DoNotOptimize(ReadEverything(file, root));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenFileAndReadCalc);

void BM_WriteCalcToText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TypicalDocument());
}
BENCHMARK(BM_WriteCalcToText);

} // namespace
