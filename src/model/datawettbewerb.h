#pragma once

// Lifecycle of competitions, the current competition, derived values, round
// classification and designators.

#include <cstdint>
#include <memory>

#include "foundation/l_str.h"
#include "model/wettbewerb.h"

namespace TDataWettbewerbForm {

// The program's current competition: the head of WettbewerbRootPtr.
extern WettbewerbListe WettbewerbRootPtr;

WettbewerbType* GetAktWettPtr();
WettbewerbListe* GetAktWettPtrPtr();

void Init(WettbewerbListe& RootPtr);
// Releases every competition of the list with everything it owns.
void Done(WettbewerbListe& RootPtr);

// A cleared competition, not in any list.
std::unique_ptr<WettbewerbType> WettbewerbNew();
// Every field to its default, the owned lists released and emptied, no rule;
// AnzVorrundenGeflogen is left alone.
void WettbewerbClear(WettbewerbType* WettbewerbPtr);
// Copies every setting (not the lists, not the rule, not the list link).
void WettbewerbCopy(WettbewerbType* WettbewerbDestPtr, const WettbewerbType* WettbewerbSourcePtr);
// The head of the list; with FlagNewAndCreate an empty list first gets a new
// cleared competition.
WettbewerbType* GetPtr(WettbewerbListe& RootPtr, bool FlagNewAndCreate);

int GetAnzahlPunktrichter(const WettbewerbType* WettbewerbPtr);
int CountAnzahlVereine(const WettbewerbType* WettbewerbPtr);
int CalcAnzahlGruppen(int AnzTeilnehmer, int GruppenGroesse);
int GetAnzahlGruppen(const WettbewerbType* WettbewerbPtr);
// 1 when the current competition counts the participant bonus, else 0.
int GetExportPunkteIndex();

// Fly-off number of an open-class fly-off round, 0 for any other round.
int DurchgangIstFlyOff(const WettbewerbType* WettbewerbPtr, int DurchgangNr);
// Youth fly-off number, 0 for rounds up to the last open fly-off.
int DurchgangIstFlyOffJugend(const WettbewerbType* WettbewerbPtr, int DurchgangNr);
u16 GetDurchgangBezeichnerDirekt(int AnzahlVorrunden, int AnzahlFlyOff, int AnzahlJugFlyOff,
                                 int DurchgangNr, bool Kurzform);
u16 GetDurchgangBezeichner(const WettbewerbType* WettbewerbPtr, int DurchgangNr, bool Kurzform,
                           bool AliasErlaubt);

// A file name stem for a new competition, made from its name.
u16 GetDefaultWettbewerbsFileName(const WettbewerbType* WettbewerbPtr);

// The registration number of a new competition: "BY ??/" and the year of its
// date. A number that still is that placeholder follows a changed date; one
// the user wrote stays as it is.
u16 ByNummerVorgabe(const DateRec& Datum);
u16 ByNummerZumDatum(const u16& ByNummer, const DateRec& Datum);

void InitWettbewerbsStatus(WettbewerbType* WettbewerbPtr);
// Raises Status from the data (after a round import); never lowers it and
// does not mark the competition modified.
int CheckWettbewerbsStatus(WettbewerbType* WettbewerbPtr);

} // namespace TDataWettbewerbForm

using TDataWettbewerbForm::GetAktWettPtr;
using TDataWettbewerbForm::GetAktWettPtrPtr;
