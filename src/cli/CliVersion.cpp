#include "CliCommand.h"
#include "VapraVersion.h"

#include <CLI/CLI.hpp>

namespace vapra::cli {

TCliAction DefineVersion(CLI::App&) {
  return [](std::ostream& out, std::ostream&) {
    out << VAPRA_PRODUCT_NAME << " " << VAPRA_VERSION << "\n";
    return kExitOk;
  };
}

} // namespace vapra::cli
