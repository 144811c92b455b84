// Loading the steam from an older value-stream data file: the values in their fixed order, no more.
#include "core/files/ValueStream.h"
#include "core/steam/Fluid.h"
#include "support/ValueStreamWriter.h"

#include <gtest/gtest.h>

namespace vapra {
namespace {

// Distinct values so that any two fields read in the wrong order show up.
test::TValueStreamWriter SteamStream() {
  test::TValueStreamWriter w;
  w.WriteFloat(130.5).WriteFloat(20.25).WriteDouble(240.75); // t, tfi, tfo (a double is accepted too)
  w.WriteShortString("Steam \xB0"
                     "C");                                     // Caption, code page 1252
  w.WriteFloat(0.125).WriteFloat(4.25).WriteFloat(935.5);      // m, Cp, ro
  w.WriteFloat(0.000685).WriteFloat(0.000212).WriteInteger(2); // Ko, mu, Pr (an integer is accepted)
  w.WriteFloat(4.5).WriteFloat(990.0).WriteFloat(0.0007);      // UserCp, UserRo, UserKo
  w.WriteFloat(0.0005);                                        // UserMu
  w.WriteFloat(15.5).WriteFloat(2170.0).WriteFloat(1.25);      // Flux, hfg, vv
  w.WriteFloat(0.0032);                                        // CondRate
  return w;
}

TEST(FluidReadData, ReadsTheValuesInOrder) {
  test::TValueStreamWriter w = SteamStream();
  w.WriteInteger(77); // whatever the next class reads
  TReader reader(w.Data());
  TCondensingSteam s("Old", 20.0);
  s.UserProps = true;
  s.mug = 1e-5;
  const double pf = s.Pf;
  s.ReadData(reader);
  EXPECT_EQ(s.t, 130.5);
  EXPECT_EQ(s.tfi, 20.25);
  EXPECT_EQ(s.tfo, 240.75);
  EXPECT_EQ(s.Caption, "Steam °C");
  EXPECT_EQ(s.m, 0.125);
  EXPECT_EQ(s.Cp, 4.25); // as stored: loading computes nothing
  EXPECT_EQ(s.ro, 935.5);
  EXPECT_EQ(s.Ko, 0.000685);
  EXPECT_EQ(s.mu, 0.000212);
  EXPECT_EQ(s.Pr, 2.0);
  EXPECT_EQ(s.UserCp, 4.5);
  EXPECT_EQ(s.UserRo, 990.0);
  EXPECT_EQ(s.UserKo, 0.0007);
  EXPECT_EQ(s.UserMu, 0.0005);
  EXPECT_EQ(s.Flux, 15.5);
  EXPECT_EQ(s.hfg, 2170.0);
  EXPECT_EQ(s.vv, 1.25);
  EXPECT_EQ(s.CondRate, 0.0032);
  // Not in the stream.
  EXPECT_TRUE(s.UserProps);
  EXPECT_EQ(s.mug, 1e-5);
  EXPECT_EQ(s.Pf, pf);
  EXPECT_EQ(reader.ReadInteger(), 77);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(FluidReadData, TruncatedStreamThrowsReadError) {
  const std::string full = SteamStream().Data();
  TReader reader(full.substr(0, full.size() - 3));
  TCondensingSteam s("Old", 20.0);
  EXPECT_THROW(s.ReadData(reader), EReadError);
}

TEST(FluidReadData, WrongValueTypeThrowsReadError) {
  test::TValueStreamWriter w;
  w.WriteFloat(130.0).WriteFloat(20.0).WriteFloat(240.0).WriteFloat(1.0); // a float where the caption is
  TReader reader(w.Data());
  TCondensingSteam s("Old", 20.0);
  EXPECT_THROW(s.ReadData(reader), EReadError);
}

} // namespace
} // namespace vapra
