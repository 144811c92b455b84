// One input value rated and sized on several threads at once, each reading the same const input: every
// thread gets the serial result bit for bit, and the input is left as it was.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/coil/SteamCoilInput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

namespace vapra {
namespace {

std::vector<std::uint64_t> Bits(const TSteamRating& r, const TModelRec& rec) {
  const double values[] = {static_cast<double>(r.Status),
                           r.Qt,
                           r.AirOff.DB,
                           r.AirOff.WB,
                           r.SteamMassFlow,
                           r.AirPressureDrop,
                           r.SteamPressureDrop,
                           static_cast<double>(r.ConnectionSize),
                           rec.fHeight,
                           rec.fLength};
  std::vector<std::uint64_t> bits;
  for (double v : values) bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

// A rating and a sizing of the input, one after the other.
std::vector<std::vector<std::uint64_t>> RateAndSize(const TSteamCoilInput& input) {
  const TSteamSizing sized = SizeSteamCoil(input, TSizeMode::szFaceArea, 0, 55.0);
  return {Bits(RateSteamCoil(input), input.Construction.Rec),
          Bits(sized.Rating, sized.Input.Construction.Rec)};
}

TEST(RatingValueThreads, OneInputOnFourThreadsGivesTheSerialResult) {
  test::TTempDir dir;
  std::filesystem::copy_file(test::SourceDir() / "data" / "CoilMakers.xml", dir.Path() / "CoilMakers.xml");
  SetCatalogueDir(dir.Path().string());
  TSteamCoilSettings settings;
  settings.AirOnText = "-8/-9";
  TSteamCoilSetup s = MakeSteamCoil(settings);
  s.Coil->SetRows(2);
  const TSteamCoilInput input = s.Coil->Input();
  const auto serial = RateAndSize(input);

  constexpr int kThreads = 4;
  std::vector<std::vector<std::vector<std::uint64_t>>> parallel(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] { parallel[static_cast<std::size_t>(t)] = RateAndSize(input); });
  }
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(parallel[static_cast<std::size_t>(t)], serial) << "thread " << t;
  EXPECT_EQ(input.Construction.Rec, s.Coil->Construction.Rec);
  EXPECT_EQ(RateAndSize(input), serial);
  SetCatalogueDir("");
}

} // namespace
} // namespace vapra
