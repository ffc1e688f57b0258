#include "output/druck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "flightorder/startreihenfolge.h"
#include "foundation/codec.h"
#include "foundation/l_calend.h"
#include "foundation/version.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/eingabe.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "rounds/reflygruppe.h"
#include "rounds/strafpunkte.h"
#include "scoring/calcwertung.h"
#include "scoring/listcursor.h"
#include "scoring/sortdata.h"

namespace Druck {

namespace {
constexpr Feld<int, 0, 10> IDENT{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Differs from IDENT in two places: 3 becomes 8 and 6 becomes 9, which turns the flight order and
// the result order of all rounds into those of the active round.
constexpr Feld<int, 0, 10> START{0, 1, 2, 8, 4, 5, 9, 7, 8, 9, 10};
} // namespace

const Feld<Feld<int, 0, 10>, 1, 11> SortTypAusListenArt{START, IDENT, START, IDENT, IDENT, START,
                                                        START, IDENT, IDENT, IDENT, IDENT};

namespace {

// The whole state of the module: one page model at a time.
struct Zustand {
  // The pages are owned here. ClearDruckSeiten destroys them, so a page taken from GetSeiten must
  // not be kept across a rebuild.
  std::vector<std::unique_ptr<SeiteTyp>> Seiten; // by SeiteIndex
  DruckSeitenTyp DruckSeiten;
  int SeiteNr = 1;
  int DurchgangAuswahl = DG_AKTUELL; // of the last rebuild
  BlattLayoutTyp BlattLayout;
  DruckOptionenTyp Optionen;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

u16 Zahl(int v) {
  return L_STR_CnvIntegerToStr(v);
}
u16 Real2(double v, int MinBreite = 1) {
  return L_STR_RealToStr(v, MinBreite, 20, 2, 2);
}

const RegelType* Regel(const WettbewerbType* w) {
  return w ? w->RegelPtr.get() : nullptr;
}

int AnzRichterArten(const WettbewerbType* w) {
  return std::clamp(TDataRegelForm::GetRegelParameterAnzahl(Regel(w), 1), 0, 16);
}
int AnzDurchgArten(const WettbewerbType* w) {
  return std::clamp(TDataRegelForm::GetRegelParameterAnzahl(Regel(w), 2), 0, 6);
}
int AnzRunden(const WettbewerbType* w) {
  return w ? std::clamp(w->AnzDurchgaenge, 0, MAX_DURCHGAENGE) : 0;
}
bool IstGesamtwertung(const WettbewerbType* w) {
  return Regel(w) && GetRegelAlgorithmus(Regel(w)->EdvNr).Teilwettbewerbe;
}

bool IstStartfolge(int Sort) {
  return Sort == SORT_STARTFOLGE || Sort == SORT_CLASSICREFLY || Sort == SORT_STARTFOLGE_DG ||
         Sort == SORT_DURCHGREFLY;
}

int AktListenSort(int ListenArt) {
  // Clamped because the value indexes the rows of SortTypAusListenArt, which end at 10. A list
  // kind outside 1 to 11 has no row there and keeps the mode unchanged.
  const int s = std::clamp(Z().Optionen.AktSort, 0, 10);
  // The registration and result lists name each pilot once: in start order
  // that is the order of the round chosen beside it, not of every round, which
  // would repeat every pilot once per round.
  if ((ListenArt == LISTE_MELDUNG || ListenArt == LISTE_ERGEBNIS) &&
      (s == SORT_STARTFOLGE || s == SORT_ERGEBNISFOLGE))
    return SortTypAusListenArt[LISTE_START][s];
  return ListenArt >= 1 && ListenArt <= 11 ? SortTypAusListenArt[ListenArt][s] : s;
}

u16 VerteilerText(int k) {
  static const char16_t* const T[] = {
      u"",           u"Aushang",      u"Organisationsleiter", u"Startstelle",
      u"Senderzelt", u"Punktrichter", u"Zeitnehmer",          u""};
  return k >= 0 && k <= 7 ? T[k] : u"";
}

// Splits at U+00B3. Empty parts are kept, so two separators give three parts and an empty text
// gives one empty part; a caller can count on at least one.
std::vector<u16> Teile(const u16& Text) {
  std::vector<u16> t;
  std::size_t a = 0;
  for (;;) {
    const std::size_t p = Text.find(u'\u00B3', a);
    t.push_back(Text.substr(a, p == u16::npos ? u16::npos : p - a));
    if (p == u16::npos) break;
    a = p + 1;
  }
  return t;
}

std::vector<u16> StartlisteTeile(const SeiteTyp& s) {
  const WettbewerbType* w = s.Kopf.WettbewerbPtr;
  return Teile(TDataRegelForm::GetListStr(72, TDataRegelForm::GetListTyp(s.VerteilerArt),
                                          w ? w->AnzDurchgaenge : 0, Regel(w)));
}

// The header carries its round as text, written by MakeDruckKopf. Since it is read back as a
// number here, DurchgangStr must stay a bare number and not a display name.
int SeitenDurchgang(const SeiteTyp& s) {
  return L_STR_CnvStrToInteger(s.Kopf.DurchgangStr);
}

WertungType* ReflyWertung(WettbewerbType* w, int Durchgang, int EdvNr) {
  // Tries the refly records 1 to 3 of the round and takes the first one found.
  for (int k = 1; k <= 3; ++k)
    if (WertungType* r = TDataWertungForm::GetPtr(w->WertungRootPtr, Durchgang, EdvNr, k, false))
      return r;
  return nullptr;
}

u16 Kanal(const u16& k) {
  return k == KANAL_2G4 ? u16(u"2,4GHz") : k;
}

u16 Werte(const WettbewerbType* w, const WertungType* r, bool Richter, int Art) {
  if (!r) return u"-";
  const u16 kopf = TDataRegelForm::GetRegelBezeichnerStr(Regel(w), Richter ? Art : 16 + Art);
  if (!Richter)
    return Art >= 1 && Art <= 6
               ? TDataWettbewerbForm::DispAllWertung(w, kopf, r->WertungDurchg[Art])
               : u16();
  const int arten = std::max(1, AnzRichterArten(w));
  u16 t;
  for (int j = 1; j <= std::clamp(w->AnzPunktrichter, 0, MAX_PUNKTRICHTER); ++j) {
    // The record stores all values of the first judge, then all of the second. With three kinds,
    // kind 2 stands at 2 for the first judge and at 5 for the second. An index above 16 lies
    // outside the sixteen values and ends the list.
    const int i = (j - 1) * arten + Art;
    if (i < 1 || i > 16) break;
    if (!t.empty()) t += u' ';
    t += TDataWettbewerbForm::DispAllWertung(w, kopf, r->WertungPunktr[i]);
  }
  return t;
}

// Points of a round, of its first flight or of its refly flight.
u16 RundenPunkte(const WettbewerbType* w, const WertungType* r, bool ReflyGezeigt,
                 const WertungType* refly) {
  // For the rule with EdvNr 8 the raw points take this column, and ZellText leaves column 21
  // empty.
  if (IstGesamtwertung(w)) return r ? Real2(r->RohPunkte) : u"-";
  if (!w->DurchgangPromille) return u" ";
  // The points then stand with the refly record in column 32, so the original's cell stays blank.
  if (ReflyGezeigt && refly) return u" ";
  if (!r) return u"-";
  // A penalty is tested first: "S" is followed by the points after deduction, without decimals.
  // Otherwise a leading "!" marks a result that cannot be dropped.
  if (r->Strafpunkte != 0)
    return u"S" + L_STR_RealToStr(r->ErgebnisPunkte - r->Strafpunkte, 1, 20, 0, 0);
  return (r->KannStreicherSein ? u"" : u"!") + Real2(r->ErgebnisPunkte);
}

// --- Headings that depend on the page ---

u16 RichterWertKopf(const SeiteTyp& s, int k) {
  return TDataRegelForm::GetRegelBezeichnerStr(Regel(s.Kopf.WettbewerbPtr), k);
}

u16 DurchgangWertKopf(const SeiteTyp& s, int k) {
  const u16 n = TDataRegelForm::GetRegelBezeichnerStr(Regel(s.Kopf.WettbewerbPtr), 16 + k);
  return L_STR_Upcase(n).find(u"ZEIT") != u16::npos ? u16(u"Zeit [min:s]") : n;
}

u16 DurchgangNameKopf(const SeiteTyp& s, int k) {
  int dg = s.ListenArt == LISTE_ERGEBNIS ? k : SeitenDurchgang(s);
  // The refly lists gather the lines of every round, each naming its own:
  // the heading names their round only when they share one.
  if (s.ListenArt == LISTE_REFLY || s.ListenArt == LISTE_DURCHGREFLY) {
    dg = 0;
    for (const ZeileTyp& z : s.Text.Zeilen) {
      if (z.ZeilenNr == 0) continue;
      if (dg != 0 && z.DurchgangNr != dg) return u16();
      dg = z.DurchgangNr;
    }
    if (dg == 0) return u16();
  }
  return TDataWettbewerbForm::GetDurchgangBezeichner(s.Kopf.WettbewerbPtr, dg, true, true);
}

u16 SchreibfeldKopf(const SeiteTyp& s, int k) {
  const auto t = StartlisteTeile(s);
  return k >= 1 && k <= static_cast<int>(t.size()) ? L_STR_Unblank(t[k - 1]) : u16();
}

// --- How often a column repeats on a page ---

int Drei(const SeiteTyp&) {
  return 3;
}
int Zwei(const SeiteTyp&) {
  return 2;
}
int RichterArten(const SeiteTyp& s) {
  return AnzRichterArten(s.Kopf.WettbewerbPtr);
}
int DurchgangArten(const SeiteTyp& s) {
  return AnzDurchgArten(s.Kopf.WettbewerbPtr);
}
// The result list shows every round; the other lists the round of the page.
int Runden(const SeiteTyp& s) {
  return s.ListenArt == LISTE_ERGEBNIS ? std::max(1, AnzRunden(s.Kopf.WettbewerbPtr)) : 1;
}
int Schreibfelder(const SeiteTyp& s) {
  return static_cast<int>(StartlisteTeile(s).size());
}

// What a cell is made from: the page, the line and the column's repetition.
struct Zelle {
  const SeiteTyp& Seite;
  const ZeileTyp& Zeile;
  WettbewerbType* w;
  const TeilnehmerType* t;
  int k;
  // Whether the page shows the refly flight beside the first.
  bool ReflyGezeigt;

  // The line's score record; a round column of the result list takes the
  // record of its own round.
  const WertungType* Wertung() const { return Zeile.WertungPtr[1]; }
  const WertungType* RundenWertung() const {
    if (Seite.ListenArt != LISTE_ERGEBNIS) return Wertung();
    return k >= 1 && k <= MAX_DURCHGAENGE ? Zeile.WertungPtr[k] : nullptr;
  }
  const WertungType* Refly() const { return Zeile.ReflyWertungPtr; }
};

// How a cell's text is fitted and placed.
enum Satz : unsigned {
  LINKS = 0,
  RECHTS = 1,     // right-aligned
  FREITEXT = 2,   // typed by people, of any length: may be cut
  RUNDENWERT = 4, // a value of a round: shares one font with the other round values
};

// One column of the printed lists. Nr and Maske are the column's codes in the
// page model (its JSON and TextMode) and never change; the place of a column
// on the page is set by the order of its list kind below.
struct DruckSpalte {
  ListenSpalte Id;
  int Nr;
  std::uint64_t Maske;
  const char16_t* Kopf;
  u16 (*KopfText)(const SeiteTyp&, int k); // set when the heading depends on the page
  int Breite;                // characters; -1 shares the rest of the line, -2 one round's width
  u16 (*Text)(const Zelle&); // not set for space left to write in
  int (*Anzahl)(const SeiteTyp&); // repetitions; once when not set
  unsigned Art = LINKS;
  // The column standing beside this one, repetition by repetition, under this
  // one's heading.
  std::optional<ListenSpalte> Paar = std::nullopt;
};

constexpr std::uint64_t B(int bit) {
  return std::uint64_t{1} << bit;
}

using S = ListenSpalte;

const DruckSpalte SPALTEN[] = {
    {S::Durchgang, 1, B(32), u"Drg.", nullptr, 6,
     [](const Zelle& c) { return Zahl(c.Zeile.DurchgangNr); }, nullptr},
    {S::Gruppe, 2, 0x10, u"Grp.", nullptr, 6,
     [](const Zelle& c) {
       const ZeileTyp& z = c.Zeile;
       return Zahl(z.GruppenNr) + u" (" +
              Zahl(TSortDataForm::GetTeilnehmerStartPlatzNr(c.w, z.TeilnehmerPtr, z.DurchgangNr,
                                                            z.GruppenNr, z.ReflyOrder)) +
              u")";
     },
     nullptr},
    {S::Ursprung, 3, B(33), u"Ursprung", nullptr, 23,
     [](const Zelle& c) -> u16 {
       const TeilnehmerType* t = c.t;
       for (const ReflyDurchgType& rd : t->ReflyDurchg)
         if (rd.UrsprDurchg > 0 && rd.ZielDurchg == c.Zeile.DurchgangNr &&
             rd.GruppeNr == c.Zeile.GruppenNr)
           return u"DG: " + Zahl(rd.UrsprDurchg) + u" Grp: " +
                  Zahl(rd.UrsprDurchg <= MAX_DURCHGAENGE && rd.UrsprDurchg >= 1
                           ? t->Gruppe[rd.UrsprDurchg]
                           : 0) +
                  u" (" +
                  Zahl(rd.UrsprDurchg <= MAX_DURCHGAENGE && rd.UrsprDurchg >= 1
                           ? t->Startplatz[rd.UrsprDurchg]
                           : 0) +
                  u")";
       return u"DG:- Grp:- (-)";
     },
     nullptr},
    {S::MeldgNr, 4, 0x1, u"Mld.Nr", nullptr, 6, [](const Zelle& c) { return Zahl(c.t->MeldgNr); },
     nullptr},
    {S::StartNr, 5, 0x2, u"Start", nullptr, 6, [](const Zelle& c) { return Zahl(c.t->StartNr); },
     nullptr},
    {S::Platz, 6, 0x4, u"Platz", nullptr, 6,
     [](const Zelle& c) -> u16 {
       const int p = c.t->PlatzNrFlyOff > 0 ? c.t->PlatzNrFlyOff : c.t->PlatzNr;
       return p > 0 ? Zahl(p) : u"-";
     },
     nullptr},
    {S::JugendPlatz, 7, 0x8, u"jug", nullptr, 6,
     [](const Zelle& c) -> u16 {
       const int p = TDataTeilnehmerForm::GetJugendPlatzEdvNr(c.t);
       return p > 0 ? Zahl(p) : u"-";
     },
     nullptr},
    {S::Name, 8, 0x20, u"Teilnehmer", nullptr, 23,
     [](const Zelle& c) { return TDataDefForm::CnvNameTypToNameStr(&c.t->Name, true); }, nullptr,
     FREITEXT},
    {S::Verein, 9, 0x40, u"Verein", nullptr, 20, [](const Zelle& c) { return c.t->Verein; },
     nullptr, FREITEXT},
    {S::Verband, 10, 0x100, u"Verband", nullptr, 12, [](const Zelle& c) { return c.t->Verband; },
     nullptr, FREITEXT},
    {S::Team, 11, 0x80, u"Team", nullptr, 20,
     [](const Zelle& c) {
       const MannschaftType* m =
           TDataMannschaftForm::GetMannschaftdesTeilnehmers(c.w->MannschaftRootPtr, c.t->EdvNr);
       return m ? m->Name : c.t->Verein;
     },
     nullptr, FREITEXT},
    {S::Bundesland, 12, 0x200, u"Bndsl.", nullptr, 6,
     [](const Zelle& c) { return c.t->Land.Bundesland; }, nullptr, FREITEXT},
    {S::Nation, 13, 0x400, u"Nation", nullptr, 6, [](const Zelle& c) { return c.t->Land.Nation; },
     nullptr, FREITEXT},
    {S::Kanal, 14, 0x800, u"Kanal", nullptr, 6,
     [](const Zelle& c) -> u16 {
       if (c.k < 1 || c.k > 3) return u16();
       if (c.t->Kanal[1] == KANAL_2G4) return c.k == 1 ? u16(u"2,4GHz") : u16();
       // A 2.4 GHz set as second or third channel is named like the first.
       return Kanal(c.t->Kanal[c.k]);
     },
     Drei},
    {S::AktiverKanal, 15, 0x40000000, u"Kanal", nullptr, 6,
     [](const Zelle& c) { return Kanal(TDataKanalForm::GetKanalTeilnehmer(c.t)); }, nullptr},
    {S::Jugendlich, 16, 0x1000, u"jug", nullptr, 6,
     [](const Zelle& c) -> u16 { return c.t->Jugendlich ? u"j" : u""; }, nullptr},
    {S::Helfer, 17, 0x2000, u"Helfer", nullptr, 23,
     [](const Zelle& c) {
       return c.k >= 1 && c.k <= 3 ? TDataDefForm::CnvNameTypToNameStr(&c.t->Helfer[c.k], true)
                                   : u16();
     },
     Drei, FREITEXT},
    {S::Modell, 18, 0x4000, u"Modell", nullptr, 11,
     [](const Zelle& c) { return c.k >= 1 && c.k <= 2 ? c.t->Modell[c.k] : u16(); }, Zwei,
     FREITEXT},
    {S::RichterWerte, 19, 0x8000, u"", RichterWertKopf, 15,
     [](const Zelle& c) { return Werte(c.w, c.Wertung(), true, c.k); }, RichterArten,
     RECHTS | RUNDENWERT},
    {S::DurchgangWerte, 20, 0x10000, u"", DurchgangWertKopf, 15,
     [](const Zelle& c) { return Werte(c.w, c.Wertung(), false, c.k); }, DurchgangArten,
     RECHTS | RUNDENWERT},
    {S::RohPunkte, 21, 0x20000, u"", DurchgangNameKopf, -2,
     [](const Zelle& c) -> u16 {
       if (IstGesamtwertung(c.w)) return u16();
       const WertungType* r = c.RundenWertung();
       if (c.Seite.ListenArt == LISTE_ERGEBNIS) {
         if (!r) return u"-";
         const WertungType* rf = ReflyWertung(c.w, c.k, c.t->EdvNr);
         if (rf && (rf->RohPunkte > r->RohPunkte || rf->ReflyVerursacher))
           return u"R" + Real2(rf->RohPunkte);
         return Real2(r->RohPunkte);
       }
       if (c.Refly() && c.Refly()->ReflyVerursacher && c.ReflyGezeigt) return u"Antrag";
       return r ? Real2(r->RohPunkte) : u"-";
     },
     Runden, RECHTS | RUNDENWERT, S::RundenPunkte},
    {S::RundenPunkte, 22, 0x40000, u"", nullptr, -2,
     [](const Zelle& c) { return RundenPunkte(c.w, c.RundenWertung(), c.ReflyGezeigt, c.Refly()); },
     Runden, RECHTS | RUNDENWERT},
    {S::Ergebnis, 23, 0x80000, u"Ergebnis", nullptr, 18,
     [](const Zelle& c) {
       const TeilnehmerType* t = c.t;
       double endrunde = 0;
       if (t->PunkteEndrunde > 0.001)
         endrunde = t->PunkteEndrunde;
       else if (c.w->AnzDurchgaenge - c.w->AnzVorrunden - c.w->AnzSeniorenFlyOff >= 2 &&
                t->PunkteEndrundeJugend > 0.001)
         endrunde = t->PunkteEndrundeJugend;
       u16 e = Real2(t->Punkte, 4);
       if (endrunde > 0) e.append(u"+").append(Real2(endrunde));
       return e;
     },
     nullptr},
    {S::Gesamtpunkte, 24, 0x100000, u"Ergebnis", nullptr, 10,
     [](const Zelle& c) { return Real2(c.t->Punkte, 4); }, nullptr},
    {S::Teilwertung, 25, 0x200000, u"Teilw.[%]", nullptr, 12,
     [](const Zelle& c) {
       return L_STR_RealToStr(c.t->ExportPunkte[TDataWettbewerbForm::GetExportPunkteIndex()], 3, 6,
                              2, 2);
     },
     nullptr, RECHTS},
    {S::Strafpunkte, 26, 0x400000, u"Strafe", nullptr, 12,
     [](const Zelle& c) -> u16 { return c.Wertung() ? Zahl(c.Wertung()->Strafpunkte) : u"-"; },
     nullptr},
    {S::Schreibfelder, 28, 0x1000000, u"", SchreibfeldKopf, -1, nullptr, Schreibfelder},
    {S::ReflyRichterWerte, 29, 0x2000000, u"", RichterWertKopf, 15,
     [](const Zelle& c) { return Werte(c.w, c.Refly(), true, c.k); }, RichterArten,
     RECHTS | RUNDENWERT},
    {S::ReflyDurchgangWerte, 30, 0x4000000, u"", DurchgangWertKopf, 15,
     [](const Zelle& c) { return Werte(c.w, c.Refly(), false, c.k); }, DurchgangArten,
     RECHTS | RUNDENWERT},
    {S::ReflyRohPunkte, 31, 0x8000000, u"Ergebnis", nullptr, -2,
     [](const Zelle& c) -> u16 { return c.Refly() ? Real2(c.Refly()->RohPunkte) : u"-"; }, nullptr,
     RECHTS | RUNDENWERT, S::ReflyPunkte},
    {S::ReflyPunkte, 32, 0x10000000, u"", nullptr, -2,
     [](const Zelle& c) { return RundenPunkte(c.w, c.Refly(), false, nullptr); }, nullptr,
     RECHTS | RUNDENWERT},
    {S::Signatur, 33, 0x80000000, u"Signatur", nullptr, 23, nullptr, nullptr},
};

const DruckSpalte* Spalte(ListenSpalte Id) {
  for (const DruckSpalte& s : SPALTEN)
    if (s.Id == Id) return &s;
  return nullptr;
}

std::uint64_t M(ListenSpalte Id) {
  const DruckSpalte* s = Spalte(Id);
  return s ? s->Maske : 0;
}

// What decides whether a list shows a column: the competition, the round of
// the page and its recipient.
struct Wahl {
  WettbewerbType* w;
  int Durchgang;
  int Verteiler;

  bool Vorrunde() const { return w && Durchgang <= w->AnzVorrunden; }
  // Judges and timekeepers write their own values into the list.
  bool Schreiber() const { return Verteiler >= 2 && Verteiler <= 6; }
  bool Unterschreiber() const { return Verteiler == 5 || Verteiler == 6; }
  bool Team() const { return Z().Optionen.TeamAnzeigen; }
  bool Strafpunkte() const { return TStrafpunkteForm::GetStrafpunkteInDurchgang(w, Durchgang); }
};

// A column of a list kind, shown when Zeigen is not set or says so.
struct ListenEintrag {
  ListenSpalte Spalte;
  bool (*Zeigen)(const Wahl&) = nullptr;
};

bool MitStrafpunkten(const Wahl& a) {
  return a.Strafpunkte();
}
bool ReflyEingeblendet(const Wahl& a) {
  return Z().Optionen.ReflyEinblenden && TReflyForm::GetReflyInDurchgang(a.w, a.Durchgang);
}
// With no fly-off there are no final points to add to the total.
bool MitFlyOff(const Wahl& a) {
  return !(a.w && a.w->AnzSeniorenFlyOff <= 0);
}
// Columns of values only a rule with such values has.
bool MitRichterWerten(const Wahl& a) {
  return AnzRichterArten(a.w) != 0;
}
bool MitDurchgangWerten(const Wahl& a) {
  return AnzDurchgArten(a.w) != 0;
}

// The columns of each list kind, in their order on the page.
const std::vector<ListenEintrag>& Spaltenfolge(int ListenArt) {
  static const std::vector<ListenEintrag> start{
      {S::Gruppe},
      {S::StartNr},
      {S::Name},
      {S::Verein, [](const Wahl& a) { return !a.Team(); }},
      {S::Team, [](const Wahl& a) { return a.Team(); }},
      // Neither the blank list nor the notice board has room for it, nor the
      // judges' and timekeepers' lists of the preliminary rounds.
      {S::Bundesland,
       [](const Wahl& a) { return a.Verteiler > 1 && !(a.Unterschreiber() && a.Vorrunde()); }},
      // The transmitter tent sees every channel of a set, the others the one flown.
      {S::Kanal, [](const Wahl& a) { return a.Verteiler == 4; }},
      {S::AktiverKanal,
       [](const Wahl& a) { return a.Verteiler != 4 && !(a.Unterschreiber() && a.Vorrunde()); }},
      {S::Jugendlich},
      {S::Helfer, [](const Wahl& a) { return !a.Schreiber(); }},
      {S::Schreibfelder, [](const Wahl& a) { return a.Schreiber(); }},
      {S::Signatur, [](const Wahl& a) { return a.Unterschreiber(); }},
  };
  static const std::vector<ListenEintrag> meldung{
      {S::MeldgNr, [](const Wahl& a) { return !GetStartreihenfolgeErmittelt(a.w); }},
      {S::StartNr, [](const Wahl& a) { return GetStartreihenfolgeErmittelt(a.w); }},
      {S::Name},
      {S::Verein},
      {S::Bundesland},
      {S::Kanal},
      {S::Jugendlich},
      {S::Helfer},
  };
  static const std::vector<ListenEintrag> wertung{
      {S::Platz},
      {S::JugendPlatz},
      {S::Name},
      {S::Verein},
      {S::RichterWerte, MitRichterWerten},
      {S::DurchgangWerte, MitDurchgangWerten},
      {S::RohPunkte},
      {S::RundenPunkte},
      {S::Strafpunkte, MitStrafpunkten},
      {S::ReflyRichterWerte,
       [](const Wahl& a) { return ReflyEingeblendet(a) && MitRichterWerten(a); }},
      {S::ReflyDurchgangWerte,
       [](const Wahl& a) { return ReflyEingeblendet(a) && MitDurchgangWerten(a); }},
      {S::ReflyRohPunkte, ReflyEingeblendet},
      {S::ReflyPunkte, ReflyEingeblendet},
  };
  static const std::vector<ListenEintrag> ergebnis{
      {S::Platz},
      {S::JugendPlatz},
      {S::Name},
      {S::Verein},
      {S::Verband},
      {S::RohPunkte},
      {S::RundenPunkte},
      {S::Ergebnis, MitFlyOff},
      {S::Gesamtpunkte, [](const Wahl& a) { return !MitFlyOff(a); }},
      {S::Teilwertung, [](const Wahl& a) { return a.w && a.w->Teilwertung; }},
  };
  static const std::vector<ListenEintrag> refly{
      {S::Durchgang},
      {S::Gruppe},
      {S::StartNr},
      {S::Name},
      {S::Verein},
      {S::RohPunkte},
      {S::RundenPunkte},
      {S::Strafpunkte, MitStrafpunkten},
      {S::ReflyRichterWerte, MitRichterWerten},
      {S::ReflyDurchgangWerte, MitDurchgangWerten},
      {S::ReflyRohPunkte},
      {S::ReflyPunkte},
  };
  static const std::vector<ListenEintrag> durchgRefly{
      {S::Durchgang},
      {S::Gruppe},
      {S::Ursprung},
      {S::StartNr},
      {S::Name},
      {S::Verein},
      {S::RichterWerte, MitRichterWerten},
      {S::DurchgangWerte, MitDurchgangWerten},
      {S::RohPunkte},
      {S::RundenPunkte},
      {S::Strafpunkte, MitStrafpunkten},
  };
  static const std::vector<ListenEintrag> keine;
  switch (ListenArt) {
  case LISTE_START:
    return start;
  case LISTE_MELDUNG:
    return meldung;
  case LISTE_WERTUNG:
    return wertung;
  case LISTE_ERGEBNIS:
    return ergebnis;
  case LISTE_REFLY:
    return refly;
  case LISTE_DURCHGREFLY:
    return durchgRefly;
  default:
    return keine;
  }
}

u16 Ueberschrift(const SeiteTyp& s, const DruckSpalte& d, int k) {
  return d.KopfText ? d.KopfText(s, k) : u16(d.Kopf);
}

bool Hochformat(int Orientierung) {
  return Orientierung != 1;
}

} // namespace

std::uint64_t SpaltenMaske(ListenSpalte Id) {
  return M(Id);
}
int SpaltenNr(ListenSpalte Id) {
  const DruckSpalte* d = Spalte(Id);
  return d ? d->Nr : 0;
}

DruckOptionenTyp& Optionen() {
  return Z().Optionen;
}
const DruckSeitenTyp& GetDruckSeiten() {
  return Z().DruckSeiten;
}
const std::vector<std::unique_ptr<SeiteTyp>>& GetSeiten() {
  return Z().Seiten;
}

std::vector<SpaltenEintrag> GetSpalten(const SeiteTyp& s) {
  std::vector<SpaltenEintrag> r;
  const int zeichen = Hochformat(Z().DruckSeiten.Orientierung) ? 134 : 190;
  const WettbewerbType* w = s.Kopf.WettbewerbPtr;
  int summe = 1, teileRest = 0;
  const std::uint64_t m = s.Text.TextMode;
  auto gezeigt = [m](ListenSpalte Id) { return (m & M(Id)) != 0; };
  // A column that stands beside another comes with it, not in its own place.
  auto beigestellt = [&](ListenSpalte Id) {
    for (const DruckSpalte& d : SPALTEN)
      if (d.Paar == Id && gezeigt(d.Id)) return true;
    return false;
  };
  const bool signatur = gezeigt(S::Signatur);
  for (const ListenEintrag& eintrag : Spaltenfolge(s.ListenArt)) {
    const DruckSpalte* d = Spalte(eintrag.Spalte);
    if (!d || !gezeigt(d->Id) || beigestellt(d->Id)) continue;
    const DruckSpalte* paar = d->Paar && gezeigt(*d->Paar) ? Spalte(*d->Paar) : nullptr;
    const int n = d->Anzahl ? d->Anzahl(s) : 1;
    for (int k = 1; k <= n; ++k) {
      for (const DruckSpalte* teil : {d, paar}) {
        if (!teil) continue;
        SpaltenEintrag e{teil->Id, k, teil->Breite, Ueberschrift(s, *teil, k)};
        if (e.Breite == -2) e.Breite = 600 / std::max(1, AnzRunden(w)) / 10;
        if (e.Breite == -1)
          ++teileRest;
        else
          summe += e.Breite;
        r.push_back(std::move(e));
      }
    }
  }
  const int rest = teileRest ? (zeichen + 1 - summe) / (teileRest + (signatur ? 1 : 0)) : 0;
  const bool schmal = Hochformat(Z().DruckSeiten.Orientierung) && s.VerteilerArt <= 1;
  for (SpaltenEintrag& e : r) {
    if (e.Breite == -1) e.Breite = rest;
    if (schmal) e.Breite = e.Breite * 9 / 10;
    e.Breite = std::max(1, e.Breite);
  }
  return r;
}

int CountZeichenProZeile(const SeiteTyp& Seite) {
  // Starts at 1 because columns are counted from 1: the result is the position just behind the
  // last column.
  int n = 1;
  for (const SpaltenEintrag& e : GetSpalten(Seite))
    n += e.Breite;
  return n;
}

// Measures a page in thousandths of its height, while line heights are kept a thousand times finer
// so that rounding does not add up over a page. The result also goes into the shared state, where
// MakeDruckZeilen reads how many lines fit; it therefore has to run before the lines are made, and
// after the header and footer know their line counts.
BlattLayoutTyp CalcAnzahlZeilen(int Orientierung, int Stil, const SeiteTyp& Seite) {
  BlattLayoutTyp l;
  l.Orientierung = Orientierung;
  l.AnzahlZeilenKopf = std::max(0, Seite.Kopf.AnzZeilen - 1);
  l.AnzahlZeilenFuss = std::max(0, Seite.Fuss.AnzZeilen - 1);
  // Portrait with 78 lines gives a line height of 1000000 / 78 = 12820. With six header lines and
  // one footer line the text runs from 76 to 988. Stil 1 then fits 912000 / 12820 = 71 rows, Stil
  // 2 with height 17948 fits 50 and Stil 3 with 28204 fits 32. One row goes to the column
  // headings, which leaves 70, 49 and 31 lines.
  const int zeilen = Hochformat(Orientierung) ? 78 : 55;
  l.ZeichenProZeile = std::max(1, CountZeichenProZeile(Seite));
  l.ZeichenHoehe = 1000 / zeilen;
  l.ZeilenHoeheKopf = l.ZeilenHoeheFuss = 1000 * 1000 / zeilen;
  l.ZeilenHoeheText = l.ZeilenHoeheKopf;
  if (Stil == 2) l.ZeilenHoeheText = l.ZeilenHoeheText * 7 / 5;
  if (Stil == 3) l.ZeilenHoeheText = l.ZeilenHoeheText * 11 / 5;
  l.yPixText = l.ZeilenHoeheKopf * l.AnzahlZeilenKopf / 1000;
  l.yPixFuss = 1000 - l.ZeilenHoeheFuss * l.AnzahlZeilenFuss / 1000;
  // A page that could hold nothing still takes one line, so every list ends.
  l.AnzahlZeilenText = std::max(1, (l.yPixFuss - l.yPixText) * 1000 / l.ZeilenHoeheText - 1);
  l.Zeichenbreite = 1000 * 1000 / l.ZeichenProZeile;
  Z().BlattLayout = l;
  return l;
}

u16 ListenTitel(int ListenArt, bool NurJugend) {
  switch (ListenArt) {
  case LISTE_START:
    return u"Startliste";
  case LISTE_MELDUNG:
    return u"Meldungsliste";
  case LISTE_WERTUNG:
    return u"Wertungen";
  case LISTE_ERGEBNIS:
    return NurJugend ? u"Ergebnis (Jugend)" : u"Ergebnis";
  case LISTE_REFLY:
    return u"Teilnehmer in klassischen Reflygruppen";
  case LISTE_DURCHGREFLY:
    return u"Teilnehmer in durchgangsübergreifenden Reflies";
  default:
    return u16();
  }
}

u16 GetPrintListenName() {
  return ListenTitel(Z().DruckSeiten.ListenArt, Z().DruckSeiten.NurJugend);
}

namespace {

void MakeDruckKopf(SeiteTyp& s, WettbewerbType* w, int Durchgang) {
  KopfTyp& k = s.Kopf;
  k.Verteiler = VerteilerText(s.VerteilerArt);
  k.WettbewerbPtr = w;
  k.DurchgangStr = Zahl(Durchgang);
  k.SeiteStr = Zahl(s.SeiteAnzeige);
  k.ListentypStr = ListenTitel(s.ListenArt, Z().DruckSeiten.NurJugend);
  // DrawPrintImage reads these bits: 0x1 recipient, 0x2 round, 0x4 page number, 0x8 list title,
  // 0x10 ByNummer, 0x20 date, 0x40 competition name, 0x80 rule, 0x100000 separating line, 0x200000
  // the sentence on counted rounds, 0x400000 a red and 0x800000 a green watermark.
  switch (s.ListenArt) {
  case LISTE_START:
    k.KopfMode = 0x5000FF;
    break;
  case LISTE_WERTUNG:
    k.KopfMode = 0x9000FF;
    break;
  case LISTE_ERGEBNIS:
    // The sentence "es wurden ... gewertet" appears only when the number of counted rounds differs
    // from the number of preliminary rounds.
    k.KopfMode = w && w->AnzGewDurchgaenge == w->AnzVorrunden ? 0x1000FD : 0x3000FD;
    break;
  case LISTE_MELDUNG:
  case LISTE_REFLY:
  case LISTE_DURCHGREFLY:
    k.KopfMode = 0x1000FD;
    break;
  default:
    k.KopfMode = 0;
  }
  // Counts the header lines by the same bit groups DrawPrintImage uses to move to the next line;
  // the competition name takes two. A new header line has to be added in both places, or the table
  // would start inside the header. All bits set gives six lines and AnzZeilen 7, of which
  // CalcAnzahlZeilen takes one off again.
  int n = 0;
  if (k.KopfMode & 0xC) ++n;
  if (k.KopfMode & 0x3) ++n;
  if (k.KopfMode & 0xB0) ++n;
  if (k.KopfMode & 0x100000) ++n;
  if (k.KopfMode & 0x40) n += 2;
  k.AnzZeilen = n ? n + 1 : 0;
}

void MakeDruckFuss(SeiteTyp& s) {
  s.Fuss.FussMode = 2;
  s.Fuss.AnzZeilen = 2;
  s.Fuss.Fussnote =
      u"erstellt mit Aviscor " + u16(AVISCOR_VERSION_TEXT_U16) + u" am " + L_STR_GetDateStr();
}

void MakeDruckFussUnterschrift(SeiteTyp& s, bool Letzte) {
  if (Letzte && s.ListenArt == LISTE_ERGEBNIS) s.Fuss.FussMode = 2;
}

void MakeDruckText(SeiteTyp& s, WettbewerbType* w, int Durchgang, bool Letzte) {
  std::uint64_t m = 0;
  const Wahl a{w, Durchgang, s.VerteilerArt};
  for (const ListenEintrag& e : Spaltenfolge(s.ListenArt))
    if (!e.Zeigen || e.Zeigen(a)) m |= M(e.Spalte);
  if (s.ListenArt == LISTE_ERGEBNIS && Letzte) m |= TEXTMODE_UNTERSCHRIFT;
  s.Text.TextMode = m;
  if (!w) return;
  // The officials as they were typed and as every other list shows them:
  // last name first.
  s.Text.Unterschrift[1] =
      TDataDefForm::CnvNameTypToNameStr(&w->Organisationsleiter, true) + u" (Organisationsleiter)";
  s.Text.Unterschrift[2] =
      TDataDefForm::CnvNameTypToNameStr(&w->Wettbewerbsleiter, true) + u" (Wettbewerbsleiter)";
  int u = 3;
  for (int j = 1; j <= MAX_PUNKTRICHTER && u <= 12; ++j) {
    const u16 n = TDataDefForm::CnvNameTypToNameStr(&w->PunktRichterName[j], true);
    if (!L_STR_Unblank(n).empty()) s.Text.Unterschrift[u++] = n;
  }
}

// The traversal of one recipient's copy across its pages.
struct Lauf {
  // Cursor state for the orders walked through GetFirstTeilnehmer and GetNextTeilnehmer; with
  // JederEinmal set, Link takes its place.
  InfoTeilnehmerType Info;
  // Set when the walk goes down an order's participant list itself.
  bool JederEinmal = false;
  TeilnehmerLinkType* Link = nullptr;
  // The participant not yet printed. It survives the end of a page, so the next page begins with
  // him.
  TeilnehmerType* Naechster = nullptr;
  // Kept across pages as well, so a group that continues on the next page gets no new group line
  // above its first row there.
  int LetzteGruppe = -1;
  int LetzterDurchgang = -1;
};

// The two refly orders mix rounds, so their links name the round of each line; other orders use
// the round being printed.
int LinkDurchgang(const InfoTeilnehmerType& i, int Sort, int Durchgang) {
  if ((Sort == SORT_CLASSICREFLY || Sort == SORT_DURCHGREFLY) && i.TeilnLinkPtr &&
      i.TeilnLinkPtr->DurchgangNr > 0)
    return i.TeilnLinkPtr->DurchgangNr;
  return Durchgang;
}

int LinkGruppe(const InfoTeilnehmerType& i, const TeilnehmerType* t, int Durchgang) {
  // The group the cursor stands in comes first, then the group of the link, and last the
  // participant's regular group. A pilot repeating a flight in a foreign group is thus listed with
  // that group and not with his own.
  if (i.GruppePtr) return i.GruppePtr->GruppeNr;
  if (i.TeilnLinkPtr && i.TeilnLinkPtr->GruppeNr > 0) return i.TeilnLinkPtr->GruppeNr;
  return Durchgang >= 1 && Durchgang <= MAX_DURCHGAENGE ? t->Gruppe[Durchgang] : 0;
}

// The registration and the result list name every participant once, whatever
// round the main window shows: the cursor's participant orders keep to the
// pilots of the active round, which after a fly-off are the finalists only, and
// name a pilot twice who flew twice in it.
TeilnehmerLinkListe* JederEinmalFolge(WettbewerbType* w, int ListenArt, int Sort) {
  if (ListenArt != LISTE_MELDUNG && ListenArt != LISTE_ERGEBNIS) return nullptr;
  switch (Sort) {
  case SORT_MELDUNG:
    return &w->TeilnehmerMeldgNrRootPtr;
  case SORT_STARTNR:
    return &w->TeilnehmerStartNrRootPtr;
  case SORT_NAME:
    return &w->TeilnehmerNameRootPtr;
  case SORT_PLATZ:
    return &w->TeilnehmerPlatzRootPtr;
  case SORT_TEAM:
    return &w->TeilnehmerTeamRootPtr;
  default:
    return nullptr;
  }
}

// Moves to the first usable link from k on, passing over links without participant and vacated
// records with EdvNr -1. The position is stored in Link, which Weiter continues from; both Link
// and the answer are null at the end.
TeilnehmerType* AbLink(Lauf& l, TeilnehmerLinkType* k) {
  for (; k; k = k->next)
    if (k->TeilnehmerPtr && k->TeilnehmerPtr->EdvNr != -1) break;
  l.Link = k;
  return k ? k->TeilnehmerPtr : nullptr;
}

// A result list names who took part: a group in some round.
bool HatGruppe(const WettbewerbType* w, const TeilnehmerType* t) {
  for (int r = 1; r <= AnzRunden(w); ++r)
    if (t->Gruppe[r] > 0) return true;
  return false;
}

// Round and group of the walk's current participant, and whether he is listed.
struct Stelle {
  int Durchgang = 0;
  int Gruppe = 0;
  bool Gelistet = false;
};

// Decides for the current participant which round and group his line shows and whether he gets
// one. MakeDruckZeilen and HoechstensNochZeilen share this answer; if they judged differently, the
// look-ahead would miscount the lines still to come. Naechster must not be null.
Stelle AktStelle(const Lauf& l, const WettbewerbType* w, int ListenArt, int Sort, int Durchgang) {
  const TeilnehmerType* t = l.Naechster;
  Stelle st;
  st.Durchgang = l.JederEinmal ? Durchgang : LinkDurchgang(l.Info, Sort, Durchgang);
  st.Gruppe =
      l.JederEinmal
          ? (st.Durchgang >= 1 && st.Durchgang <= MAX_DURCHGAENGE ? t->Gruppe[st.Durchgang] : 0)
          : LinkGruppe(l.Info, t, st.Durchgang);
  // When each pilot is named once, a group in any round is enough; in the other orders it has to
  // be a group in the round of this line. The registration list drops this condition and also
  // names pilots without a group.
  const bool teil = l.JederEinmal ? HatGruppe(w, t) : st.Gruppe > 0;
  st.Gelistet = (!Z().DruckSeiten.NurJugend || t->Jugendlich) &&
                (teil || ListenArt == LISTE_MELDUNG) && t->EdvNr > 0;
  return st;
}

void Weiter(Lauf& l) {
  // Needs a current participant, because in the first case Link is dereferenced.
  l.Naechster = l.JederEinmal ? AbLink(l, l.Link->next) : GetNextTeilnehmer(l.Info);
}

// Whether no more than n lines are still to come, the current one included.
bool HoechstensNochZeilen(Lauf l, const WettbewerbType* w, int ListenArt, int Sort, int Durchgang,
                          int n) {
  // The walk is a copy by value, so looking ahead leaves the caller's position alone. With n = 2
  // the third listed participant brings the counter below zero and ends the search early.
  for (; l.Naechster; Weiter(l))
    if (AktStelle(l, w, ListenArt, Sort, Durchgang).Gelistet && --n < 0) return false;
  return true;
}

// Rows the signature block takes under the last line of a result list.
constexpr int UNTERSCHRIFT_ZEILEN = 6;

bool MakeDruckZeilen(SeiteTyp& s, WettbewerbType* w, int Durchgang, bool ErsteSeite, Lauf& l) {
  const int art = s.ListenArt;
  const int sort = AktListenSort(art);
  if (ErsteSeite) {
    l = Lauf{};
    if (TeilnehmerLinkListe* folge = JederEinmalFolge(w, art, sort)) {
      l.JederEinmal = true;
      l.Naechster = AbLink(l, folge->get());
    } else {
      l.Naechster = GetFirstTeilnehmer(w, sort, l.Info, Durchgang);
    }
  }
  ZeileTyp kopf;
  kopf.ZeilenMode =
      0x1000000 +
      ((w->Gruppenstart && IstStartfolge(sort) && sort != SORT_DURCHGREFLY) ? 0x40000 : 0x10000);
  if (w->Gruppenstart && sort == SORT_DURCHGREFLY) kopf.ZeilenMode = 0x1000000 + 0x40000;
  s.Text.Zeilen.push_back(kopf);

  const int max = Z().BlattLayout.AnzahlZeilenText;
  const bool startfolge =
      sort == SORT_STARTFOLGE || sort == SORT_CLASSICREFLY || sort == SORT_STARTFOLGE_DG;
  const int runden = std::min(AnzRunden(w), MAX_DURCHGAENGE);
  int benutzt = 0;
  // The signature block goes on the last page under the lines: a result list
  // that would end too low on a page moves its last lines on to another page.
  const int unterschrift = art == LISTE_ERGEBNIS ? std::max(1, max - UNTERSCHRIFT_ZEILEN) : max;
  while (TeilnehmerType* t = l.Naechster) {
    const Stelle st = AktStelle(l, w, art, sort, Durchgang);
    const int dg = st.Durchgang, gruppe = st.Gruppe;
    const bool gelistet = st.Gelistet;
    if (gelistet) {
      if (benutzt >= max) return false;
      if (benutzt == unterschrift && unterschrift < max &&
          HoechstensNochZeilen(l, w, art, sort, Durchgang, max - benutzt))
        return false;
      ZeileTyp z;
      // Numbered within the page: the number is the line's row on it.
      z.ZeilenNr = benutzt + 1;
      z.DurchgangNr = dg;
      z.GruppenNr = gruppe;
      z.TeilnehmerPtr = t;
      if (!l.JederEinmal && l.Info.GruppePtr) z.ReflyOrder = l.Info.GruppePtr->ReflyOrder;
      if (art == LISTE_ERGEBNIS) {
        for (const DurchgangType& d : w->DurchgangRootPtr)
          if (d.Nr >= 1 && d.Nr <= runden)
            z.WertungPtr[d.Nr] = TCalcWertungForm::GetWertungPtr(&d, t->EdvNr);
        z.WertungAnz = runden;
      } else {
        WertungType* wp = l.JederEinmal ? nullptr : GetFirstNextWertungPtr(l.Info);
        if (wp && wp->ReflyOrder > 0) {
          z.ReflyWertungPtr = wp;
          wp = TDataWertungForm::GetPtr(w->WertungRootPtr, dg, t->EdvNr, 0, false);
        } else {
          if (!wp) wp = TDataWertungForm::GetPtr(w->WertungRootPtr, dg, t->EdvNr, 0, false);
          if (art == LISTE_WERTUNG || art == LISTE_REFLY)
            z.ReflyWertungPtr = ReflyWertung(w, dg, t->EdvNr);
        }
        z.WertungPtr[1] = wp;
        z.WertungAnz = 1;
      }
      if (startfolge) {
        z.ZeilenMode |= 0x20000;
        const bool flyOff = TDataWettbewerbForm::DurchgangIstFlyOff(w, dg) > 0 ||
                            TDataWettbewerbForm::DurchgangIstFlyOffJugend(w, dg) > 0;
        if ((gruppe != l.LetzteGruppe || dg != l.LetzterDurchgang) && !flyOff)
          z.ZeilenMode |= 0x400;
      } else if (z.ZeilenNr % 3 == 1) {
        z.ZeilenMode |= 0x20000;
      }
      l.LetzteGruppe = gruppe;
      l.LetzterDurchgang = dg;
      s.Text.Zeilen.push_back(z);
      ++benutzt;
    }
    Weiter(l);
    if (gelistet && l.Naechster && IstStartfolge(sort)) {
      const int ndg = LinkDurchgang(l.Info, sort, Durchgang);
      const int ng = LinkGruppe(l.Info, l.Naechster, ndg);
      if (ng != gruppe || ndg != dg) {
        int grenze = max - w->AnzTeilnGruppe;
        if (ng == TDataTeilnehmerForm::GetGruppenAnzahl(w->TeilnehmerRootPtr)) --grenze;
        if (benutzt > grenze) return false;
      }
    }
  }
  return true;
}

} // namespace

std::vector<int> MakePrintDurchgangList(const WettbewerbType* w, int Auswahl) {
  std::vector<int> r;
  if (!w) return r;
  // Counts from the record are limited to the rounds that exist. With 8 rounds, 5 preliminary and
  // 1 senior fly-off, the choices give 1 to 5 for the preliminary rounds, 6 for the senior
  // fly-off, 7 and 8 for the youth fly-off and 6 to 8 for everything after the preliminaries.
  const int n = AnzRunden(w), v = std::clamp(w->AnzVorrunden, 0, n);
  const int f = std::max(0, w->AnzSeniorenFlyOff);
  auto bereich = [&](int a, int b) {
    // Limits to existing rounds; a range whose start lies behind its end adds nothing, so the
    // result may be empty.
    for (int i = std::max(1, a); i <= std::min(b, n); ++i)
      r.push_back(i);
  };
  if (Auswahl > 0)
    bereich(Auswahl, Auswahl);
  else if (Auswahl == DG_AKTUELL)
    bereich(w->DurchgangNr, w->DurchgangNr);
  else if (Auswahl == DG_VORRUNDEN)
    bereich(1, v);
  else if (Auswahl == DG_NACH_VORRUNDEN)
    bereich(v + 1, n);
  else if (Auswahl == DG_ALLE)
    bereich(1, n);
  else if (Auswahl == DG_SENIOREN_FLYOFF)
    bereich(v + 1, v + f);
  else if (Auswahl == DG_JUGEND_FLYOFF)
    bereich(v + f + 1, n);
  return r;
}

void ClearDruckSeiten() {
  Z().Seiten.clear();
  Z().SeiteNr = 1;
}

void InitDruckSeiten() {
  ClearDruckSeiten();
  Z().DruckSeiten = DruckSeitenTyp{};
}

int ReMakeDruckSeiten(int DurchgangAuswahl) {
  Zustand& z = Z();
  ClearDruckSeiten();
  z.DurchgangAuswahl = DurchgangAuswahl;
  WettbewerbType* w = z.DruckSeiten.WettPtr;
  if (!w) return 0;
  const std::vector<int> runden = MakePrintDurchgangList(w, DurchgangAuswahl);
  if (runden.empty() || !(z.DruckSeiten.VerteilerMaske & 0xFF)) return 0;
  // The printed values must be current. Nothing changes the competition while
  // the copies are built, so one pass serves every round and recipient.
  w->CalcWertung = true;
  if (z.Optionen.Neuberechnen)
    z.Optionen.Neuberechnen(w);
  else
    TCalcWertungForm::CalcWertung(w);
  int zaehler = 0;
  for (int dg : runden) {
    for (int k = 0; k <= 7; ++k) {
      if (!(z.DruckSeiten.VerteilerMaske & (1u << k))) continue;
      Lauf lauf;
      bool fertig = false;
      for (int anzeige = 1; !fertig; ++anzeige) {
        auto s = std::make_unique<SeiteTyp>();
        s->SeiteIndex = ++zaehler;
        s->SeiteAnzeige = anzeige;
        s->ListenArt = z.DruckSeiten.ListenArt;
        s->VerteilerArt = k;
        MakeDruckKopf(*s, w, dg);
        MakeDruckFuss(*s);
        CalcAnzahlZeilen(z.DruckSeiten.Orientierung, z.DruckSeiten.Stil, *s);
        fertig = MakeDruckZeilen(*s, w, dg, anzeige == 1, lauf);
        MakeDruckFussUnterschrift(*s, fertig);
        MakeDruckText(*s, w, dg, fertig);
        z.Seiten.push_back(std::move(s));
      }
    }
  }
  return static_cast<int>(z.Seiten.size());
}

int MakeDruckSeiten(int ListenArt, std::uint32_t VerteilerMaske, WettbewerbType* WettPtr,
                    bool NurJugend, int Orientierung, int Stil, int DurchgangAuswahl) {
  Z().DruckSeiten =
      DruckSeitenTyp{ListenArt, VerteilerMaske, WettPtr, NurJugend, Orientierung, Stil};
  return ReMakeDruckSeiten(DurchgangAuswahl);
}

int SetStil(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return GetNrOfPrintPages();
  Z().DruckSeiten.Stil = WettbewerbPtr->GroesseSchrift;
  Z().DruckSeiten.Orientierung = WettbewerbPtr->Orientierung;
  // A new format keeps the rounds chosen in the preview.
  return ReMakeDruckSeiten(Z().DurchgangAuswahl);
}

// Bounds are 1 to 16, 17 to 24 and from 25 on. Zero and negative counts have answers of their own.
int GetKategorie(int AnzahlTeilnehmer) {
  if (AnzahlTeilnehmer > 24) return 3;
  if (AnzahlTeilnehmer >= 17) return 2;
  if (AnzahlTeilnehmer >= 1) return 1;
  if (AnzahlTeilnehmer == 0) return 0;
  return -1;
}

void MakePrintAttributesSizeOrientation(WettbewerbType* w) {
  if (!w) return;
  const int anzahl = TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr);
  const int kat = GetKategorie(anzahl);
  // A complete stored choice is kept while the field stays in its category: printed with 18 pilots
  // and now 23 keeps it, 25 pilots replace it with the default for large fields. A value of -1 in
  // one of the three fields means not yet chosen.
  if (w->AnzahlTeilnehmerDrucken != -1 && w->Orientierung != -1 && w->GroesseSchrift != -1 &&
      GetKategorie(w->AnzahlTeilnehmerDrucken) == kat)
    return;
  // Remembering the count makes a stored choice stay while the field keeps its size.
  w->AnzahlTeilnehmerDrucken = anzahl;
  switch (kat) {
  case 1:
    w->GroesseSchrift = 3, w->Orientierung = 1, w->Scalable = true;
    break;
  case 2:
    w->GroesseSchrift = 3, w->Orientierung = 2, w->Scalable = true;
    break;
  case 3:
    w->GroesseSchrift = 2, w->Orientierung = 2, w->Scalable = true;
    break;
  default:
    w->GroesseSchrift = 2, w->Orientierung = 2, w->Scalable = false;
  }
}

int GetNrOfPrintPages() {
  return static_cast<int>(Z().Seiten.size());
}

bool SetPrintPage(int SeiteIndex) {
  // Out of range leaves the current page alone, which is what stops the next and previous steps at
  // the ends.
  if (SeiteIndex < 1 || SeiteIndex > GetNrOfPrintPages()) return false;
  Z().SeiteNr = SeiteIndex;
  return true;
}
bool SetPrintNextPage() {
  return SetPrintPage(Z().SeiteNr + 1);
}
bool SetPrintPreviousPage() {
  return SetPrintPage(Z().SeiteNr - 1);
}
int GetPrintPage() {
  return Z().SeiteNr;
}

FarbeTyp GetPrintColor() {
  switch (Z().Optionen.FarbDruck) {
  case FARBDRUCK_BLAU:
    return FARBE_BLAU;
  case FARBDRUCK_GRUEN:
    return FARBE_GRUEN;
  case FARBDRUCK_ROT:
    return FARBE_ROT;
  case FARBDRUCK_BRAUN:
    return FARBE_BRAUN;
  default:
    return FARBE_SCHWARZ;
  }
}

int DefaultSort(int ListenArt) {
  switch (ListenArt) {
  case LISTE_START:
  case LISTE_WERTUNG:
    return SORT_STARTFOLGE;
  case LISTE_ERGEBNIS:
    return SORT_PLATZ;
  case LISTE_REFLY:
    return SORT_CLASSICREFLY;
  case LISTE_DURCHGREFLY:
    return SORT_DURCHGREFLY;
  default:
    return SORT_MELDUNG;
  }
}

int ListenOrientierung(int ListenArt, WettbewerbType* w) {
  switch (ListenArt) {
  case LISTE_WERTUNG: {
    // The score list needs landscape when refly columns are added or at least two judges put
    // several values into one cell.
    const bool refly =
        w && Z().Optionen.ReflyEinblenden && TReflyForm::GetReflyInWettbewerb(w, w->DurchgangNr);
    return refly || TDataWettbewerbForm::GetAnzahlPunktrichter(w) >= 2 ? 1 : 2;
  }
  case LISTE_DURCHGREFLY:
  case LISTE_START:
    return 2;
  default:
    return 1;
  }
}

int DruckListeErstellen(int ListenArt, std::uint32_t VerteilerMaske, WettbewerbType* w,
                        bool NurJugend) {
  if (!w) {
    ClearDruckSeiten();
    return 0;
  }
  if (ListenArt == LISTE_START) {
    MakePrintAttributesSizeOrientation(w);
    return MakeDruckSeiten(ListenArt, VerteilerMaske, w, NurJugend, w->Orientierung,
                           w->GroesseSchrift);
  }
  w->Scalable = false;
  // Registration and result lists are listed as in round 1. The round is chosen,
  // not set on the competition: building the pages recalculates, and the window
  // redrawn then must still show the round the director is typing in.
  const int auswahl = ListenArt == LISTE_MELDUNG || ListenArt == LISTE_ERGEBNIS ? 1 : DG_AKTUELL;
  return MakeDruckSeiten(ListenArt, VerteilerMaske, w, NurJugend, ListenOrientierung(ListenArt, w),
                         1, auswahl);
}

u16 ZellText(const SeiteTyp& s, const ZeileTyp& z, ListenSpalte Id, int k) {
  WettbewerbType* w = s.Kopf.WettbewerbPtr;
  const TeilnehmerType* t = z.TeilnehmerPtr;
  const DruckSpalte* d = Spalte(Id);
  if (!w || !t || !d || !d->Text) return u16();
  const bool reflyGezeigt =
      (s.Text.TextMode & M(S::ReflyRichterWerte)) || (s.Text.TextMode & M(S::ReflyRohPunkte));
  return d->Text(Zelle{s, z, w, t, k, reflyGezeigt});
}

namespace {

unsigned Satzart(ListenSpalte Id) {
  const DruckSpalte* d = Spalte(Id);
  return d ? d->Art : LINKS;
}

bool Rechtsbuendig(ListenSpalte Id) {
  return Satzart(Id) & RECHTS;
}

// Whether the column's heading also stands over the next column.
bool HatPaar(ListenSpalte Id) {
  const DruckSpalte* d = Spalte(Id);
  return d && d->Paar;
}

// Converts the page's thousandths into pixels of the drawable area.
struct Blatt {
  int Links = 0, Oben = 0, Breite = 1, Hoehe = 1, Dicke = 1, DickeV = 1;
  BlattLayoutTyp L;
  int X(int Spalte) const {
    // Character positions count from 1. With 100 characters per line Zeichenbreite is 10000; on a
    // width of 2000 pixels position 51 lies 50 * 10000 * 2000 / 1000000 = 1000 pixels from the
    // left. The product is formed in 64 bits, as it can exceed an int.
    return Links + static_cast<int>(static_cast<long long>(Spalte - 1) * L.Zeichenbreite * Breite /
                                    1000000);
  }
  int XZeichen(long long Zeichen) const {
    return static_cast<int>(Zeichen * L.Zeichenbreite * Breite / 1000000);
  }
  int Y(int Start, int Zeilenhoehe, int Zeile) const {
    // Start is in thousandths of the height, Zeilenhoehe in millionths, and Zeile counts from 1.
    // Multiplying before dividing keeps the rounding error from growing with the line number.
    return Oben + Start * Hoehe / 1000 +
           static_cast<int>(static_cast<long long>(Zeile - 1) * Zeilenhoehe * Hoehe / 1000000);
  }
  int H(int Zeilenhoehe) const {
    return static_cast<int>(static_cast<long long>(Zeilenhoehe) * Hoehe / 1000000);
  }
};

void TextInZeile(Canvas& c, int x, int y, int Zeilenhoehe, const u16& t) {
  // Centres the text vertically in its line, whatever font height it was shrunk to.
  c.Text(x, y + (Zeilenhoehe - c.TextHoehe(t)) / 2, t, false);
}

// The character grid of the page model is narrower than the real glyphs of the
// font once many columns share a line (a result list of many rounds), so every
// text is measured and fitted into its space instead of running into the next
// column.
enum class Passung {
  Schrumpfen, // smaller font as far as needed; values are never cut
  Kuerzen,    // free text: smaller down to three fifths, then cut with "…"
};

// Texts typed by people, which may be of any length.
bool Freitext(ListenSpalte Id) {
  return Satzart(Id) & FREITEXT;
}

// Values of a round, which repeat once per round or value kind.
bool Rundenwert(ListenSpalte Id) {
  return Satzart(Id) & RUNDENWERT;
}

struct Eingepasst {
  SchriftTyp Schrift;
  u16 Text;
  int Breite = 0;
};

// Fits a text into Platz pixels; the canvas holds font f on entry and the
// returned font on exit.
Eingepasst Einpassen(Canvas& c, const SchriftTyp& f, const u16& t, int Platz, Passung p) {
  Eingepasst e{f, t, t.empty() ? 0 : c.TextBreite(t)};
  // A text that fits leaves the canvas font unchanged. Beyond this point the width is above zero
  // whenever the loop runs, so its division is defined.
  if (e.Breite <= Platz) return e;
  Platz = std::max(0, Platz);
  // A font of height 20 goes down to 12 for free text and to 1 for values.
  const int kleinste = p == Passung::Kuerzen ? std::max(1, f.Hoehe * 3 / 5) : 1;
  // A text 300 pixels wide at height 20 with 200 pixels of space is tried at height 13. The clamp
  // lowers the height by at least one each time, so the loop ends even if the width does not
  // shrink.
  while (e.Breite > Platz && e.Schrift.Hoehe > kleinste) {
    // Glyph widths follow the font height nearly in proportion; hinting may
    // need a second step.
    const int h = static_cast<int>(static_cast<long long>(e.Schrift.Hoehe) * Platz / e.Breite);
    e.Schrift.Hoehe = std::clamp(h, kleinste, e.Schrift.Hoehe - 1);
    c.SetSchrift(e.Schrift);
    e.Breite = c.TextBreite(t);
  }
  if (e.Breite <= Platz || p == Passung::Schrumpfen) return e;
  // The longest beginning that fits together with the mark.
  const u16 marke = u"\u2026";
  std::size_t gut = 0, schlecht = t.size();
  // Binary search over the length: gut is the longest beginning known to fit, schlecht the
  // shortest known not to. At the end they lie one apart.
  while (schlecht - gut > 1) {
    const std::size_t m = (gut + schlecht) / 2;
    if (c.TextBreite(t.substr(0, m) + marke) <= Platz)
      gut = m;
    else
      schlecht = m;
  }
  // Never keep half of a surrogate pair.
  if (gut > 0 && t[gut - 1] >= 0xD800 && t[gut - 1] <= 0xDBFF) --gut;
  e.Text = t.substr(0, gut) + marke;
  e.Breite = c.TextBreite(e.Text);
  // Not even the mark has room, so the cell stays empty rather than running into its neighbour.
  if (e.Breite > Platz) e.Text.clear(), e.Breite = 0;
  return e;
}

// A text from x1 that must end before x2, in font f (the canvas's font,
// which it is again afterwards). Answers where the text ends.
int ZeileEinpassen(Canvas& c, const SchriftTyp& f, int x1, int x2, int y, int Zeilenhoehe,
                   const u16& t) {
  const Eingepasst e = Einpassen(c, f, t, x2 - x1, Passung::Kuerzen);
  TextInZeile(c, x1, y, Zeilenhoehe, e.Text);
  // Einpassen may have left a smaller font on the canvas.
  if (!(e.Schrift == f)) c.SetSchrift(f);
  return x1 + e.Breite;
}

void WaagrechtLinie(Canvas& c, int x1, int x2, int y, int Dicke, bool Gepunktet) {
  if (!Gepunktet) {
    c.Linie(x1, y, x2, y);
    return;
  }
  // A dotted line is made of dashes one pen width long, one in every four widths; the last one is
  // cut at x2.
  const int schritt = std::max(1, 4 * Dicke);
  for (int x = x1; x < x2; x += schritt)
    c.Linie(x, y, std::min(x2, x + Dicke), y);
}

} // namespace

void DrawPrintImage(Canvas& c, int Hoehe) {
  Zustand& zs = Z();
  const int orient = zs.DruckSeiten.Orientierung;
  Hoehe = std::max(1, Hoehe);
  const int seitenBreite =
      static_cast<int>(std::lround(std::sqrt(2.0) * Hoehe / (Hochformat(orient) ? 2.0 : 1.0)));
  c.SetPinsel(FARBE_WEISS);
  c.FuelleRechteck(0, 0, seitenBreite, Hoehe);
  if (zs.SeiteNr < 1 || zs.SeiteNr > GetNrOfPrintPages()) return;
  const SeiteTyp& s = *zs.Seiten[static_cast<std::size_t>(zs.SeiteNr - 1)];
  WettbewerbType* w = s.Kopf.WettbewerbPtr;

  Blatt b;
  b.Oben = Hoehe / 29;
  b.Links = seitenBreite / 20;
  b.Breite = std::max(1, seitenBreite - 2 * b.Links);
  b.Hoehe = std::max(1, Hoehe - 2 * b.Oben);
  b.Dicke = std::clamp(b.Breite / 1000, 1, 20);
  b.DickeV = std::clamp(b.Hoehe / 1000, 1, 20);
  b.L = CalcAnzahlZeilen(orient, zs.DruckSeiten.Stil, s);
  const BlattLayoutTyp& L = b.L;

  const FarbeTyp tinte = GetPrintColor();
  SchriftTyp schrift;
  schrift.Hoehe =
      std::max(1, L.ZeichenHoehe * b.Hoehe / 1000 * (zs.DruckSeiten.Stil == 3 ? 6 : 5) / 5);
  schrift.Farbe = tinte;
  c.SetSchrift(schrift);
  c.SetStift(tinte, b.Dicke);
  const int rechts = b.Links + b.Breite;

  // Header.
  const std::uint32_t km = s.Kopf.KopfMode;
  const int hk = b.H(L.ZeilenHoeheKopf);
  int zeile = 1, spalte = 1;
  // Texts of one header line follow each other at least a gap apart; the one
  // placed from the right moves left rather than past the margin, and the
  // texts from the left stop short of it.
  const int luecke = hk;
  int ende = b.Links, grenze = rechts;
  auto yKopf = [&] { return b.Y(0, L.ZeilenHoeheKopf, zeile); };
  auto kopfText = [&](int sp, const u16& t) {
    const int x = ende > b.Links ? std::max(b.X(sp), ende + luecke) : b.X(sp);
    ende = ZeileEinpassen(c, schrift, x, grenze, yKopf(), hk, t);
  };
  auto rechtsText = [&](int sp, const u16& t) {
    const int x = std::max(b.Links, std::min(b.X(sp), rechts - c.TextBreite(t)));
    ZeileEinpassen(c, schrift, x, rechts, yKopf(), hk, t);
    grenze = x - luecke;
  };
  auto naechsteZeile = [&] {
    ++zeile, spalte = 1;
    ende = b.Links, grenze = rechts;
  };
  if (w && (km & 0x40)) {
    kopfText(1, w->Name);
    naechsteZeile();
  }
  if (w && (km & 0x20)) rechtsText(L.ZeichenProZeile - 10, L_CALEND_GetDateString(&w->Datum));
  if (w && (km & 0x10)) {
    kopfText(spalte, w->ByNummer);
    spalte += 14;
  }
  if (w && (km & 0x80)) {
    const u16 n = Regel(w) ? Regel(w)->Name : u16();
    kopfText(spalte, n);
    spalte += static_cast<int>(n.size()) + 4;
  }
  if (w && (km & 0x200000)) {
    kopfText(spalte, u"   es wurden " + Zahl(TCalcWertungForm::AnzahlGewerteteVorrunden(w)) +
                         u" von " + Zahl(w->AnzVorrundenGeflogen) + u" " +
                         (IstGesamtwertung(w) ? u"Teilwettbewerben" : u"Vorrunden") + u" gewertet");
    spalte += 14;
  }
  if (km & 0xB0) naechsteZeile();
  if (km & 0x100000) {
    const int y = yKopf() + hk / 2;
    c.Linie(b.Links, y, rechts, y);
    naechsteZeile();
  }
  if (km & 0x2)
    rechtsText(L.ZeichenProZeile - 20,
               TDataWettbewerbForm::GetDurchgangBezeichner(w, SeitenDurchgang(s), false, true));
  if (km & 0x1) kopfText(spalte, s.Kopf.Verteiler);
  if (km & 0x3) naechsteZeile();
  if (km & 0x8) {
    kopfText(spalte, s.Kopf.ListentypStr);
    spalte += static_cast<int>(s.Kopf.ListentypStr.size()) + 4;
  }
  if (km & 0x4) kopfText(spalte, u"Seite " + s.Kopf.SeiteStr);

  // Lines. The cell texts are made once: they size the table's font first.
  const auto spalten = GetSpalten(s);
  const int ht = b.H(L.ZeilenHoeheText);
  const bool farbe = zs.Optionen.FarbDruck == FARBDRUCK_EIN;
  const int kanaeleMax = TDataKanalForm::GetKanaeleMax(w);
  std::vector<int> xs(spalten.size() + 1);
  {
    int sp = 1;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
      xs[i] = b.X(sp);
      sp += spalten[i].Breite;
    }
    xs[spalten.size()] = b.X(sp);
  }
  std::vector<std::vector<u16>> zellen(s.Text.Zeilen.size());
  // One font for the round values and one for the other columns, each small
  // enough for every value it shows: many rounds shrink their figures, not the
  // names, places and totals a reader looks for. Only free texts may still
  // shrink or be cut on their own.
  SchriftTyp tabelle = schrift, runden = schrift;
  {
    double faktor[2] = {1.0, 1.0};
    for (std::size_t zi = 0; zi < s.Text.Zeilen.size(); ++zi) {
      const ZeileTyp& z = s.Text.Zeilen[zi];
      if (z.ZeilenNr == 0) continue;
      zellen[zi].reserve(spalten.size());
      for (std::size_t i = 0; i < spalten.size(); ++i) {
        zellen[zi].push_back(ZellText(s, z, spalten[i].Spalte, spalten[i].Wiederholung));
        const u16& t = zellen[zi].back();
        if (t.empty() || Freitext(spalten[i].Spalte)) continue;
        const int breite = c.TextBreite(t);
        const int platz = std::max(1, xs[i + 1] - xs[i] - 4 * b.Dicke);
        double& f = faktor[Rundenwert(spalten[i].Spalte) ? 1 : 0];
        if (breite > platz) f = std::min(f, static_cast<double>(platz) / breite);
      }
    }
    tabelle.Hoehe = std::max(1, static_cast<int>(schrift.Hoehe * faktor[0]));
    runden.Hoehe = std::max(1, static_cast<int>(schrift.Hoehe * faktor[1]));
  }
  // The canvas's font, so that it changes only when a cell needs another.
  SchriftTyp aktuell = schrift;
  auto setze = [&](const SchriftTyp& f) {
    if (f == aktuell) return;
    c.SetSchrift(f);
    aktuell = f;
  };
  int hoechsteZeile = 0;
  for (std::size_t zi = 0; zi < s.Text.Zeilen.size(); ++zi) {
    const ZeileTyp& z = s.Text.Zeilen[zi];
    const int r = z.ZeilenNr + 1;
    hoechsteZeile = std::max(hoechsteZeile, r);
    const int y = b.Y(L.yPixText, L.ZeilenHoeheText, r);
    int sp = 1;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
      const SpaltenEintrag& e = spalten[i];
      const int x1 = xs[i], x2 = xs[i + 1];
      if (z.ZeilenNr == 0) {
        // A round's name heads its raw points and points together.
        const bool paar = HatPaar(e.Spalte) && i + 1 < spalten.size() &&
                          spalten[i + 1].Spalte == *Spalte(e.Spalte)->Paar &&
                          spalten[i + 1].Ueberschrift.empty();
        const int ende = paar ? xs[i + 2] : x2;
        setze(schrift);
        const Eingepasst k =
            Einpassen(c, schrift, e.Ueberschrift, ende - x1 - 2 * b.Dicke, Passung::Schrumpfen);
        aktuell = k.Schrift;
        TextInZeile(c, x1 + b.Dicke, y, ht, k.Text);
      } else {
        const TeilnehmerType* t = z.TeilnehmerPtr;
        const bool grau = e.Spalte == S::Kanal && t && t->Kanal[1] != KANAL_2G4 &&
                          e.Wiederholung != t->KanalAktiv;
        c.SetPinsel(grau ? FARBE_HELLGRAU : FARBE_WEISS);
        c.FuelleRechteck(x1 + b.Dicke, y + b.DickeV, x2, y + ht);
        const u16& text = zellen[zi][i];
        SchriftTyp f = Rundenwert(e.Spalte) ? runden : tabelle;
        if (farbe && t && e.Spalte == S::Kanal && kanaeleMax > 2 && !text.empty()) {
          int anzahl = 0;
          for (const KanalListeType& k : w->KanalRootPtr)
            if (k.Kanal == t->Kanal[e.Wiederholung]) anzahl = k.Anzahl;
          if (anzahl >= 1 && anzahl <= 1) f.Fett = true, f.Farbe = FARBE_GRUEN;
          if (anzahl == kanaeleMax) f.Fett = true, f.Farbe = FARBE_ROT;
        }
        if (farbe && t && e.Spalte == S::AktiverKanal)
          if (const DoppelBelegungType* d =
                  TDataKanalForm::GetDoppelBelegung(w, t, z.DurchgangNr)) {
            if (d->Kanal)
              f.Fett = true, f.Farbe = FARBE_ROT;
            else if (d->KanalNextGruppe && z.DurchgangNr <= w->AnzVorrunden)
              f.Fett = true, f.Farbe = FARBE_BLAU;
          }
        setze(f);
        const Eingepasst k = Einpassen(c, f, text, x2 - x1 - 4 * b.Dicke,
                                       Freitext(e.Spalte) ? Passung::Kuerzen : Passung::Schrumpfen);
        aktuell = k.Schrift;
        const int xt = Rechtsbuendig(e.Spalte) ? x2 - b.Dicke * 2 - k.Breite : x1 + b.Dicke * 2;
        TextInZeile(c, xt, y, ht, k.Text);
      }
      sp += e.Breite;
      if (!(z.ZeilenMode & 0x1) && !HatPaar(e.Spalte)) c.Linie(x2, y, x2, y + ht);
    }
    const int xe = b.X(sp);
    if (!(z.ZeilenMode & 0x1)) c.Linie(b.X(1), y, b.X(1), y + ht);
    auto waagrecht = [&](int yy, std::uint32_t voll, std::uint32_t punkt, std::uint32_t gruppe) {
      if (z.ZeilenMode & voll) WaagrechtLinie(c, b.X(1), xe, yy, b.Dicke, false);
      if (z.ZeilenMode & punkt) WaagrechtLinie(c, b.X(1), xe, yy, b.Dicke, true);
      if (z.ZeilenMode & gruppe) {
        c.SetStift(tinte, b.DickeV * 2);
        WaagrechtLinie(c, b.X(0), b.X(sp + 1), yy, b.Dicke, false);
        c.SetStift(tinte, b.Dicke);
      }
    };
    waagrecht(y, 0x100, 0x200, 0x400);
    waagrecht(y + ht, 0x10000, 0x20000, 0x40000);
  }
  setze(schrift);

  // Signature block.
  if ((s.Text.TextMode & TEXTMODE_UNTERSCHRIFT) && w) {
    int anzahl = 0;
    for (const u16& u : s.Text.Unterschrift)
      if (!u.empty()) ++anzahl;
    const int m = hoechsteZeile;
    int unterschriftZeile = m + 6;
    if (anzahl > 2) {
      u16 richter = u"Punktrichter: ";
      for (int i = 3; i <= 12; ++i) {
        if (s.Text.Unterschrift[i].empty()) continue;
        if (i > 3) richter += u", ";
        richter += L_STR_SearchAndReplace(s.Text.Unterschrift[i], u"_", u" ");
      }
      ZeileEinpassen(c, schrift, b.X(1), rechts, b.Y(L.yPixText, L.ZeilenHoeheText, m + 6), ht,
                     richter);
      unterschriftZeile = m + 4;
    }
    const int halb = L.ZeichenProZeile / 2;
    const int yu = b.Y(L.yPixText, L.ZeilenHoeheText, unterschriftZeile);
    for (int i = 1; i <= 2; ++i) {
      const int sp = i == 1 ? 1 : halb;
      c.Linie(b.X(sp), yu, b.X(sp) + b.XZeichen(halb - 20), yu);
      ZeileEinpassen(c, schrift, b.X(sp), i == 1 ? b.X(halb) - 2 * hk : rechts, yu, ht,
                     s.Text.Unterschrift[i]);
    }
  }

  // Footer.
  if (s.Fuss.FussMode & 2) {
    const int y = b.Y(L.yPixFuss, L.ZeilenHoeheFuss, 1);
    c.Linie(b.Links, y, rechts, y);
    ZeileEinpassen(c, schrift, b.X(1), rechts, y, b.H(L.ZeilenHoeheFuss), s.Fuss.Fussnote);
  }

  // Watermark: 70 points measured on the physical sheet (A4: 842 or 595 points high).
  if ((km & 0xC00000) && w) {
    SchriftTyp wz = schrift;
    wz.Kursiv = true;
    wz.Fett = false;
    wz.Farbe = (km & 0x400000) ? FARBE_ROT : FARBE_GRUEN;
    wz.Hoehe = std::max(1, 70 * Hoehe / (Hochformat(orient) ? 842 : 595));
    c.SetSchrift(wz);
    const u16 t = L_STR_Unblank(
        TDataWettbewerbForm::GetDurchgangBezeichner(w, SeitenDurchgang(s), true, true));
    c.Text((seitenBreite - c.TextBreite(t)) / 2, Hoehe / 100, t, false);
    c.SetSchrift(schrift);
  }
}

} // namespace Druck
