#include "CliOptions.h"

#include "core/text/TextUtils.h"

#include <cmath>
#include <limits>

namespace vapra::cli {

namespace {

bool ReadFinite(const std::string& text, double& value) {
  return TryStrToFloat(text, value) && std::isfinite(value);
}

} // namespace

CLI::Validator NumberCheck() {
  return CLI::Validator(
      [](std::string& text) {
        double v = 0;
        return ReadFinite(text, v) ? std::string() : "not a number: \"" + text + "\"";
      },
      "", "NUMBER");
}

CLI::Validator PositiveCheck() {
  return CLI::Validator(
      [](std::string& text) {
        double v = 0;
        if (!ReadFinite(text, v)) return "not a number: \"" + text + "\"";
        return v > 0 ? std::string() : "must be greater than 0, not " + text;
      },
      "", "NUMBER>0");
}

CLI::Validator IntegerCheck() {
  return CLI::Validator(
      [](std::string& text) {
        int v = 0;
        return TryStrToInt(text, v) ? std::string() : "not a whole number: \"" + text + "\"";
      },
      "", "INTEGER");
}

double NumberOf(const std::string& text) {
  double v = 0;
  return ReadFinite(text, v) ? v : std::numeric_limits<double>::quiet_NaN();
}

CLI::Option* AddValue(CLI::App& app, const std::string& name, std::string& text, const std::string& help,
                      const CLI::Validator& check) {
  return app.add_option(name, text, help)->check(check)->type_name(check.get_name());
}

CLI::Option* AddText(CLI::App& app, const std::string& name, std::string& text, const std::string& help) {
  return app.add_option(name, text, help);
}

} // namespace vapra::cli
