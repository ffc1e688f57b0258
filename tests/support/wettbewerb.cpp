/*
 * Builds small competitions through chained calls and offers the same steps as free functions for
 * tests that hold the data themselves. The builder writes through ziel_, which points either to
 * its own competition or to one the test lent it. Calls that describe a pilot act on letzter_, so
 * a pilot or register entry has to be added first. Handing the competition over ends the use of
 * the builder.
 */
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "scoring/calcwertung.h"

namespace testsupport {

std::unique_ptr<RegelType> KatalogRegel(const std::u16string& Name) {
  for (const RegelType& r : RegelListe())
    if (r.Name == Name) return std::make_unique<RegelType>(r);
  // ADD_FAILURE lets the test run on, so a rule must still be returned for the caller to
  // dereference.
  ADD_FAILURE() << "no rule";
  return std::make_unique<RegelType>();
}

// eigen_ is declared before ziel_ and therefore initialised first; swapping the two members would
// read eigen_ too early.
Wettbewerb::Wettbewerb() : eigen_(TDataWettbewerbForm::WettbewerbNew()), ziel_(eigen_.get()) {}

Wettbewerb::Wettbewerb(WettbewerbType& Vorhanden) : ziel_(&Vorhanden) {}

Wettbewerb::Wettbewerb(const std::u16string& Regel) : Wettbewerb() {
  ziel_->RegelPtr = KatalogRegel(Regel);
  TLoadRegelForm::DatenRegelToWettbewerb(ziel_, ziel_->RegelPtr.get());
}

Wettbewerb& Wettbewerb::Name(const std::u16string& Name) {
  ziel_->Name = Name;
  return *this;
}

Wettbewerb& Wettbewerb::Algorithmus(int EdvNr) {
  // The whole rule is replaced, including one taken from the catalogue, while settings already
  // copied into the competition stay.
  ziel_->RegelPtr = std::make_unique<RegelType>();
  ziel_->RegelPtr->EdvNr = EdvNr;
  return *this;
}

Wettbewerb& Wettbewerb::Durchgaenge(int Anzahl) {
  ziel_->AnzDurchgaenge = Anzahl;
  return *this;
}

Wettbewerb& Wettbewerb::Runden(int Vorrunden, int SeniorenFlyOff, int Durchgaenge) {
  ziel_->AnzVorrunden = Vorrunden;
  ziel_->AnzSeniorenFlyOff = SeniorenFlyOff;
  ziel_->AnzDurchgaenge = Durchgaenge;
  return *this;
}

Wettbewerb& Wettbewerb::Parameter(std::initializer_list<double> Werte) {
  // Parameters count from 1, so {5, 10} sets Parameter[1] to 5 and Parameter[2] to 10.
  int i = 1;
  for (double p : Werte)
    ziel_->Parameter[i++] = p;
  return *this;
}

Wettbewerb& Wettbewerb::Pilot(int EdvNr, const std::u16string& Nachname) {
  letzter_ = NeuerPilot(*ziel_, EdvNr, Nachname);
  return *this;
}

Wettbewerb& Wettbewerb::PilotVorn(int EdvNr, const std::u16string& Nachname) {
  // The qualification is needed because the member of the same name hides the free function.
  letzter_ = testsupport::PilotVorn(*ziel_, EdvNr, Nachname);
  return *this;
}

Wettbewerb& Wettbewerb::Stammeintrag(const std::u16string& Nachname,
                                     const std::u16string& Vorname) {
  letzter_ = NeuerStammeintrag(*ziel_, Nachname, Vorname);
  return *this;
}

Wettbewerb& Wettbewerb::Vorname(const std::u16string& Vorname) {
  letzter_->Name.VornameStr = Vorname;
  return *this;
}

Wettbewerb& Wettbewerb::Verein(const std::u16string& Verein) {
  letzter_->Verein = Verein;
  return *this;
}

Wettbewerb& Wettbewerb::MeldgNr(int Nr) {
  letzter_->MeldgNr = Nr;
  return *this;
}

Wettbewerb& Wettbewerb::StartNr(int Nr) {
  letzter_->StartNr = Nr;
  return *this;
}

Wettbewerb& Wettbewerb::Jugendlich(bool Ja) {
  letzter_->Jugendlich = Ja;
  return *this;
}

Wettbewerb& Wettbewerb::Kanal(const std::u16string& Kanal) {
  letzter_->Kanal[1] = Kanal;
  return *this;
}

Wettbewerb& Wettbewerb::Gruppe(int Runde, int Gruppe, int Slot) {
  if (Runde == 0) {
    // Fills the whole arrays, so a call for a single round has to come after this one to survive.
    letzter_->Gruppe.fill(Gruppe);
    letzter_->Startplatz.fill(Slot);
  } else {
    letzter_->Gruppe[Runde] = Gruppe;
    letzter_->Startplatz[Runde] = Slot;
  }
  return *this;
}

Wettbewerb& Wettbewerb::Wert(int Runde, double Roh) {
  // The refly order stays at its default 0, so the value goes to the regular flight and not to a
  // refly.
  Wertung(*ziel_, Runde, letzter_->EdvNr)->WertungDurchg[1] = Roh;
  return *this;
}

Wettbewerb& Wettbewerb::Frisch() {
  // Taking the values from a default record keeps this in step with the record's own defaults;
  // name and EDV number stay.
  const TeilnehmerType neu;
  letzter_->MeldgNr = neu.MeldgNr;
  letzter_->StartNr = neu.StartNr;
  letzter_->Gruppe = neu.Gruppe;
  letzter_->Startplatz = neu.Startplatz;
  return *this;
}

std::unique_ptr<WettbewerbType> Wettbewerb::Fertig() {
  if (!eigen_) ADD_FAILURE() << "the competition belongs to the test";
  // Both pointers are cleared because the builder no longer owns what they point to. With a lent
  // competition the failure is recorded and null is returned.
  letzter_ = nullptr;
  ziel_ = nullptr;
  return std::move(eigen_);
}

WettbewerbType* Wettbewerb::AlsAktueller() {
  auto& root = TDataWettbewerbForm::WettbewerbRootPtr;
  // Clearing destroys the competitions held so far, so pointers into them must not be used after
  // this call.
  root.clear();
  return root.push_front(Fertig());
}

TeilnehmerType* NeuerPilot(WettbewerbType& w, int EdvNr, const std::u16string& Nachname,
                           int StartNr) {
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  neu->EdvNr = EdvNr;
  neu->MeldgNr = EdvNr;
  // Only a negative number means "same as the EDV number": pilot 7 gets start number 7 by default,
  // but an explicit 0 stays 0.
  neu->StartNr = StartNr < 0 ? EdvNr : StartNr;
  neu->Name.NachnameStr = Nachname;
  neu->Gruppe.fill(0);
  neu->Startplatz.fill(0);
  return w.TeilnehmerRootPtr.push_back(std::move(neu));
}

TeilnehmerType* PilotVorn(WettbewerbType& w, int EdvNr, const std::u16string& Nachname) {
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  neu->EdvNr = EdvNr;
  neu->Name.NachnameStr = Nachname;
  return w.TeilnehmerRootPtr.push_front(std::move(neu));
}

TeilnehmerType* NeuEingetragen(TeilnehmerListe& l, const NameType& Name) {
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  // Numbering happens while the record is still outside the list, so its own values cannot count
  // towards the highest numbers.
  TDataTeilnehmerForm::NummeriereNeuenTeilnehmer(l, neu.get());
  neu->Name = Name;
  return l.push_front(std::move(neu));
}

TeilnehmerType* NeuerStammeintrag(WettbewerbType& w, const std::u16string& Nachname,
                                  const std::u16string& Vorname) {
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  neu->Name.NachnameStr = Nachname;
  neu->Name.VornameStr = Vorname;
  return w.StammDatenRootPtr.push_front(std::move(neu));
}

MannschaftType* NeueMannschaft(WettbewerbType& w, int Nr, const std::vector<int>& Mitglieder,
                               const std::u16string& Name) {
  auto m = TDataMannschaftForm::MannschaftNew();
  m->Nr = Nr;
  m->Name = Name;
  // Slots count from 1, so members {4, 9} land in slots 1 and 2.
  int Slot = 1;
  for (int EdvNr : Mitglieder)
    m->TeilnehmerEdvNr[Slot++] = EdvNr;
  return w.MannschaftRootPtr.push_back(std::move(m));
}

TeilnehmerType& T(WettbewerbType& w, int EdvNr) {
  TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w.TeilnehmerRootPtr, EdvNr, false);
  // A missing pilot fails the test instead of the process.
  if (!t) throw std::out_of_range("no participant " + std::to_string(EdvNr));
  return *t;
}

WertungType* Wertung(WettbewerbType& w, int Runde, int EdvNr, int ReflyOrder) {
  return TDataWertungForm::GetPtr(w.WertungRootPtr, Runde, EdvNr, ReflyOrder, true);
}

GruppeType* Gruppe(WettbewerbType& w, int Runde, int Nr, int ReflyOrder) {
  DurchgangType* d = TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, Runde, false);
  // A missing round and a missing group both give null, so a test can check for either in the same
  // way.
  return d ? TDataGruppeForm::GetPtr(d->GruppeRootPtr, Nr, ReflyOrder, false) : nullptr;
}

void Rechne(WettbewerbType& w) {
  w.CalcWertung = true;
  TCalcWertungForm::CalcWertung(&w);
}

} // namespace testsupport
