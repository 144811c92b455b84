// The moist-air state file: one 120-byte record of little-endian doubles; anything else is refused and
// leaves nothing half-read.
#include "core/psychro/AirStateFile.h"
#include "core/psychro/AirText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <sys/stat.h>

using namespace vapra;
using vapra::test::TTempDir;
using vapra::test::WriteFileBytes;

TEST(AirStateFileTest, RoundTripIsExactlyOneRecordInFieldOrder) {
  TTempDir dir;
  TAirStateRec s = ParseDbWb("24/17", 95.0, 0.5);
  s.ma = 3.25;
  WriteAirStateFile(dir.File("a.psx"), s);
  const std::string bytes = test::ReadFileBytes(dir.File("a.psx"));
  ASSERT_EQ(bytes.size(), 120u);
  // P first, little-endian: 95.0 is 0x4057C00000000000.
  EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0x40);
  EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0x57);
  EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0xC0);
  const TAirStateRec back = ReadAirStateFile(dir.File("a.psx"));
  EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
}

TEST(AirStateFileTest, BadFilesAreRefusedWithTheFileName) {
  TTempDir dir;
  const std::string good = EncodeAirStateFile(ParseDbWb("24/17", 101.325, 0.5));
  std::string nan = good;
  const double q = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(nan.data() + 8, &q, 8);
  // Finite values no typed air state can have: each field by its offset in the record.
  const auto withField = [&](std::size_t offset, double value) {
    std::string bytes = good;
    std::memcpy(bytes.data() + offset, &value, 8);
    return bytes;
  };
  const std::size_t kP = offsetof(TAirStateRec, P), kDB = offsetof(TAirStateRec, DB),
                    kRH = offsetof(TAirStateRec, RH), kWB = offsetof(TAirStateRec, WB);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  const TCase cases[] = {{"short.psx", good.substr(0, 50)},
                         {"long.psx", good + "x"},
                         {"nan.psx", nan},
                         {"empty.psx", ""},
                         {"db 1e300.psx", withField(kDB, 1e300)},
                         {"rh 700 %.psx", withField(kRH, 7.0)},
                         {"wb above db.psx", withField(kWB, 30.0)},
                         {"barometer 10 kPa.psx", withField(kP, 10.0)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFileBytes(dir.File(c.Name), c.Bytes);
    try {
      ReadAirStateFile(dir.File(c.Name));
      ADD_FAILURE() << "read";
    } catch (const EAirStateFileError& e) {
      EXPECT_EQ(std::string(e.what()), "Error reading file " + dir.File(c.Name));
    }
  }
  EXPECT_THROW(ReadAirStateFile(dir.File("missing.psx")), EAirStateFileError);
  EXPECT_THROW(ReadAirStateFile(dir.Path().string()), EAirStateFileError); // a folder
  ASSERT_EQ(::mkfifo(dir.File("fifo.psx").c_str(), 0600), 0);
  EXPECT_THROW(ReadAirStateFile(dir.File("fifo.psx")), EAirStateFileError); // never blocks
}
