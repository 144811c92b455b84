#pragma once
// The desktop program's first-run coil, built over the installed catalogue, for the coil tests.
#include "engine/CoilMakers.h"
#include "engine/SteamCoil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vapra::test {

inline TSteamCoilSetup DefaultSetup() {
  SetCatalogueDir((SourceDir() / "data").string());
  return MakeDefaultSteamCoil();
}

class SteamCoilFixture : public ::testing::Test {
protected:
  void SetUp() override { Setup = DefaultSetup(); }
  TSteamCoil& Coil() { return *Setup.Coil; }
  TAirStateRec& On() { return *Setup.AirOn; }
  TAirStateRec& Off() { return *Setup.AirOff; }
  TCondensingSteam& Steam() { return *Setup.Steam; }

  TSteamCoilSetup Setup;
};

} // namespace vapra::test
