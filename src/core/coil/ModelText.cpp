#include "core/coil/ModelText.h"

#include "core/coil/CoilLimits.h"
#include "core/files/LineParser.h"
#include "core/text/Format.h"
#include <array>

namespace vapra {

namespace {
constexpr double MmPerM = 1000.0;
} // namespace

namespace {

struct TRangeTest {
  double TModelTextValues::*Field;
  const TLimit* Limit;
  int Status;
};

// In this order; a later failure overwrites an earlier code.
constexpr std::array<TRangeTest, 5> RangeTests = {{
    {&TModelTextValues::Height, &kModelHeight, mtHeight},
    {&TModelTextValues::Length, &kModelLength, mtLength},
    {&TModelTextValues::Rows, &kModelRows, mtRows},
    {&TModelTextValues::fpi, &kModelFins, mtFins},
    {&TModelTextValues::Circ, &kCircuits, mtCircuits},
}};

} // namespace

int ParseModelText(std::string_view text, TModelTextValues& values) {
  TLineParser parser;
  parser.SetDelimiters(" ()-/Xxcfr");
  parser.SetLine(std::string(text));
  std::array<double, 5> v{};
  for (double& x : v) {
    x = parser.NextFloat();
    if (parser.GetError() != 0) return mtUnreadable;
  }
  const TModelTextValues work{v[0] / MmPerM, v[1] / MmPerM, v[2], v[3], v[4]};
  int status = mtAccepted;
  for (const TRangeTest& test : RangeTests) {
    if (!Holds(*test.Limit, work.*test.Field)) status = test.Status;
  }
  if (status == mtAccepted) values = work;
  return status;
}

std::string FormatModelText(const TModelTextValues& values) {
  return Format("%0.6g x %0.6g  %0.4gr  %0.6gf  %0.4gc", values.Height * MmPerM, values.Length * MmPerM,
                values.Rows, values.fpi, values.Circ);
}

} // namespace vapra
