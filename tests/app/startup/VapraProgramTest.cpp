// The program's start-up and exit as main() runs them (offscreen, private folders): the application's
// names, the main form created hidden with the coil from the installed catalogue, the automation
// service's two steps, the unit preferences written at exit. One start per test program: start-up fixes
// process-wide names and folders.
#include "app/VapraProgram.h"
#include "app/forms/VapraForm.h"

#include "support/TempDir.h"

#include "core/coil/SteamCoil.h"
#include "core/platform/AppFolders.h"
#include "core/units/UnitRecs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::app;

// gtest shows QString values as text.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

TEST(CommandLineDocument, ParametersJoinedUnlessOneIsASwitch) {
  const QString cwd = "/home/ann/jobs";
  const std::pair<QStringList, QString> cases[] = {
      {{}, ""},
      {{"coil", "one.sqx"}, "/home/ann/jobs/coil one.sqx"},
      {{"/data/my-jobs/x-1.sqx"}, "/data/my-jobs/x-1.sqx"},
      {{"../other/a.sqx"}, "/home/ann/other/a.sqx"},
      {{"-Automation"}, ""},
      {{"a.sqx", "-embedding"}, ""},
  };
  for (const auto& [args, expected] : cases)
    EXPECT_EQ(CommandLineDocument(args, cwd), expected) << args.join(' ').toStdString();
}

TEST(VapraProgram, StartsUpInOrderAndWritesTheUnitPreferencesAtExit) {
  setenv("VAPRA_DATA_DIR", (test::SourceDir() / "data").c_str(), 1);
  test::TTempDir dir;
  int prepared = 0;
  std::vector<TVapraForm*> connected;
  {
    TVapraProgram program;
    program.PrepareAutomation = [&] {
      ++prepared;
      EXPECT_TRUE(connected.empty());
    };
    program.ConnectAutomation = [&](TVapraForm& form) { connected.push_back(&form); };
    TStartUpOptions options;
    options.DataListPath = dir.File("Vapra.ini");
    options.CommandLineFile = QString();
    program.StartUp(options);

    EXPECT_EQ(QApplication::applicationName(), "Vapra");
    EXPECT_EQ(QApplication::organizationName(), "Vantrel");
    EXPECT_EQ(CommonDataDir(), (test::SourceDir() / "data").string() + "/");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(UserDataDir())).isDir());
    EXPECT_EQ(prepared, 1);
    ASSERT_EQ(connected, std::vector<TVapraForm*>{&program.MainForm()});

    TVapraForm& form = program.MainForm();
    EXPECT_FALSE(form.isVisible()) << "forms are created hidden";
    EXPECT_EQ(form.windowTitle(), "Vapra 1.3.1.2");
    EXPECT_EQ(form.SteamCoil().Construction.GetModelRec().Mnf, "Typical");
    EXPECT_NE(form.PropertiesForm, nullptr);
    EXPECT_NE(form.ViewForm, nullptr);
    EXPECT_FALSE(form.CalibrateCoil1->isVisible());

    program.ShowMainForm();
    EXPECT_TRUE(form.isVisible());
    form.SolveCoil();
    EXPECT_TRUE(form.IsSolved());
    urSteamT.UnitsValue = 1; // as if the user had picked another steam temperature unit
    ASSERT_TRUE(form.close());
    program.Finish();
  }
  const std::string ini = test::ReadFileBytes(UnitsIniPath(MakerDir()));
  ResetUnitRecs();
  LoadUnitRecsFromText(ini);
  EXPECT_EQ(urSteamT.UnitsValue, 1) << ini;
  unsetenv("VAPRA_DATA_DIR");
}

} // namespace
