// The coil's properties without a bus: what a refused model text is refused for.
#include "app/automation/VapraCoil.h"
#include "app/automation/AutomationHost.h"
#include "core/coil/SteamCoil.h"

#include <gtest/gtest.h>

namespace {

using namespace vapra;
using namespace vapra::app;

class THost : public TAutomationHost {
public:
  THost() : Setup(MakeDefaultSteamCoil()) {}
  TSteamCoil& Coil() override { return *Setup.Coil; }
  void RefreshGrid() override {}
  double SolveCoil() noexcept override { return Setup.Coil->Qt; }
  TSteamCoilSetup Setup;
};

TEST(VapraCoil, ARefusedModelTextNamesTheRangeItLeft) {
  THost host;
  const TCoilProperty* model = FindCoilProperty("Model");
  ASSERT_NE(model, nullptr);
  const struct {
    const char* Text;
    const char* Reason;
  } cases[] = {
      {"544 720 1r 40f 14c", "the fin density is outside 0 to 30 fins per inch"},
      {"6 720 1r 6f 14c", "the height is outside 6.25 to 25000 mm"},
      {"544 99 1r 6f 14c", "the length is outside 100 to 50000 mm"},
      {"544 720 21r 6f 14c", "the rows are outside 1 to 20"},
      {"544 720 1r 6f 1601c", "the circuits are outside 1 to 1600"},
      {"a coil", "it does not read as height, length, rows, fins and circuits"},
  };
  const std::string before = host.Coil().GetModelText();
  for (const auto& c : cases) {
    try {
      WriteCoilProperty(host, *model, QString(c.Text));
      ADD_FAILURE() << c.Text << " was accepted";
    } catch (const EAutomationError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Model text \"" + std::string(c.Text) + "\" not accepted: " + c.Reason);
    }
    EXPECT_EQ(host.Coil().GetModelText(), before) << c.Text;
  }
}

} // namespace
