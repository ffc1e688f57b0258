/*
 * Builds score sheets and transmitter labels as pages and shows them in the shared preview window.
 * ZettelDruckAnbinden registers the two print clients under fixed numbers, and the preview
 * functions later pick a client by that number. Both set up the preview first, then make the
 * pages, redraw and show the window. Sheets go there directly, while labels pass through a dialog
 * whose Drucken callback leads to EtikettVorschau.
 */
#include "zetteldruck.h"

#include <QPointer>
#include <QRadioButton>

#include "etikettdialog.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/etikett.h"
#include "output/startzettel.h"
#include "preview.h"

namespace {

// The preview's list kind of the score sheets; the labels have none.
constexpr int LISTENART_ZETTEL = 9;
constexpr int LISTENART_ETIKETT = -1;
constexpr int CLIENT_ETIKETT = 2;
constexpr int CLIENT_ZETTEL = 4;

// Becomes null by itself when the dialog is destroyed, so the next EtikettAusdruck creates a new
// one instead of using a stale pointer.
QPointer<TEtikettDialog> etikettDialog;

// Created on the first call and kept until the program ends, so the address registered with the
// preview stays valid.
StartzettelDruckClient& ZettelClient() {
  static StartzettelDruckClient c(StartzettelForm());
  return c;
}

EtikettDruckClient& EtikettClient() {
  static EtikettDruckClient c(EtikettForm());
  return c;
}

} // namespace

TEtikettDialog* GetEtikettDialog() {
  return etikettDialog;
}

void StartzettelAusdruck(TMainForm& Haupt) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w || !FlugfolgePruefen(Haupt)) return;
  w->Scalable = false;
  TPreviewForm* p = VorschauFormular(Haupt);
  p->SetClient(CLIENT_ZETTEL);
  p->SetPrinterOrientation(2);
  p->SetListenArt(LISTENART_ZETTEL);
  p->SetDurchgang(Haupt.GetDurchgangNr());
  p->SetDefaultSort(SORTLIST_DUMMY, SORT_NAME);
  p->VorrundenRadioButton->setChecked(true);
  // Uses the same sort and round kind the preview was just set to, so its controls agree with the
  // pages.
  StartzettelForm().MakeSeiten(w, Druck::DG_VORRUNDEN, SORT_NAME);
  p->ReDraw();
  p->setWindowTitle(QStringLiteral("Startzettel"));
  p->show();
  p->raise();
}

void EtikettAusdruck(TMainForm& Haupt) {
  if (!GetAktWettPtr() || !FlugfolgePruefen(Haupt)) return;
  if (!etikettDialog) {
    etikettDialog = new TEtikettDialog(EtikettForm(), &Haupt);
    // The callback holds a reference to the main window, which must therefore outlive the dialog.
    etikettDialog->Drucken = [&Haupt] { EtikettVorschau(Haupt); };
  }
  etikettDialog->Oeffnen();
  etikettDialog->show();
  etikettDialog->raise();
}

void EtikettVorschau(TMainForm& Haupt) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  w->Scalable = false;
  TPreviewForm* p = VorschauFormular(Haupt);
  p->SetClient(CLIENT_ETIKETT);
  p->SetPrinterOrientation(2);
  p->SetDefaultSort(SORTLIST_DUMMY, SORT_NAME);
  p->VorrundenRadioButton->setChecked(false);
  p->FlyOffRadioButton->setChecked(false);
  p->SetDurchgang(w->DurchgangNr);
  p->SetListenArt(LISTENART_ETIKETT);
  EtikettForm().MakeSeiten(w, SORT_NAME);
  p->ReDraw();
  p->setWindowTitle(QStringLiteral("Etikettendruck"));
  p->show();
  p->raise();
}

void ZettelDruckAnbinden(TMainForm& Haupt) {
  SetzeVorschauClient(CLIENT_ZETTEL, &ZettelClient());
  SetzeVorschauClient(CLIENT_ETIKETT, &EtikettClient());
  TMainForm* m = &Haupt;
  m->Sitzung.Anmelden([](const WettbewerbType*) {
    EtikettForm().DoneEtikett();
    StartzettelForm().DoneZettel();
  });
  for (QAction* a : {m->StartzettelDruckenItem, m->StartzettelDrucken2Item})
    m->Anbinden(a, [m] { StartzettelAusdruck(*m); });
  for (QAction* a : {m->EtikettDruckenItem, m->EtikettDrucken2Item})
    m->Anbinden(a, [m] { EtikettAusdruck(*m); });
}
