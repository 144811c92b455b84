#include "core/files/ValueStream.h"

#include "support/TempDir.h"
#include "support/ValueStreamWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vapra {
namespace {

using test::TValueStreamWriter;

// Ten extended bytes from mantissa and sign/exponent word.
std::string Extended(uint64_t mantissa, uint16_t signExponent) {
  std::string b;
  for (int k = 0; k < 8; ++k) b += char((mantissa >> (8 * k)) & 0xFF);
  b += char(signExponent & 0xFF);
  b += char(signExponent >> 8);
  return b;
}

double FromExtended(const std::string& ten) {
  return ExtendedToDouble(reinterpret_cast<const unsigned char*>(ten.data()));
}

std::string ErrorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const EReadError& e) {
    return e.what();
  }
  return "(no EReadError)";
}

TEST(ValueStreamTest, IntegersOfEveryWidth) {
  TValueStreamWriter w;
  w.WriteInt8(-128).WriteInt8(127).WriteInt16(-32768).WriteInt16(32767).WriteInt32(INT32_MIN).WriteInt32(
      INT32_MAX);
  w.WriteInteger(5).WriteInteger(-300).WriteInteger(70000).WriteInt64(INT64_MIN).WriteInt8(-1);
  TReader r(w.Data());
  EXPECT_EQ(r.ReadInteger(), -128);
  EXPECT_EQ(r.ReadInteger(), 127);
  EXPECT_EQ(r.ReadInteger(), -32768);
  EXPECT_EQ(r.ReadInteger(), 32767);
  EXPECT_EQ(r.ReadInteger(), INT32_MIN);
  EXPECT_EQ(r.ReadInteger(), INT32_MAX);
  EXPECT_EQ(r.Position(), 2u + 2 + 3 + 3 + 5 + 5);
  EXPECT_EQ(r.ReadInteger(), 5);
  EXPECT_EQ(r.ReadInteger(), -300);
  EXPECT_EQ(r.ReadInteger(), 70000);
  EXPECT_EQ(r.ReadInt64(), INT64_MIN);
  EXPECT_EQ(r.ReadInt64(), -1);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Position(), r.Size());
}

TEST(ValueStreamTest, IntegerRefusesOtherTypes) {
  const std::vector<std::string> others = {
      TValueStreamWriter().WriteInt64(1).Data(),
      TValueStreamWriter().WriteFloat(1).Data(),
      TValueStreamWriter().WriteDouble(1).Data(),
      TValueStreamWriter().WriteString("1").Data(),
      TValueStreamWriter().WriteBoolean(true).Data(),
      TValueStreamWriter().WriteTypeByte(0).WriteRaw("1234").Data(),
  };
  for (const std::string& data : others) {
    TReader r(data);
    EXPECT_THROW(r.ReadInteger(), EReadError) << int(data[0]);
  }
  TReader r(TValueStreamWriter().WriteDouble(1).Data());
  EXPECT_THROW(r.ReadInt64(), EReadError);
  TReader s(TValueStreamWriter().WriteTypeByte(7).Data());
  EXPECT_EQ(ErrorText([&] { s.ReadInteger(); }), "Invalid property value: type 7 at offset 0");
}

TEST(ValueStreamTest, FloatsOfEveryEncoding) {
  TValueStreamWriter w;
  w.WriteFloat(21.5).WriteDouble(-0.1).WriteInteger(-7).WriteInteger(1000).WriteInt32(100000).WriteInt64(
      1LL << 40);
  w.WriteFloat(-0.0);
  TReader r(w.Data());
  EXPECT_EQ(r.ReadFloat(), 21.5);
  EXPECT_EQ(r.ReadFloat(), -0.1);
  EXPECT_EQ(r.ReadFloat(), -7.0);
  EXPECT_EQ(r.ReadFloat(), 1000.0);
  EXPECT_EQ(r.ReadFloat(), 100000.0);
  EXPECT_EQ(r.ReadFloat(), 1099511627776.0);
  const double z = r.ReadFloat();
  EXPECT_EQ(z, 0.0);
  EXPECT_TRUE(std::signbit(z));
  EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStreamTest, ExtendedOfEveryDoubleReadsBackExactly) {
  std::vector<double> values = {1.0,
                                -1.0,
                                0.1,
                                3.14159265358979,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -3 * std::numeric_limits<double>::denorm_min(),
                                1e-310};
  std::mt19937_64 rng(11);
  for (int k = 0; k < 20000; ++k) {
    const uint64_t bits = rng();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
  }
  for (double v : values) {
    const double back = FromExtended(test::DoubleToExtended(v));
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
}

TEST(ValueStreamTest, ExtendedRoundsToNearestEven) {
  const uint64_t one = uint64_t(1) << 63;
  const double ulp = std::ldexp(1.0, -52);
  struct TCase {
    uint64_t Mantissa;
    uint16_t Exponent;
    double Expected;
  };
  const TCase cases[] = {
      {one, 0x3FFF, 1.0},
      {0xC90FDAA22168C235ULL, 0x4000, 3.141592653589793}, // pi to 64 bits
      {one | 0x400, 0x3FFF, 1.0},                         // halfway, even below
      {one | 0xC00, 0x3FFF, 1.0 + 2 * ulp},               // halfway, even above
      {one | 0x401, 0x3FFF, 1.0 + ulp},                   // just above halfway
      {one | 0x3FF, 0x3FFF, 1.0},                         // just below halfway
      {~uint64_t(0), 0x3FFF, 2.0},                        // carry into the exponent
      {one, 0x3FFF + 1023, std::ldexp(1.0, 1023)},        // largest power of two
      {one, 0x3FFF - 1022, std::numeric_limits<double>::min()},
      {one, 0x3FFF - 1074, std::numeric_limits<double>::denorm_min()},
      {one, 0x3FFF - 1075, 0.0}, // half the smallest denormal: ties to even
      {one | (one >> 1), 0x3FFF - 1075, std::numeric_limits<double>::denorm_min()}, // 0.75 of it
      {~uint64_t(0), 0x3FFF - 1023, std::numeric_limits<double>::min()}, // rounds up into the normals
      {one, 0x3FFF - 2000, 0.0},                                         // far below the double range
      {0x1234, 0x0000, 0.0},                                             // extended denormal
      {0, 0x0000, 0.0},
      {0, 0x8000, -0.0},
      {one, 0xBFFF, -1.0},
  };
  for (const TCase& c : cases) {
    const double v = FromExtended(Extended(c.Mantissa, c.Exponent));
    EXPECT_EQ(v, c.Expected) << std::hex << c.Mantissa << " " << c.Exponent;
    EXPECT_EQ(std::signbit(v), std::signbit(c.Expected)) << std::hex << c.Mantissa << " " << c.Exponent;
  }
  EXPECT_TRUE(std::isinf(FromExtended(Extended(~uint64_t(0), 0x3FFF + 1023)))); // rounds past the maximum
  EXPECT_TRUE(std::isinf(FromExtended(Extended(one, 0x3FFF + 1024))));
  EXPECT_EQ(FromExtended(Extended(one, 0xFFFF)), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(FromExtended(Extended(one | 1, 0x7FFF))));
  EXPECT_TRUE(std::isnan(FromExtended(Extended(0x4000000000000000ULL, 0x3FFF)))); // no integer bit
}

TEST(ValueStreamTest, NonFiniteFloatsAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::string> streams = {
      TValueStreamWriter().WriteFloat(inf).Data(),
      TValueStreamWriter().WriteFloat(-inf).Data(),
      TValueStreamWriter().WriteFloat(std::numeric_limits<double>::quiet_NaN()).Data(),
      TValueStreamWriter().WriteDouble(inf).Data(),
      TValueStreamWriter().WriteDouble(std::numeric_limits<double>::quiet_NaN()).Data(),
      TValueStreamWriter()
          .WriteTypeByte(vaExtended)
          .WriteRaw(Extended(uint64_t(1) << 63, 0x3FFF + 5000))
          .Data(),
  };
  for (const std::string& data : streams) {
    TReader r(data);
    EXPECT_EQ(ErrorText([&] { r.ReadFloat(); }), "Invalid floating point value in data file at offset 0");
  }
  TReader r(TValueStreamWriter().WriteString("1.5").Data());
  EXPECT_THROW(r.ReadFloat(), EReadError);
}

TEST(ValueStreamTest, StringsOfEveryEncodingComeBackAsUtf8) {
  const std::string longText(300, 'x');
  TValueStreamWriter w;
  w.WriteShortString("21\xB0"
                     "C")
      .WriteLString("m\xB3/s")
      .WriteWideString(u"\u03A9 \U0001F600 \u00E9");
  w.WriteUtf8String("\xC3\xA9t\xC3\xA9").WriteString(longText).WriteShortString("").WriteLString("");
  w.WriteWideString(u"")
      .WriteUtf8String("")
      .WriteUtf8String("a\xFF"
                       "b")
      .WriteString("\xE2\x82\xAC");
  TReader r(w.Data());
  EXPECT_EQ(r.ReadString(), "21\xC2\xB0"
                            "C");
  EXPECT_EQ(r.ReadString(), "m\xC2\xB3/s");
  EXPECT_EQ(r.ReadString(), "\xCE\xA9 \xF0\x9F\x98\x80 \xC3\xA9");
  EXPECT_EQ(r.ReadString(), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(r.ReadString(), longText);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadString(), "a?b"); // malformed UTF-8 never reaches the program
  EXPECT_EQ(r.ReadString(), "\xE2\x82\xAC");
  EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStreamTest, StringRefusesOtherTypesAndBadLengths) {
  const std::vector<std::string> bad = {
      TValueStreamWriter().WriteInteger(1).Data(),
      TValueStreamWriter().WriteInt16(1).Data(),
      TValueStreamWriter().WriteInt32(1).Data(),
      TValueStreamWriter().WriteFloat(1).Data(),
      TValueStreamWriter().WriteBoolean(false).Data(),
      TValueStreamWriter()
          .WriteTypeByte(7)
          .WriteRaw("\x01"
                    "a")
          .Data(), // identifier
      TValueStreamWriter()
          .WriteTypeByte(vaString)
          .WriteRaw("\x05"
                    "abcd")
          .Data(),
      TValueStreamWriter()
          .WriteTypeByte(vaLString)
          .WriteRaw(std::string("\xFF\xFF\xFF\x7F"
                                "abc",
                                7))
          .Data(),
      TValueStreamWriter()
          .WriteTypeByte(vaLString)
          .WriteRaw("\xFF\xFF\xFF\xFF"
                    "abc")
          .Data(), // negative
      TValueStreamWriter()
          .WriteTypeByte(vaWString)
          .WriteRaw(std::string("\x02\0\0\0"
                                "abc",
                                7))
          .Data(),
      TValueStreamWriter().WriteTypeByte(vaWString).WriteRaw(std::string("\xFF\xFF\xFF\x7F", 4)).Data(),
      TValueStreamWriter()
          .WriteTypeByte(vaUTF8String)
          .WriteRaw(std::string("\x10\0\0\0"
                                "abc",
                                7))
          .Data(),
  };
  for (const std::string& data : bad) {
    TReader r(data);
    EXPECT_THROW(r.ReadString(), EReadError) << int(data[0]) << " size " << data.size();
  }
  TReader r(bad[6]);
  EXPECT_EQ(ErrorText([&] { r.ReadString(); }), "Stream read error at offset 2: 5 bytes needed, 4 left");
}

TEST(ValueStreamTest, BooleanIsTrueExactlyForTypeNine) {
  TReader r(TValueStreamWriter().WriteBoolean(true).WriteBoolean(false).WriteInteger(1).Data());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_FALSE(r.ReadBoolean());
  // Any other type byte reads as false; only the type byte is taken.
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_EQ(r.Position(), 3u);
  TReader t(TValueStreamWriter().WriteTypeByte(vaTrue).WriteTypeByte(0).WriteTypeByte(0xFF).Data());
  EXPECT_TRUE(t.ReadBoolean());
  EXPECT_FALSE(t.ReadBoolean());
  EXPECT_FALSE(t.ReadBoolean());
  EXPECT_THROW(t.ReadBoolean(), EReadError) << "past the end";
}

TEST(ValueStreamTest, DateValueOrAnyFloat) {
  std::string eight(8, '\0');
  test::PutRawDouble(eight, 0, 38418.5); // 7 March 2005, noon
  TValueStreamWriter w;
  w.WriteTypeByte(vaDate).WriteRaw(eight).WriteFloat(38418.25).WriteDouble(1.5).WriteInteger(2);
  TReader r(w.Data());
  EXPECT_EQ(r.ReadDate(), 38418.5);
  EXPECT_EQ(r.Position(), 9u);
  EXPECT_EQ(r.ReadDate(), 38418.25);
  EXPECT_EQ(r.ReadDate(), 1.5);
  EXPECT_EQ(r.ReadDate(), 2.0);
  EXPECT_TRUE(r.AtEnd());

  TReader cut(TValueStreamWriter().WriteTypeByte(vaDate).WriteRaw("1234567").Data());
  EXPECT_THROW(cut.ReadDate(), EReadError);
  TReader text(TValueStreamWriter().WriteString("7 3 2005").Data());
  EXPECT_THROW(text.ReadDate(), EReadError);
  std::string nan(8, '\0');
  test::PutRawDouble(nan, 0, std::numeric_limits<double>::quiet_NaN());
  TReader bad(TValueStreamWriter().WriteTypeByte(vaDate).WriteRaw(nan).Data());
  EXPECT_EQ(ErrorText([&] { bad.ReadDate(); }), "Invalid floating point value in data file at offset 0");
}

TEST(ValueStreamTest, RawBlocksAndPeeking) {
  TReader r(TValueStreamWriter().WriteRaw("abcdef").WriteInteger(3).Data());
  EXPECT_EQ(r.PeekRaw(4), "abcd");
  EXPECT_EQ(r.Position(), 0u);
  EXPECT_EQ(r.PeekRaw(100), std::string("abcdef\x02\x03"));
  EXPECT_EQ(r.ReadRaw(6), "abcdef");
  EXPECT_EQ(r.PeekType(), vaInt8);
  EXPECT_EQ(r.ReadInteger(), 3);
  EXPECT_EQ(r.PeekType(), -1);
  EXPECT_EQ(r.PeekRaw(10), "");
  EXPECT_EQ(r.ReadRaw(0), "");
  EXPECT_EQ(ErrorText([&] { r.ReadRaw(1); }), "Stream read error at offset 8: 1 bytes needed, 0 left");
  TReader s("abc");
  EXPECT_THROW(s.ReadRaw(4), EReadError);
  EXPECT_EQ(s.Position(), 0u) << "a failed read does not move";
  EXPECT_THROW(s.ReadRaw(std::numeric_limits<size_t>::max()), EReadError);
}

// A value cut short anywhere is an error, never a read past the end.
TEST(ValueStreamTest, EveryTruncatedValueIsAnError) {
  struct TCase {
    std::string Data;
    std::function<void(TReader&)> Read;
  };
  const std::vector<TCase> cases = {
      {TValueStreamWriter().WriteInt8(1).Data(), [](TReader& r) { r.ReadInteger(); }},
      {TValueStreamWriter().WriteInt16(1000).Data(), [](TReader& r) { r.ReadInteger(); }},
      {TValueStreamWriter().WriteInt32(100000).Data(), [](TReader& r) { r.ReadInteger(); }},
      {TValueStreamWriter().WriteInt64(1).Data(), [](TReader& r) { r.ReadInt64(); }},
      {TValueStreamWriter().WriteFloat(1.5).Data(), [](TReader& r) { r.ReadFloat(); }},
      {TValueStreamWriter().WriteDouble(1.5).Data(), [](TReader& r) { r.ReadFloat(); }},
      {TValueStreamWriter().WriteShortString("abc").Data(), [](TReader& r) { r.ReadString(); }},
      {TValueStreamWriter().WriteLString("abc").Data(), [](TReader& r) { r.ReadString(); }},
      {TValueStreamWriter().WriteWideString(u"abc").Data(), [](TReader& r) { r.ReadString(); }},
      {TValueStreamWriter().WriteUtf8String("abc").Data(), [](TReader& r) { r.ReadString(); }},
      {TValueStreamWriter().WriteBoolean(true).Data(), [](TReader& r) { r.ReadBoolean(); }},
  };
  for (const TCase& c : cases) {
    {
      TReader whole(c.Data);
      EXPECT_NO_THROW(c.Read(whole));
      EXPECT_TRUE(whole.AtEnd());
    }
    for (size_t n = 0; n < c.Data.size(); ++n) {
      TReader cut(c.Data.substr(0, n));
      EXPECT_THROW(c.Read(cut), EReadError) << "type " << int(c.Data[0]) << " cut to " << n;
    }
  }
}

TEST(ValueStreamTest, ASequenceAsAClassWritesIt) {
  TValueStreamWriter w;
  w.WriteFloat(100)
      .WriteFloat(20)
      .WriteFloat(80)
      .WriteString("Steam 3 bar")
      .WriteFloat(0.5)
      .WriteBoolean(true);
  std::string air(120, '\0');
  for (int k = 0; k < 15; ++k) test::PutRawDouble(air, size_t(8 * k), k * 1.5);
  w.WriteRaw(air).WriteFloat(2.25);
  TReader r(w.Data());
  EXPECT_EQ(r.ReadFloat(), 100);
  EXPECT_EQ(r.ReadFloat(), 20);
  EXPECT_EQ(r.ReadFloat(), 80);
  EXPECT_EQ(r.ReadString(), "Steam 3 bar");
  EXPECT_EQ(r.ReadFloat(), 0.5);
  EXPECT_TRUE(r.ReadBoolean());
  const std::string block = r.ReadRaw(120);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(RawDouble(block, size_t(8 * k)), k * 1.5);
  EXPECT_EQ(r.ReadFloat(), 2.25);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStreamTest, RawRecordFields) {
  std::string rec(384, '\0');
  test::PutRawShortString(rec, 0, "Maker \xC3\xA9");
  test::PutRawByte(rec, 256, 3);
  test::PutRawDouble(rec, 264, 0.61);
  test::PutRawInt32(rec, 288, -12);
  test::PutRawInt16(rec, 300, -2);
  rec.replace(366, 10, test::DoubleToExtended(7.25));
  ASSERT_EQ(rec.size(), 384u);
  EXPECT_EQ(RawShortString(rec, 0, 256), "Maker \xC3\xA9");
  EXPECT_EQ(RawByte(rec, 256), 3);
  EXPECT_EQ(RawDouble(rec, 264), 0.61);
  EXPECT_EQ(RawInt32(rec, 288), -12);
  EXPECT_EQ(RawInt16(rec, 300), -2);
  EXPECT_EQ(RawExtended(rec, 366), 7.25);
  EXPECT_EQ(RawDouble(rec, 376), 0.0);

  EXPECT_THROW(RawDouble(rec, 377), EReadError);
  EXPECT_THROW(RawInt32(rec, 381), EReadError);
  EXPECT_THROW(RawInt16(rec, 383), EReadError);
  EXPECT_THROW(RawByte(rec, 384), EReadError);
  EXPECT_THROW(RawExtended(rec, 375), EReadError);
  EXPECT_THROW(RawDouble(rec, std::numeric_limits<size_t>::max() - 2), EReadError);
  EXPECT_THROW(RawShortString(rec, 300, 100), EReadError);
  EXPECT_THROW(RawShortString(rec, 0, 0), EReadError);
  std::string shortField(4, '\0');
  shortField[0] = 4; // four characters do not fit a four-byte field
  EXPECT_THROW(RawShortString(shortField, 0, 4), EReadError);
  shortField[0] = 3;
  EXPECT_EQ(RawShortString(shortField, 0, 4), std::string(3, '\0'));
  EXPECT_EQ(ErrorText([&] { RawByte(rec, 400); }),
            "Stream read error: 1-byte value at offset 400 lies outside the 384-byte record");
}

TEST(ValueStreamTest, FromFile) {
  test::TTempDir dir;
  const std::string path = dir.File("old.dat");
  test::WriteFileBytes(path,
                       TValueStreamWriter().WriteString("Vapra 1.1.0.0 DataFile").WriteInteger(4).Data());
  TReader r = TReader::FromFile(path);
  EXPECT_EQ(r.ReadString(), "Vapra 1.1.0.0 DataFile");
  EXPECT_EQ(r.ReadInteger(), 4);
  EXPECT_TRUE(r.AtEnd());

  const std::string missing = dir.File("missing.dat");
  EXPECT_EQ(ErrorText([&] { TReader::FromFile(missing); }),
            "Cannot read file \"" + missing + "\": no such file");
  EXPECT_EQ(ErrorText([&] { TReader::FromFile(dir.Path().string()); }),
            "Cannot read file \"" + dir.Path().string() + "\": not a regular file (a folder)");
  EXPECT_EQ(ErrorText([&] {
              TReader::FromFile(path, {4, "an older data file"});
            }),
            "Cannot read file \"" + path + "\": 26 bytes, above the 4 bytes limit for an older data file");
  test::WriteFileBytes(dir.File("empty.dat"), "");
  TReader empty = TReader::FromFile(dir.File("empty.dat"));
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_THROW(empty.ReadInteger(), EReadError);
}

TEST(ValueStreamTest, StringLengthLimit) {
  const std::string atLimit(kMaxStreamStringLength, 'a');
  TReader ok(TValueStreamWriter().WriteUtf8String(atLimit).Data());
  EXPECT_EQ(ok.ReadString(), atLimit);
  TReader tooLong(TValueStreamWriter().WriteUtf8String(atLimit + "b").Data());
  EXPECT_EQ(ErrorText([&] { tooLong.ReadString(); }),
            "String of 65537 characters at offset 0 is longer than the 65536-character limit");
}

} // namespace
} // namespace vapra
