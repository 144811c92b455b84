#include "ToolsTestSupport.h"

#include "core/catalogue/MakerMatch.h"
#include "gui/editor/IniPadForm.h"
#include "gui/tools/CoilMakerForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class CoilMakerFormTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    Form.PlacementIni = Dir.File("vapra.ini");
    Form.Rec = Coil().Construction.GetModelRec();
  }
  TTempDir Dir;
  TCoilMakerForm Form;
};

TEST_F(CoilMakerFormTest, ActivationListsTheMakersModelsAndPreselectsTheMatch) {
  Form.Activate();
  EXPECT_EQ(Form.CBMnf->currentText().toStdString(), Form.Rec.Mnf);
  ASSERT_EQ(Form.ListView1->columnCount(), 12);
  EXPECT_EQ(Form.ListView1->horizontalHeaderItem(6)->text(), "Tube pattern");
  ASSERT_EQ(Form.ListView1->rowCount(), static_cast<int>(CachedModels().size()));
  const int best = BestMatchIndex(CachedModels(), Form.Rec);
  ASSERT_GE(best, 0);
  EXPECT_EQ(Form.ListView1->currentRow(), best);
  EXPECT_EQ(Form.ListView1->item(best, 0)->text().toStdString(), CachedModels()[best].name);
  EXPECT_EQ(Form.CurrentTubeLabel->text().toStdString(), ModelRecDescription(Form.Rec));
  EXPECT_FALSE(Form.CBMnf->isEnabled()) << "maker change is off until the caller allows it";
}

TEST_F(CoilMakerFormTest, AcceptTakesTheRowCancelLeavesTheRecord) {
  const TModelRec before = Form.Rec;
  QTimer::singleShot(0, &Form, [this] { Form.Button2->click(); });
  EXPECT_EQ(Form.exec(), 2);
  EXPECT_EQ(Form.Rec, before);

  QTimer::singleShot(0, &Form, [this] {
    Form.ListView1->selectRow(Form.ListView1->rowCount() - 1);
    Form.Button1->click();
  });
  EXPECT_EQ(Form.exec(), 1);
  const TMnfRec& chosen = CachedModels().back();
  EXPECT_EQ(Form.Rec.Model, chosen.name);
  EXPECT_DOUBLE_EQ(Form.Rec.OD, chosen.od);
  EXPECT_EQ(Form.Rec.fHeight, before.fHeight) << "sizes stay";
  EXPECT_EQ(Form.Rec.Circ, before.Circ);
  EXPECT_EQ(Form.Rec.Mc, before.Mc);
}

TEST_F(CoilMakerFormTest, PlacementGoesToTheIniFile) {
  Form.move(40, 50);
  QTimer::singleShot(0, &Form, [this] { Form.Button2->click(); });
  Form.exec();
  const auto text = ReadFileBytes(Dir.File("vapra.ini"));
  EXPECT_NE(text.find("[CoilMakerForm]"), std::string::npos) << text;
  EXPECT_NE(text.find("Width="), std::string::npos) << text;
}

TEST_F(CoilMakerFormTest, EditDatabaseReloadsTheCatalogue) {
  TIniPadForm pad;
  Form.IniPad = &pad;
  Form.SetEditable(true);
  EXPECT_TRUE(Form.SpeedButton1->isVisibleTo(&Form));
  Form.Activate();
  const int rows = Form.ListView1->rowCount();
  Form.ShowModal = [&](QDialog& d) {
    EXPECT_EQ(&d, &pad);
    EXPECT_EQ(pad.FileName.toStdString(), CataloguePath());
    // Rename the maker's first model in the editor and save.
    QString text = pad.Editor->text();
    const QString name = QString::fromStdString(CachedModels().front().name);
    text.replace(QString("name=\"%1\"").arg(name), "name=\"Renamed model\"");
    pad.Editor->setText(text);
    EXPECT_TRUE(pad.SaveFile());
    return 1;
  };
  const std::string original = ReadFileBytes(CataloguePath());
  Form.EditDatabase();
  EXPECT_EQ(Form.ListView1->rowCount(), rows);
  bool renamed = false;
  for (int r = 0; r < Form.ListView1->rowCount(); ++r)
    renamed |= Form.ListView1->item(r, 0)->text() == "Renamed model";
  EXPECT_TRUE(renamed);
  WriteFileBytes(CataloguePath(), original);
  ClearMakerCache();
}

TEST(MakerMatch, ScoresAndTies) {
  TModelRec rec;
  rec.Model = "B";
  rec.Mt = 0; // Cu
  rec.Mf = 1; // Al
  TMnfRec same = ModelToMnf(rec);
  same.name = "A";
  same.tubeMaterial = "Cu";
  same.finMaterial = "Al";
  TMnfRec other = same;
  other.sy += 0.001; // another geometry is no candidate
  EXPECT_EQ(MatchScore(other, rec), -1);
  EXPECT_EQ(MatchScore(same, rec), 6);
  // Two rows of equal score: the later one.
  EXPECT_EQ(BestMatchIndex({same, other, same}, rec), 2);
  // Another name and other materials still match the geometry.
  TMnfRec looser = same;
  looser.tubeMaterial = "St";
  looser.finMaterial = "Cu";
  EXPECT_EQ(BestMatchIndex({looser, other}, rec), 0);
  // A full score wins at once, even before a later equal one.
  TMnfRec full = same;
  full.name = "b";
  EXPECT_EQ(MatchScore(full, rec), 9);
  EXPECT_EQ(BestMatchIndex({same, full, full}, rec), 1);
  EXPECT_EQ(BestMatchIndex({other}, rec), -1);
}

} // namespace
