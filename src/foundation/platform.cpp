/*
 * Supplies the default clock, random source, message output and desktop folders, and holds the one
 * set of services currently in use. The Get functions hand out references into that set; the Set
 * functions replace an entry, which destroys the previous service and ends the validity of
 * references to it. Folder lookups start with an environment variable, go through user-dirs.dirs
 * for documents and downloads, and end at a fixed folder under the home directory.
 */
#include "foundation/platform.h"

#include "foundation/codec.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

LocalDateTime FromTimeT(std::time_t t, int ms) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

std::filesystem::path EnvPath(const char* name) {
  const char* v = std::getenv(name);
  // Relative and empty values count as unset, so callers fall through to their next choice.
  if (v && *v == '/') return v;
  return {};
}

// Reads one XDG_<NAME>_DIR entry of ~/.config/user-dirs.dirs ("$HOME/Dokumente").
std::filesystem::path UserDir(const Desktop& d, const std::string& key) {
  std::ifstream in(d.ConfigDir() / "user-dirs.dirs");
  std::string line;
  const std::string prefix = "XDG_" + key + "_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string v = line.substr(prefix.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // relative_path drops the leading slash, since joining an absolute path would discard the home
    // folder: "$HOME/Dokumente" becomes the home folder plus Dokumente.
    if (v.rfind("$HOME", 0) == 0) return d.HomeDir() / std::filesystem::path(v.substr(5)).relative_path();
    // Other relative values are skipped, and the search goes on with the next line.
    if (!v.empty() && v.front() == '/') return v;
  }
  return {};
}

struct Services {
  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  std::unique_ptr<RandomSource> random = std::make_unique<StdRandom>();
  std::unique_ptr<Messages> messages = std::make_unique<StderrMessages>();
  std::unique_ptr<Desktop> desktop = std::make_unique<Desktop>();
};

// Built on first use, so the services are ready even when another static object asks for them
// during startup.
Services& S() {
  static Services services;
  return services;
}

} // namespace

std::optional<LocalDateTime> Clock::FileModified(const std::filesystem::path& file) const {
  struct stat st{};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FromTimeT(st.st_mtime, static_cast<int>(st.st_mtim.tv_nsec / 1000000));
}

LocalDateTime SystemClock::Now() const {
  // One reading feeds both the seconds and the milliseconds, so they belong to the same instant.
  const auto now = std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return FromTimeT(std::chrono::system_clock::to_time_t(now), static_cast<int>(ms));
}

StdRandom::StdRandom()
    : state_(static_cast<std::uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

StdRandom::StdRandom(std::uint64_t seed) : state_(seed) {}

void StdRandom::Seed(std::uint64_t seed) { state_ = seed; }

double StdRandom::Next() {
  // splitmix64: small, fast, and the same sequence on every machine for a seed.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power
  // -53, so the largest result stays just below 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void StderrMessages::Notice(const std::u16string& title, const std::u16string& text) {
  std::cerr << U16ToUtf8(title) << ": " << U16ToUtf8(text) << '\n';
}

void StderrMessages::Warning(const std::u16string& title, const std::u16string& text) {
  std::cerr << U16ToUtf8(title) << ": " << U16ToUtf8(text) << '\n';
}

Answer StderrMessages::Question(const std::u16string& title, const std::u16string& text, bool,
                                Answer defaultAnswer) {
  // Reads no input, so it never waits for a user; the cancel flag has no influence.
  std::cerr << U16ToUtf8(title) << ": " << U16ToUtf8(text) << '\n';
  return defaultAnswer;
}

std::filesystem::path Desktop::HomeDir() const {
  auto home = EnvPath("HOME");
  return home.empty() ? std::filesystem::path("/tmp") : home;
}

std::filesystem::path Desktop::ConfigDir() const {
  auto p = EnvPath("XDG_CONFIG_HOME");
  return p.empty() ? HomeDir() / ".config" : p;
}

std::filesystem::path Desktop::DataDir() const {
  auto p = EnvPath("XDG_DATA_HOME");
  return p.empty() ? HomeDir() / ".local" / "share" : p;
}

std::filesystem::path Desktop::DocumentsDir() const {
  auto p = EnvPath("XDG_DOCUMENTS_DIR");
  if (p.empty()) p = UserDir(*this, "DOCUMENTS");
  return p.empty() ? HomeDir() / "Documents" : p;
}

std::filesystem::path Desktop::DownloadDir() const {
  auto p = EnvPath("XDG_DOWNLOAD_DIR");
  if (p.empty()) p = UserDir(*this, "DOWNLOAD");
  return p.empty() ? HomeDir() / "Downloads" : p;
}

bool Desktop::OpenFile(const std::filesystem::path& file) const {
  const std::string arg = file.string();
  char prog[] = "xdg-open";
  // The list must end with a null pointer, and arg has to outlive the spawn call because only its
  // pointer is passed.
  char* argv[] = {prog, const_cast<char*>(arg.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the file to the browser and returns at once.
  int status = 0;
  // Waiting collects the exit status and leaves no zombie process behind.
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Clock& GetClock() { return *S().clock; }
RandomSource& GetRandom() { return *S().random; }
Messages& GetMessages() { return *S().messages; }
Desktop& GetDesktop() { return *S().desktop; }

void SetClock(std::unique_ptr<Clock> clock) {
  S().clock = clock ? std::move(clock) : std::make_unique<SystemClock>();
}
void SetRandom(std::unique_ptr<RandomSource> random) {
  // Null builds a new StdRandom seeded from the steady clock, so an earlier seed is lost.
  S().random = random ? std::move(random) : std::make_unique<StdRandom>();
}
void SetMessages(std::unique_ptr<Messages> messages) {
  S().messages = messages ? std::move(messages) : std::make_unique<StderrMessages>();
}
void SetDesktop(std::unique_ptr<Desktop> desktop) {
  S().desktop = desktop ? std::move(desktop) : std::make_unique<Desktop>();
}

} // namespace platform
