// The main window's side of the recovery copies: keeping the copy of the
// current competition up to date, showing when it cannot be written, and
// offering at start the copies a program left that did not end properly.
// Removing the copy when the competition is saved or closed belongs to the
// file flows.

#include "mainwindow.h"

#include <QMessageBox>
#include <QPushButton>

#include "foundation/platform.h"
#include "mainwindow_text.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/wiederherstellung.h"

void TMainForm::WiederherstellungTimerTimer() {
  Wiederherstellung->Aktualisieren(GetAktWettPtr(), platform::GetClock().Now());
  // Told in the status bar until a copy is written again: a message box
  // every minute would stop the typing it is there to protect.
  wiederherstellungFehler_ = Q(Wiederherstellung->LetzterFehler());
  StatusBarFortschritt();
}

void TMainForm::WiederherstellungAnbieten() {
  for (const WiederherstellungsKopie& k : Wiederherstellung->Angebote()) {
    QMessageBox frage(QMessageBox::Question, QStringLiteral("Wiederherstellung"),
                      Q(TWiederherstellungForm::AngebotText(k)), QMessageBox::NoButton, this);
    frage.setObjectName(QStringLiteral("WiederherstellungFrage"));
    QPushButton* wiederherstellen =
        frage.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
    frage.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    frage.setDefaultButton(wiederherstellen);
    // Without an escape button neither Escape nor closing the window answers:
    // the copy is neither taken nor lost without the user's choice.
    frage.exec();
    if (frage.clickedButton() == wiederherstellen)
      WiederherstellungEinsetzen(k);
    else if (frage.clickedButton())
      Wiederherstellung->Verwerfen(k);
  }
}

bool TMainForm::WiederherstellungEinsetzen(const WiederherstellungsKopie& Kopie) {
  const WettbewerbType* bisher = GetAktWettPtr();
  const u16 bisherDatei = bisher ? bisher->WettbewerbFileNamen[0] : u16();
  // The competition shown goes first, with the offer to save it; kept, the
  // copy waits for the next start.
  if (!WettbewerbAufraeumen()) return false;
  u16 fehler;
  std::unique_ptr<WettbewerbType> w = Wiederherstellung->Wiederherstellen(Kopie, &fehler);
  if (!w) {
    platform::GetMessages().Warning(u"Wiederherstellung",
                                    u"Die Wiederherstellungskopie kann nicht geöffnet werden.\n" +
                                        fehler);
    // It had nothing unsaved (or the user decided about it), so reading its
    // file again gives it back as it was.
    WettbewerbAufbauen(bisherDatei);
    return false;
  }
  Sitzung.Einsetzen(std::move(w));
  WettbewerbEinrichten();
  return true;
}
