// Arbitrary text as a coil model text. The parse must end with one of its status codes and change
// nothing unless it accepts; an accepted text is rewritten in the generic style, which must read back
// as accepted with the same (rounded) values, except a fin density of 0 that the geometry repairs to 2.
#include "core/coil/FinAndTube.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsStatus(int s) {
  return s == vapra::mtAccepted || s == vapra::mtUnreadable || s == vapra::mtFins || s == vapra::mtHeight ||
         s == vapra::mtLength || s == vapra::mtRows || s == vapra::mtCircuits;
}

bool InRange(const vapra::TModelTextValues& v) {
  return v.Height >= 0.00625 && v.Height <= 25 && v.Length >= 0.1 && v.Length <= 50 && v.Rows >= 1 &&
         v.Rows <= 20 && v.fpi >= 0 && v.fpi <= 30 && v.Circ >= 1 && v.Circ <= 1600;
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-3 * std::fabs(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vapra;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const TModelTextValues untouched{-1, -2, -3, -4, -5};
  TModelTextValues values = untouched;
  const int status = ParseModelText(text, values);
  if (!IsStatus(status)) std::abort();
  if (status != mtAccepted && !(values == untouched)) std::abort();
  if (status == mtAccepted && !InRange(values)) std::abort();

  TFinAndTube fat;
  const TModelRec before = fat.Rec;
  fat.SetModelText(text);
  if (fat.Status != status && !(status == mtAccepted && fat.Status == 1)) std::abort();
  if (status != mtAccepted) {
    if (!(fat.Rec == before) || fat.ModelText != text) std::abort();
    return 0;
  }
  // Zero fins per inch are repaired to 2 by the geometry; when the geometry fails (a face lower than
  // half a tube pitch) the text stays as typed.
  const bool geometryFailed = fat.TakeStatus() == 1;
  const double fins = geometryFailed || values.fpi > 0 ? values.fpi : 2.0;
  TModelTextValues again;
  if (ParseModelText(fat.ModelText, again) != mtAccepted) std::abort();
  if (!Near(again.Height, values.Height) || !Near(again.Length, values.Length) ||
      !Near(again.Rows, values.Rows) || !Near(again.Circ, values.Circ) || std::fabs(again.fpi - fins) > 1e-4)
    std::abort();
  return 0;
}
