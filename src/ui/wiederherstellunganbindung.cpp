#include "wiederherstellunganbindung.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "foundation/platform.h"
#include "mainwindow.h"
#include "mainwindow_text.h"
#include "model/datawettbewerb.h"
#include "persistence/wiederherstellung.h"

namespace {

// How often the copy is looked at; the module itself writes it at most once a
// minute, and only when the competition changed.
constexpr int WIEDERHERSTELLUNG_TAKT_MS = 5000;

bool FrageFenster(QWidget* Eltern, const u16& Text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Wiederherstellung"), Q(Text),
                  QMessageBox::NoButton, Eltern);
  QPushButton* ja = box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
  QPushButton* nein = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::RejectRole);
  box.setDefaultButton(ja);
  box.setEscapeButton(nein);
  box.exec();
  return box.clickedButton() == ja;
}

void Abgleichen(TMainForm& Haupt) {
  TWiederherstellungForm& w = WiederherstellungForm();
  if (w.Aktualisieren(GetAktWettPtr(), platform::GetClock().Now()) ==
      TWiederherstellungForm::Ergebnis::Fehler)
    Haupt.statusBar()->showMessage(Q(w.LetzterFehler()), 2 * WIEDERHERSTELLUNG_TAKT_MS);
}

} // namespace

std::function<bool(const u16& Text)>& WiederherstellungsFrage() {
  static std::function<bool(const u16&)> frage;
  return frage;
}

void WiederherstellungAnbinden(TMainForm& Haupt) {
  auto* takt = new QTimer(&Haupt);
  takt->setInterval(WIEDERHERSTELLUNG_TAKT_MS);
  QObject::connect(takt, &QTimer::timeout, &Haupt, [&Haupt] { Abgleichen(Haupt); });
  takt->start();
  QObject::connect(&Haupt, &TMainForm::WettbewerbGeaendert, &Haupt,
                   [&Haupt] { Abgleichen(Haupt); });
  // The last copy handed to the disk must be there before the program ends.
  QObject::connect(&Haupt, &TMainForm::ProgrammBeenden, &Haupt,
                   [] { WiederherstellungForm().Warten(); });
}

void WiederherstellungAnbieten(TMainForm& Haupt) {
  TWiederherstellungForm& w = WiederherstellungForm();
  for (const WiederherstellungsKopie& kopie : w.Angebote()) {
    const u16 text = TWiederherstellungForm::AngebotText(kopie);
    const bool nehmen =
        WiederherstellungsFrage() ? WiederherstellungsFrage()(text) : FrageFenster(&Haupt, text);
    if (!nehmen) {
      w.Verwerfen(kopie);
      continue;
    }
    u16 fehler;
    TLoadWettbewerbForm::LadeErgebnis gelesen;
    gelesen.Wettbewerb = w.Wiederherstellen(kopie, &fehler);
    if (!gelesen.Wettbewerb) {
      // The copy stays: it may be readable by hand, and is offered again.
      platform::GetMessages().Warning(u"Wiederherstellung", fehler);
      continue;
    }
    gelesen.Status = TLoadWettbewerbForm::LadeStatus::Geladen;
    // One competition at a time: further copies wait for the next start.
    Haupt.WettbewerbEinsetzen(kopie.Datei, std::move(gelesen));
    return;
  }
}
