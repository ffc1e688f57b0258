/*
 * Assigns start numbers and draws the flying groups round by round, looking for a deal with few
 * clashes of channel, team, helper and repeated opponents. InitTeilnehmerErmitteln copies the
 * pilots into a working list, HandleTeilnehmerErmitteln is then called repeatedly and does one
 * small step each time, and DoneTeilnehmerErmitteln writes the result back once the status is
 * finished. Within a round a random deal is followed by repairs, each rated, and the best one is
 * kept. Members, channels and teams refer to pilots by position in the working list, so that list
 * must not be reordered during a draw. Until the write-back the draw leaves the participants
 * untouched.
 */
#include "flightorder/tlnsortlegacy.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "flightorder/startnrex.h"
#include "foundation/platform.h"
#include "model/belegung.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"

namespace {

// Element i of a table indexed by position or group number.
template <class V> decltype(auto) At(V& v, int i) {
  return v[static_cast<std::size_t>(i)];
}

double Zufall() {
  return platform::GetRandom().Next();
}

// trunc(Anzahl * Random), kept inside 0..Anzahl-1.
int ZufallsIndex(int Anzahl) {
  // An empty range also yields 0, so a caller that indexes with the result must make sure there is
  // an element.
  if (Anzahl <= 0) return 0;
  return std::min(Anzahl - 1, static_cast<int>(Anzahl * Zufall()));
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t TageSeit1970(int y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end. 1970-01-01 becomes year 1969
  // with era 4 and day 135080 of the era, and 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Milliseconds on the seam's clock, counted across days so that a draw running
// over midnight does not see time go backwards.
std::int64_t JetztMs() {
  const platform::LocalDateTime t = platform::GetClock().Now();
  return TageSeit1970(t.Year, t.Month, t.Day) * 86400000LL + t.Hour * 3600000LL +
         t.Minute * 60000LL + t.Second * 1000LL + t.Millisecond;
}

bool HatNachnameGetrimmt(const TeilnehmerType& t) {
  return !L_STR_Unblank(t.Name.NachnameStr).empty();
}

// Participants and helper entries both pass through this form before they are compared, so a
// change here affects both sides of the match alike.
u16 NamensText(const NameType& n) {
  return L_STR_Upcase(L_STR_Unblank(TDataDefForm::CnvNameTypToNameStr(&n, true)));
}

void LoescheMarken(TeilnehmerSortListTyp& k) {
  k.GleicherKanal = k.GleicheMannschaft = k.GleicherHelfer = k.GleicheGruppe = 0;
}

// Member lists stay in ascending position order even after moves; Ausgleichen and WaehlePilot pick
// the first suitable entry and so depend on that order.
void EinfuegenSortiert(std::vector<int>& v, int Pos) {
  v.insert(std::lower_bound(v.begin(), v.end(), Pos), Pos);
}

void EntferneSortiert(std::vector<int>& v, int Pos) {
  auto it = std::lower_bound(v.begin(), v.end(), Pos);
  if (it != v.end() && *it == Pos) v.erase(it);
}

} // namespace

TlnSortLegacy& TlnSortLegacy::Instanz() {
  static TlnSortLegacy instanz;
  return instanz;
}

// ---------------------------------------------------------------------------
// Start numbers

void TlnSortLegacy::CalcStartreihenfolge(WettbewerbType* WettbewerbPtr, bool gruppenbezogen) {
  // Numbers already within 1..n are kept, the others are replaced. Holders of a shared channel are
  // spread out first, then team or club mates if the draw is not by groups, and whoever is left
  // gets a random place.
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  const int n = TDataTeilnehmerForm::GetAnzTeilnehmer(w.TeilnehmerRootPtr);

  std::vector<TeilnehmerType*> benannt;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (HatNachnameGetrimmt(t)) benannt.push_back(&t);
  // These three run parallel to benannt: index i means the same pilot in each of them.
  std::vector<MannschaftType*> team(benannt.size(), nullptr);
  std::vector<u16> kanal(benannt.size()), verein(benannt.size());

  // The occupancy list is usable only between BelegungInit and BelegungDone; it is filled, sorted
  // and then walked below, so the three steps cannot be swapped.
  BelegungInit();
  for (std::size_t i = 0; i < benannt.size(); ++i) {
    TeilnehmerType& t = *benannt[i];
    kanal[i] = L_STR_Unblank(TDataKanalForm::GetKanalTeilnehmer(&t));
    verein[i] = L_STR_Unblank(t.Verein);
    team[i] = TDataMannschaftForm::GetMannschaftdesTeilnehmers(w.MannschaftRootPtr, t.EdvNr);
    BelegungKanalNew(&w, kanal[i]);
    BelegungVereinNew(&w, verein[i]);
    BelegungMannschaftNew(team[i]);
  }
  BelegungSort();

  if (n > 0) {
    // Numbers 1..n held by somebody; the walks below are bounded by it.
    std::vector<char> vergeben(static_cast<std::size_t>(n) + 1, 0);
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      if (t.StartNr >= 1 && t.StartNr <= n) At(vergeben, t.StartNr) = 1;
    // A number above n counts as none, because the table of taken numbers ends at n.
    auto frei = [&](TeilnehmerType* t) { return t->StartNr <= 0 || t->StartNr > n; };
    int e = 1;
    // A pilot who gets a new number also has his group set to 1 in the whole array; pilots keeping
    // their number keep their groups.
    auto vergib = [&](TeilnehmerType* t) {
      t->StartNr = e;
      At(vergeben, e) = 1;
      t->Gruppe.fill(1);
    };
    // Takes the next number not yet held, going from n back to 1. The step limit ends the search
    // when the table is full.
    auto platziere = [&](TeilnehmerType* t) {
      for (int i = 0; i < n && At(vergeben, e); ++i)
        if (++e > n) e -= n;
      vergib(t);
    };
    // Spreads c pilots at a distance of n / c. With n = 12 and c = 3, starting at 1 in an empty
    // table, they get 1, 5 and 9, and e returns to 1 for the next set, which then has to move on
    // to 2.
    auto verteile = [&](int c, auto&& passt) {
      for (std::size_t i = 0; i < benannt.size(); ++i) {
        TeilnehmerType* t = benannt[i];
        if (!frei(t) || !passt(i)) continue;
        platziere(t);
        e += n / c;
        if (e > n) e -= n;
      }
    };
    // The sorted order decides who picks first while the table is still mostly open. Limiting c to
    // n / 2 for channels keeps the step at 2 or more, and n / 3 for teams and clubs at 3 or more.
    // Pilots on KANAL_2G4 need no spacing for their channel.
    for (BelegungType* b = BelegungGetRoot(); b; b = b->next) {
      const int c = b->Anzahl;
      if (b->KanalPtr && c > 1 && c <= n / 2 && b->KanalPtr->Kanal != KANAL_2G4) {
        const u16& k = b->KanalPtr->Kanal;
        verteile(c, [&](std::size_t i) { return kanal[i] == k; });
      } else if (!gruppenbezogen && c > 1 && c <= n / 3) {
        if (b->MannschaftPtr)
          verteile(c, [&](std::size_t i) { return team[i] == b->MannschaftPtr; });
        else if (b->VereinPtr)
          verteile(c, [&](std::size_t i) { return verein[i] == b->VereinPtr->Verein; });
      }
    }
    // The remaining pilots start their search at a random distance from the last place, so that
    // they do not simply fill the gaps in list order.
    for (TeilnehmerType* t : benannt) {
      if (!frei(t)) continue;
      e += static_cast<int>(Zufall() * n);
      if (e > n) e -= n;
      int runden = 0;
      // Two wraps are enough to pass each number at least once; the counter stops the search if
      // none is free.
      while (At(vergeben, e) && runden < 2)
        if (++e > n) {
          e -= n;
          ++runden;
        }
      vergib(t);
    }
  }
  BelegungDone();

  // Without groups there is no round to draw, so the run is marked finished at once. A draw by
  // groups still needs InitTeilnehmerErmitteln afterwards.
  if (!gruppenbezogen) FertigOhneListe(WettbewerbPtr);
}

void TlnSortLegacy::FertigOhneListe(WettbewerbType* WettbewerbPtr, long long Iterationen) {
  // Discarding comes first because it clears the very fields set below. With an empty working list
  // and the finished status, DoneTeilnehmerErmitteln can complete the run without changing a group
  // or number.
  Verwerfen();
  if (!WettbewerbPtr) return;
  Wettbewerb_ = WettbewerbPtr;
  IterationenGesamt_ = Iterationen;
  Status_ = STATUS_TEILNEHMERERMITTELN_FERTIG;
}

// ---------------------------------------------------------------------------
// The draw: start, steps, end

void TlnSortLegacy::Verwerfen() {
  // Drops the working state and the results. The criteria, group size and round mask stay, and
  // InitTeilnehmerErmitteln sets them again before the next draw.
  Wettbewerb_ = nullptr;
  Status_ = STATUS_TEILNEHMERERMITTELN_AUS;
  Knoten_.clear();
  GespeicherteGruppe_.clear();
  Ergebnisse_.clear();
  Durchgang_ = 0;
  DurchgangWorkIndex_ = 0;
  AnzDurchgang_ = 0;
  Fortschritt_ = 0;
  DurchgangIndex_ = 0;
  IterationenGesamt_ = 0;
  StartNrVergeben_ = false;
}

void TlnSortLegacy::Abbrechen() {
  Verwerfen();
}

void TlnSortLegacy::WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr) {
  // Only the competition being drawn ends the draw; releasing another one must not disturb it.
  if (WettbewerbPtr && WettbewerbPtr == Wettbewerb_) Verwerfen();
}

void TlnSortLegacy::InitTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr, int GruppenGroesse,
                                            std::uint32_t DurchgangInfo,
                                            const LegacyKriterien& Kriterien, bool Gruppenbezogen) {
  Verwerfen();
  if (!WettbewerbPtr) return;
  Wettbewerb_ = WettbewerbPtr;
  K_ = Kriterien;
  GruppenBezogen_ = Gruppenbezogen;
  // Comparing groups with earlier rounds makes sense only when groups are drawn.
  if (!Gruppenbezogen) K_.Gruppenwiederholung = false;
  DurchgangInfo_ = DurchgangInfo;
  GruppenGroesse_ = std::max(1, GruppenGroesse);
  const int vorrunden = std::clamp(WettbewerbPtr->AnzVorrunden, 0, MAX_DURCHGAENGE);
  // One bit per preliminary round: 5 rounds give 31. A shift by 32 would be undefined, hence the
  // separate case. With DurchgangInfo 38 (rounds 2, 3 and 6) the mask leaves 6, so two rounds are
  // counted for the progress display.
  const std::uint32_t vorrundenMaske =
      vorrunden >= 32 ? ~0u : ((std::uint32_t{1} << vorrunden) - 1);
  AnzDurchgang_ = std::popcount(DurchgangInfo & vorrundenMaske);
  AnzahlGruppen_ = MAX_GRUPPEN;
  DurchfuehrMaske_ = 1;
  ListeAufbauen(WettbewerbPtr);
  ZahlVorrunden_ = WettbewerbPtr->AnzVorrunden;
  StoppuhrStart_ = JetztMs();
  Durchgang_ = 0;
  // Round 0 with this status means that the first call of HandleTeilnehmerErmitteln opens round 1.
  Status_ = STATUS_TEILNEHMERERMITTELN_DURCHGANG;
}

void TlnSortLegacy::ListeAufbauen(WettbewerbType* w) {
  Knoten_.clear();
  // Holds participants without a start number too, so a helper can be recognised even if he is not
  // in the draw. For equal names the first in list order wins.
  std::unordered_map<u16, int> ersterMitNamen;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    ersterMitNamen.emplace(NamensText(t.Name), static_cast<int>(t.EdvNr));
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    // A pilot without a start number keeps whatever he has.
    if (t.Name.NachnameStr.empty() || t.StartNr <= 0) continue;
    TeilnehmerSortListTyp k;
    k.EdvNr = t.EdvNr;
    k.StartNr = t.StartNr;
    k.Kanal = TDataKanalForm::GetKanalTeilnehmer(&t);
    k.Jugendlich = t.Jugendlich;
    k.Gruppe = t.Gruppe;
    k.Startplatz = t.Startplatz;
    int prio = 0;
    for (int h = 1; h <= 3; ++h) {
      const u16 name = NamensText(t.Helfer[h]);
      // The index above is filled without a filter, so an empty helper name must not be looked up,
      // or it could match a record that has no name either.
      if (name.empty()) continue;
      auto it = ersterMitNamen.find(name);
      if (it == ersterMitNamen.end()) continue;
      // Only helpers found are numbered: if the second name is unknown, the first gets 1 and the
      // third gets 2. The position stays -1 until the list has its final order.
      k.HelferPtr.insert(k.HelferPtr.begin(), HelferListeTyp{it->second, ++prio, -1});
    }
    Knoten_.push_back(std::move(k));
  }
  // The working list runs in reverse participant order.
  std::reverse(Knoten_.begin(), Knoten_.end());
  // From here on positions are fixed. Helper entries, teams, channel lists and member lists store
  // them, which is why the reversal has to come before.
  const int n = static_cast<int>(Knoten_.size());

  std::unordered_map<int, int> pos;
  for (int i = 0; i < n; ++i)
    pos.emplace(At(Knoten_, i).EdvNr, i);
  auto posVon = [&](int EdvNr) {
    auto it = pos.find(EdvNr);
    return it == pos.end() ? -1 : it->second;
  };
  // A helper who is a participant but not in the draw keeps -1 and is then compared only by his
  // EdvNr.
  for (TeilnehmerSortListTyp& k : Knoten_)
    for (HelferListeTyp& h : k.HelferPtr)
      h.Pos = posVon(h.EdvNr);

  Teams_.clear();
  // A pilot listed in several teams is a member of each, but his Mannschaft field keeps the last
  // one. One junior is enough to make the whole team count as junior.
  for (const MannschaftType& m : w->MannschaftRootPtr) {
    Team team;
    team.Nr = m.Nr;
    for (int s = 1; s <= MAX_MANNSCHAFT; ++s) {
      const int p = m.TeilnehmerEdvNr[s] > 0 ? posVon(m.TeilnehmerEdvNr[s]) : -1;
      if (p < 0) continue;
      At(Knoten_, p).Mannschaft = m.Nr;
      team.Mitglieder.push_back(p);
      team.Jugendlich = team.Jugendlich || At(Knoten_, p).Jugendlich;
    }
    Teams_.push_back(std::move(team));
  }

  // Channels and teams as small numbers, with the pilots holding each.
  std::unordered_map<u16, int> kanalId;
  KanalId_.assign(static_cast<std::size_t>(n), 0);
  KanalKnoten_.clear();
  KanalIst2G4_.clear();
  std::unordered_map<int, int> teamId;
  MannsId_.assign(static_cast<std::size_t>(n), -1);
  MannsKnoten_.clear();
  for (int i = 0; i < n; ++i) {
    const TeilnehmerSortListTyp& k = At(Knoten_, i);
    // The next free id is the current length of KanalKnoten_, so a list and a 2G4 flag must be
    // added together whenever a channel is new.
    auto [it, neu] = kanalId.emplace(k.Kanal, static_cast<int>(KanalKnoten_.size()));
    if (neu) {
      KanalKnoten_.emplace_back();
      KanalIst2G4_.push_back(k.Kanal == KANAL_2G4);
    }
    At(KanalId_, i) = it->second;
    At(KanalKnoten_, it->second).push_back(i);
    // Pilots without a team keep the id -1, which the lookups must test before indexing.
    if (k.Mannschaft != 0) {
      auto [tt, tneu] = teamId.emplace(k.Mannschaft, static_cast<int>(MannsKnoten_.size()));
      if (tneu) MannsKnoten_.emplace_back();
      At(MannsId_, i) = tt->second;
      At(MannsKnoten_, tt->second).push_back(i);
    }
  }
}

std::int64_t TlnSortLegacy::Sekunden() const {
  // Never negative, even if the clock is set back during the draw.
  return std::max<std::int64_t>(0, (JetztMs() - StoppuhrStart_) / 1000);
}

void TlnSortLegacy::TabellenGroesse(int Gruppen) {
  // Groups count from 1, so one extra element is needed. The tables grow together and never
  // shrink, which lets the size of Mitglieder_ stand for the others; old contents remain and
  // callers must clear them.
  const std::size_t g = static_cast<std::size_t>(std::max(Gruppen, MAX_GRUPPEN)) + 1;
  if (Mitglieder_.size() >= g) return;
  Mitglieder_.resize(g);
  for (std::vector<int>* v :
       {&AnzKanal_, &AnzManns_, &AnzHelfer_, &AnzLetzt_, &AnzVorLetzt_, &Hilfe_, &Hilfe2_})
    v->resize(g, 0);
}

int TlnSortLegacy::HandleTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr) {
  // Does one step per call so that the caller stays responsive: it opens a round if needed, makes
  // one iteration and, if that was the last, closes the round. Another competition gets the idle
  // status and leaves the running draw alone.
  if (!WettbewerbPtr || WettbewerbPtr != Wettbewerb_) return STATUS_TEILNEHMERERMITTELN_AUS;
  Fortschritt_ = 0;
  if (Status_ == STATUS_TEILNEHMERERMITTELN_DURCHGANG) {
    if (Durchgang_ >= MAX_DURCHGAENGE) {
      Status_ = STATUS_TEILNEHMERERMITTELN_FERTIG;
      return Status_;
    }
    ++Durchgang_;
    // Keeps bit d - 1 in line with round d; round 1 uses the start value 1 unshifted.
    if (Durchgang_ > 1) DurchfuehrMaske_ <<= 1;
    // An empty store marks the first deal of a round for Iteration, so nothing may be left from
    // the round before.
    GespeicherteGruppe_.clear();
    StoppuhrStart_ = JetztMs();
    BestBewertung_ = BEWERTUNG_START;
    // A round that is not selected costs one call and nothing else; the status is unchanged, so
    // the next call goes on to the following round.
    if (!(DurchfuehrMaske_ & DurchgangInfo_)) return Status_;
    VerteilMode_ = VERTEILMODE_NEUVERTEILUNG;
    EinzelVerteilZaehler_ = 0;
    DurchgangIndex_ = 0;
    ProblemZaehler_ = 0;
    ++DurchgangWorkIndex_;
    Status_ = STATUS_TEILNEHMERERMITTELN_ITERATION;
  }
  // Deliberately not an else branch: a round just opened gets its first iteration in the same
  // call, and a round just ended is closed in it.
  if (Status_ == STATUS_TEILNEHMERERMITTELN_ITERATION) Iteration();
  if (Status_ == STATUS_TEILNEHMERERMITTELN_DURCHGENDE) DurchgangBeenden();
  return Status_;
}

void TlnSortLegacy::Iteration() {
  const int d = Durchgang_;
  ++DurchgangIndex_;
  ++IterationenGesamt_;
  if (VerteilMode_ != VERTEILMODE_NEUVERTEILUNG) {
    // A repair works on the members, counters and marks left by the last rating. Two failures
    // without a success between them, or the fifth repair, send the next iteration back to a fresh
    // deal.
    ++EinzelVerteilZaehler_;
    ProblemZaehler_ = EinzelnVerteilen(d) ? 0 : ProblemZaehler_ + 1;
    if (ProblemZaehler_ > 1 || EinzelVerteilZaehler_ > 4) VerteilMode_ = VERTEILMODE_NEUVERTEILUNG;
    // The marks may be wiped only now, since the repair above chooses its pilots by them.
    for (TeilnehmerSortListTyp& k : Knoten_)
      LoescheMarken(k);
  } else {
    NeuVerteilen(d);
  }
  // Rebuilds the member lists from the group numbers; balancing and rating both read them.
  GruppenZaehlen(d);
  if (MatrixAnzahlTeiln_ > 1) Ausgleichen(d);

  // Progress is the larger of time and tries. 120 seconds count as 100 percent, so 30 seconds give
  // 25 unless the share of iterations is already higher.
  const std::int64_t sek = Sekunden();
  const int fortschrittZeit = static_cast<int>(std::min<std::int64_t>(sek * 100 / 120, 1000));
  const int fortschrittIndex = (DurchgangIndex_ - 1) * 100 / MAX_ITERATIONEN_DURCHGANG;
  Fortschritt_ = std::max(fortschrittZeit, fortschrittIndex);

  Akt_ = BewerteVerteilung(d);
  const double akt = Akt_.Summe();
  // The first deal is always kept, so that the round has one to hand out
  // even when every deal rates worse than the starting value.
  if (GespeicherteGruppe_.empty() || akt < BestBewertung_) {
    Beste_ = Akt_;
    BestBewertung_ = akt;
    // A group number per position is all that tells one deal from another, so nothing else has to
    // be saved.
    GespeicherteGruppe_.resize(Knoten_.size());
    for (std::size_t i = 0; i < Knoten_.size(); ++i)
      GespeicherteGruppe_[i] = Knoten_[i].Gruppe[d];
  }

  // Ratings are doubles, so below 0.1 stands for none. The time limit needs at least 10 tries.
  // After 20 seconds, 20 tries do if the best is under 20, or 4000 if the latest deal has no team
  // or helper clash and the best is under 8.9.
  const bool ende = DurchgangIndex_ >= MAX_ITERATIONEN_DURCHGANG || BestBewertung_ < 0.1 ||
                    (sek > MAX_SEKUNDEN_DURCHGANG && DurchgangIndex_ > 9) ||
                    (sek > 20 && ((DurchgangIndex_ > 19 && BestBewertung_ < 20) ||
                                  (DurchgangIndex_ > 3999 && Akt_.DoppelMannschaft < 0.1 &&
                                   Akt_.DoppelHelfer < 0.1 && BestBewertung_ < 8.9)));
  if (ende) Status_ = STATUS_TEILNEHMERERMITTELN_DURCHGENDE;
}

// Fills group 1 up to the group size, then group 2 and so on, drawing each pilot at random. With
// 10 pilots and size 4 this gives 4, 4 and 2; Ausgleichen evens that out.
void TlnSortLegacy::NeuVerteilen(int d) {
  for (TeilnehmerSortListTyp& k : Knoten_) {
    k.Gruppe[d] = 0;
    LoescheMarken(k);
  }
  VerteilMode_ = VERTEILMODE_EINZELVERTEILUNG;
  EinzelVerteilZaehler_ = 0;
  const int n = static_cast<int>(Knoten_.size());
  const int s = GruppenGroesse_;
  const int grenze = std::max(MAX_GRUPPEN, (n + s - 1) / s);
  TabellenGroesse(grenze);
  std::fill(Hilfe_.begin(), Hilfe_.end(), 0);
  // naechster[i]: the first position from i on whose pilot has no group yet
  // (n when none), kept short by path halving.
  std::vector<int> naechster(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i)
    At(naechster, i) = i;
  // Element n is a sentinel that always points to itself, so the walk ends there when nothing is
  // free from i on.
  auto finde = [&](int i) {
    while (At(naechster, i) != i) {
      int& v = At(naechster, i);
      v = At(naechster, v);
      i = v;
    }
    return i;
  };
  int g = 1;
  for (int z = 0; z < n; ++z) {
    int p = finde(ZufallsIndex(n));
    // Nothing free behind the drawn position: start again from the front. A free one must exist,
    // as fewer than n have been placed.
    if (p == n) p = finde(0);
    while (At(Hilfe_, g) >= s && g < grenze)
      ++g;
    At(Knoten_, p).Gruppe[d] = g;
    ++At(Hilfe_, g);
    // Links the position to its successor, which takes it out of later searches.
    At(naechster, p) = p + 1;
  }
}

void TlnSortLegacy::GruppenZaehlen(int d) {
  const int n = static_cast<int>(Knoten_.size());
  const int s = GruppenGroesse_;
  // Rounded up: 10 pilots in groups of 4 need 3 groups, which makes 12 places.
  AnzahlGruppen_ = (n + s - 1) / s;
  MatrixAnzahlTeiln_ = AnzahlGruppen_ * s;
  int hoechste = AnzahlGruppen_;
  // Stored group numbers may lie above the calculated count, so the tables are sized by the
  // highest one in use before they are indexed.
  for (const TeilnehmerSortListTyp& k : Knoten_)
    hoechste = std::max(hoechste, k.Gruppe[d]);
  TabellenGroesse(hoechste);
  for (std::vector<int>& m : Mitglieder_)
    m.clear();
  for (int i = 0; i < n; ++i) {
    const int g = At(Knoten_, i).Gruppe[d];
    if (g >= 1) At(Mitglieder_, g).push_back(i);
  }
}

void TlnSortLegacy::Verschiebe(int d, int Pos, int Ziel) {
  // Changes the group number and both member lists together, which must agree for the rating. The
  // marks go because they describe clashes in the old group.
  TeilnehmerSortListTyp& k = At(Knoten_, Pos);
  if (k.Gruppe[d] >= 1) EntferneSortiert(At(Mitglieder_, k.Gruppe[d]), Pos);
  EinfuegenSortiert(At(Mitglieder_, Ziel), Pos);
  k.Gruppe[d] = Ziel;
  LoescheMarken(k);
}

void TlnSortLegacy::Ausgleichen(int d) {
  const int G = AnzahlGruppen_;
  if (G < 1) return;
  const int n = static_cast<int>(Knoten_.size());
  // Rounded down, so that it can be reached by each group. Sizes 4, 4 and 2 have a minimum of 3:
  // the first pilot of group 1 moves to group 3, giving 3, 4 and 3, and the loop ends.
  const int minimum = n / G;
  auto groesse = [&](int g) { return static_cast<int>(At(Mitglieder_, g).size()); };
  // Every move narrows the spread of the group sizes; the bound only guards.
  for (int runde = 0; runde <= n * G; ++runde) {
    int klein = 1, gross = 1;
    for (int g = 2; g <= G; ++g) {
      if (groesse(g) < groesse(klein)) klein = g;
      if (groesse(g) > groesse(gross)) gross = g;
    }
    const bool noetig = groesse(klein) < minimum || groesse(gross) > GruppenGroesse_;
    if (!noetig || klein == gross) break;
    Verschiebe(d, At(Mitglieder_, gross).front(), klein);
  }
}

int TlnSortLegacy::ErlaubteTeamDoppel(int Mitglieder, int AnzahlGruppen, bool Exklusiv) {
  // Number of team pairs that go unpunished because a large team cannot be kept apart. With 3
  // groups the limit is 4, so a team of 5 is allowed one pair. With 6 groups a team of 12 is
  // allowed two (12, 8, 4).
  if (!Exklusiv) return Mitglieder;
  const int exklusiv = std::max(AnzahlGruppen, 4);
  int z = 0;
  while (Mitglieder > exklusiv) {
    ++z;
    Mitglieder -= 4;
  }
  return z;
}

LegacyBewertung TlnSortLegacy::BewerteVerteilung(int d) {
  LegacyBewertung b;
  const int s = GruppenGroesse_;
  const int G = MatrixAnzahlTeiln_ / s;
  TabellenGroesse(G);
  // Counters and marks are reset even if nothing is rated below, since the repair reads them and
  // would otherwise act on an older deal.
  for (std::vector<int>* v : {&AnzKanal_, &AnzManns_, &AnzHelfer_, &AnzLetzt_, &AnzVorLetzt_})
    std::fill(v->begin(), v->end(), 0);
  for (TeilnehmerSortListTyp& k : Knoten_)
    LoescheMarken(k);
  if (d > ZahlVorrunden_ || !GruppenBezogen_) return b;
  auto knoten = [&](int p) -> TeilnehmerSortListTyp& { return At(Knoten_, p); };

  if (K_.Kanal) {
    // Holds the last group in which a channel was seen, so it needs no clearing between groups.
    std::vector<int> gesehen(KanalKnoten_.size(), 0);
    for (int g = 1; g <= G; ++g) {
      const std::vector<int>& m = At(Mitglieder_, g);
      const std::size_t bis = std::min(m.size(), static_cast<std::size_t>(s));
      for (std::size_t j = 0; j < bis; ++j) {
        const int kid = At(KanalId_, m[j]);
        if (At(KanalIst2G4_, kid)) continue;
        if (At(gesehen, kid) != g) {
          At(gesehen, kid) = g;
          continue;
        }
        // Only the first repeated channel of a group is looked at.
        b.DoppelKanal += 1;
        At(AnzKanal_, g) = 1;
        // Marks the other holders and the repeated one with each other's EdvNr, so that
        // WaehlePilot can choose among them. The group counter stays at 1 however many share the
        // channel.
        TeilnehmerSortListTyp& wiederholt = knoten(m[j]);
        for (int q : m)
          if (q != m[j] && At(KanalId_, q) == kid) {
            knoten(q).GleicherKanal = wiederholt.EdvNr;
            wiederholt.GleicherKanal = knoten(q).EdvNr;
          }
        break;
      }
    }
  }

  if (K_.Mannschaft || K_.JugendTeam) {
    std::vector<int> getroffen;
    for (const Team& t : Teams_) {
      // The allowance is used up by the first pairs found; only those after it are counted and
      // marked.
      int z = ErlaubteTeamDoppel(static_cast<int>(t.Mitglieder.size()), AnzahlGruppen_,
                                 K_.Mannschaft || t.Jugendlich);
      int gezaehlt = 0;
      getroffen.clear();
      // Counts pairs, not pilots: three mates in one group are 3 pairs, or 2 if one is allowed.
      for (int p : t.Mitglieder) {
        const int g = knoten(p).Gruppe[d];
        if (g < 1) continue;
        for (int q : getroffen) {
          if (knoten(q).Gruppe[d] != g) continue;
          if (z > 0) {
            --z;
            continue;
          }
          ++gezaehlt;
          knoten(p).GleicheMannschaft = knoten(q).EdvNr;
          knoten(q).GleicheMannschaft = knoten(p).EdvNr;
          ++At(AnzManns_, g);
        }
        getroffen.push_back(p);
      }
      if (K_.Mannschaft || (K_.JugendTeam && t.Jugendlich)) b.DoppelMannschaft += gezaehlt;
    }
  }

  if (K_.PilotHelfer || K_.HelferHelfer) {
    for (int r = 0; r < static_cast<int>(Knoten_.size()); ++r) {
      TeilnehmerSortListTyp& kr = knoten(r);
      const int g = kr.Gruppe[d];
      if (kr.HelferPtr.empty() || g < 1) continue;
      bool markiert = false;
      for (const HelferListeTyp& h : kr.HelferPtr) {
        // The first helper found weighs 3, the second 2, the third 1.
        const int wert = 4 - h.Prio;
        if (h.Pos >= 0 && h.Pos != r && knoten(h.Pos).Gruppe[d] == g) {
          b.DoppelHelfer += wert;
          kr.GleicherHelfer = h.EdvNr;
          markiert = true;
        }
        // A shared helper is found from both sides, each adding its own weight: if he is first
        // helper of one pilot and second of the other, their meeting costs 3 + 2 = 5.
        for (int x : At(Mitglieder_, g)) {
          if (x == r) continue;
          for (const HelferListeTyp& hx : knoten(x).HelferPtr)
            if (hx.EdvNr == h.EdvNr) {
              b.DoppelHelfer += wert;
              kr.GleicherHelfer = knoten(x).EdvNr;
              markiert = true;
            }
        }
      }
      if (markiert) ++At(AnzHelfer_, g);
    }
  }

  if (K_.Gruppenwiederholung) {
    // The marks are not cleared between the calls, so an opponent met last round counts in all
    // three comparisons where those rounds exist, and one met only three rounds ago counts once.
    // Recent repeats thus weigh more.
    b.PaarLetzterDurchg = CountDurchgangFlugpaare(d, d - 1, AnzLetzt_);
    b.PaarVorletzterDurchg = CountDurchgangFlugpaare(d, d - 2, AnzVorLetzt_);
    b.PaarVorVorLetzterDurchg = CountDurchgangFlugpaare(d, d - 3, AnzVorLetzt_);
  }
  return b;
}

// The marks add up over the compared rounds, so a pilot met in any of them
// stays a candidate for the repair.
int TlnSortLegacy::CountDurchgangFlugpaare(int d, int Vergleich, std::vector<int>& Anz) {
  // Before round 1 there is nothing to compare; the counters keep what an earlier call put there.
  if (Vergleich < 1) return 0;
  const int G = MatrixAnzahlTeiln_ / GruppenGroesse_;
  for (int x = 0; x < static_cast<int>(Knoten_.size()); ++x) {
    const TeilnehmerSortListTyp& kx = At(Knoten_, x);
    const int g = kx.Gruppe[d];
    const int alt = kx.Gruppe[Vergleich];
    if (g < 1 || alt < 1) continue;
    for (int y : At(Mitglieder_, g))
      if (y != x && At(Knoten_, y).Gruppe[Vergleich] == alt) ++At(Knoten_, y).GleicheGruppe;
  }
  int summe = 0;
  for (int g = 1; g <= G; ++g) {
    int k = 0;
    for (int p : At(Mitglieder_, g))
      if (At(Knoten_, p).GleicheGruppe > 0) ++k;
    // Turns marked pilots into pairs, rounded up: 3 pilots count as 2.
    At(Anz, g) = (k + 1) / 2;
    summe += (k + 1) / 2;
  }
  return summe;
}

// ---------------------------------------------------------------------------
// Repair

bool TlnSortLegacy::KanalInGruppe(int d, int g, int Pos) const {
  // The pilot himself is among the holders, so the answer for his own group is always yes when the
  // criterion is on; callers ask only about other groups.
  if (!K_.Kanal) return false;
  for (int q : At(KanalKnoten_, At(KanalId_, Pos)))
    if (At(Knoten_, q).Gruppe[d] == g) return true;
  return false;
}

bool TlnSortLegacy::MannschaftInGruppe(int d, int g, int Pos) const {
  // Like the channel test, but a pilot without a team fits anywhere.
  if (!(K_.Mannschaft || K_.JugendTeam)) return false;
  const int id = At(MannsId_, Pos);
  if (id < 0) return false;
  for (int q : At(MannsKnoten_, id))
    if (At(Knoten_, q).Gruppe[d] == g) return true;
  return false;
}

int TlnSortLegacy::ZufallsWahl(int a, int b) {
  return Zufall() < 0.5 ? a : b;
}

int TlnSortLegacy::WaehlePilot(int d, int u) {
  // Chooses whom to move out of group u, by the first kind of clash found: channel, helper, team,
  // repeated opponents, and last an oversized group. Of two candidates the one with a further
  // clash goes, because moving him may solve both. Returns -1 if nobody qualifies.
  const std::vector<int>& m = At(Mitglieder_, u);
  const std::size_t gu = static_cast<std::size_t>(u);
  // Finds the first two pilots carrying the given mark; b stays -1 if there is only one.
  auto ersteZwei = [&](int TeilnehmerSortListTyp::*Marke, int& a, int& b) {
    a = b = -1;
    for (int p : m)
      if (At(Knoten_, p).*Marke != 0) {
        if (a < 0)
          a = p;
        else {
          b = p;
          break;
        }
      }
    return a >= 0;
  };
  // Gives a result only if exactly one of the two has the mark; -1 leaves the decision to the next
  // test or to chance.
  auto allein = [&](int TeilnehmerSortListTyp::*Marke, int a, int b) {
    const bool ma = At(Knoten_, a).*Marke != 0;
    const bool mb = At(Knoten_, b).*Marke != 0;
    return ma && !mb ? a : (mb && !ma ? b : -1);
  };
  int a = -1, b = -1;
  if (AnzKanal_[gu] != 0 && ersteZwei(&TeilnehmerSortListTyp::GleicherKanal, a, b)) {
    if (b < 0) return a;
    const int x = allein(&TeilnehmerSortListTyp::GleicheMannschaft, a, b);
    return x >= 0 ? x : ZufallsWahl(a, b);
  }
  if (AnzHelfer_[gu] != 0 && ersteZwei(&TeilnehmerSortListTyp::GleicherHelfer, a, b)) {
    if (b < 0) return a;
    int x = allein(&TeilnehmerSortListTyp::GleicherKanal, a, b);
    if (x < 0) x = allein(&TeilnehmerSortListTyp::GleicheMannschaft, a, b);
    return x >= 0 ? x : ZufallsWahl(a, b);
  }
  if (AnzManns_[gu] != 0 && ersteZwei(&TeilnehmerSortListTyp::GleicheMannschaft, a, b))
    return b < 0 ? a : ZufallsWahl(a, b);
  if (AnzLetzt_[gu] + AnzVorLetzt_[gu] != 0 &&
      ersteZwei(&TeilnehmerSortListTyp::GleicheGruppe, a, b))
    return b < 0 ? a : ZufallsWahl(a, b);
  // Prefers a pilot who fits into some other group without a clash; failing that, the first one
  // goes, since the size must come down anyway.
  if (static_cast<int>(m.size()) > GruppenGroesse_) {
    for (int p : m)
      for (int g = 1; g <= AnzahlGruppen_; ++g)
        if (g != u && !KanalInGruppe(d, g, p) && !MannschaftInGruppe(d, g, p)) return p;
    return m.front();
  }
  return -1;
}

bool TlnSortLegacy::EinzelnVerteilen(int d) {
  // Moves single pilots out of problem groups, then fills up groups that are too small. The group
  // counters are only adjusted roughly on the way; the rating that follows in Iteration counts
  // afresh. The result tells the caller whether repairing is still getting anywhere.
  const int n = static_cast<int>(Knoten_.size());
  const int s = GruppenGroesse_;
  const int G = std::max(1, (n + s - 1) / s);
  AnzahlGruppen_ = G;
  TabellenGroesse(G);
  auto groesse = [&](int g) { return static_cast<int>(At(Mitglieder_, g).size()); };
  auto summe = [&](const std::vector<int>& v) {
    long long x = 0;
    for (int g = 1; g <= G; ++g)
      x += At(v, g);
    return x;
  };
  auto zuGross = [&] {
    for (int g = G; g >= 1; --g)
      if (groesse(g) > s) return g;
    return 0;
  };
  const bool team = K_.Mannschaft || K_.JugendTeam;
  auto probleme = [&] {
    return (K_.Kanal && summe(AnzKanal_) > 0) || (team && summe(AnzManns_) > 0) ||
           ((K_.PilotHelfer || K_.HelferHelfer) && summe(AnzHelfer_) > 0) || zuGross() > 0 ||
           (K_.Gruppenwiederholung && summe(AnzLetzt_) + summe(AnzVorLetzt_) > 0);
  };
  auto gruppeProblem = [&](int u) {
    const std::size_t g = static_cast<std::size_t>(u);
    return AnzKanal_[g] != 0 || AnzManns_[g] != 0 || AnzHelfer_[g] != 0 || AnzLetzt_[g] != 0 ||
           AnzVorLetzt_[g] != 0 || groesse(u) > s;
  };

  int u = 1;
  bool ergebnis = false;
  std::vector<int> kandidaten;
  // At most n steps, because a move can cause a new clash elsewhere and the loop need not settle
  // by itself.
  for (int schritte = 0; schritte < n && probleme(); ++schritte) {
    if (!gruppeProblem(u)) {
      // This group is in order: an oversized group has priority, otherwise the next one is taken,
      // with the last followed by the first.
      const int g = zuGross();
      u = g > 0 ? g : (u >= G ? 1 : u + 1);
      continue;
    }
    const int p = WaehlePilot(d, u);
    if (p < 0) {
      // With nobody left to move, the counts are cleared so that channel and team no longer keep
      // the loop running for this group.
      At(AnzKanal_, u) = 0;
      At(AnzManns_, u) = 0;
      continue;
    }
    // Rating of every group for the pilot: 1 for a channel and 1 for a team
    // already there.
    std::fill(Hilfe_.begin(), Hilfe_.begin() + G + 1, 0);
    std::fill(Hilfe2_.begin(), Hilfe2_.begin() + G + 1, 0);
    if (K_.Kanal)
      for (int q : At(KanalKnoten_, At(KanalId_, p))) {
        const int g = At(Knoten_, q).Gruppe[d];
        if (g >= 1 && g <= G) At(Hilfe_, g) = 1;
      }
    if (team && At(MannsId_, p) >= 0)
      for (int q : At(MannsKnoten_, At(MannsId_, p))) {
        const int g = At(Knoten_, q).Gruppe[d];
        if (g >= 1 && g <= G) At(Hilfe2_, g) = 1;
      }
    // Starts above the worst possible value of 2. The pilot's own group is left out unless it is
    // the only one.
    int besteWertung = 3;
    for (int g = 1; g <= G; ++g)
      if (g != u || G == 1) besteWertung = std::min(besteWertung, At(Hilfe_, g) + At(Hilfe2_, g));
    int wenigste = n + 1;
    for (int g = 1; g <= G; ++g)
      if ((g != u || G == 1) && At(Hilfe_, g) + At(Hilfe2_, g) == besteWertung)
        wenigste = std::min(wenigste, groesse(g));
    // Even the smallest of the best-rated groups is too large; nothing is moved and the step is
    // spent.
    if (wenigste > s) continue;
    kandidaten.clear();
    for (int g = 1; g <= G; ++g)
      if ((g != u || G == 1) && At(Hilfe_, g) + At(Hilfe2_, g) == besteWertung &&
          groesse(g) == wenigste)
        kandidaten.push_back(g);
    // The list cannot be empty, since both limits were taken from the same groups. Chance among
    // equals keeps repeated repairs from following the same path.
    const int ziel = At(kandidaten, ZufallsIndex(static_cast<int>(kandidaten.size())));
    if (ziel == u) continue;
    Verschiebe(d, p, ziel);
    ergebnis = true;
    if (K_.Kanal) At(AnzKanal_, u) = std::max(0, At(AnzKanal_, u) - 1);
    if (team && At(Knoten_, p).Mannschaft != 0)
      At(AnzManns_, u) = std::max(0, At(AnzManns_, u) - 1);
    // A full target may be chosen and is then one too large, so the next step continues there and
    // pushes somebody on, which works like an exchange.
    if (groesse(ziel) > s) u = ziel;
  }

  // Fill-up: a group two or more short takes a pilot from a full one.
  for (int b = 1; b <= G; ++b) {
    // One short is accepted. With size 5 a group of 3 is filled up, and its donor drops from 5 to
    // 4 at worst, so a donor never becomes needy itself and the filling ends.
    while (groesse(b) < s - 1) {
      int pos = -1;
      bool spender = false;
      for (int g = 1; g <= G && !spender; ++g)
        spender = g != b && groesse(g) >= s;
      if (spender)
        for (int q = 0; q < n && pos < 0; ++q) {
          const int g = At(Knoten_, q).Gruppe[d];
          // Only a pilot who brings neither a channel nor a team clash into the small group may
          // move.
          if (g >= 1 && g <= G && g != b && groesse(g) >= s && !KanalInGruppe(d, b, q) &&
              !MannschaftInGruppe(d, b, q))
            pos = q;
        }
      if (pos < 0) {
        ergebnis = false;
        break;
      }
      Verschiebe(d, pos, b);
      ergebnis = true;
    }
  }
  return ergebnis;
}

// ---------------------------------------------------------------------------
// End of a round

void TlnSortLegacy::CalcGruppenFolge(int d) {
  // Renumbers the groups so that neighbours in the flying order share few channels, with the
  // largest groups placed first. Who flies with whom does not change.
  int G = 0;
  for (const TeilnehmerSortListTyp& k : Knoten_)
    G = std::max(G, k.Gruppe[d]);
  if (G < 2) return;
  const std::size_t g1 = static_cast<std::size_t>(G) + 1;
  constexpr int DECKEL = 1000;
  std::vector<int> groesse(g1, 0), eigen(g1, 0);
  std::vector<int> fremd(g1 * g1, 0);
  for (std::size_t i = 0; i < Knoten_.size(); ++i) {
    const int g = Knoten_[i].Gruppe[d];
    if (g < 1) continue;
    ++At(groesse, g);
    // Other pilots on the same channel in the whole field. The sum per group shows how hard it is
    // to place.
    const int andere = static_cast<int>(At(KanalKnoten_, KanalId_[i]).size()) - 1;
    At(eigen, g) = std::min(DECKEL, At(eigen, g) + andere);
  }
  // Pairs on one channel between (and within) groups, channel by channel.
  std::vector<int> proGruppe(g1, 0);
  std::vector<int> gruppen;
  for (const std::vector<int>& kanal : KanalKnoten_) {
    if (kanal.size() < 2) continue;
    gruppen.clear();
    for (int p : kanal) {
      const int g = At(Knoten_, p).Gruppe[d];
      if (g < 1) continue;
      // The first hit records the group, so that only the touched counters have to be reset
      // afterwards.
      if (At(proGruppe, g)++ == 0) gruppen.push_back(g);
    }
    for (int a : gruppen)
      for (int b : gruppen) {
        const int ca = At(proGruppe, a);
        const int cb = At(proGruppe, b);
        int& f = fremd[static_cast<std::size_t>(a) * g1 + static_cast<std::size_t>(b)];
        // With 2 pilots on a channel in group a and 3 in group b, the entry for a and b grows by
        // 6. Within a it grows by 2 * 2 - 2 = 2, as nobody pairs with himself.
        f = std::min(DECKEL, f + ca * cb - (a == b ? ca : 0));
      }
    for (int g : gruppen)
      At(proGruppe, g) = 0;
  }

  const int groessteGruppe = *std::max_element(groesse.begin() + 1, groesse.end());
  int anzGroesste =
      static_cast<int>(std::count(groesse.begin() + 1, groesse.end(), groessteGruppe));
  std::vector<int> neueNr(g1, 0);
  int letzte = -1;
  for (int platz = 1; platz <= G; ++platz) {
    int beste = -1;
    for (int g = 1; g <= G; ++g) {
      if (At(neueNr, g) != 0) continue;
      // As long as groups of the greatest size remain, only they may be placed.
      if (anzGroesste > 0 && At(groesse, g) != groessteGruppe) continue;
      if (beste < 0) {
        beste = g;
        continue;
      }
      const int e = At(eigen, g);
      const int eb = At(eigen, beste);
      // The first place has no predecessor, so the group with the most channel partners takes it;
      // the higher group number wins a tie.
      if (letzte < 0) {
        if (e >= eb) beste = g;
        continue;
      }
      const int f = fremd[static_cast<std::size_t>(letzte) * g1 + static_cast<std::size_t>(g)];
      const int fb = fremd[static_cast<std::size_t>(letzte) * g1 + static_cast<std::size_t>(beste)];
      // Fewest shared channel pairs with the group just placed wins; a tie goes to the group with
      // more partners, to get the difficult ones done early.
      if (f < fb || (f == fb && e >= eb)) beste = g;
    }
    At(neueNr, beste) = platz;
    if (anzGroesste > 0) --anzGroesste;
    letzte = beste;
  }
  // Old numbers are replaced in one pass through the table. The member lists still follow the old
  // numbers, so the caller has to rebuild them.
  for (TeilnehmerSortListTyp& k : Knoten_)
    if (k.Gruppe[d] >= 1) k.Gruppe[d] = At(neueNr, k.Gruppe[d]);
}

void TlnSortLegacy::StartplaetzeVerteilen(int d) {
  // Needs member lists that match the current group numbers, and a round of at least 2, because
  // the slot of the round before is read.
  std::vector<std::vector<char>> belegt(Mitglieder_.size());
  for (std::size_t g = 1; g < Mitglieder_.size(); ++g)
    belegt[g].assign(Mitglieder_[g].size() + 1, 0);
  for (TeilnehmerSortListTyp& k : Knoten_) {
    const int g = k.Gruppe[d];
    if (g < 1 || static_cast<std::size_t>(g) >= Mitglieder_.size()) continue;
    const std::int64_t m = static_cast<std::int64_t>(At(Mitglieder_, g).size());
    const std::int64_t a = k.Startplatz[d - 1];
    // Moves on by a third of the group plus 0 to 2. In a group of 9 with old slot 8 and a random 1
    // this is 12, which wraps to 3.
    std::int64_t platz = static_cast<std::int64_t>(Zufall() * 3) + a + m / 3;
    if (platz < 0) platz += m * ((-platz + m - 1) / m);
    if (platz > m) platz -= m * ((platz - m + m - 1) / m);
    // Avoids the slot of the last round by taking the next one.
    if (platz == a && ++platz > m) platz = 1;
    // Slot 0 means none; it never stays.
    std::vector<char>& b = At(belegt, g);
    // There are as many slots as members, so a free one is found within one turn.
    for (std::int64_t i = 0; i <= m && (platz < 1 || At(b, platz)); ++i)
      if (++platz > m) platz = 1;
    At(b, platz) = 1;
    k.Startplatz[d] = static_cast<int>(platz);
  }
}

void TlnSortLegacy::DurchgangBeenden() {
  const int d = Durchgang_;
  // Brings back the best deal, as the last one tried may be worse. The renumbering, the member
  // lists and the start slots below each build on the step before.
  if (GespeicherteGruppe_.size() == Knoten_.size())
    for (std::size_t i = 0; i < Knoten_.size(); ++i)
      Knoten_[i].Gruppe[d] = GespeicherteGruppe_[i];
  CalcGruppenFolge(d);
  for (TeilnehmerSortListTyp& k : Knoten_)
    k.Startplatz[d] = 0;
  int hoechste = 0;
  for (const TeilnehmerSortListTyp& k : Knoten_)
    hoechste = std::max(hoechste, k.Gruppe[d]);
  TabellenGroesse(hoechste);
  for (std::vector<int>& m : Mitglieder_)
    m.clear();
  for (int i = 0; i < static_cast<int>(Knoten_.size()); ++i) {
    const int g = At(Knoten_, i).Gruppe[d];
    if (g >= 1) At(Mitglieder_, g).push_back(i);
  }
  // Round 1 also hands out the start numbers, running through the groups in order: with groups of
  // 4 and nothing excluded, group 1 gets 1 to 4 and group 2 gets 5 to 8. The slot is the place
  // within the group.
  if (d == 1) {
    const TStartNrForm& ausschluss = TStartNrForm::Instanz();
    int nr = 0;
    for (int g = 1; g <= hoechste; ++g) {
      int platz = 0;
      for (int p : At(Mitglieder_, g)) {
        // At most MAX_EXCLUDE numbers are excluded, so this ends.
        do
          ++nr;
        while (!ausschluss.IsStartNrAvailable(nr));
        At(Knoten_, p).StartNr = nr;
        At(Knoten_, p).Startplatz[1] = ++platz;
      }
    }
    // Tells DoneTeilnehmerErmitteln to write the start numbers; if round 1 was not drawn, the
    // participants keep theirs.
    StartNrVergeben_ = true;
  } else if (d <= ZahlVorrunden_) {
    StartplaetzeVerteilen(d);
  }
  Ergebnisse_.push_back({d, DurchgangIndex_, BestBewertung_, Beste_});
  GespeicherteGruppe_.clear();
  Status_ = STATUS_TEILNEHMERERMITTELN_DURCHGANG;
}

bool TlnSortLegacy::DoneTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr) {
  // Before the draw has finished this returns false and changes nothing, so it may be called at
  // any time.
  if (!WettbewerbPtr || WettbewerbPtr != Wettbewerb_ ||
      Status_ != STATUS_TEILNEHMERERMITTELN_FERTIG)
    return false;
  // Points into the working list and is therefore valid only until Verwerfen below.
  std::unordered_map<int, const TeilnehmerSortListTyp*> knoten;
  for (const TeilnehmerSortListTyp& k : Knoten_)
    knoten.emplace(k.EdvNr, &k);
  // Only what the draw made is written: rounds not drawn may have been edited
  // while it ran.
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    auto it = knoten.find(t.EdvNr);
    // Participants outside the draw, such as those without a start number, are left as they are.
    if (t.EdvNr <= 0 || it == knoten.end()) continue;
    const TeilnehmerSortListTyp& k = *it->second;
    for (int d = 1; d <= MAX_DURCHGAENGE; ++d)
      if (DurchgangInfo_ & (std::uint32_t{1} << (d - 1))) {
        t.Gruppe[d] = k.Gruppe[d];
        t.Startplatz[d] = k.Startplatz[d];
      }
    if (StartNrVergeben_) t.StartNr = k.StartNr;
  }
  Verwerfen();
  // Comes after the loop because it has to see the new groups and numbers in the participants.
  TDataKanalForm::CheckDoppelBelegung(WettbewerbPtr);
  TWettbewerbStatusForm::SetWettbewerbsStatus(WettbewerbPtr, 50, false);
  return true;
}

void TlnSortLegacy::GetFortschrittTeilnehmerErmitteln(int& DurchgangNr, int& AktDurchgang,
                                                      int& AktFortschritt,
                                                      int& AktAnzDurchgang) const {
  // Without a draw zeros are reported, so old values cannot show up in a display.
  const bool aktiv = Status_ != STATUS_TEILNEHMERERMITTELN_AUS;
  DurchgangNr = aktiv ? Durchgang_ : 0;
  AktDurchgang = aktiv ? DurchgangWorkIndex_ : 0;
  AktFortschritt = aktiv ? Fortschritt_ : 0;
  AktAnzDurchgang = aktiv ? AnzDurchgang_ : 0;
}

// The free functions work on the one shared instance, so only one draw can be under way in the
// program.
int HandleTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr) {
  return TlnSortLegacy::Instanz().HandleTeilnehmerErmitteln(WettbewerbPtr);
}

bool DoneTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr) {
  return TlnSortLegacy::Instanz().DoneTeilnehmerErmitteln(WettbewerbPtr);
}

void GetFortschrittTeilnehmerErmitteln(int& DurchgangNr, int& AktDurchgang, int& AktFortschritt,
                                       int& AktAnzDurchgang) {
  TlnSortLegacy::Instanz().GetFortschrittTeilnehmerErmitteln(DurchgangNr, AktDurchgang,
                                                             AktFortschritt, AktAnzDurchgang);
}
