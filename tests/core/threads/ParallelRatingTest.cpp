// Coils rated on several threads at once give exactly the results of the same coils rated one after the
// other: the engine keeps no state that one thread's rating could disturb in another's.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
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

// Every result a rating produces, as raw bits so that equality means bit-identical.
std::vector<std::uint64_t> Rate(const TCase& c) {
  TSteamCoilSettings settings;
  settings.AirOnText = c.AirOn;
  TSteamCoilSetup s = MakeSteamCoil(settings);
  TSteamCoil& coil = *s.Coil;
  coil.SetRows(c.Rows);
  coil.SetFpi(c.Fpi);
  coil.SetFaceVelocity(c.Velocity);
  coil.SetSteamPressure(c.SteamPressure);
  if (c.SizeDuty > 0) coil.SizeForDuty(0, c.SizeDuty);
  const std::uint8_t status = coil.Solve();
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
