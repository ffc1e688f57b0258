#pragma once

// Landing points: the parameter layout of every raw-point algorithm and the
// conversions between a landing distance, the landing points it earns and the
// rotation class of a landing. They sit in the model because the score-entry
// parser needs them; the raw-point algorithms in scoring build on them.

#include "foundation/l_str.h"

struct WettbewerbType;
struct WertungType;

// Indices into WettbewerbType::Parameter, per algorithm.

// Landing on distance: F3B-A, F3B-A Elektro, F3B_RES.
inline constexpr int PARNR_F3B_A_SOLLFLUGZEIT = 1;
inline constexpr int PARNR_F3B_A_LANDEFLUGZEIT = 2;
inline constexpr int PARNR_F3B_A_LANDEPUNKTE = 3;
inline constexpr int PARNR_F3B_A_LANDEABSTAND = 4;
inline constexpr int PARNR_F3B_A_LANDEABZUG = 5;
inline constexpr int PARNR_F3B_A_FLYOFFOFFSET = 6;
inline constexpr int PARNR_F3B_A_GRENZE_FEIN = 7;
inline constexpr int PARNR_F3B_A_LANDEABZUG20CM = 8;
inline constexpr int PARNR_F3B_A_LANDEPUNKTE_FEIN = 9;
inline constexpr int PARNR_F3B_A_JUGFLYOFFOFFSET = 10;
inline constexpr int PARNR_F3B_A_FEIN_NUR_FLYOFF = 11;
inline constexpr int PARNR_F3B_A_F5J_HOEHE = 12;

// F3J: the same layout without the height limit.
inline constexpr int PARNR_F3J_SOLLFLUGZEIT = 1;
inline constexpr int PARNR_F3J_LANDEFLUGZEIT = 2;
inline constexpr int PARNR_F3J_LANDEPUNKTE = 3;
inline constexpr int PARNR_F3J_LANDEABSTAND = 4;
inline constexpr int PARNR_F3J_LANDEABZUG = 5;
inline constexpr int PARNR_F3J_FLYOFFOFFSET = 6;
inline constexpr int PARNR_F3J_GRENZE_FEIN = 7;
inline constexpr int PARNR_F3J_LANDEABZUG20CM = 8;
inline constexpr int PARNR_F3J_LANDEPUNKTE_FEIN = 9;
inline constexpr int PARNR_F3J_JUGFLYOFFOFFSET = 10;
inline constexpr int PARNR_F3J_FEIN_NUR_FLYOFF = 11;

inline constexpr int PARNR_F5J_SOLLFLUGZEIT = 1;
inline constexpr int PARNR_F5J_LANDEFLUGZEIT = 2;
inline constexpr int PARNR_F5J_FLYOFFOFFSET = 3;
inline constexpr int PARNR_F5J_JUGFLYOFFOFFSET = 4;
inline constexpr int PARNR_F5J_LANDEPUNKTE = 5;
inline constexpr int PARNR_F5J_LANDEABSTAND = 6;
inline constexpr int PARNR_F5J_LANDEABZUG = 7;
inline constexpr int PARNR_F5J_HOEHENGRENZE = 8;
inline constexpr int PARNR_F5J_HOEHENABZUG_NIEDRIG = 9;
inline constexpr int PARNR_F5J_HOEHENABZUG_HOCH = 10;

inline constexpr int PARNR_F3B_J_SOLLFLUGZEIT = 1;
inline constexpr int PARNR_F3B_J_FLYOFFOFFSET = 2;
inline constexpr int PARNR_F3B_J_JUGFLYOFFOFFSET = 3;
inline constexpr int PARNR_F3B_J_ZEITABZUGLAN = 4;
inline constexpr int PARNR_F3B_J_LANDEP_0_90 = 5;
inline constexpr int PARNR_F3B_J_LANDEP_90_180 = 6;
inline constexpr int PARNR_F3B_J_ABST_RASTER = 7;
inline constexpr int PARNR_F3B_J_LANDEABZUG = 8;

// F5B-J and F5B-J Bavarian Open.
inline constexpr int PARNR_F5B_J_BY_SOLLFLUGZTOR = 1;
inline constexpr int PARNR_F5B_J_BY_ZEITABZUGTOR = 2;
inline constexpr int PARNR_F5B_J_BY_SOLLFLUGZLAN = 3;
inline constexpr int PARNR_F5B_J_BY_ZEITABZUGLAN = 4;
inline constexpr int PARNR_F5B_J_BY_LANDEP_0_90 = 5;
inline constexpr int PARNR_F5B_J_BY_LANDEP_90_180 = 6;
inline constexpr int PARNR_F5B_J_BY_ABST_RASTER = 7;
inline constexpr int PARNR_F5B_J_BY_LANDEABZUG = 8;

inline constexpr int PARNR_F5B_J_MOD_SOLLFLUGZTOR = 1;
inline constexpr int PARNR_F5B_J_MOD_ZEITABZUGTOR = 2;
inline constexpr int PARNR_F5B_J_MOD_SOLLFLUGZLAN = 3;
inline constexpr int PARNR_F5B_J_MOD_ZEITABZUGLAN = 4;
inline constexpr int PARNR_F5B_J_MOD_MAXANFLUGWERT = 5;
inline constexpr int PARNR_F5B_J_MOD_MAXLANDUNGWERT = 6;
inline constexpr int PARNR_F5B_J_MOD_ANFLUGKOEFF = 7;
inline constexpr int PARNR_F5B_J_MOD_LANDEKOEFF = 8;
inline constexpr int PARNR_F5B_J_MOD_ANZ_PUNKTR = 9;
inline constexpr int PARNR_F5B_J_MOD_ANZ_PUNKTRGEW = 10;

inline constexpr int PARNR_F3B_E_SOLLFLUGZEIT = 1;
inline constexpr int PARNR_F3B_E_LANDEP_0_90 = 2;
inline constexpr int PARNR_F3B_E_LANDEP_90_180 = 3;
inline constexpr int PARNR_F3B_E_ABST_RASTER = 4;
inline constexpr int PARNR_F3B_E_LANDEABZUG = 5;

inline constexpr int PARNR_F3B_E_BY_SOLLFLUGZEIT = 1;
inline constexpr int PARNR_F3B_E_BY_MINFLUGZEIT = 2;
inline constexpr int PARNR_F3B_E_BY_MAXANFLUGWERT = 3;
inline constexpr int PARNR_F3B_E_BY_MAXLANDUNGWERT = 4;
inline constexpr int PARNR_F3B_E_BY_ANFLUGKOEFF = 5;
inline constexpr int PARNR_F3B_E_BY_LANDEKOEFF = 6;
inline constexpr int PARNR_F3B_E_BY_ANZ_ANFLUGWERT = 7;
inline constexpr int PARNR_F3B_E_BY_ANZ_LANDEWERT = 8;

// The rule's algorithm (RegelType::EdvNr), or 0 without competition or rule.
int GetRegelEdvNr(const WettbewerbType* Wettbewerb);

// Seconds added to the time parameters in round DurchgangNr: parameter
// ParNrJugend in a youth fly-off round, ParNrSenior in an open fly-off round,
// nothing otherwise.
double GetFlyOffOffset(const WettbewerbType* Wettbewerb, int DurchgangNr, int ParNrSenior,
                       int ParNrJugend);

// Landing points of a record in round DurchgangNr; 0 without competition or
// record and for rules that give no landing points. Not floored at 0; the F5J
// rule answers -2 for a landing beyond the measured area.
double CalcLandepunkteAusAbstand(const WettbewerbType* Wettbewerb, const WertungType* Wertung,
                                 int DurchgangNr);

// Normalises the text typed into a distance column: in the rules that score
// landings, a whole number in the landing-point range becomes the distance
// that earns those points, an out-of-range centimetre distance becomes "-",
// and inner blanks serve as decimal point. Other rules (and no competition)
// pass the entry through unchanged.
u16 CalcAbstandAusLandepunkte(const WettbewerbType* Wettbewerb, int DurchgangNr,
                              const u16& EingabeStr);

// Rotation class of a rotation entry in degrees: "0-90", "91-180", or "-"
// for no valid landing.
u16 CalcDrehungAusDrehungseingabe(const u16& DrehungStr);
