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

namespace gridtest {

inline QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

// What the core told the user.
inline std::vector<QString>& Meldungen() {
  static std::vector<QString> m;
  return m;
}

// Answers to the next questions, in turn; without one a question gets its
// default answer.
inline std::vector<platform::Answer>& Antworten() {
  static std::vector<platform::Answer> a;
  return a;
}

class MeldungsRekorder : public platform::Messages {
public:
  void Notice(const u16&, const u16& t) override { Meldungen().push_back(Q(t)); }
  void Warning(const u16&, const u16& t) override { Meldungen().push_back(Q(t)); }
  platform::Answer Question(const u16&, const u16& t, bool, platform::Answer a) override {
    Meldungen().push_back(Q(t));
    if (Antworten().empty()) return a;
    a = Antworten().front();
    Antworten().erase(Antworten().begin());
    return a;
  }
};

// Makes a fresh competition the current one, with the named catalogue rule.
inline WettbewerbType* NeuerWettbewerb(const char16_t* Regel = nullptr) {
  auto& root = TDataWettbewerbForm::WettbewerbRootPtr;
  root.clear();
  WettbewerbType* w = root.push_front(TDataWettbewerbForm::WettbewerbNew());
  if (Regel)
    for (const RegelType& r : RegelListe())
      if (r.Name == Regel) {
        w->RegelPtr = std::make_unique<RegelType>(r);
        TLoadRegelForm::DatenRegelToWettbewerb(w, w->RegelPtr.get());
        break;
      }
  return w;
}

inline TeilnehmerType* Pilot(WettbewerbType& w, int Nr, const char16_t* Nachname, int Gruppe,
                             int Slot) {
  auto t = TDataTeilnehmerForm::TeilnehmerNew();
  t->EdvNr = Nr;
  t->MeldgNr = Nr;
  t->StartNr = Nr;
  t->Name.NachnameStr = Nachname;
  t->Verein = u"MFC";
  t->Gruppe.fill(Gruppe);
  t->Startplatz.fill(Slot);
  return w.TeilnehmerRootPtr.push_back(std::move(t));
}

// What the main window's recalculation does with the data.
inline void Neuberechnen(WettbewerbType* w) {
  if (!w) return;
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w);
}

inline void Tippe(StringGridView* g, const QString& text) {
  for (const QChar c : text) {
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
    platform::SetMessages(std::make_unique<gridtest::MeldungsRekorder>());                         \
    Klasse t;                                                                                      \
    const int rc = QTest::qExec(&t, argc, argv);                                                   \
    platform::SetMessages(nullptr);                                                                \
    return rc;                                                                                     \
  }

} // namespace gridtest
