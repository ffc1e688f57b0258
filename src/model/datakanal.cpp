#include "model/datakanal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "model/wettbewerb.h"

namespace TDataKanalForm {

namespace {

// Ways people write 2.4 GHz, looked for in the upper-cased text.
constexpr std::array<std::u16string_view, 13> Muster24GHz{u"2.4", u"2,4",  u"2G4", u"24G", u"24 G",
                                                          u"2 4", u"G24",  u"2;4", u"2-4", u"2:4",
                                                          u"2_4", u"GHZ2", u"GHZ1"};

// The plain decimal text of a number in [Von, Bis]: digits only, no leading
// zero ("061" is not channel 61).
bool IstKanalNummer(const u16& Text, int Von, int Bis) {
  if (Text.empty() || Text.size() > 4 || Text.front() == u'0') return false;
  int n = 0;
  for (char16_t c : Text) {
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c - u'0');
  }
  return n >= Von && n <= Bis;
}

bool IstSonderkanal(const u16& KanalGetrimmt) {
  return !IstKanalNummer(KanalGetrimmt, MIN_35MHZ_A, MAX_35MHZ_A) &&
         !IstKanalNummer(KanalGetrimmt, MIN_35MHZ_B, MAX_35MHZ_B) &&
         Format24GHzKanalStr(KanalGetrimmt) != KANAL_2G4;
}

int KanalAnzahl(const BelegungType* b) {
  return b && b->KanalPtr ? b->KanalPtr->Anzahl : 0;
}

// ---------------------------------------------------------------------------
// Conflict detection.
//
// Pilots only meet inside a group or across two neighbouring groups, so each
// round is taken group by group. Inside a group every question ("does anyone
// else share my channel / club / team / helper / previous group") is answered
// by counting the group's members per value, which keeps one round linear in
// the number of pilots even while everybody still sits in group 1. To make the
// counting cheap, every text that is compared is first turned into a number.

struct NameHash {
  std::size_t operator()(const NameType& n) const noexcept {
    const std::hash<u16> h;
    std::size_t s = h(n.TitelStr);
    s = s * 1000003u ^ h(n.VornameStr);
    return s * 1000003u ^ h(n.NachnameStr);
  }
};

// Dense numbers 1, 2, ... for distinct values.
template <class K, class H = std::hash<K>> class Nummern {
public:
  int operator()(const K& Wert) {
    return karte_.try_emplace(Wert, static_cast<int>(karte_.size()) + 1).first->second;
  }
  int Anzahl() const { return static_cast<int>(karte_.size()); }

private:
  std::unordered_map<K, int, H> karte_;
};

struct Pilot {
  const TeilnehmerType* t = nullptr;
  int Kanal = 0; // 0: 2.4 GHz, never in a channel conflict
  int Verein = 0;
  int Mannschaft = 0; // 0: in no team
  int Name = 0;
  std::array<int, 3> Helfer{}; // 0: empty slot
  // Helpers counted once per pilot even when he lists one person twice.
  std::array<int, 3> HelferEinmal{};
  int Satz = 0; // records are keyed by EdvNr; pilots sharing one share a record
};

struct Befund {
  bool Kanal = false;
  bool KanalNextGruppe = false;
  bool Mannschaft = false;
  bool Verein = false;
  int HelferHelfer = 0;
  int HelferTeilnehmer = 0;
  int Wiederholung = 0;
  bool Irgendeiner() const {
    return Kanal || KanalNextGruppe || Mannschaft || Verein || HelferHelfer != 0 ||
           HelferTeilnehmer != 0 || Wiederholung != 0;
  }
};

struct Platz {
  std::int64_t Gruppe; // wide, so that the neighbour test cannot overflow
  int Pilot;
};

class Detektor {
public:
  explicit Detektor(const WettbewerbType& w) { Erfassen(w); }

  std::vector<std::unique_ptr<DoppelBelegungType>> Alle() {
    std::vector<std::unique_ptr<DoppelBelegungType>> saetze;
    std::vector<DoppelBelegungType*> satzVon(static_cast<std::size_t>(anzSaetze_), nullptr);
    std::vector<int> laufVor(piloten_.size(), -1);
    for (int d = 1; d <= MAX_DURCHGAENGE; ++d) {
      Runde(d, laufVor);
      for (std::size_t i = 0; i < piloten_.size(); ++i) {
        const Befund& b = befund_[i];
        if (!b.Irgendeiner()) continue;
        DoppelBelegungType*& s = satzVon[static_cast<std::size_t>(piloten_[i].Satz)];
        if (!s) {
          auto neu = std::make_unique<DoppelBelegungType>();
          neu->EdvNr = piloten_[i].t->EdvNr;
          neu->DurchgangNr = d;
          s = neu.get();
          saetze.push_back(std::move(neu));
        }
        s->Kanal = s->Kanal || b.Kanal;
        s->KanalNextGruppe = s->KanalNextGruppe || b.KanalNextGruppe;
        s->Mannschaft = s->Mannschaft || b.Mannschaft;
        s->Verein = s->Verein || b.Verein;
        s->HelferHelfer |= b.HelferHelfer;
        s->HelferTeilnehmer |= b.HelferTeilnehmer;
        s->Wiederholung += b.Wiederholung;
      }
      std::fill(satzVon.begin(), satzVon.end(), nullptr);
      laufVor = lauf_;
    }
    return saetze;
  }

private:
  void Erfassen(const WettbewerbType& w) {
    std::unordered_map<int, int> mannschaftVon; // EdvNr -> first team listing it
    int nr = 0;
    for (const MannschaftType& m : w.MannschaftRootPtr) {
      ++nr;
      for (int e : m.TeilnehmerEdvNr)
        if (e != 0) mannschaftVon.try_emplace(e, nr);
    }

    Nummern<u16> kanaele, vereine;
    Nummern<NameType, NameHash> namen;
    Nummern<int> satz;
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
      if (t.Name.NachnameStr.empty()) continue;
      Pilot p;
      p.t = &t;
      const u16 kanal = L_STR_Unblank(Format24GHzKanalStr(GetKanalTeilnehmer(&t)));
      p.Kanal = kanal == KANAL_2G4 ? 0 : kanaele(kanal);
      p.Verein = vereine(t.Verein);
      const auto m = mannschaftVon.find(t.EdvNr);
      p.Mannschaft = m == mannschaftVon.end() ? 0 : m->second;
      p.Name = namen(t.Name);
      for (int s = 0; s < 3; ++s) {
        const NameType& h = t.Helfer[s + 1];
        if (h == NameType{}) continue;
        p.Helfer[s] = namen(h);
        const auto bis = p.Helfer.begin() + s;
        if (std::find(p.Helfer.begin(), bis, p.Helfer[s]) == bis) p.HelferEinmal[s] = p.Helfer[s];
      }
      p.Satz = satz(t.EdvNr) - 1;
      piloten_.push_back(p);
    }
    anzSaetze_ = satz.Anzahl();
    kanalZahl_.assign(static_cast<std::size_t>(kanaele.Anzahl()) + 1, 0);
    kanalMarke_.assign(kanalZahl_.size(), -1);
    vereinZahl_.assign(static_cast<std::size_t>(vereine.Anzahl()) + 1, 0);
    mannschaftZahl_.assign(static_cast<std::size_t>(nr) + 1, 0);
    helferZahl_.assign(static_cast<std::size_t>(namen.Anzahl()) + 1, 0);
    nameZahl_.assign(helferZahl_.size(), 0);
    befund_.resize(piloten_.size());
    lauf_.resize(piloten_.size());
    vorZahl_.assign(piloten_.size(), 0);
    plaetze_.reserve(piloten_.size());
  }

  // Fills befund_ for round d and lauf_ with each pilot's group run (-1: no
  // group). laufVor holds the runs of round d - 1.
  void Runde(int d, const std::vector<int>& laufVor) {
    std::fill(befund_.begin(), befund_.end(), Befund{});
    std::fill(lauf_.begin(), lauf_.end(), -1);
    plaetze_.clear();
    for (std::size_t i = 0; i < piloten_.size(); ++i)
      if (const int g = piloten_[i].t->Gruppe[d]; g != 0)
        plaetze_.push_back({g, static_cast<int>(i)});
    std::stable_sort(plaetze_.begin(), plaetze_.end(),
                     [](const Platz& a, const Platz& b) { return a.Gruppe < b.Gruppe; });

    laeufe_.clear();
    for (std::size_t a = 0; a < plaetze_.size();) {
      std::size_t e = a + 1;
      while (e < plaetze_.size() && plaetze_[e].Gruppe == plaetze_[a].Gruppe)
        ++e;
      for (std::size_t k = a; k < e; ++k)
        lauf_[static_cast<std::size_t>(plaetze_[k].Pilot)] = static_cast<int>(laeufe_.size());
      laeufe_.push_back({a, e});
      a = e;
    }

    for (std::size_t r = 0; r < laeufe_.size(); ++r) {
      InGruppe(laeufe_[r], d >= 2 ? &laufVor : nullptr);
      if (r > 0 && plaetze_[laeufe_[r].first].Gruppe - plaetze_[laeufe_[r - 1].first].Gruppe == 1) {
        Nachbarn(laeufe_[r - 1], laeufe_[r]);
        Nachbarn(laeufe_[r], laeufe_[r - 1]);
      }
    }
  }

  using Lauf = std::pair<std::size_t, std::size_t>;

  template <class F> void FuerMitglieder(Lauf l, F f) {
    for (std::size_t k = l.first; k < l.second; ++k) {
      const auto i = static_cast<std::size_t>(plaetze_[k].Pilot);
      f(i, piloten_[i]);
    }
  }

  // Pilots of Ziel who share a channel with someone in the neighbouring run Von.
  void Nachbarn(Lauf Von, Lauf Ziel) {
    ++marke_;
    FuerMitglieder(Von, [&](std::size_t, const Pilot& p) {
      kanalMarke_[static_cast<std::size_t>(p.Kanal)] = marke_;
    });
    FuerMitglieder(Ziel, [&](std::size_t i, const Pilot& p) {
      if (p.Kanal != 0 && kanalMarke_[static_cast<std::size_t>(p.Kanal)] == marke_)
        befund_[i].KanalNextGruppe = true;
    });
  }

  void InGruppe(Lauf l, const std::vector<int>* laufVor) {
    auto zaehle = [&](int schritt) {
      FuerMitglieder(l, [&](std::size_t i, const Pilot& p) {
        kanalZahl_[static_cast<std::size_t>(p.Kanal)] += schritt;
        vereinZahl_[static_cast<std::size_t>(p.Verein)] += schritt;
        mannschaftZahl_[static_cast<std::size_t>(p.Mannschaft)] += schritt;
        nameZahl_[static_cast<std::size_t>(p.Name)] += schritt;
        for (int h : p.HelferEinmal)
          helferZahl_[static_cast<std::size_t>(h)] += schritt;
        if (laufVor && (*laufVor)[i] >= 0)
          vorZahl_[static_cast<std::size_t>((*laufVor)[i])] += schritt;
      });
    };
    zaehle(+1);
    FuerMitglieder(l, [&](std::size_t i, const Pilot& p) {
      Befund& b = befund_[i];
      b.Kanal = p.Kanal != 0 && kanalZahl_[static_cast<std::size_t>(p.Kanal)] >= 2;
      b.Verein = vereinZahl_[static_cast<std::size_t>(p.Verein)] >= 2;
      b.Mannschaft =
          p.Mannschaft != 0 && mannschaftZahl_[static_cast<std::size_t>(p.Mannschaft)] >= 2;
      const bool hilftSichSelbst =
          std::find(p.Helfer.begin(), p.Helfer.end(), p.Name) != p.Helfer.end();
      if (helferZahl_[static_cast<std::size_t>(p.Name)] - (hilftSichSelbst ? 1 : 0) >= 1)
        b.HelferTeilnehmer |= 1;
      for (int s = 0; s < 3; ++s) {
        const int h = p.Helfer[s];
        if (h == 0) continue;
        const int bit = 2 << s;
        // He lists h himself, so one more pilot listing h means a shared helper.
        if (helferZahl_[static_cast<std::size_t>(h)] >= 2) b.HelferHelfer |= bit;
        if (nameZahl_[static_cast<std::size_t>(h)] - (h == p.Name ? 1 : 0) >= 1)
          b.HelferTeilnehmer |= bit;
      }
      if (laufVor && (*laufVor)[i] >= 0)
        b.Wiederholung = vorZahl_[static_cast<std::size_t>((*laufVor)[i])] - 1;
    });
    zaehle(-1);
  }

  std::vector<Pilot> piloten_; // named participants in list order
  int anzSaetze_ = 0;
  std::vector<Befund> befund_;
  std::vector<int> lauf_;
  std::vector<Platz> plaetze_;
  std::vector<Lauf> laeufe_;
  // Members of the group at hand per value; index 0 collects "none".
  std::vector<int> kanalZahl_, vereinZahl_, mannschaftZahl_, helferZahl_, nameZahl_, vorZahl_;
  std::vector<int> kanalMarke_;
  int marke_ = 0;
};

} // namespace

u16 Format24GHzKanalStr(const u16& KanalStr) {
  const u16 gross = L_STR_Upcase(KanalStr);
  for (std::u16string_view m : Muster24GHz)
    if (gross.find(m) != u16::npos) return u16(KANAL_2G4);
  return KanalStr;
}

u16 GetKanalTeilnehmer(const TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr) return {};
  const int aktiv = TeilnehmerPtr->KanalAktiv;
  return TeilnehmerPtr->Kanal[aktiv == 2 || aktiv == 3 ? aktiv : 1];
}

bool IsKanalValid(const u16& KanalStr) {
  const u16 k = L_STR_Unblank(Format24GHzKanalStr(KanalStr));
  return !k.empty() && k != u"0";
}

void InitKanalListe(WettbewerbType* WettbewerbPtr) {
  ClearKanalListe(WettbewerbPtr);
  if (!WettbewerbPtr) return;
  KanalListe& liste = WettbewerbPtr->KanalRootPtr;
  // Besides 2.4 GHz every channel has one node, so a map finds it as a walk
  // from the head would.
  std::unordered_map<u16, KanalListeType*> knoten;
  for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    if (L_STR_Unblank(t.Name.NachnameStr).empty()) continue;
    u16 kanal = L_STR_Unblank(GetKanalTeilnehmer(&t));
    const bool ist2G4 = kanal == KANAL_2G4;
    if (!ist2G4) {
      if (const auto it = knoten.find(kanal); it != knoten.end()) {
        ++it->second->Anzahl;
        continue;
      }
    }
    auto neu = std::make_unique<KanalListeType>();
    neu->Kanal = kanal;
    neu->Anzahl = 1;
    KanalListeType* p = liste.push_front(std::move(neu));
    if (!ist2G4) knoten.emplace(std::move(kanal), p);
  }
}

void ClearKanalListe(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  // The occupancy list points into the usage list; it must not outlive it.
  WettbewerbPtr->BelegungRootPtr.clear();
  WettbewerbPtr->KanalRootPtr.clear();
}

int CountKanalListe(const WettbewerbType* WettbewerbPtr) {
  return WettbewerbPtr ? static_cast<int>(WettbewerbPtr->KanalRootPtr.size()) : 0;
}

void KanalBelegungToHeap(WettbewerbType* WettbewerbPtr) {
  KanalBelegungFromHeap(WettbewerbPtr);
  if (!WettbewerbPtr) return;
  // Inserting one by one in front of the first channel used at most as often
  // is a stable sort by use, highest first, of the reversed usage list.
  std::vector<KanalListeType*> kanaele;
  for (KanalListeType& k : WettbewerbPtr->KanalRootPtr)
    if (k.Anzahl != 0) kanaele.push_back(&k);
  std::reverse(kanaele.begin(), kanaele.end());
  std::stable_sort(
      kanaele.begin(), kanaele.end(),
      [](const KanalListeType* a, const KanalListeType* b) { return a->Anzahl > b->Anzahl; });
  for (auto it = kanaele.rbegin(); it != kanaele.rend(); ++it) {
    auto neu = std::make_unique<BelegungType>();
    neu->KanalPtr = *it;
    WettbewerbPtr->BelegungRootPtr.push_front(std::move(neu));
  }
}

void KanalBelegungFromHeap(WettbewerbType* WettbewerbPtr) {
  if (WettbewerbPtr) WettbewerbPtr->BelegungRootPtr.clear();
}

BelegungType* SortEinBelegung(WettbewerbType* WettbewerbPtr, std::unique_ptr<BelegungType> Neu) {
  if (!WettbewerbPtr || !Neu) return nullptr;
  const int anzahl = KanalAnzahl(Neu.get());
  BelegungType* vorher = nullptr;
  for (BelegungType* p = WettbewerbPtr->BelegungRootPtr.get(); p; vorher = p, p = p->next)
    if (KanalAnzahl(p) <= anzahl) break;
  return WettbewerbPtr->BelegungRootPtr.insert_after(vorher, std::move(Neu));
}

int GetKanaeleMax(const WettbewerbType* WettbewerbPtr) {
  return WettbewerbPtr ? KanalAnzahl(WettbewerbPtr->BelegungRootPtr.get()) : 0;
}

bool IstKanalInBand(const WettbewerbType* WettbewerbPtr, int BandInfo, const u16& KanalStr) {
  const u16 kanal = L_STR_Unblank(KanalStr);
  if (BandInfo == BAND_35MHZ_A) return IstKanalNummer(kanal, MIN_35MHZ_A, MAX_35MHZ_A);
  if (BandInfo == BAND_35MHZ_B) return IstKanalNummer(kanal, MIN_35MHZ_B, MAX_35MHZ_B);
  if (!WettbewerbPtr || !IstSonderkanal(kanal)) return false;
  return std::any_of(WettbewerbPtr->KanalRootPtr.begin(), WettbewerbPtr->KanalRootPtr.end(),
                     [&](const KanalListeType& k) { return L_STR_Unblank(k.Kanal) == kanal; });
}

int GetKanalAnzeigeMenge(const WettbewerbType* WettbewerbPtr, int BandInfo) {
  if (!WettbewerbPtr) return 0;
  const KanalListe& liste = WettbewerbPtr->KanalRootPtr;
  auto imBand = [&](int band) {
    return std::any_of(liste.begin(), liste.end(), [&](const KanalListeType& k) {
      return IstKanalInBand(WettbewerbPtr, band, k.Kanal);
    });
  };
  int menge = 0;
  if (BandInfo == BAND_35MHZ_A) {
    menge = imBand(BAND_35MHZ_A) ? MAX_35MHZ_A - MIN_35MHZ_A + 1 : 0;
  } else if (BandInfo == BAND_35MHZ_B) {
    menge = imBand(BAND_35MHZ_B) ? MAX_35MHZ_B - MIN_35MHZ_B + 1 : 0;
  } else {
    // A node's own channel is always in the list, so only the band test is left.
    menge = static_cast<int>(std::count_if(liste.begin(), liste.end(), [](const KanalListeType& k) {
      return IstSonderkanal(L_STR_Unblank(k.Kanal));
    }));
  }
  return std::min(menge, MAX_KANAELE_PRO_BAND);
}

int CheckDoppelBelegung(WettbewerbType* WettbewerbPtr) {
  FreeDoppelBelegung(WettbewerbPtr);
  if (!WettbewerbPtr) return 0;
  auto saetze = Detektor(*WettbewerbPtr).Alle();
  DoppelBelegungListe& liste = WettbewerbPtr->DoppelBelegungRootPtr;
  // Readers may never look a record up before the next rebuild; build the
  // lookup index on the first question instead of on every insertion.
  liste.index().Umgeordnet();
  for (auto it = saetze.rbegin(); it != saetze.rend(); ++it)
    liste.push_front(std::move(*it));
  return static_cast<int>(saetze.size());
}

DoppelBelegungType* GetDoppelBelegung(const WettbewerbType* WettbewerbPtr,
                                      const TeilnehmerType* TeilnehmerPtr, int DurchgangNr) {
  if (!WettbewerbPtr || !TeilnehmerPtr) return nullptr;
  const DoppelBelegungListe& liste = WettbewerbPtr->DoppelBelegungRootPtr;
  const auto* treffer = liste.index().Suche(
      liste.get(), DoppelBelegungSchluessel::Schluessel(TeilnehmerPtr->EdvNr, DurchgangNr));
  return treffer ? treffer->front() : nullptr;
}

void FreeDoppelBelegung(WettbewerbType* WettbewerbPtr) {
  if (WettbewerbPtr) WettbewerbPtr->DoppelBelegungRootPtr.clear();
}

int CountDoppelBelegung(const WettbewerbType* WettbewerbPtr) {
  return WettbewerbPtr ? static_cast<int>(WettbewerbPtr->DoppelBelegungRootPtr.size()) : 0;
}

} // namespace TDataKanalForm
