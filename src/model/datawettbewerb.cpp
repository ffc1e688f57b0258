#include "model/datawettbewerb.h"

#include <algorithm>
#include <climits>
#include <set>

#include "foundation/l_calend.h"
#include "model/datateilnehmer.h"
#include "model/durchgangstatus.h"
#include "model/regel.h"

namespace TDataWettbewerbForm {

WettbewerbListe WettbewerbRootPtr;

namespace {

// Round counts come from files; arithmetic on them must not overflow.
int Begrenzt(long long Wert) {
  return static_cast<int>(std::clamp<long long>(Wert, INT_MIN, INT_MAX));
}

} // namespace

WettbewerbType* GetAktWettPtr() {
  return WettbewerbRootPtr.get();
}
WettbewerbListe* GetAktWettPtrPtr() {
  return &WettbewerbRootPtr;
}

void Init(WettbewerbListe& RootPtr) {
  RootPtr.clear();
}
void Done(WettbewerbListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<WettbewerbType> WettbewerbNew() {
  auto w = std::make_unique<WettbewerbType>();
  WettbewerbClear(w.get());
  return w;
}

void WettbewerbClear(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  const int geflogen = w.AnzVorrundenGeflogen;
  static_cast<WettbewerbEinstellungen&>(w) = WettbewerbEinstellungen{};
  w.AnzVorrundenGeflogen = geflogen;
  // Order views and groups go first: they point into the owning lists.
  w.DoppelBelegungRootPtr.clear();
  w.BelegungRootPtr.clear();
  w.KanalRootPtr.clear();
  w.VereinRootPtr.clear();
  w.TeilnehmerMeldgNrRootPtr.clear();
  w.TeilnehmerStartNrRootPtr.clear();
  w.TeilnehmerNameRootPtr.clear();
  w.TeilnehmerPlatzRootPtr.clear();
  w.TeilnehmerTeamRootPtr.clear();
  w.StammDatenNameRootPtr.clear();
  w.DurchgangRootPtr.clear();
  w.TeilnehmerRootPtr.clear();
  w.StammDatenRootPtr.clear();
  w.WertungRootPtr.clear();
  w.MannschaftRootPtr.clear();
  w.RegelPtr.reset();
}

void WettbewerbCopy(WettbewerbType* WettbewerbDestPtr, const WettbewerbType* WettbewerbSourcePtr) {
  if (!WettbewerbDestPtr || !WettbewerbSourcePtr) return;
  static_cast<WettbewerbEinstellungen&>(*WettbewerbDestPtr) = *WettbewerbSourcePtr;
}

WettbewerbType* GetPtr(WettbewerbListe& RootPtr, bool FlagNewAndCreate) {
  if (RootPtr.empty() && FlagNewAndCreate) RootPtr.push_front(WettbewerbNew());
  return RootPtr.get();
}

int GetAnzahlPunktrichter(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !WettbewerbPtr->RegelPtr) return 1;
  if (WettbewerbPtr->RegelPtr->AnzPunktrichter != 0)
    return WettbewerbPtr->RegelPtr->AnzPunktrichter;
  return WettbewerbPtr->AnzPunktrichter;
}

int CountAnzahlVereine(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 0;
  std::set<u16> vereine;
  // A pilot without a club adds no club.
  for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    if (u16 v = L_STR_Unblank(L_STR_Upcase(t.Verein)); !v.empty()) vereine.insert(std::move(v));
  return static_cast<int>(vereine.size());
}

int CalcAnzahlGruppen(int AnzTeilnehmer, int GruppenGroesse) {
  if (GruppenGroesse <= 0) GruppenGroesse = 1;
  if (AnzTeilnehmer <= 0) return AnzTeilnehmer / GruppenGroesse;
  return Begrenzt((static_cast<long long>(AnzTeilnehmer) + GruppenGroesse - 1) / GruppenGroesse);
}

int GetAnzahlGruppen(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return -1;
  return CalcAnzahlGruppen(TDataTeilnehmerForm::GetAnzTeilnehmer(WettbewerbPtr->TeilnehmerRootPtr),
                           WettbewerbPtr->AnzTeilnGruppe);
}

int GetExportPunkteIndex() {
  const WettbewerbType* w = GetAktWettPtr();
  return w && w->BonusTeilnehmer ? EXPORTPUNKTE_TEILNEHMERZAHL : EXPORTPUNKTE_KLASSISCH;
}

int DurchgangIstFlyOff(const WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return 0;
  const long long n = static_cast<long long>(DurchgangNr) - WettbewerbPtr->AnzVorrunden;
  return n >= 0 && n <= WettbewerbPtr->AnzSeniorenFlyOff ? static_cast<int>(n) : 0;
}

int DurchgangIstFlyOffJugend(const WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return 0;
  const long long n = static_cast<long long>(DurchgangNr) - WettbewerbPtr->AnzVorrunden -
                      WettbewerbPtr->AnzSeniorenFlyOff;
  return n >= 0 ? Begrenzt(n) : 0;
}

u16 GetDurchgangBezeichnerDirekt(int AnzahlVorrunden, int AnzahlFlyOff, int AnzahlJugFlyOff,
                                 int DurchgangNr, bool Kurzform) {
  const long long v = AnzahlVorrunden < 1 ? 1 : AnzahlVorrunden;
  const long long f = AnzahlFlyOff < 0 ? 0 : AnzahlFlyOff;
  const long long j = AnzahlJugFlyOff < 0 ? 0 : AnzahlJugFlyOff;
  const long long n = DurchgangNr;
  u16 text = StrInt(DurchgangNr) + (Kurzform ? u"" : u". Vorrunde");
  // Rounds beyond the configured ones keep the plain round number.
  if (n > v + f + j) return text;
  if (n > v) text = StrInt(Begrenzt(n - v)) + (Kurzform ? u"FO" : u". Fly-Off");
  if (n > v + f && j > 0) {
    if (j == 1)
      text = Kurzform ? u"jFO" : u"jug. Fly-Off";
    else
      text = StrInt(Begrenzt(n - v - f)) + (Kurzform ? u"jFO" : u". jug. Fly-Off");
  }
  return text;
}

u16 GetDurchgangBezeichner(const WettbewerbType* WettbewerbPtr, int DurchgangNr, bool Kurzform,
                           bool AliasErlaubt) {
  if (!WettbewerbPtr) return u16();
  const WettbewerbType& w = *WettbewerbPtr;
  if (AliasErlaubt && !Kurzform && w.DurchgangAlias.InBereich(DurchgangNr) &&
      !w.DurchgangAlias[DurchgangNr].empty())
    return w.DurchgangAlias[DurchgangNr];
  const long long jugend =
      static_cast<long long>(w.AnzDurchgaenge) - w.AnzVorrunden - w.AnzSeniorenFlyOff;
  return GetDurchgangBezeichnerDirekt(w.AnzVorrunden, w.AnzSeniorenFlyOff, Begrenzt(jugend),
                                      DurchgangNr, Kurzform);
}

namespace {

// Split so that "??/" is not read as a trigraph.
constexpr std::u16string_view BY_PLATZHALTER = u"BY ?"
                                               u"?/";

} // namespace

u16 ByNummerVorgabe(const DateRec& Datum) {
  return u16(BY_PLATZHALTER) + L_CALEND_GetYearStr(&Datum);
}

u16 ByNummerZumDatum(const u16& ByNummer, const DateRec& Datum) {
  const u16 n = L_STR_Unblank(ByNummer);
  if (!n.starts_with(BY_PLATZHALTER)) return ByNummer;
  const u16 jahr = n.substr(BY_PLATZHALTER.size());
  if (jahr.size() > 4 ||
      !std::all_of(jahr.begin(), jahr.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return ByNummer;
  return ByNummerVorgabe(Datum);
}

u16 GetDefaultWettbewerbsFileName(const WettbewerbType* WettbewerbPtr) {
  u16 name = WettbewerbPtr ? WettbewerbPtr->Name : u16();
  for (char16_t c : u16(u"+-!?<>=^#€@*/()[]&%$§;:,"))
    std::replace(name.begin(), name.end(), c, u' ');
  name = L_STR_Unblank(name);
  std::replace(name.begin(), name.end(), u' ', u'_');
  for (std::size_t p; (p = name.find(u"__")) != u16::npos;)
    name.erase(p, 1);
  return name.empty() ? u16(u"wettbewerb") : name;
}

void InitWettbewerbsStatus(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbPtr->Status = 0;
  WettbewerbPtr->Warnstufe = 0;
}

int CheckWettbewerbsStatus(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 0;
  WettbewerbType& w = *WettbewerbPtr;
  auto anheben = [&w](int Stufe) {
    if (Stufe > w.Status) w.Status = Stufe;
  };
  anheben(10);
  if (!w.Name.empty() || w.RegelPtr) anheben(20);
  if (!w.TeilnehmerRootPtr.empty()) anheben(30);
  if (!w.MannschaftRootPtr.empty()) anheben(40);
  if (TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(&w) != 0) anheben(70);
  if (!w.WettbewerbFileNamen[1].empty()) anheben(90);
  return w.Status;
}

} // namespace TDataWettbewerbForm
