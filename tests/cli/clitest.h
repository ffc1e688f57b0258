#pragma once

#include "commands.h"

#include "foundation/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Runs aviscor-cli in-process with the given arguments; returns the exit code
// and leaves standard output and standard error in out and err.
inline int AufrufCli(std::vector<std::string> args, std::string& out, std::string& err) {
  args.insert(args.begin(), "aviscor-cli");
  std::ostringstream o, e;
  const int rc = RunCli(args, o, e);
  out = o.str();
  err = e.str();
  return rc;
}

// A test with its own temporary folder standing in for the user's home, so
// commands that write files or settings never touch the real ones.
class CliOrdnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "aviscor-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    dir_ = muster;
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir_));
  }
  void TearDown() override {
    platform::SetDesktop(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  int Cli(std::vector<std::string> args) { return AufrufCli(std::move(args), out_, err_); }
  std::string P(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  std::string out_, err_;
};
