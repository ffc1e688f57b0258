/*
 * Swaps the competition at the head of a referenced list: registered releases run while the record
 * still exists, then the list is cleared and the new record inserted. Registrations survive each
 * swap, and the list must outlive the session.
 */
#include "model/wettbewerbsitzung.h"

#include "model/datawettbewerb.h"

TWettbewerbSitzung::TWettbewerbSitzung()
    : TWettbewerbSitzung(TDataWettbewerbForm::WettbewerbRootPtr) {}

TWettbewerbSitzung::TWettbewerbSitzung(WettbewerbListe& Liste) : liste_(Liste) {}

TWettbewerbSitzung::~TWettbewerbSitzung() {
  Freigeben();
}

WettbewerbType* TWettbewerbSitzung::Wettbewerb() const {
  return liste_.get();
}

void TWettbewerbSitzung::Anmelden(Freigabe F) {
  if (F) freigaben_.push_back(std::move(F));
}

void TWettbewerbSitzung::Freigeben() {
  const WettbewerbType* w = Wettbewerb();
  if (!w) return;
  for (const Freigabe& f : freigaben_)
    f(w);
  TDataWettbewerbForm::Done(liste_);
}

WettbewerbType* TWettbewerbSitzung::Einsetzen(std::unique_ptr<WettbewerbType> Neu) {
  Freigeben();
  // A null Neu still closes the old competition.
  if (!Neu) return nullptr;
  liste_.push_front(std::move(Neu));
  return Wettbewerb();
}
