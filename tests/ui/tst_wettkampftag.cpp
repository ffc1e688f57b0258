// A small contest day played through the real widgets, as a director plays
// it: registrations imported, pilots typed (a same-name pair among them),
// round 1 typed, a classic refly and a penalty, a look at round 2 and the
// refly tab, round 2 typed, a value printed before it was confirmed, exports,
// the fly-off with a tie, closing and reopening, and a crash. After every step
// the saved competition's dump is compared with the one before: only what
// the step should change may change. A step that changed data is then taken
// back with Ctrl+Z and made again with Ctrl+Y, each checked against the dump
// before and after it; one that changed nothing leaves the history alone.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStatusBar>
#include <QWindow>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "commands.h"
#include "dateidialoge.h"
#include "importanmeldeportal.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/regel.h"
#include "model/wettbewerbstatus.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wiederherstellung.h"
#include "persistence/wtbzeilen.h"
#include "preview.h"
#include "reflydialoge.h"
#include "scoring/sortdata.h"
#include "teilnehmergrid.h"
#include "uitest.h"
#include "wertunggrid.h"

using namespace uitest;

namespace {

class KeinBrowser : public platform::Desktop {
public:
  bool OpenFile(const std::filesystem::path&) const override { return true; }
};

// What a dump says, by key: "w dg/edv/refly" the values entered in a score
// record, "t edv" what was entered for a participant (his flight order
// included), "c field" a setting; "= ..." the same keys with what the scoring
// computed from them.
using Stand = std::map<QString, QString>;

QString Text(const QJsonValue& v) {
  if (v.isObject())
    return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
  if (v.isArray())
    return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
  return v.toVariant().toString();
}

QString Teil(const QJsonObject& o, const QStringList& Felder) {
  QJsonObject t;
  for (const QString& f : Felder)
    t[f] = o[f];
  return Text(t);
}

Stand Dump(const QString& Datei) {
  std::ostringstream aus, fehler;
  RunCli({"aviscor-cli", "dump", "--json", Datei.toStdString()}, aus, fehler);
  const QJsonObject d = QJsonDocument::fromJson(QByteArray::fromStdString(aus.str())).object();
  Stand s;
  // Kept by the program for itself, not data the director entered.
  static const QSet<QString> fluechtig = {
      QStringLiteral("saved"),         QStringLiteral("modified"),
      QStringLiteral("BackUpHistory"), QStringLiteral("BackUpSaved"),
      QStringLiteral("CalcWertung"),   QStringLiteral("Status"),
      QStringLiteral("Warnstufe"),     QStringLiteral("WinPosLeft"),
      QStringLiteral("WinPosTop"),     QStringLiteral("WinPosWidth"),
      QStringLiteral("WinPosHeight"),  QStringLiteral("WinState"),
      QStringLiteral("WinPosTeiler"),  QStringLiteral("KanWinAktiv"),
      QStringLiteral("Sortierung")};
  const QJsonObject w = d[QStringLiteral("Wettbewerb")].toObject();
  for (auto it = w.begin(); it != w.end(); ++it)
    if (!fluechtig.contains(it.key()) && !it.key().startsWith(QStringLiteral("Kan")))
      s[(it.key() == QLatin1String("AnzVorrundenGeflogen") ? QStringLiteral("= c ")
                                                           : QStringLiteral("c ")) +
        it.key()] = Text(it.value());
  const int vorrunden = w[QStringLiteral("AnzVorrunden")].toInt();
  for (const QJsonValue& v : d[QStringLiteral("Teilnehmer")].toArray()) {
    const QJsonObject t = v.toObject();
    const QString k = QString::number(t[QStringLiteral("EdvNr")].toInt());
    // The fly-off groups are the scoring's: they follow the preliminary places.
    QJsonObject eingabe, ergebnis;
    for (const char* f : {"Name", "Verein", "Kanal", "Land", "StartNr", "MeldgNr",
                          "StartplatzRefly", "ReflyDurchg", "Jugendlich", "Helfer"})
      eingabe[QString::fromLatin1(f)] = t[QString::fromLatin1(f)];
    for (const char* f : {"Gruppe", "Startplatz", "StartPlatzFlyOffManu"}) {
      QJsonArray vor, fly;
      const QJsonArray a = t[QString::fromLatin1(f)].toArray();
      for (int i = 0; i < a.size(); ++i)
        (i < vorrunden ? vor : fly).append(a[i]);
      eingabe[QString::fromLatin1(f)] = vor;
      ergebnis[QString::fromLatin1(f)] = fly;
    }
    for (const char* f : {"Punkte", "PlatzNr", "PunkteEndrunde", "PlatzNrFlyOff"})
      ergebnis[QString::fromLatin1(f)] = t[QString::fromLatin1(f)];
    s[QStringLiteral("t ") + k] = Text(eingabe);
    s[QStringLiteral("= t ") + k] = Text(ergebnis);
  }
  for (const QJsonValue& v : d[QStringLiteral("Wertungen")].toArray()) {
    const QJsonObject r = v.toObject();
    const QString k = QStringLiteral("%1/%2/%3")
                          .arg(r[QStringLiteral("DurchgangNr")].toInt())
                          .arg(r[QStringLiteral("EdvNr")].toInt())
                          .arg(r[QStringLiteral("ReflyOrder")].toInt());
    s[QStringLiteral("w ") + k] =
        Teil(r, {QStringLiteral("WertungDurchg"), QStringLiteral("WertungPunktr"),
                 QStringLiteral("Strafpunkte"), QStringLiteral("ReflyVerursacher")});
    s[QStringLiteral("= w ") + k] =
        Teil(r, {QStringLiteral("RohPunkte"), QStringLiteral("Punkte")});
  }
  return s;
}

// The keys whose entry differs (changed, added or gone).
QStringList Geaendert(const Stand& Vorher, const Stand& Nachher) {
  QStringList g;
  for (const auto& [k, v] : Vorher) {
    const auto it = Nachher.find(k);
    if (it == Nachher.end() || it->second != v) g << k;
  }
  for (const auto& [k, v] : Nachher)
    if (!Vorher.count(k)) g << k;
  return g;
}

int Spalte(const StringGridView* g, const QString& Kopf) {
  for (int c = 0; c < g->ColCount(); ++c)
    if (QString::fromStdU16String(g->Cells(c, 0)).startsWith(Kopf)) return c;
  return -1;
}

const QByteArray kCsvKopf = "Competition Name,Competition Start Date,Registration Competition "
                            "Classes,Pilot First Name,Pilot Last Name,Pilot Birthday,Pilot "
                            "Club,Pilot Uses 2.4 GHz\r\n";

} // namespace

// A failed step ends the day: what follows builds on it.
#define SCHRITT(...)                                                                               \
  do {                                                                                             \
    Schritt(__VA_ARGS__);                                                                          \
    if (QTest::currentTestFailed()) return;                                                        \
  } while (false)

class TestWettkampftag : public QObject {
  Q_OBJECT

  TMainForm* m = nullptr;
  QString datei;
  Stand stand;
  // Windows that came up modal during a step: none may, every step runs
  // without a box in the way. They are noted and closed.
  QStringList modal;
  QTimer wachhund;
  // The history's steps when the last step was checked.
  QStringList verlauf;

  WettbewerbType* W() const { return GetAktWettPtr(); }
  StringGridView* TeilnGrid() const {
    return qobject_cast<TeilnehmerGridWidget*>(m->TabInhalt(TAB_TEILNEHMER))
        ->TeilnehmerEditStringGrid();
  }
  StringGridView* WertGrid() const {
    return qobject_cast<WertungGridWidget*>(m->TabInhalt(TAB_WERTUNG))->WertungEditStringGrid();
  }
  // The entry column typed into: the flight time where the rule has one.
  int ErsteEingabe() const {
    const int erste = m->Gridumgebung().Disp.SpaltenNummer[2][SORTLIST_WERTUNG];
    for (int c = erste; c >= 0 && c < WertGrid()->ColCount(); ++c)
      if (WertGrid()->Cells(c, 0).rfind(u"Zeit", 0) == 0) return c;
    return erste;
  }
  int NameSpalte() const { return m->Gridumgebung().Disp.SpaltenNummer[1][SORTLIST_WERTUNG]; }

  // The history as the list of steps shows it, the current one marked.
  QStringList Verlauf() const {
    QStringList l;
    for (const TAenderungsverlauf::Schritt& s : m->Verlauf.Schritte())
      l << (s.Aktuell ? QStringLiteral("> ") : QString()) + QString::fromStdU16String(s.Name);
    return l;
  }
  static int VerlaufIndex(const QStringList& l) {
    for (int i = 0; i < l.size(); ++i)
      if (l[i].startsWith(QStringLiteral("> "))) return i;
    return -1;
  }

  // The competition as the window holds it, written aside without touching
  // the saved file or the modified state, and dumped like the saved file.
  Stand Jetzt() {
    const QString aside = Pfad(QStringLiteral("dateien/jetzt.wtb"));
    Schreiben(aside, QByteArray::fromStdString(Wtb::DateiBytes(
                         SaveWettbewerbForm().WettbewerbZeilen(W(), W()->FileFormatNr))));
    Stand s = Dump(aside);
    // The dump names the file it read; the competition's own is the saved one.
    const QString k = QStringLiteral("c WettbewerbFileNamen");
    QJsonArray namen = QJsonDocument::fromJson(s[k].toUtf8()).array();
    if (!namen.isEmpty()) namen[0] = QString::fromStdU16String(W()->WettbewerbFileNamen[0]);
    s[k] = Text(namen);
    return s;
  }

  // The round shown is the director's view: undo keeps it.
  static bool Ansicht(const QString& k) { return k == QLatin1String("c DurchgangNr"); }

  // What differs between two dumps but the view, results included: an undo
  // puts back everything, and the scoring computes the same from it.
  static QStringList Abweichung(const Stand& Soll, const Stand& Ist) {
    QStringList g;
    for (const QString& k : Geaendert(Soll, Ist))
      if (!Ansicht(k)) {
        auto wert = [&k](const Stand& s) {
          const auto it = s.find(k);
          return it == s.end() ? QStringLiteral("-") : it->second;
        };
        g << (g.size() < 3 ? k + QStringLiteral(" (") + wert(Soll) + QStringLiteral(" → ") +
                                 wert(Ist) + QLatin1Char(')')
                           : k);
      }
    return g;
  }

  // Ctrl+Z / Ctrl+Y as the director presses them, on the widget with the
  // focus: the grid he typed into, else the window.
  void Taste(Qt::Key Key) {
    // A dialog closed leaves its window active here, where a desktop gives
    // the focus back to the main window.
    if (QApplication::activeWindow() != m) {
      m->windowHandle()->requestActivate();
      QTRY_VERIFY(QApplication::activeWindow() == m);
    }
    QWidget* ziel = QApplication::focusWidget();
    if (auto* g = qobject_cast<StringGridView*>(ziel)) ziel = g->TastaturZiel();
    QTest::keyClick(ziel ? ziel : m, Key, Qt::ControlModifier);
  }

  // Every history step the step made is taken back with Ctrl+Z: the
  // competition is as before the step, and modified, for the file holds the
  // step; Ctrl+Y makes them again, back at the saved state.
  void ZurueckUndVor(const char* Name, const Stand& Vorher, const Stand& Nachher) {
    const QStringList nachher = Verlauf();
    const int bis = VerlaufIndex(nachher), von = VerlaufIndex(verlauf);
    QVERIFY2(von >= 0 && bis > von,
             qPrintable(QString::fromUtf8(Name) + QStringLiteral(": kein Schritt im Verlauf: ") +
                        nachher.join(QStringLiteral(" | "))));
    for (int i = 0; i < bis - von; ++i)
      Taste(Qt::Key_Z);
    QVERIFY2(
        VerlaufIndex(Verlauf()) == von,
        qPrintable(
            QString::fromUtf8(Name) + QStringLiteral(": nicht zurück auf %1: ").arg(von) +
            Verlauf().mid(von).join(QStringLiteral(" | ")) + QStringLiteral("; Fokus ") +
            (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                         : "keiner") +
            QStringLiteral("; ") + m->statusBar()->currentMessage() +
            (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                          : " inaktiv")));
    QVERIFY2(W()->modified && m->StatusLampenZustand() == 1, Name);
    QStringList falsch = Abweichung(Vorher, Jetzt());
    QVERIFY2(falsch.isEmpty(),
             qPrintable(QStringLiteral("%1, rückgängig: anders als vorher: %2")
                            .arg(QString::fromUtf8(Name), falsch.join(QStringLiteral(", ")))));
    for (int i = 0; i < bis - von; ++i)
      Taste(Qt::Key_Y);
    QCOMPARE(Verlauf(), nachher);
    QVERIFY2(!W()->modified && m->StatusLampenZustand() != 1, Name);
    falsch = Abweichung(Nachher, Jetzt());
    QVERIFY2(falsch.isEmpty(),
             qPrintable(QStringLiteral("%1, wiederhergestellt: anders als nachher: %2")
                            .arg(QString::fromUtf8(Name), falsch.join(QStringLiteral(", ")))));
  }

  // Saves with Ctrl+S, as the director does, and checks what the step
  // changed against what it may change. Results the scoring computes may
  // change where Ergebnisse says so. Then undo and redo of the step, or,
  // where it changed no data, the history as it was.
  void Schritt(const char* Name, const std::function<bool(const QString&)>& Erlaubt,
               bool Ergebnisse = true) {
    QVERIFY2(modal.isEmpty(), qPrintable(QString::fromUtf8(Name) + QStringLiteral(": Fenster ") +
                                         modal.join(QStringLiteral(" | "))));
    m->FunctionSichern->trigger();
    QVERIFY2(!W()->modified, Name);
    const Stand neu = Dump(datei);
    QVERIFY2(!neu.empty(), Name);
    QStringList falsch;
    for (const QString& k : Geaendert(stand, neu))
      if (k.startsWith(QLatin1Char('=')) ? !Ergebnisse : !Erlaubt(k)) {
        auto wert = [&k](const Stand& s) {
          const auto it = s.find(k);
          return it == s.end() ? QStringLiteral("-") : it->second;
        };
        falsch << (falsch.size() < 3 ? k + QStringLiteral(" (") + wert(stand) +
                                           QStringLiteral(" → ") + wert(neu) + QLatin1Char(')')
                                     : k);
      }
    QVERIFY2(falsch.isEmpty(),
             qPrintable(QStringLiteral("%1: unerwartet geändert: %2")
                            .arg(QString::fromUtf8(Name), falsch.join(QStringLiteral(", ")))));
    bool daten = false;
    for (const QString& k : Geaendert(stand, neu))
      daten = daten || (!k.startsWith(QLatin1Char('=')) && !Ansicht(k));
    if (daten)
      ZurueckUndVor(Name, stand, neu);
    else
      QVERIFY2(Verlauf() == verlauf,
               qPrintable(QString::fromUtf8(Name) + QStringLiteral(": Verlauf geändert: ") +
                          Verlauf().join(QStringLiteral(" | "))));
    if (QTest::currentTestFailed()) return;
    stand = neu;
    verlauf = Verlauf();
  }

  // A click into a cell, as the director moves there.
  static void Klick(StringGridView* g, int Col, int Row) {
    g->setFocus();
    static_cast<QTableView*>(g)->scrollTo(g->Modell()->index(Row - 1, Col));
    const QRect r = g->visualRect(g->Modell()->index(Row - 1, Col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(g->Row(), Row);
    QCOMPARE(g->Col(), Col);
  }

  // The score grid row of a pilot; 0 when not shown.
  int Zeile(const TeilnehmerType* t) const {
    const QString name =
        QString::fromStdU16String(TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
    for (int r = 1; r < WertGrid()->RowCount(); ++r)
      if (QString::fromStdU16String(WertGrid()->Cells(NameSpalte(), r)) == name) return r;
    return 0;
  }

  // Types a value into the first entry column of the pilot's row and leaves
  // the row downwards.
  void Wert(const TeilnehmerType* t, const QString& Text, bool Bestaetigen = true) {
    m->MainTabControl->setCurrentIndex(TAB_WERTUNG);
    const int z = Zeile(t);
    QVERIFY(z > 0);
    Flug(WertGrid(), m->Gridumgebung().Disp.SpaltenNummer[2][SORTLIST_WERTUNG], z, Text,
         Bestaetigen);
  }

  // A flight typed cell by cell with Tab from the first entry column: the
  // landing, the time, the F5J height; the last cell left with Down unless
  // it stays open.
  static void Flug(StringGridView* g, int Erste, int Row, const QString& Zeit, bool Bestaetigen) {
    Klick(g, Erste, Row);
    for (int c = Erste; c < g->ColCount(); ++c) {
      const QString kopf = QString::fromStdU16String(g->Cells(c, 0));
      QString text;
      if (kopf.startsWith(QStringLiteral("Abst")))
        text = QStringLiteral("2");
      else if (kopf.startsWith(QStringLiteral("Zeit")))
        text = Zeit;
      else if (kopf.startsWith(QStringLiteral("F5J-H")))
        text = QStringLiteral("100");
      if (c > Erste) QTest::keyClick(g->TastaturZiel(), Qt::Key_Tab);
      QCOMPARE(g->Col(), c);
      if (!text.isEmpty()) QTest::keyClicks(g->TastaturZiel(), text);
    }
    if (Bestaetigen) QTest::keyClick(g->TastaturZiel(), Qt::Key_Down);
  }

  std::vector<TeilnehmerType*> Piloten() const {
    std::vector<TeilnehmerType*> v;
    for (TeilnehmerType& t : W()->TeilnehmerRootPtr)
      if (t.EdvNr > 0 && !t.Name.NachnameStr.empty()) v.push_back(&t);
    std::sort(v.begin(), v.end(),
              [](const TeilnehmerType* a, const TeilnehmerType* b) { return a->EdvNr < b->EdvNr; });
    return v;
  }

  static QString Schluessel(int Dg, const TeilnehmerType* t, int Refly = 0) {
    return QStringLiteral("w %1/%2/%3").arg(Dg).arg(t->EdvNr).arg(Refly);
  }

private slots:
  void initTestCase() {
    platform::SetDesktop(std::make_unique<KeinBrowser>());
    wachhund.setInterval(100);
    connect(&wachhund, &QTimer::timeout, this, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        QString text = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) text += QStringLiteral(": ") + box->text();
        modal << text;
        w->close();
      }
    });
    wachhund.start();
  }
  void cleanupTestCase() { platform::SetDesktop(nullptr); }
  void init() {
    Zuruecksetzen();
    modal.clear();
  }

  void einTag_data() {
    QTest::addColumn<QString>("regel");
    QTest::newRow("F5J") << QStringLiteral("F5J");
    QTest::newRow("F3J") << QStringLiteral("F3J");
    QTest::newRow("F3B-A") << QStringLiteral("F3B-A");
  }

  void einTag() {
    QFETCH(QString, regel);
    // Eight pilots in their groups, two preliminary rounds and a fly-off.
    DemoOptionen o;
    o.RegelName = U(regel);
    o.Piloten = 8;
    o.Vorrunden = 2;
    o.Seed = 11;
    o.Name = u"Wettkampftag";
    std::unique_ptr<WettbewerbType> demo = DemoWettbewerb(o);
    QVERIFY(demo);
    datei = Pfad(QStringLiteral("dateien/tag_%1.wtb").arg(regel));
    QVERIFY(SaveWettbewerbForm().DatenWettbewerbSave(demo.get(), U(datei), 3));
    const u16 regelName = demo->RegelPtr->Name;
    demo.reset();

    TWiederherstellungForm kopien(U(Pfad(QStringLiteral("data/kopien"))).c_str());
    TMainForm haupt;
    m = &haupt;
    // However the day ends, the window goes without a save prompt.
    struct Schluss {
      TMainForm* Haupt;
      ~Schluss() {
        if (WettbewerbType* w = GetAktWettPtr()) w->modified = false;
        Haupt->WettbewerbAufraeumen();
      }
    } schluss{&haupt};
    m->Wiederherstellung = &kopien;
    m->resize(1400, 900);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    m->WettbewerbAufbauen(U(datei));
    QVERIFY(W());
    stand = Dump(datei);
    QVERIFY(!stand.empty());
    verlauf = Verlauf();
    const int flyOff = W()->AnzVorrunden + 1;
    W()->AnzTeilnInEndRunde = 5;
    SetWettbewerbModified(W());
    SCHRITT("Fly-Off für fünf",
            [](const QString& k) { return k == QLatin1String("c AnzTeilnInEndRunde"); });

    // --- registrations: two pilots come in; the rule and every setting stay.
    QDir().mkpath(Pfad(QStringLiteral("home/Downloads")));
    Schreiben(Pfad(QStringLiteral("home/Downloads/download.csv")),
              kCsvKopf + "Wettkampftag,2026-06-20," + regel.toUtf8() +
                  ",Jörg,Kühn,1970-01-01,MFC Nord,yes\r\nWettkampftag,2026-06-20," +
                  regel.toUtf8() + ",Eva,Sommer,2011-01-01,MFC Nord,yes\r\n");
    m->MeldeportalImportItem->trigger();
    auto* import = m->findChild<TImportAnmeldeportalForm*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(import && import->isVisible());
    QVERIFY(import->ImportButton->isEnabled());
    QTest::mouseClick(import->ImportButton, Qt::LeftButton);
    QVERIFY(!import->isVisible());
    QVERIFY(TDataTeilnehmerForm::GetTeilnehmerName(W()->TeilnehmerRootPtr, u"Kühn Jörg"));
    QCOMPARE(W()->AnzTeilnInEndRunde, 5);
    QCOMPARE(W()->RegelPtr->Name, regelName);
    const std::set<int> vorImport = [&] {
      std::set<int> s;
      for (const auto& [k, v] : stand)
        if (k.startsWith(QStringLiteral("t "))) s.insert(k.mid(2).toInt());
      return s;
    }();
    SCHRITT("Meldungen importieren", [&](const QString& k) {
      return (k.startsWith(QStringLiteral("t ")) && !vorImport.count(k.mid(2).toInt())) ||
             k == QLatin1String("c Datum");
    });

    // --- a pilot typed in, then a second one of the same name: held back and
    // told without a box, and told apart with "jun.".
    m->MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    StringGridView* tg = TeilnGrid();
    const int name = Spalte(tg, QStringLiteral("Name"));
    int frei = 1;
    while (!L_STR_Unblank(tg->Cells(name, frei)).empty())
      ++frei;
    Meldungen().clear();
    tg->setFocus();
    tg->SetRow(frei);
    tg->SetCol(name);
    QTest::keyClicks(tg->TastaturZiel(), QStringLiteral("Neumann Nils"));
    QTest::keyClick(tg->TastaturZiel(), Qt::Key_Return);
    // The step says what Enter did, not where a completion might come from.
    QCOMPARE(m->Verlauf.RueckgaengigName(), u16(u"Teilnehmer hinzugefügt: Neumann Nils"));
    tg->SetRow(frei + 1);
    tg->SetCol(name);
    QTest::keyClicks(tg->TastaturZiel(), QStringLiteral("Neumann Nils"));
    QTest::keyClick(tg->TastaturZiel(), Qt::Key_Tab);
    QVERIFY(m->statusBar()->currentMessage().contains(QStringLiteral("Neumann Nils")));
    Bild(m, QStringLiteral("%1_namensgleich").arg(regel));
    QVERIFY(!QApplication::activeModalWidget());
    QTest::keyClicks(tg->TastaturZiel(), QStringLiteral("LSV Nord"));
    tg->SetRow(frei + 1);
    tg->SetCol(name);
    QTest::keyClicks(tg->TastaturZiel(), QStringLiteral("Neumann Nils jun."));
    QTest::keyClick(tg->TastaturZiel(), Qt::Key_Tab);
    QCOMPARE(QString::fromStdU16String(tg->Cells(name, frei + 1)),
             QStringLiteral("Neumann Nils jun."));
    QVERIFY(m->statusBar()->currentMessage().isEmpty());
    QVERIFY(Meldungen().empty());
    const TeilnehmerType* jun =
        TDataTeilnehmerForm::GetTeilnehmerName(W()->TeilnehmerRootPtr, u"Neumann Nils jun.");
    QVERIFY(jun);
    QCOMPARE(QString::fromStdU16String(jun->Verein), QStringLiteral("LSV Nord"));
    const std::set<int> vorTippen = [&] {
      std::set<int> s;
      for (const auto& [k, v] : stand)
        if (k.startsWith(QStringLiteral("t "))) s.insert(k.mid(2).toInt());
      return s;
    }();
    SCHRITT("Piloten tippen", [&](const QString& k) {
      return k.startsWith(QStringLiteral("t ")) && !vorTippen.count(k.mid(2).toInt());
    });
    // The new pilots fly in the rounds the file's flight order gave them.
    WettbewerbNeuBerechnenFuerTest();

    // --- round 1: every pilot the same value, so all tie.
    m->SetDurchgangNr(1);
    const std::vector<TeilnehmerType*> p = Piloten();
    QVERIFY(p.size() >= 10);
    std::vector<const TeilnehmerType*> inRunde1;
    for (const TeilnehmerType* t : p)
      if (t->Gruppe[1] > 0 && Zeile(t) > 0) {
        Wert(t, QStringLiteral("5:00"));
        inRunde1.push_back(t);
      }
    for (const TeilnehmerType* t : inRunde1) {
      const WertungType* r = TDataWertungForm::GetPtr(W()->WertungRootPtr, 1, t->EdvNr, 0, false);
      QVERIFY2(r,
               qPrintable(QString::fromStdU16String(t->Name.NachnameStr) + QStringLiteral(" ") +
                          QString::fromStdU16String(WertGrid()->Cells(ErsteEingabe(), 0)) +
                          QStringLiteral(" ") +
                          QString::fromStdU16String(WertGrid()->Cells(ErsteEingabe(), Zeile(t)))));
    }
    const int letzterNr = inRunde1.back()->EdvNr;
    SCHRITT("Durchgang 1 tippen", [&](const QString& k) {
      for (const TeilnehmerType* t : inRunde1)
        if (k == Schluessel(1, t)) return true;
      return false;
    });

    // --- a classic refly in round 1: the first pilot's group, he the causer.
    m->ReflygruppeItem->trigger();
    auto* refly = m->findChild<TReflyDialog*>();
    QVERIFY(refly && refly->isVisible());
    QCOMPARE(refly->Form.AktDurchgangNr(), 1);
    refly->TeilnehmerStringGrid->SetRow(1);
    QTest::mouseClick(refly->GruppeButton, Qt::LeftButton);
    refly->OkButtonClick();
    QVERIFY(!refly->isVisible());
    std::set<int> reflyPiloten;
    for (const WertungType& s : W()->WertungRootPtr)
      if (s.DurchgangNr == 1 && s.ReflyOrder == 1) reflyPiloten.insert(s.EdvNr);
    QVERIFY(reflyPiloten.size() >= 2);
    SCHRITT("Refly in Durchgang 1", [&](const QString& k) {
      const QStringList t = k.split(QLatin1Char(' ')).last().split(QLatin1Char('/'));
      if (k.startsWith(QStringLiteral("w ")))
        return t[0] == QLatin1String("1") && t[2] == QLatin1String("1") &&
               reflyPiloten.count(t[1].toInt());
      return k.startsWith(QStringLiteral("t ")) && reflyPiloten.count(k.mid(2).toInt());
    });

    // --- the refly flown, a penalty for the first pilot of the list.
    m->MainTabControl->setCurrentIndex(TAB_REFLY);
    auto* rg = qobject_cast<ReflyGridWidget*>(m->TabInhalt(TAB_REFLY));
    StringGridView* kg = rg->ReflyEditStringGrid();
    const int erste = m->Gridumgebung().Disp.SpaltenNummer[2][SORTLIST_REFLY];
    QVERIFY(erste > 0);
    std::set<QString> reflyGetippt;
    for (int r = 1; r < kg->RowCount(); ++r) {
      const TeilnehmerType* t = m->Gridumgebung().Disp.GetTeilnehmerPtrFromStringGrid(
          W(), kg, SORTLIST_REFLY, LISTIDX_REFLY, r);
      if (!t) continue;
      Flug(kg, erste, r, QStringLiteral("4:30"), true);
      reflyGetippt.insert(Schluessel(1, t, 1));
    }
    QVERIFY(!reflyGetippt.empty());
    m->StrafpunkteItem->trigger();
    auto* straf = m->findChild<TStrafpunkteDialog*>();
    QVERIFY(straf && straf->isVisible());
    const TeilnehmerType* bestraft = straf->Form.Zeilen()[1].TeilnehmerPtr;
    QVERIFY(bestraft);
    straf->TeilnehmerStringGrid->SetCells(5, 1, u"100");
    straf->OkButtonClick();
    SCHRITT("Refly geflogen, Strafpunkte", [&](const QString& k) {
      return reflyGetippt.count(k) || k == Schluessel(1, bestraft);
    });

    // --- undo and redo with the cursor in a refly row: the grid is built
    // anew and the cursor put back, and a value typed there is taken when
    // the row is left by a click.
    {
      std::vector<int> zeilen;
      for (int r = 1; r < kg->RowCount(); ++r)
        if (m->Gridumgebung().Disp.GetTeilnehmerPtrFromStringGrid(W(), kg, SORTLIST_REFLY,
                                                                  LISTIDX_REFLY, r))
          zeilen.push_back(r);
      QVERIFY(zeilen.size() >= 2);
      int zeit = erste;
      while (zeit + 1 < kg->ColCount() &&
             !QString::fromStdU16String(kg->Cells(zeit, 0)).startsWith(QStringLiteral("Zeit")))
        ++zeit;
      const int z = zeilen.back();
      Klick(kg, zeit, z);
      Taste(Qt::Key_Z);
      Taste(Qt::Key_Y);
      QVERIFY(!W()->modified);
      QCOMPARE(kg->Row(), z);
      const QString k = Schluessel(1,
                                   m->Gridumgebung().Disp.GetTeilnehmerPtrFromStringGrid(
                                       W(), kg, SORTLIST_REFLY, LISTIDX_REFLY, z),
                                   1);
      kg->SetCol(zeit);
      QTest::keyClicks(kg->TastaturZiel(), QStringLiteral("3:21"));
      Klick(kg, zeit, zeilen.front());
      QVERIFY(W()->modified);
      QVERIFY2(Jetzt()[k] != stand[k], qPrintable(k + QStringLiteral(" ") + stand[k]));
      Taste(Qt::Key_Z);
      QVERIFY(!W()->modified);
      const QStringList falsch = Abweichung(stand, Jetzt());
      QVERIFY2(falsch.isEmpty(), qPrintable(falsch.join(QStringLiteral(", "))));
      QCOMPARE(VerlaufIndex(Verlauf()), VerlaufIndex(verlauf));
      verlauf = Verlauf(); // the typed value is there to redo
    }

    // --- round 2 shown, the score and refly tabs looked at, the cursor moved
    // about, the capture timer left to run: only the round shown changes.
    m->SetDurchgangNr(2);
    for (int tab : {TAB_WERTUNG, TAB_REFLY, TAB_WERTUNG}) {
      m->MainTabControl->setCurrentIndex(tab);
      StringGridView* g = tab == TAB_WERTUNG ? WertGrid() : kg;
      g->setFocus();
      for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(g, k);
      QTest::qWait(250);
    }
    Bild(m, QStringLiteral("%1_durchgang2_refly").arg(regel));
    SCHRITT(
        "Durchgang 2 ansehen", [](const QString& k) { return k == QLatin1String("c DurchgangNr"); },
        false);
    for (const auto& [k, v] : stand)
      QVERIFY2(!k.startsWith(QStringLiteral("w 2/")), qPrintable(k));

    // --- round 2 typed, the last value still open when the list is printed.
    std::vector<const TeilnehmerType*> inRunde2;
    // Undo and redo put a new competition in place: the pilots are looked up anew.
    for (const TeilnehmerType* t : Piloten())
      if (t->Gruppe[2] > 0 && Zeile(t) > 0) inRunde2.push_back(t);
    QVERIFY(inRunde2.size() >= 2);
    for (std::size_t i = 0; i + 1 < inRunde2.size(); ++i)
      Wert(inRunde2[i], QStringLiteral("5:00"));
    Wert(inRunde2.back(), QStringLiteral("5:00"), false);
    QVERIFY(WertGrid()->OffenerEditor());
    m->ErgebnislisteDruckenItem->trigger();
    TPreviewForm* vorschau = VorschauFormular(*m);
    QVERIFY(vorschau->isVisible());
    QVERIFY(TDataWertungForm::GetPtr(W()->WertungRootPtr, 2, inRunde2.back()->EdvNr, 0, false));
    vorschau->PdfDialog = [](const QString& v) { return v; };
    vorschau->PdfButton->click();
    QVERIFY(Inhalt(vorschau->PdfVorschlag()).startsWith("%PDF"));
    vorschau->close();
    SCHRITT("Durchgang 2 tippen, drucken", [&](const QString& k) {
      for (const TeilnehmerType* t : inRunde2)
        if (k == Schluessel(2, t)) return true;
      return false;
    });

    // --- the start list as HTML: nothing changes.
    m->DateiDialoge.Speichern = [](QWidget*, const QString&, const QString& v, const QStringList&,
                                   int*) { return v; };
    m->HtmlStartlistenItem->trigger();
    SCHRITT(
        "HTML-Startliste",
        [](const QString& k) { return k == QLatin1String("c WettbewerbFileNamen"); }, false);

    // --- the fly-off: all tied at the top, each with a slot of his own, all
    // on the start list.
    m->SetDurchgangNr(flyOff);
    std::set<int> plaetze;
    int finalisten = 0;
    for (const TeilnehmerType* t : Piloten())
      if (t->Gruppe[flyOff] > 0) {
        ++finalisten;
        plaetze.insert(t->Startplatz[flyOff]);
      }
    QString plaetzeText;
    for (const TeilnehmerType* t : Piloten())
      plaetzeText +=
          QStringLiteral(" %1:%2/%3").arg(t->PlatzNr).arg(t->Punkte).arg(t->Gruppe[flyOff]);
    QVERIFY2(finalisten >= 5, qPrintable(QStringLiteral("%1 Finalisten von %2:%3")
                                             .arg(finalisten)
                                             .arg(W()->AnzTeilnInEndRunde)
                                             .arg(plaetzeText)));
    QCOMPARE(static_cast<int>(plaetze.size()), finalisten);
    m->MainTabControl->setCurrentIndex(TAB_WERTUNG);
    int zeilen = 0;
    for (const TeilnehmerType* t : Piloten())
      if (t->Gruppe[flyOff] > 0 && Zeile(t) > 0) ++zeilen;
    QCOMPARE(zeilen, finalisten);
    Bild(m, QStringLiteral("%1_flyoff").arg(regel));
    SCHRITT("Fly-Off ansehen", [](const QString& k) {
      return k == QLatin1String("c DurchgangNr") || k.startsWith(QStringLiteral("t "));
    });

    // --- the result list printed while the fly-off is on screen: the list is
    // built as in round 1, but the grid keeps showing the fly-off, so nothing
    // of round 1 can be taken back into it.
    auto gridText = [this] {
      QStringList zeilen;
      for (int r = 1; r < WertGrid()->RowCount(); ++r)
        for (int c = 0; c < WertGrid()->ColCount(); ++c)
          zeilen << QString::fromStdU16String(WertGrid()->Cells(c, r));
      return zeilen;
    };
    Klick(WertGrid(), ErsteEingabe(), 1);
    const QStringList flyOffGrid = gridText();
    m->ErgebnislisteDruckenItem->trigger();
    QCOMPARE(m->GetDurchgangNr(), flyOff);
    QCOMPARE(gridText(), flyOffGrid);
    QTest::qWait(250);
    VorschauFormular(*m)->close();
    QTest::qWait(250);
    QCOMPARE(gridText(), flyOffGrid);
    SCHRITT(
        "Ergebnisliste beim Fly-Off drucken", [](const QString&) { return false; }, false);

    // --- closed and opened again: the same competition.
    QVERIFY(m->WettbewerbAufraeumen());
    m->WettbewerbAufbauen(U(datei));
    QVERIFY(W());
    // A history of its own, with nothing to undo.
    QCOMPARE(Verlauf(), QStringList{QStringLiteral("> Wettbewerb geöffnet")});
    QVERIFY(!m->RueckgaengigItem->isEnabled());
    verlauf = Verlauf();
    SCHRITT(
        "Wieder öffnen", [](const QString&) { return false; }, false);

    // --- a value typed, then the program dies: the recovery copy holds it
    // within five seconds, and nothing else differs.
    m->SetDurchgangNr(1);
    const TeilnehmerType* letzter = nullptr;
    for (const TeilnehmerType* t : Piloten())
      if (t->EdvNr == letzterNr) letzter = t;
    QVERIFY(letzter);
    // Typed as a decimal: read as 0:09, the cell marked, the status bar says
    // how to type 9:45.
    Wert(letzter, QStringLiteral("9.45"));
    QVERIFY(W()->modified);
    QVERIFY2(m->statusBar()->currentMessage().contains(QStringLiteral("gelesen als 0:09")),
             qPrintable(m->statusBar()->currentMessage()));
    Bild(m, QStringLiteral("%1_lesart").arg(regel));
    m->WiederherstellungTimerTimer();
    QVERIFY(kopien.Warten());
    const QStringList kopie =
        QDir(Pfad(QStringLiteral("data/kopien"))).entryList({QStringLiteral("*.wtb")}, QDir::Files);
    QCOMPARE(kopie.size(), 1);
    const Stand gerettet = Dump(Pfad(QStringLiteral("data/kopien/")) + kopie.front());
    QStringList falsch;
    for (const QString& k : Geaendert(stand, gerettet))
      if (!k.startsWith(QLatin1Char('=')) && k != Schluessel(1, letzter) &&
          k != QLatin1String("c WettbewerbFileNamen") && k != QLatin1String("c DurchgangNr"))
        falsch << k;
    QVERIFY2(falsch.isEmpty(), qPrintable(falsch.join(QStringLiteral(", "))));
    QVERIFY(gerettet.at(Schluessel(1, letzter)) != stand.at(Schluessel(1, letzter)));

    // Not saved: the copy is what a restart would offer.
    W()->modified = false;
    QVERIFY(m->WettbewerbAufraeumen());

    // --- opened again, a value typed and Enter pressed, the row not left
    // yet: Ctrl+Z takes the row as the last change and takes it back, the
    // competition as saved; Ctrl+Y brings the value again. (After the crash,
    // so that the recovery copy's own timer stays out of it.)
    m->WettbewerbAufbauen(U(datei));
    QVERIFY(W());
    QVERIFY(!W()->modified);
    m->SetDurchgangNr(1);
    {
      const TeilnehmerType* t = nullptr;
      for (const TeilnehmerType* x : Piloten())
        if (!t && x->Gruppe[1] > 0 && Zeile(x) > 0) t = x;
      QVERIFY(t);
      const QString schluessel = Schluessel(1, t);
      const u16 name = Wtb::NameText(t->Name, true);
      Klick(WertGrid(), ErsteEingabe(), Zeile(t));
      QTest::keyClicks(WertGrid()->TastaturZiel(), QStringLiteral("3:33"));
      QTest::keyClick(WertGrid()->TastaturZiel(), Qt::Key_Return);
      QVERIFY(m->RueckgaengigItem->isEnabled());
      Taste(Qt::Key_Z);
      QVERIFY(!W()->modified);
      QCOMPARE(m->StatusLampenZustand(), 0);
      const QStringList rest = Abweichung(stand, Jetzt());
      QVERIFY2(rest.isEmpty(), qPrintable(rest.join(QStringLiteral(", "))));
      const u16 zurueck = m->Verlauf.WiederherstellenName();
      QVERIFY2(zurueck.rfind(u"Wertung ", 0) == 0 && zurueck.ends_with(u": " + name),
               qPrintable(QString::fromStdU16String(zurueck)));
      Taste(Qt::Key_Y);
      QVERIFY(W()->modified);
      QVERIFY(Jetzt()[schluessel] != stand[schluessel]);
      Taste(Qt::Key_Z);
      QVERIFY(!W()->modified);
      QVERIFY(Abweichung(stand, Jetzt()).isEmpty());
    }

    QVERIFY(m->WettbewerbAufraeumen());
    QVERIFY(modal.isEmpty());
  }

private:
  void WettbewerbNeuBerechnenFuerTest() {
    m->WettbewerbNeuBerechnen();
    m->ReinitAndRedraw();
  }
};

AVISCOR_UI_TEST_MAIN(TestWettkampftag)
#include "tst_wettkampftag.moc"
