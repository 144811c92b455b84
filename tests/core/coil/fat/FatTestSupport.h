#pragma once
// Shared fixtures of the fin-and-tube and catalogue tests: a private copy of the delivered catalogue in
// a temporary folder, and a message sink that keeps what it was told.
#include "core/catalogue/CoilMakers.h"
#include "core/platform/MessageSink.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vapra::test {

class TRecordingMessageSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

// Two catalogue records agree; lengths that went through the file's millimetres may differ in the last bit.
inline void ExpectSameMnf(const TMnfRec& a, const TMnfRec& b) {
  EXPECT_EQ(a.maker, b.maker);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.d, b.d);
  for (auto field : {&TMnfRec::id, &TMnfRec::od, &TMnfRec::sx, &TMnfRec::sy, &TMnfRec::t, &TMnfRec::finFactor,
                     &TMnfRec::tubeFactor})
    EXPECT_DOUBLE_EQ(a.*field, b.*field);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.tubeMaterial, b.tubeMaterial);
  EXPECT_EQ(a.finMaterial, b.finMaterial);
  EXPECT_EQ(a.basis, b.basis);
}

// Points the catalogue at a temporary folder (with a copy of data/CoilMakers.xml unless told not to)
// and empties the one-maker cache before and after each test.
class TCatalogueTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetCatalogueDir(FDir.Path().string());
    ClearMakerCache();
  }
  void TearDown() override {
    ClearMakerCache();
    SetCatalogueDir("");
  }
  void InstallDeliveredCatalogue() {
    std::filesystem::copy_file(SourceDir() / "data" / "CoilMakers.xml", FDir.Path() / "CoilMakers.xml",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void InstallCatalogue(const std::string& xml) { WriteFileBytes(FDir.Path() / "CoilMakers.xml", xml); }
  std::string CatalogueText() const { return ReadFileBytes(FDir.Path() / "CoilMakers.xml"); }
  bool CatalogueExists() const { return std::filesystem::exists(FDir.Path() / "CoilMakers.xml"); }

  TTempDir FDir;
};

// A catalogue with the delivered data installed.
class TDeliveredCatalogueTest : public TCatalogueTest {
protected:
  void SetUp() override {
    TCatalogueTest::SetUp();
    InstallDeliveredCatalogue();
  }
};

} // namespace vapra::test
