#pragma once
// Writes value-stream bytes (the encoding of the older binary data files) for test fixtures: every
// value with its type byte, little-endian, plus raw records without type bytes. The program itself
// only reads this format.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vapra::test {

// The 10-byte x87 extended encoding of a double (exact: every double fits).
std::string DoubleToExtended(double value);

class TValueStreamWriter {
public:
  // Integer in the smallest of types 2/3/4 that holds it, as the old writer chose.
  TValueStreamWriter& WriteInteger(int32_t value);
  TValueStreamWriter& WriteInt8(int8_t value);
  TValueStreamWriter& WriteInt16(int16_t value);
  TValueStreamWriter& WriteInt32(int32_t value);
  TValueStreamWriter& WriteInt64(int64_t value);
  // Type 5: 10-byte extended, what the old writer used for every float.
  TValueStreamWriter& WriteFloat(double value);
  // Type 21: 8-byte double.
  TValueStreamWriter& WriteDouble(double value);
  // UTF-8 text stored as code page 1252: type 6 up to 255 bytes, type 12 beyond.
  TValueStreamWriter& WriteString(std::string_view utf8);
  // The string types with the bytes exactly as given (code page 1252 for 6/12, UTF-8 for 20).
  TValueStreamWriter& WriteShortString(std::string_view cp1252);
  TValueStreamWriter& WriteLString(std::string_view cp1252);
  TValueStreamWriter& WriteWideString(std::u16string_view text);
  TValueStreamWriter& WriteUtf8String(std::string_view utf8);
  TValueStreamWriter& WriteBoolean(bool value);
  // Bytes with no type byte: raw records, or malformed streams.
  TValueStreamWriter& WriteRaw(std::string_view bytes);
  TValueStreamWriter& WriteTypeByte(uint8_t type);

  const std::string& Data() const { return FData; }

private:
  std::string FData;
};

// Little-endian values at fixed offsets of a raw record (the block grows as needed).
void PutRawByte(std::string& block, size_t offset, uint8_t value);
void PutRawInt16(std::string& block, size_t offset, int16_t value);
void PutRawInt32(std::string& block, size_t offset, int32_t value);
void PutRawDouble(std::string& block, size_t offset, double value);
// One length byte then the code page 1252 form of utf8.
void PutRawShortString(std::string& block, size_t offset, std::string_view utf8);

} // namespace vapra::test
