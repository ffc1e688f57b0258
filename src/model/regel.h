#pragma once

// Rule sets ("Regel"): one record per contest class and edition. The program
// carries a read-only catalogue of them; a competition owns a private copy of
// the one it uses.

#include "foundation/l_calend.h"
#include "foundation/l_str.h"
#include "model/liste.h"
#include "model/regelalgorithmus.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Sizes of the arrays of a rule set.
inline constexpr int MAX_REGEL_PARAMETER = 15;    // rows of the parameter panel
inline constexpr int MAX_REGEL_PUNKTR_WERTE = 16; // per-judge entry values
inline constexpr int MAX_REGEL_DURCHG_WERTE = 6;  // per-round entry values
inline constexpr int MAX_REGEL_BESCHREIBUNG = 18; // description lines

// Size of the built-in catalogue and how many of its entries lead it as the
// active ones.
inline constexpr int ANZAHL_REGELN = 95;
inline constexpr int ANZAHL_AKTIVE_REGELN = 17;

// The competition parameters a rule set offers. Row i of the setup panel
// shows Bezeichner[i]; ParaNr[i] = k in 1..16 makes it an input for the
// competition's parameter k with DefaultWert[i] as default, 0 with a label
// makes it a heading, anything else hides it.
struct ParameterWettbTyp {
  std::int32_t Anzahl = 0;
  Feld<std::int32_t, 1, MAX_REGEL_PARAMETER> ParaNr{1, 2,  3,  4,  5,  6,  7, 8,
                                                    9, 10, 11, 12, 13, 14, 15};
  Feld<u16, 1, MAX_REGEL_PARAMETER> DefaultWert = Feld<u16, 1, MAX_REGEL_PARAMETER>::Alle(u"0");
  Feld<u16, 1, MAX_REGEL_PARAMETER> Bezeichner = Feld<u16, 1, MAX_REGEL_PARAMETER>::Alle(u"-");
  bool operator==(const ParameterWettbTyp&) const = default;
};

// Values entered per judge: how many, and the column labels ("-" when unused).
struct ParameterPunktrTyp {
  std::int32_t Anzahl = 0;
  Feld<u16, 1, MAX_REGEL_PUNKTR_WERTE> Bezeichner =
      Feld<u16, 1, MAX_REGEL_PUNKTR_WERTE>::Alle(u"-");
  bool operator==(const ParameterPunktrTyp&) const = default;
};

// Values entered once per flight: how many, and the column labels.
struct ParameterDurchgTyp {
  std::int32_t Anzahl = 0;
  Feld<u16, 1, MAX_REGEL_DURCHG_WERTE> Bezeichner =
      Feld<u16, 1, MAX_REGEL_DURCHG_WERTE>::Alle(u"-");
  bool operator==(const ParameterDurchgTyp&) const = default;
};

// Default numbers of rounds and places a rule set suggests.
struct RegelDefaultDurchgTyp {
  std::int32_t AnzVorrunden = 0;
  std::int32_t AnzahlStreicher = 0;
  std::int32_t AnzSeniorenFlyOff = 0;
  std::int32_t AnzahlJugFlyOff = 0;
  std::int32_t AnzTeilnGruppe = 0;
  std::int32_t AnzTeilnInEndRunde = 0;
  std::int32_t AnzJugInEndRunde = 0;
  bool operator==(const RegelDefaultDurchgTyp&) const = default;
};

// Every field of a rule set but its list link. A default-constructed record
// holds the cleared values.
struct RegelDaten {
  u16 Name;
  std::int32_t EdvNr = -1;
  u16 AnzGewerteteDurchg = u"3";
  std::int32_t PermntNullDurchg = 0;
  std::int32_t AnzDurchgaenge = 6;
  std::int32_t AnzPunktrichter = 1;
  std::int32_t AnzGruppen = 10;
  std::int32_t Gruppenstart = 2;
  bool Aktiv = false;
  ParameterWettbTyp ParameterWettb;
  ParameterPunktrTyp ParameterPunktr;
  ParameterDurchgTyp ParameterDurchg;
  Feld<u16, 1, MAX_REGEL_BESCHREIBUNG> Beschreibung;
  RegelDefaultDurchgTyp RegelDefaultDurchg;
  u16 UeberschrPunktr;
  u16 UeberschrZeitn;
  u16 TrennliniePunktr;
  u16 TrennlinieZeitn;
  u16 TeilnehmerPunktr;
  u16 TeilnehmerZeitn;
  u16 StartplatzStr;
  bool operator==(const RegelDaten&) const = default;
};

// One rule set. A copy starts unlinked and assigning a record keeps the
// target's own place in its list; comparing compares contents, never links.
struct RegelType : RegelDaten {
  Glied<RegelType> next;
  bool operator==(const RegelType& o) const {
    return static_cast<const RegelDaten&>(*this) == static_cast<const RegelDaten&>(o);
  }
};

// A working list of rule sets (copies of catalogue entries).
using RegelArbeitsListe = Liste<RegelType>;

struct WettbewerbType;

// The built-in catalogue, entry 1 first (catalogue number n at index n - 1 of
// the vector). Constant; working lists and competitions hold copies.
const std::vector<RegelType>& RegelListe();

// Records and list heading texts of rule sets.
namespace TDataRegelForm {

void Init(RegelArbeitsListe& RootPtr);
void Done(RegelArbeitsListe& RootPtr);
std::unique_ptr<RegelType> RegelNew();
void RegelClear(RegelType* RegelPtr);
// Copies every setting; the destination stays where it is in its own list.
void RegelCopy(RegelType* RegelDestPtr, const RegelType* RegelSrcPtr);
void RegelDelete(RegelArbeitsListe& RootPtr, const RegelType* RegelPtr);
// The first rule set using algorithm RegelNr; with FlagNewAndCreate a missing
// one is created at the front.
RegelType* GetPtr(RegelArbeitsListe& RootPtr, int RegelNr, bool FlagNewAndCreate);

// 1: number of per-judge values, 2: number of per-round values, else 0.
int GetRegelParameterAnzahl(const RegelType* RegelPtr, int ParameterArt);
// Column label by combined index: 1-16 the judge labels, 17-22 the round labels.
u16 GetRegelBezeichnerStr(const RegelType* RegelPtr, int DurchgangIndex);

// Heading line types of printed lists.
inline constexpr int LISTSTR_BLANKO = 0;
inline constexpr int LISTSTR_AUSHANG = 1;
inline constexpr int LISTSTR_WETTBEWERBSLEITER = 2;
inline constexpr int LISTSTR_STARTSTELLE = 3;
inline constexpr int LISTSTR_SENDERAUSGABE = 4;
inline constexpr int LISTSTR_PUNKTRICHTER = 5;
inline constexpr int LISTSTR_ZEITNEHMER = 6;

int GetListTyp(int VerteilerArt);
// The heading line of a printed list, cells separated by U+00B3.
u16 GetListStr(int MaxBreite, int ListenStrTyp, int AnzahlDurchgaenge, const RegelType* RegelPtr);
// A line text of the rule set by its key, in single quotes; empty for other keys.
u16 GetContentOfRegelDat(const u16& Kennung, const RegelType* RegelPtr);

} // namespace TDataRegelForm

// Working copies of the catalogue and choosing a rule set by name.
namespace TLoadRegelForm {

// Puts copies of all catalogue entries at the front of the list, one after the
// other, so that the list then starts with the last entry.
void RegelListToHeap(RegelArbeitsListe& RegelRootPtr);
// Releases the working list except RegelExceptPtr, which stays as its only
// record; without it (or when it is not in the list) the list ends up empty.
void RegelListFromHeap(RegelArbeitsListe& RegelRootPtr, const RegelType* RegelExceptPtr);

// A catalogue entry chosen by name: its number (1 first; 0 when none) and score.
struct RegelWahl {
  int Nr = 0;
  long long Punkte = 0;
};

// How well a catalogue entry fits a rule name stored in a competition file of
// the year Jahr; the best entry wins, the last one among equals.
long long RegelLoadPunkte(const u16& RegelnameStr, int Jahr, const RegelType& Eintrag);
RegelWahl RegelLoadWahl(const u16& RegelnameStr, int Jahr);
// The rule set for a stored name: a copy of the best entry, or, when no entry
// fits, a cleared record carrying that name (after telling the user).
std::unique_ptr<RegelType> RegelLoadName(const u16& RegelnameStr, const DateRec* DatumPtr);

// How well an active catalogue entry fits a class name of an import in the
// year Jahr; the best entry wins, the last one among equals.
long long ReplaceRuleByNamePunkte(const u16& RuleNameStr, int Jahr, const RegelType& Eintrag);
RegelWahl ReplaceRuleByNameWahl(const u16& RuleNameStr, int Jahr);

// Reads the rule of a competition file: the record of RegelLoadName becomes the
// competition's own rule (the matched copy, or the record carrying only the
// unknown name) and is returned. Without a competition nothing happens.
RegelType* RegelLoad(WettbewerbType* WettbewerbPtr, const u16& RegelnameStr,
                     const DateRec* DatumPtr);

// Chooses the competition's rule from a class name of an import (current
// calendar year): copies the best active entry into the competition's rule,
// takes over its option defaults and applies its defaults. False, with nothing
// changed, when no entry fits or there is no competition.
bool ReplaceRuleByName(WettbewerbType* WettPtr, const u16& RuleNameStr);

// Writes the option defaults of a newly chosen rule into the competition:
// group evaluation when the rule lets the user choose, the zero-score code
// when the rule offers that option, and the three evaluation options.
void RegelOptionenUebernehmen(WettbewerbType* WettPtr, const RegelType* RegelPtr);

// Applies a rule's parameter defaults, group setting, judges and round
// defaults to a competition.
void DatenRegelToWettbewerb(WettbewerbType* WettPtr, const RegelType* RegelPtr);

} // namespace TLoadRegelForm
