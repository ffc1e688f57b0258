#include <QApplication>

#include <memory>

#include "bilder.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "qtmessages.h"
#include "qtuebersetzung.h"
#include "welcomewindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Aviscor"));
  QtDeutschLaden(app);
  QApplication::setWindowIcon(ProgrammIcon());
  // The program ends when the main window has torn its competition down, not
  // when the welcome window hides.
  QApplication::setQuitOnLastWindowClosed(false);
  platform::SetMessages(std::make_unique<TQtMessages>());

  QStringList argumente = QApplication::arguments();
  argumente.removeFirst();
  // The welcome window comes first: it is the program's first window.
  TWelcomeWindowForm welcome(nullptr);
  auto mainForm = std::make_unique<TMainForm>(argumente);
  welcome.SetMainForm(mainForm.get());
  QObject::connect(mainForm.get(), &TMainForm::ProgrammBeenden, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  welcome.show();
  const int ergebnis = QApplication::exec();
  platform::SetMessages(nullptr);
  return ergebnis;
}
