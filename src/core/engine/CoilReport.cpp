// Report, diagnostics and copy text of the coils.
#include "engine/Coil.h"
#include "engine/SteamCoil.h"

#include <stdexcept>

namespace vapra {

void TCoil::Report(TReportSink& /*report*/) {
  throw std::logic_error("not implemented");
}
void TCoil::Diagnostics(TReportSink& /*report*/) {
  throw std::logic_error("not implemented");
}
std::string TCoil::CopyText() {
  throw std::logic_error("not implemented");
}
void TSteamCoil::Report(TReportSink& /*report*/) {
  throw std::logic_error("not implemented");
}
void TSteamCoil::Diagnostics(TReportSink& /*report*/) {
  throw std::logic_error("not implemented");
}
std::string TSteamCoil::CopyText() {
  throw std::logic_error("not implemented");
}

} // namespace vapra
