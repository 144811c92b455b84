#include "CliCommand.h"
#include "VapraVersion.h"

namespace vapra::cli {

int RunVersion(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "vapra-cli version: takes no arguments\n";
    return kExitBadArgs;
  }
  out << VAPRA_PRODUCT_NAME << " " << VAPRA_VERSION << "\n";
  return kExitOk;
}

} // namespace vapra::cli
