#pragma once

// The one stand-in for the user in tests: it writes down every notice,
// warning and question the core gives and answers questions from a queue the
// test fills, or with their default answer.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/platform.h"

namespace testsupport {

struct Meldung {
  enum class Art { Hinweis, Warnung, Frage };
  std::u16string Titel;
  std::u16string Text;
  Art Typ = Art::Hinweis;
};

class MeldungsRekorder : public platform::Messages {
public:
  // Where a message goes; lets a test keep them in the form its checks read.
  using Ziel = std::function<void(const Meldung&)>;

  // Keeps the messages to itself (for tests that only need the core quiet).
  MeldungsRekorder();
  MeldungsRekorder(const MeldungsRekorder&) = delete;
  MeldungsRekorder& operator=(const MeldungsRekorder&) = delete;
  explicit MeldungsRekorder(std::vector<Meldung>* Liste,
                            std::vector<platform::Answer>* Antworten = nullptr);
  explicit MeldungsRekorder(Ziel Senke, std::vector<platform::Answer>* Antworten = nullptr);

  void Notice(const std::u16string& Titel, const std::u16string& Text) override;
  void Warning(const std::u16string& Titel, const std::u16string& Text) override;
  // Takes the first waiting answer; without one the question gets the answer
  // set by ImmerAntworten, else its default.
  platform::Answer Question(const std::u16string& Titel, const std::u16string& Text, bool,
                            platform::Answer Standard) override;
  // For tests that walk through every question the same way.
  void ImmerAntworten(platform::Answer Antwort) { immer_ = Antwort; }

private:
  std::vector<Meldung> eigene_;
  Ziel ziel_;
  std::vector<platform::Answer>* antworten_ = nullptr;
  std::optional<platform::Answer> immer_;
};

// Installs a recorder while it lives and gives the core's messages back.
class MeldungenAufzeichnen {
public:
  MeldungenAufzeichnen();
  ~MeldungenAufzeichnen();
  MeldungenAufzeichnen(const MeldungenAufzeichnen&) = delete;
  MeldungenAufzeichnen& operator=(const MeldungenAufzeichnen&) = delete;

  // The texts said so far, in order.
  std::vector<std::u16string> Texte() const;

  std::vector<Meldung> Liste;
  std::vector<platform::Answer> Antworten;
};

} // namespace testsupport
