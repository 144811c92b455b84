// Coils rated, and their reports written, on several threads at once give exactly the results and texts
// of the same coils done one after the other: the engine keeps no state that one thread's rating or
// report could disturb in another's.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/platform/ReportSink.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/units/UnitChoices.h"
#include "core/units/UnitRecChoices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace vapra {
namespace {

struct TCase {
  double Rows, Fpi, Velocity, SteamPressure, SizeDuty; // SizeDuty 0: rate only
  const char* AirOn;
};

// Small enough for ThreadSanitizer, varied enough to take every branch of a rating: one to six rows,
// frosty and warm air, sizing for a duty.
const TCase kCases[] = {
    {1, 6, 2.5, 2.0, 0, "25/17"},  {2, 8, 2.0, 3.0, 0, "-10/-11"}, {4, 12, 3.0, 5.0, 0, "5/2"},
    {6, 14, 3.5, 1.5, 0, "30/20"}, {3, 10, 2.5, 4.0, 60, "0/-2"},  {2, 6, 1.5, 2.5, 25, "15/10"},
};

// The case's coil, sized when it sizes, after its solution; status: what Solve returned.
TSteamCoilSetup RatedCoil(const TCase& c, std::uint8_t& status) {
  TSteamCoilSettings settings;
  settings.AirOnText = c.AirOn;
  TSteamCoilSetup s = MakeSteamCoil(settings);
  TSteamCoil& coil = *s.Coil;
  coil.SetRows(c.Rows);
  coil.SetFpi(c.Fpi);
  coil.SetFaceVelocity(c.Velocity);
  coil.SetSteamPressure(c.SteamPressure);
  if (c.SizeDuty > 0) coil.SizeForDuty(0, c.SizeDuty);
  status = coil.Solve();
  return s;
}

// Every result a rating produces, as raw bits so that equality means bit-identical.
std::vector<std::uint64_t> Rate(const TCase& c) {
  std::uint8_t status = 0;
  TSteamCoilSetup s = RatedCoil(c, status);
  TSteamCoil& coil = *s.Coil;
  const double values[] = {coil.Qt,
                           coil.GetDBoff(),
                           coil.GetWBoff(),
                           coil.AirPressureDrop(),
                           coil.FluidPressureDrop(),
                           coil.SteamMassFlow,
                           coil.EnteringDP,
                           coil.CondensateRate(),
                           coil.GetHeight(),
                           coil.GetLength(),
                           coil.Construction.Weight,
                           static_cast<double>(coil.ConnectionSize()),
                           static_cast<double>(status),
                           static_cast<double>(PsyStatus())};
  std::vector<std::uint64_t> bits;
  for (double v : values) bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

std::vector<std::vector<std::uint64_t>> RateAll() {
  std::vector<std::vector<std::uint64_t>> results;
  for (const TCase& c : kCases) results.push_back(Rate(c));
  return results;
}

// The report, the diagnostics, the copy text and the manufacturing report of every case's coil: in the
// given units, or (units null) in the records' current units, as the desktop program writes them.
std::vector<std::string> WriteAll(const TUnitRecChoices* units) {
  std::vector<std::string> texts;
  for (const TCase& c : kCases) {
    std::uint8_t status = 0;
    TSteamCoilSetup s = RatedCoil(c, status);
    TSteamCoil& coil = *s.Coil;
    TRecordingReportSink report, diagnostics, manufacturing;
    if (units) {
      coil.Report(report, *units);
      coil.Diagnostics(diagnostics, *units);
      texts.push_back(coil.CopyText(*units));
    } else {
      coil.Report(report);
      coil.Diagnostics(diagnostics);
      texts.push_back(coil.CopyText());
    }
    coil.Construction.ManufacturingReport(manufacturing);
    for (const TRecordingReportSink* sink : {&report, &diagnostics, &manufacturing})
      texts.push_back(sink->PlainText());
  }
  return texts;
}

class ParallelRating : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::copy_file(test::SourceDir() / "data" / "CoilMakers.xml", Dir.Path() / "CoilMakers.xml");
    SetCatalogueDir(Dir.Path().string());
    ClearMakerCache();
    Makers = MakerList();
    ASSERT_GE(Makers.size(), 2u);
  }
  void TearDown() override { SetCatalogueDir(""); }
  test::TTempDir Dir;
  std::vector<std::string> Makers;
};

TEST_F(ParallelRating, EightThreadsGiveTheSerialResultsBitForBit) {
  const auto serial = RateAll();
  ASSERT_EQ(serial.size(), std::size(kCases));
  constexpr int kThreads = 8;
  std::vector<std::vector<std::vector<std::uint64_t>>> parallel(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([this, &parallel, t] {
        // Threads start from different psychrometric statuses and load other makers into the shared
        // catalogue cache while the rest look models up.
        TAirStateRec scratch;
        SetState(scratch, 101.325, 20.0 + t, 2.0, t % 2 ? pcDbRh : pcDbWb);
        FindModelByCode(Makers[static_cast<std::size_t>(t) % Makers.size()], 4);
        parallel[static_cast<std::size_t>(t)] = RateAll();
      });
  }
  for (int t = 0; t < kThreads; ++t)
    for (std::size_t i = 0; i < serial.size(); ++i)
      EXPECT_EQ(parallel[static_cast<std::size_t>(t)][i], serial[i]) << "thread " << t << ", case " << i;
}

// Two threads write the reports of their own coils at once, each in its units: metric beside imperial,
// and both in the same units (the desktop forms, in the records' units, too). Each gets the text one
// thread alone writes; no unit record is written.
TEST_F(ParallelRating, ReportsOnTwoThreadsInTheirOwnUnitsGiveTheSerialTexts) {
  TUnitChoices metricTypes, imperialTypes;
  metricTypes.SetMetricUnits();
  imperialTypes.SetImperialUnits();
  const TUnitRecChoices metric = UnitRecChoicesFor(metricTypes);
  const TUnitRecChoices imperial = UnitRecChoicesFor(imperialTypes);
  const TUnitRecChoices* const unitsOf[] = {&metric, &imperial, nullptr};
  std::vector<std::vector<std::string>> serial;
  for (const TUnitRecChoices* units : unitsOf) serial.push_back(WriteAll(units));
  ASSERT_NE(serial[0], serial[1]) << "metric and imperial texts differ";
  ASSERT_NE(serial[0], serial[2]) << "the registered units are neither";
  ASSERT_EQ(serial[0].size(), 4 * std::size(kCases));

  std::vector<int> recordUnits;
  for (const UnitRec* rec : UnitRecs()) recordUnits.push_back(rec->UnitsValue);
  const std::pair<int, int> pairs[] = {{0, 1}, {0, 0}, {1, 1}, {2, 2}};
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(std::to_string(a) + " beside " + std::to_string(b));
    const int which[2] = {a, b};
    std::vector<std::string> written[2];
    {
      std::latch start(2);
      std::vector<std::jthread> threads;
      for (std::size_t t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
          start.arrive_and_wait();
          written[t] = WriteAll(unitsOf[which[t]]);
        });
    }
    for (std::size_t t = 0; t < 2; ++t) {
      const auto& expected = serial[static_cast<std::size_t>(which[t])];
      ASSERT_EQ(written[t].size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[t][i], expected[i]) << "thread " << t << ", text " << i;
    }
  }
  std::vector<int> after;
  for (const UnitRec* rec : UnitRecs()) after.push_back(rec->UnitsValue);
  EXPECT_EQ(after, recordUnits);
}

TEST_F(ParallelRating, PsychrometricStatusBelongsToTheCallingThread) {
  TAirStateRec air;
  SetState(air, 101.325, 20.0, 2.0, pcDbRh); // RH 200 %: no moist air
  ASSERT_EQ(PsyStatus(), psNoSolution);
  std::int32_t seen = -1;
  std::jthread([&seen] {
    TAirStateRec other;
    SetState(other, 101.325, 20.0, 0.5, pcDbRh);
    seen = PsyStatus();
  }).join();
  EXPECT_EQ(seen, psOk);
  EXPECT_EQ(PsyStatus(), psNoSolution) << "another thread's success leaves this thread's status";
}

} // namespace
} // namespace vapra
