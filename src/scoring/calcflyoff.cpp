#include "scoring/calcflyoff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/l_str.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/durchgangstatus.h"
#include "model/wettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/rangfolge.h"

namespace TCalcWertungForm {

namespace {

// A flight in a classic refly group and the same pilot's flight of that round
// in a normal group.
struct WertungReflyType {
  WertungType* WertungPtr = nullptr;      // the flight in the normal group
  WertungType* WertungReflyPtr = nullptr; // the flight in the refly group
};

// The fly-off rounds of a competition as ranges of round numbers, kept inside
// the rounds a participant's arrays can hold.
struct FlyOffRunden {
  int Von = 1;         // first fly-off round
  int SeniorenBis = 0; // last open fly-off round
  int Bis = 0;         // last round
  bool IstSenioren(int r) const { return r <= SeniorenBis; }
};

FlyOffRunden Runden(const WettbewerbType& w) {
  const long long vorrunden = w.AnzVorrunden;
  FlyOffRunden f;
  f.Von = static_cast<int>(std::clamp<long long>(vorrunden + 1, 1, MAX_DURCHGAENGE + 1));
  f.SeniorenBis = static_cast<int>(std::clamp<long long>(
      vorrunden + static_cast<long long>(w.AnzSeniorenFlyOff), 0, MAX_DURCHGAENGE));
  f.Bis = std::clamp(w.AnzDurchgaenge, 0, MAX_DURCHGAENGE);
  return f;
}

bool HatNamen(const TeilnehmerType& t) {
  return !L_STR_Unblank(t.Name.NachnameStr).empty();
}

bool Finalist(const TeilnehmerType& t, const WettbewerbType& w) {
  return t.PlatzNr > 0 && t.PlatzNr <= w.AnzTeilnInEndRunde;
}

bool JugendFinalist(const TeilnehmerType& t, const WettbewerbType& w) {
  return t.PlatzNrJugend > 0 && t.PlatzNrJugend <= w.AnzJugInEndRunde;
}

bool StartetIn(const GruppeType& g, int EdvNr) {
  for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr)
    if ((l.TeilnehmerPtr ? static_cast<int>(l.TeilnehmerPtr->EdvNr) : l.EdvNr) == EdvNr)
      return true;
  return false;
}

// Points added to the export points for fly-off places 1 to 5.
constexpr std::array<double, 5> ZuschlagKlassisch = {3, 2, 1.5, 1, 0.5};
constexpr std::array<double, 5> ZuschlagTeilnehmerzahl = {6, 4, 3, 2, 1};
// The field counts for the bonus up to this size.
constexpr int MAX_FELDBONUS = 24;

double Zuschlag(const std::array<double, 5>& Tabelle, int Platz) {
  return Platz >= 1 && Platz <= static_cast<int>(Tabelle.size())
             ? Tabelle[static_cast<std::size_t>(Platz - 1)]
             : 0;
}

// A team with the members that count for it: each participant with a name
// listed in its member slots, in slot order, once, and only in the first team
// that lists him (the team every list shows him in).
struct TeamBau {
  MannschaftType* Mannschaft;
  std::vector<TeilnehmerType*> Mitglieder;
};

std::vector<TeamBau> TeamsMitMitgliedern(WettbewerbType& w) {
  std::unordered_map<int, const MannschaftType*> ersteMannschaft;
  for (const MannschaftType& m : w.MannschaftRootPtr)
    for (int edvNr : m.TeilnehmerEdvNr)
      if (edvNr > 0) ersteMannschaft.try_emplace(edvNr, &m);
  std::vector<TeamBau> teams;
  for (MannschaftType& m : w.MannschaftRootPtr) {
    TeamBau b{&m, {}};
    for (int edvNr : m.TeilnehmerEdvNr) {
      if (edvNr <= 0 || ersteMannschaft[edvNr] != &m) continue;
      TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w.TeilnehmerRootPtr, edvNr, false);
      if (!t || !HatNamen(*t)) continue;
      if (std::find(b.Mitglieder.begin(), b.Mitglieder.end(), t) == b.Mitglieder.end())
        b.Mitglieder.push_back(t);
    }
    teams.push_back(std::move(b));
  }
  return teams;
}

// The members whose totals make the team's points, and whether the points
// are their mean rather than their sum.
std::vector<TeilnehmerType*> Zaehlende(const std::vector<TeilnehmerType*>& Mitglieder, int Modus,
                                       bool& Mittelwert) {
  std::vector<TeilnehmerType*> z = Mitglieder;
  auto beste = [&z](std::size_t n) {
    std::stable_sort(z.begin(), z.end(), [](const TeilnehmerType* a, const TeilnehmerType* b) {
      return a->Punkte > b->Punkte;
    });
    if (z.size() > n) z.resize(n);
  };
  auto erste = [&z](std::size_t n) {
    if (z.size() > n) z.resize(n);
  };
  Mittelwert = Modus == TEAMWERTUNG_MITTELWERT || Modus == TEAMWERTUNG_MITTE_DREI;
  switch (Modus) {
  case TEAMWERTUNG_ERSTE_ZWEI:
    erste(2);
    break;
  case TEAMWERTUNG_ERSTE_DREI:
    erste(3);
    break;
  case TEAMWERTUNG_BESTE_ZWEI:
    beste(2);
    break;
  case TEAMWERTUNG_BESTE_DREI:
  case TEAMWERTUNG_MITTE_DREI:
    beste(3);
    break;
  default:
    break;
  }
  return z;
}

} // namespace

void CalcReflyDurchgang(WettbewerbType* WettbewerbPtr, DurchgangType* DurchgangPtr) {
  if (!WettbewerbPtr || !DurchgangPtr) return;
  for (GruppeType& g : DurchgangPtr->GruppeRootPtr)
    for (WertungLinkType& l : g.ErgebWertgLinkRootPtr)
      if (l.WertungPtr) l.WertungPtr->ErgebnisPunkte = l.WertungPtr->Punkte;

  std::vector<WertungReflyType> paare;
  for (GruppeType& refly : DurchgangPtr->GruppeRootPtr) {
    if (refly.ReflyOrder <= 0) continue;
    for (WertungLinkType& l : refly.ErgebWertgLinkRootPtr) {
      if (!l.WertungPtr) continue;
      WertungReflyType paar{nullptr, l.WertungPtr};
      const int edvNr = l.WertungPtr->EdvNr;
      for (GruppeType& g : DurchgangPtr->GruppeRootPtr) {
        if (g.ReflyOrder != 0 || !StartetIn(g, edvNr)) continue;
        for (WertungLinkType& n : g.ErgebWertgLinkRootPtr)
          if (n.WertungPtr && n.WertungPtr->EdvNr == edvNr) paar.WertungPtr = n.WertungPtr;
      }
      if (!paar.WertungPtr)
        paar.WertungPtr = TDataWertungForm::GetPtr(WettbewerbPtr->WertungRootPtr, DurchgangPtr->Nr,
                                                   edvNr, 0, true);
      paare.push_back(paar);
    }
  }

  // A pilot in more than one refly group of the round: his earliest pairing
  // has the last word.
  for (auto it = paare.rbegin(); it != paare.rend(); ++it) {
    WertungType& q = *it->WertungReflyPtr;
    WertungType& r = *it->WertungPtr;
    const double ergebnis =
        (q.ReflyVerursacher || r.ReflyVerursacher) ? q.Punkte : std::max(q.Punkte, r.Punkte);
    q.ErgebnisPunkte = ergebnis;
    r.ErgebnisPunkte = ergebnis;
  }
}

void CalcWertungRefly(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr <= WettbewerbPtr->AnzVorrunden) CalcReflyDurchgang(WettbewerbPtr, &d);
}

void CalcWertungReflyFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr > WettbewerbPtr->AnzVorrunden) CalcReflyDurchgang(WettbewerbPtr, &d);
}

std::vector<TeilnehmerType*> EinteilungFuerFlyOff(WettbewerbType* WettbewerbPtr) {
  std::vector<TeilnehmerType*> ausgeschieden;
  if (!WettbewerbPtr) return ausgeschieden;
  WettbewerbType& w = *WettbewerbPtr;
  const FlyOffRunden f = Runden(w);
  if (f.Von > f.Bis) return ausgeschieden;
  // Each finalist gets a start slot of his own: his position in the order of
  // the preliminary places, pilots sharing a place ordered by start number.
  // Without ties that is the place itself; a slot moved by hand is kept and
  // given to nobody else.
  std::vector<TeilnehmerType*> senioren, jugend;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    if (Finalist(t, w)) senioren.push_back(&t);
    if (JugendFinalist(t, w)) jugend.push_back(&t);
  }
  auto nachPlatz = [](std::vector<TeilnehmerType*>& v, auto platz) {
    std::stable_sort(v.begin(), v.end(), [&](const TeilnehmerType* a, const TeilnehmerType* b) {
      if (platz(*a) != platz(*b)) return platz(*a) < platz(*b);
      if (a->StartNr != b->StartNr) return a->StartNr < b->StartNr;
      return a->EdvNr < b->EdvNr;
    });
  };
  nachPlatz(senioren, [](const TeilnehmerType& t) { return t.PlatzNr; });
  nachPlatz(jugend, [](const TeilnehmerType& t) { return t.PlatzNrJugend; });
  std::unordered_map<const TeilnehmerType*, int> slot; // of the round in hand
  auto vergib = [&slot](const std::vector<TeilnehmerType*>& v, int Runde, bool Manuell) {
    slot.clear();
    std::vector<int> belegt;
    for (const TeilnehmerType* t : v)
      if (Manuell && t->StartPlatzFlyOffManu[Runde]) belegt.push_back(t->Startplatz[Runde]);
    auto frei = [&](int s) { return std::find(belegt.begin(), belegt.end(), s) == belegt.end(); };
    int pos = 0;
    for (const TeilnehmerType* t : v) {
      ++pos;
      if (Manuell && t->StartPlatzFlyOffManu[Runde]) continue;
      int s = pos;
      while (!frei(s))
        ++s;
      belegt.push_back(s);
      slot[t] = s;
    }
  };
  // Rounds each participant flew in until now and flies in no more, by
  // participant number: bit r - 1 for round r.
  std::unordered_map<int, std::uint32_t> verlassen;
  for (int r = f.Von; r <= f.Bis; ++r) {
    const bool senior = f.IstSenioren(r);
    vergib(senior ? senioren : jugend, r, senior);
    for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
      const bool dabei = t.Gruppe[r] > 0;
      const auto s = slot.find(&t);
      if (senior) {
        if (Finalist(t, w)) {
          t.Gruppe[r] = 1;
          if (!t.StartPlatzFlyOffManu[r] && s != slot.end()) t.Startplatz[r] = s->second;
        } else {
          t.Gruppe[r] = 0;
          t.StartPlatzFlyOffManu[r] = false;
        }
      } else if (JugendFinalist(t, w) && s != slot.end()) {
        t.Gruppe[r] = 1;
        t.Startplatz[r] = s->second;
      } else {
        t.Gruppe[r] = 0;
      }
      if (dabei && t.Gruppe[r] == 0) verlassen[t.EdvNr] |= std::uint32_t{1} << (r - 1);
    }
  }
  if (verlassen.empty()) return ausgeschieden;
  // What was entered for a pilot who lost his place stays: out of the groups
  // it counts for nothing, and it counts again once he qualifies again. Only
  // the user has to know, or the points seem lost.
  std::unordered_map<int, bool> mitWertung;
  for (const WertungType& s : w.WertungRootPtr) {
    const int r = s.DurchgangNr;
    if (r < f.Von || r > f.Bis) continue;
    auto it = verlassen.find(s.EdvNr);
    if (it != verlassen.end() && (it->second >> (r - 1) & 1u) &&
        TDurchgangStatusForm::EnthaeltWert(s))
      mitWertung[s.EdvNr] = true;
  }
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (mitWertung.erase(t.EdvNr)) ausgeschieden.push_back(&t);
  return ausgeschieden;
}

u16 FlyOffVerlassenText(const std::vector<TeilnehmerType*>& Ausgeschieden) {
  u16 namen;
  for (const TeilnehmerType* t : Ausgeschieden) {
    if (!t) continue;
    u16 name = TDataDefForm::CnvNameTypToNameStr(&t->Name, true);
    if (name.empty())
      name = t->StartNr > 0 ? u"ohne Namen, Startnummer " + L_STR_CnvIntegerToStr(t->StartNr)
                            : u"ohne Namen";
    namen += u"\n    " + name;
  }
  if (namen.empty()) return namen;
  if (Ausgeschieden.size() == 1)
    return u"Nach dieser Änderung ist nicht mehr im Fly-Off:" + namen +
           u"\n\nDie eingegebenen Fly-Off-Wertungen bleiben erhalten. Sie zählen nicht, "
           u"solange der Pilot nicht im Fly-Off ist, und zählen wieder, sobald er sich erneut "
           u"qualifiziert.";
  return u"Nach dieser Änderung sind nicht mehr im Fly-Off:" + namen +
         u"\n\nDie eingegebenen Fly-Off-Wertungen bleiben erhalten. Sie zählen nicht, solange "
         u"diese Piloten nicht im Fly-Off sind, und zählen wieder, sobald sie sich erneut "
         u"qualifizieren.";
}

void WarnungFlyOffVerlassen(const std::vector<TeilnehmerType*>& Ausgeschieden) {
  const u16 text = FlyOffVerlassenText(Ausgeschieden);
  if (!text.empty()) platform::GetMessages().Warning(u"Fly-Off", text);
}

void CalcWertungFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr > WettbewerbPtr->AnzVorrunden) CalcWertungDurchgang(WettbewerbPtr, &d);
}

void CalcPunkteFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  const FlyOffRunden f = Runden(w);
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    t.PunkteEndrunde = 0;
    t.PunkteEndrundeJugend = 0;
  }
  for (int r = f.Von; r <= f.Bis; ++r) {
    const DurchgangType* d = TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, r, false);
    if (!d) continue;
    const bool senioren = f.IstSenioren(r);
    for (TeilnehmerType& t : w.TeilnehmerRootPtr)
      if (const WertungType* s = GetWertungPtr(d, t.EdvNr))
        (senioren ? t.PunkteEndrunde : t.PunkteEndrundeJugend) += s->ErgebnisPunkte;
  }
}

void CalcPlatzFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  // Only the finalists are ranked: a pilot who did not qualify must not take a
  // fly-off place from one who did, nor get one while nobody has points yet.
  Rangliste<TeilnehmerType> senioren;
  Rangliste<TeilnehmerType> jugend;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    t.PlatzNrFlyOff = 0;
    t.PlatzNrFlyOffJugend = 0;
    if (Finalist(t, w))
      senioren.emplace_back(Rangschluessel{Hundertstel(t.PunkteEndrunde), Hundertstel(t.Punkte)},
                            &t);
    if (JugendFinalist(t, w))
      jugend.emplace_back(
          Rangschluessel{Hundertstel(t.PunkteEndrundeJugend), Hundertstel(t.Punkte)}, &t);
  }
  // The limit cuts before ties share places: a pilot tied with the last
  // finalist but numbered beyond the limit gets no fly-off place.
  const int grenze = w.AnzTeilnInEndRunde;
  const int grenzeJugend = w.AnzJugInEndRunde;
  Platziere(
      std::move(senioren), [](TeilnehmerType& t) -> int& { return t.PlatzNrFlyOff; },
      [grenze](int Nr, const TeilnehmerType&) { return Nr > grenze; });
  Platziere(
      std::move(jugend), [](TeilnehmerType& t) -> int& { return t.PlatzNrFlyOffJugend; },
      [grenzeJugend](int Nr, const TeilnehmerType&) { return Nr > grenzeJugend; });
}

void CalcExportpunkte(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;

  double maxPunkte = 0;
  if (w.VorrundenPromille) {
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      if (HatNamen(t)) maxPunkte = std::max(maxPunkte, t.Punkte);
  } else {
    maxPunkte = w.AnzGewDurchgaenge * 1000.0;
  }

  const std::uint32_t flyOffMaske =
      TDurchgangStatusForm::DatenWettbewerbDurchgangIstFlyOff(&w, true);
  const bool flyOffGeflogen =
      w.AnzSeniorenFlyOff > 0 &&
      (flyOffMaske & TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(&w)) != 0;

  int feld = 0;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.EdvNr > 0 && HatNamen(t)) ++feld;
  const double feldBonus = std::min(feld, MAX_FELDBONUS);

  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    if (!HatNamen(t)) continue;
    const double basis = maxPunkte < 0.01 ? 0 : t.Punkte * 100 / maxPunkte;
    const int platz = (flyOffGeflogen && t.PunkteEndrunde >= 0.001) ? t.PlatzNrFlyOff : 0;
    t.ExportPunkte[EXPORTPUNKTE_KLASSISCH] = basis + Zuschlag(ZuschlagKlassisch, platz);
    t.ExportPunkte[EXPORTPUNKTE_TEILNEHMERZAHL] =
        basis + Zuschlag(ZuschlagTeilnehmerzahl, platz) + feldBonus;
  }
}

void CalcWertungTeam(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  CalcExportpunkte(&w);

  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    t.TeilDerTeamWertung = false;
    t.PunkteTeamWertung = 0;
    t.PlatzTeamWertung = 0;
    t.PlatzTeilnTeamWertung = 0;
  }
  for (MannschaftType& m : w.MannschaftRootPtr) {
    m.Punkte = 0;
    m.Platz = 0;
  }
  const int modus = w.TeamwertungStatus;
  if (modus < TEAMWERTUNG_ERSTE_ZWEI || modus > TEAMWERTUNG_MITTE_DREI) return;

  std::vector<TeamBau> teams = TeamsMitMitgliedern(w);
  Rangliste<MannschaftType> rangliste;
  for (TeamBau& b : teams) {
    if (b.Mitglieder.empty()) continue;
    bool mittelwert = false;
    const std::vector<TeilnehmerType*> zaehlende = Zaehlende(b.Mitglieder, modus, mittelwert);
    double summe = 0;
    for (TeilnehmerType* t : zaehlende) {
      t->TeilDerTeamWertung = true;
      summe += t->Punkte;
    }
    b.Mannschaft->Punkte =
        mittelwert && !zaehlende.empty() ? summe / static_cast<double>(zaehlende.size()) : summe;
    rangliste.emplace_back(Rangschluessel{Hundertstel(b.Mannschaft->Punkte), 0}, b.Mannschaft);
  }
  // Like a pilot, a team needs half a point for a place.
  Platziere(
      std::move(rangliste), [](MannschaftType& m) -> int& { return m.Platz; },
      [](int, const MannschaftType& m) { return std::trunc(m.Punkte + 0.5) == 0; });

  // The team-ordered list goes by the members' PlatzTeilnTeamWertung: the
  // position of their team, so that teams sharing a place and teams without
  // a place still stand together. Teams without a place follow the others.
  std::erase_if(teams, [](const TeamBau& b) { return b.Mitglieder.empty(); });
  std::stable_sort(teams.begin(), teams.end(), [](const TeamBau& a, const TeamBau& b) {
    const int pa = a.Mannschaft->Platz, pb = b.Mannschaft->Platz;
    return pa != 0 && (pb == 0 || pa < pb);
  });
  int position = 0;
  for (const TeamBau& b : teams) {
    ++position;
    for (TeilnehmerType* t : b.Mitglieder) {
      t->PunkteTeamWertung = b.Mannschaft->Punkte;
      t->PlatzTeamWertung = b.Mannschaft->Platz;
      t->PlatzTeilnTeamWertung = position;
    }
  }
}

} // namespace TCalcWertungForm
