// The formatted edit with real keys and focus changes: range checks on leaving, the keystroke filter,
// Escape, units and the units label with its picker.
#include "gui/grid/FmtEdit.h"
#include "gui/grid/GridTestSupport.h"
#include "gui/units/UnitsForm.h"

#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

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

TEST(FmtEdit, BackspaceDeletesBeforeTheCaretIgnoringTheSelection) {
  struct TCase {
    int SelStart, SelLength; // -1: all selected, as on entry
    int Caret;               // without a selection
    const char* Left;
  };
  const TCase cases[] = {
      {-1, 0, 0, "1234"}, // everything selected on entry: the caret is at the end
      {1, 3, 0, "1235"},  // "234" selected left to right: the caret is after it
      {0, 0, 2, "1345"},  // a plain caret
      {0, 0, 0, "12345"}, // nothing before the caret
  };
  for (const auto& c : cases) {
    TEditForm f;
    f.Show();
    f.Edit->SetFormatStr("%0.0f");
    f.Edit->SetText("12345");
    f.Edit->setFocus();
    Settle();
    if (c.SelStart < 0)
      f.Edit->selectAll();
    else if (c.SelLength > 0)
      f.Edit->setSelection(c.SelStart, c.SelLength);
    else
      f.Edit->setCursorPosition(c.Caret);
    QTest::keyClick(f.Edit, Qt::Key_Backspace);
    EXPECT_EQ(f.Edit->Text(), c.Left) << c.SelStart << "," << c.SelLength << "," << c.Caret;
    EXPECT_TRUE(f.Edit->Modified());
  }
}

namespace {

// A dialog with one formatted edit (range 70 to 120) and a default OK button.
struct TEditDialog {
  QDialog Dialog;
  TFmtEdit* Edit;
  QPushButton* Ok;
  QStringList Remarks;
  TEditDialog() {
    Dialog.resize(220, 80);
    Edit = new TFmtEdit(&Dialog);
    Edit->setGeometry(10, 10, 100, 24);
    Edit->SetFormatStr("%0.3f");
    Edit->SetRangeLo(70);
    Edit->SetRangeHi(120);
    Edit->SetText("101.325");
    Edit->Beep = [] {};
    Edit->OnStatusText = [this](const QString& text) { Remarks << text; };
    Ok = new QPushButton("OK", &Dialog);
    Ok->setGeometry(120, 10, 80, 24);
    Ok->setDefault(true);
    QObject::connect(Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
    Dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Edit->setFocus();
    Settle();
  }
};

} // namespace

TEST(FmtEdit, EnterOnARefusedValueStaysInTheDialog) {
  TEditDialog d;
  d.Edit->selectAll();
  QTest::keyClicks(d.Edit, "60");
  QTest::keyClick(d.Edit, Qt::Key_Return);
  EXPECT_TRUE(d.Dialog.isVisible()) << "the default button must not see a refused value's Enter";
  EXPECT_EQ(d.Edit->Text(), "70.000");
  EXPECT_EQ(d.Remarks, QStringList{"Limited to 70\u2013120"});
  // The limit now shown is accepted: Enter goes on to the default button.
  QTest::keyClick(d.Edit, Qt::Key_Return);
  EXPECT_FALSE(d.Dialog.isVisible());
  EXPECT_EQ(d.Dialog.result(), QDialog::Accepted);
}

TEST(FmtEdit, EscapeRestoresFirstAndThenCancelsTheDialog) {
  {
    TEditDialog d; // nothing typed: Escape is the dialog's
    QTest::keyClick(d.Edit, Qt::Key_Escape);
    EXPECT_FALSE(d.Dialog.isVisible());
    EXPECT_EQ(d.Dialog.result(), QDialog::Rejected);
  }
  TEditDialog d;
  d.Edit->selectAll();
  QTest::keyClicks(d.Edit, "99");
  QTest::keyClick(d.Edit, Qt::Key_Escape);
  EXPECT_TRUE(d.Dialog.isVisible());
  EXPECT_EQ(d.Edit->Text(), "101.325");
  QTest::keyClick(d.Edit, Qt::Key_Escape);
  EXPECT_FALSE(d.Dialog.isVisible());
}

TEST(FmtEdit, DecimalCommaAndPastedTextPassTheTypingFilter) {
  struct TCase {
    bool Paste;
    const char* Input;
    const char* Shown;
    bool CommaRemark;
    bool Beeps;
  };
  const TCase cases[] = {
      {false, "12,5", "125", true, true},
      {true, "12,5 kPa", "125", true, true},
      {true, " 12.5\r\n", "12.5", false, false}, // a copied cell's blanks and line break are dropped
      {true, "abc", "", false, true},
      {false, "12.5", "12.5", false, false},
  };
  for (const auto& c : cases) {
    TEditForm f;
    QStringList remarks;
    f.Edit->OnStatusText = [&](const QString& text) { remarks << text; };
    f.Edit->SetFormatStr("%0.3f");
    f.Show();
    f.Edit->setFocus();
    Settle();
    f.Edit->SetText("");
    if (c.Paste) {
      QApplication::clipboard()->setText(c.Input);
      QTest::keyClick(f.Edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(f.Edit, c.Input);
    }
    EXPECT_EQ(f.Edit->Text(), c.Shown) << c.Input;
    EXPECT_EQ(remarks.contains("\".\" is the decimal separator"), c.CommaRemark) << c.Input;
    EXPECT_EQ(f.Beeps > 0, c.Beeps) << c.Input;
  }
}

TEST(FmtEdit, ContextMenuPasteIsFilteredToo) {
  TEditForm f;
  f.Edit->SetFormatStr("%0.3f");
  f.Show();
  f.Edit->setFocus();
  f.Edit->SetText("");
  QApplication::clipboard()->setText("12,5 kPa");
  std::unique_ptr<QMenu> menu(f.Edit->CreateContextMenu());
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith("&Paste")) paste = a;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  EXPECT_EQ(f.Edit->Text(), "125");
  EXPECT_GT(f.Beeps, 0);

  // Text dropped on the edit passes the same filter (a drop handed over as the drag system would).
  struct TDropEdit : TFmtEdit {
    using TFmtEdit::TFmtEdit;
    using TxCustomEdit::dropEvent;
  } edit(&f.Window);
  edit.SetFormatStr("%0.3f");
  edit.SetText("");
  QMimeData dropped;
  dropped.setText("7,5 m");
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  edit.Beep = [] {};
  edit.dropEvent(&drop);
  EXPECT_EQ(edit.Text(), "75");
}

TEST(FmtEdit, PastedTextIsRangeCheckedAsTyped) {
  TEditDialog d;
  QApplication::clipboard()->setText("150");
  d.Edit->selectAll();
  QTest::keyClick(d.Edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(d.Edit, Qt::Key_Return);
  EXPECT_EQ(d.Edit->Text(), "120.000");
  EXPECT_TRUE(d.Dialog.isVisible());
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
