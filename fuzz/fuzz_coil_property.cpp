// Property writes as automation clients send them, one "Name=value" a line (a value that does not read
// as a number is sent as text), on the first-run coil without a bus: a write either succeeds or
// throws, a refused write leaves every property as it read before, and after any write every numeric
// property reads as a finite number with the entering air inside the On Coil row.
#include "app/automation/AutomationHost.h"
#include "app/automation/VapraCoil.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/SteamCoil.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vapra;
using namespace vapra::app;

class THost : public TAutomationHost {
public:
  THost() : Setup(MakeDefaultSteamCoil()) {}
  TSteamCoil& Coil() override { return *Setup.Coil; }
  void RefreshGrid() override {}
  double SolveCoil() noexcept override { return Setup.Coil->TrySolve(), Setup.Coil->Qt; }
  TSteamCoilSetup Setup;
};

std::vector<QVariant> Readings(THost& host) {
  std::vector<QVariant> values;
  for (const TCoilProperty& p : CoilProperties()) values.push_back(p.Read(host));
  return values;
}

QVariant ValueOf(const std::string& text) {
  double number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return QVariant(number);
  return QVariant(QString::fromStdString(text));
}

// A write that left the coil as the readings say must have left it: finite numbers, air in its row.
void CheckReadings(const std::vector<QVariant>& values) {
  const auto properties = CoilProperties();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string name = properties[i].Name;
    if (properties[i].Signature[0] != 'd' || name == "Qs" || name == "Qt" || name == "DBo" || name == "WBo")
      continue;
    const double v = values[i].toDouble();
    if (!std::isfinite(v)) std::abort();
    if ((name == "DBon" || name == "WBon") && !Holds(kOnCoilRow, v)) std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::size_t kMostWrites = 32; // enough for any order of the twelve properties
  THost host;
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::size_t writes = 0;
  for (std::string line; std::getline(lines, line) && writes < kMostWrites; ++writes) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      if (line == "Solve") SolveVapraCoil(host);
      continue;
    }
    const TCoilProperty* property = FindCoilProperty(QString::fromStdString(line.substr(0, equals)));
    if (!property) continue;
    const std::vector<QVariant> before = Readings(host);
    try {
      WriteCoilProperty(host, *property, ValueOf(line.substr(equals + 1)));
    } catch (const std::exception&) {
      if (Readings(host) != before) std::abort();
      continue;
    }
    CheckReadings(Readings(host));
  }
  return 0;
}
