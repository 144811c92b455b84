// Whether a steam coil's solution can be taken as it stands: the steam pressure drop against the
// supply pressure, and the warning line the report then carries.
#include "CoilTestSupport.h"

#include "core/coil/SolutionRange.h"
#include "core/steam/Fluid.h"

#include <gtest/gtest.h>

namespace vapra {
namespace {

using test::SteamCoilFixture;

class SolutionRangeTest : public SteamCoilFixture {};

TEST_F(SolutionRangeTest, ASteamPressureDropAtOrAboveTheSupplyPressureIsOutOfRange) {
  // Four circuits of a 600 × 900 face at 1.03 bar abs (103 kPa) drop some 1500 kPa; fourteen circuits
  // drop about 63 kPa.
  struct TCase {
    const char* Model;
    bool InRange;
  };
  const TCase cases[] = {{"600 900 2r 10f 4c", false}, {"600 900 2r 10f 14c", true}};
  for (const TCase& k : cases) {
    Setup = test::DefaultSetup();
    TSteamCoil& c = Coil();
    c.SetModelText(k.Model);
    c.SetSteamPressure(1.03);
    c.SetFaceVelocity(2.5);
    ASSERT_EQ(c.Solve(), ssNone) << k.Model;
    const double supplyKPa = Steam().GetPf() * 100.0;
    EXPECT_EQ(c.FluidPressureDrop() < supplyKPa, k.InRange) << k.Model << ": the case holds what it says";
    const TSolutionRange r = SolutionRange(c);
    EXPECT_EQ(r.SteamDrop, k.InRange) << k.Model;
    EXPECT_EQ(r.InRange(), k.InRange) << k.Model;
    const std::vector<std::string> warnings = RangeWarnings(c);
    ASSERT_EQ(warnings.size(), k.InRange ? 0u : 1u) << k.Model;
    if (!k.InRange) {
      EXPECT_EQ(warnings[0].rfind("Warning: the steam pressure drop of ", 0), 0u) << warnings[0];
    }
  }
}

} // namespace
} // namespace vapra
