// vapra-cli batch: one coil a row of a CSV file (or standard input), its columns named like rate's
// options; every row rated on its own, a bad row reported in its error column while the others go on.
#include "CliCoil.h"
#include "CliCommand.h"
#include "CliCsv.h"

#include "core/files/AtomicFile.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/text/TextUtils.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace vapra::cli {

namespace {

// A header name as an input: "steam-temp", "steam_temp" and "Steam-Temp" are the same column.
std::optional<std::string TCoilInputs::*> InputOf(const std::string& header) {
  std::string name = LowerCase(Trim(header));
  std::replace(name.begin(), name.end(), '_', '-');
  for (const TCoilInputField& f : CoilInputFields())
    if (name == f.Name) return f.Field;
  return std::nullopt;
}

std::string InputNames() {
  std::string names;
  for (const TCoilInputField& f : CoilInputFields())
    names += (names.empty() ? "" : ", ") + std::string(f.Name);
  return names;
}

// An error text without the option dashes of the command line: a batch names columns.
std::string ColumnError(std::string text) {
  if (text.rfind("--", 0) == 0) text.erase(0, 2);
  return text;
}

// The largest schedule batch reads, from a file or standard input: some hundred thousand rows.
constexpr TFileKind kBatchFileKind{std::uintmax_t(64) << 20, "a batch file"};

// Standard input as far as the limit of a batch file allows; a longer input is refused once it passes the
// limit, before it is held.
std::string ReadStandardInput(std::istream& in) {
  std::string text;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n > kBatchFileKind.MaxBytes - text.size())
      throw EBadArgument("FILE: standard input holds more than " + ByteSizeText(kBatchFileKind.MaxBytes) +
                         ", the limit for " + std::string(kBatchFileKind.Name));
    text.append(buf, n);
  }
  if (in.bad()) throw EBadArgument("FILE: standard input cannot be read");
  return text;
}

// Collects what the model shows while a row is rated; it becomes part of the row's error.
class TRowSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Text += (Text.empty() ? "" : "; ") + text; }
  std::string Text;
};

// The row's results (empty cells when it could not be built) and its error.
std::string RateRow(const TCoilInputs& in, std::string& error) {
  TRatingRow row;
  bool built = false;
  try {
    TCoilJob job = BuildCoil(in);
    UnitsOption(in.Units); // a wrong word is the row's error; the row itself is in model units
    built = true;
    const TRateOutcome outcome = RateCoil(job);
    row = RatingRow(job.Setup, outcome);
    error = outcome.Problem;
  } catch (const EBadArgument& e) {
    error = e.what();
  } catch (const EMathError& e) {
    error = std::string("Data Error...: ") + e.what();
  }
  std::string line;
  if (built) {
    AppendCsv(row, line);
  } else {
    line.assign(RatingColumns().size() - 1, ',');
  }
  error = ColumnError(error);
  return line;
}

} // namespace

TCliAction DefineBatch(CLI::App& cmd) {
  struct TArgs {
    std::string Input, Catalogue;
  };
  auto a = std::make_shared<TArgs>();
  cmd.add_option("FILE", a->Input,
                 "CSV file, or - for standard input; a header row names the columns: " + InputNames())
      ->required();
  AddCatalogueOption(cmd, a->Catalogue);
  return [a](std::ostream& out, std::ostream&) {
    std::string text;
    if (a->Input == "-") {
      text = ReadStandardInput(std::cin);
    } else {
      try {
        text = ReadWholeRegularFile(a->Input, kBatchFileKind);
      } catch (const EFileReadError& e) {
        throw EBadArgument(std::string("FILE: ") + e.what());
      }
    }
    TCsvReader reader(text);
    TCsvRecord header;
    if (!reader.Next(header) || !header.Error.empty())
      throw EBadArgument("FILE: \"" + a->Input + "\" has no header row" +
                         (header.Error.empty() ? "" : " (" + header.Error + ")"));
    std::vector<std::string TCoilInputs::*> columns;
    for (const std::string& h : header.Fields) {
      const auto field = InputOf(h);
      if (!field)
        throw EBadArgument("FILE: column \"" + h + "\" is not a coil input (columns: " + InputNames() + ")");
      columns.push_back(*field);
    }
    TRowSink sink;
    TScopedMessageSink scoped(sink);
    UseCatalogue(a->Catalogue);

    std::string line;
    for (const std::string& h : header.Fields) line += "in_" + CsvField(Trim(h)) + ",";
    for (const std::string& name : RatingColumns()) line += name + ",";
    out << line << "error\n";
    bool anyFailed = false;
    for (TCsvRecord record; reader.Next(record);) {
      if (record.Fields.size() == 1 && Trim(record.Fields[0]).empty() && record.Error.empty()) continue;
      TCoilInputs in;
      std::string error = record.Error;
      if (error.empty() && record.Fields.size() != columns.size())
        error = "line " + std::to_string(record.Line) + ": " + std::to_string(record.Fields.size()) +
                " fields, the header has " + std::to_string(columns.size());
      for (std::size_t i = 0; i < columns.size() && i < record.Fields.size(); ++i)
        in.*columns[i] = Trim(record.Fields[i]);
      line.clear();
      for (std::size_t i = 0; i < columns.size(); ++i)
        line += CsvField(i < record.Fields.size() ? record.Fields[i] : std::string()) + ",";
      sink.Text.clear();
      if (error.empty()) {
        line += RateRow(in, error);
        if (!sink.Text.empty()) error += (error.empty() ? "" : "; ") + sink.Text;
      } else {
        line.append(RatingColumns().size() - 1, ',');
      }
      anyFailed = anyFailed || !error.empty();
      out << line << "," << CsvField(error) << "\n";
    }
    return anyFailed ? kExitNotSolved : kExitOk;
  };
}

} // namespace vapra::cli
