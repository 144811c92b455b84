#pragma once
// The coil the rating commands work on: the desktop program's first-run coil or a calculation file, with
// the entry grid's edits given as options (rate, sweep, batch and calibrate share them), rated as the
// desktop form's Solve does; and one rating's results as a row of named values for CSV and JSON lines.
#include "core/coil/SteamCoil.h"
#include "core/files/FileProperties.h"
#include "core/platform/MessageSink.h"
#include "core/units/UnitRecChoices.h"

#include <mutex>
#include <ostream>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace vapra {
struct TCoilChoice; // core/coil/CoilSelection.h
}

namespace vapra::cli {

// The coil inputs as given (empty: not given). Batch columns carry the same names as the options.
struct TCoilInputs {
  std::string File, Maker, Tube, Model, Barometer, Air, Volume, Velocity, SteamTemp, SteamPressure, Size,
      Factors, FactorsFile, Units;
};

struct TCoilInputField {
  const char* Name; // the option's name without "--"
  std::string TCoilInputs::*Field;
};
// Every input but File, in the order the options are listed.
std::span<const TCoilInputField> CoilInputFields();

// Declares the coil options (and the optional FILE argument when withFile) on cmd, bound to in.
void AddCoilOptions(CLI::App& cmd, TCoilInputs& in, bool withFile);
// Declares --catalogue FILE.
void AddCatalogueOption(CLI::App& cmd, std::string& file);

// Points the catalogue at file, or at the installed data folder when file is empty: $VAPRA_DATA_DIR,
// else share/vapra beside the executable's folder (a build tree has its copy of the data there).
void UseCatalogue(const std::string& file);

// A coil built from the inputs, with the file properties a save writes.
struct TCoilJob {
  TSteamCoilSetup Setup;
  TFileProperties Props;
  bool Sizing = false; // --size given: size the face for DesignDuty first
  // The airflow the sizing holds: the given volume (m³/s), or the given face velocity (m/s) as the design
  // face velocity; 0 for neither (the design face velocity, as "Coil Size" mode sizes).
  double SizingVolume = 0, SizingVelocity = 0;
};
// Builds the coil: the file (when given), then the edits in the order the coil form applies them: maker,
// tube, model, barometer, air, flow, steam, factors. Throws EBadArgument naming the option for an input
// the coil cannot take. A calculation that did not come from a file gets the new-document properties.
TCoilJob BuildCoil(const TCoilInputs& in);

// How a rating went: the status (the sizing status when sizing failed, else the solution's) and why it
// did not solve (empty when it did).
struct TRateOutcome {
  std::uint8_t Status = 0;
  std::string Problem;
};
// The desktop form's Solve: size when the job sizes, solve, then DesignDuty := Qt. A floating-point
// failure leaves status 5 ("DataError") with its reason.
TRateOutcome RateCoil(TCoilJob& job);

// The units the texts are written in: "metric" or "imperial" (the desktop's "Metric" and "Imperial" for
// every record); empty: the records' registered ones. The records are not written. Throws EBadArgument
// for another word.
TUnitRecChoices UnitsOption(const std::string& units);

// The new-document file properties: now, and the "File Properties" values (author, company, project)
// of the desktop program's settings file, with the registered owner as the fall-back author.
TFileProperties NewDocumentProperties();

// Messages the model shows while a command runs: one line each on stderr, "vapra-cli COMMAND: text"
// (from any thread).
class TCommandSink : public TMessageSink {
public:
  TCommandSink(std::ostream& err, std::string command) : FErr(err), FCommand(std::move(command)) {}
  void ShowMessage(const std::string& text) override;

private:
  std::ostream& FErr;
  std::string FCommand;
  std::mutex FLock;
};

// ---- One rating as a row --------------------------------------------------------------------------------

struct TRatingRow {
  double Rows = 0, Fins = 0, Velocity = 0, Volume = 0, Height = 0, Length = 0, Circuits = 0;
  double SteamPressure = 0, SteamTemp = 0;
  std::string Tube, Model;
  double Duty = 0, DbOff = 0, WbOff = 0, AirDp = 0, SteamDp = 0, Condensate = 0, Pipe = 0, Weight = 0;
  double Status = 0;
  double InRange = 1; // 1 when the solution lies inside the steam and psychrometric property fits
  std::string StatusText;
};

// The row of a rated setup. Results that cannot be computed (a failed rating) are NaN. modelText, when
// given, is the coil's model text already formatted.
TRatingRow RatingRow(TSteamCoilSetup& s, const TRateOutcome& outcome, const std::string* modelText = nullptr);
// The same row of a coil the engine has already read off (CoilChoiceOf).
TRatingRow RatingRow(TCoilChoice choice);

// The numeric columns by name, for --where and --sort; nullptr for an unknown name.
double TRatingRow::*RatingNumber(std::string_view name);
// Column names, in output order.
const std::vector<std::string>& RatingColumns();
// The row's values in column order: CSV fields (each quoted when needed) joined by commas.
void AppendCsv(const TRatingRow& row, std::string& line);
// The row's values as JSON members ("rows": 4, ...), without braces.
void AppendJson(const TRatingRow& row, std::string& line);

// A CSV field: quoted (inner quotes doubled) when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
// The shortest text that reads back to x; empty for NaN or infinity.
std::string CsvNumber(double x);

} // namespace vapra::cli
