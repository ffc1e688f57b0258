#pragma once

// Rule sets ("Regel"): one record per contest class and edition. The program
// carries a read-only catalogue of them; a competition owns a private copy of
// the one it uses.
//
// Arrays keep the numbering of the rule tables, which counts from 1: entry i
// of an array lives at index i - 1.

#include "foundation/l_calend.h"
#include "foundation/l_str.h"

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
inline constexpr int ANZAHL_REGEL_EDV = 14;       // raw-point algorithms

// Size of the built-in catalogue and how many of its entries lead it as the
// active ones.
inline constexpr int ANZAHL_REGELN = 95;
inline constexpr int ANZAHL_AKTIVE_REGELN = 17;

// Names of the raw-point algorithms; RegelType::EdvNr n selects entry n.
inline constexpr std::array<std::u16string_view, ANZAHL_REGEL_EDV> RegelEdvListe = {
    u"F3B-A",
    u"F3B-E",
    u"F3B-E_BAVARIAN_OPEN",
    u"F3J",
    u"OLDTIMER_FUNFLY",
    u"MANUELLE_EINGABE",
    u"F5B-J_BAVARIAN_OPEN",
    u"GESAMTWERTUNG",
    u"F5B-J_MOD_LANDUNG",
    u"F3B_RES",
    u"F5J",
    u"F3B-J",
    u"F5B-J",
    u"F3B-A-ELEKTRO",
};

namespace regel_detail {
template <std::size_t N> std::array<std::u16string, N> Filled(const char16_t* text) {
  std::array<std::u16string, N> a;
  a.fill(text);
  return a;
}
template <std::size_t N> std::array<std::int32_t, N> Counting() {
  std::array<std::int32_t, N> a{};
  for (std::size_t i = 0; i < N; ++i)
    a[i] = static_cast<std::int32_t>(i + 1);
  return a;
}
} // namespace regel_detail

// The competition parameters a rule set offers. Row i of the setup panel
// shows Bezeichner[i-1]; ParaNr[i-1] = k in 1..16 makes it an input for the
// competition's parameter k with DefaultWert[i-1] as default, 0 with a label
// makes it a heading, anything else hides it.
struct ParameterWettbTyp {
  std::int32_t Anzahl = 0;
  std::array<std::int32_t, MAX_REGEL_PARAMETER> ParaNr =
      regel_detail::Counting<MAX_REGEL_PARAMETER>();
  std::array<std::u16string, MAX_REGEL_PARAMETER> DefaultWert =
      regel_detail::Filled<MAX_REGEL_PARAMETER>(u"0");
  std::array<std::u16string, MAX_REGEL_PARAMETER> Bezeichner =
      regel_detail::Filled<MAX_REGEL_PARAMETER>(u"-");
  bool operator==(const ParameterWettbTyp&) const = default;
};

// Values entered per judge: how many, and the column labels ("-" when unused).
struct ParameterPunktrTyp {
  std::int32_t Anzahl = 0;
  std::array<std::u16string, MAX_REGEL_PUNKTR_WERTE> Bezeichner =
      regel_detail::Filled<MAX_REGEL_PUNKTR_WERTE>(u"-");
  bool operator==(const ParameterPunktrTyp&) const = default;
};

// Values entered once per flight: how many, and the column labels.
struct ParameterDurchgTyp {
  std::int32_t Anzahl = 0;
  std::array<std::u16string, MAX_REGEL_DURCHG_WERTE> Bezeichner =
      regel_detail::Filled<MAX_REGEL_DURCHG_WERTE>(u"-");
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

struct RegelType;

// The owning link from one rule set to the next in a working list. A record
// that is copied does not take over its source's place in a list: a copy
// starts unlinked, and assigning a record keeps the target's own link.
// Comparing two records compares their contents, never their links.
class RegelNextPtr : public std::unique_ptr<RegelType> {
public:
  RegelNextPtr() = default;
  RegelNextPtr(std::unique_ptr<RegelType> p) noexcept : std::unique_ptr<RegelType>(std::move(p)) {}
  RegelNextPtr(const RegelNextPtr&) noexcept : std::unique_ptr<RegelType>() {}
  RegelNextPtr& operator=(const RegelNextPtr&) noexcept { return *this; }
  RegelNextPtr(RegelNextPtr&&) noexcept = default;
  RegelNextPtr& operator=(RegelNextPtr&&) noexcept = default;
  RegelNextPtr& operator=(std::unique_ptr<RegelType>&& p) noexcept {
    std::unique_ptr<RegelType>::operator=(std::move(p));
    return *this;
  }
  RegelNextPtr& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  ~RegelNextPtr();
  bool operator==(const RegelNextPtr&) const noexcept { return true; }
};

// One rule set. A default-constructed record holds the cleared values.
struct RegelType {
  std::u16string Name;
  std::int32_t EdvNr = -1;
  std::u16string AnzGewerteteDurchg = u"3";
  std::int32_t PermntNullDurchg = 0;
  std::int32_t AnzDurchgaenge = 6;
  std::int32_t AnzPunktrichter = 1;
  std::int32_t AnzGruppen = 10;
  std::int32_t Gruppenstart = 2;
  bool Aktiv = false;
  ParameterWettbTyp ParameterWettb;
  ParameterPunktrTyp ParameterPunktr;
  ParameterDurchgTyp ParameterDurchg;
  std::array<std::u16string, MAX_REGEL_BESCHREIBUNG> Beschreibung;
  RegelDefaultDurchgTyp RegelDefaultDurchg;
  std::u16string UeberschrPunktr;
  std::u16string UeberschrZeitn;
  std::u16string TrennliniePunktr;
  std::u16string TrennlinieZeitn;
  std::u16string TeilnehmerPunktr;
  std::u16string TeilnehmerZeitn;
  std::u16string StartplatzStr;
  RegelNextPtr next;

  bool operator==(const RegelType&) const = default;
};

inline RegelNextPtr::~RegelNextPtr() = default;

// The built-in catalogue, entry 1 first (catalogue number n at index n - 1).
// Constant; working lists and competitions hold copies.
const std::vector<RegelType>& RegelListe();

// Records and list heading texts of rule sets. A list of rule sets is owned
// through its head; the records follow each other through `next`.
namespace TDataRegelForm {

void Init(std::unique_ptr<RegelType>& RootPtr);
void Done(std::unique_ptr<RegelType>& RootPtr);
std::unique_ptr<RegelType> RegelNew();
void RegelClear(RegelType* RegelPtr);
// Copies every setting; the destination stays where it is in its own list.
void RegelCopy(RegelType* RegelDestPtr, const RegelType* RegelSrcPtr);
void RegelDelete(std::unique_ptr<RegelType>& RootPtr, const RegelType* RegelPtr);
// The first rule set using algorithm RegelNr; with FlagNewAndCreate a missing
// one is created at the front.
RegelType* GetPtr(std::unique_ptr<RegelType>& RootPtr, int RegelNr, bool FlagNewAndCreate);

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
void RegelListToHeap(std::unique_ptr<RegelType>& RegelRootPtr);
// Releases the working list except RegelExceptPtr, which stays as its only
// record; without it (or when it is not in the list) the list ends up empty.
void RegelListFromHeap(std::unique_ptr<RegelType>& RegelRootPtr, const RegelType* RegelExceptPtr);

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

} // namespace TLoadRegelForm
