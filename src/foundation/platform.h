#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The seam between the core and the machine it runs on. The core never asks the
// window system, the clock, a random source or the desktop directly: it asks the
// services installed here. The program (UI or CLI) installs its own at start;
// tests install fakes. Every service has a working default, so the core runs
// even when nobody installed anything.
namespace platform {

// A local calendar time, broken down.
struct LocalDateTime {
  int Year = 1970;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

class Clock {
public:
  virtual ~Clock() = default;
  // The current local date and time.
  virtual LocalDateTime Now() const = 0;
  // A file's modification time in local time; absent when it cannot be read.
  virtual std::optional<LocalDateTime> FileModified(const std::filesystem::path& file) const;
};

// Uniform pseudo-random numbers in [0, 1). Seeded from the clock unless a
// caller (a test, `--seed`) seeds it for a reproducible run.
class RandomSource {
public:
  virtual ~RandomSource() = default;
  virtual double Next() = 0;
  virtual void Seed(std::uint64_t seed) = 0;
};

enum class Answer { Yes, No, Cancel };

// Messages to the user. The UI shows message boxes, the CLI writes to stderr
// and takes the default answer, tests record what was said.
class Messages {
public:
  virtual ~Messages() = default;
  virtual void Notice(const std::u16string& title, const std::u16string& text) = 0;
  virtual void Warning(const std::u16string& title, const std::u16string& text) = 0;
  // A yes/no question (with cancel when `withCancel`); `defaultAnswer` is what a
  // front end without a user answers.
  virtual Answer Question(const std::u16string& title, const std::u16string& text, bool withCancel,
                          Answer defaultAnswer) = 0;
};

// The user's folders and the desktop's services (XDG on Linux).
class Desktop {
public:
  virtual ~Desktop() = default;
  virtual std::filesystem::path HomeDir() const;
  virtual std::filesystem::path ConfigDir() const;    // $XDG_CONFIG_HOME or ~/.config
  virtual std::filesystem::path DataDir() const;      // $XDG_DATA_HOME or ~/.local/share
  virtual std::filesystem::path DocumentsDir() const; // XDG documents folder
  virtual std::filesystem::path DownloadDir() const;  // XDG download folder
  // Opens a file with the user's default program (a browser for HTML pages).
  // The path goes to the opener as one argument, never through a shell.
  virtual bool OpenFile(const std::filesystem::path& file) const;
};

Clock& GetClock();
RandomSource& GetRandom();
Messages& GetMessages();
Desktop& GetDesktop();

// Install a service; passing null restores the default.
void SetClock(std::unique_ptr<Clock> clock);
void SetRandom(std::unique_ptr<RandomSource> random);
void SetMessages(std::unique_ptr<Messages> messages);
void SetDesktop(std::unique_ptr<Desktop> desktop);

// The defaults, usable as bases for fakes.
class SystemClock : public Clock {
public:
  LocalDateTime Now() const override;
};

class StdRandom : public RandomSource {
public:
  StdRandom();
  explicit StdRandom(std::uint64_t seed);
  double Next() override;
  void Seed(std::uint64_t seed) override;

private:
  std::uint64_t state_;
};

// Every user folder inside one root folder: <root>/home (with Dokumente and
// Downloads inside), <root>/config and <root>/data. Keeps tests, fuzzing and
// benchmarks away from the user's own settings and files.
class FolderDesktop : public Desktop {
public:
  explicit FolderDesktop(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path HomeDir() const override { return root_ / "home"; }
  std::filesystem::path ConfigDir() const override { return root_ / "config"; }
  std::filesystem::path DataDir() const override { return root_ / "data"; }
  std::filesystem::path DocumentsDir() const override { return HomeDir() / "Dokumente"; }
  std::filesystem::path DownloadDir() const override { return HomeDir() / "Downloads"; }

private:
  std::filesystem::path root_;
};

// Writes to stderr and answers with the default.
class StderrMessages : public Messages {
public:
  void Notice(const std::u16string& title, const std::u16string& text) override;
  void Warning(const std::u16string& title, const std::u16string& text) override;
  Answer Question(const std::u16string& title, const std::u16string& text, bool withCancel,
                  Answer defaultAnswer) override;
};

} // namespace platform
