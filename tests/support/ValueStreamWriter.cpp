#include "support/ValueStreamWriter.h"

#include "core/files/ValueStream.h"
#include "core/text/TextUtils.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vapra::test {

namespace {

void AppendLE(std::string& out, uint64_t v, size_t n) {
  for (size_t k = 0; k < n; ++k) out += char((v >> (8 * k)) & 0xFF);
}

void PutLE(std::string& block, size_t offset, uint64_t v, size_t n) {
  if (block.size() < offset + n) block.resize(offset + n, '\0');
  for (size_t k = 0; k < n; ++k) block[offset + k] = char((v >> (8 * k)) & 0xFF);
}

uint64_t DoubleBits(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

} // namespace

std::string DoubleToExtended(double value) {
  const uint64_t bits = DoubleBits(value);
  const unsigned sign = unsigned(bits >> 63);
  const int field = int((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  uint64_t mantissa = 0;
  int exponent = 0;
  if (field == 0x7FF) {
    exponent = 0x7FFF;
    mantissa = (uint64_t(1) << 63) | (fraction << 11); // inf: fraction 0; NaN keeps its payload
    if (fraction != 0) mantissa |= uint64_t(1) << 62;
  } else if (field == 0 && fraction == 0) {
    exponent = 0;
    mantissa = 0;
  } else if (field == 0) {
    // Double denormal: normalise; extended has the range to hold it as a normal number.
    int e = -1022;
    while ((fraction & (uint64_t(1) << 52)) == 0) {
      fraction <<= 1;
      --e;
    }
    exponent = e + 16383;
    mantissa = fraction << 11;
  } else {
    exponent = field - 1023 + 16383;
    mantissa = ((uint64_t(1) << 52) | fraction) << 11;
  }
  std::string out;
  AppendLE(out, mantissa, 8);
  AppendLE(out, (uint64_t(sign) << 15) | uint64_t(exponent), 2);
  return out;
}

TValueStreamWriter& TValueStreamWriter::WriteInteger(int32_t value) {
  if (value >= -128 && value <= 127) return WriteInt8(int8_t(value));
  if (value >= -32768 && value <= 32767) return WriteInt16(int16_t(value));
  return WriteInt32(value);
}

TValueStreamWriter& TValueStreamWriter::WriteInt8(int8_t value) {
  FData += char(vaInt8);
  AppendLE(FData, uint8_t(value), 1);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteInt16(int16_t value) {
  FData += char(vaInt16);
  AppendLE(FData, uint16_t(value), 2);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteInt32(int32_t value) {
  FData += char(vaInt32);
  AppendLE(FData, uint32_t(value), 4);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteInt64(int64_t value) {
  FData += char(vaInt64);
  AppendLE(FData, uint64_t(value), 8);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteFloat(double value) {
  FData += char(vaExtended);
  FData += DoubleToExtended(value);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteDouble(double value) {
  FData += char(vaDouble);
  AppendLE(FData, DoubleBits(value), 8);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteString(std::string_view utf8) {
  const std::string ansi = Utf8ToCp1252(utf8);
  return ansi.size() <= 255 ? WriteShortString(ansi) : WriteLString(ansi);
}

TValueStreamWriter& TValueStreamWriter::WriteShortString(std::string_view cp1252) {
  if (cp1252.size() > 255) throw std::length_error("short string longer than 255 bytes");
  FData += char(vaString);
  FData += char(cp1252.size());
  FData += cp1252;
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteLString(std::string_view cp1252) {
  FData += char(vaLString);
  AppendLE(FData, cp1252.size(), 4);
  FData += cp1252;
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteWideString(std::u16string_view text) {
  FData += char(vaWString);
  AppendLE(FData, text.size(), 4);
  for (char16_t c : text) AppendLE(FData, c, 2);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteUtf8String(std::string_view utf8) {
  FData += char(vaUTF8String);
  AppendLE(FData, utf8.size(), 4);
  FData += utf8;
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteBoolean(bool value) {
  FData += char(value ? vaTrue : vaFalse);
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteRaw(std::string_view bytes) {
  FData += bytes;
  return *this;
}

TValueStreamWriter& TValueStreamWriter::WriteTypeByte(uint8_t type) {
  FData += char(type);
  return *this;
}

void PutRawByte(std::string& block, size_t offset, uint8_t value) {
  PutLE(block, offset, value, 1);
}
void PutRawInt16(std::string& block, size_t offset, int16_t value) {
  PutLE(block, offset, uint16_t(value), 2);
}
void PutRawInt32(std::string& block, size_t offset, int32_t value) {
  PutLE(block, offset, uint32_t(value), 4);
}
void PutRawDouble(std::string& block, size_t offset, double value) {
  PutLE(block, offset, DoubleBits(value), 8);
}

void PutRawShortString(std::string& block, size_t offset, std::string_view utf8) {
  const std::string ansi = Utf8ToCp1252(utf8);
  if (ansi.size() > 255) throw std::length_error("short string longer than 255 bytes");
  PutRawByte(block, offset, uint8_t(ansi.size()));
  if (block.size() < offset + 1 + ansi.size()) block.resize(offset + 1 + ansi.size(), '\0');
  block.replace(offset + 1, ansi.size(), ansi);
}

} // namespace vapra::test
