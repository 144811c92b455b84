// The formatted edit with real keys and focus changes: range checks on leaving, the keystroke filter,
// Escape, units and the units label with its picker.
#include "grid/FmtEdit.h"
#include "gui/grid/GridTestSupport.h"
#include "units/UnitsForm.h"

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::gui::test;

namespace {

struct TEditForm {
  QWidget Window;
  TFmtEdit* Edit;
  TFmtEdit* Edit2;
  QLineEdit* Other;
  int Beeps = 0;

  TEditForm() {
    Window.resize(300, 120);
    Edit = new TFmtEdit(&Window);
    Edit->setGeometry(10, 10, 100, 24);
    Edit2 = new TFmtEdit(&Window);
    Edit2->setGeometry(10, 40, 100, 24);
    Other = new QLineEdit(&Window);
    Other->setGeometry(10, 80, 100, 24);
    Edit->Beep = [this] { ++Beeps; };
    Edit2->Beep = [this] { ++Beeps; };
  }
  void Show() { ShowActive(Window); }
  // Types text over the edit's whole text and leaves the edit.
  void TypeAndLeave(TFmtEdit& e, const char* text) {
    e.setFocus();
    Settle();
    e.selectAll();
    QTest::keyClicks(&e, text);
    Other->setFocus();
    Settle();
  }
};

} // namespace

TEST(FmtEdit, Defaults) {
  TFmtEdit e;
  EXPECT_EQ(e.FormatStr(), "%0.1f");
  EXPECT_EQ(e.FormatType(), ft_Fixed);
  EXPECT_EQ(e.SigDigs(), 5);
  EXPECT_EQ(e.UnitsType(), utNone);
  EXPECT_EQ(e.Text(), "0.0");
  e.SetFormatStr("%S");
  EXPECT_EQ(e.Text(), "") << "a string format empties the initial text";
}

TEST(FmtEdit, RangeCheckOnLeaving) {
  struct TCase {
    double Lo, Hi;
    const char* Typed;
    const char* Shown;
    bool Beeps;
  };
  const TCase cases[] = {
      {70, 120, "60", "70.000", true},   {70, 120, "120.5", "120.500", false},
      {70, 120, "121", "120.000", true}, {70, 120, "69.8", "69.800", false},
      {0, 50, "-1", "0.000", true},      {-10, 0, "0.01", "0.000", true},
      {5, 5, "1900", "1900.000", false}, // equal limits: no range
  };
  for (const auto& c : cases) {
    TEditForm f;
    f.Edit->SetFormatStr("%0.3f");
    f.Edit->SetRangeLo(c.Lo);
    f.Edit->SetRangeHi(c.Hi);
    f.Show();
    f.TypeAndLeave(*f.Edit, c.Typed);
    EXPECT_EQ(f.Edit->Text(), c.Shown) << c.Typed;
    EXPECT_EQ(f.Beeps, c.Beeps ? 1 : 0) << c.Typed;
    if (c.Beeps) {
      Settle();
      EXPECT_EQ(QApplication::focusWidget(), f.Edit) << "a refused value keeps the focus";
    }
  }
}

TEST(FmtEdit, KeystrokeFilterByFormat) {
  TEditForm f;
  f.Show();
  f.Edit->setFocus();
  f.Edit->SetFormatStr("%0.3f");
  f.Edit->SetText("");
  QTest::keyClicks(f.Edit, "1e");
  EXPECT_EQ(f.Edit->Text(), "1");
  EXPECT_EQ(f.Beeps, 1);
  f.Edit->SetFormatStr("%0.5g");
  QTest::keyClicks(f.Edit, "e5");
  EXPECT_EQ(f.Edit->Text(), "1e5");
  EXPECT_EQ(f.Beeps, 1);
  f.Edit->SetFormatStr("%d");
  QTest::keyClicks(f.Edit, ".");
  EXPECT_EQ(f.Beeps, 2);
  f.Edit->SetFormatStr("%0.1f/%0.1f");
  QTest::keyClicks(f.Edit, "/a");
  EXPECT_EQ(f.Edit->Text(), "1e5/");
  EXPECT_EQ(f.Beeps, 3);
}

TEST(FmtEdit, BackspaceIgnoresTheSelection) {
  TEditForm f;
  f.Show();
  f.Edit->setFocus();
  f.Edit->SetText("12345");
  f.Edit->setSelection(1, 3); // "234", caret after it
  QTest::keyClick(f.Edit, Qt::Key_Backspace);
  EXPECT_EQ(f.Edit->Text(), "2345") << "the character before the selection start goes";
  EXPECT_TRUE(f.Edit->Modified());
}

TEST(FmtEdit, EscapeRestoresTheTextShownOnEntry) {
  TEditForm f;
  f.Edit->SetValue(FloatValue(12.5));
  f.Show();
  f.Edit->setFocus();
  Settle();
  f.Edit->selectAll();
  QTest::keyClicks(f.Edit, "99");
  EXPECT_EQ(f.Edit->Text(), "99");
  QTest::keyClick(f.Edit, Qt::Key_Escape);
  EXPECT_EQ(f.Edit->Text(), "12.5");
  EXPECT_FALSE(f.Edit->Modified());
}

TEST(FmtEdit, EnterValidates) {
  TEditForm f;
  f.Edit->SetRangeLo(0);
  f.Edit->SetRangeHi(10);
  f.Show();
  f.Edit->setFocus();
  Settle();
  f.Edit->selectAll();
  QTest::keyClicks(f.Edit, "3.14159");
  QTest::keyClick(f.Edit, Qt::Key_Return);
  EXPECT_EQ(f.Edit->Text(), "3.1");
  EXPECT_EQ(f.Beeps, 0);
}

TEST(FmtEdit, UnitsConvertBetweenValueAndText) {
  TEditForm f;
  TFmtEditLabel label(&f.Window);
  f.Edit->SetUnitsLabel(&label);
  f.Edit->SetUnitsType(utAltitude);
  f.Edit->SetUnitsValue(1);
  f.Edit->SetValue(FloatValue(100));
  EXPECT_EQ(f.Edit->Text(), "328.1");
  EXPECT_EQ(label.text(), "ft");
  f.Show();
  f.TypeAndLeave(*f.Edit, "3281");
  double v = 0;
  ASSERT_TRUE(TryValueToFloat(f.Edit->Value(), v));
  EXPECT_NEAR(v, 1000.0, 0.1);
  f.Edit->SetUnitsValue(9);
  EXPECT_EQ(f.Edit->UnitsValue(), 1) << "an index beyond a two-unit table selects unit 1";
}

TEST(FmtEdit, UnitsLabelClickSetsTheUnitOfEveryEdit) {
  TEditForm f;
  auto* label = new TFmtEditLabel(&f.Window);
  label->setGeometry(120, 10, 60, 24);
  for (auto* e : {f.Edit, f.Edit2}) {
    e->SetUnitsType(utAltitude);
    e->SetUnitsLabel(label);
    e->SetUnitsLabel(label); // no duplicates
  }
  f.Edit->SetValue(FloatValue(1000));
  f.Edit2->SetValue(FloatValue(10));
  EXPECT_EQ(label->Edits().size(), 2u);
  EXPECT_EQ(label->text(), "m");
  std::vector<TxCustomEdit*> edited;
  for (auto* e : {f.Edit, f.Edit2}) e->OnUnitsEdited = [&](TxCustomEdit* s) { edited.push_back(s); };
  int clicks = 0;
  label->OnClick = [&](TFmtEditLabel*) { ++clicks; };
  f.Show();
  QPoint pickerAt;
  int selected = -1;
  WhenModal<TUnitsForm>([&](TUnitsForm& p) {
    pickerAt = p.pos();
    selected = p.SelectedIndex();
    EXPECT_FALSE(p.GridMode());
    QTest::keyClick(p.ListBox1, Qt::Key_Down);
    QTest::keyClick(p.ListBox1, Qt::Key_Return);
  });
  const QPoint press(10, 5);
  QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, press);
  EXPECT_EQ(pickerAt, label->mapToGlobal(press) + QPoint(5, 5));
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(f.Edit->UnitsValue(), 1);
  EXPECT_EQ(f.Edit2->UnitsValue(), 1);
  EXPECT_EQ(f.Edit->Text(), "3280.8");
  EXPECT_EQ(f.Edit2->Text(), "32.8");
  EXPECT_EQ(label->text(), "ft");
  EXPECT_EQ(edited, (std::vector<TxCustomEdit*>{f.Edit, f.Edit2}));
  EXPECT_EQ(clicks, 1);
  delete f.Edit2;
  EXPECT_EQ(label->Edits(), std::vector<TxCustomEdit*>{f.Edit}) << "a destroyed edit leaves its label";
  delete label;
  EXPECT_EQ(f.Edit->UnitsLabel(), nullptr) << "a destroyed label detaches its edits";
}

TEST(FmtEdit, UnitsLabelOpensThePickerOnAClickNotOnAPress) {
  TEditForm f;
  auto* label = new TFmtEditLabel(&f.Window);
  label->setGeometry(120, 10, 60, 24);
  f.Edit->SetUnitsType(utAltitude);
  f.Edit->SetUnitsLabel(label);
  int clicks = 0;
  label->OnClick = [&](TFmtEditLabel*) { ++clicks; };
  f.Show();
  bool opened = false;
  // Closes a picker that opened while the mouse was still down.
  QTimer::singleShot(0, [&] {
    if (auto* p = qobject_cast<TUnitsForm*>(QApplication::activeModalWidget())) {
      opened = true;
      p->ClosePicker();
    }
  });
  QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(-30, 5)); // released off the label
  Settle();
  EXPECT_FALSE(opened);
  EXPECT_EQ(clicks, 0) << "a press dragged off the label is no click";
  EXPECT_EQ(f.Edit->UnitsValue(), 0);
}
