// vapra-cli batch: a spreadsheet of coils with one bad row, as spreadsheets write it; and the CSV reader.
#include "cli/CliTestSupport.h"

#include "CliCsv.h"

#include "core/files/AtomicFile.h"

#include <algorithm>
#include <iostream>
#include <sys/stat.h>

namespace vapra::cli::test {
namespace {

using Batch = CliFixture;

// The duty rate gives for these options.
std::string RateDuty(TCliArgs args) {
  args.insert(args.begin(), "rate");
  args.push_back("--csv");
  const TRun r = CliRun(args);
  return SplitCsv(Lines(r.Out).at(1)).at(11);
}

TEST_F(Batch, BadRowGetsItsErrorAndTheOthersGoOn) {
  // A byte-order mark, CR LF line ends, quoted fields with commas and a doubled quote.
  const std::string file = Dir.File("schedule.csv");
  vapra::test::WriteFileBytes(file, "\xEF\xBB\xBFmodel,velocity,steam_pressure,\"factors\"\r\n"
                                    "\"544 720 2r 10f 14c\",2.5,3,\"1,1,1,1,1\"\r\n"
                                    "544 720 1r 6f 14c,fast,3,\r\n"
                                    "\"544 720 3r 8f 14c\",3,,\"0.9,1,1,1,1\"\r\n");
  const TRun r = CliRun({"batch", file});
  EXPECT_EQ(r.Code, kExitNotSolved) << "a row failed";
  const auto lines = Lines(r.Out);
  ASSERT_EQ(lines.size(), 4u) << r.Out;
  EXPECT_EQ(lines[0].rfind("in_model,in_velocity,in_steam_pressure,in_factors,rows,", 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 6), ",error");
  const auto header = SplitCsv(lines[0]);
  const size_t duty = static_cast<size_t>(std::find(header.begin(), header.end(), "duty") - header.begin());
  // Fields of the output lines; the quoted factors make plain splitting unusable, so read them back.
  const auto records = ReadCsv(r.Out);
  ASSERT_EQ(records.size(), 4u);
  for (const auto& rec : records) EXPECT_EQ(rec.Fields.size(), header.size());
  EXPECT_EQ(records[1].Fields[duty],
            RateDuty({"--model", "544 720 2r 10f 14c", "--velocity", "2.5", "--steam-pressure", "3"}));
  EXPECT_EQ(records[1].Fields.back(), "");
  EXPECT_EQ(records[2].Fields[duty], "") << "the bad row has no results";
  EXPECT_NE(records[2].Fields.back().find("velocity"), std::string::npos) << records[2].Fields.back();
  EXPECT_EQ(records[3].Fields[duty],
            RateDuty({"--model", "544 720 3r 8f 14c", "--velocity", "3", "--factors", "0.9,1,1,1,1"}));
  EXPECT_EQ(records[3].Fields.back(), "");
}

TEST_F(Batch, FromStandardInputAndRefusedFiles) {
  const std::string good = Dir.File("good.csv");
  vapra::test::WriteFileBytes(good, "air,velocity\n25/17,2\n10/5,3\n");
  const TRun r = CliRun({"batch", good});
  EXPECT_EQ(r.Code, kExitOk) << r.Out;
  EXPECT_EQ(Lines(r.Out).size(), 3u);
  std::istringstream piped(*ReadWholeFile(good));
  std::streambuf* const saved = std::cin.rdbuf(piped.rdbuf());
  const TRun fromStdin = CliRun({"batch", "-"});
  std::cin.rdbuf(saved);
  EXPECT_EQ(fromStdin.Code, kExitOk);
  EXPECT_EQ(fromStdin.Out, r.Out);
  const std::string unknown = Dir.File("unknown.csv");
  vapra::test::WriteFileBytes(unknown, "air,colour\n25/17,red\n");
  for (const std::string& bad : {unknown, Dir.File("absent.csv"), Dir.File("empty.csv")}) {
    if (bad.find("empty") != std::string::npos) vapra::test::WriteFileBytes(bad, "");
    const TRun b = CliRun({"batch", bad});
    EXPECT_EQ(b.Code, kExitBadArgs) << bad;
    EXPECT_EQ(std::count(b.Err.begin(), b.Err.end(), '\n'), 1) << b.Err;
  }
}

// Standard input that never ends: a field with no end, as a runaway producer sends it.
class TEndlessInput : public std::streambuf {
protected:
  int_type underflow() override {
    std::fill(std::begin(FBuf), std::end(FBuf), 'x');
    setg(FBuf, FBuf, FBuf + sizeof FBuf);
    return 'x';
  }

private:
  char FBuf[4096];
};

TEST_F(Batch, InputIsBoundedAndARefusedFileSaysWhy) {
  TEndlessInput endless;
  std::streambuf* const saved = std::cin.rdbuf(&endless);
  const TRun piped = CliRun({"batch", "-"});
  std::cin.rdbuf(saved);
  EXPECT_EQ(piped.Code, kExitBadArgs);
  EXPECT_NE(piped.Err.find("standard input holds more than 64 MiB"), std::string::npos) << piped.Err;

  const std::string folder = Dir.File("folder.csv"), fifo = Dir.File("fifo.csv"),
                    large = Dir.File("large.csv");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  vapra::test::WriteFileBytes(large, "air\n");
  std::filesystem::resize_file(large, (std::uintmax_t(64) << 20) + 1);
  struct TCase {
    std::string File;
    const char* Cause;
  } const cases[] = {{Dir.File("absent.csv"), "no such file"},
                     {folder, "not a regular file (a folder)"},
                     {fifo, "not a regular file (a FIFO)"}, // refused without opening it: no hang
                     {large, "above the 64 MiB limit for a batch file"}};
  for (const TCase& c : cases) {
    const TRun r = CliRun({"batch", c.File});
    EXPECT_EQ(r.Code, kExitBadArgs) << c.File;
    EXPECT_NE(r.Err.find(c.File), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find(c.Cause), std::string::npos) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  }
}

TEST(CsvReader, RecordsAsSpreadsheetsWriteThem) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::vector<std::vector<std::string>> Records;
  } const cases[] = {
      {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CR LF and no final break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a\n",
       {{"a"}}},
      {"quoted comma, quote and line break",
       "\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\n",
       {{"x,y", "say \"hi\"", "two\nlines"}}},
      {"empty fields", ",,\n", {{"", "", ""}}},
      {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
  };
  for (const TCase& c : cases) {
    const auto records = ReadCsv(c.Text);
    ASSERT_EQ(records.size(), c.Records.size()) << c.Name;
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].Fields, c.Records[i]) << c.Name;
      EXPECT_EQ(records[i].Error, "") << c.Name;
    }
  }
}

TEST(CsvReader, MalformedRecordsAreReportedAndReadingGoesOn) {
  const auto records = ReadCsv("a,\"b\"x,c\nnext,line\n\"open");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_NE(records[0].Error.find("after a closing quote"), std::string::npos);
  EXPECT_EQ(records[1].Fields, (std::vector<std::string>{"next", "line"}));
  EXPECT_EQ(records[1].Line, 2u);
  EXPECT_NE(records[2].Error.find("not closed"), std::string::npos);
}

} // namespace
} // namespace vapra::cli::test
