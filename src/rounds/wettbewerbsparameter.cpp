/*
 * Turns the typed dialog fields into competition data in two steps: Uebernehmen writes the values,
 * then Bestaetigen takes its result and decides whether the progress warning must be asked. Inside
 * Uebernehmen the rule is settled first, because the parameter rows are read through it, and the
 * rounds are then stepped to their typed counts. The state lives in the competition itself, apart
 * from a round removal left waiting in the insertion and removal module. RegelNachKlasse is a
 * separate way in that sets the rule from a class name without any typed fields.
 */
#include "rounds/wettbewerbsparameter.h"

#include "foundation/l_calend.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datawettbewerb.h"
#include "model/warnstartnr.h"
#include "model/wettbewerbstatus.h"
#include "rounds/durchganghinzufuegenentfernen.h"
#include "scoring/calcwertung.h"

namespace Wettbewerbsparameter {

namespace {

int Zahl(const u16& Text) {
  return L_STR_CnvStrToInteger(Text);
}

// The rule and what belongs to it; true when the change may invalidate the
// flight order.
bool RegelLesen(WettbewerbType& w, const WettbewerbsparameterEingabe& E) {
  // Read before RegelCopy overwrites the rule, otherwise the comparison below would find no
  // change. A competition without a rule counts as number 0, so a first rule with another number
  // is a fundamental change.
  const int alteEdvNr = w.RegelPtr ? w.RegelPtr->EdvNr : 0;
  const RegelType* neu = E.Regel.empty() ? ErsteRegel() : RegelNachName(E.Regel);
  // A name that is in no entry cannot become the rule: the rule whose rows
  // and options are shown stays, so that the fields read below belong to it.
  if (!neu) neu = RegelNachName(E.AngezeigteRegel);
  if (!neu) neu = ErsteRegel();
  if (!w.RegelPtr) w.RegelPtr = TDataRegelForm::RegelNew();
  TDataRegelForm::RegelCopy(w.RegelPtr.get(), neu);
  const RegelType& r = *w.RegelPtr;

  u16 begrenzt;
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    // Row i of the dialog need not be parameter i: with ParaNr[2] = 7, the text of row 2 goes to
    // w.Parameter[7]. Rows with a number outside 1 to 16 are skipped and leave the competition's
    // parameters alone.
    const int k = r.ParameterWettb.ParaNr[i];
    if (k < 1 || k > 16) continue;
    const u16& feld = E.RegelParameter[static_cast<std::size_t>(i)];
    // Beyond what the field shows, points become infinite or meaningless.
    const double wert = L_STR_CnvStrToDouble(feld);
    w.Parameter[k] = ParameterImBereich(wert);
    // A difference means the value was limited: 2000000 becomes 999999.99, and the row's label
    // joins the one warning given after the loop.
    if (w.Parameter[k] != wert)
      begrenzt += (begrenzt.empty() ? u"" : u", ") + r.ParameterWettb.Bezeichner[i];
    if (r.ParameterWettb.Bezeichner[i] == u"Punktrichter") w.AnzPunktrichter = Zahl(feld);
  }
  if (!begrenzt.empty())
    platform::GetMessages().Warning(u"Wettbewerbsparameter",
                                    u"Außerhalb des erlaubten Bereichs (-99999,99 bis 999999,99), "
                                    u"auf die nächste Grenze gesetzt: " +
                                        begrenzt);

  // Has to stand before the next assignment, which overwrites the old group setting it is compared
  // with.
  const bool grundlegend = r.EdvNr != alteEdvNr || E.Gruppenstart != w.Gruppenstart;
  w.Gruppenstart = E.Gruppenstart;
  w.BonusTeilnehmer = E.BonusTeilnehmer;
  w.VorrundenPromille = E.VorrundenPromille;
  w.DurchgangPromille = E.DurchgangPromille;
  w.Teilwertung = E.Teilwertung;
  w.AnzNachkomma = Zahl(E.AnzNachkomma);

  // The main box alone decides; the sub-options count only under it.
  w.PermntNullMode = E.NullwertungNichtStreichen ? PERMNTNULL_AKTIV : 0;
  if (E.NullwertungNichtStreichen) {
    if (E.NichtStreichenAusserhalb) w.PermntNullMode |= PERMNTNULL_LANDUNG_75M;
    if (E.NichtStreichenBeiNullwertung) w.PermntNullMode |= PERMNTNULL_NULLWERTUNG;
    if (E.NichtStreichenUeberzeit) w.PermntNullMode |= PERMNTNULL_UEBERZEIT;
    if (E.NichtStreichenWennLogUngueltig) w.PermntNullMode |= PERMNTNULL_LOGGER;
  }
  return grundlegend;
}

// One round at a time, so that every per-round datum moves with its round. A
// refused step (30 rounds reached, a removal waiting for the progress
// warning) ends its kind and leaves the count as the rounds really are. True
// when a removal waits.
bool RundenAnpassen(WettbewerbType* w, int Vorrunden, int FlyOff, int JugFlyOff) {
  namespace R = TDurchgangHinzufuegenEntfernenForm;
  bool wartet = false;
  // Brings Anzahl() to Soll with the two steps of one kind of round.
  auto anpassen = [&](auto Anzahl, int Soll, bool (*Hinzu)(WettbewerbType*),
                      bool (*Weg)(WettbewerbType*)) {
    // The count is read again from the competition before each step, so a refused step cannot make
    // it drift. A target of 30 stops at 25, a negative one at 0.
    while (Anzahl() < Soll && Anzahl() < MAX_DURCHGAENGE_JE_ART)
      if (!Hinzu(w)) break;
    while (Anzahl() > Soll && Anzahl() > 0)
      if (!Weg(w)) {
        // Tells a removal that waits for the warning from one that was simply refused: only the
        // former leaves a round number behind. The break ends this kind alone; the kinds after it
        // are still adjusted.
        wartet = R::GetEntferneDurchgangNr() != 0;
        break;
      }
  };
  anpassen([w] { return w->AnzVorrunden; }, Vorrunden, R::VorrundeHinzufuegen,
           R::VorrundeEntfernen);
  anpassen([w] { return w->AnzSeniorenFlyOff; }, FlyOff, R::SenFlyOffHinzufuegen,
           R::SenFlyOffEntfernen);
  // Junior fly-off rounds have no counter here and are what remains: 10 rounds with 7 preliminary
  // and 2 open fly-off rounds leave 1.
  anpassen([w] { return w->AnzDurchgaenge - w->AnzVorrunden - w->AnzSeniorenFlyOff; }, JugFlyOff,
           R::JugFlyOffHinzufuegen, R::JugFlyOffEntfernen);
  return wartet;
}

} // namespace

// If two entries share the name, the later one wins. The result points into the catalogue and
// holds only as long as that list is not changed.
const RegelType* RegelNachName(const u16& Name) {
  const std::vector<RegelType>& k = RegelListe();
  for (auto r = k.rbegin(); r != k.rend(); ++r)
    if (r->Name == Name) return &*r;
  return nullptr;
}

const RegelType* ErsteRegel() {
  const std::vector<RegelType>& k = RegelListe();
  return k.empty() ? nullptr : &k.back();
}

// The upper limit comes last so that it wins without rounds: 0 rounds give 0, not 1. Otherwise 5
// rounds with 2 drops give 3, and 3 rounds with 5 drops give 1.
int GewerteteDurchgaenge(int Vorrunden, int Streicher) {
  int gewertet = Vorrunden - Streicher;
  if (gewertet < 1) gewertet = 1;
  if (gewertet > Vorrunden) gewertet = Vorrunden;
  return gewertet;
}

void RegelOptionenUebernehmen(WettbewerbType* Wettbewerb, const RegelType& Regel) {
  if (!Wettbewerb) return;
  TLoadRegelForm::RegelOptionenUebernehmen(Wettbewerb, &Regel);
  SetWettbewerbModified(Wettbewerb);
}

// Touches just the given bit, not the main one. A later Uebernehmen builds the whole mask anew
// from the dialog's boxes.
void NullwertungsOptionSetzen(WettbewerbType* Wettbewerb, int Bit, bool Gesetzt) {
  if (!Wettbewerb) return;
  if (Gesetzt)
    Wettbewerb->PermntNullMode |= Bit;
  else
    Wettbewerb->PermntNullMode &= ~Bit;
  SetWettbewerbModified(Wettbewerb);
}

Uebernahme Uebernehmen(WettbewerbType* Wettbewerb, const WettbewerbsparameterEingabe& E) {
  if (!Wettbewerb) return {};
  WettbewerbType& w = *Wettbewerb;
  SetWettbewerbModified(&w);
  w.Name = E.Name;
  L_CALEND_ParseDate(&w.Datum, E.Datum);
  // Needs the date parsed on the line above, since the number is determined for that date.
  w.ByNummer = TDataWettbewerbForm::ByNummerZumDatum(E.ByNummer, w.Datum);

  Uebernahme u;
  u.Grundlegend = RegelLesen(w, E);
  for (int i = 1; i <= MAX_DURCHGANG_ALIAS; ++i)
    w.DurchgangAlias[i] = E.DurchgangAlias[static_cast<std::size_t>(i)];

  w.AnzTeilnGruppe = Zahl(E.TeilnGruppe);
  const int endrunde = Zahl(E.TeilnFlyOff);
  // Compared before the new size is stored; it adds to what RegelLesen reported and never resets
  // it.
  if (endrunde != w.AnzTeilnInEndRunde) u.Grundlegend = true;
  w.AnzTeilnInEndRunde = endrunde;
  w.StreicherAbDurchg = Zahl(E.StreicherAb);
  w.AnzJugInEndRunde = Zahl(E.TeilnJugFlyOff);

  u.EntfernungWartet = RundenAnpassen(&w, Zahl(E.Vorrunden), Zahl(E.FlyOff), Zahl(E.JugFlyOff));
  // Uses the count actually reached, not the typed one: if 12 were typed but insertion stopped at
  // 10, 2 drops leave 8 counting rounds. While a removal waits, the count still includes that
  // round.
  w.AnzGewDurchgaenge = GewerteteDurchgaenge(w.AnzVorrunden, Zahl(E.Streicher));

  for (int i = 1; i <= 12; ++i) {
    NameType* name = i <= 10   ? &w.PunktRichterName[i]
                     : i == 11 ? &w.Wettbewerbsleiter
                               : &w.Organisationsleiter;
    TDataDefForm::NameDatenParseTitelVorNachname(name, E.Offizielle[static_cast<std::size_t>(i)], 1,
                                                 true);
  }
  return u;
}

void AlsEingerichtetMarkieren(WettbewerbType* Wettbewerb) {
  TWettbewerbStatusForm::SetWettbewerbsStatus(Wettbewerb, 20, true);
}

bool Bestaetigen(WettbewerbType* Wettbewerb, const Uebernahme& Ergebnis,
                 std::function<void()> Fertig) {
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  // The check runs only for a fundamental change, and before status 20 is set, so it sees the
  // competition as it was before confirmation.
  const bool fragen = Ergebnis.Grundlegend && warnung.FormCheckShow(Wettbewerb, 20, 50);
  AlsEingerichtetMarkieren(Wettbewerb);
  if (!fragen) {
    if (Fertig) Fertig();
    return false;
  }
  // A round removal that waited for its own warning is answered by this one,
  // which replaces it on the screen.
  const bool entfernen = Ergebnis.EntfernungWartet;
  // The callback runs after this function has returned, so it owns its copies of the flag and of
  // Fertig. The waiting removal goes first, so that Fertig finds the rounds already adjusted.
  warnung.SetCallingFkt(WARN_WETTPARAMETER,
                        [entfernen, Fertig = std::move(Fertig)](WettbewerbType* w) {
                          if (entfernen) TDurchgangHinzufuegenEntfernenForm::ExecPipedAction(w);
                          if (Fertig) Fertig();
                        });
  warnung.Zeigen();
  return true;
}

const RegelType* RegelNachKlasse(WettbewerbType* Wettbewerb, const u16& Klasse,
                                 const std::function<void(const RegelType&)>& Anzeigen) {
  if (!Wettbewerb) return nullptr;
  // The year comes from today's clock, not from the competition's date.
  const TLoadRegelForm::RegelWahl wahl =
      TLoadRegelForm::ReplaceRuleByNameWahl(Klasse, platform::GetClock().Now().Year);
  if (wahl.Nr == 0) return nullptr;
  // The choice counts from 1, with 0 for no match: number 3 is the element at index 2.
  const RegelType& eintrag = RegelListe()[static_cast<std::size_t>(wahl.Nr - 1)];
  if (!Wettbewerb->RegelPtr) Wettbewerb->RegelPtr = TDataRegelForm::RegelNew();
  TDataRegelForm::RegelCopy(Wettbewerb->RegelPtr.get(), &eintrag);
  RegelOptionenUebernehmen(Wettbewerb, eintrag);
  if (Anzeigen) Anzeigen(eintrag);
  TLoadRegelForm::DatenRegelToWettbewerb(Wettbewerb, Wettbewerb->RegelPtr.get());
  return &eintrag;
}

} // namespace Wettbewerbsparameter
