#pragma once

// A private world for the tests of the desktop program: a temporary home with
// its own settings, data and documents folders (set before anything reads
// them), a fixed clock, a recorder of the messages the core shows, generated
// competition files, and helpers that answer the program's windows.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/aenderungsverlauf.h"
#include "persistence/demowettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/sichern.h"
#include "rounds/reflynewround.h"
#include "speichernabfrage.h"
#include "stringgridview.h"
#include "support/meldungen.h"
#include "support/uhr.h"

namespace uitest {

struct Meldung {
  QString Titel;
  QString Text;
};

inline std::vector<Meldung>& Meldungen() {
  static std::vector<Meldung> m;
  return m;
}

inline std::unique_ptr<platform::Messages> Rekorder() {
  return std::make_unique<testsupport::MeldungsRekorder>([](const testsupport::Meldung& m) {
    Meldungen().push_back({QString::fromStdU16String(m.Titel), QString::fromStdU16String(m.Text)});
  });
}

inline QTemporaryDir& Wurzel() {
  static QTemporaryDir dir;
  return dir;
}

inline QString Pfad(const QString& rel) {
  return Wurzel().filePath(rel);
}

// Points the user's folders into the temporary home. Must run before the
// application object exists.
inline void UmgebungEinrichten() {
  QDir().mkpath(Pfad(QStringLiteral("home/Dokumente")));
  QDir().mkpath(Pfad(QStringLiteral("config")));
  QDir().mkpath(Pfad(QStringLiteral("data")));
  QDir().mkpath(Pfad(QStringLiteral("dateien")));
  qputenv("HOME", Pfad(QStringLiteral("home")).toUtf8());
  qputenv("XDG_CONFIG_HOME", Pfad(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_HOME", Pfad(QStringLiteral("data")).toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", Pfad(QStringLiteral("home/Dokumente")).toUtf8());
  qputenv("XDG_DOWNLOAD_DIR", Pfad(QStringLiteral("home/Downloads")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", Pfad(QStringLiteral("laufzeit")).toUtf8());
  QDir().mkpath(Pfad(QStringLiteral("laufzeit")));
  QFile::setPermissions(Pfad(QStringLiteral("laufzeit")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  platform::SetMessages(Rekorder());
  // Today is 15 December 2026 for every test.
  platform::SetClock(
      std::make_unique<testsupport::FesteUhr>(platform::LocalDateTime{2026, 12, 15, 10, 30, 0, 0}));
}

// Answers still waiting for a prompt.
inline QObject& Antwortgeber() {
  static QObject* o = new QObject;
  return *o;
}

// Forgets every setting and file of the previous test.
inline void Zuruecksetzen() {
  // An answer meant for a prompt that never came must not answer the next test's.
  qDeleteAll(Antwortgeber().findChildren<QTimer*>());
  for (const char* ordner : {"config", "data", "dateien", "home/Dokumente"}) {
    QDir d(Pfad(QString::fromLatin1(ordner)));
    d.removeRecursively();
    QDir().mkpath(d.path());
  }
  Meldungen().clear();
  TDataWettbewerbForm::Done(TDataWettbewerbForm::WettbewerbRootPtr);
}

inline u16 U(const QString& s) {
  return s.toStdU16String();
}

// Writes a generated competition to dateien/<Name>; its full path.
inline QString WettbewerbDatei(const QString& Name, const QString& WettName, int Piloten = 12,
                               int Format = 3, bool Wertungen = false, int Mannschaften = 0) {
  DemoOptionen o;
  o.Piloten = Piloten;
  o.Wertungen = Wertungen;
  o.Mannschaften = Mannschaften;
  o.Name = U(WettName);
  o.Seed = 7;
  std::unique_ptr<WettbewerbType> w = DemoWettbewerb(o);
  const QString pfad = Pfad(QStringLiteral("dateien/") + Name);
  if (!w || !SaveWettbewerbForm().DatenWettbewerbSave(w.get(), U(pfad), Format)) return {};
  return pfad;
}

inline QByteArray Inhalt(const QString& Datei) {
  QFile f(Datei);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void Schreiben(const QString& Datei, const QByteArray& Bytes) {
  QFile f(Datei);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(Bytes);
}

// Answers the next save prompt with the button Knopf picks as soon as the
// prompt is up; *Gezeigt (when given) counts the prompts answered.
inline void SpeichernAbfrageBeantworten(std::function<QPushButton*(TSpeichernAbfrageForm*)> Knopf,
                                        int* Gezeigt = nullptr) {
  auto* timer = new QTimer(&Antwortgeber());
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, Knopf, Gezeigt] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* f = qobject_cast<TSpeichernAbfrageForm*>(w);
      if (!f || !f->isVisible() || f->Status != SPEICHERN_WARTEN) continue;
      timer->stop();
      timer->deleteLater();
      if (Gezeigt) ++*Gezeigt;
      QTest::mouseClick(Knopf(f), Qt::LeftButton);
      return;
    }
  });
  timer->start();
}

// Saves the window as a picture when AVISCOR_BILDER names a folder.
inline void Bild(QWidget* w, const QString& Name) {
  const QByteArray ordner = qgetenv("AVISCOR_BILDER");
  if (ordner.isEmpty()) return;
  w->grab().save(QString::fromUtf8(ordner) + QLatin1Char('/') + Name + QStringLiteral(".png"));
}

// Undo of the last step gives exactly the state Vorher, redo the state it
// undid; Name is the step's name.
inline void RueckgaengigUndWieder(TMainForm& m, const std::string& Vorher, const u16& Name) {
  const std::string nachher = TAenderungsverlauf::Stand(GetAktWettPtr());
  QVERIFY(nachher != Vorher);
  QCOMPARE(QString::fromStdU16String(m.Verlauf.RueckgaengigName()),
           QString::fromStdU16String(Name));
  QVERIFY(m.Rueckgaengig());
  QVERIFY(TAenderungsverlauf::Stand(GetAktWettPtr()) == Vorher);
  QVERIFY(m.Wiederherstellen());
  QVERIFY(TAenderungsverlauf::Stand(GetAktWettPtr()) == nachher);
}

// Where the start matrix shows the pilot in the round; null when it does not.
inline QPoint StartMatrixPunkt(StringGridView* g, int Runde, const TeilnehmerType* t) {
  for (int r = 1; r < g->RowCount(); ++r)
    if (TReflyDataLinkForm::GetStartMatrixZelle(GetAktWettPtr(), Runde, r).TeilnehmerPtr == t)
      return g->visualRect(g->Modell()->index(r - 1, Runde)).center();
  return {};
}

// The mouse moved with the left button held, as a drag does.
inline QMouseEvent Bewegung(QWidget* Ziel, QPoint Pos) {
  return QMouseEvent(QEvent::MouseMove, Pos, Ziel->mapToGlobal(Pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
}

} // namespace uitest

// A Qt Test main that prepares the private home before the application exists.
#define AVISCOR_UI_TEST_MAIN(Klasse)                                                               \
  int main(int argc, char** argv) {                                                                \
    uitest::UmgebungEinrichten();                                                                  \
    QApplication app(argc, argv);                                                                  \
    Klasse test;                                                                                   \
    const int rc = QTest::qExec(&test, argc, argv);                                                \
    platform::SetMessages(nullptr);                                                                \
    platform::SetClock(nullptr);                                                                   \
    return rc;                                                                                     \
  }
