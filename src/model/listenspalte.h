#pragma once

// The columns a list of participants can show, named once for the display
// grids and the printed lists: where a grid and a printed list show the same
// value they use the same name, and each of them describes its own columns
// (heading, width, cell text) in a table keyed by these names. A value that
// comes several times (three channels, two models, one per round or value
// kind) is one column; the list that shows it numbers the copies.

enum class ListenSpalte {
  // The participant and his place in the flight order.
  Durchgang, // round of the line
  Gruppe,    // group, with the start place
  Ursprung,  // round, group and start place a refly flight comes from
  MeldgNr,
  StartNr,
  Platz,
  JugendPlatz, // place among the youth
  Name,
  Verein,
  Verband,
  Team,
  Bundesland,
  Nation,
  Bezirk,
  Kanal,        // the channels of the set, one copy each
  AktiverKanal, // the channel flown in the round
  Jugendlich,   // youth flag
  Helfer,       // one copy per helper
  Modell,       // one copy per model

  // Values of a round.
  Eingabe,        // the typed values, judges first, then the round's
  RichterWerte,   // one copy per judge value kind, every judge in the cell
  DurchgangWerte, // one copy per round value kind
  Landepunkte,
  RohPunkte,
  RundenPunkte, // points of the round
  Strafpunkte,
  ReflyRichterWerte, // the same four of the round's refly flight
  ReflyDurchgangWerte,
  ReflyRohPunkte,
  ReflyPunkte,
  ErstflugPunkte,   // refly grid: points of the first flight, or the refly request
  ErstflugErgebnis, // refly grid: result of the first flight

  // Totals.
  VorrundenPunkte,    // one copy per preliminary round
  FlyOffPunkte,       // one copy per fly-off round
  JugendFlyOffPunkte, // one copy per youth fly-off round
  Ergebnis,           // total with the points of the final rounds
  Gesamtpunkte,       // total alone
  Teilwertung,        // share of an overall ranking

  // Space on paper.
  Schreibfelder, // printed start list: one field per value the recipient writes down
  Signatur,      // printed start list: space for a signature
};
