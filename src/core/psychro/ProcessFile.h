#pragma once
// The chart process file (".psy") that the coil form writes for the psychrometric chart program: the
// project header, the barometric pressure, the chart ranges, named air states (nodes) and processes
// from one node to another. Reading is strict: any line that is not what the writer produces is an
// error naming the file and the line.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// A process file that cannot be read; what() is "<file>, line <n>: <reason>" (or "<file>: <reason>").
class EProcessFileError : public std::runtime_error {
public:
  explicit EProcessFileError(const std::string& what) : std::runtime_error(what) {}
};

struct TProcessHeader {
  std::string ProjectName;
  std::string ProjectNumber;
  std::vector<std::string> Description;
  std::string Author;
  std::string Company;
  std::string Date; // "dd mm yyyy" as written
};

// Dry bulb across (°C), humidity ratio up (kg/kg).
struct TChartRanges {
  double DBMin = 5, DBMax = 35, WMin = 0.001, WMax = 0.02;
};

struct TProcessNode {
  std::string Name;    // "Node1"
  std::string Caption; // "On"
  double DB = 0, WB = 0;
  std::string Remark;
};

struct TProcessLine {
  std::string Name;    // "Process1"
  std::string Caption; // "Coil"
  std::string From, To;
  double MassFlow = 0; // kg/s of dry air
  std::string Remark;
  std::size_t FromIndex = 0, ToIndex = 0; // into TProcessFile::Nodes
};

struct TProcessFile {
  TProcessHeader Header;
  double Pressure = 101.325; // kPa
  TChartRanges Ranges;
  std::vector<TProcessNode> Nodes;
  std::vector<TProcessLine> Processes;
};

// The first line of every process file, quotes included.
inline constexpr std::string_view ProcessFileSignature = "'Moistra 1.0 data file'";
// Far beyond any real process file (a few hundred bytes); guards against being handed a huge file.
inline constexpr std::size_t MaxProcessFileBytes = 1 << 20;

// Parses the text of a process file (CR LF or LF line ends). FileName only labels the messages.
TProcessFile ParseProcessFile(std::string_view Text, const std::string& FileName);
// Reads and parses a regular file of at most MaxProcessFileBytes without blocking on a FIFO or device.
TProcessFile ReadProcessFile(const std::filesystem::path& Path);

} // namespace vapra
