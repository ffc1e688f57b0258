/*
 * Builds each message box on the stack, runs it modally and returns once the user has answered.
 * Notice and Warning share one helper and differ only in the icon. Question builds its own box,
 * because it needs the pointers of its buttons to tell which one was clicked. An empty title is
 * replaced by the program's name in both paths.
 */
#include "qtmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString Text(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

QString TitelOderProgramm(const std::u16string& title) {
  return title.empty() ? QStringLiteral("Aviscor") : Text(title);
}

void Zeige(QMessageBox::Icon icon, const std::u16string& title, const std::u16string& text) {
  QMessageBox box(icon, TitelOderProgramm(title), Text(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

} // namespace

void TQtMessages::Notice(const std::u16string& title, const std::u16string& text) {
  Zeige(QMessageBox::Information, title, text);
}

void TQtMessages::Warning(const std::u16string& title, const std::u16string& text) {
  Zeige(QMessageBox::Warning, title, text);
}

platform::Answer TQtMessages::Question(const std::u16string& title, const std::u16string& text,
                                       bool withCancel, platform::Answer defaultAnswer) {
  // NoButton keeps Qt from adding standard buttons, so only the German ones added below appear.
  QMessageBox box(QMessageBox::Question, TitelOderProgramm(title), Text(text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  QPushButton* abbrechen =
      withCancel ? box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole) : nullptr;
  switch (defaultAnswer) {
  case platform::Answer::Yes:
    box.setDefaultButton(ja);
    break;
  case platform::Answer::No:
    box.setDefaultButton(nein);
    break;
  case platform::Answer::Cancel:
    // A cancel default without withCancel sets no default button, as abbrechen is null then.
    if (abbrechen) box.setDefaultButton(abbrechen);
    break;
  }
  // Escape or closing the box answers cancel where it is offered, else no.
  box.setEscapeButton(abbrechen ? abbrechen : nein);
  box.exec();
  if (box.clickedButton() == ja) return platform::Answer::Yes;
  if (abbrechen && box.clickedButton() == abbrechen) return platform::Answer::Cancel;
  // Whatever is neither yes nor an offered cancel counts as no.
  return platform::Answer::No;
}
