#include "core/platform/VersionInfo.h"
#include "core/platform/ExecutablePath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "VapraVersion.h"
#include "support/TempDir.h"

using namespace vapra;

namespace {

TEST(VersionInfo, CaptionOfThisRelease) {
  EXPECT_EQ(VersionCaption(), "Vapra 1.3.1.2");
  EXPECT_EQ(VersionCaption(), std::string(VAPRA_PRODUCT_NAME) + " " + VAPRA_VERSION);
}

TEST(VersionInfo, TheRunningExecutableHasTheCompiledResource) {
  const TVerInfoRes info(ExecutablePath());
  EXPECT_EQ(info.ProductName(), "Vapra");
  EXPECT_EQ(info.FileDescription(), VAPRA_DESCRIPTION);
  EXPECT_EQ(info.FileVersionText(), VAPRA_VERSION);
  EXPECT_EQ(info.GetVersionString("CompanyName"), "Vantrel");
  EXPECT_EQ(info.GetVersionString("NoSuchKey"), "");
}

TEST(VersionInfo, OtherFilesHaveNone) {
  test::TTempDir tmp;
  test::WriteFileBytes(tmp.Path() / "Moistra", "#!/bin/sh\n");
  for (const std::string& file : {tmp.File("Moistra"), tmp.File("missing"), std::string()}) {
    try {
      TVerInfoRes info(file);
      FAIL() << file;
    } catch (const ENoVerInfoError& e) {
      EXPECT_STREQ(e.what(), "No Version Info Available.");
    }
  }
}

TEST(VersionInfo, FileVersionWordsAreSixteenBitsEach) {
  TVersionResource res = CompiledVersionResource();
  res.FixedFileInfo = MakeFixedFileInfo(65535, 0, 7, 1234);
  EXPECT_EQ(TVerInfoRes(res).FileVersionText(), "65535.0.7.1234");
}

TEST(VersionInfo, StringsOfTheFirstTranslation) {
  TVersionResource res = CompiledVersionResource();
  res.Translations.insert(res.Translations.begin(), TVerTranslation{0x0407, 0x04B0});
  res.Strings["\\StringFileInfo\\040704B0\\ProductName"] = "Vapra DE";
  const TVerInfoRes info(res);
  EXPECT_EQ(info.ProductName(), "Vapra DE");
  EXPECT_EQ(info.FileDescription(), "") << "absent in the first translation";
}

struct TBadResource {
  const char* Name;
  void (*Spoil)(TVersionResource&);
  const char* Message;
  bool FixedInfoError;
};
// ctest names a case by what gtest prints for it: its name, never the bytes of a function pointer.
void PrintTo(const TBadResource& c, std::ostream* os) {
  *os << c.Name;
}

class BrokenResource : public ::testing::TestWithParam<TBadResource> {};

TEST_P(BrokenResource, RaisesItsError) {
  TVersionResource res = CompiledVersionResource();
  GetParam().Spoil(res);
  try {
    TVerInfoRes info(res);
    FAIL() << "no error";
  } catch (const eNoFixeVerInfo& e) {
    EXPECT_TRUE(GetParam().FixedInfoError);
    EXPECT_STREQ(e.what(), GetParam().Message);
  } catch (const ENoVerInfoError&) {
    FAIL() << "wrong error";
  } catch (const EVerInfoError& e) {
    EXPECT_FALSE(GetParam().FixedInfoError);
    EXPECT_STREQ(e.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenResource,
    ::testing::Values(TBadResource{"Unreadable", [](TVersionResource& r) { r.Readable = false; },
                                   "Cannot obtain version info.", false},
                      TBadResource{"NoTranslation", [](TVersionResource& r) { r.Translations.clear(); },
                                   "No language info.", false},
                      TBadResource{"NoFixedInfo", [](TVersionResource& r) { r.FixedFileInfo.clear(); },
                                   "No fixed file info", true},
                      TBadResource{"ShortFixedInfo", [](TVersionResource& r) { r.FixedFileInfo.resize(51); },
                                   "No fixed file info", true}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(VersionInfo, MissingResource) {
  EXPECT_THROW(TVerInfoRes(std::optional<TVersionResource>()), ENoVerInfoError);
}

} // namespace
