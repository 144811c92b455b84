#include "ToolsTestSupport.h"

#include "core/coil/CalibrationFile.h"
#include "core/coil/CoilLimits.h"
#include "core/text/Format.h"
#include "gui/tools/CalibrateForm.h"

#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class CalibrateFormTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    Form.SetCoil(&Coil());
    Form.EnableFluidDP(true);
    Form.CalibrationFile = Dir.Path() / "vapra.cal";
    Form.Activate();
  }
  TTempDir Dir;
  TCalibrateForm Form;
};

TEST_F(CalibrateFormTest, ActivationShowsTheFactorsAndThePlainResults) {
  for (TToolEdit* e :
       {Form.DutyFactorEdit, Form.hoFactorEdit, Form.hiFactorEdit, Form.AirDPEdit, Form.FluidDPEdit})
    EXPECT_EQ(e->text(), "1.0000") << e->objectName().toStdString();
  ASSERT_EQ(Coil().Solve(), ssNone);
  EXPECT_EQ(Form.TotalDutyLabel->text().toStdString(), Format("%0.3f", Coil().Qt));
  EXPECT_EQ(Form.SensibleDutyLabel->text().toStdString(), Format("%0.3f", Coil().Qs));
  EXPECT_EQ(Form.AirDPLabel->text().toStdString(), Format("%0.1f", Coil().AirPressureDrop()));
  EXPECT_EQ(Form.FluidDPLabel->text().toStdString(), Format("%0.1f", Coil().FluidPressureDrop()));
  EXPECT_EQ(Form.StatusPanel->text().toStdString(), Coil().GetModelText());
  EXPECT_GT(Coil().Qt, 0);
}

TEST_F(CalibrateFormTest, UpDownStepsAndResolves) {
  const double dp = Coil().AirPressureDrop();
  Click(Form.UpDown2, true);
  EXPECT_EQ(Form.AirDPEdit->text(), "1.0010");
  EXPECT_DOUBLE_EQ(Coil().AirDPFactor, 1.001);
  EXPECT_NEAR(Coil().AirPressureDrop(), 1.001 * dp, 1e-9 * dp) << "the air pressure drop follows its factor";
  Click(Form.UpDown2, false);
  EXPECT_EQ(Form.AirDPEdit->text(), "1.0000");
  EXPECT_NEAR(Coil().AirPressureDrop(), dp, 1e-9 * dp);

  const double qt = Coil().Qt;
  for (int i = 0; i < 10; ++i) Click(Form.UpDown1, true);
  EXPECT_EQ(Form.DutyFactorEdit->text(), "1.0010"); // 1.0001^10
  EXPECT_GT(Coil().Qt, qt);
  EXPECT_DOUBLE_EQ(Coil().DutyFactor, 1.001) << "the factor is what the edit shows";
}

TEST_F(CalibrateFormTest, UpdateWritesTheFortyBytesAndOverwrites) {
  Form.hoFactorEdit->SetText("1.2000");
  Form.FluidDPEdit->SetText("0.9000");
  Form.ToolButton2->trigger();
  const auto bytes = ReadFileBytes(Form.CalibrationFile);
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(ParseCalibrationBytes(bytes), (TCalibrationFactors{1.0, 1.2, 1.0, 1.0, 0.9}));
  EXPECT_DOUBLE_EQ(Coil().hoFactor, 1.2);
  const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                        std::filesystem::perms::others_write;
  EXPECT_EQ(std::filesystem::status(Form.CalibrationFile).permissions() & writable,
            std::filesystem::perms::none);
  Form.hiFactorEdit->SetText("1.1000");
  Form.ToolButton2->trigger();
  EXPECT_EQ(ParseCalibrationBytes(ReadFileBytes(Form.CalibrationFile)),
            (TCalibrationFactors{1.0, 1.2, 1.1, 1.0, 0.9}));
}

TEST_F(CalibrateFormTest, LeavingAChangedEditWritesAndRecalculates) {
  const QString qt = Form.TotalDutyLabel->text();
  TypeAndLeave(Form.DutyFactorEdit, "0.9");
  EXPECT_EQ(Form.DutyFactorEdit->text(), "0.9000");
  EXPECT_DOUBLE_EQ(Coil().DutyFactor, 0.9);
  EXPECT_NE(Form.TotalDutyLabel->text(), qt);
  EXPECT_EQ(ParseCalibrationBytes(ReadFileBytes(Form.CalibrationFile))->Duty, 0.9);
}

TEST_F(CalibrateFormTest, EnterMovesOnAndCommitsTheEdit) {
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  Form.DutyFactorEdit->setFocus();
  Form.DutyFactorEdit->selectAll();
  QTest::keyClicks(Form.DutyFactorEdit, "1.1");
  QTest::keyClick(Form.DutyFactorEdit, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Form.hoFactorEdit);
  EXPECT_EQ(Form.DutyFactorEdit->text(), "1.1000");
  EXPECT_DOUBLE_EQ(Coil().DutyFactor, 1.1);
  QTest::keyClick(Form.hoFactorEdit, Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), Form.DutyFactorEdit);
  Form.hide();
}

TEST_F(CalibrateFormTest, UnwritableFileIsSilent) {
  Form.CalibrationFile = Dir.Path() / "no" / "such" / "folder" / "vapra.cal";
  Form.ToolButton2->trigger();
  EXPECT_FALSE(std::filesystem::exists(Form.CalibrationFile));
  EXPECT_NE(Form.StatusPanel->text(), "Data Error...");
}

TEST_F(CalibrateFormTest, CancelLeavesTheFactorsAsTheyWereBeforeTheWindowOpened) {
  // Reset, a step and a typed factor, then Cancel: the coil keeps the factors it came with, and its
  // results belong to them again; Accept keeps the window's.
  const TCalibrationFactors before{1.3, 0.8, 1.1, 1.2, 0.7};
  ApplyFactors(Coil(), before);
  Coil().Solve();
  const double qtBefore = Coil().Qt;
  const auto changeEverything = [this] {
    EXPECT_EQ(Form.DutyFactorEdit->text(), "1.3000");
    Form.ToolButton4->trigger(); // Reset
    Click(Form.UpDown2, true);
    TypeAndLeave(Form.hoFactorEdit, "0.95");
    EXPECT_EQ(FactorsOf(Coil()), (TCalibrationFactors{1, 0.95, 1, 1.001, 1}));
  };
  QTimer::singleShot(0, &Form, [&] {
    changeEverything();
    Form.ToolButton3->trigger(); // Cancel
  });
  EXPECT_EQ(Form.exec(), 2);
  EXPECT_EQ(FactorsOf(Coil()), before);
  // Solved again from another first guess: the same duty to the solution's tolerance.
  EXPECT_NEAR(Coil().Qt, qtBefore, 1e-9 * qtBefore);

  QTimer::singleShot(0, &Form, [&] {
    changeEverything();
    Form.ToolButton1->trigger(); // Accept
  });
  EXPECT_EQ(Form.exec(), 1);
  EXPECT_EQ(FactorsOf(Coil()), (TCalibrationFactors{1, 0.95, 1, 1.001, 1}));
}

TEST_F(CalibrateFormTest, AFactorOfZeroOrLessIsRefusedWithItsRange) {
  // Q = -1 used to rate a steam heater at -62.5 kW. Each factor edit, in the order of the limits table.
  TToolEdit* const edits[] = {Form.DutyFactorEdit, Form.hoFactorEdit, Form.hiFactorEdit, Form.AirDPEdit,
                              Form.FluidDPEdit};
  const std::string model = Coil().GetModelText();
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    for (const char* typed : {"-1", "0"}) {
      const TCalibrationFactors before = FactorsOf(Coil());
      const QString qt = Form.TotalDutyLabel->text();
      TypeAndLeave(edits[i], typed);
      EXPECT_EQ(FactorsOf(Coil()), before) << i << " " << typed;
      EXPECT_EQ(edits[i]->text(), "1.0000") << i << " " << typed;
      EXPECT_EQ(Form.TotalDutyLabel->text(), qt) << i << " " << typed;
      EXPECT_EQ(Form.StatusPanel->text().toStdString(), LimitProblem(kCorrectionFactors[i], std::stod(typed)))
          << i;
      EXPECT_GT(Coil().Qt, 0) << i;
    }
  }
  // Leaving an edit writes the file: with the refused factor put back.
  ASSERT_TRUE(std::filesystem::exists(Form.CalibrationFile));
  EXPECT_EQ(ParseCalibrationBytes(ReadFileBytes(Form.CalibrationFile)), (TCalibrationFactors{}))
      << "a refused factor is not written";
  // The next accepted change puts the model text back in the status bar.
  TypeAndLeave(Form.DutyFactorEdit, "1.05");
  EXPECT_EQ(Form.StatusPanel->text().toStdString(), model);
}

TEST_F(CalibrateFormTest, AcceptReturnsOneAndShowingStartsFromTheCoil) {
  Coil().hiFactor = 1.05;
  QTimer::singleShot(0, &Form, [this] {
    EXPECT_EQ(Form.hiFactorEdit->text(), "1.0500");
    Form.ToolButton1->trigger();
  });
  EXPECT_EQ(Form.exec(), 1);
}

TEST_F(CalibrateFormTest, FluidFactorGreyedOut) {
  Form.EnableFluidDP(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Form.FluidDPEdit, Form.UpDown3, Form.FluidDPLabel,
                                                    Form.FluidDPFactorCaption, Form.FluidDPResultCaption})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(Form.AirDPEdit->isEnabled());
  Form.EnableFluidDP(true);
  EXPECT_TRUE(Form.FluidDPEdit->isEnabled());
}

TEST(CalibrateForm, SensibleHeatRatioWithoutTotal) {
  EXPECT_EQ(SensibleHeatRatioText(3, 4), "0.75");
  EXPECT_EQ(SensibleHeatRatioText(5, 0), "1.7E+308");
  EXPECT_EQ(SensibleHeatRatioText(-5, 0), "-1.7E+308");
  EXPECT_EQ(SensibleHeatRatioText(0, 0), "0");
}

} // namespace
