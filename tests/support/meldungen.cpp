/*
 * Routes each message of the core into one sink function, as title, text and kind, and answers
 * questions from a queue that the test owns. Installing a recorder makes it the receiver of
 * messages until the owning object dies, so the lists it writes to must outlive it.
 */
#include "support/meldungen.h"

namespace testsupport {

// The address of eigene_ is only stored here and first used when a message arrives, by which time
// the list is constructed.
MeldungsRekorder::MeldungsRekorder() : MeldungsRekorder(&eigene_) {}

MeldungsRekorder::MeldungsRekorder(std::vector<Meldung>* Liste,
                                   std::vector<platform::Answer>* Antworten)
    : MeldungsRekorder([Liste](const Meldung& m) { Liste->push_back(m); }, Antworten) {}

MeldungsRekorder::MeldungsRekorder(Ziel Senke, std::vector<platform::Answer>* Antworten)
    : ziel_(std::move(Senke)), antworten_(Antworten) {}

void MeldungsRekorder::Notice(const std::u16string& Titel, const std::u16string& Text) {
  ziel_({Titel, Text, Meldung::Art::Hinweis});
}

void MeldungsRekorder::Warning(const std::u16string& Titel, const std::u16string& Text) {
  ziel_({Titel, Text, Meldung::Art::Warnung});
}

platform::Answer MeldungsRekorder::Question(const std::u16string& Titel, const std::u16string& Text,
                                            bool, platform::Answer Standard) {
  ziel_({Titel, Text, Meldung::Art::Frage});
  if (!antworten_ || antworten_->empty()) return immer_.value_or(Standard);
  const platform::Answer a = antworten_->front();
  // Each queued answer serves one question: two entries answer two questions, and a third falls
  // back to the line above.
  antworten_->erase(antworten_->begin());
  return a;
}

MeldungenAufzeichnen::MeldungenAufzeichnen() {
  platform::SetMessages(std::make_unique<MeldungsRekorder>(&Liste, &Antworten));
}

MeldungenAufzeichnen::~MeldungenAufzeichnen() {
  // This body runs before the members are destroyed, so the recorder is replaced while Liste and
  // Antworten still exist.
  platform::SetMessages(nullptr);
}

std::vector<std::u16string> MeldungenAufzeichnen::Texte() const {
  std::vector<std::u16string> t;
  for (const Meldung& m : Liste)
    t.push_back(m.Text);
  return t;
}

} // namespace testsupport
