// vapra-cli as users expect a tool to answer: help for the tool and for every command, the version,
// errors that name the option, exit 2 for bad arguments.
#include "cli/CliTestSupport.h"

#include "VapraVersion.h"

#include <algorithm>

namespace vapra::cli::test {
namespace {

TEST(CliOptions, HelpForTheToolAndEveryCommand) {
  const TRun tool = CliRun({"--help"});
  EXPECT_EQ(tool.Code, kExitOk);
  EXPECT_TRUE(tool.Err.empty());
  for (const TCliCommand& c : CliCommands()) {
    EXPECT_NE(tool.Out.find(c.Name), std::string::npos) << c.Name;
    const TRun help = CliRun({c.Name, "--help"});
    EXPECT_EQ(help.Code, kExitOk) << c.Name;
    EXPECT_NE(help.Out.find(std::string("vapra-cli ") + c.Name), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find(c.Summary), std::string::npos) << c.Name;
  }
  EXPECT_NE(CliRun({"rate", "--help"}).Out.find("--factors-file"), std::string::npos);
  EXPECT_NE(CliRun({"sweep", "--help"}).Out.find("--where"), std::string::npos);
  EXPECT_EQ(CliRun({"help"}).Out, tool.Out);
  EXPECT_EQ(CliRun({}).Code, kExitBadArgs) << "no command is a mistake";
}

TEST(CliOptions, Version) {
  const std::string expected = std::string(VAPRA_PRODUCT_NAME) + " " + VAPRA_VERSION + "\n";
  EXPECT_EQ(CliRun({"--version"}).Out, expected);
  EXPECT_EQ(CliRun({"version"}).Out, expected);
}

TEST(CliOptions, ErrorsNameTheOptionAndExitTwo) {
  struct TCase {
    TCliArgs Args;
    const char* Named;
  } const cases[] = {
      {{"rate", "--velocity", "fast"}, "--velocity"},
      {{"rate", "--velocity", "-1"}, "--velocity"},
      {{"rate", "--velocity"}, "--velocity"},
      {{"rate", "--volume", "1", "--velocity", "2"}, "--volume"},
      {{"rate", "--units", "kelvin"}, "--units"},
      {{"rate", "--bogus"}, "--bogus"},
      {{"rate", "--json", "--csv"}, "--csv"},
      {{"sweep", "--top", "0"}, "--top"},
      {{"steam", "--t", "1,5"}, "--t"},
      {{"psychro", "--pair", "6", "--p", "101", "--a", "1", "--b", "1"}, "--pair"},
      {{"nosuch"}, "nosuch"},
  };
  for (const TCase& c : cases) {
    const TRun r = CliRun(c.Args);
    EXPECT_EQ(r.Code, kExitBadArgs) << c.Named;
    EXPECT_TRUE(r.Out.empty()) << c.Named;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_NE(r.Err.find(c.Named), std::string::npos) << r.Err;
  }
}

} // namespace
} // namespace vapra::cli::test
