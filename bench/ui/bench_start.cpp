// The program's start as a director sees it: from creating the windows (what
// the program does right after the application object exists) to the first
// paint of the main window with the example competition loaded. The staged
// start runs through the real event loop, so any wait between its stages
// shows up here.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "benchstart.h"
#include "bilder.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "qtuebersetzung.h"
#include "welcomewindow.h"

namespace {

// Ends the event loop at the main window's first paint.
class ErstesBild : public QObject {
public:
  explicit ErstesBild(QEventLoop& Schleife) : schleife_(Schleife) {}
  bool gemalt = false;

protected:
  bool eventFilter(QObject* Objekt, QEvent* Ereignis) override {
    if (Ereignis->type() == QEvent::Paint && !gemalt) {
      gemalt = true;
      // After this paint is done, not in the middle of it.
      QTimer::singleShot(0, &schleife_, &QEventLoop::quit);
    }
    return QObject::eventFilter(Objekt, Ereignis);
  }

private:
  QEventLoop& schleife_;
};

void StartBisZumErstenBild(benchmark::State& state) {
  const QString beispiel = QStringLiteral(AVISCOR_BEISPIEL_WTB);
  for (auto _ : state) {
    QElapsedTimer uhr;
    uhr.start();
    {
      TMainForm m({beispiel});
      TWelcomeWindowForm w(&m);
      QEventLoop schleife;
      ErstesBild waechter(schleife);
      m.installEventFilter(&waechter);
      // Never longer than a minute, even if the start hangs.
      QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
      w.show();
      schleife.exec();
      state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
      if (!waechter.gemalt) {
        state.SkipWithError("main window never painted");
        break;
      }
      m.removeEventFilter(&waechter);
      GetAktWettPtr()->modified = false;
    }
    QApplication::processEvents();
  }
}
BENCHMARK(StartBisZumErstenBild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole launch as the desktop does it: a new process (loading the
// libraries, the application object, Qt's German texts, the icon) until the
// main window's first paint. The process is this benchmark program itself,
// started with START_EINMAL; it ends at that paint.
void ProzessStartBisZumErstenBild(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer uhr;
    uhr.start();
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(START_EINMAL)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      state.SkipWithError("start did not reach the first paint");
      break;
    }
    state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(ProzessStartBisZumErstenBild)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int StartEinmal(QApplication& App) {
  // What the program's main() does before its event loop.
  QtDeutschLaden(App);
  QApplication::setWindowIcon(ProgrammIcon());
  QApplication::setQuitOnLastWindowClosed(false);
  TMainForm m({QStringLiteral(AVISCOR_BEISPIEL_WTB)});
  TWelcomeWindowForm w(&m);
  QEventLoop schleife;
  ErstesBild waechter(schleife);
  m.installEventFilter(&waechter);
  QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
  w.show();
  schleife.exec();
  GetAktWettPtr()->modified = false;
  return waechter.gemalt ? 0 : 1;
}
