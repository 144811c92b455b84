// The batch command's CSV reader on arbitrary bytes: it must never crash or hang, every record is
// reported on a line at or after the previous one, and a record read without error survives being
// written back field by field and read again.
#include "CliCoil.h"
#include "CliCsv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vapra::cli::TCsvReader reader(text);
  vapra::cli::TCsvRecord record;
  std::size_t lastLine = 0, records = 0;
  while (reader.Next(record)) {
    if (record.Line < lastLine || record.Fields.empty()) std::abort();
    lastLine = record.Line;
    if (++records > size + 1) std::abort(); // each record consumes at least one byte
    if (!record.Error.empty()) continue;
    std::string line;
    for (std::size_t i = 0; i < record.Fields.size(); ++i)
      line += (i ? "," : "") + vapra::cli::CsvField(record.Fields[i]);
    line += "\n";
    const auto again = vapra::cli::ReadCsv(line);
    // A lone field that begins with a byte-order mark loses it on the way back; nothing else changes.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) continue;
    if (again.size() != 1 || again[0].Fields != record.Fields || !again[0].Error.empty()) std::abort();
  }
  return 0;
}
