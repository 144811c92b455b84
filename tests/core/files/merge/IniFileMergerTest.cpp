#include "core/files/IniFileMerger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/TempDir.h"

using namespace vapra;
namespace fs = std::filesystem;

namespace {

// A merge in a temporary folder: user files in user/, installed files in install/, the list in
// Vapra.ini; the confirm callback answers from a script and records what it was shown.
class MergeTest : public ::testing::Test {
protected:
  MergeTest() {
    fs::create_directories(Tmp.Path() / "user");
    fs::create_directories(Tmp.Path() / "install");
  }

  std::string UserDir() const { return Tmp.File("user") + "/"; }
  std::string InstallDir() const { return Tmp.File("install") + "/"; }
  fs::path User(const std::string& Name) const { return Tmp.Path() / "user" / Name; }
  fs::path Install(const std::string& Name) const { return Tmp.Path() / "install" / Name; }

  void Write(const fs::path& Path, const std::string& Text) { test::WriteFileBytes(Path, Text); }
  static std::string Read(const fs::path& Path) { return test::ReadFileBytes(Path); }
  // Makes Path's modification time differ from the user file's.
  static void Age(const fs::path& Path, int Seconds) {
    fs::last_write_time(Path, fs::last_write_time(Path) - std::chrono::seconds(Seconds));
  }

  void WriteList(const std::vector<std::string>& Names) {
    std::string text = "[Data files]\n";
    for (const auto& n : Names) text += n + "=" + UserDir() + "," + InstallDir() + ",x\n";
    Write(Tmp.Path() / "Vapra.ini", text);
  }

  TIniFileMerger Merger() {
    return TIniFileMerger(Tmp.File("Vapra.ini"), [this](const TMergeConflict& c) {
      Shown.push_back(c);
      const TConfirmAnswer a = Answers.empty() ? caKeepUser : Answers.front();
      if (!Answers.empty()) Answers.erase(Answers.begin());
      return a;
    });
  }

  void MergeOne(const std::string& UserText, const std::string& InstallText) {
    Write(User("units.ini"), UserText);
    Write(Install("units.ini"), InstallText);
    Merger().MergeFile(User("units.ini").string(), Install("units.ini").string());
  }

  std::string UserValue(const std::string& Section, const std::string& Name) const {
    return TMemIniFile(User("units.ini").string()).ReadString(Section, Name, "<none>");
  }
  std::vector<std::string> UserLines(const std::string& Section) const {
    return TMemIniFile(User("units.ini").string()).ReadSectionValues(Section);
  }

  test::TTempDir Tmp;
  std::vector<TConfirmAnswer> Answers;
  std::vector<TMergeConflict> Shown;
};

// --- The list --------------------------------------------------------------------------------------

TEST_F(MergeTest, ListEntriesInFileOrder) {
  Write(Tmp.Path() / "Vapra.ini", "[Other]\na=/no/,/no/\n"
                                  "[Data files]\n"
                                  "units.ini=/home/ann/Vantrel/Coils/,/usr/share/vapra/Coils/,1.2\n"
                                  "Regions.idx = /u/ , /i/\n"
                                  "one.ini=/only/\n"
                                  "bare.ini=\n");
  TIniFileMerger m(Tmp.File("Vapra.ini"));
  m.LoadList();
  EXPECT_EQ(m.UserFiles(), (std::vector<std::string>{"/home/ann/Vantrel/Coils/units.ini", "/u/ Regions.idx",
                                                     "/only/one.ini", "bare.ini"}));
  EXPECT_EQ(m.InstallFiles(), (std::vector<std::string>{"/usr/share/vapra/Coils/units.ini", "/i/Regions.idx",
                                                        "one.ini", "bare.ini"}));
  EXPECT_EQ(m.ThirdFields(), (std::vector<std::string>{"1.2", "", "", ""}));
}

TEST_F(MergeTest, MissingListFileGivesNoEntries) {
  TIniFileMerger m(Tmp.File("absent.ini"));
  m.LoadList();
  EXPECT_TRUE(m.UserFiles().empty());
  m.MergeFiles();
}

TEST_F(MergeTest, EveryExistingUserFileGetsAFreshBackup) {
  WriteList({"units.ini", "cat.ini", "gone.ini"});
  Write(User("units.ini"), "[A]\nx=new\n");
  Write(User("units.bak"), "[A]\nx=old backup\n");
  Write(User("cat.ini"), "[C]\n");
  Merger().LoadList();
  EXPECT_EQ(Read(User("units.bak")), "[A]\nx=new\n") << "older backup replaced, also without installed file";
  EXPECT_EQ(Read(User("cat.bak")), "[C]\n");
  EXPECT_FALSE(fs::exists(User("gone.bak")));
}

// --- The cases of MergeFiles -----------------------------------------------------------------------

struct TFilesCase {
  const char* Name;
  bool HasUser, HasInstall, SameTime;
  bool InstallRemains;
  const char* UserAfter; // nullptr: no user file
};
// ctest names a case by what gtest prints for it: its name, never the bytes of its pointers.
void PrintTo(const TFilesCase& c, std::ostream* os) {
  *os << c.Name;
}

class MergeFilesCase : public MergeTest, public ::testing::WithParamInterface<TFilesCase> {};

TEST_P(MergeFilesCase, Outcome) {
  const TFilesCase& c = GetParam();
  WriteList({"units.ini"});
  if (c.HasUser) Write(User("units.ini"), "[A]\nx=1\n");
  if (c.HasInstall) Write(Install("units.ini"), "[B]\ny=2\n");
  if (c.HasUser && c.HasInstall) {
    if (c.SameTime)
      fs::last_write_time(Install("units.ini"), fs::last_write_time(User("units.ini")));
    else
      Age(Install("units.ini"), 60);
  }
  auto m = Merger();
  m.LoadList();
  m.MergeFiles();
  EXPECT_EQ(fs::exists(Install("units.ini")), c.InstallRemains);
  if (c.UserAfter)
    EXPECT_EQ(TMemIniFile(User("units.ini").string()).GetText(), c.UserAfter);
  else
    EXPECT_FALSE(fs::exists(User("units.ini")));
  EXPECT_TRUE(Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeFilesCase,
    ::testing::Values(TFilesCase{"SameTime", true, true, true, false, "[A]\r\nx=1\r\n\r\n"},
                      TFilesCase{"DifferentTime", true, true, false, false,
                                 "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n"},
                      TFilesCase{"OnlyUser", true, false, false, false, "[A]\r\nx=1\r\n\r\n"},
                      TFilesCase{"OnlyInstall", false, true, false, false, "[B]\r\ny=2\r\n\r\n"},
                      TFilesCase{"Neither", false, false, false, false, nullptr}),
    [](const auto& i) { return std::string(i.param.Name); });

TEST_F(MergeTest, OnlyInstalledFileIsCopiedIntoAMissingUserFolder) {
  Write(Tmp.Path() / "Vapra.ini",
        "[Data files]\nunits.ini=" + Tmp.File("new/Coils") + "/," + InstallDir() + "\n");
  Write(Install("units.ini"), "[B]\ny=2\n");
  auto m = Merger();
  m.LoadList();
  m.MergeFiles();
  EXPECT_EQ(Read(Tmp.Path() / "new/Coils/units.ini"), "[B]\ny=2\n");
  EXPECT_FALSE(fs::exists(Install("units.ini")));
}

TEST_F(MergeTest, OneFileNamedAsBothIsNeverDeleted) {
  Write(Tmp.Path() / "Vapra.ini", "[Data files]\nunits.ini=" + UserDir() + "," + UserDir() + "\n");
  Write(User("units.ini"), "[A]\nx=1\n");
  auto m = Merger();
  m.LoadList();
  m.MergeFiles();
  EXPECT_EQ(Read(User("units.ini")), "[A]\nx=1\n");
}

TEST_F(MergeTest, EntriesAreMergedFromTheLastToTheFirst) {
  WriteList({"first.ini", "second.ini"});
  for (const char* name : {"first.ini", "second.ini"}) {
    Write(User(name), "[A]\nx=user\n");
    Write(Install(name), "[A]\nx=install\n");
    Age(Install(name), 60);
  }
  auto m = Merger();
  m.LoadList();
  m.MergeFiles();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].DataFileName, "second.ini");
  EXPECT_EQ(Shown[1].DataFileName, "first.ini");
}

// --- MergeFile -------------------------------------------------------------------------------------

TEST_F(MergeTest, MissingSectionsAreCopiedWithoutAQuestion) {
  MergeOne("[Units]\nT=C\n", "[units]\nT=c\n[Flow]\nQ=m3/s\nP = kPa \n");
  EXPECT_TRUE(Shown.empty()) << "same values ignoring case, section names ignoring case";
  EXPECT_EQ(UserLines("Flow"), (std::vector<std::string>{"Q=m3/s", "P=kPa"}));
  EXPECT_EQ(UserValue("Units", "T"), "C") << "the user's spelling stays";
  EXPECT_EQ(TMemIniFile(User("units.ini").string()).ReadSections(),
            (std::vector<std::string>{"Units", "Flow"}));
  EXPECT_FALSE(fs::exists(Install("units.ini")));
}

TEST_F(MergeTest, UsersExtraNamesAreNoConflict) {
  MergeOne("[Units]\nT=C\nMine=1\n", "[Units]\nT=C\n");
  EXPECT_TRUE(Shown.empty());
  EXPECT_EQ(UserLines("Units"), (std::vector<std::string>{"T=C", "Mine=1"}));
  EXPECT_FALSE(fs::exists(Install("units.ini")));
}

TEST_F(MergeTest, ConflictShowsBothSections) {
  Answers = {caKeepUser};
  MergeOne("[Units]\nT=C\nMine=1\n", "[UNITS]\nT=F\nP=psi\n");
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].DataFileName, "units.ini");
  EXPECT_EQ(Shown[0].Section, "UNITS");
  EXPECT_EQ(Shown[0].UserLines, (std::vector<std::string>{"[UNITS]", "T=C", "Mine=1"}));
  EXPECT_EQ(Shown[0].InstallLines, (std::vector<std::string>{"[UNITS]", "T=F", "P=psi"}));
}

TEST_F(MergeTest, NameMissingFromTheUsersSectionIsAConflict) {
  Answers = {caUseInstall};
  MergeOne("[Units]\nT=C\n", "[Units]\nT=C\nP=psi\n");
  EXPECT_EQ(Shown.size(), 1u);
  EXPECT_EQ(UserLines("Units"), (std::vector<std::string>{"T=C", "P=psi"}));
}

struct TAnswerCase {
  const char* Name;
  TConfirmAnswer Answer;
  std::vector<std::string> FirstAfter, SecondAfter;
  bool NewSectionCopied;
  bool InstallRemains;
  std::size_t Questions;
};
void PrintTo(const TAnswerCase& c, std::ostream* os) {
  *os << c.Name;
}

class MergeAnswer : public MergeTest, public ::testing::WithParamInterface<TAnswerCase> {};

// Two conflicting sections, then a section the user lacks; every question gets the same answer.
TEST_P(MergeAnswer, Applies) {
  const TAnswerCase& c = GetParam();
  Answers = {c.Answer, c.Answer};
  MergeOne("[One]\na=1\nmine=x\n[Two]\nb=2\n", "[One]\na=10\n[Two]\nb=20\n[Three]\nc=3\n");
  EXPECT_EQ(Shown.size(), c.Questions);
  EXPECT_EQ(UserLines("One"), c.FirstAfter);
  EXPECT_EQ(UserLines("Two"), c.SecondAfter);
  EXPECT_EQ(UserValue("Three", "c") == "3", c.NewSectionCopied);
  EXPECT_EQ(fs::exists(Install("units.ini")), c.InstallRemains);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MergeAnswer,
    ::testing::Values(TAnswerCase{"Keep", caKeepUser, {"a=1", "mine=x"}, {"b=2"}, true, false, 2},
                      TAnswerCase{"UseInstall", caUseInstall, {"a=10"}, {"b=20"}, true, false, 2},
                      TAnswerCase{"DecideLater", caDecideLater, {"a=1", "mine=x"}, {"b=2"}, false, true, 1},
                      TAnswerCase{"AcceptAll", caAcceptAll, {"a=10"}, {"b=20"}, true, false, 1}),
    [](const auto& i) { return std::string(i.param.Name); });

TEST_P(MergeAnswer, InMemoryMergeMatchesTheFileMerge) {
  const std::string userText = "[One]\na=1\nmine=x\n[Two]\nb=2\n";
  const std::string installText = "[One]\na=10\n[Two]\nb=20\n[Three]\nc=3\n";
  Answers = {GetParam().Answer, GetParam().Answer};
  MergeOne(userText, installText);
  TMemIniFile user(""), install("");
  user.SetText(userText);
  install.SetText(installText);
  std::vector<TConfirmAnswer> answers = {GetParam().Answer, GetParam().Answer};
  const bool later = MergeSections(user, install, "units.ini", [&](const TMergeConflict&) {
    const TConfirmAnswer a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
  EXPECT_EQ(later, GetParam().Answer == caDecideLater);
  EXPECT_EQ(user.GetText(), TMemIniFile(User("units.ini").string()).GetText());
}

TEST_F(MergeTest, AcceptAllHoldsOnlyForTheRestOfOneFile) {
  WriteList({"a.ini", "b.ini"});
  for (const char* name : {"a.ini", "b.ini"}) {
    Write(User(name), "[S]\nx=user\n[T]\ny=user\n");
    Write(Install(name), "[S]\nx=install\n[T]\ny=install\n");
    Age(Install(name), 60);
  }
  Answers = {caAcceptAll, caAcceptAll};
  auto m = Merger();
  m.LoadList();
  m.MergeFiles();
  EXPECT_EQ(Shown.size(), 2u) << "one question per file";
}

TEST_F(MergeTest, DecideLaterAsksAgainAtTheNextStart) {
  WriteList({"units.ini"});
  Write(User("units.ini"), "[Units]\nT=C\n");
  Write(Install("units.ini"), "[Units]\nT=F\n");
  Age(Install("units.ini"), 60);
  for (int start = 0; start < 2; ++start) {
    Answers = {caDecideLater};
    auto m = Merger();
    m.LoadList();
    m.MergeFiles();
  }
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].InstallLines, Shown[0].InstallLines);
  EXPECT_TRUE(fs::exists(Install("units.ini")));
  EXPECT_EQ(UserValue("Units", "T"), "C");
  EXPECT_EQ(Read(User("units.bak")), Read(User("units.ini")));
}

TEST_F(MergeTest, WithoutACallbackEveryConflictIsLeftForLater) {
  Write(User("units.ini"), "[Units]\nT=C\n");
  Write(Install("units.ini"), "[Units]\nT=F\n[New]\nn=1\n");
  TIniFileMerger(Tmp.File("Vapra.ini")).MergeFile(User("units.ini").string(), Install("units.ini").string());
  EXPECT_EQ(UserValue("Units", "T"), "C");
  EXPECT_EQ(UserValue("New", "n"), "<none>");
  EXPECT_TRUE(fs::exists(Install("units.ini")));
}

TEST_F(MergeTest, WriteErrorsPropagate) {
  Write(Install("units.ini"), "[New]\nn=1\n");
  fs::create_directories(User("units.ini")); // a folder where the user's file should be
  EXPECT_THROW(Merger().MergeFile(User("units.ini").string(), Install("units.ini").string()), std::exception);
  EXPECT_TRUE(fs::exists(Install("units.ini")));
}

TEST_F(MergeTest, StartUpMerge) {
  WriteList({"units.ini"});
  Write(Install("units.ini"), "[B]\ny=2\n");
  MergeInstalledData(Tmp.File("Vapra.ini"), {});
  EXPECT_EQ(Read(User("units.ini")), "[B]\ny=2\n");
  EXPECT_FALSE(fs::exists(Install("units.ini")));
}

} // namespace
