// Arbitrary command-line parameters (one per line) for the automation switches, and the first line as
// the program's path in the bus activation file: the switch is one of the four results, and the Exec
// line, read back the way the bus reads it (desktop-entry escapes, then its shell-like parser), gives the
// path and "-Automation".
#include "app/automation/AutomationRegistration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The words of an Exec value with single quotes (literal) and backslash escapes outside them.
std::vector<std::string> ExecWords(const std::string& value) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quoted) {
      if (c == '\'')
        quoted = false;
      else
        word += c;
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == '\\' && i + 1 < value.size()) {
      word += value[++i];
      inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) std::abort();
  if (inWord) words.push_back(word);
  return words;
}

// The value as the bus's desktop-entry reader gives it: a doubled backslash is one, backslash-s, -n, -t
// and -r the characters they name; any other backslash would make it drop the file.
std::string DesktopUnescaped(const std::string& value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      plain += value[i];
      continue;
    }
    if (++i == value.size()) std::abort();
    const std::string_view from = "\\sntr", to = "\\ \n\t\r";
    const std::size_t k = from.find(value[i]);
    if (k == std::string_view::npos) std::abort();
    plain += to[k];
  }
  return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vapra::app;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> params;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) params.push_back(line);

  const TAutomationSwitch s = AutomationSwitchOf(params);
  if (s != TAutomationSwitch::None && s != TAutomationSwitch::RegServer &&
      s != TAutomationSwitch::UnregServer && s != TAutomationSwitch::ForClient)
    std::abort();

  if (params.empty() || params[0].empty() ||
      params[0].find_first_of(std::string("\r\0", 2)) != std::string::npos)
    return 0;
  const std::string file = ServiceFileText(params[0]);
  const std::string lead = "[D-BUS Service]\nName=org.vantrel.Vapra\nExec=";
  if (file.compare(0, lead.size(), lead) != 0 || file.back() != '\n') std::abort();
  const std::vector<std::string> words =
      ExecWords(DesktopUnescaped(file.substr(lead.size(), file.size() - lead.size() - 1)));
  if (words.size() != 2 || words[0] != params[0] || words[1] != "-Automation") std::abort();
  return 0;
}
