/*
 * Turns a competition and the dialog's choices into the figures and the round mask of a
 * flight-order run. FormShow fills a StartreihenfolgeOptionen step by step, later steps reading
 * what earlier ones set, and the team groups pass between the steps through the list that
 * GetTeamGroupRootPtr hands out. The hint functions only read this state and build lines of text.
 * StartTriggerStartreihenfolgeVerteilen ends the path by handing mask, group count and group size
 * to InitStartreihenfolge. Round masks are 64 bits wide, with bit r-1 for round r, and cover
 * preliminary rounds only.
 */
#include "flightorder/startreihenfolgeoptionen.h"

#include <algorithm>

#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgestruktur.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"

namespace TStartreihenfolgeUserInterfaceForm {

namespace {

// The clamp keeps the loops and the shifts by r - 1 that rely on this count within 0 to
// MAX_DURCHGAENGE. A missing competition counts as having no preliminary rounds.
int Vorrunden(const WettbewerbType* w) {
  return w ? std::clamp(w->AnzVorrunden, 0, MAX_DURCHGAENGE) : 0;
}

const DurchgangType* Runde(const WettbewerbType* w, int r) {
  if (!w) return nullptr;
  for (const DurchgangType& d : w->DurchgangRootPtr)
    if (d.Nr == r) return &d;
  return nullptr;
}

// Swaps reversed bounds first, because std::clamp requires a <= b. They do arrive reversed in tiny
// fields: 3 participants in at least 2 groups give a largest size of 1, so Klemmen(5, 2, 1) clamps
// to 1..2 and yields 2.
int Klemmen(int Wert, int a, int b) {
  if (a > b) std::swap(a, b);
  return std::clamp(Wert, a, b);
}

} // namespace

bool GruppenstartWaehlbar(const WettbewerbType* Wettbewerb) {
  const int wert = Wettbewerb && Wettbewerb->RegelPtr ? Wettbewerb->RegelPtr->Gruppenstart : 3;
  return wert == 2 || wert == 3;
}

// The order matters. FillDialog sets the participant count, the round mode and the size text that
// the later steps read; the team groups must be rebuilt before FillGruppenGroesse measures their
// longest chain; and the last step clamps to the bounds FillGruppenGroesse has just stored.
void FormShow(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb, int AktDurchgang) {
  O.MinAnzahlGruppen = 1;
  FillDialog(O, Wettbewerb, AktDurchgang);
  FillFormTeamDataOnShowOrOnChange(O, Wettbewerb);
  FillFormDurchgangOnShowOrOnChange(O, Wettbewerb);
  FillGruppenGroesse(O, TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
  FillFormWettbKriteriaOnShowOrOnChange(O);
}

void FillDialog(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb, int AktDurchgang) {
  O.AktDurchgang = AktDurchgang;
  O.AnzahlTeilnehmer =
      Wettbewerb ? TDataTeilnehmerForm::GetTeilnehmerAnzahl(Wettbewerb->TeilnehmerRootPtr) : 0;
  // Taken from the competition before FillGruppenstart compares the two, so that merely opening
  // the dialog does not mark the competition as modified.
  O.GruppenEinteilen = Wettbewerb && Wettbewerb->Gruppenstart;
  FillGruppenstart(O, Wettbewerb);
  O.DurchgangMode = AktDurchgang == 1 ? SORT_DURCHGANG_MODE_ALLE : SORT_DURCHGANG_MODE_AKTUELLER;
  // Once rounds are flown, only the others are proposed (the shown round
  // alone stays proposed when it is a preliminary round not yet flown).
  const std::int64_t geflogen = GeflogeneDurchgaenge(Wettbewerb);
  // AktDurchgang is tested against 1 and the number of preliminary rounds before it is used as a
  // shift count.
  const bool aktFrei = O.DurchgangMode == SORT_DURCHGANG_MODE_AKTUELLER && AktDurchgang >= 1 &&
                       AktDurchgang <= Vorrunden(Wettbewerb) &&
                       !((geflogen >> (AktDurchgang - 1)) & 1);
  // With 4 preliminary rounds and round 1 flown, showing round 1 switches to the ticked selection
  // with 2, 3 and 4 ticked, while showing round 2 keeps "current round". If all rounds are flown,
  // no box is ticked. FillFormDurchgangOnShowOrOnChange leaves these ticks alone in this mode.
  if (geflogen != 0 && !aktFrei) {
    O.DurchgangMode = SORT_DURCHGANG_MODE_AUSGEWAEHLTE;
    for (int r = 1; r <= ANZ_DURCHGANG_CHECKBOX; ++r)
      O.Durchgang[static_cast<std::size_t>(r)].Angehakt =
          r <= Vorrunden(Wettbewerb) && !((geflogen >> (r - 1)) & 1);
  }
  O.GruppenGroesse = Wettbewerb ? Wettbewerb->AnzTeilnGruppe : 0;
  O.GruppenGroesseText = StrInt(O.GruppenGroesse);
}

void FillGruppenstart(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb) {
  O.GruppenEinteilenAktiv = GruppenstartWaehlbar(Wettbewerb);
  // Writes and marks as modified only on a real difference, so repeated calls with an unchanged
  // box have no effect on the competition.
  if (Wettbewerb && Wettbewerb->Gruppenstart != O.GruppenEinteilen) {
    Wettbewerb->Gruppenstart = O.GruppenEinteilen;
    SetWettbewerbModified(Wettbewerb);
  }
  // A one-way step: ticking group start again does not bring the result matrix back by itself.
  if (!O.GruppenEinteilen) O.ErgebnismatrixZeigen = false;
}

void FillFormTeamDataOnShowOrOnChange(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb) {
  const bool helfer =
      O.Teamschutzart == Teambildung::Helfer || O.Teamschutzart == Teambildung::HelferUndTeam;
  const bool team =
      O.Teamschutzart == Teambildung::Team || O.Teamschutzart == Teambildung::HelferUndTeam;
  TStartreihenfolgeTeamgruppeForm::CreateTeamGroup(Wettbewerb, O.TeamschutzAlle, helfer, team);
}

// Row 0 is reserved at once but filled last, because the number of helper columns is known only
// after all groups are read. Two groups with 1 and 3 helpers give a width of 4: "Pilot" and three
// helper headings, with the first group's row padded by two empty cells. Without groups the header
// "Pilot" remains.
std::vector<std::vector<u16>> FillTeamSchutzplan(const TeamGroupListe& TeamGruppen) {
  std::vector<std::vector<u16>> zeilen(1);
  std::size_t breite = 1;
  for (const TeamGroupType& g : TeamGruppen) {
    std::vector<u16> zeile{g.PilotPtr ? TDataDefForm::CnvNameTypToNameStr(&g.PilotPtr->Name, true)
                                      : u16()};
    for (const TeamHelperType& h : g.HelferRootPtr)
      zeile.push_back(h.HelferPtr ? TDataDefForm::CnvNameTypToNameStr(&h.HelferPtr->Name, true)
                                  : u16());
    breite = std::max(breite, zeile.size());
    zeilen.push_back(std::move(zeile));
  }
  zeilen[0].push_back(u"Pilot");
  for (std::size_t i = 1; i < breite; ++i)
    zeilen[0].push_back(StrInt(static_cast<int>(i)) + u". Helfer");
  for (auto& z : zeilen)
    z.resize(breite);
  return zeilen;
}

void FillFormDurchgangOnShowOrOnChange(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb) {
  const int durchgaenge = Wettbewerb ? Wettbewerb->AnzDurchgaenge : 0;
  for (int r = 1; r <= ANZ_DURCHGANG_CHECKBOX; ++r) {
    DurchgangWahl& b = O.Durchgang[static_cast<std::size_t>(r)];
    b.Sichtbar = r <= durchgaenge;
    // Without a competition every box ends here, so the code below may dereference Wettbewerb.
    if (!b.Sichtbar) continue;
    b.Beschriftung = TDataWettbewerbForm::GetDurchgangBezeichner(Wettbewerb, r, false, true);
    b.Aktiv = false;
    // Rounds after the preliminary ones are shown with their name but can be neither ticked nor
    // enabled, whatever the mode.
    if (r > Vorrunden(Wettbewerb)) {
      b.Angehakt = false;
      continue;
    }
    switch (O.DurchgangMode) {
    case SORT_DURCHGANG_MODE_AKTUELLER:
      b.Angehakt = r == O.AktDurchgang;
      break;
    case SORT_DURCHGANG_MODE_UNSORTIERTE:
      b.Angehakt =
          !TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, r, true)->DurchgangEingeteilt;
      break;
    case SORT_DURCHGANG_MODE_AUSGEWAEHLTE:
      // The tick is deliberately not touched: the user's selection, or the ticks left by the
      // previous mode, become the starting point.
      b.Aktiv = true;
      break;
    case SORT_DURCHGANG_MODE_ALLE:
      b.Angehakt = true;
      break;
    default:
      b.Angehakt = false;
    }
  }
}

// The longest team-protection chain sets the least number of groups, and that limits the group
// size. 20 participants with a chain of 3 need at least 3 groups, so the largest size is 20 / 3 =
// 6 and a typed 10 becomes 6. The text is rewritten only when clamping changed the number.
void FillGruppenGroesse(StartreihenfolgeOptionen& O, const TeamGroupListe& TeamGruppen) {
  const int n = O.AnzahlTeilnehmer;
  O.MinAnzahlGruppen =
      std::max(2, TStartreihenfolgeTeamgruppeForm::CountTeamschutzMaxVerkettung(TeamGruppen));
  const int groesste = n / O.MinAnzahlGruppen;
  const int eingabe = L_STR_CnvStrToInteger(O.GruppenGroesseText);
  const int geklemmt = Klemmen(eingabe, 2, groesste);
  if (geklemmt != eingabe) O.GruppenGroesseText = StrInt(geklemmt);
  O.MinGruppenGroesse = 2;
  O.MaxGruppenGroesse = groesste;
}

// Needs the bounds from FillGruppenGroesse. It clamps again because the text may have been edited
// since, but leaves the text itself as typed.
void FillFormWettbKriteriaOnShowOrOnChange(StartreihenfolgeOptionen& O) {
  O.GruppenGroesse = Klemmen(L_STR_CnvStrToInteger(O.GruppenGroesseText), O.MinGruppenGroesse,
                             O.MaxGruppenGroesse);
  O.AnzahlGruppen = TDataWettbewerbForm::CalcAnzahlGruppen(O.AnzahlTeilnehmer, O.GruppenGroesse);
}

std::vector<u16> ShowHints(const StartreihenfolgeOptionen& O, const WettbewerbType* Wettbewerb) {
  std::vector<u16> h;
  const int vorrunden = std::min(Vorrunden(Wettbewerb), ANZ_DURCHGANG_CHECKBOX);
  // Stays true when there are no preliminary rounds, so the warning about a partial draw does not
  // appear for an empty set.
  bool alleAngehakt = true;
  for (int r = 1; r <= vorrunden; ++r)
    alleAngehakt = alleAngehakt && O.Durchgang[static_cast<std::size_t>(r)].Angehakt;
  if (O.DurchgangMode != SORT_DURCHGANG_MODE_ALLE && !alleAngehakt) {
    h.push_back(u"Es soll nur für einen Teil der Durchgänge Gruppen und Startplätze neu "
                u"ausgezählt werden.");
    h.push_back(u"Dies führt zu einer schlechten Durchmischung der Gruppen. Wenn möglich sollten "
                u"immer alle");
    h.push_back(u"Durchgänge auf einmal ausgezählt werden.");
    h.push_back(u" ");
  }

  const long long n = O.AnzahlTeilnehmer;
  // At least 1, because g divides in the next line and g * g divides further down.
  const long long g = std::max(1, O.AnzahlGruppen);
  // The size of the largest group, rounded up: 20 participants in 4 groups give (20 + 3) / 4 = 5.
  // If 6 were asked for, the hint names 5 as the size that really results.
  const long long a = n > 0 ? (n + g - 1) / g : 0;
  if (a < O.GruppenGroesse) {
    h.push_back(u"Die Gruppeneinteilung wird anstatt der geforderten " + StrInt(O.GruppenGroesse) +
                u" Teilnehmer mit " + StrInt(static_cast<int>(a)) + u" Teilnehmern pro Gruppe");
    h.push_back(u"durchgeführt werden! Beide Gruppengrößen führen zum gleichen Ergebnis.");
    h.push_back(u"");
  }

  // Two rounds of g groups offer g * g combinations of first and second group. Participants beyond
  // that number must share both groups with someone. For 40 participants in 4 groups d is 40 - 16
  // = 24, and k, which is d / 16 rounded up, is 2.
  const long long d = n - g * g;
  if (d > 0) {
    const long long k = (d + g * g - 1) / (g * g);
    h.push_back(u"Aufgrund der Gruppengröße werden mehrere Teilnehmergruppen nicht vollständig "
                u"durchmischt");
    if (d == 1)
      h.push_back(u"werden! Das heißt, es wird mindestens ein Teilnehmer pro Durchgang mehrfach "
                  u"gegen jeweils");
    else
      h.push_back(u"werden! Das heißt, es werden mindestens " + StrInt(static_cast<int>(d)) +
                  u" Teilnehmer pro Durchgang mehrfach gegen jeweils");
    if (k == 1)
      h.push_back(u"denselben Teilnehmer antreten müssen.");
    else
      h.push_back(u"die selben " + StrInt(static_cast<int>(k)) + u" Teilnehmer antreten müssen.");
    h.push_back(u"");
  }

  if (O.MinAnzahlGruppen > 2) {
    h.push_back(u"Die maximal mögliche Gruppengröße und die minimal mögliche Anzahl von Gruppen "
                u"sind durch die");
    h.push_back(u"Teamschutzanforderungen eingeschränkt.");
    h.push_back(u"");
  }
  return h;
}

std::vector<u16> GueteHinweise(long long Bewertung, long long Schranke) {
  auto zahl = [](long long x) { return TStartreihenfolgeCoreForm::LogZahl(x); };
  std::vector<u16> h{u"Güte der vorhandenen Startreihenfolge: Bewertung " + zahl(Bewertung) +
                     u", bestmöglich für dieses Feld " + zahl(Schranke) + u"."};
  if (Schranke > 0) {
    // Hundredths, rounded, written with a decimal comma.
    const long long h100 = (Bewertung * 200 / Schranke + 1) / 2;
    const u16 rest = StrInt(static_cast<int>(h100 % 100));
    h.push_back(u"Das ist das " + zahl(h100 / 100) + u"," + (rest.size() < 2 ? u"0" : u"") + rest +
                u"-fache der Schranke (1,00 wäre ideal, ist aber meist nicht erreichbar).");
  }
  h.push_back(u"");
  return h;
}

long long SchrankeFuerFeld(int n, int G, int R) {
  // The result 0 stands for "no bound", and SchrankeHinweise then returns no lines.
  if (n < 2 || G < 1 || R < 1) return 0;
  return StartreihenfolgeStruktur::Schranke(
      n, std::vector<std::vector<int>>(static_cast<std::size_t>(R),
                                       StartreihenfolgeStruktur::Gruppengroessen(n, G)));
}

std::vector<u16> SchrankeHinweise(long long Schranke) {
  if (Schranke <= 0) return {};
  return {u"Bestmögliche Bewertung für dieses Feld (untere Schranke): " +
              TStartreihenfolgeCoreForm::LogZahl(Schranke) + u".",
          u"Die gründliche Auszählung kommt ihr meist auf wenige Prozent nahe.", u""};
}

std::int64_t GeflogeneDurchgaenge(const WettbewerbType* Wettbewerb) {
  const int vorrunden = Vorrunden(Wettbewerb);
  if (vorrunden < 1) return 0;
  // The score records themselves, so that no recalculation need have built
  // the groups' lists first.
  std::int64_t m = 0;
  for (const WertungType& x : Wettbewerb->WertungRootPtr) {
    const int r = x.DurchgangNr;
    // The range test comes before the shift, so records of later rounds or with a number below 1
    // set no bit. Several records of one round set the same bit.
    if (r >= 1 && r <= vorrunden && TDurchgangStatusForm::EnthaeltWert(x))
      m |= std::int64_t{1} << (r - 1);
  }
  return m;
}

// Joins with commas and puts "und" before the last number: mask 11 (bits 0, 1 and 3) becomes "Die
// Durchgänge 1, 2 und 4 sind schon geflogen".
u16 GeflogenText(std::int64_t Maske) {
  std::vector<int> r;
  for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
    if ((Maske >> (i - 1)) & 1) r.push_back(i);
  if (r.empty()) return {};
  if (r.size() == 1) return u"Durchgang " + StrInt(r[0]) + u" ist schon geflogen";
  u16 liste;
  for (std::size_t i = 0; i < r.size(); ++i)
    liste += (i == 0 ? u"" : i + 1 == r.size() ? u" und " : u", ") + StrInt(r[i]);
  return u"Die Durchgänge " + liste + u" sind schon geflogen";
}

namespace {
// Clearing the lowest set bit leaves 0 when there was one bit: 4 & 3 is 0, but 5 & 4 is 4. An
// empty mask also yields true, so callers should pass a non-empty one.
bool EinDurchgang(std::int64_t Maske) {
  return (Maske & (Maske - 1)) == 0;
}
} // namespace

u16 GeflogenFrage(std::int64_t Maske) {
  const bool einer = EinDurchgang(Maske);
  return GeflogenText(Maske) + u". Eine neue Auszählung stellt " +
         (einer ? u"seine Gruppen" : u"ihre Gruppen") +
         u" neu zusammen, und die eingetragenen Wertungen werden in den neuen Gruppen "
         u"verrechnet.\n\nTrotzdem auch " +
         (einer ? u"diesen Durchgang" : u"diese Durchgänge") + u" neu auszählen?";
}

u16 GeflogenAbgelehnt(std::int64_t Maske) {
  return GeflogenText(Maske) + (EinDurchgang(Maske) ? u"; seine" : u"; ihre") +
         u" Gruppen würden neu ausgelost";
}

// Relies on the mode constants running without gaps from AKTUELLER to ALLE; a value outside them
// selects no round.
int GetDurchgangSortMode(const StartreihenfolgeOptionen& O) {
  return O.DurchgangMode >= SORT_DURCHGANG_MODE_AKTUELLER &&
                 O.DurchgangMode <= SORT_DURCHGANG_MODE_ALLE
             ? O.DurchgangMode
             : SORT_DURCHGANG_MODE_KEINER;
}

// Decides from the mode and consults the ticks only for the ticked selection. Mode ALLE accepts
// any number, so callers themselves restrict the question to preliminary rounds.
bool GetDurchgangIstEinzuteilen(const StartreihenfolgeOptionen& O, const WettbewerbType* Wettbewerb,
                                int DurchgangNr) {
  switch (GetDurchgangSortMode(O)) {
  case SORT_DURCHGANG_MODE_AKTUELLER:
    return DurchgangNr == O.AktDurchgang;
  case SORT_DURCHGANG_MODE_UNSORTIERTE: {
    const DurchgangType* d = Runde(Wettbewerb, DurchgangNr);
    // A round without a record is not assigned in this mode.
    return d && !d->DurchgangEingeteilt;
  }
  case SORT_DURCHGANG_MODE_AUSGEWAEHLTE:
    return DurchgangNr >= 1 && DurchgangNr <= ANZ_DURCHGANG_CHECKBOX &&
           O.Durchgang[static_cast<std::size_t>(DurchgangNr)].Angehakt;
  case SORT_DURCHGANG_MODE_ALLE:
    return true;
  default:
    return false;
  }
}

// In the ticked mode with rounds 2 and 3 ticked out of 4, the mask is binary 0110, that is 6.
std::int64_t DurchgangMaske(const StartreihenfolgeOptionen& O, const WettbewerbType* Wettbewerb) {
  std::int64_t maske = 0;
  for (int r = 1; r <= Vorrunden(Wettbewerb); ++r)
    if (GetDurchgangIstEinzuteilen(O, Wettbewerb, r)) maske |= std::int64_t{1} << (r - 1);
  return maske;
}

bool StartnummernWarnungNoetig(const StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return false;
  bool schonEingeteilt = false;
  for (const DurchgangType& d : Wettbewerb->DurchgangRootPtr)
    if (d.DurchgangEingeteilt && d.Nr <= Vorrunden(Wettbewerb) &&
        GetDurchgangIstEinzuteilen(O, Wettbewerb, d.Nr))
      schonEingeteilt = true;
  return schonEingeteilt && GetStartreihenfolgeErmittelt(Wettbewerb);
}

void StartTriggerStartreihenfolgeVerteilen(const StartreihenfolgeOptionen& O,
                                           WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return;
  const std::int64_t maske = DurchgangMaske(O, Wettbewerb);
  for (TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr)
    t.StartPlatzFlyOffManu.fill(false);
  // The checks of an assignment count the groups from the competition's
  // group size; a run with another size would otherwise leave rounds that
  // count as unassigned.
  if (Wettbewerb->Gruppenstart && O.GruppenGroesse > 0 &&
      Wettbewerb->AnzTeilnGruppe != O.GruppenGroesse) {
    Wettbewerb->AnzTeilnGruppe = O.GruppenGroesse;
    SetWettbewerbModified(Wettbewerb);
  }
  // Passes the figures as they stand in O, so FillFormWettbKriteriaOnShowOrOnChange must have run
  // after the last change of the size text; otherwise group count and size belong to the older
  // entry.
  TStartreihenfolgeConductSortForm::InitStartreihenfolge(
      maske, O.AnzahlTeilnehmer, O.AnzahlGruppen, O.GruppenGroesse, Wettbewerb->Gruppenstart);
}

} // namespace TStartreihenfolgeUserInterfaceForm
