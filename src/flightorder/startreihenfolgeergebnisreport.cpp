/*
 * Checks whether a competition's group assignment covers its preliminary rounds and words the
 * findings as report lines. GetDurchgangStartreihenfolgeEingeteilt tests each round, stores the
 * verdict in it and leaves the group range of the last one in two file-level variables.
 * CheckTeilnehmerInDurchgaengen calls it first, copies that range and then measures membership,
 * group sizes and head counts against it.
 */
#include "flightorder/startreihenfolgeergebnisreport.h"

#include <algorithm>

#include "flightorder/startreihenfolge.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace TStartreihenfolgeErgebnisReportForm {

namespace {
// Shared state, rewritten for each round, so a caller must read it before the next check runs.
// 32767 and -1 are start values that the first participant's group replaces.
int minGruppe = 32767;
int maxGruppe = -1;
} // namespace

bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return false;
  const int a = TDataWettbewerbForm::CalcAnzahlGruppen(
      TDataTeilnehmerForm::GetTeilnehmerAnzahl(Wettbewerb->TeilnehmerRootPtr),
      Wettbewerb->AnzTeilnGruppe);
  // Keeps d within the rounds that t.Gruppe is indexed with. With no preliminary rounds the loop
  // is skipped, the result is true and the shared bounds keep their old values.
  const int vorrunden = std::clamp(Wettbewerb->AnzVorrunden, 0, MAX_DURCHGAENGE);
  bool alle = true;
  for (int d = 1; d <= vorrunden; ++d) {
    DurchgangType* runde = TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, d, true);
    minGruppe = 32767;
    maxGruppe = -1;
    bool ok = true;
    for (const TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr) {
      if (t.EdvNr <= 0 || t.Name.NachnameStr.empty()) continue;
      const int g = t.Gruppe[d];
      // Clamping the bounds to 1..a turns the comparison below into a range test: with a = 4,
      // group 5 leaves maxGruppe at 4 and fails, and group 0 leaves minGruppe at 1 and fails.
      minGruppe = std::max(1, std::min(minGruppe, g));
      maxGruppe = std::min(a, std::max(maxGruppe, g));
      ok = Wettbewerb->Gruppenstart ? g >= minGruppe && g <= maxGruppe : g == 1;
      // Stops at the first misfit, so the bounds then cover just the participants up to him.
      if (!ok) break;
    }
    if (ok && Wettbewerb->Gruppenstart && !::GruppenSindAusgelost(minGruppe, maxGruppe, a))
      ok = false;
    runde->DurchgangEingeteilt = ok;
    // A failed round does not end the loop, because the later rounds need their flag refreshed
    // too.
    alle = alle && ok;
  }
  return alle;
}

int MinGruppeImDurchg() {
  return minGruppe;
}
int MaxGruppeImDurchg() {
  return maxGruppe;
}

namespace {
bool Fliegt(const TeilnehmerType& t) {
  return t.EdvNr > 0 && !t.Name.NachnameStr.empty();
}
} // namespace

int CountPilotsInGroup(const WettbewerbType* Wettbewerb, int DurchgangNr, int GruppeNr) {
  // DurchgangNr indexes t.Gruppe, so a round outside the range counts as empty.
  if (!Wettbewerb || DurchgangNr < 1 || DurchgangNr > MAX_DURCHGAENGE) return 0;
  int n = 0;
  for (const TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr)
    if (Fliegt(t) && t.Gruppe[DurchgangNr] == GruppeNr) ++n;
  return n;
}

bool CheckTeilnehmerInDurchgaengen(WettbewerbType* Wettbewerb, std::vector<u16>& Zeilen) {
  if (!Wettbewerb) return false;
  WettbewerbType& w = *Wettbewerb;
  const int vorrunden = std::clamp(w.AnzVorrunden, 0, MAX_DURCHGAENGE);
  const u16 bisVorrunde = u" 1 bis " + StrInt(vorrunden);
  const bool gs = w.Gruppenstart;
  bool fehler = false;

  const bool eingeteilt =
      TStartreihenfolgeErgebnisReportForm::GetDurchgangStartreihenfolgeEingeteilt(Wettbewerb);
  // Must follow the call above, which sets both values.
  const int lo = minGruppe, hi = maxGruppe;
  if (!eingeteilt) {
    fehler = true;
    Zeilen.push_back(
        u"Es gibt Teilnehmer, die in einem der Durchgänge" + bisVorrunde +
        (gs ? u" keiner Gruppe zugeordnet sind." : u" nicht korrekt eingetragen sind."));
  } else if (gs) {
    Zeilen.push_back(u"Alle Teilnehmer sind in den Durchgängen" + bisVorrunde + u" den Gruppen " +
                     StrInt(lo) + u" bis " + StrInt(hi) + u" zugeordnet.");
  } else {
    Zeilen.push_back(u"Alle Teilnehmer sind in den Durchgängen" + bisVorrunde +
                     u" korrekt eingetragen.");
  }
  Zeilen.push_back(u"");

  auto imBereich = [&](int g) { return gs ? g >= lo && g <= hi : g == 1; };
  std::vector<int> runden;
  for (const DurchgangType& d : w.DurchgangRootPtr)
    if (d.Nr >= 1 && d.Nr <= vorrunden) runden.push_back(d.Nr);

  // Tracks missing participants alone and becomes the return value, while fehler also takes in
  // sizes and counts and decides the summary. Groups of 5 and 3 give a negative summary but still
  // return true if nobody is missing.
  bool vollstaendig = true;
  for (int r : runden) {
    Zeilen.push_back(u"Prüfe Teilnehmer im Durchgang " + StrInt(r) + u" auf Vollständigkeit:");
    bool ok = true;
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
      if (!Fliegt(t) || imBereich(t.Gruppe[r])) continue;
      ok = false;
      const u16 name = TDataDefForm::CnvNameTypToNameStr(&t.Name, true);
      Zeilen.push_back(gs ? u"Im Durchgang " + StrInt(r) + u" kommt der Teilnehmer " + name +
                                u" nicht vor!"
                          : u"Im Durchgang " + StrInt(r) + u" ist der Teilnehmer " + name +
                                u" nicht korrekt eingetragen!");
    }
    if (ok)
      Zeilen.push_back(u"Der Durchgang " + StrInt(r) + u" ist bezüglich Teilnehmer vollständig.");
    fehler = fehler || !ok;
    vollstaendig = vollstaendig && ok;
  }

  // The groups of a round that count: those in the range, refly groups aside.
  auto gruppen = [&](int r) {
    // Each number is kept once, since a duplicate would count its pilots twice in the sum below.
    std::vector<int> nr;
    for (const DurchgangType& d : w.DurchgangRootPtr) {
      if (d.Nr != r) continue;
      for (const GruppeType& g : d.GruppeRootPtr)
        if (g.ReflyOrder == 0 && imBereich(g.GruppeNr) &&
            std::find(nr.begin(), nr.end(), g.GruppeNr) == nr.end())
          nr.push_back(g.GruppeNr);
    }
    return nr;
  };

  if (gs)
    for (int r : runden) {
      Zeilen.push_back(u"Prüfe Teilnehmer im Durchgang " + StrInt(r) + u" auf Gruppengröße:");
      const std::vector<int> nr = gruppen(r);
      if (nr.empty()) {
        Zeilen.push_back(u"Keine Gruppe im Bereich " + StrInt(lo) + u" bis " + StrInt(hi) +
                         u" gefunden.");
        // No error is set here; the head count below finds 0 participants and reports it if more
        // are expected.
        continue;
      }
      int kleinste = 32767, groesste = 0;
      for (int g : nr) {
        const int k = CountPilotsInGroup(Wettbewerb, r, g);
        kleinste = std::min(kleinste, k);
        groesste = std::max(groesste, k);
      }
      const int diff = groesste - kleinste;
      // One pilot of difference is unavoidable when the field does not divide evenly: 13 pilots in
      // 3 groups give 5, 4 and 4. A listed group without pilots counts as size 0.
      if (diff < 2) {
        Zeilen.push_back(u"Gruppengrößen sind ok, die Größendifferenz beträgt: " + StrInt(diff) +
                         u" Teilnehmer.");
      } else {
        fehler = true;
        Zeilen.push_back(u"Gruppengrößen sind ungleich, die Größendifferenz beträgt: " +
                         StrInt(diff) + u" Teilnehmer.");
      }
    }

  const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w.TeilnehmerRootPtr);
  for (int r : runden) {
    Zeilen.push_back(u"Prüfe Anzahl Teilnehmer im Durchgang " + StrInt(r) + u":");
    int summe = 0;
    // Finds what the membership check lets through: a participant whose group number is in range
    // although the round lists no such group, or only as a refly group.
    for (int g : gruppen(r))
      summe += CountPilotsInGroup(Wettbewerb, r, g);
    if (summe == n) {
      Zeilen.push_back(u"Anzahl korrekt, " + StrInt(summe) + u" Teilnehmer.");
    } else {
      fehler = true;
      Zeilen.push_back(u"Anzahl falsch, " + StrInt(summe) + u" Teilnehmer gefunden, aber " +
                       StrInt(n) + u" Teilnehmer erwartet.");
    }
  }

  Zeilen.push_back(u"");
  Zeilen.push_back(u"Zusammenfassung:");
  Zeilen.push_back(fehler ? u"Die Teilnehmer sind nicht korrekt auf die Durchgänge verteilt."
                          : u"Die Durchgangsverteilung ist vollständig und korrekt.");
  Zeilen.push_back(u"");
  Zeilen.push_back(u"");
  return vollstaendig;
}

} // namespace TStartreihenfolgeErgebnisReportForm
