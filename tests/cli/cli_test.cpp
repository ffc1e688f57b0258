/*
 * Checks that help and version exit with 0, and that an unknown option exits with 1 and leaves a
 * message on standard error.
 */
#include "clitest.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/version.h"

TEST(Cli, HelpVersionAndUsageErrors) {
  std::string out, err;
  EXPECT_EQ(AufrufCli({"--help"}, out, err), 0);
  EXPECT_NE(out.find("aviscor-cli"), std::string::npos);
  EXPECT_EQ(AufrufCli({"--version"}, out, err), 0);
  EXPECT_EQ(out, std::string("aviscor-cli ") + AVISCOR_VERSION_TEXT + "\n");
  EXPECT_EQ(AufrufCli({"--no-such-option"}, out, err), 1);
  EXPECT_FALSE(err.empty());
}
