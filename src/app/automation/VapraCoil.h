#pragma once
// The members of the IVapraCoil interface: the coil's inputs and results as properties, in model units
// (m/s, m³/s, kg/s, °C, kW), and Solve. Each works on the host's one coil; an operation that fails
// throws EAutomationError (or the engine's own error), which the bus side returns to the client.
#include <QString>
#include <QVariant>

#include <span>
#include <stdexcept>

namespace vapra::app {

class TAutomationHost;

// A value a client gave is refused (wrong type, not finite, a model text the construction rejects).
class EAutomationError : public std::runtime_error {
public:
  explicit EAutomationError(const std::string& what) : std::runtime_error(what) {}
};

struct TCoilProperty {
  const char* Name;
  const char* Signature; // D-Bus type: "s" string, "d" double, "i" 32-bit integer
  QVariant (*Read)(TAutomationHost& host);
  // The write of a "d" or an "s" property; both nullptr: read only.
  void (*WriteNumber)(TAutomationHost& host, double value);
  void (*WriteText)(TAutomationHost& host, const std::string& value);

  bool ReadOnly() const { return !WriteNumber && !WriteText; }
};

// In the interface's member order.
std::span<const TCoilProperty> CoilProperties();
// The property of that name (exact case), or nullptr.
const TCoilProperty* FindCoilProperty(const QString& name);

// Writes a property that is not read only. Any numeric value is taken for a "d" property (as a
// dispatch call would coerce it); text for a number, a number for a text or a value that is not finite
// throws EAutomationError. A write that fails leaves the coil as it was.
void WriteCoilProperty(TAutomationHost& host, const TCoilProperty& property, const QVariant& value);

// The form's solve; returns Qt.
double SolveVapraCoil(TAutomationHost& host);

} // namespace vapra::app
