#pragma once

// Sort modes of the participant lists and the lists they are chosen for
// (WettbewerbType::Sortierung holds one mode per list).

inline constexpr int SORT_NONE = 0;
inline constexpr int SORT_MELDUNG = 0;          // registration number
inline constexpr int SORT_STARTNR = 1;          // start number
inline constexpr int SORT_NAME = 2;             // name text
inline constexpr int SORT_STARTFOLGE = 3;       // flight order of all rounds
inline constexpr int SORT_PLATZ = 4;            // final classification
inline constexpr int SORT_TEAM = 5;             // team place
inline constexpr int SORT_ERGEBNISFOLGE = 6;    // result lists of all rounds
inline constexpr int SORT_CLASSICREFLY = 7;     // classic refly groups only
inline constexpr int SORT_STARTFOLGE_DG = 8;    // flight order of the active round
inline constexpr int SORT_ERGEBNISFOLGE_DG = 9; // result list of the active round
inline constexpr int SORT_DURCHGREFLY = 10;     // cross-round refly entries only
inline constexpr int MAX_SORT = 10;
// Set in a mode: walk the pilot register instead of the participants.
inline constexpr int MASKE_STAMMDATEN = 128;

inline constexpr int SORTLIST_TEILNEHMER = 0;
inline constexpr int SORTLIST_STARTREIHENFOLGE = 1;
inline constexpr int SORTLIST_MANNSCHAFT = 2;
inline constexpr int SORTLIST_WERTUNG = 3;
inline constexpr int SORTLIST_REFLY = 4;
inline constexpr int SORTLIST_ERGEBNIS = 5;
inline constexpr int SORTLIST_TEAMERGEBNIS = 6;
inline constexpr int SORTLIST_STRAFPUNKTE = 7;
inline constexpr int SORTLIST_DURCHGREFLY = 8;
inline constexpr int SORTLIST_DUMMY = 9;
inline constexpr int MAX_SORTLIST = 9;
