#pragma once
// Opening and saving a calculation: the "datafile" XML document (file properties, then the model's own
// element) and, read only, the older binary value-stream files. The front ends show the outcome.
#include "core/files/AtomicFile.h"
#include "core/files/FileProperties.h"

#include <filesystem>
#include <functional>
#include <string>

namespace vapra {

class TCustomHeatExchanger;

inline constexpr const char* kCalcRootName = "datafile";
inline constexpr const char* kCalcVersion = "1.0.0.0";
inline constexpr const char* kInvalidFileFormat = "Invalid file format...";
inline constexpr const char* kErrorReadingFile = "Error reading file...";
inline constexpr const char* kFileNameNotKnown = "File name not known";
// A saved calculation is a few kilobytes; anything near this limit is not one.
inline constexpr TFileKind kCalcFileKind{std::uintmax_t(4) << 20, "a calculation file"};

enum TOpenResult {
  orNothing,       // empty name or no such file: nothing happens
  orLoaded,        // read completely; the form marks itself saved and not solved
  orInvalidFormat, // "Invalid file format..."
  orReadError,     // "Error reading file..."
};

struct TOpenOutcome {
  TOpenResult Result = orNothing;
  std::string Message; // the text to show for the two failures
  std::string Detail;  // the underlying error, for a second line or stderr
  bool OlderFormat = false;
  // The second line of the message box where the user needs it: the refused value, or what is wrong
  // with the file (not a regular file, too large, empty, not well-formed XML). Empty otherwise.
  std::string Explanation;
};

// Makes a scratch model that starts as a copy of the current one; the file is read into it first so
// that a read that fails half-way leaves the live model and file properties as they were.
using TScratchModelFactory = std::function<TCustomHeatExchanger&()>;

// Opens name into props and model. A file that is not XML is read as the older value stream, which
// must begin with fileSignature. Only a regular file of at most kCalcFileKind.MaxBytes is read, without
// blocking; a FIFO, a device or a folder is refused at once (orReadError, the reason in Detail). An
// empty file (or the null device) is orInvalidFormat with Detail "empty file"; a file that begins like
// XML but does not parse is orInvalidFormat with Detail "not a well-formed XML file: ... at line L". The read
// runs on a copy first (scratch, and a copy of props); only a complete read is then applied to the live
// objects.
TOpenOutcome OpenCalculation(const std::filesystem::path& name, const std::string& programName,
                             const std::string& fileSignature, TFileProperties& props,
                             TCustomHeatExchanger& model, const TScratchModelFactory& scratch);

// The same for the bytes of a file already read.
TOpenOutcome OpenCalculationBytes(const std::string& bytes, const std::string& programName,
                                  const std::string& fileSignature, TFileProperties& props,
                                  TCustomHeatExchanger& model, const TScratchModelFactory& scratch);

// Writes the "datafile" document (program, generator, version), the file properties, then the model.
// Atomic: a failed save throws EFileWriteError and leaves any previous file intact. The previous file is
// not read. An empty name, or a target that is no regular file (a device, FIFO, socket or folder),
// throws EFileWriteError without writing anything.
void SaveCalculation(const std::filesystem::path& name, const std::string& programName,
                     const TFileProperties& props, TCustomHeatExchanger& model);

// The document text SaveCalculation writes.
std::string CalculationText(const std::string& programName, const TFileProperties& props,
                            TCustomHeatExchanger& model);

} // namespace vapra
