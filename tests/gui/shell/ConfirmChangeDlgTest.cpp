#include "gui/files/ConfirmChangeDlg.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QtPrint.h"

using namespace vapra;
using namespace vapra::gui;

namespace {

TMergeConflict Conflict() {
  return {"units.ini", "Units", {"[Units]", "T=C", "Mine=1"}, {"[Units]", "T=F"}};
}

// Presses a key or clicks a button of the dialog once it runs modally.
void WhenShown(std::function<void(TConfirmChangeDlg&)> Act) {
  QTimer::singleShot(0, [Act] {
    auto* dlg = qobject_cast<TConfirmChangeDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    Act(*dlg);
  });
}

TEST(ConfirmChangeDlg, ButtonsAndTexts) {
  TConfirmChangeDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Install notice");
  EXPECT_EQ(dlg.LaterBtn->text(), "&Decide later");
  EXPECT_EQ(dlg.LaterBtn->toolTip(), "Decide all later");
  EXPECT_EQ(dlg.AllBtn->text(), "&Accept All");
  EXPECT_EQ(dlg.AllBtn->toolTip(), "Accept all installed data");
  EXPECT_EQ(dlg.UserBtn->text(), "Keep your data");
  EXPECT_EQ(dlg.UserBtn->toolTip(), "Keep your data and ignore installed data");
  EXPECT_EQ(dlg.VSWBtn->text(), "Use install data");
  EXPECT_EQ(dlg.VSWBtn->toolTip(), "Replace your data with install data");
  EXPECT_TRUE(dlg.VSWBtn->isDefault());
  EXPECT_EQ(dlg.Splitter->count(), 2);
  dlg.SetConflict(Conflict());
  EXPECT_EQ(dlg.windowTitle(), "Install notice: units.ini");
  EXPECT_EQ(dlg.UserMemo->toPlainText(), "[Units]\nT=C\nMine=1");
  EXPECT_EQ(dlg.VSWMemo->toPlainText(), "[Units]\nT=F");
  EXPECT_TRUE(dlg.UserMemo->isReadOnly());
}

struct TClickCase {
  QPushButton* TConfirmChangeDlg::*Button;
  TConfirmAnswer Answer;
};
// ctest names a case by what gtest prints for it: the answer, never the bytes of a member pointer.
void PrintTo(const TClickCase& c, std::ostream* os) {
  *os << "answer " << static_cast<int>(c.Answer);
}

class ConfirmAnswerByClick : public ::testing::TestWithParam<TClickCase> {};

TEST_P(ConfirmAnswerByClick, ButtonGivesItsAnswer) {
  TConfirmChangeDlg dlg;
  const auto button = GetParam().Button;
  WhenShown([button](TConfirmChangeDlg& d) { QTest::mouseClick(d.*button, Qt::LeftButton); });
  EXPECT_EQ(dlg.Ask(Conflict()), GetParam().Answer);
  EXPECT_EQ(dlg.Answer(), GetParam().Answer);
  EXPECT_FALSE(dlg.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConfirmAnswerByClick,
                         ::testing::Values(TClickCase{&TConfirmChangeDlg::UserBtn, caKeepUser},
                                           TClickCase{&TConfirmChangeDlg::VSWBtn, caUseInstall},
                                           TClickCase{&TConfirmChangeDlg::LaterBtn, caDecideLater},
                                           TClickCase{&TConfirmChangeDlg::AllBtn, caAcceptAll}));

TEST(ConfirmChangeDlg, EscapeDecidesLaterAndReturnUsesInstallData) {
  TConfirmChangeDlg dlg;
  WhenShown([](TConfirmChangeDlg& d) { QTest::mouseClick(d.UserBtn, Qt::LeftButton); });
  ASSERT_EQ(dlg.Ask(Conflict()), caKeepUser);
  WhenShown([](TConfirmChangeDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(dlg.Ask(Conflict()), caDecideLater) << "no answer left over from the last question";
  WhenShown([](TConfirmChangeDlg& d) { QTest::keyClick(&d, Qt::Key_Return); });
  EXPECT_EQ(dlg.Ask(Conflict()), caUseInstall);
}

TEST(ConfirmChangeDlg, CallbackKeepsOneDialog) {
  const TConfirmChange confirm = DialogConfirm();
  TConfirmChangeDlg* first = nullptr;
  WhenShown([&first](TConfirmChangeDlg& d) {
    first = &d;
    QTest::mouseClick(d.AllBtn, Qt::LeftButton);
  });
  EXPECT_EQ(confirm(Conflict()), caAcceptAll);
  TConfirmChangeDlg* second = nullptr;
  WhenShown([&second](TConfirmChangeDlg& d) {
    second = &d;
    QTest::mouseClick(d.VSWBtn, Qt::LeftButton);
  });
  EXPECT_EQ(confirm(Conflict()), caUseInstall);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
}

TEST(ConfirmChangeDlg, CallbackGivesTheNextDataFileANewDialog) {
  const TConfirmChange confirm = DialogConfirm();
  QPointer<TConfirmChangeDlg> first;
  WhenShown([&first](TConfirmChangeDlg& d) {
    first = &d;
    QTest::mouseClick(d.UserBtn, Qt::LeftButton);
  });
  EXPECT_EQ(confirm(Conflict()), caKeepUser);
  ASSERT_FALSE(first.isNull());
  TMergeConflict next = Conflict();
  next.DataFileName = "CoilMakers.ini";
  QString title;
  bool firstGone = false;
  WhenShown([&](TConfirmChangeDlg& d) {
    firstGone = first.isNull();
    title = d.windowTitle();
    QTest::mouseClick(d.VSWBtn, Qt::LeftButton);
  });
  EXPECT_EQ(confirm(next), caUseInstall);
  EXPECT_TRUE(firstGone) << "the first file's dialog is freed";
  EXPECT_EQ(title, "Install notice: CoilMakers.ini");
}

} // namespace
