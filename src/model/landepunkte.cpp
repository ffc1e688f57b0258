#include "model/landepunkte.h"

#include <cmath>

#include "foundation/l_round.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "model/wettbewerb.h"

namespace {

double P(const WettbewerbType* w, int Nr) {
  return w->Parameter[Nr];
}

bool IstSeniorenFlyOff(const WettbewerbType* w, int DurchgangNr) {
  return TDataWettbewerbForm::DurchgangIstFlyOff(w, DurchgangNr) > 0;
}

// Landing steps of Schritt metres, the first ending at Start: the end of the
// step that holds D, with 5 mm of slack for entries rounded to centimetres.
// Wild parameters can let D be astronomically large; past a realistic number
// of steps the end is computed instead of walked to, so nothing can hang.
double StufenEnde(double D, double Start, double Schritt) {
  double C = Start;
  int n = 0;
  while (D > C + 0.005) {
    if (++n > 10000) return Start + std::ceil((D - 0.005 - Start) / Schritt) * Schritt;
    C += Schritt;
  }
  return C;
}

// Whether the fine 0.2 m scale is in force in this round (before looking at
// the distance itself).
bool FeinSkala(const WettbewerbType* w, int DurchgangNr) {
  const double nurFlyOff = P(w, PARNR_F3B_A_FEIN_NUR_FLYOFF);
  return (nurFlyOff > 0.5 && IstSeniorenFlyOff(w, DurchgangNr)) || nurFlyOff < 0.5;
}

// F3B-A, F3B-A Elektro, F3B_RES and F3J share one parameter layout.
double LandepunkteAbstand(const WettbewerbType* w, double T, double D, int DurchgangNr) {
  const double L2 =
      P(w, PARNR_F3B_A_LANDEFLUGZEIT) +
      GetFlyOffOffset(w, DurchgangNr, PARNR_F3B_A_FLYOFFOFFSET, PARNR_F3B_A_JUGFLYOFFOFFSET);
  if (!(T < L2 + 0.5 && D > 0.005 && D < P(w, PARNR_F3B_A_LANDEABSTAND) + 0.005)) return 0;
  if (FeinSkala(w, DurchgangNr) && !(D > P(w, PARNR_F3B_A_GRENZE_FEIN) + 0.005)) {
    const double C = StufenEnde(D, 0.2, 0.2);
    return P(w, PARNR_F3B_A_LANDEPUNKTE_FEIN) - (C - 0.2) * 5 * P(w, PARNR_F3B_A_LANDEABZUG20CM);
  }
  const double C = StufenEnde(D, 1, 1);
  return P(w, PARNR_F3B_A_LANDEPUNKTE) - (C - 1) * P(w, PARNR_F3B_A_LANDEABZUG);
}

double LandepunkteF5J(const WettbewerbType* w, double T, double D, int DurchgangNr) {
  if (D < -1.5) return -2; // landed beyond the measured area
  const double off =
      GetFlyOffOffset(w, DurchgangNr, PARNR_F5J_FLYOFFOFFSET, PARNR_F5J_JUGFLYOFFOFFSET);
  const double W1 = P(w, PARNR_F5J_SOLLFLUGZEIT) + off;
  const double W2 = P(w, PARNR_F5J_LANDEFLUGZEIT) + off;
  if (!(T < W2 + 0.5 && T < W1 + 0.5 && T > -0.5 && D > 0.005 &&
        D <= P(w, PARNR_F5J_LANDEABSTAND) + 0.005))
    return 0;
  const double C = StufenEnde(D, 1, 1);
  return P(w, PARNR_F5J_LANDEPUNKTE) - (C - 1) * P(w, PARNR_F5J_LANDEABZUG);
}

// F3B-J, F5B-J and F5B-J Bavarian Open keep the rotation and raster
// parameters at the same indices.
double LandepunkteRaster(const WettbewerbType* w, double T, double D, double R) {
  if (T < 0.05) { // not flown: no landing either
    R = 180;
    D = -1;
  }
  if (!(D > -0.01 && R > -0.01)) return 0;
  double basis = 0;
  if (R < 180) basis = P(w, PARNR_F3B_J_LANDEP_90_180);
  if (R < 1) basis = P(w, PARNR_F3B_J_LANDEP_0_90);
  const double raster = P(w, PARNR_F3B_J_ABST_RASTER);
  if (raster > 0.5) basis -= std::trunc(D / raster) * P(w, PARNR_F3B_J_LANDEABZUG);
  return basis < 0.5 ? 0 : basis;
}

// Distance text: at most two decimals, no trailing zeros.
u16 AbstandText(double Abstand) {
  return L_STR_DoubleToStr(Abstand, 1, 20, 0, 2);
}

// An entry that stays a distance: a blank inside it works as decimal point.
u16 AbstandNormalisiert(const u16& EingabeStr) {
  u16 s = L_STR_Unblank(EingabeStr);
  for (char16_t& c : s)
    if (c == u' ') c = u'.';
  return s;
}

} // namespace

int GetRegelEdvNr(const WettbewerbType* Wettbewerb) {
  if (!Wettbewerb || !Wettbewerb->RegelPtr) return 0;
  return Wettbewerb->RegelPtr->EdvNr;
}
double GetFlyOffOffset(const WettbewerbType* Wettbewerb, int DurchgangNr, int ParNrSenior,
                       int ParNrJugend) {
  if (!Wettbewerb) return 0;
  if (TDataWettbewerbForm::DurchgangIstFlyOffJugend(Wettbewerb, DurchgangNr) > 0)
    return P(Wettbewerb, ParNrJugend);
  if (TDataWettbewerbForm::DurchgangIstFlyOff(Wettbewerb, DurchgangNr) > 0)
    return P(Wettbewerb, ParNrSenior);
  return 0;
}

double CalcLandepunkteAusAbstand(const WettbewerbType* Wettbewerb, const WertungType* Wertung,
                                 int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const auto& Dg = Wertung->WertungDurchg;
  const auto& Pr = Wertung->WertungPunktr;
  const RegelAlgorithmus& a = GetRegelAlgorithmus(Wettbewerb);
  if (a.Landung == Landewertung::Keine) return 0;
  const double T = Eingabewert(a.Spalten.Zeit, Pr, Dg);
  const double D = Eingabewert(a.Spalten.Abstand, Pr, Dg);
  switch (a.Landung) {
  case Landewertung::Abstand:
    return LandepunkteAbstand(Wettbewerb, T, D, DurchgangNr);
  case Landewertung::AbstandF5J:
    return LandepunkteF5J(Wettbewerb, T, D, DurchgangNr);
  case Landewertung::Raster:
    return LandepunkteRaster(Wettbewerb, T, D, Eingabewert(a.Spalten.Drehung, Pr, Dg));
  case Landewertung::Keine:
    break;
  }
  return 0;
}

u16 CalcAbstandAusLandepunkte(const WettbewerbType* Wettbewerb, int DurchgangNr,
                              const u16& EingabeStr) {
  const int a = L_STR_CnvStrToInteger(EingabeStr);
  const RegelAlgorithmus& alg = GetRegelAlgorithmus(Wettbewerb);
  switch (alg.Einheit) {
  case Abstandseinheit::Meter:
    if (alg.Landung == Landewertung::AbstandF5J) {
      if (!(a >= 15 && a <= P(Wettbewerb, PARNR_F5J_LANDEPUNKTE) + 0.1)) break;
      const double d = L_ROUND_GetRound((P(Wettbewerb, PARNR_F5J_LANDEPUNKTE) - a) /
                                                P(Wettbewerb, PARNR_F5J_LANDEABZUG) +
                                            1 + 0.49,
                                        0);
      if (std::isfinite(d)) return AbstandText(d);
      break;
    }
    if (!(a >= 30 && a <= P(Wettbewerb, PARNR_F3B_A_LANDEPUNKTE) + 0.1)) break;
    if (FeinSkala(Wettbewerb, DurchgangNr)) {
      const double f = (P(Wettbewerb, PARNR_F3B_A_LANDEPUNKTE_FEIN) - a) /
                           P(Wettbewerb, PARNR_F3B_A_LANDEABZUG20CM) / 5 +
                       0.2;
      if (std::isfinite(f) && f <= P(Wettbewerb, PARNR_F3B_A_GRENZE_FEIN) + 0.005)
        return AbstandText(f);
    }
    if (const double d = L_ROUND_GetRound((P(Wettbewerb, PARNR_F3B_A_LANDEPUNKTE) - a) /
                                                  P(Wettbewerb, PARNR_F3B_A_LANDEABZUG) +
                                              1 + 0.49,
                                          0);
        // Without a deduction per metre no distance earns these points.
        std::isfinite(d))
      return AbstandText(d);
    break;
  case Abstandseinheit::Zentimeter: {
    // Largest distance in centimetres that still earns points; without a
    // deduction per raster step there is no upper bound.
    const double abzug = P(Wettbewerb, PARNR_F3B_J_LANDEABZUG);
    const bool zuWeit = abzug != 0 && a > P(Wettbewerb, PARNR_F3B_J_LANDEP_0_90) *
                                              P(Wettbewerb, PARNR_F3B_J_ABST_RASTER) / abzug;
    if (a < -0.01 || zuWeit) return u"-";
    break;
  }
  case Abstandseinheit::Keine:
    return EingabeStr;
  }
  return AbstandNormalisiert(EingabeStr);
}

u16 CalcDrehungAusDrehungseingabe(const u16& DrehungStr) {
  const u16 s = L_STR_Unblank(DrehungStr);
  static constexpr const char16_t* KeineLandung[] = {u"-", u"_", u".",  u":",
                                                     u";", u"/", u"\\", u"%"};
  for (const char16_t* z : KeineLandung)
    if (s == z) return u"-";
  const int d = L_STR_CnvStrToInteger(s);
  if (d < 0) return u"-";
  if (d < 90) return u"0-90";
  if (d < 180) return u"91-180";
  return u"-";
}
