#include "TextReportSink.h"

#include <gtest/gtest.h>

using namespace vapra;

TEST(AlignedReportText, PadsTabCellsToTheWidestOfTheirColumn) {
  const std::vector<TReportLine> lines = {
      {"Air", fsBold, 8, clWindowText},
      {"Barometer\t101.200\tkPa", 0, 8, clWindowText},
      {"On Coil\t25.0/17.0\t°C", 0, 8, clWindowText},
      {"", 0, 8, clWindowText},
  };
  EXPECT_EQ(cli::AlignedReportText(lines), "Air\n"
                                           "Barometer  101.200    kPa\n"
                                           "On Coil    25.0/17.0  °C\n"
                                           "\n");
}

TEST(AlignedReportText, CountsCharactersNotBytesAndDropsCarriageReturns) {
  const std::vector<TReportLine> lines = {
      {"m³/s\tx", 0, 8, clWindowText},
      {"\rSolve Status\tCountOut", 0, 8, clWindowText},
  };
  EXPECT_EQ(cli::AlignedReportText(lines), "m³/s          x\nSolve Status  CountOut\n");
}
