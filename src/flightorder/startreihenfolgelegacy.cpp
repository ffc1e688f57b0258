/*
 * Divides the preliminary rounds of a competition into start groups and supplies the figures,
 * hints and check box states for the dialog that starts it. The choice of rounds travels as a bit
 * mask from DurchgangMaske through the order to the run, which makes new start numbers if needed
 * and then fills the groups by a draw or by the matrix. The DurchgangEingeteilt flags are shared
 * state: GetDurchgangStartreihenfolgeEingeteilt must refresh them before the mode for undivided
 * rounds or the warning in Einteilen reads them.
 */
#include "flightorder/startreihenfolgelegacy.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "flightorder/startnrex.h"
#include "model/datadurchgang.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "scoring/sortdata.h"

namespace StartreihenfolgeLegacy {

namespace {

// Limits every loop over rounds here that indexes the pilots' per-round arrays; a negative count
// gives no rounds.
int Vorrunden(const WettbewerbType* w) {
  return std::clamp(w->AnzVorrunden, 0, MAX_DURCHGAENGE);
}

// Round 1 is bit 0, so mask 5 selects rounds 1 and 3. The range is tested first because shifting a
// 32-bit value by a negative amount or by 32 and more is undefined.
bool Bit(std::uint32_t Maske, int DurchgangNr) {
  return DurchgangNr >= 1 && DurchgangNr <= 32 && (Maske >> (DurchgangNr - 1)) & 1u;
}

DurchgangType* Durchgang(WettbewerbType* w, int DurchgangNr) {
  return TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, DurchgangNr, false);
}

} // namespace

// Pads to four characters so that values line up: 12 gets two blanks in front, 12345 stays as it
// is.
u16 WertText(int Wert) {
  u16 zahl = StrInt(Wert);
  if (zahl.size() < 4) zahl.insert(0, 4 - zahl.size(), u' ');
  return u": " + zahl;
}

// Rebuilds the list from nothing, so repeated calls don't add up. The list owns the nodes; the map
// only points at them to find a club again without walking the list. Participants without a club
// share one entry under the empty name.
void VereinsListeAufbauen(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  VereinsListe& liste = WettbewerbPtr->VereinRootPtr;
  liste.clear();
  std::unordered_map<u16, VereinsListeType*> knoten;
  for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    const u16 verein = L_STR_Unblank(t.Verein);
    auto it = knoten.find(verein);
    if (it != knoten.end()) {
      ++it->second->Anzahl;
      continue;
    }
    auto neu = std::make_unique<VereinsListeType>();
    neu->Verein = verein;
    neu->Anzahl = 1;
    knoten.emplace(verein, liste.push_front(std::move(neu)));
  }
}

LegacyDialogStart FktErmittleStartreihenfolgeDialog(WettbewerbType* WettbewerbPtr,
                                                    int AktDurchgang) {
  LegacyDialogStart s;
  if (!WettbewerbPtr) return s;
  WettbewerbType& w = *WettbewerbPtr;
  // Called for its side effect, the fresh flags; the result is not needed here.
  GetDurchgangStartreihenfolgeEingeteilt(&w);
  s.Gruppenstart = w.Gruppenstart;
  s.SortMode = AktDurchgang == 1 ? SORT_DURCHGANG_MODE_ALLE : SORT_DURCHGANG_MODE_AKTUELLER;

  VereinsListeAufbauen(&w);
  TDataKanalForm::KanalBelegungFromHeap(&w);
  TDataKanalForm::ClearKanalListe(&w);
  TDataKanalForm::InitKanalListe(&w);
  TDataKanalForm::KanalBelegungToHeap(&w);

  StartReihenfolgeVarTyp& v = s.Var;
  v.AnzahlTeilnehmer = TDataTeilnehmerForm::GetAnzTeilnehmer(w.TeilnehmerRootPtr);
  for (const VereinsListeType& k : w.VereinRootPtr) {
    ++v.AnzahlVereine;
    v.MaxVereine = std::max(v.MaxVereine, k.Anzahl);
  }
  v.AnzahlKanaele = TDataKanalForm::CountKanalListe(&w);
  v.MaxKanaele = TDataKanalForm::GetKanaeleMax(&w);
  // Caps the group size below. 30 participants with a MaxKanaele of 4 give 7, and groups of 7 mean
  // at least 5 groups, so never fewer groups than MaxKanaele. The test avoids a division by zero.
  v.Kanalabstand = v.MaxKanaele > 0 ? v.AnzahlTeilnehmer / v.MaxKanaele : 0;

  if (w.Gruppenstart) {
    s.MaxGruppenGroesse = v.Kanalabstand;
    s.MinGruppenGroesse = 2;
    if (v.AnzahlTeilnehmer < s.MinGruppenGroesse) s.MinGruppenGroesse = v.AnzahlTeilnehmer;
    // The minimum gives way to the maximum, so the range is never inverted: 10 participants with a
    // MaxKanaele of 8 allow only size 1, and the minimum drops from 2 to 1.
    if (s.MaxGruppenGroesse < s.MinGruppenGroesse) s.MinGruppenGroesse = s.MaxGruppenGroesse;
    v.GruppenGroesse =
        std::max(std::min(w.AnzTeilnGruppe, s.MaxGruppenGroesse), s.MinGruppenGroesse);
  } else {
    s.MinGruppenGroesse = s.MaxGruppenGroesse = 1;
    v.GruppenGroesse = 1;
  }
  return s;
}

// An estimate from the sizes alone; no draw is looked at. For 20 participants, groups of 8 and 8
// rounds: G = 3, P = 8 + 1 - 3 = 6, variationen = 4, and W = 6 * 8 / 5 = 9, cut to 7 because a
// pilot has only s - 1 opponents in his group. With P up to 2 the reassuring text is shown.
std::array<u16, HINWEIS_ZEILEN> ZeigeHinweistext(const WettbewerbType* WettbewerbPtr,
                                                 int GruppenGroesse) {
  std::array<u16, HINWEIS_ZEILEN> z;
  const u16 keine = u"Es sind keine Konflikte zu erwarten!";
  if (!WettbewerbPtr || !WettbewerbPtr->Gruppenstart) {
    z[0] = keine;
    return z;
  }
  const long long n = TDataTeilnehmerForm::GetAnzTeilnehmer(WettbewerbPtr->TeilnehmerRootPtr);
  const long long s = std::max(1, GruppenGroesse);
  const long long G = n / s + 1;
  const long long V = WettbewerbPtr->AnzVorrunden;
  const long long P = std::clamp(s + 1 - G, 0LL, std::max(0LL, n));
  // At least 1, so that few rounds can't bring the divisor below 2.
  const long long variationen = std::max(1LL, V - G - 1);
  const long long W = std::min(std::max(P * V / (variationen + 1), P), s - 1);
  if (P > 2) {
    std::size_t i = 0;
    if (G < s) {
      z[0] = u"Es sind relativ wenige große Gruppen definiert!";
      i = 2;
    }
    z[i++] = u"Von Durchgang zu Durchgang werden pro Gruppe";
    z[i++] = StrInt(static_cast<std::int32_t>(P)) + u" Teilnehmer mehrfach gegeneinander antreten";
    z[i++] = u"Innerhalb des Wettbewerbes werden pro Gruppe";
    z[i++] = StrInt(static_cast<std::int32_t>(W)) + u" Teilnehmer mehrfach gegeneinander antreten!";
  } else {
    z = {keine,
         u"",
         u"Es ist nur selten zu erwarten, dass Teilnehmer",
         u"in verschiedenen Durchgängen mehrfach gegen-",
         u"einander antreten müssen.",
         u""};
  }
  return z;
}

void SetAllDurchgangCheckBoxes(WettbewerbType* WettbewerbPtr, int Mode, int AktDurchgang,
                               DurchgangCheckBoxen& Boxen) {
  if (!WettbewerbPtr) return;
  for (int k = 1; k <= ANZAHL_DURCHGANG_CHECKBOXEN; ++k) {
    DurchgangCheckBox& b = Boxen[k];
    if (k > WettbewerbPtr->AnzDurchgaenge) {
      b.Sichtbar = false;
      continue;
    }
    b.Sichtbar = true;
    b.Text = TDataWettbewerbForm::GetDurchgangBezeichner(WettbewerbPtr, k, true, false);
    // Rounds after the preliminary ones are shown but can't be chosen in any mode.
    if (k > WettbewerbPtr->AnzVorrunden) {
      b.Markiert = b.Aktiv = false;
      continue;
    }
    b.Aktiv = Mode == SORT_DURCHGANG_MODE_AUSGEWAEHLTE;
    switch (Mode) {
    case SORT_DURCHGANG_MODE_AKTUELLER:
      b.Markiert = k == AktDurchgang;
      break;
    case SORT_DURCHGANG_MODE_UNSORTIERTE: {
      const DurchgangType* d = Durchgang(WettbewerbPtr, k);
      b.Markiert = d && !d->DurchgangEingeteilt;
      break;
    }
    // The marks stay as the user set them; the other modes overwrite them.
    case SORT_DURCHGANG_MODE_AUSGEWAEHLTE:
      break;
    case SORT_DURCHGANG_MODE_ALLE:
      b.Markiert = true;
      break;
    default:
      b.Markiert = false;
    }
  }
}

// Decides by the same rules as the check boxes but reads them only for the mode with chosen
// rounds, after checking the index. It doesn't limit the round to the preliminary ones;
// DurchgangMaske does that through its loop.
bool GetDurchgangIstEinzuteilen(WettbewerbType* WettbewerbPtr, int DurchgangNr, int Mode,
                                int AktDurchgang, const DurchgangCheckBoxen& Boxen) {
  if (!WettbewerbPtr) return false;
  switch (Mode) {
  case SORT_DURCHGANG_MODE_AKTUELLER:
    return DurchgangNr == AktDurchgang;
  case SORT_DURCHGANG_MODE_UNSORTIERTE: {
    const DurchgangType* d = Durchgang(WettbewerbPtr, DurchgangNr);
    return d && !d->DurchgangEingeteilt;
  }
  case SORT_DURCHGANG_MODE_AUSGEWAEHLTE:
    return DurchgangCheckBoxen::InBereich(DurchgangNr) && Boxen[DurchgangNr].Markiert;
  case SORT_DURCHGANG_MODE_ALLE:
    return true;
  default:
    return false;
  }
}

// Round k becomes bit k - 1: rounds 1 and 3 give 1 + 4 = 5. The mask has room for 32 rounds, which
// MAX_DURCHGAENGE must not exceed.
std::uint32_t DurchgangMaske(WettbewerbType* WettbewerbPtr, int Mode, int AktDurchgang,
                             const DurchgangCheckBoxen& Boxen) {
  if (!WettbewerbPtr) return 0;
  std::uint32_t maske = 0;
  for (int k = 1; k <= Vorrunden(WettbewerbPtr); ++k)
    if (GetDurchgangIstEinzuteilen(WettbewerbPtr, k, Mode, AktDurchgang, Boxen))
      maske |= std::uint32_t{1} << (k - 1);
  return maske;
}

// Stores the flag in each existing preliminary round and returns whether all of them are divided.
// Rounds that don't exist are passed over, so with none at all the result is true.
bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  bool alle = true;
  for (int k = 1; k <= Vorrunden(&w); ++k) {
    DurchgangType* d = Durchgang(&w, k);
    if (!d) continue;
    bool eingeteilt = true;
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
      // Entries lacking a first or last name don't hold a round back. With group start any group
      // from 1 up counts as divided, without it only group 1.
      if (t.Name.VornameStr.empty() || t.Name.NachnameStr.empty()) continue;
      if (w.Gruppenstart ? t.Gruppe[k] < 1 : t.Gruppe[k] != 1) {
        eingeteilt = false;
        break;
      }
    }
    d->DurchgangEingeteilt = eingeteilt;
    alle = alle && eingeteilt;
  }
  return alle;
}

// True means the division was started at once. False with a competition given means the warning is
// showing and the work waits for its callback.
bool Einteilen(WettbewerbType* WettbewerbPtr, const LegacyAuftrag& Auftrag) {
  if (!WettbewerbPtr) return false;
  GetDurchgangStartreihenfolgeEingeteilt(WettbewerbPtr);
  bool bereits = false;
  for (int k = 1; k <= Vorrunden(WettbewerbPtr) && !bereits; ++k)
    if (Bit(Auftrag.Maske, k))
      if (const DurchgangType* d = Durchgang(WettbewerbPtr, k)) bereits = d->DurchgangEingeteilt;
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  if (bereits && warnung.FormCheckShow(WettbewerbPtr, 50, 50)) {
    // The order is captured by value because the callback may run after this call has returned. It
    // goes straight to StartreihenfolgeEinteilen, so the warning isn't raised a second time.
    warnung.SetCallingFkt(WARN_STARTREIHENFLGCY,
                          [Auftrag](WettbewerbType* w) { StartreihenfolgeEinteilen(w, Auftrag); });
    warnung.Zeigen();
    return false;
  }
  StartreihenfolgeEinteilen(WettbewerbPtr, Auftrag);
  return true;
}

void StartreihenfolgeEinteilen(WettbewerbType* WettbewerbPtr, const LegacyAuftrag& Auftrag) {
  if (!WettbewerbPtr) return;
  LoadAusschlussStartNr();
  TDataTeilnehmerForm::ClearManuellStartPlatzShift(WettbewerbPtr->TeilnehmerRootPtr);
  FktErmittleStartreihenfolgeAusfuehren(WettbewerbPtr, Auftrag);
  // Start numbers, refly entries and the group size change right away, not
  // only when the draw ends; saving meanwhile must know of them.
  SetWettbewerbModified(WettbewerbPtr);
  TSortDataErgebnisForm::NeuVerkettungGruppen(WettbewerbPtr);
  TSortDataStartForm::NeuVerkettungGruppen(WettbewerbPtr);
}

void FktErmittleStartreihenfolgeAusfuehren(WettbewerbType* WettbewerbPtr,
                                           const LegacyAuftrag& Auftrag) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  std::uint32_t maske = 0;
  // Only bits of preliminary rounds are carried over, and each chosen round loses its refly
  // entries before it is divided anew.
  for (int k = 1; k <= Vorrunden(&w); ++k)
    if (Bit(Auftrag.Maske, k)) {
      maske |= std::uint32_t{1} << (k - 1);
      TDataTeilnehmerForm::DeleteReflyInRound(&w, k, k);
    }
  TlnSortLegacy& sort = TlnSortLegacy::Instanz();
  bool neueNummern = false;
  // New start numbers are made only without group start or when round 1 is chosen; dividing later
  // rounds alone keeps the numbers pilots already have.
  if (!w.Gruppenstart || (maske & 1u)) {
    TDataTeilnehmerForm::DeleteReflyInRound(&w, 1, 1);
    for (TeilnehmerType& t : w.TeilnehmerRootPtr)
      t.StartNr = 0;
    sort.CalcStartreihenfolge(&w, w.Gruppenstart);
    neueNummern = true;
  }
  int gruppenGroesse;
  if (w.Gruppenstart) {
    gruppenGroesse = std::max(1, Auftrag.GruppenGroesse);
    if (!Auftrag.Matrix) {
      sort.InitTeilnehmerErmitteln(&w, gruppenGroesse, maske, Auftrag.Kriterien, true);
    } else {
      // The draw would renumber round 1 around the excluded numbers; the
      // matrix keeps the spread order and only skips them.
      if (neueNummern) StartNrAufVerfuegbare(&w);
      const int versuche = Matrixverfahren(
          &w, gruppenGroesse, TDataTeilnehmerForm::GetAnzTeilnehmer(w.TeilnehmerRootPtr), maske);
      // Ends like a draw, so the order is kept and shown.
      sort.FertigOhneListe(&w, versuche);
    }
  } else {
    gruppenGroesse = TDataTeilnehmerForm::GetAnzTeilnehmer(w.TeilnehmerRootPtr);
    if (neueNummern) StartNrAufVerfuegbare(&w);
  }
  // Kept as the size the dialog suggests next time, there fitted into the allowed range.
  w.AnzTeilnGruppe = gruppenGroesse;
}

// Maps old number k to the k-th available one, keeping the order. With 3 and 5 excluded, 1 to 4
// become 1, 2, 4, 6. The table is complete before any pilot changes, so nobody is moved twice;
// numbers outside 1 to n stay.
void StartNrAufVerfuegbare(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  const int n = TDataTeilnehmerForm::GetAnzTeilnehmer(WettbewerbPtr->TeilnehmerRootPtr);
  std::vector<int> nummer(static_cast<std::size_t>(n) + 1, 0);
  int nr = 0;
  for (int k = 1; k <= n; ++k) {
    do
      ++nr;
    while (!IsStartNrAvailable(nr));
    nummer[static_cast<std::size_t>(k)] = nr;
  }
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    if (t.StartNr >= 1 && t.StartNr <= n) t.StartNr = nummer[static_cast<std::size_t>(t.StartNr)];
}

// Lays the pilots out by rank in A rows of s and builds each group by stepping through the
// columns, trying another step width while a group holds a channel twice. 10 pilots in groups of 4
// give A = 3 and M = 12, so two seats stay empty. Returns the number of trials over all rounds.
int Matrixverfahren(WettbewerbType* WettbewerbPtr, int GruppenGroesse, int AnzahlTeilnehmer,
                    std::uint32_t Maske) {
  if (!WettbewerbPtr || AnzahlTeilnehmer <= 0) return 0;
  WettbewerbType& w = *WettbewerbPtr;
  const long long s = std::max(1, GruppenGroesse);
  const long long A = (AnzahlTeilnehmer + s - 1) / s;
  const long long M = A * s;
  // Seat k goes to the pilot with the k-th start number, so that excluded
  // numbers leave no pilot out.
  std::vector<TeilnehmerType*> rang;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.EdvNr > 0 && t.StartNr > 0) rang.push_back(&t);
  std::stable_sort(rang.begin(), rang.end(), [](const TeilnehmerType* a, const TeilnehmerType* b) {
    return a->StartNr < b->StartNr;
  });
  const long long besetzt =
      std::min<long long>(AnzahlTeilnehmer, static_cast<long long>(rang.size()));
  std::vector<std::vector<TeilnehmerType*>> mitglieder(static_cast<std::size_t>(A) + 1);
  // Runs on across rounds, so a later round starts with a new step width instead of repeating the
  // previous grouping.
  long long t = 0;
  for (int r = 1; r <= Vorrunden(&w); ++r) {
    if (!Bit(Maske, r)) continue;
    // A trial beyond 2A is taken whatever it holds, so this ends.
    for (;;) {
      ++t;
      for (TeilnehmerType* p : rang)
        p->Gruppe[r] = p->Startplatz[r] = 0;
      for (long long g = 1; g <= A; ++g) {
        long long v = (g - 1) * s + 1;
        for (long long sitz = 1; sitz <= s; ++sitz) {
          // One column on and t - 1 rows down, wrapping at M. With s = 4, M = 12 and t = 2, group
          // 1 takes 1, 6, 11, 4 and group 2 takes 5, 10, 3, 8. Each seat draws from its own column
          // and all groups shift alike, so no rank is used twice in a trial.
          if (sitz > 1) v = (v + (t - 1) * s) % M + 1;
          // Skips an empty seat but not the rest of the row, since v can wrap back to an occupied
          // one.
          if (v > besetzt) continue;
          TeilnehmerType* p = rang[static_cast<std::size_t>(v - 1)];
          p->Gruppe[r] = static_cast<int>(g);
          p->Startplatz[r] = static_cast<int>(sitz);
        }
      }
      for (std::vector<TeilnehmerType*>& m : mitglieder)
        m.clear();
      for (TeilnehmerType& p : w.TeilnehmerRootPtr)
        if (!p.Name.NachnameStr.empty() && p.Gruppe[r] >= 1 && p.Gruppe[r] <= A)
          mitglieder[static_cast<std::size_t>(p.Gruppe[r])].push_back(&p);
      int konflikte = 0;
      for (const std::vector<TeilnehmerType*>& m : mitglieder) {
        bool doppelt = false;
        // Counts groups, not pairs: the first shared channel ends both loops. Pilots on KANAL_2G4
        // may share a group.
        for (std::size_t i = 0; i < m.size() && !doppelt; ++i)
          for (std::size_t j = i + 1; j < m.size() && !doppelt; ++j)
            doppelt = m[i]->Kanal[1] == m[j]->Kanal[1] && m[i]->Kanal[1] != KANAL_2G4;
        konflikte += doppelt;
      }
      if (konflikte == 0 || t > 2 * A) break;
    }
  }
  return static_cast<int>(t);
}

} // namespace StartreihenfolgeLegacy
