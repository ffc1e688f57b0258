// Photographs the real program for the guide: the main window with the example
// competitions on each tab, and every dialog the guide shows, opened through
// its menu command as a director opens it. Run by `make doc`
// (scripts/anleitung-bilder) on the offscreen platform, so a changed window
// gives a changed picture.
//
// Usage: anleitung-bilder OUTPUT_FOLDER EXAMPLES_FOLDER

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include "anleitung.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "welcomewindow.h"

namespace {

QString ausgabe;
QString beispiele;
int fehler = 0;

void Speichern(QWidget* w, const QString& name) {
  QApplication::processEvents();
  const QString datei = QDir(ausgabe).filePath(name + QStringLiteral(".png"));
  if (!w->grab().save(datei)) {
    std::fprintf(stderr, "anleitung-bilder: %s not written\n", qPrintable(datei));
    ++fehler;
    return;
  }
  std::printf("%s\n", qPrintable(datei));
}

// The top-level window that appeared besides the ones already there.
QWidget* NeuesFenster(const QList<QWidget*>& vorher) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !vorher.contains(w) && !qobject_cast<QMenu*>(w)) return w;
  return nullptr;
}

// Runs a menu command and photographs the window it opens, then closes it.
void Fenster(QAction* aktion, const QString& name, QSize groesse = {},
             const std::function<void(QWidget*)>& vorbereiten = {}) {
  if (!aktion || !aktion->isEnabled()) {
    std::fprintf(stderr, "anleitung-bilder: command for %s not available\n", qPrintable(name));
    ++fehler;
    return;
  }
  QList<QWidget*> vorher;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) vorher << w;
  bool fertig = false;
  auto* suche = new QTimer;
  QElapsedTimer uhr;
  uhr.start();
  QObject::connect(suche, &QTimer::timeout, [&, suche] {
    QWidget* w = NeuesFenster(vorher);
    if (!w && uhr.elapsed() < 5000) return;
    suche->stop();
    fertig = true;
    if (!w) {
      std::fprintf(stderr, "anleitung-bilder: no window for %s\n", qPrintable(name));
      ++fehler;
      return;
    }
    if (groesse.isValid()) w->resize(groesse);
    if (vorbereiten) vorbereiten(w);
    Speichern(w, name);
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  });
  suche->start(50);
  aktion->trigger();
  while (!fertig)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  delete suche;
  QApplication::processEvents();
}

void Hauptfenster(TMainForm& m, int tab, const QString& name) {
  m.MainTabControl->setCurrentIndex(tab);
  Speichern(&m, name);
}

void Oeffnen(TMainForm& m, const QString& datei) {
  if (WettbewerbType* w = GetAktWettPtr()) w->modified = false;
  m.WettbewerbAufbauen(QDir(beispiele).filePath(datei).toStdU16String());
  m.WettbewerbNeuBerechnen();
  QApplication::processEvents();
}

// Answers yes, for the one step that removes a pilot to show the history.
class JaAntwort : public platform::StderrMessages {
public:
  platform::Answer Question(const std::u16string&, const std::u16string&, bool,
                            platform::Answer) override {
    return platform::Answer::Yes;
  }
};

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir heim;
  // A user of our own: no settings, recent files or recovery copies of the
  // person who runs it end up in the pictures.
  qputenv("HOME", heim.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", heim.filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_HOME", heim.filePath(QStringLiteral("data")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Aviscor"));
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: anleitung-bilder OUTPUT_FOLDER EXAMPLES_FOLDER\n");
    return 1;
  }
  ausgabe = args[1];
  beispiele = args[2];
  QDir().mkpath(ausgabe);
  platform::SetMessages(std::make_unique<platform::StderrMessages>());

  {
    TMainForm m({QDir(beispiele).filePath(QStringLiteral("beispiel.wtb"))});
    TWelcomeWindowForm willkommen(&m);
    willkommen.Timer1->stop();
    willkommen.show();
    Speichern(&willkommen, QStringLiteral("willkommen"));
    for (int i = 0; i < 3; ++i)
      willkommen.Timer1Timer();
    m.resize(1280, 800);
    m.WettbewerbNeuBerechnen();
    QApplication::processEvents();

    Hauptfenster(m, TAB_TEILNEHMER, QStringLiteral("teilnehmer"));
    // The first preliminary round, as on the morning of the contest.
    if (m.DurchgangItem[0]) m.DurchgangItem[0]->trigger();
    QApplication::processEvents();
    Hauptfenster(m, TAB_STARTREIHENFOLGE, QStringLiteral("startreihenfolge"));
    Hauptfenster(m, TAB_WERTUNG, QStringLiteral("wertung"));
    Hauptfenster(m, TAB_ERGEBNIS, QStringLiteral("ergebnis"));
    Hauptfenster(m, TAB_MANNSCHAFT, QStringLiteral("mannschaft"));

    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    Fenster(m.WettbewerbsoptionenItem, QStringLiteral("wettbewerb-neu"));
    Fenster(m.MeldeportalImportItem, QStringLiteral("csv-import"));
    Fenster(m.StandardverfahrenItem, QStringLiteral("auslosung"));
    Fenster(m.StrafpunkteItem, QStringLiteral("strafpunkte"));
    Fenster(m.ErgebnislisteDruckenItem, QStringLiteral("druckvorschau"), QSize(1100, 800));
    Fenster(m.HtmlErgebnisseItem, QStringLiteral("html-export"));
    Fenster(m.CsvExportItem, QStringLiteral("csv-export"));
    Fenster(m.VerzeichnisseItem, QStringLiteral("verzeichnisse"));
    Fenster(m.FunctionParalleleSicherung, QStringLiteral("parallele-sicherung"));
    Fenster(m.InfoItem, QStringLiteral("info"));
    Fenster(m.StartzettelDruckenItem, QStringLiteral("startzettel"), QSize(1100, 800));
    Fenster(m.EtikettDruckenItem, QStringLiteral("etikett"));
    Fenster(m.KanalstatistikItem, QStringLiteral("kanalstatistik"));
    Fenster(m.LiveErgebnisseItem, QStringLiteral("live-ergebnisse"));
    Fenster(m.StammdatenItem, QStringLiteral("stammdaten"));
    Fenster(m.TeamwertungItem, QStringLiteral("teamwertung"));

    // A competition with a refly group in its first round.
    Oeffnen(m, QStringLiteral("f3j.wtb"));
    if (m.DurchgangItem[0]) m.DurchgangItem[0]->trigger();
    QApplication::processEvents();
    Hauptfenster(m, TAB_REFLY, QStringLiteral("refly"));
    Fenster(m.ReflygruppeItem, QStringLiteral("reflygruppe"));

    // A pilot removed and the change history that takes it back.
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    platform::SetMessages(std::make_unique<JaAntwort>());
    if (m.TeilnehmerEntfernenItem) m.TeilnehmerEntfernenItem->trigger();
    platform::SetMessages(std::make_unique<platform::StderrMessages>());
    QApplication::processEvents();
    Fenster(m.AenderungsverlaufItem, QStringLiteral("aenderungsverlauf"), QSize(640, 360));
    if (m.RueckgaengigItem) m.RueckgaengigItem->trigger();
    QApplication::processEvents();

    Fenster(m.AnleitungItem, QStringLiteral("anleitung"), QSize(900, 640));
    if (WettbewerbType* w = GetAktWettPtr()) w->modified = false;
  }
  platform::SetMessages(nullptr);
  return fehler ? 1 : 0;
}
