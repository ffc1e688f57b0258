#include "commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
int RunTool(std::vector<std::string> args, std::string& out, std::string& err) {
  args.insert(args.begin(), "aviscor-cli");
  std::ostringstream o, e;
  int rc = RunCli(args, o, e);
  out = o.str();
  err = e.str();
  return rc;
}
} // namespace

TEST(Cli, HelpVersionAndUsageErrors) {
  std::string out, err;
  EXPECT_EQ(RunTool({"--help"}, out, err), 0);
  EXPECT_NE(out.find("aviscor-cli"), std::string::npos);
  EXPECT_EQ(RunTool({"--version"}, out, err), 0);
  EXPECT_EQ(out.rfind("aviscor-cli ", 0), 0u);
  EXPECT_EQ(RunTool({"--no-such-option"}, out, err), 1);
  EXPECT_FALSE(err.empty());
}
