#pragma once

// What the dialog "Wettbewerbsparameter" changes in a competition, without its
// widgets: the fields as typed are taken over on confirmation (rule, its
// parameters and options, round and participant counts, aliases, officials),
// with the round counts reached one round at a time and the progress warning
// asked when the change is fundamental. Choosing a rule and clicking a
// zero-score sub-option write into the competition at once. The dialog fills a
// WettbewerbsparameterEingabe, hands it here and shows the result.

#include <array>
#include <functional>

#include "foundation/l_str.h"
#include "model/regel.h"
#include "model/wettbewerb.h"

// The dialog's fields as the user left them. Numbers are texts as typed: one
// that holds no number counts as 0 (a decimal comma is accepted).
struct WettbewerbsparameterEingabe {
  u16 Name;
  u16 Datum;
  u16 ByNummer;

  // The rule field as typed, and the rule whose parameter rows and options
  // the dialog shows (the rows below belong to it).
  u16 Regel;
  u16 AngezeigteRegel;
  std::array<u16, MAX_REGEL_PARAMETER + 1> RegelParameter; // rows [1..15]

  bool Gruppenstart = false;
  bool BonusTeilnehmer = false;
  bool VorrundenPromille = false;
  bool DurchgangPromille = false;
  bool Teilwertung = false;
  u16 AnzNachkomma;
  // "Nullwertung wird nicht gestrichen" and its four sub-options.
  bool NullwertungNichtStreichen = false;
  bool NichtStreichenWennLogUngueltig = false;
  bool NichtStreichenAusserhalb = false;
  bool NichtStreichenUeberzeit = false;
  bool NichtStreichenBeiNullwertung = false;

  // "Anzahl Durchgänge" and "Anzahl Teilnehmer".
  u16 Vorrunden;
  u16 FlyOff;
  u16 JugFlyOff;
  u16 Streicher;
  u16 StreicherAb;
  u16 TeilnGruppe;
  u16 TeilnFlyOff;
  u16 TeilnJugFlyOff;

  std::array<u16, MAX_DURCHGANG_ALIAS + 1> DurchgangAlias; // [1..18]
  // [1..12]: judges 1 to 10, the director, the organiser; last name first.
  std::array<u16, 13> Offizielle;
};

namespace Wettbewerbsparameter {

// Each of the three round counts is raised only this far.
inline constexpr int MAX_DURCHGAENGE_JE_ART = 25;

// The catalogue entry of that exact name, searched from the last entry to the
// first as the dialog lists the catalogue; none when no entry has it.
const RegelType* RegelNachName(const u16& Name);
// The entry the dialog's list starts with (the last of the catalogue).
const RegelType* ErsteRegel();

// Preliminary rounds that count for a number of drop scores: at least 1, at
// most all of them.
int GewerteteDurchgaenge(int Vorrunden, int Streicher);

// Choosing a rule takes over its option defaults at once (group evaluation,
// zero-score protection, the three evaluation options); they stay when the
// dialog is cancelled.
void RegelOptionenUebernehmen(WettbewerbType* Wettbewerb, const RegelType& Regel);
// A click on a zero-score sub-option (PERMNTNULL_LOGGER, …) sets or clears its
// bit at once.
void NullwertungsOptionSetzen(WettbewerbType* Wettbewerb, int Bit, bool Gesetzt);

struct Uebernahme {
  // The rule, the group evaluation or the fly-off size changed: the flight
  // order may no longer fit.
  bool Grundlegend = false;
  // A round removal stopped to wait for the progress warning.
  bool EntfernungWartet = false;
};

// Takes every field into the competition and marks it modified. Parameters
// beyond the field's range are set to the nearest bound with one German
// warning. The round counts are reached one round at a time through the round
// insertion and removal, so every per-round datum moves with its round; a
// refused step ends its kind and leaves the count as the rounds are. Nothing
// without a competition.
Uebernahme Uebernehmen(WettbewerbType* Wettbewerb, const WettbewerbsparameterEingabe& Eingabe);

// The competition counts as set up (status 20) once the dialog is confirmed or
// left for the registration import.
void AlsEingerichtetMarkieren(WettbewerbType* Wettbewerb);

// Confirming, after Uebernehmen: a fundamental change of a competition whose
// start numbers are handed out asks the progress warning first. Fertig runs at
// once, or when the warning is confirmed, after the round removal that waited
// for it; a cancelled warning leaves the values taken over. True when the
// warning was handed to the window.
bool Bestaetigen(WettbewerbType* Wettbewerb, const Uebernahme& Ergebnis,
                 std::function<void()> Fertig);

// The rule for a class name of the registration import (matched as the
// import matches it): the competition gets a copy of the entry, its option
// defaults and then its parameter, judge and round defaults, and is marked
// modified. Anzeigen sees the entry between the options and the defaults,
// which is the state the dialog shows of it. The entry, or none when no entry
// matches (nothing changes then).
const RegelType* RegelNachKlasse(WettbewerbType* Wettbewerb, const u16& Klasse,
                                 const std::function<void(const RegelType&)>& Anzeigen = {});

} // namespace Wettbewerbsparameter
