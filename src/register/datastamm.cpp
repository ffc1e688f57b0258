/*
 * Fills a competition's register of known participants (StammDatenRootPtr) and stores it back.
 * DatenStammLaden takes it from the registry when the mode uses the store and a count of at least
 * 1 is there, else from the table, which SetStammDatListe must have set before. Z() holds the
 * state shared by the functions: the table, where the register came from, and two caches that hold
 * while L_REGIST_GetStand() is unchanged. Loading also sorts the name links and marks the entries
 * that take part in the competition. Storing goes through DatenStammWriteRegistry, which discards
 * the parsed copy.
 */
#include "register/datastamm.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_set>

#include "foundation/l_regist.h"
#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/stammfelder.h"
#include "model/wettbewerb.h"
#include "persistence/loadteilnehmer.h"
#include "persistence/saveteilnehmer.h"
#include "scoring/sortdata.h"

namespace DataStamm {

namespace {

constexpr std::u16string_view kStatus = u"StatusStammdaten";
constexpr std::u16string_view kCount = u"StammDaten\\Count";
constexpr int MAX_LUECKE = 1000;

u16 DataName(int Index) {
  std::u16string ziffern = L_STR_CnvIntegerToStr(Index);
  // Pads to four digits: index 7 gives "StammDaten\Data0007", while 12345 keeps its five.
  if (ziffern.size() < 4) ziffern.insert(0, 4 - ziffern.size(), u'0');
  return u"StammDaten\\Data" + ziffern;
}

// Only blanks and tabs count as surrounding white space here.
u16 Getrimmt(const u16& s) {
  const std::size_t a = s.find_first_not_of(u" \t");
  if (a == u16::npos) return u16();
  const std::size_t b = s.find_last_not_of(u" \t");
  return s.substr(a, b - a + 1);
}

// What makes an entry a participant of the competition.
u16 TeilnehmerSchluessel(const TeilnehmerType& t) {
  // The separator keeps the field borders in the key: without it "Berg" + "Erika" and "Berge" +
  // "rika" would differ in case alone, and "ab" + "c" would equal "a" + "bc".
  return Getrimmt(t.Name.NachnameStr) + u'\x1f' + Getrimmt(t.Name.VornameStr) + u'\x1f' +
         Getrimmt(t.Name.TitelStr) + u'\x1f' + Getrimmt(t.Verein);
}

// The stored values that decide a reload, valid while the store is as it was.
struct Gespeichert {
  bool Gueltig = false;
  L_REGIST_Stand Stand;
  int Modus = ABGLEICH_NIE;
  bool InRegistry = false;
};

// The stored register as last read: the entries in list order with their
// participant keys, and what the competition's register looked like after
// it was built from them (its records and its name links).
struct Geparst {
  bool Gueltig = false;
  L_REGIST_Stand Stand;
  std::vector<TeilnehmerType> Eintraege;
  // Stored entries that hold no pilot (no last name) and were left out.
  int Uebergangen = 0;
  // Runs parallel to Eintraege: element i is the key of entry i.
  std::vector<u16> Schluessel;
  // Addresses of the entries built last, in list order. Like those in Namen they are compared and
  // never followed, so they may belong to entries freed since.
  std::vector<const TeilnehmerType*> Liste;
  std::vector<const TeilnehmerType*> Namen;
};

struct Zustand {
  bool StammDatRom = true;
  std::vector<TeilnehmerType> Tabelle;
  Gespeichert Werte;
  Geparst Register;
  bool Unlesbar = false; // the stored register did not fit into memory
};

Zustand& Z() {
  static Zustand z;
  return z;
}

const Gespeichert& GespeicherteWerte() {
  Gespeichert& g = Z().Werte;
  const L_REGIST_Stand jetzt = L_REGIST_GetStand();
  if (g.Gueltig && g.Stand == jetzt) return g;
  {
    L_REGIST_Batch batch;
    const std::int32_t modus = L_REGIST_GetIntegerValue(u16(kStatus), HKEY_CURRENT_USER);
    g.Modus = modus >= ABGLEICH_NIE && modus <= ABGLEICH_AUTOMATISCH ? modus : ABGLEICH_NIE;
    const std::int32_t count = L_REGIST_GetIntegerValue(u16(kCount), HKEY_CURRENT_USER);
    // A stored count of 0 means no register, so DatenStammLaden then falls back to the table.
    g.InRegistry = count != L_REGIST_ABSENT_INTEGER && count >= 1;
  }
  g.Stand = L_REGIST_GetStand();
  g.Gueltig = true;
  return g;
}

void Freigeben(WettbewerbType& w) {
  // The name links point at the entries, so they go first; none is left pointing at a freed one.
  w.StammDatenNameRootPtr.clear();
  w.StammDatenRootPtr.clear();
}

std::vector<const TeilnehmerType*> NamenFolge(const WettbewerbType& w) {
  std::vector<const TeilnehmerType*> v;
  for (const TeilnehmerLinkType& l : w.StammDatenNameRootPtr)
    v.push_back(l.TeilnehmerPtr);
  return v;
}

// The register in memory is still the one built from the parsed entries.
bool ListeWieGeparst(const WettbewerbType& w, const Geparst& g) {
  std::size_t i = 0;
  for (const TeilnehmerType& t : w.StammDatenRootPtr) {
    // Address and contents both have to match. Equal addresses alone would overlook an entry
    // changed in place, as DatenStammFuegeEin does; equal contents alone would accept another
    // competition's list, to which Namen does not refer. Liste must be as long as Eintraege unless
    // the competition's list is empty.
    if (i >= g.Eintraege.size() || &t != g.Liste[i] || !StammdatenGleich(t, g.Eintraege[i]))
      return false;
    ++i;
  }
  return i == g.Eintraege.size();
}

void MarkierenMitSchluesseln(WettbewerbType& w, const std::vector<u16>* Schluessel) {
  std::unordered_set<u16> teilnehmer;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    teilnehmer.insert(TeilnehmerSchluessel(t));
  std::size_t i = 0;
  for (TeilnehmerType& e : w.StammDatenRootPtr) {
    // The ready-made keys are matched by position, so they must come from the same list in the
    // same order. Without them, or past their end, the key is made from the entry itself.
    const bool mitSchluessel = Schluessel && i < Schluessel->size();
    e.TeilnehmerAusStammDat =
        teilnehmer.contains(mitSchluessel ? (*Schluessel)[i] : TeilnehmerSchluessel(e));
    ++i;
  }
}

// The competition's register from the parsed entries: kept when it still is
// that register, else rebuilt from them; then ordered and marked.
void AusGeparstem(WettbewerbType& w, Geparst& g) {
  if (!ListeWieGeparst(w, g)) {
    Freigeben(w);
    TeilnehmerType* davor = nullptr;
    g.Liste.clear();
    for (const TeilnehmerType& e : g.Eintraege) {
      auto neu = TDataTeilnehmerForm::TeilnehmerNew();
      TDataTeilnehmerForm::TeilnehmerCopy(neu.get(), &e);
      davor = w.StammDatenRootPtr.insert_after(davor, std::move(neu));
      g.Liste.push_back(davor);
    }
    // The old links refer to the previous entries; an empty Namen forces the sort below.
    g.Namen.clear();
  }
  if (g.Namen.empty() || NamenFolge(w) != g.Namen) {
    TSortDataTeilnehmerForm::SortStammDatenNamen(&w, false);
    g.Namen = NamenFolge(w);
  }
  MarkierenMitSchluesseln(w, &g.Schluessel);
}

void Parsen(Geparst& g) {
  // Gueltig is false from here until the last line, so a read broken off by an exception is not
  // taken for a complete one.
  g = Geparst();
  TeilnehmerListe liste;
  {
    L_REGIST_Batch batch;
    const std::int32_t count = L_REGIST_GetIntegerValue(u16(kCount), HKEY_CURRENT_USER);
    if (count != L_REGIST_ABSENT_INTEGER) {
      const int n = std::clamp<std::int32_t>(count, 0, MAX_STAMMDATEN);
      // The program stores its entries without gaps: a long run of missing
      // ones means the count is garbage, not that more entries follow.
      int fehlend = 0;
      // With entries at 0 to 2 and n = 5000, the indexes 3 to 1002 are the 1000 absent ones and
      // the loop stops there. An entry found in between starts the count of absent ones anew.
      for (int i = 0; i < n && fehlend < MAX_LUECKE; ++i) {
        const u16 zeile = L_REGIST_GetStringValue(DataName(i), HKEY_CURRENT_USER);
        if (zeile.empty()) {
          ++fehlend;
          continue;
        }
        fehlend = 0;
        TeilnehmerType* t = TLoadTeilnehmerForm::TeilnehmerLoad(
            liste, zeile, TEILNEHMER_MODUS_STAMMDATEN, Wtb::AKTUELLES_FORMAT);
        // A garbled entry reads without a last name: no pilot to offer.
        if (t && Getrimmt(t->Name.NachnameStr).empty()) {
          liste.erase(t);
          ++g.Uebergangen;
        }
      }
    }
  }
  for (const TeilnehmerType& t : liste) {
    g.Eintraege.push_back(t);
    g.Schluessel.push_back(TeilnehmerSchluessel(t));
  }
  g.Stand = L_REGIST_GetStand();
  g.Gueltig = true;
}

bool NutztSpeicher(int Modus) {
  return Modus != ABGLEICH_NIE;
}

} // namespace

const std::vector<TeilnehmerType>& StammDatListe() {
  return Z().Tabelle;
}

void SetStammDatListe(std::vector<TeilnehmerType> Liste) {
  Z().Tabelle = std::move(Liste);
}

int DatenStammAbgleichReadRegistry() {
  return GespeicherteWerte().Modus;
}

void DatenStammAbgleichWriteRegistry(int AbgleichStatus) {
  if (AbgleichStatus < ABGLEICH_NIE || AbgleichStatus > ABGLEICH_AUTOMATISCH)
    AbgleichStatus = ABGLEICH_NIE;
  L_REGIST_SetIntegerValue(u16(kStatus), HKEY_CURRENT_USER, AbgleichStatus);
}

bool DatenStammInRegistry() {
  return GespeicherteWerte().InRegistry;
}

bool DatenStammRom() {
  return Z().StammDatRom;
}

int DatenStammUebergangen() {
  // Uebergangen describes the parsed store, so it says nothing while the register comes from the
  // table. After a write it is 0 as well, until the next read, because Gueltig was taken back.
  return Z().StammDatRom || !Z().Register.Gueltig ? 0 : Z().Register.Uebergangen;
}

u16 DatenStammUebergangenText() {
  const int n = DatenStammUebergangen();
  if (n == 0) return u16();
  return (n == 1 ? u16(u"1 gespeicherter Eintrag")
                 : L_STR_CnvIntegerToStr(n) + u" gespeicherte Einträge") +
         u" der Stammdaten " + (n == 1 ? u"enthält" : u"enthalten") + u" keinen Nachnamen und " +
         (n == 1 ? u"wird" : u"werden") + u" übergangen; beim nächsten Speichern der Stammdaten " +
         (n == 1 ? u"entfällt er." : u"entfallen sie.");
}

void DatenStammLoadRom(WettbewerbType* WettbewerbPtr) {
  Z().StammDatRom = true;
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  Freigeben(w);
  w.StammdatenFileName.clear();
  for (const TeilnehmerType& e : StammDatListe()) {
    auto neu = TDataTeilnehmerForm::TeilnehmerNew();
    TDataTeilnehmerForm::TeilnehmerCopy(neu.get(), &e);
    w.StammDatenRootPtr.push_front(std::move(neu));
  }
  TSortDataTeilnehmerForm::SortStammDatenNamen(&w, false);
  MarkTeilnehmerInStammDaten(&w);
}

void DatenStammReadRegistry(WettbewerbType* WettbewerbPtr) {
  Z().StammDatRom = false;
  if (!WettbewerbPtr) return;
  WettbewerbPtr->StammdatenFileName.clear();
  Geparst& g = Z().Register;
  try {
    if (!g.Gueltig || !(g.Stand == L_REGIST_GetStand())) {
      // Parsen leaves Liste empty, while ListeWieGeparst looks into it for the entries of the
      // competition's list. Emptying that list first keeps the index in range and makes
      // AusGeparstem rebuild it from the new entries.
      Freigeben(*WettbewerbPtr);
      Parsen(g);
    }
    AusGeparstem(*WettbewerbPtr, g);
    Z().Unlesbar = false;
  } catch (const std::bad_alloc&) {
    // A stored register too large for the memory: none is offered, and none
    // is stored over it until it could be read.
    g = Geparst();
    Freigeben(*WettbewerbPtr);
    Z().Unlesbar = true;
  }
}

bool DatenStammWriteRegistry(WettbewerbType* WettbewerbPtr, int UsageData) {
  if (!WettbewerbPtr) return true;
  // Loading the table does not lift this block; a DatenStammReadRegistry that succeeds does, as
  // does DatenStammZustandZuruecksetzen.
  if (Z().Unlesbar) return false;
  WettbewerbType& w = *WettbewerbPtr;
  if (UsageData == ABGLEICH_AUTOMATISCH)
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      DatenStammFuegeEin(&w, &t);
  // Has to follow the merging: DatenStammFuegeEin adds entries without name links, and both the
  // count and the lines below are taken from the links.
  TSortDataTeilnehmerForm::SortStammDatenNamen(&w, true);
  const int anzahl = static_cast<int>(w.StammDatenNameRootPtr.size());

  L_REGIST_Batch batch;
  // Read before the new count overwrites it. With 10 entries before and 7 now, the loop below
  // deletes Data0007 to Data0009; anzahl is also the first unused index, since the names start at
  // 0.
  const std::int32_t vorher = L_REGIST_GetIntegerValue(u16(kCount), HKEY_CURRENT_USER);
  L_REGIST_SetIntegerValue(u16(kCount), HKEY_CURRENT_USER, anzahl);
  int i = 0;
  for (const TeilnehmerLinkType& l : w.StammDatenNameRootPtr)
    L_REGIST_SetStringValue(DataName(i++), HKEY_CURRENT_USER,
                            TSaveTeilnehmerForm::MakeTeilnehmerZeile(l.TeilnehmerPtr,
                                                                     Wtb::AKTUELLES_FORMAT,
                                                                     TEILNEHMER_MODUS_STAMMDATEN));
  // Entries of a longer register stored before; the first one missing ends
  // the cleaning, so a garbled count cannot keep it going.
  if (vorher != L_REGIST_ABSENT_INTEGER)
    for (std::int32_t k = anzahl; k < vorher; ++k)
      if (!L_REGIST_DelValue(DataName(k), HKEY_CURRENT_USER)) break;
  // The results of the single writes are not looked at; success is what closing the batch reports.
  const bool ok = batch.Close();
  // The next reload reads what was stored (in its stored order).
  Z().Register.Gueltig = false;
  return ok;
}

TeilnehmerType* DatenStammFuegeEin(WettbewerbType* WettbewerbPtr,
                                   const TeilnehmerType* TeilnehmerPtr) {
  if (!WettbewerbPtr || !TeilnehmerPtr) return nullptr;
  const TeilnehmerType& t = *TeilnehmerPtr;
  if (t.Name.NachnameStr.empty() || t.Name.VornameStr.empty()) return nullptr;
  WettbewerbType& w = *WettbewerbPtr;
  for (TeilnehmerType& e : w.StammDatenRootPtr) {
    // Names are compared exactly, without trimming, and the club does not count: a participant who
    // changed clubs updates the old entry instead of getting a second one.
    if (e.Name.NachnameStr != t.Name.NachnameStr || e.Name.VornameStr != t.Name.VornameStr ||
        e.Name.TitelStr != t.Name.TitelStr)
      continue;
    // A difference of 0 updates too, so a correction made on the day of the competition is still
    // taken over when merging again. The entry is returned even when it is left as it was.
    if (L_CALEND_GetDayDifference(&e.LetztTeiln, &w.Datum) >= 0) {
      CopyStammdaten(&e, &t);
      e.LetztTeiln = w.Datum;
    }
    return &e;
  }
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  CopyStammdaten(neu.get(), &t);
  // Set after the copy, so that the date is the competition's whatever the copy brought along.
  neu->LetztTeiln = w.Datum;
  return w.StammDatenRootPtr.push_front(std::move(neu));
}

void CopyStammdaten(TeilnehmerType* DestPtr, const TeilnehmerType* SourcePtr) {
  StammdatenKopieren(DestPtr, SourcePtr);
}

void MarkTeilnehmerInStammDaten(WettbewerbType* WettbewerbPtr) {
  if (WettbewerbPtr) MarkierenMitSchluesseln(*WettbewerbPtr, nullptr);
}

void DatenStammLaden(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  const auto& g = GespeicherteWerte();
  if (g.InRegistry && NutztSpeicher(g.Modus))
    DatenStammReadRegistry(WettbewerbPtr);
  else
    DatenStammLoadRom(WettbewerbPtr);
}

bool DatenStammBeimSchliessen(WettbewerbType* WettbewerbPtr) {
  const int modus = DatenStammAbgleichReadRegistry();
  if (!WettbewerbPtr || !NutztSpeicher(modus)) return true;
  // The mode doubles as UsageData: ABGLEICH_AUTOMATISCH merges the participants first, the other
  // storing modes write the register as it stands.
  return DatenStammWriteRegistry(WettbewerbPtr, modus);
}

Knoepfe DatenStammKnoepfe(int AbgleichStatus) {
  switch (AbgleichStatus) {
  case ABGLEICH_MANUELL:
    return {true, true, true};
  case ABGLEICH_NICHT:
  case ABGLEICH_AUTOMATISCH:
    return {false, true, true};
  default:
    return {};
  }
}

bool DatenStammModusSetzen(WettbewerbType* WettbewerbPtr, int AbgleichStatus) {
  if (AbgleichStatus < ABGLEICH_NIE || AbgleichStatus > ABGLEICH_AUTOMATISCH) return false;
  bool ok = true;
  const bool rom = !NutztSpeicher(AbgleichStatus);
  // Leaving the store for the table: the register in memory is stored once more, without merging
  // participants, because the reload below replaces it. A failure is returned but does not stop
  // the change of mode.
  if (WettbewerbPtr && rom != DatenStammRom() && rom)
    ok = DatenStammWriteRegistry(WettbewerbPtr, ABGLEICH_NICHT);
  DatenStammAbgleichWriteRegistry(AbgleichStatus);
  // Comes after the mode was written, since DatenStammLaden reads it back to choose the source.
  // Going from one storing mode to another keeps a register that came from the store.
  if (WettbewerbPtr && rom != DatenStammRom()) DatenStammLaden(WettbewerbPtr);
  return ok;
}

bool DatenStammAbgleichen(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return true;
  return DatenStammWriteRegistry(WettbewerbPtr, ABGLEICH_AUTOMATISCH);
}

bool DatenStammEintragLoeschen(WettbewerbType* WettbewerbPtr, TeilnehmerType* EintragPtr) {
  if (!WettbewerbPtr || !EintragPtr) return true;
  // The entry is looked up by address alone, so a pointer that is not in the register is never
  // followed and counts as nothing to do.
  bool imRegister = false;
  for (const TeilnehmerType& e : WettbewerbPtr->StammDatenRootPtr)
    if (&e == EintragPtr) imRegister = true;
  if (!imRegister) return true;
  TDataTeilnehmerForm::TeilnehmerEntfernen(WettbewerbPtr, EintragPtr);
  // Without the store the deletion lasts until the table is loaded again, which still holds the
  // entry.
  if (!NutztSpeicher(DatenStammAbgleichReadRegistry())) return true;
  return DatenStammWriteRegistry(WettbewerbPtr, ABGLEICH_NICHT);
}

bool DatenStammZuruecksetzen(WettbewerbType* WettbewerbPtr) {
  DatenStammLoadRom(WettbewerbPtr);
  if (!WettbewerbPtr || !NutztSpeicher(DatenStammAbgleichReadRegistry())) return true;
  // Replaces the stored register by the table just loaded; participants are not merged in.
  return DatenStammWriteRegistry(WettbewerbPtr, ABGLEICH_NICHT);
}

std::vector<TeilnehmerType*> DatenStammAnzeige(WettbewerbType* WettbewerbPtr) {
  std::vector<TeilnehmerType*> v;
  if (!WettbewerbPtr) return v;
  std::unordered_set<u16> teilnehmer;
  // Unlike TeilnehmerSchluessel this key takes the joined name and the club untrimmed, so the
  // result need not agree with TeilnehmerAusStammDat. The pointers returned lead into the
  // competition's list and end with its entries.
  auto schluessel = [](const TeilnehmerType& t) {
    return TDataDefForm::CnvNameTypToNameStr(&t.Name, true) + u'\x1f' + t.Verein;
  };
  for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    teilnehmer.insert(schluessel(t));
  for (TeilnehmerType& e : WettbewerbPtr->StammDatenRootPtr)
    if (!teilnehmer.contains(schluessel(e))) v.push_back(&e);
  return v;
}

TeilnehmerType* DatenStammSuche(WettbewerbType* WettbewerbPtr, const u16& NameStr) {
  if (!WettbewerbPtr) return nullptr;
  // Only the text searched for is trimmed. It has to be the whole name, last name first, in any
  // case of letters; the first match in list order wins.
  const u16 gesucht = L_STR_Upcase(Getrimmt(NameStr));
  for (TeilnehmerType& e : WettbewerbPtr->StammDatenRootPtr)
    if (L_STR_Upcase(TDataDefForm::CnvNameTypToNameStr(&e.Name, true)) == gesucht) return &e;
  return nullptr;
}

void DatenStammZustandZuruecksetzen() {
  // Drops the table as well: until SetStammDatListe is called again, DatenStammLoadRom gives an
  // empty register.
  Z() = Zustand();
}

} // namespace DataStamm
