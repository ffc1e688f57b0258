#include "scoring/sortdata.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/namensfolge.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/linkteilnehmer.h"
#include "model/linkwertung.h"
#include "model/sortdatadurchgang.h"
#include "model/verkettungdurchgang.h"
#include "scoring/edvnrindex.h"

namespace {
using Zeile = Feld<std::uint8_t, 0, MAX_SORT>;
}

const Feld<Zeile, 0, MAX_SORTLIST> SortAlias{
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // participants
    Zeile{0, 1, 2, 3, 4, 5, 6, 7, 3, 6, 10}, // flight order: every round
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // teams
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // score entry
    Zeile{0, 1, 2, 7, 4, 5, 9, 7, 7, 9, 10}, // classic refly: refly groups
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // results
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // team results
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // penalty points
    Zeile{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10}, // cross-round refly
    Zeile{0, 1, 2, 3, 4, 5, 6, 7, 3, 6, 10}, // unused list: every round
};

namespace {

bool IstRunde(int Nr) {
  return Nr >= 1 && Nr <= MAX_DURCHGAENGE;
}

u16 NamensText(const TeilnehmerType& t) {
  return TDataDefForm::CnvNameTypToNameStr(&t.Name, true);
}

// A group's place in the competition: round, number and refly order. Group
// and refly numbers come from data and may be anything.
struct GruppenSchluessel {
  int Runde, GruppeNr, ReflyOrder;
  bool operator==(const GruppenSchluessel&) const = default;
};
struct GruppenSchluesselHash {
  std::size_t operator()(const GruppenSchluessel& s) const {
    const std::uint64_t a =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.GruppeNr)) << 32) |
        static_cast<std::uint32_t>(s.ReflyOrder);
    return std::hash<std::uint64_t>{}(a * 31 + static_cast<std::uint32_t>(s.Runde));
  }
};

// Values by group place. Groups nearly always have small numbers, and a
// refly group's number is its refly order, so those places are array slots
// per round; any other place goes to a hash map.
template <class V> class GruppenTafel {
public:
  // The value at the place, null when there is none.
  V* Suche(const GruppenSchluessel& s) {
    if (std::vector<Platz>* reihe = Reihe(s)) {
      const auto i = static_cast<std::size_t>(s.GruppeNr);
      return i < reihe->size() && (*reihe)[i].Belegt ? &(*reihe)[i].Wert : nullptr;
    }
    auto it = sonst_.find(s);
    return it == sonst_.end() ? nullptr : &it->second;
  }
  // The value at the place, made when there is none.
  V& operator[](const GruppenSchluessel& s) {
    if (std::vector<Platz>* reihe = Reihe(s)) {
      const auto i = static_cast<std::size_t>(s.GruppeNr);
      if (i >= reihe->size()) reihe->resize(i + 1);
      (*reihe)[i].Belegt = true;
      return (*reihe)[i].Wert;
    }
    return sonst_[s];
  }

private:
  struct Platz {
    bool Belegt = false;
    V Wert{};
  };
  static constexpr int kDirekt = 4096;
  std::vector<Platz>* Reihe(const GruppenSchluessel& s) {
    if (!IstRunde(s.Runde) || s.GruppeNr < 1 || s.GruppeNr > kDirekt) return nullptr;
    if (s.ReflyOrder == 0) return &normal_[s.Runde];
    if (s.ReflyOrder == s.GruppeNr) return &refly_[s.Runde];
    return nullptr;
  }
  Feld<std::vector<Platz>, 1, MAX_DURCHGAENGE> normal_, refly_;
  std::unordered_map<GruppenSchluessel, V, GruppenSchluesselHash> sonst_;
};

// What a rebuild recycles: the groups the rounds held before it, and link
// nodes. A group the rebuild needs again is taken back, emptied and with its
// fields reset, so it keeps its address. A list being rewritten takes its
// own former nodes first and in their order, so a list that comes out as it
// was is rewritten in place and its links keep their addresses; the common
// stock covers lists that grow. What nobody takes goes with the store.
class Vorrat {
  template <class T> struct Art {
    std::vector<std::unique_ptr<T>> frei;
    Liste<T>* vorrang = nullptr;

    void Ernten(Liste<T>& l) {
      while (auto n = l.pop_front())
        frei.push_back(std::move(n));
    }
    std::unique_ptr<T> Nimm() {
      std::unique_ptr<T> n;
      if (vorrang && !vorrang->empty()) {
        n = vorrang->pop_front();
      } else if (!frei.empty()) {
        n = std::move(frei.back());
        frei.pop_back();
      } else {
        return std::make_unique<T>();
      }
      *n = T{}; // the successor stays: a record's assignment never copies it
      return n;
    }
  };

public:
  void Ernten(TeilnehmerLinkListe& l) { teilnehmer_.Ernten(l); }
  void Ernten(WertungLinkListe& l) { wertung_.Ernten(l); }
  void Ernten(GruppeType& g) {
    Ernten(g.StartTeilnLinkRootPtr);
    Ernten(g.ErgebTeilnLinkRootPtr);
    Ernten(g.StartWertgLinkRootPtr);
    Ernten(g.ErgebWertgLinkRootPtr);
  }

  // Takes every group out of the rounds; the rounds stay where they are.
  void GruppenNehmen(DurchgangListe& Runden) {
    for (DurchgangType& d : Runden)
      while (std::unique_ptr<GruppeType> g = d.GruppeRootPtr.pop_front()) {
        if (!IstRunde(d.Nr)) {
          Ernten(*g);
          continue;
        }
        Eintrag& e = gruppen_[{d.Nr, g->GruppeNr, g->ReflyOrder}];
        // Of groups sharing a place the last one's maximum counts, as if
        // each had been copied over in turn.
        e.MaxRohPunkte = g->MaxRohPunkte;
        if (e.Gruppe)
          Ernten(*g);
        else
          e.Gruppe = std::move(g);
      }
  }

  // The former group at this place made ready for the rebuild, or a new one.
  std::unique_ptr<GruppeType> Gruppe(const GruppenSchluessel& s) {
    Eintrag* e = gruppen_.Suche(s);
    if (!e || !e->Gruppe) return TDataGruppeForm::GruppeNew();
    std::unique_ptr<GruppeType> g = std::move(e->Gruppe);
    e->StartTeiln = std::move(g->StartTeilnLinkRootPtr);
    e->ErgebTeiln = std::move(g->ErgebTeilnLinkRootPtr);
    e->StartWertg = std::move(g->StartWertgLinkRootPtr);
    e->ErgebWertg = std::move(g->ErgebWertgLinkRootPtr);
    e->Genommen = true;
    *g = GruppeType{};
    return g;
  }

  // The best raw points of the former group at this place, null when there
  // was none.
  const double* MaxRohPunkte(const GruppenSchluessel& s) {
    const Eintrag* e = gruppen_.Suche(s);
    return e ? &e->MaxRohPunkte : nullptr;
  }

  // What the list Feld of a group taken back held before, or null.
  template <class T> Liste<T>* Vorher(const GruppeType& g, Liste<T> GruppeType::*Feld) {
    Eintrag* e = gruppen_.Suche({g.DurchgangNr, g.GruppeNr, g.ReflyOrder});
    if (!e || !e->Genommen) return nullptr;
    if constexpr (std::is_same_v<T, TeilnehmerLinkType>)
      return Feld == &GruppeType::StartTeilnLinkRootPtr ? &e->StartTeiln : &e->ErgebTeiln;
    else
      return Feld == &GruppeType::StartWertgLinkRootPtr ? &e->StartWertg : &e->ErgebWertg;
  }

  // While it lives, new links come from the nodes of Alt first; what Alt
  // still holds when it ends goes to the common stock.
  template <class T> class Neuschrift {
  public:
    Neuschrift(Vorrat& v, Liste<T>* Alt) : art_(v.art<T>()), vorher_(art_.vorrang) {
      art_.vorrang = Alt;
    }
    Neuschrift(const Neuschrift&) = delete;
    Neuschrift& operator=(const Neuschrift&) = delete;
    ~Neuschrift() {
      if (art_.vorrang) art_.Ernten(*art_.vorrang);
      art_.vorrang = vorher_;
    }

  private:
    Art<T>& art_;
    Liste<T>* vorher_;
  };

  std::unique_ptr<TeilnehmerLinkType> Teilnehmer() { return teilnehmer_.Nimm(); }
  std::unique_ptr<WertungLinkType> Wertung() { return wertung_.Nimm(); }

private:
  template <class T> Art<T>& art() {
    if constexpr (std::is_same_v<T, TeilnehmerLinkType>)
      return teilnehmer_;
    else
      return wertung_;
  }
  // A former group and, once it is taken back, the lists it held.
  struct Eintrag {
    std::unique_ptr<GruppeType> Gruppe;
    TeilnehmerLinkListe StartTeiln, ErgebTeiln;
    WertungLinkListe StartWertg, ErgebWertg;
    bool Genommen = false;
    double MaxRohPunkte = 0;
  };
  Art<TeilnehmerLinkType> teilnehmer_;
  Art<WertungLinkType> wertung_;
  GruppenTafel<Eintrag> gruppen_;
};

std::unique_ptr<TeilnehmerLinkType> NeuerLink(Vorrat& v, TeilnehmerType* t, int DurchgangNr,
                                              int GruppeNr, int StartPlatzNr) {
  auto l = v.Teilnehmer();
  l->TeilnehmerPtr = t;
  l->EdvNr = t->EdvNr;
  l->DurchgangNr = DurchgangNr;
  l->GruppeNr = GruppeNr;
  l->StartPlatzNr = StartPlatzNr;
  return l;
}

// EdvNr is the record's own number, handed in by callers that found the
// record by it (reading it back from the record costs a cache miss per link).
std::unique_ptr<WertungLinkType> NeuerWertungLink(Vorrat& v, WertungType* w, int EdvNr,
                                                  int DurchgangNr, int GruppeNr, int StartPlatzNr) {
  auto l = v.Wertung();
  l->WertungPtr = w;
  l->EdvNr = EdvNr;
  l->DurchgangNr = DurchgangNr;
  l->GruppeNr = GruppeNr;
  l->StartPlatzNr = StartPlatzNr;
  return l;
}

// Replaces an ordered list by links to the participants in the given order.
void BaueListe(TeilnehmerLinkListe& Liste, const std::vector<TeilnehmerType*>& Folge) {
  Vorrat v;
  TeilnehmerLinkListe alt = std::move(Liste);
  Vorrat::Neuschrift<TeilnehmerLinkType> neu(v, &alt);
  TeilnehmerLinkType* ende = nullptr;
  for (TeilnehmerType* t : Folge)
    ende = Liste.insert_after(ende, NeuerLink(v, t, -1, -1, -1));
}

// A participant on his way into a group's list, with his slot there.
struct Mitglied {
  int Slot;
  TeilnehmerType* Teilnehmer;
};

// Stable by slot. Groups are small, and sorting them in place spares a
// buffer per group.
void NachSlotOrdnen(Mitglied* Von, Mitglied* Bis) {
  auto kleiner = [](const Mitglied& a, const Mitglied& b) { return a.Slot < b.Slot; };
  if (Bis - Von > 32) {
    std::stable_sort(Von, Bis, kleiner);
    return;
  }
  for (Mitglied* i = Von + 1; i < Bis; ++i)
    for (Mitglied* j = i; j > Von && kleiner(*j, *(j - 1)); --j)
      std::swap(*j, *(j - 1));
}

// A participant sits in a group's list once; links left from an earlier
// build of the same group give way to the new ones.
void EntferneMitglieder(TeilnehmerLinkListe& Liste, const Mitglied* Von, const Mitglied* Bis) {
  if (Liste.empty()) return;
  for (const Mitglied* m = Von; m < Bis; ++m)
    Liste.erase_if([m](const TeilnehmerLinkType& l) { return l.TeilnehmerPtr == m->Teilnehmer; });
}

// Appends the participants to a group's list. Slots ascend, and members with
// the same slot keep the order they come in: the order the participant list
// gives them.
void HaengeNachSlotAn(Vorrat& v, GruppeType& g, TeilnehmerLinkListe GruppeType::*Feld,
                      Mitglied* Von, Mitglied* Bis, int DurchgangNr, int GruppeNr,
                      bool IsRoundRefly) {
  TeilnehmerLinkListe& Liste = g.*Feld;
  Vorrat::Neuschrift<TeilnehmerLinkType> neuschrift(v, v.Vorher(g, Feld));
  EntferneMitglieder(Liste, Von, Bis);
  NachSlotOrdnen(Von, Bis);
  // Each new link goes behind the last link whose slot is not above its own.
  // Into a list that starts empty that is always the current end.
  const bool leer = Liste.empty();
  TeilnehmerLinkType* ende = nullptr;
  for (const Mitglied* m = Von; m < Bis; ++m) {
    const int slot = m->Slot;
    auto neu = NeuerLink(v, m->Teilnehmer, DurchgangNr, GruppeNr, slot);
    neu->IsRoundRefly = IsRoundRefly;
    TeilnehmerLinkType* davor = ende;
    if (!leer) {
      davor = nullptr;
      for (TeilnehmerLinkType& l : Liste)
        if (l.StartPlatzNr <= slot) davor = &l;
    }
    ende = Liste.insert_after(davor, std::move(neu));
  }
}

// The groups of the competition's rounds, found by (round, GruppeNr,
// ReflyOrder) without walking the group lists. Built from the groups that
// exist; groups it creates go to the front of their round like any other,
// taken back from the store when they were there before.
class GruppenIndex {
public:
  GruppenIndex(WettbewerbType& w, Vorrat& v) : w_(w), v_(v) {
    for (DurchgangType& d : w.DurchgangRootPtr) {
      if (!IstRunde(d.Nr) || runde_[d.Nr]) continue;
      runde_[d.Nr] = &d;
      for (GruppeType& g : d.GruppeRootPtr) {
        GruppeType*& platz = gruppe_[{d.Nr, g.GruppeNr, g.ReflyOrder}];
        if (!platz) platz = &g;
      }
    }
  }

  DurchgangType* Runde(int Nr) const { return IstRunde(Nr) ? runde_[Nr] : nullptr; }
  DurchgangType* RundeErzeugen(int Nr) {
    if (!IstRunde(Nr)) return nullptr;
    if (!runde_[Nr]) runde_[Nr] = TDataDurchgangForm::GetPtr(w_.DurchgangRootPtr, Nr, true);
    return runde_[Nr];
  }
  GruppeType* Gruppe(int DurchgangNr, int GruppeNr, int ReflyOrder) {
    GruppeType** g = gruppe_.Suche({DurchgangNr, GruppeNr, ReflyOrder});
    return g ? *g : nullptr;
  }
  GruppeType* GruppeErzeugen(DurchgangType& d, int GruppeNr, int ReflyOrder) {
    const GruppenSchluessel s{d.Nr, GruppeNr, ReflyOrder};
    GruppeType*& g = gruppe_[s];
    if (!g) {
      g = d.GruppeRootPtr.push_front(v_.Gruppe(s));
      g->GruppeNr = GruppeNr;
      g->ReflyOrder = ReflyOrder;
      g->DurchgangNr = d.Nr;
    }
    return g;
  }

private:
  WettbewerbType& w_;
  Vorrat& v_;
  Feld<DurchgangType*, 1, MAX_DURCHGAENGE> runde_{};
  GruppenTafel<GruppeType*> gruppe_;
};

// A normal group being built and where its members stand in the gathering.
struct Bau {
  GruppeType* Gruppe;
  int DurchgangNr;
  Mitglied* Von = nullptr;
  Mitglied* Bis = nullptr;
};

// Gathers the members of the normal groups of all rounds in participant
// order and hands them out group by group. A group is created (with its
// maximum reset) when its first member arrives; the usual small group
// numbers are found through a table per round, as this runs once per pilot
// and round.
class Sammler {
public:
  // Eingang and Geordnet are working memory; whatever they hold is dropped.
  Sammler(GruppenIndex& Index, std::vector<std::pair<int, Mitglied>>& Eingang,
          std::vector<Mitglied>& Geordnet)
      : index_(Index), eingang_(Eingang), geordnet_(Geordnet) {
    eingang_.clear();
  }

  void Dazu(DurchgangType& d, int GruppeNr, int Slot, TeilnehmerType* t) {
    eingang_.push_back({Fuer(d, GruppeNr), Mitglied{Slot, t}});
  }

  // Every group with its members, ordered group by group (stable).
  std::vector<Bau>& Ordnen() {
    std::vector<std::size_t> beginn(bau_.size() + 1, 0);
    for (const auto& e : eingang_)
      ++beginn[static_cast<std::size_t>(e.first) + 1];
    for (std::size_t i = 1; i < beginn.size(); ++i)
      beginn[i] += beginn[i - 1];
    geordnet_.resize(eingang_.size());
    std::vector<std::size_t> pos(beginn.begin(), beginn.end() - 1);
    for (const auto& e : eingang_)
      geordnet_[pos[static_cast<std::size_t>(e.first)]++] = e.second;
    for (std::size_t i = 0; i < bau_.size(); ++i) {
      bau_[i].Von = geordnet_.data() + beginn[i];
      bau_[i].Bis = geordnet_.data() + beginn[i + 1];
    }
    return bau_;
  }

private:
  int Fuer(DurchgangType& d, int GruppeNr) {
    int* platz;
    if (GruppeNr >= 1 && GruppeNr <= kDirekt && IstRunde(d.Nr)) {
      std::vector<int>& v = direkt_[d.Nr];
      if (v.size() <= static_cast<std::size_t>(GruppeNr))
        v.resize(static_cast<std::size_t>(GruppeNr) + 1, -1);
      platz = &v[static_cast<std::size_t>(GruppeNr)];
    } else {
      platz = &weitere_.try_emplace(index_.GruppeErzeugen(d, GruppeNr, 0), -1).first->second;
    }
    if (*platz < 0) {
      GruppeType* g = index_.GruppeErzeugen(d, GruppeNr, 0);
      g->MaxRohPunkte = 0;
      *platz = static_cast<int>(bau_.size());
      bau_.push_back(Bau{g, d.Nr});
    }
    return *platz;
  }

  static constexpr int kDirekt = 1024;
  GruppenIndex& index_;
  Feld<std::vector<int>, 1, MAX_DURCHGAENGE> direkt_;
  std::unordered_map<GruppeType*, int> weitere_;
  std::vector<Bau> bau_;
  std::vector<std::pair<int, Mitglied>>& eingang_;
  std::vector<Mitglied>& geordnet_;
};

// Place of a participant's round in a table with one row per participant.
std::size_t Platz(int Index, int Runde) {
  return static_cast<std::size_t>(Index) * (MAX_DURCHGAENGE + 1) + static_cast<std::size_t>(Runde);
}

std::size_t Tabellengroesse(const EdvNrIndex& nr) {
  return nr.Anzahl() * (MAX_DURCHGAENGE + 1);
}

// What the result side linked for a participant in a round: the score record
// in a normal group.
struct RundenErgebnis {
  int Gruppe = 0;
  WertungType* Wertung = nullptr;
  bool Belegt = false, Mehrere = false;
};

// The tables of a rebuild, kept with the competition. They grow with the
// field times the rounds; claiming them afresh on every rebuild cost more than
// filling them, as the allocator hands such blocks back to the system and
// each rebuild then faults them in again page by page.
struct Arbeitsspeicher : ArbeitsspeicherType {
  std::vector<WertungType*> Regulaer;
  std::vector<RundenErgebnis> Ergebnisse;
  std::vector<std::pair<int, Mitglied>> Eingang;
  std::vector<Mitglied> Geordnet;
};

Arbeitsspeicher& SpeicherVon(WettbewerbType& w) {
  if (auto* s = dynamic_cast<Arbeitsspeicher*>(w.SortArbeitsspeicherPtr.get())) return *s;
  auto neu = std::make_unique<Arbeitsspeicher>();
  Arbeitsspeicher& s = *neu;
  w.SortArbeitsspeicherPtr = std::move(neu);
  return s;
}

} // namespace

// ---------------------------------------------------------------------------
// Comparisons

bool CompareIsSmaller(int Sort, const TeilnehmerType* N, const TeilnehmerType* E) {
  if (!N || !E) return false;
  switch (Sort) {
  case SORT_MELDUNG:
    return N->MeldgNr < E->MeldgNr;
  case SORT_STARTNR:
    return N->StartNr < E->StartNr;
  case SORT_NAME:
    return Namensfolge::Vor(NamensText(*N), NamensText(*E));
  case SORT_PLATZ:
    return PruefeVorgaengerTeilnehmerSortPlatz(N, E, false);
  case SORT_TEAM:
    return PruefeVorgaengerTeilnehmerSortTeam(N, E);
  default:
    return false;
  }
}

bool PruefeVorgaengerTeilnehmerSortPlatz(const TeilnehmerType* N, const TeilnehmerType* E,
                                         bool Jugend) {
  if (!N || !E) return false;
  const int flyOffN = Jugend ? N->PlatzNrFlyOffJugend : N->PlatzNrFlyOff;
  int pN, pE;
  if (flyOffN > 0) {
    pN = flyOffN;
    pE = Jugend ? E->PlatzNrFlyOffJugend : E->PlatzNrFlyOff;
  } else {
    pN = Jugend ? N->PlatzNrJugend : N->PlatzNr;
    pE = Jugend ? E->PlatzNrJugend : E->PlatzNr;
  }
  return (pN < pE && pN != 0) || pE == 0;
}

bool PruefeVorgaengerTeilnehmerSortTeam(const TeilnehmerType* N, const TeilnehmerType* E) {
  if (!N || !E) return false;
  const int a = N->PlatzTeilnTeamWertung;
  const int b = E->PlatzTeilnTeamWertung;
  if (a == 0 && b == 0) return false;
  return b == 0 || (a < b && a != 0);
}

bool StammdatenTeinehmer1KommtVorTeilnehmer2(const TeilnehmerType* N, const TeilnehmerType* E) {
  if (!N || !E) return false;
  if (N->LetztTeiln.Year != E->LetztTeiln.Year) return N->LetztTeiln.Year > E->LetztTeiln.Year;
  return Namensfolge::Vor(NamensText(*N), NamensText(*E));
}

TeilnehmerLinkType* SortEin(TeilnehmerLinkListe& RootPtr, TeilnehmerType* Teilnehmer, int Sort) {
  if (!Teilnehmer) return nullptr;
  TeilnehmerLinkType* davor = nullptr;
  for (TeilnehmerLinkType& l : RootPtr) {
    if (CompareIsSmaller(Sort, Teilnehmer, l.TeilnehmerPtr)) break;
    davor = &l;
  }
  Vorrat v;
  return RootPtr.insert_after(davor, NeuerLink(v, Teilnehmer, -1, -1, -1));
}

// ---------------------------------------------------------------------------
// Ordered participant lists

namespace TSortDataTeilnehmerForm {

namespace {

// The orders by a plain key: inserting each participant before the first one
// it is smaller than is exactly a stable sort of the participant list.
template <class Schluessel>
void NachSchluessel(TeilnehmerListe& Quelle, TeilnehmerLinkListe& Ziel, Schluessel schluessel) {
  using K = decltype(schluessel(std::declval<const TeilnehmerType&>()));
  std::vector<std::pair<K, TeilnehmerType*>> v;
  for (TeilnehmerType& t : Quelle)
    v.emplace_back(schluessel(t), &t);
  std::stable_sort(v.begin(), v.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TeilnehmerType*> folge;
  folge.reserve(v.size());
  for (auto& e : v)
    folge.push_back(e.second);
  BaueListe(Ziel, folge);
}

} // namespace

void SortTeilnehmerMeldNr(WettbewerbType* w) {
  if (w)
    NachSchluessel(w->TeilnehmerRootPtr, w->TeilnehmerMeldgNrRootPtr,
                   [](const TeilnehmerType& t) { return t.MeldgNr; });
}

void SortTeilnehmerStartNr(WettbewerbType* w) {
  if (w)
    NachSchluessel(w->TeilnehmerRootPtr, w->TeilnehmerStartNrRootPtr,
                   [](const TeilnehmerType& t) { return t.StartNr; });
}

void SortTeilnehmerNamen(WettbewerbType* w) {
  if (w)
    NachSchluessel(w->TeilnehmerRootPtr, w->TeilnehmerNameRootPtr, [](const TeilnehmerType& t) {
      return Namensfolge::SchluesselVon(NamensText(t));
    });
}

void SortTeilnehmerPlatz(WettbewerbType* w) {
  if (!w) return;
  // Who comes first depends on whether the newcomer has a fly-off place, so
  // this is no plain key order: each participant in turn goes before the
  // first one already placed whom he beats. A finalist beats whoever has a
  // higher fly-off place or none; anybody else whoever has a higher
  // preliminary place or none, and one without a place only those without
  // one. With "none" counted as beyond every place, each step looks for the
  // first one whose key exceeds a bound. The field is kept in blocks that
  // know their largest keys, so the search skips whole blocks.
  constexpr long long kOhne = std::numeric_limits<long long>::max();
  auto schluessel = [](int Platz) { return Platz == 0 ? kOhne : static_cast<long long>(Platz); };
  struct Eintrag {
    TeilnehmerType* Teilnehmer;
    long long FlyOff, Vorrunde;
  };
  struct Block {
    std::vector<Eintrag> Eintraege;
    long long MaxFlyOff = std::numeric_limits<long long>::min();
    long long MaxVorrunde = std::numeric_limits<long long>::min();
  };
  constexpr std::size_t kBlock = 64;
  std::vector<Block> bloecke(1);
  std::size_t anzahl = 0;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr) {
    const Eintrag neu{&t, schluessel(t.PlatzNrFlyOff), schluessel(t.PlatzNr)};
    const bool nachFlyOff = t.PlatzNrFlyOff > 0;
    const long long grenze = nachFlyOff ? t.PlatzNrFlyOff : t.PlatzNr == 0 ? kOhne - 1 : t.PlatzNr;
    auto block = std::find_if(bloecke.begin(), bloecke.end(), [&](const Block& b) {
      return (nachFlyOff ? b.MaxFlyOff : b.MaxVorrunde) > grenze;
    });
    if (block == bloecke.end()) --block;
    std::vector<Eintrag>& e = block->Eintraege;
    e.insert(std::find_if(
                 e.begin(), e.end(),
                 [&](const Eintrag& x) { return (nachFlyOff ? x.FlyOff : x.Vorrunde) > grenze; }),
             neu);
    block->MaxFlyOff = std::max(block->MaxFlyOff, neu.FlyOff);
    block->MaxVorrunde = std::max(block->MaxVorrunde, neu.Vorrunde);
    ++anzahl;
    if (e.size() > 2 * kBlock) {
      Block hinten;
      hinten.Eintraege.assign(e.begin() + kBlock, e.end());
      e.resize(kBlock);
      for (Block* b : {&*block, &hinten}) {
        b->MaxFlyOff = b->MaxVorrunde = std::numeric_limits<long long>::min();
        for (const Eintrag& x : b->Eintraege) {
          b->MaxFlyOff = std::max(b->MaxFlyOff, x.FlyOff);
          b->MaxVorrunde = std::max(b->MaxVorrunde, x.Vorrunde);
        }
      }
      bloecke.insert(block + 1, std::move(hinten));
    }
  }
  std::vector<TeilnehmerType*> folge;
  folge.reserve(anzahl);
  for (const Block& b : bloecke)
    for (const Eintrag& x : b.Eintraege)
      folge.push_back(x.Teilnehmer);
  BaueListe(w->TeilnehmerPlatzRootPtr, folge);
}

void SortTeilnehmerTeam(WettbewerbType* w) {
  if (!w) return;
  // Team places ascending, participants outside the team ranking (place 0)
  // behind them in list order.
  NachSchluessel(w->TeilnehmerRootPtr, w->TeilnehmerTeamRootPtr, [](const TeilnehmerType& t) {
    return t.PlatzTeilnTeamWertung == 0 ? std::pair{1, 0} : std::pair{0, t.PlatzTeilnTeamWertung};
  });
}

void SortStammDatenNamen(WettbewerbType* w, bool NurNamen) {
  if (!w) return;
  if (NurNamen) {
    NachSchluessel(w->StammDatenRootPtr, w->StammDatenNameRootPtr, [](const TeilnehmerType& t) {
      return Namensfolge::SchluesselVon(NamensText(t));
    });
    return;
  }
  NachSchluessel(w->StammDatenRootPtr, w->StammDatenNameRootPtr, [](const TeilnehmerType& t) {
    return std::pair{-static_cast<int>(t.LetztTeiln.Year),
                     Namensfolge::SchluesselVon(NamensText(t))};
  });
}

} // namespace TSortDataTeilnehmerForm

// ---------------------------------------------------------------------------
// Result side

namespace {

// Puts new links in front of a list as pushing them to the front one after
// the other in the given order would, but writes them front to back, so that
// a list rebuilt as it was reuses its nodes in place.
template <class T, class Quelle, class Machen>
void VornEinfuegen(Vorrat& v, GruppeType& g, Liste<T> GruppeType::*Feld, const Quelle& Folge,
                   Machen machen) {
  Vorrat::Neuschrift<T> neuschrift(v, v.Vorher(g, Feld));
  T* ende = nullptr;
  for (auto it = Folge.rbegin(); it != Folge.rend(); ++it)
    ende = (g.*Feld).insert_after(ende, machen(*it));
}

void ErgebnisAufbau(WettbewerbType& w, Vorrat& vorrat) {
  GruppenIndex index(w, vorrat);
  const EdvNrIndex nr(w.TeilnehmerRootPtr);

  // One walk over the score records: the regular record of every participant
  // and round (the first in list order, as a lookup would find it), and the
  // refly records.
  Arbeitsspeicher& speicher = SpeicherVon(w);
  std::vector<WertungType*>& regulaer = speicher.Regulaer;
  regulaer.assign(Tabellengroesse(nr), nullptr);
  std::vector<WertungType*> reflyWertungen;
  for (WertungType& s : w.WertungRootPtr) {
    if (!IstRunde(s.DurchgangNr)) continue;
    if (s.ReflyOrder > 0) {
      reflyWertungen.push_back(&s);
    } else if (s.ReflyOrder == 0) {
      const int i = nr.Index(s.EdvNr);
      if (i >= 0 && !regulaer[Platz(i, s.DurchgangNr)]) regulaer[Platz(i, s.DurchgangNr)] = &s;
    }
  }

  // Members of the normal groups, gathered per group in participant order.
  Sammler sammler(index, speicher.Eingang, speicher.Geordnet);

  const int letzteRunde = std::min(w.AnzDurchgaenge, MAX_DURCHGAENGE);
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    for (int r = 1; r <= letzteRunde; ++r) {
      if (t.Gruppe[r] <= 0) continue;
      sammler.Dazu(*index.RundeErzeugen(r), t.Gruppe[r], t.Startplatz[r], &t);
    }

  struct Ergebnis {
    WertungType* Wertung;
    int EdvNr, Slot;
  };
  std::vector<Ergebnis> ergebnisse;
  for (Bau& b : sammler.Ordnen()) {
    GruppeType& g = *b.Gruppe;
    HaengeNachSlotAn(vorrat, g, &GruppeType::ErgebTeilnLinkRootPtr, b.Von, b.Bis, b.DurchgangNr,
                     g.GruppeNr, false);
    // Score records go to the front, so this list runs against the slots.
    ergebnisse.clear();
    for (const TeilnehmerLinkType& l : g.ErgebTeilnLinkRootPtr) {
      const int edvNr = l.TeilnehmerPtr->EdvNr;
      const int i = nr.Index(edvNr);
      if (WertungType* s = i < 0 ? nullptr : regulaer[Platz(i, b.DurchgangNr)])
        ergebnisse.push_back({s, edvNr, l.StartPlatzNr});
    }
    VornEinfuegen(
        vorrat, g, &GruppeType::ErgebWertgLinkRootPtr, ergebnisse, [&](const Ergebnis& e) {
          return NeuerWertungLink(vorrat, e.Wertung, e.EdvNr, b.DurchgangNr, g.GruppeNr, e.Slot);
        });
  }

  // Classic refly groups come from the refly score records.
  struct ReflyMitglied {
    TeilnehmerType* Teilnehmer;
    int Slot;
  };
  struct ReflyBau {
    GruppeType* Gruppe;
    int DurchgangNr;
    std::vector<ReflyMitglied> Mitglieder;
    // Each record in the order met, with the index of its member.
    std::vector<std::pair<WertungType*, std::size_t>> Wertungen;
  };
  std::vector<ReflyBau> refly;
  std::unordered_map<GruppeType*, std::size_t> reflyVon;
  for (WertungType* sp : reflyWertungen) {
    WertungType& s = *sp;
    const int k = s.ReflyOrder;
    const int r = s.DurchgangNr;
    // A refly record whose participant is gone has nobody to start; one of a
    // pilot who lost his place in a fly-off round is kept for when he
    // qualifies again, but must not fly or count meanwhile.
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w.TeilnehmerRootPtr, s.EdvNr, false);
    if (!t) continue;
    if (r > w.AnzVorrunden && r <= w.AnzDurchgaenge && t->Gruppe[r] <= 0) continue;
    GruppeType* g = index.GruppeErzeugen(*index.RundeErzeugen(r), k, k);
    auto [it, neu] = reflyVon.try_emplace(g, refly.size());
    if (neu) refly.push_back(ReflyBau{g, r, {}, {}});
    ReflyBau& b = refly[it->second];
    auto m = std::find_if(b.Mitglieder.begin(), b.Mitglieder.end(),
                          [t](const ReflyMitglied& x) { return x.Teilnehmer == t; });
    if (m == b.Mitglieder.end()) {
      const int slot = t->StartplatzRefly[r] > 0 ? t->StartplatzRefly[r] : -1;
      b.Mitglieder.push_back(ReflyMitglied{t, slot});
      m = b.Mitglieder.end() - 1;
    }
    b.Wertungen.emplace_back(&s, static_cast<std::size_t>(m - b.Mitglieder.begin()));
  }

  for (ReflyBau& b : refly) {
    GruppeType& g = *b.Gruppe;
    // Members without a refly slot take the free slots in start-number order
    // (taken slots are skipped, so nobody shares a slot with a placed member).
    std::vector<ReflyMitglied*> ohne;
    std::vector<int> belegt;
    for (const TeilnehmerLinkType& l : g.ErgebTeilnLinkRootPtr)
      belegt.push_back(l.StartPlatzNr);
    for (ReflyMitglied& m : b.Mitglieder) {
      if (m.Slot > 0)
        belegt.push_back(m.Slot);
      else
        ohne.push_back(&m);
    }
    std::stable_sort(ohne.begin(), ohne.end(), [](const ReflyMitglied* a, const ReflyMitglied* c) {
      return a->Teilnehmer->StartNr < c->Teilnehmer->StartNr;
    });
    std::sort(belegt.begin(), belegt.end());
    int frei = 1;
    auto naechsterFreier = [&] {
      while (std::binary_search(belegt.begin(), belegt.end(), frei))
        ++frei;
      return frei++;
    };
    for (ReflyMitglied* m : ohne)
      m->Slot = naechsterFreier();

    // Each record's link goes to the front of the group's score links.
    VornEinfuegen(vorrat, g, &GruppeType::ErgebWertgLinkRootPtr, b.Wertungen,
                  [&](const std::pair<WertungType*, std::size_t>& e) {
                    WertungType& s = *e.first;
                    return NeuerWertungLink(vorrat, &s, s.EdvNr, b.DurchgangNr, g.GruppeNr,
                                            b.Mitglieder[e.second].Slot);
                  });
    std::vector<Mitglied> mitglieder;
    for (ReflyMitglied& m : b.Mitglieder)
      mitglieder.push_back({m.Slot, m.Teilnehmer});
    HaengeNachSlotAn(vorrat, g, &GruppeType::ErgebTeilnLinkRootPtr, mitglieder.data(),
                     mitglieder.data() + mitglieder.size(), b.DurchgangNr, g.GruppeNr, true);
  }
}

} // namespace

void TSortDataErgebnisForm::NeuVerkettungGruppen(WettbewerbType* Wettbewerb) {
  Vorrat vorrat;
  if (Wettbewerb) ErgebnisAufbau(*Wettbewerb, vorrat);
}

// ---------------------------------------------------------------------------
// Start side

namespace {

// True when some start link was left without a slot.
bool StartAufbau(WettbewerbType& w, Vorrat& vorrat) {
  bool ohneSlot = false;
  GruppenIndex index(w, vorrat);

  Feld<int, 1, MAX_DURCHGAENGE> hoechsteGruppe{};
  for (int r = 1; r <= MAX_DURCHGAENGE; ++r)
    if (DurchgangType* d = index.Runde(r))
      hoechsteGruppe[r] = TDataGruppeForm::GetMaxGruppeNr(d->GruppeRootPtr);

  // What the result side linked: the score record of a participant in a
  // normal group of a round.
  // A participant's result belongs to one normal group per round, so a
  // table by participant and round holds it; should a participant show up in
  // more than one group, his entry says so and the group itself is searched.
  // The links carry their record's participant number, so the records
  // themselves need not be touched here.
  const EdvNrIndex nr(w.TeilnehmerRootPtr);
  Arbeitsspeicher& speicher = SpeicherVon(w);
  std::vector<RundenErgebnis>& ergebnis = speicher.Ergebnisse;
  ergebnis.assign(Tabellengroesse(nr), RundenErgebnis{});
  for (DurchgangType& d : w.DurchgangRootPtr) {
    if (!IstRunde(d.Nr)) continue;
    for (GruppeType& g : d.GruppeRootPtr) {
      if (g.ReflyOrder != 0) continue;
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr) {
        const int i = nr.Index(l.EdvNr);
        if (!l.WertungPtr || i < 0) continue;
        RundenErgebnis& e = ergebnis[Platz(i, d.Nr)];
        if (!e.Belegt)
          e = RundenErgebnis{g.GruppeNr, l.WertungPtr, true, false};
        else if (e.Gruppe != g.GruppeNr)
          e.Mehrere = true;
      }
    }
  }
  auto ergebnisWertung = [&](int r, int g, int EdvNr) -> WertungType* {
    const int i = nr.Index(EdvNr);
    if (i < 0 || !IstRunde(r)) return nullptr;
    const RundenErgebnis& e = ergebnis[Platz(i, r)];
    if (e.Belegt && e.Gruppe == g) return e.Wertung;
    if (!e.Mehrere) return nullptr;
    if (GruppeType* gr = index.Gruppe(r, g, 0))
      for (const WertungLinkType& l : gr->ErgebWertgLinkRootPtr)
        if (l.WertungPtr && l.EdvNr == EdvNr) return l.WertungPtr;
    return nullptr;
  };

  Sammler sammler(index, speicher.Eingang, speicher.Geordnet);
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
      DurchgangType* d = index.Runde(r);
      if (!d) continue;
      // Start positions of the participant in this round: his own flight
      // unless it was moved to another round, and every flight moved in. A
      // flight moved into a group he already flies in takes the moved slot.
      struct Position {
        int Gruppe, Slot;
      };
      Position pos[1 + 3];
      int anz = 0;
      bool weg = false;
      for (const ReflyDurchgType& e : t.ReflyDurchg)
        if (e.UrsprDurchg == r) weg = true;
      if (!weg && t.Gruppe[r] >= 1 && t.Gruppe[r] <= hoechsteGruppe[r])
        pos[anz++] = {t.Gruppe[r], t.Startplatz[r]};
      for (const ReflyDurchgType& e : t.ReflyDurchg) {
        if (e.UrsprDurchg < 1 || e.ZielDurchg != r || e.GruppeNr < 1) continue;
        Position* p = std::find_if(pos, pos + anz,
                                   [&e](const Position& x) { return x.Gruppe == e.GruppeNr; });
        if (p == pos + anz) ++anz;
        *p = {e.GruppeNr, e.StartPlatzNr};
      }
      for (int i = 0; i < anz; ++i) {
        sammler.Dazu(*d, pos[i].Gruppe, pos[i].Slot, &t);
        ohneSlot = ohneSlot || pos[i].Slot < 1;
      }
    }

  struct Flug {
    WertungType* Wertung;
    int EdvNr, Slot;
  };
  std::vector<Flug> fluege;
  for (Bau& b : sammler.Ordnen()) {
    GruppeType& g = *b.Gruppe;
    const int r = b.DurchgangNr;
    HaengeNachSlotAn(vorrat, g, &GruppeType::StartTeilnLinkRootPtr, b.Von, b.Bis, r, g.GruppeNr,
                     false);
    fluege.clear();
    for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
      const TeilnehmerType& t = *l.TeilnehmerPtr;
      // A moved flight is scored with its round of origin: its record is the
      // one linked in his own group there.
      const ReflyDurchgType* verschoben = nullptr;
      for (const ReflyDurchgType& e : t.ReflyDurchg)
        if (e.UrsprDurchg >= 1 && e.ZielDurchg == r && e.GruppeNr == g.GruppeNr &&
            e.StartPlatzNr == l.StartPlatzNr)
          verschoben = &e;
      WertungType* s = nullptr;
      if (verschoben) {
        if (IstRunde(verschoben->UrsprDurchg))
          s = ergebnisWertung(verschoben->UrsprDurchg, t.Gruppe[verschoben->UrsprDurchg], t.EdvNr);
      } else {
        s = ergebnisWertung(r, g.GruppeNr, t.EdvNr);
      }
      if (s) fluege.push_back({s, t.EdvNr, l.StartPlatzNr});
    }
    VornEinfuegen(vorrat, g, &GruppeType::StartWertgLinkRootPtr, fluege, [&](const Flug& f) {
      return NeuerWertungLink(vorrat, f.Wertung, f.EdvNr, r, g.GruppeNr, f.Slot);
    });
  }

  // Refly groups start exactly as they are scored.
  for (DurchgangType& d : w.DurchgangRootPtr)
    for (GruppeType& g : d.GruppeRootPtr) {
      if (g.ReflyOrder <= 0) continue;
      vorrat.Ernten(g.StartTeilnLinkRootPtr);
      vorrat.Ernten(g.StartWertgLinkRootPtr);
      {
        Vorrat::Neuschrift<TeilnehmerLinkType> neuschrift(
            vorrat, vorrat.Vorher(g, &GruppeType::StartTeilnLinkRootPtr));
        TeilnehmerLinkType* tEnde = nullptr;
        for (const TeilnehmerLinkType& l : g.ErgebTeilnLinkRootPtr) {
          auto kopie = vorrat.Teilnehmer();
          TLinkTeilnehmerForm::TeilnehmerCopy(kopie.get(), &l);
          tEnde = g.StartTeilnLinkRootPtr.insert_after(tEnde, std::move(kopie));
        }
      }
      Vorrat::Neuschrift<WertungLinkType> neuschrift(
          vorrat, vorrat.Vorher(g, &GruppeType::StartWertgLinkRootPtr));
      WertungLinkType* wEnde = nullptr;
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr) {
        auto kopie = vorrat.Wertung();
        TLinkWertungForm::WertungLinkCopy(kopie.get(), &l);
        wEnde = g.StartWertgLinkRootPtr.insert_after(wEnde, std::move(kopie));
      }
    }
  return ohneSlot;
}

} // namespace

void TSortDataStartForm::NeuVerkettungGruppen(WettbewerbType* Wettbewerb) {
  Vorrat vorrat;
  if (Wettbewerb) StartAufbau(*Wettbewerb, vorrat);
}

namespace {

// The model's group rebuild. It takes over the groups the rounds hold, so
// that the groups built again keep their addresses and link nodes.
void GruppenAufbau(WettbewerbType* w) {
  if (!w) return;
  Vorrat vorrat;
  vorrat.GruppenNehmen(w->DurchgangRootPtr);
  ErgebnisAufbau(*w, vorrat);
  StartAufbau(*w, vorrat);
}

// Linking the ordering installs the builder, so the model's group rebuild
// never runs without it whatever the start-up order of the program or a test.
[[maybe_unused]] const bool gruppenAufbauInstalliert = [] {
  TSortDataForm::Init();
  return true;
}();

} // namespace

// ---------------------------------------------------------------------------

namespace TSortDataForm {

void Init() {
  TVerkettungDurchgangForm::SetGruppenAufbau(&GruppenAufbau, true);
}

int GetFreienStartPlatz(const GruppeType* Gruppe) {
  if (!Gruppe) return 1;
  std::vector<int> belegt;
  for (const TeilnehmerLinkType& l : Gruppe->StartTeilnLinkRootPtr)
    belegt.push_back(l.StartPlatzNr);
  std::sort(belegt.begin(), belegt.end());
  int frei = 1;
  for (int s : belegt)
    if (s == frei)
      ++frei;
    else if (s > frei)
      break;
  return frei;
}

void VerteileStartPlaetze(WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return;
  for (DurchgangType& d : Wettbewerb->DurchgangRootPtr)
    for (GruppeType& g : d.GruppeRootPtr) {
      std::vector<int> belegt;
      bool fehlt = false;
      for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
        belegt.push_back(l.StartPlatzNr);
        fehlt = fehlt || l.StartPlatzNr < 1;
      }
      if (!fehlt) continue;
      // Slots handed out here are always the lowest free one, so the next
      // free slot only ever moves up.
      std::sort(belegt.begin(), belegt.end());
      int frei = 1;
      for (TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
        if (l.StartPlatzNr >= 1 || !l.TeilnehmerPtr) continue;
        TeilnehmerType& t = *l.TeilnehmerPtr;
        const bool refly = g.ReflyOrder > 0;
        if (refly && (!IstRunde(d.Nr) || t.StartplatzRefly[d.Nr] > 0)) continue;
        const int alt = l.StartPlatzNr;
        while (std::binary_search(belegt.begin(), belegt.end(), frei))
          ++frei;
        l.StartPlatzNr = frei++;
        if (refly) t.StartplatzRefly[d.Nr] = l.StartPlatzNr;
        // The score link flown in that slot moves with it.
        for (WertungLinkType& wl : g.StartWertgLinkRootPtr)
          if (wl.WertungPtr && wl.WertungPtr->EdvNr == t.EdvNr && wl.StartPlatzNr == alt) {
            wl.StartPlatzNr = l.StartPlatzNr;
            break;
          }
      }
    }
}

void SortAll(WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return;
  WettbewerbType& w = *Wettbewerb;
  DurchgangListe alt = std::move(w.DurchgangRootPtr);
  w.DurchgangRootPtr.clear();
  Vorrat vorrat;
  vorrat.GruppenNehmen(alt);

  TVerkettungDurchgangForm::NeuVerkettungDurchgang(&w);
  ErgebnisAufbau(w, vorrat);
  const bool ohneSlot = StartAufbau(w, vorrat);

  TSortDataTeilnehmerForm::SortTeilnehmerStartNr(&w);
  TSortDataTeilnehmerForm::SortTeilnehmerMeldNr(&w);
  TSortDataTeilnehmerForm::SortTeilnehmerNamen(&w);
  TSortDataTeilnehmerForm::SortTeilnehmerPlatz(&w);
  TSortDataTeilnehmerForm::SortTeilnehmerTeam(&w);

  TSortDataDurchgangForm::SortDurchgangNr(w.DurchgangRootPtr);
  // The lists come out of the build ordered by slot; only slots handed out
  // now can disturb that order.
  if (ohneSlot) {
    VerteileStartPlaetze(&w);
    auto nachSlot = [](const TeilnehmerLinkType& a, const TeilnehmerLinkType& b) {
      return a.StartPlatzNr < b.StartPlatzNr;
    };
    for (DurchgangType& d : w.DurchgangRootPtr)
      for (GruppeType& g : d.GruppeRootPtr) {
        bool geordnet = true;
        for (const TeilnehmerLinkType* l = g.StartTeilnLinkRootPtr.get(); l && l->next; l = l->next)
          geordnet = geordnet && !nachSlot(*l->next, *l);
        if (!geordnet) g.StartTeilnLinkRootPtr.stable_sort(nachSlot);
      }
  }

  // What the scoring and the flight order wrote into rounds and groups
  // survives the rebuild. A refly group and a normal group may share a
  // number, so groups are matched by number and refly order.
  Feld<DurchgangType*, 1, MAX_DURCHGAENGE> neu{};
  for (DurchgangType& d : w.DurchgangRootPtr)
    if (IstRunde(d.Nr) && !neu[d.Nr]) neu[d.Nr] = &d;
  for (const DurchgangType& a : alt) {
    if (!IstRunde(a.Nr) || !neu[a.Nr]) continue;
    neu[a.Nr]->DurchgangEingeteilt = a.DurchgangEingeteilt;
    neu[a.Nr]->DurchgangGeflogen = a.DurchgangGeflogen;
  }
  for (DurchgangType& d : w.DurchgangRootPtr)
    if (IstRunde(d.Nr) && neu[d.Nr] == &d)
      for (GruppeType& g : d.GruppeRootPtr)
        if (const double* m = vorrat.MaxRohPunkte({d.Nr, g.GruppeNr, g.ReflyOrder}))
          g.MaxRohPunkte = *m;
  alt.clear();
}

int GetSort(const WettbewerbType* Wettbewerb, int SortListenIndex) {
  if (!Wettbewerb || SortListenIndex < 0 || SortListenIndex > MAX_SORTLIST) return SORT_NONE;
  int sort = Wettbewerb->Sortierung[SortListenIndex];
  if (!Wettbewerb->Gruppenstart && sort == SORT_STARTFOLGE) sort = SORT_STARTNR;
  // A stored mode outside the table (a damaged file) falls back to the first.
  if (sort < 0 || sort > MAX_SORT) sort = SORT_NONE;
  return SortAlias[SortListenIndex][sort];
}

void SetSort(WettbewerbType* Wettbewerb, int SortListenIndex, int Sort) {
  if (!Wettbewerb || SortListenIndex < 0 || SortListenIndex > MAX_SORTLIST || Sort < 0 ||
      Sort > MAX_SORT)
    return;
  Wettbewerb->Sortierung[SortListenIndex] = SortAlias[SortListenIndex][Sort];
}

WertungType* GetWertungPtr(WettbewerbType* Wettbewerb, DurchgangType* Durchgang,
                           int TeilnehmerEdvNr, bool Neu) {
  if (!Wettbewerb || !Durchgang) return nullptr;
  WertungType* gefunden = nullptr;
  for (GruppeType& g : Durchgang->GruppeRootPtr) {
    if (g.ReflyOrder != 0) continue;
    const TeilnehmerLinkType* mitglied = nullptr;
    for (const TeilnehmerLinkType& l : g.ErgebTeilnLinkRootPtr)
      if (l.TeilnehmerPtr && l.TeilnehmerPtr->EdvNr == TeilnehmerEdvNr) {
        mitglied = &l;
        break;
      }
    if (!mitglied) continue;
    WertungLinkType* wl = TLinkWertungForm::GetPtr(g.ErgebWertgLinkRootPtr, TeilnehmerEdvNr, Neu);
    if (!wl) continue;
    if (!wl->WertungPtr) {
      wl->DurchgangNr = Durchgang->Nr;
      wl->GruppeNr = g.GruppeNr;
      wl->StartPlatzNr = mitglied->StartPlatzNr;
    }
    WertungType* s = TDataWertungForm::GetPtr(Wettbewerb->WertungRootPtr, Durchgang->Nr,
                                              TeilnehmerEdvNr, 0, Neu);
    if (!s) continue;
    wl->WertungPtr = s;
    wl->EdvNr = TeilnehmerEdvNr;
    gefunden = s;
  }
  return gefunden;
}

WertungType* GetWertungInGruppePtr(WettbewerbType* Wettbewerb, int DurchgangNr, int GruppeNr,
                                   int TeilnehmerEdvNr) {
  if (!Wettbewerb) return nullptr;
  DurchgangType* d = TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, DurchgangNr, false);
  if (!d) return nullptr;
  GruppeType* g = TDataGruppeForm::GetPtr(d->GruppeRootPtr, GruppeNr, 0, false);
  if (!g) return nullptr;
  for (const WertungLinkType& l : g->StartWertgLinkRootPtr)
    if (l.WertungPtr && l.WertungPtr->EdvNr == TeilnehmerEdvNr) return l.WertungPtr;
  return nullptr;
}

int GetTeilnehmerStartPlatzNr(WettbewerbType* Wettbewerb, TeilnehmerType* Teilnehmer,
                              int DurchgangNr, int GruppeNr, int ReflyOrder) {
  if (!Wettbewerb || !Teilnehmer || !IstRunde(DurchgangNr) || GruppeNr < 1 || ReflyOrder < 0)
    return -1;
  const int r = DurchgangNr;
  TeilnehmerType& t = *Teilnehmer;

  // The slot his assignment gives him in that group, -1 when it does not
  // place him there.
  int slot = -1;
  bool dort = false;
  if (ReflyOrder == 0) {
    bool weg = false;
    for (const ReflyDurchgType& e : t.ReflyDurchg)
      if (e.UrsprDurchg == r) weg = true;
    if (!weg && t.Gruppe[r] == GruppeNr) {
      dort = true;
      slot = t.Startplatz[r];
    }
    for (const ReflyDurchgType& e : t.ReflyDurchg)
      if (e.UrsprDurchg >= 1 && e.ZielDurchg == r && e.GruppeNr == GruppeNr) {
        dort = true;
        slot = e.StartPlatzNr;
      }
  } else {
    dort = GruppeNr == ReflyOrder &&
           TDataWertungForm::GetPtr(Wettbewerb->WertungRootPtr, r, t.EdvNr, ReflyOrder, false) !=
               nullptr;
    slot = t.StartplatzRefly[r];
  }
  if (slot < 1) slot = -1;

  DurchgangType* d = TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, r, false);
  GruppeType* g =
      d ? TDataGruppeForm::GetPtr(d->GruppeRootPtr, GruppeNr, ReflyOrder, false) : nullptr;
  TeilnehmerLinkType* link = nullptr;
  if (g)
    for (TeilnehmerLinkType& l : g->StartTeilnLinkRootPtr)
      if (l.TeilnehmerPtr == Teilnehmer) {
        link = &l;
        break;
      }
  if (!link) {
    // Only what his assignment says is added to the index; a question about
    // a group he is not in leaves no trace in it.
    if (!dort) return -1;
    if (!d) d = TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, r, true);
    if (!g) g = TDataGruppeForm::GetPtr(d->GruppeRootPtr, GruppeNr, ReflyOrder, true);
    g->DurchgangNr = r;
    Vorrat v;
    link = g->StartTeilnLinkRootPtr.push_front(NeuerLink(v, Teilnehmer, r, GruppeNr, slot));
    link->IsRoundRefly = ReflyOrder > 0;
  }
  if (link->StartPlatzNr < 1 && slot >= 1) link->StartPlatzNr = slot;
  return link->StartPlatzNr;
}

TeilnehmerType* GetTeilnehmerStartNr(WettbewerbType* Wettbewerb, int StartNr) {
  if (!Wettbewerb) return nullptr;
  for (TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr)
    if (t.EdvNr > 0 && t.StartNr == StartNr) return &t;
  return nullptr;
}

} // namespace TSortDataForm
