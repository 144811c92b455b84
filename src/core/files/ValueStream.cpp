#include "core/files/ValueStream.h"

#include "core/files/AtomicFile.h"

#include "core/text/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace vapra {

namespace {

uint64_t LoadLE(const unsigned char* p, size_t n) {
  uint64_t v = 0;
  for (size_t k = n; k-- > 0;) v = (v << 8) | p[k];
  return v;
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

double BitsToDouble(uint64_t bits) {
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// m >> shift rounded to nearest, ties to even (shift 1..64; beyond 64 everything is shifted out).
uint64_t ShiftRoundEven(uint64_t m, int shift) {
  if (shift > 64) return 0;
  if (shift == 64) return (m > (uint64_t(1) << 63)) ? 1 : 0;
  const uint64_t kept = m >> shift;
  const uint64_t rest = m & ((uint64_t(1) << shift) - 1);
  const uint64_t half = uint64_t(1) << (shift - 1);
  return kept + ((rest > half || (rest == half && (kept & 1))) ? 1 : 0);
}

std::string At(size_t offset) {
  return " at offset " + std::to_string(offset);
}

void CheckRange(const std::string& block, size_t offset, size_t n) {
  if (offset > block.size() || n > block.size() - offset)
    throw EReadError("Stream read error: " + std::to_string(n) + "-byte value" + At(offset) +
                     " lies outside the " + std::to_string(block.size()) + "-byte record");
}

// Replaces malformed UTF-8 with '?', so a string read from a file is always valid UTF-8.
std::string CleanUtf8(std::string_view s) {
  std::u16string wide = Utf8ToUtf16(s);
  for (char16_t& c : wide)
    if (c == 0xFFFD) c = u'?';
  return Utf16ToUtf8(wide);
}

} // namespace

double ExtendedToDouble(const unsigned char* p) {
  const uint64_t mantissa = LoadLE(p, 8);
  const unsigned top = unsigned(p[8]) | (unsigned(p[9]) << 8);
  const uint64_t sign = uint64_t(top >> 15) << 63;
  const int exponent = int(top & 0x7FFF);

  if (exponent == 0x7FFF) {
    if ((mantissa & ~(uint64_t(1) << 63)) == 0) return BitsToDouble(sign | 0x7FF0000000000000ULL);
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (mantissa == 0) return BitsToDouble(sign); // signed zero (also a "pseudo-zero" exponent)
  if (exponent != 0 && (mantissa >> 63) == 0) return std::numeric_limits<double>::quiet_NaN(); // unnormal
  // Extended denormals (exponent 0) lie far below the double range.
  if (exponent == 0) return BitsToDouble(sign);

  // value = mantissa * 2^(e - 63), mantissa in [2^63, 2^64).
  const int e = exponent - 16383;
  if (e > 1023) return BitsToDouble(sign | 0x7FF0000000000000ULL);
  if (e >= -1022) {
    // 53 significant bits; a carry out of the rounding moves into the exponent field by itself.
    const uint64_t m53 = ShiftRoundEven(mantissa, 11);
    const uint64_t bits = (uint64_t(e + 1022) << 52) + m53;
    return BitsToDouble(sign | bits);
  }
  // Denormal double: the mantissa field holds value / 2^-1074.
  const uint64_t m = ShiftRoundEven(mantissa, 11 + (-1022 - e));
  return BitsToDouble(sign | m);
}

TReader::TReader(std::string data) : FData(std::move(data)) {}

TReader TReader::FromFile(const std::string& path, const TFileKind& kind) {
  try {
    return TReader(ReadWholeRegularFile(path, kind));
  } catch (const EFileReadError& e) {
    throw EReadError(e.what());
  }
}

std::string_view TReader::Take(size_t n) {
  const size_t left = FData.size() - FPos;
  if (n > left)
    throw EReadError("Stream read error" + At(FPos) + ": " + std::to_string(n) + " bytes needed, " +
                     std::to_string(left) + " left");
  const std::string_view v = std::string_view(FData).substr(FPos, n);
  FPos += n;
  return v;
}

uint8_t TReader::ReadType() {
  return Bytes(Take(1))[0];
}

void TReader::InvalidValue(uint8_t type, size_t typeOffset) const {
  throw EReadError("Invalid property value: type " + std::to_string(type) + At(typeOffset));
}

int64_t TReader::ReadIntegerOfType(uint8_t type, size_t typeOffset) {
  switch (type) {
  case vaInt8:
    return int8_t(Bytes(Take(1))[0]);
  case vaInt16:
    return int16_t(uint16_t(LoadLE(Bytes(Take(2)), 2)));
  case vaInt32:
    return int32_t(uint32_t(LoadLE(Bytes(Take(4)), 4)));
  case vaInt64:
    return int64_t(LoadLE(Bytes(Take(8)), 8));
  default:
    InvalidValue(type, typeOffset);
  }
}

int32_t TReader::ReadInteger() {
  const size_t at = FPos;
  const uint8_t type = ReadType();
  if (type == vaInt64) InvalidValue(type, at);
  return int32_t(ReadIntegerOfType(type, at));
}

int64_t TReader::ReadInt64() {
  const size_t at = FPos;
  return ReadIntegerOfType(ReadType(), at);
}

double TReader::ReadFloat() {
  const size_t at = FPos;
  const uint8_t type = ReadType();
  double v = 0;
  if (type == vaExtended)
    v = ExtendedToDouble(Bytes(Take(10)));
  else if (type == vaDouble)
    v = BitsToDouble(LoadLE(Bytes(Take(8)), 8));
  else
    v = double(ReadIntegerOfType(type, at));
  if (!std::isfinite(v)) throw EReadError("Invalid floating point value in data file" + At(at));
  return v;
}

std::string TReader::ReadString() {
  const size_t at = FPos;
  const uint8_t type = ReadType();
  size_t length = 0;
  if (type == vaString) {
    length = Bytes(Take(1))[0];
  } else if (type == vaLString || type == vaWString || type == vaUTF8String) {
    const int32_t n = int32_t(uint32_t(LoadLE(Bytes(Take(4)), 4)));
    if (n < 0) throw EReadError("Invalid string length " + std::to_string(n) + At(at));
    length = size_t(n);
  } else {
    InvalidValue(type, at);
  }
  if (length > kMaxStreamStringLength)
    throw EReadError("String of " + std::to_string(length) + " characters" + At(at) + " is longer than the " +
                     std::to_string(kMaxStreamStringLength) + "-character limit");
  if (type == vaWString) {
    const std::string_view raw = Take(length * 2);
    std::u16string wide(length, u'\0');
    for (size_t k = 0; k < length; ++k) wide[k] = char16_t(LoadLE(Bytes(raw) + 2 * k, 2));
    return Utf16ToUtf8(wide);
  }
  const std::string_view raw = Take(length);
  return type == vaUTF8String ? CleanUtf8(raw) : Cp1252ToUtf8(raw);
}

double TReader::ReadDate() {
  if (PeekType() != vaDate) return ReadFloat();
  const size_t at = FPos;
  ReadType();
  const double v = BitsToDouble(LoadLE(Bytes(Take(8)), 8));
  if (!std::isfinite(v)) throw EReadError("Invalid floating point value in data file" + At(at));
  return v;
}

bool TReader::ReadBoolean() {
  return ReadType() == vaTrue;
}

std::string TReader::ReadRaw(size_t n) {
  return std::string(Take(n));
}

std::string TReader::PeekRaw(size_t n) const {
  return FData.substr(FPos, std::min(n, FData.size() - FPos));
}

int TReader::PeekType() const {
  return AtEnd() ? -1 : int(Bytes(FData)[FPos]);
}

double RawDouble(const std::string& block, size_t offset) {
  CheckRange(block, offset, 8);
  return BitsToDouble(LoadLE(Bytes(block) + offset, 8));
}

double RawExtended(const std::string& block, size_t offset) {
  CheckRange(block, offset, 10);
  return ExtendedToDouble(Bytes(block) + offset);
}

int32_t RawInt32(const std::string& block, size_t offset) {
  CheckRange(block, offset, 4);
  return int32_t(uint32_t(LoadLE(Bytes(block) + offset, 4)));
}

int16_t RawInt16(const std::string& block, size_t offset) {
  CheckRange(block, offset, 2);
  return int16_t(uint16_t(LoadLE(Bytes(block) + offset, 2)));
}

uint8_t RawByte(const std::string& block, size_t offset) {
  CheckRange(block, offset, 1);
  return Bytes(block)[offset];
}

std::string RawShortString(const std::string& block, size_t offset, size_t capacity) {
  CheckRange(block, offset, capacity);
  if (capacity == 0) throw EReadError("Stream read error: empty short string field" + At(offset));
  const size_t length = Bytes(block)[offset];
  if (length >= capacity)
    throw EReadError("Stream read error: short string of " + std::to_string(length) + " characters" +
                     At(offset) + " exceeds its " + std::to_string(capacity) + "-byte field");
  return Cp1252ToUtf8(std::string_view(block).substr(offset + 1, length));
}

} // namespace vapra
