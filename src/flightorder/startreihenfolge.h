#pragma once

// Start numbers of a competition: renumbering and the checks that guard it.

struct WettbewerbType;

// Gives every participant with EdvNr > 0, in participant-list order, the next
// start number from 1 upward that is not excluded. A change marks the
// competition modified and repaints the main window.
void StartnummerAufruecken(WettbewerbType* WettbewerbPtr);

// Recomputes DurchgangEingeteilt of every preliminary round and tells whether
// all of them have their flight order. Printing start lists and entering
// scores need it.
bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* WettbewerbPtr);

// With group start: whether the lowest and highest group numbers of a round's
// pilots show a draw for a field of AnzahlGruppen groups. New pilots start in
// group 1 of every round, so a round spanning one group, or two neighbouring
// ones, of a larger field has not been drawn; a small field drawn into one or
// two groups has.
bool GruppenSindAusgelost(int Kleinste, int Groesste, int AnzahlGruppen);

// Whether handing out start numbers anew needs the progress warning.
bool GetStartreihenfolgeErmittelt(WettbewerbType* WettbewerbPtr);

// The main-window command "Startnummern aufrücken": renumbers at once, or
// asks through the progress warning first when start numbers were handed out
// already; then the confirmation renumbers.
void StartnummernAufrueckenBefehl(WettbewerbType* WettbewerbPtr);
