#pragma once
// The moist-air state file (".psx"): exactly one TAirStateRec, the fifteen doubles as 8-byte
// little-endian IEEE values in the record's order, 120 bytes, no header.
#include "core/psychro/Psychro.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vapra {

inline constexpr std::size_t kAirStateFileSize = 120;

// "Error reading file " followed by the file name.
class EAirStateFileError : public std::runtime_error {
public:
  explicit EAirStateFileError(const std::string& what) : std::runtime_error(what) {}
};

// The record in bytes; nothing when bytes is not exactly 120 long or a value is not finite.
std::optional<TAirStateRec> DecodeAirStateFile(std::string_view bytes);
std::string EncodeAirStateFile(const TAirStateRec& state);

// Throws EAirStateFileError for a missing, unreadable, wrongly sized or non-finite file, and for a
// state the air texts refuse or a barometer outside the psychrometric range.
TAirStateRec ReadAirStateFile(const std::string& fileName);
// Replaces the file atomically; throws EFileWriteError when it cannot be written.
void WriteAirStateFile(const std::string& fileName, const TAirStateRec& state);

} // namespace vapra
