#pragma once
// The desktop program's first-run coil, built over the installed catalogue, for the coil tests.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vapra::test {

// A copy of the installed catalogue for the whole test program: a model lookup the catalogue cannot
// answer adds a record to the file, which must never be the source tree's.
inline const std::string& CatalogueCopyDir() {
  static TTempDir dir;
  static const std::string path = [] {
    std::filesystem::copy_file(SourceDir() / "data" / "CoilMakers.xml", dir.Path() / "CoilMakers.xml");
    return dir.Path().string();
  }();
  return path;
}

inline TSteamCoilSetup DefaultSetup() {
  SetCatalogueDir(CatalogueCopyDir());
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
