#pragma once
// Option checks shared by the commands. CLI11 reports a failed check as "--name: message", so every
// error names its option.
#include <CLI/CLI.hpp>

#include <string>

namespace vapra::cli {

// A finite number as the program reads numbers ("." decimal point, no thousands separators).
CLI::Validator NumberCheck();
// A finite number above 0.
CLI::Validator PositiveCheck();
// A whole number.
CLI::Validator IntegerCheck();

// The value of a text that passed NumberCheck (NaN for any other text).
double NumberOf(const std::string& text);

// Adds "--name VALUE" bound to text, checked by check; returns the option.
CLI::Option* AddValue(CLI::App& app, const std::string& name, std::string& text, const std::string& help,
                      const CLI::Validator& check);
CLI::Option* AddText(CLI::App& app, const std::string& name, std::string& text, const std::string& help);

} // namespace vapra::cli
