/*
 * Finds the competition rule that best fits a name, copies it into a competition and carries its
 * defaults over, and also builds the heading lines of printed lists from a rule. Selection is by
 * points: a scoring function rates one entry of RegelListe() against the name and year, a choosing
 * function keeps the best entry's number, and a loader copies that entry. Callers get copies, held
 * in a working list or in the competition's RegelPtr, so changing them leaves RegelListe() alone.
 * Loading by name only sets the rule, whereas ReplaceRuleByName also writes the rule's options,
 * parameters and round counts into the competition.
 */
#include "model/regel.h"

#include "foundation/platform.h"
#include "model/wettbewerb.h"

#include <algorithm>
#include <string>

namespace {

constexpr char16_t ZELLTRENNER = u'\u00B3';

// The edition year and the class part of a rule name: the number after the
// first "B-Mod" and the upper-cased text before it (the whole name without
// "B-Mod", year 0).
struct NamensTeile {
  // Blanks go through L_STR_Unblank, but the case is kept, because RegelLoadPunkte rates an exact
  // match above one that differs only in case.
  u16 Name;
  u16 Klasse;
  int Jahr = 0;
};

NamensTeile Zerlege(const u16& roh) {
  NamensTeile t;
  t.Name = L_STR_Unblank(roh);
  // The search is case-sensitive and runs before upper-casing, so a name spelled "b-mod" counts as
  // having no year and its whole text becomes the class.
  const std::size_t pos = t.Name.find(u"B-Mod");
  if (pos == u16::npos) {
    t.Klasse = L_STR_Upcase(t.Name);
  } else {
    t.Klasse = L_STR_Upcase(t.Name.substr(0, pos));
    // The 5 skips the length of "B-Mod": "F3JB-Mod2012" gives class "F3J" and the year text
    // "2012".
    t.Jahr = L_STR_CnvStrToInteger(t.Name.substr(pos + 5));
  }
  return t;
}

// Widening char by char is enough, since std::to_string yields only ASCII digits and a minus sign.
u16 Dezimal(long long zahl) {
  const std::string s = std::to_string(zahl);
  return u16(s.begin(), s.end());
}

} // namespace

// --- TDataRegelForm -------------------------------------------------------------

namespace TDataRegelForm {

void Init(RegelArbeitsListe& RootPtr) {
  RootPtr.clear();
}

void Done(RegelArbeitsListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<RegelType> RegelNew() {
  return std::make_unique<RegelType>();
}

void RegelClear(RegelType* RegelPtr) {
  if (!RegelPtr) return;
  // Assigning through the base part resets the rule's data but leaves what RegelType itself adds,
  // so a rule in a list stays linked.
  static_cast<RegelDaten&>(*RegelPtr) = RegelDaten{};
}

void RegelCopy(RegelType* RegelDestPtr, const RegelType* RegelSrcPtr) {
  if (!RegelDestPtr || !RegelSrcPtr || RegelDestPtr == RegelSrcPtr) return;
  *RegelDestPtr = *RegelSrcPtr;
}

void RegelDelete(RegelArbeitsListe& RootPtr, const RegelType* RegelPtr) {
  RootPtr.erase(RegelPtr);
}

// Walks from the head, so with duplicate numbers the one nearest the front is returned. The list
// keeps ownership of the result, including a newly created rule that holds nothing but its number.
RegelType* GetPtr(RegelArbeitsListe& RootPtr, int RegelNr, bool FlagNewAndCreate) {
  for (RegelType& r : RootPtr)
    if (r.EdvNr == RegelNr) return &r;
  if (!FlagNewAndCreate) return nullptr;
  std::unique_ptr<RegelType> neu = RegelNew();
  neu->EdvNr = RegelNr;
  return RootPtr.push_front(std::move(neu));
}

int GetRegelParameterAnzahl(const RegelType* RegelPtr, int ParameterArt) {
  if (!RegelPtr) return 0;
  if (ParameterArt == 1) return RegelPtr->ParameterPunktr.Anzahl;
  if (ParameterArt == 2) return RegelPtr->ParameterDurchg.Anzahl;
  return 0;
}

// One running index covers two tables: the judge labels come first, and MAX_REGEL_PUNKTR_WERTE + 1
// is the first round label. The limits are the table sizes, not the Anzahl in use, so an unused
// slot answers with whatever text it holds.
u16 GetRegelBezeichnerStr(const RegelType* RegelPtr, int DurchgangIndex) {
  if (!RegelPtr) return u16();
  if (DurchgangIndex >= 1 && DurchgangIndex <= MAX_REGEL_PUNKTR_WERTE)
    return RegelPtr->ParameterPunktr.Bezeichner[DurchgangIndex];
  const int k = DurchgangIndex - MAX_REGEL_PUNKTR_WERTE;
  if (k >= 1 && k <= MAX_REGEL_DURCHG_WERTE) return RegelPtr->ParameterDurchg.Bezeichner[k];
  return u16();
}

int GetListTyp(int VerteilerArt) {
  return VerteilerArt >= 1 && VerteilerArt <= 6 ? VerteilerArt : LISTSTR_BLANKO;
}

u16 GetListStr(int MaxBreite, int ListenStrTyp, int AnzahlDurchgaenge, const RegelType* RegelPtr) {
  // Indexed directly by the LISTSTR_ code, so the order here must follow those values from
  // LISTSTR_BLANKO to LISTSTR_ZEITNEHMER.
  static const u16 KENNUNG[] = {
      u"UEBERSCHRIFT_BLANKO:",
      u"UEBERSCHRIFT_AUSHANG:",
      u"UEBERSCHRIFT_WETTBEWERBSLEITER:",
      u"UEBERSCHRIFT_STARTSTELLE:",
      u"UEBERSCHRIFT_SENDERAUSGABE:",
      u"UEBERSCHRIFT_PUNKTRICHTER:",
      u"UEBERSCHRIFT_ZEITNEHMER:",
  };
  const std::size_t breite = static_cast<std::size_t>(std::max(0, MaxBreite));

  u16 zeile;
  switch (ListenStrTyp) {
  case LISTSTR_BLANKO:
  case LISTSTR_AUSHANG:
  case LISTSTR_ZEITNEHMER:
    zeile.assign(breite, u' ');
    break;
  case LISTSTR_WETTBEWERBSLEITER:
  case LISTSTR_STARTSTELLE:
  case LISTSTR_SENDERAUSGABE:
  case LISTSTR_PUNKTRICHTER:
    if (AnzahlDurchgaenge > 0) {
      const int n = AnzahlDurchgaenge;
      // Takes the n - 1 separators off the width before dividing: width 20 with 3 rounds gives (20
      // - 3 + 1) / 3 = 6, and 3 * 6 + 2 fills the 20. A remainder is padded with blanks on the
      // right later; too many rounds for the width give empty cells.
      const std::size_t w = static_cast<std::size_t>(std::max(0, (MaxBreite - n + 1) / n));
      for (int k = 1; k <= n; ++k) {
        u16 zelle =
            Dezimal(k) + (ListenStrTyp == LISTSTR_PUNKTRICHTER ? u16(u". Durchgang") : u16(u". "));
        // Grows by two characters a turn and may overshoot by one, which the substr below cuts off
        // on the right: "1. " with w = 6 grows to 7 and is cut to 6. A heading longer than w is
        // shortened the same way.
        while (zelle.size() < w)
          zelle = u' ' + zelle + u' ';
        if (k > 1) zeile += ZELLTRENNER;
        zeile += zelle.substr(0, w);
      }
    }
    break;
  default:
    break;
  }

  // The range check protects the KENNUNG index. GetContentOfRegelDat knows only the judge and
  // timekeeper headings among these, so the other list types get an empty answer.
  if (ListenStrTyp >= LISTSTR_BLANKO && ListenStrTyp <= LISTSTR_ZEITNEHMER) {
    // A rule set without its own text for this list keeps the default line.
    const u16 eigen =
        L_STR_GetStrBetweenInvertedKomma(GetContentOfRegelDat(KENNUNG[ListenStrTyp], RegelPtr));
    if (!eigen.empty()) zeile = eigen;
  }

  // Padding and then resizing brings a short or long line to exactly the requested width, which
  // matters for a rule's own text of arbitrary length.
  if (zeile.size() < breite) zeile.append(breite - zeile.size(), u' ');
  zeile.resize(breite);

  // An empty middle cell is dropped, so the list divides its width among the
  // cells that carry a heading.
  const u16 leereZelle = ZELLTRENNER + u16(23, u' ') + ZELLTRENNER;
  // Only the first empty cell of exactly 23 blanks is removed. Its 25 characters shrink to one
  // separator, so the result is then 24 shorter than MaxBreite, for example 56 instead of 80.
  const std::size_t pos = zeile.find(leereZelle);
  if (pos != u16::npos)
    zeile = zeile.substr(0, pos) + ZELLTRENNER + zeile.substr(pos + leereZelle.size());
  return zeile;
}

u16 GetContentOfRegelDat(const u16& Kennung, const RegelType* RegelPtr) {
  if (!RegelPtr) return u16();
  const u16* text = nullptr;
  if (Kennung == u"UEBERSCHRIFT_PUNKTRICHTER:")
    text = &RegelPtr->UeberschrPunktr;
  else if (Kennung == u"UEBERSCHRIFT_ZEITNEHMER:")
    text = &RegelPtr->UeberschrZeitn;
  else if (Kennung == u"TRENNLINIE_PUNKTRICHTER:")
    text = &RegelPtr->TrennliniePunktr;
  else if (Kennung == u"TRENNLINIE_ZEITNEHMER:")
    text = &RegelPtr->TrennlinieZeitn;
  else if (Kennung == u"TEILNEHMER_PUNKTRICHTER:")
    text = &RegelPtr->TeilnehmerPunktr;
  else if (Kennung == u"TEILNEHMER_ZEITNEHMER:")
    text = &RegelPtr->TeilnehmerZeitn;
  if (!text) return u16();
  // The apostrophes are what GetListStr strips again. A known identifier with empty text therefore
  // returns two apostrophes, while an unknown one returns an empty string.
  return u'\'' + *text + u'\'';
}

} // namespace TDataRegelForm

// --- TLoadRegelForm -------------------------------------------------------------

namespace TLoadRegelForm {

// Each copy goes to the front, so entries 1, 2, 3 end up as 3, 2, 1. Rules already in the list
// stay behind the new ones.
void RegelListToHeap(RegelArbeitsListe& RegelRootPtr) {
  for (const RegelType& eintrag : RegelListe()) {
    std::unique_ptr<RegelType> neu = TDataRegelForm::RegelNew();
    TDataRegelForm::RegelCopy(neu.get(), &eintrag);
    RegelRootPtr.push_front(std::move(neu));
  }
}

void RegelListFromHeap(RegelArbeitsListe& RegelRootPtr, const RegelType* RegelExceptPtr) {
  // The rule to keep must leave the list before clear(), which would destroy it. With null or a
  // rule from elsewhere nothing is unlinked and the list ends up empty.
  std::unique_ptr<RegelType> bleibt = RegelRootPtr.unlink(RegelExceptPtr);
  RegelRootPtr.clear();
  if (bleibt) RegelRootPtr.push_front(std::move(bleibt));
}

long long RegelLoadPunkte(const u16& RegelnameStr, int Jahr, const RegelType& Eintrag) {
  const NamensTeile n = Zerlege(RegelnameStr);
  const NamensTeile m = Zerlege(Eintrag.Name);
  const long long J = n.Jahr, G = m.Jahr, Y = Jahr;
  if (m.Name == n.Name) return 1000;
  if (L_STR_Upcase(m.Name) == L_STR_Upcase(n.Name)) return 900;
  if (m.Klasse == n.Klasse) {
    // With J = 2010 and G = 2005, a competition in 2007 scores 800 - 5 = 795, but one in 2003,
    // before that edition, scores 700 - 5 = 695. Among earlier editions the one closest to the
    // named year wins.
    if (G < J && Y >= G) return 800 - (J - G);
    if (G < J) return 700 - (J - G);
    if (G > J) return 600 + (G - J);
    return 500;
  }
  // The range test must come first, as it guards the index into RegelEdvListe. The name is
  // upper-cased for the search, so only upper-case list texts can match.
  if (Eintrag.EdvNr >= 1 && Eintrag.EdvNr <= ANZAHL_REGEL_EDV &&
      L_STR_Upcase(n.Name).find(RegelEdvListe[Eintrag.EdvNr]) != u16::npos)
    return 400;
  return 0;
}

RegelWahl RegelLoadWahl(const u16& RegelnameStr, int Jahr) {
  // The working list runs from the last entry to the first; among equal
  // scores the first one met stays.
  const std::vector<RegelType>& liste = RegelListe();
  RegelWahl beste;
  // Nr counts from 1, leaving 0 for "nothing found"; hence the nr - 1 on access.
  for (int nr = static_cast<int>(liste.size()); nr >= 1; --nr) {
    const long long punkte = RegelLoadPunkte(RegelnameStr, Jahr, liste[nr - 1]);
    if (punkte > beste.Punkte) beste = {nr, punkte};
  }
  return beste;
}

// Never returns null: an unknown name yields a default rule carrying just that name, plus a
// warning to the user. Without a date the year is 0.
std::unique_ptr<RegelType> RegelLoadName(const u16& RegelnameStr, const DateRec* DatumPtr) {
  const RegelWahl wahl = RegelLoadWahl(RegelnameStr, DatumPtr ? DatumPtr->Year : 0);
  std::unique_ptr<RegelType> regel = TDataRegelForm::RegelNew();
  if (wahl.Nr > 0) {
    TDataRegelForm::RegelCopy(regel.get(), &RegelListe()[wahl.Nr - 1]);
    return regel;
  }
  regel->Name = RegelnameStr;
  platform::GetMessages().Warning(u"Wettbewerbsregel",
                                  u"In der Wettbewerbsdatei referenzierte Wettbewerbsregel \"" +
                                      RegelnameStr + u"\" ist unbekannt!");
  return regel;
}

long long ReplaceRuleByNamePunkte(const u16& RuleNameStr, int Jahr, const RegelType& Eintrag) {
  if (!Eintrag.Aktiv) return 0;
  const u16 n = L_STR_Upcase(L_STR_Unblank(RuleNameStr));
  // An empty class name says nothing about the class; it must not pick one.
  if (n.empty()) return 0;
  const u16 m = L_STR_Unblank(L_STR_Upcase(Eintrag.Name));
  if (m.find(n) == u16::npos) return 0;
  long long punkte = m == n ? 300 : 100;
  // Adds a bonus for each year from Jahr back to Jahr - 20 found in the name: "F3J2010" searched
  // as "F3J" in 2012 scores 100 + 98 = 198. Later or older editions get no bonus but still count
  // as matches.
  for (int i = 0; i <= 20; ++i)
    if (Eintrag.Name.find(Dezimal(static_cast<long long>(Jahr) - i)) != u16::npos)
      punkte += 100 - i;
  return punkte;
}

RegelWahl ReplaceRuleByNameWahl(const u16& RuleNameStr, int Jahr) {
  const std::vector<RegelType>& liste = RegelListe();
  // Starting at 1 point keeps entries that score 0 from winning; a real match scores at least 100.
  // The placeholder point is reset below when nothing matched.
  RegelWahl beste{0, 1};
  for (int nr = static_cast<int>(liste.size()); nr >= 1; --nr) {
    const long long punkte = ReplaceRuleByNamePunkte(RuleNameStr, Jahr, liste[nr - 1]);
    if (punkte > beste.Punkte) beste = {nr, punkte};
  }
  if (beste.Nr == 0) beste.Punkte = 0;
  return beste;
}

RegelType* RegelLoad(WettbewerbType* WettbewerbPtr, const u16& RegelnameStr,
                     const DateRec* DatumPtr) {
  if (!WettbewerbPtr) return nullptr;
  // The competition owns the rule and the returned pointer is only borrowed. Options and
  // parameters of the competition are not touched here.
  WettbewerbPtr->RegelPtr = RegelLoadName(RegelnameStr, DatumPtr);
  return WettbewerbPtr->RegelPtr.get();
}

bool ReplaceRuleByName(WettbewerbType* WettPtr, const u16& RuleNameStr) {
  if (!WettPtr) return false;
  // The year comes from the clock, not from the competition's date. Without a match the function
  // returns before anything in the competition has changed.
  const RegelWahl wahl = ReplaceRuleByNameWahl(RuleNameStr, platform::GetClock().Now().Year);
  if (wahl.Nr == 0) return false;
  if (!WettPtr->RegelPtr) WettPtr->RegelPtr = TDataRegelForm::RegelNew();
  // Copies into the existing rule object, so its address stays valid for those who hold it.
  TDataRegelForm::RegelCopy(WettPtr->RegelPtr.get(), &RegelListe()[wahl.Nr - 1]);
  RegelOptionenUebernehmen(WettPtr, WettPtr->RegelPtr.get());
  // Both calls write Gruppenstart, so the later one decides its final value.
  DatenRegelToWettbewerb(WettPtr, WettPtr->RegelPtr.get());
  return true;
}

void RegelOptionenUebernehmen(WettbewerbType* WettPtr, const RegelType* RegelPtr) {
  if (!WettPtr || !RegelPtr) return;
  if (RegelPtr->Gruppenstart == 2 || RegelPtr->Gruppenstart == 3)
    WettPtr->Gruppenstart = RegelPtr->Gruppenstart == 3;
  // Only the two low bits decide whether the rule sets a mode, yet the whole value is stored: 5
  // has low bits 1 and is taken over as 5, while 4 has low bits 0 and leaves the competition's
  // mode alone.
  const int nullCode = RegelPtr->PermntNullDurchg & 3;
  if (nullCode == 1 || nullCode == 2) WettPtr->PermntNullMode = RegelPtr->PermntNullDurchg;
  if (const RegelAlgorithmus& a = GetRegelAlgorithmus(RegelPtr->EdvNr); a.FesteOptionen) {
    WettPtr->VorrundenPromille = a.FesteVorrundenPromille;
    WettPtr->DurchgangPromille = false;
    WettPtr->Teilwertung = a.FesteTeilwertung;
  } else {
    WettPtr->VorrundenPromille = true;
    WettPtr->DurchgangPromille = true;
    WettPtr->Teilwertung = true;
  }
}

void DatenRegelToWettbewerb(WettbewerbType* WettPtr, const RegelType* RegelPtr) {
  if (!WettPtr || !RegelPtr) return;
  // ParaNr maps a row to its target parameter. Parameters that no row names keep their old value,
  // and if two rows name the same one, the later row wins.
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    const int k = RegelPtr->ParameterWettb.ParaNr[i];
    // A row can only name one of the competition's sixteen parameters.
    if (k >= 1 && k <= 16)
      WettPtr->Parameter[k] = L_STR_CnvStrToDouble(RegelPtr->ParameterWettb.DefaultWert[i]);
  }
  WettPtr->Gruppenstart =
      RegelPtr->Gruppenstart == 0 || RegelPtr->Gruppenstart == 2 || RegelPtr->Gruppenstart == 3;
  const RegelDefaultDurchgTyp& d = RegelPtr->RegelDefaultDurchg;
  WettPtr->AnzVorrunden = d.AnzVorrunden;
  WettPtr->AnzSeniorenFlyOff = d.AnzSeniorenFlyOff;
  WettPtr->AnzTeilnGruppe = d.AnzTeilnGruppe;
  WettPtr->AnzTeilnInEndRunde = d.AnzTeilnInEndRunde;
  WettPtr->AnzJugInEndRunde = d.AnzJugInEndRunde;
  WettPtr->AnzPunktrichter = RegelPtr->AnzPunktrichter;
  // The order of the two limits matters: 5 rounds with 7 dropped gives -2, raised to 1, while 0
  // preliminary rounds are first raised to 1 and then capped back to 0.
  int gewertet = d.AnzVorrunden - d.AnzahlStreicher;
  if (gewertet < 1) gewertet = 1;
  if (gewertet > d.AnzVorrunden) gewertet = d.AnzVorrunden;
  WettPtr->AnzGewDurchgaenge = gewertet;
  WettPtr->AnzDurchgaenge = d.AnzVorrunden + d.AnzSeniorenFlyOff + d.AnzahlJugFlyOff;
}

} // namespace TLoadRegelForm
