#pragma once

// Shared pieces of the grid tests: a current competition, a stand-in for the
// main window's recalculation, and typing into a grid as a user does.

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "stringgridview.h"
#include "support/meldungen.h"
#include "support/wettbewerb.h"

namespace gridtest {

inline QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

// What the core told the user.
inline std::vector<QString>& Meldungen() {
  // One list for the whole program, created on first use. It keeps growing until a caller clears
  // it through the returned reference.
  static std::vector<QString> m;
  return m;
}

// Answers to the next questions, in turn; without one a question gets its
// default answer.
inline std::vector<platform::Answer>& Antworten() {
  static std::vector<platform::Answer> a;
  return a;
}

// The core's messages land in Meldungen(), questions take Antworten().
inline std::unique_ptr<platform::Messages> MeldungsRekorder() {
  return std::make_unique<testsupport::MeldungsRekorder>(
      [](const testsupport::Meldung& m) { Meldungen().push_back(Q(m.Text)); }, &Antworten());
}

// Makes a fresh competition the current one, with the named catalogue rule.
inline WettbewerbType* NeuerWettbewerb(const char16_t* Regel = nullptr) {
  return (Regel ? testsupport::Wettbewerb(Regel) : testsupport::Wettbewerb()).AlsAktueller();
}

inline TeilnehmerType* Pilot(WettbewerbType& w, int Nr, const char16_t* Nachname, int Gruppe,
                             int Slot) {
  TeilnehmerType* t = testsupport::NeuerPilot(w, Nr, Nachname);
  t->Verein = u"MFC";
  t->Gruppe.fill(Gruppe);
  t->Startplatz.fill(Slot);
  return t;
}

// What the main window's recalculation does with the data.
inline void Neuberechnen(WettbewerbType* w) {
  if (w) testsupport::Rechne(*w);
}

inline void Tippe(StringGridView* g, const QString& text) {
  for (const QChar c : text) {
    // Qt's key codes for letters are those of the capitals: "a" is sent as Key_A, while the
    // event's text keeps the small letter.
    const auto code = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, g->TastaturZiel(), code, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, g->TastaturZiel(), code, QString(c), Qt::NoModifier);
  }
}

inline void Taste(StringGridView* g, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(g->TastaturZiel(), key, mods);
}

inline QString Zelle(const StringGridView* g, int Col, int Row) {
  return Q(g->Cells(Col, Row));
}

// Test programs keep the user's settings and files out of reach.
#define GRIDTEST_MAIN(Klasse)                                                                      \
  int main(int argc, char** argv) {                                                                \
    QTemporaryDir home;                                                                            \
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());                                  \
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());                                      \
    QApplication app(argc, argv);                                                                  \
    platform::SetMessages(gridtest::MeldungsRekorder());                                           \
    Klasse t;                                                                                      \
    const int rc = QTest::qExec(&t, argc, argv);                                                   \
    platform::SetMessages(nullptr);                                                                \
    return rc;                                                                                     \
  }

} // namespace gridtest
