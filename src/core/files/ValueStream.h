#pragma once
// Reader of the older binary data files: a little-endian sequence of values, each led by one type
// byte. The order of the values is fixed by each class's ReadData; this reader only decodes them and
// refuses anything malformed with EReadError (it never reads past the end and never trusts a length
// beyond what the stream holds).
#include "core/files/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vapra {

class EReadError : public std::runtime_error {
public:
  explicit EReadError(const std::string& what) : std::runtime_error(what) {}
};

// Type bytes of the value stream.
enum TValueType : uint8_t {
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};

// An older data file: a few kilobytes of values.
inline constexpr TFileKind kValueStreamFileKind{std::uintmax_t(4) << 20, "an older data file"};
// The longest string a stream value may hold, in characters; every string the older programs wrote
// (names, a project description) is far shorter.
inline constexpr std::size_t kMaxStreamStringLength = std::size_t{64} * 1024;

class TReader {
public:
  explicit TReader(std::string data);
  // Reads the whole regular file (at most kind.MaxBytes, never blocking); throws EReadError with the
  // reason ("Cannot read file "<path>": not a regular file (a FIFO)") when it cannot be read.
  static TReader FromFile(const std::string& path, const TFileKind& kind = kValueStreamFileKind);

  // Integer types 2, 3, 4.
  int32_t ReadInteger();
  // Integer types 2, 3, 4, 19.
  int64_t ReadInt64();
  // Float types 5 (10-byte extended) and 21 (double), or any integer type (2, 3, 4, 19). Non-finite
  // values are refused: "Invalid floating point value in data file".
  double ReadFloat();
  // String types 6, 12 (code page 1252), 18 (UTF-16LE), 20 (UTF-8); always returned as UTF-8. A length
  // above kMaxStreamStringLength is refused.
  std::string ReadString();
  // The date value: type 17 with an 8-byte double (days since 30 December 1899), or any float type
  // of ReadFloat.
  double ReadDate();
  // True exactly when the type byte is 9; any other byte (8 is the usual one) is false. Only the type
  // byte is consumed.
  bool ReadBoolean();
  // n bytes with no type byte (raw records).
  std::string ReadRaw(size_t n);
  // Up to n bytes from the current position, without advancing.
  std::string PeekRaw(size_t n) const;
  // The next type byte without advancing, or -1 at the end.
  int PeekType() const;

  size_t Position() const { return FPos; }
  size_t Size() const { return FData.size(); }
  bool AtEnd() const { return FPos >= FData.size(); }

private:
  std::string FData;
  size_t FPos = 0;

  uint8_t ReadType();
  std::string_view Take(size_t n);
  int64_t ReadIntegerOfType(uint8_t type, size_t typeOffset);
  [[noreturn]] void InvalidValue(uint8_t type, size_t typeOffset) const;
};

// Decoding helpers for raw records (all little-endian, bounds-checked: EReadError when the value
// does not lie inside the block).
double RawDouble(const std::string& block, size_t offset);
double RawExtended(const std::string& block, size_t offset);
int32_t RawInt32(const std::string& block, size_t offset);
int16_t RawInt16(const std::string& block, size_t offset);
uint8_t RawByte(const std::string& block, size_t offset);
// A short string held in `capacity` bytes at offset: one length byte then code page 1252 characters;
// returned as UTF-8. A length byte beyond the capacity is an error.
std::string RawShortString(const std::string& block, size_t offset, size_t capacity);

// The 10-byte x87 extended value at p (64-bit mantissa with explicit integer bit, 15-bit exponent
// with bias 16383, sign) as the nearest double; too large for a double gives infinity, too small
// zero; an invalid encoding gives NaN.
double ExtendedToDouble(const unsigned char* p);

} // namespace vapra
