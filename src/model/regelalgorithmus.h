#pragma once

// Raw-point algorithms: a rule set names one by its number (RegelType::EdvNr),
// and everything the program treats differently per algorithm — how landings
// are entered and scored, which grid columns and options it offers, the
// defaults of its result pages — is read from that algorithm's descriptor in
// the one table below instead of being decided by number where it is used.
// The raw points themselves are computed in scoring, which keeps one function
// per algorithm; the model only says whether there is one to call.

#include <array>
#include <string_view>

#include "model/landepunkte.h"
#include "model/liste.h"

struct WettbewerbType;

// RegelType::EdvNr of a rule.
inline constexpr int REGEL_EDV_F3B_A = 1;
inline constexpr int REGEL_EDV_F3B_E = 2;
inline constexpr int REGEL_EDV_F3B_E_BAVARIAN_OPEN = 3;
inline constexpr int REGEL_EDV_F3J = 4;
inline constexpr int REGEL_EDV_OLDTIMER_FUNFLY = 5;
inline constexpr int REGEL_EDV_MANUELLE_EINGABE = 6;
inline constexpr int REGEL_EDV_F5B_J_BAVARIAN_OPEN = 7;
inline constexpr int REGEL_EDV_GESAMTWERTUNG = 8;
inline constexpr int REGEL_EDV_F5B_J_MOD_LANDUNG = 9;
inline constexpr int REGEL_EDV_F3B_RES = 10;
inline constexpr int REGEL_EDV_F5J = 11;
inline constexpr int REGEL_EDV_F3B_J = 12;
inline constexpr int REGEL_EDV_F5B_J = 13;
inline constexpr int REGEL_EDV_F3B_A_ELEKTRO = 14;
inline constexpr int ANZAHL_REGEL_EDV = 14;

// How the landing points of a flight are computed.
enum class Landewertung {
  Keine,
  Abstand,    // metres from the spot after the landing window (F3B-A, F3J)
  AbstandF5J, // metres, with the F5J steps and the beyond-the-area mark
  Raster,     // centimetre raster and the rotation class
};

// The unit a landing distance is typed in. A whole number in the landing-point
// range typed into a metre column means points; centimetres are taken as typed.
enum class Abstandseinheit { Keine, Meter, Zentimeter };

// An entry column of a score record: per-judge value Nr (WertungPunktr) or
// per-round value Nr (WertungDurchg); Nr 0 is no column.
struct EingabeSpalte {
  bool Punktrichter = false;
  int Nr = 0;
};
inline constexpr EingabeSpalte Durchg(int Nr) {
  return {false, Nr};
}
inline constexpr EingabeSpalte Punktr(int Nr) {
  return {true, Nr};
}

// The columns a landing is read from: the flight time that decides whether
// the landing counts, the distance, and the rotation entry (raster only).
struct LandeSpalten {
  EingabeSpalte Zeit, Abstand, Drehung;
};

// Competition parameters (indices into WettbewerbType::Parameter) of the
// working time and its fly-off extensions; Soll 0 for algorithms whose time
// columns are no flight time against a working time.
struct Rahmenzeit {
  int Soll = 0, FlyOff = 0, JugendFlyOff = 0;
};

// What the HTML export ticks for a competition of this algorithm; without
// Gesetzt the options stay as they are.
struct HtmlVorgaben {
  bool Gesetzt = false;
  bool Wertung = false, Link = false, TwLink = false;
};

struct RegelAlgorithmus {
  int EdvNr = 0;
  std::u16string_view Bezeichner; // the name stored rule names are matched on
  // Raw points are the first round value as entered (a hand-computed score, or
  // the percentage from another competition); otherwise scoring computes them.
  bool RohpunkteSindEingabe = false;
  Landewertung Landung = Landewertung::Keine;
  LandeSpalten Spalten;
  Abstandseinheit Einheit = Abstandseinheit::Keine;
  // The score grid shows the landing points as a column.
  bool LandepunkteSpalte = false;
  Rahmenzeit Zeit;
  // Every round is the result of another competition: rounds are imported,
  // the grid has no partial-result column and the pages say "Teilwettbewerbe".
  bool Teilwettbewerbe = false;
  // The per-mille and partial-result options are fixed by the algorithm
  // (setup dialog greyed, copied into the competition with the rule).
  bool FesteOptionen = false;
  bool FesteVorrundenPromille = false; // value of VorrundenPromille when fixed
  bool FesteTeilwertung = false;       // value of Teilwertung when fixed
  // The per-round per-mille option cannot be chosen in the setup dialog.
  bool DurchgangPromilleFest = false;
  // The marks of the option "Nullwertung wird nicht gestrichen" (no raw
  // points, landed beyond the area, logger, overtime) apply.
  bool NullwertungMarken = false;
  HtmlVorgaben Html;
};

namespace regelalgorithmus_detail {
inline constexpr HtmlVorgaben HtmlVoll{true, true, true, true};
inline constexpr LandeSpalten AbstandSpalten{Durchg(1), Punktr(1), {}};
inline constexpr Rahmenzeit ZeitF3B_A{PARNR_F3B_A_SOLLFLUGZEIT, PARNR_F3B_A_FLYOFFOFFSET,
                                      PARNR_F3B_A_JUGFLYOFFOFFSET};
} // namespace regelalgorithmus_detail

// One descriptor per algorithm, in EdvNr order.
inline constexpr std::array<RegelAlgorithmus, ANZAHL_REGEL_EDV> RegelAlgorithmen = [] {
  using namespace regelalgorithmus_detail;
  std::array<RegelAlgorithmus, ANZAHL_REGEL_EDV> t{};
  auto a = [&t](int EdvNr, std::u16string_view Bezeichner) -> RegelAlgorithmus& {
    RegelAlgorithmus& r = t[static_cast<std::size_t>(EdvNr - 1)];
    r.EdvNr = EdvNr;
    r.Bezeichner = Bezeichner;
    return r;
  };
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F3B_A, u"F3B-A");
    r.Landung = Landewertung::Abstand, r.Spalten = AbstandSpalten,
    r.Einheit = Abstandseinheit::Meter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = true;
    r.Zeit = ZeitF3B_A, r.Html = HtmlVoll;
  }
  a(REGEL_EDV_F3B_E, u"F3B-E");
  a(REGEL_EDV_F3B_E_BAVARIAN_OPEN, u"F3B-E_BAVARIAN_OPEN");
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F3J, u"F3J");
    r.Landung = Landewertung::Abstand, r.Spalten = AbstandSpalten,
    r.Einheit = Abstandseinheit::Meter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = true;
    r.Zeit = {PARNR_F3J_SOLLFLUGZEIT, PARNR_F3J_FLYOFFOFFSET, PARNR_F3J_JUGFLYOFFOFFSET};
    r.Html = HtmlVoll;
  }
  a(REGEL_EDV_OLDTIMER_FUNFLY, u"OLDTIMER_FUNFLY");
  {
    RegelAlgorithmus& r = a(REGEL_EDV_MANUELLE_EINGABE, u"MANUELLE_EINGABE");
    r.RohpunkteSindEingabe = true;
    r.FesteOptionen = r.FesteVorrundenPromille = r.FesteTeilwertung = true;
    r.Html = {true, false, false, true};
  }
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F5B_J_BAVARIAN_OPEN, u"F5B-J_BAVARIAN_OPEN");
    r.Landung = Landewertung::Raster, r.Spalten = {Durchg(2), Durchg(3), Durchg(5)};
    r.Einheit = Abstandseinheit::Zentimeter, r.Html = HtmlVoll;
  }
  {
    RegelAlgorithmus& r = a(REGEL_EDV_GESAMTWERTUNG, u"GESAMTWERTUNG");
    r.RohpunkteSindEingabe = r.Teilwettbewerbe = r.FesteOptionen = true;
    r.Html = {true, false, true, false};
  }
  a(REGEL_EDV_F5B_J_MOD_LANDUNG, u"F5B-J_MOD_LANDUNG").Einheit = Abstandseinheit::Zentimeter;
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F3B_RES, u"F3B_RES");
    r.Landung = Landewertung::Abstand, r.Spalten = AbstandSpalten,
    r.Einheit = Abstandseinheit::Meter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = true;
    r.Zeit = ZeitF3B_A, r.Html = HtmlVoll;
  }
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F5J, u"F5J");
    r.Landung = Landewertung::AbstandF5J, r.Spalten = AbstandSpalten;
    r.Einheit = Abstandseinheit::Meter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = r.NullwertungMarken = true;
    r.Zeit = {PARNR_F5J_SOLLFLUGZEIT, PARNR_F5J_FLYOFFOFFSET, PARNR_F5J_JUGFLYOFFOFFSET};
    r.Html = HtmlVoll;
  }
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F3B_J, u"F3B-J");
    r.Landung = Landewertung::Raster, r.Spalten = {Durchg(2), Punktr(1), Durchg(1)};
    r.Einheit = Abstandseinheit::Zentimeter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = true, r.Html = HtmlVoll;
  }
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F5B_J, u"F5B-J");
    r.Landung = Landewertung::Raster, r.Spalten = {Durchg(2), Durchg(3), Durchg(4)};
    r.Einheit = Abstandseinheit::Zentimeter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = true, r.Html = HtmlVoll;
  }
  {
    RegelAlgorithmus& r = a(REGEL_EDV_F3B_A_ELEKTRO, u"F3B-A-ELEKTRO");
    r.Landung = Landewertung::Abstand, r.Spalten = AbstandSpalten,
    r.Einheit = Abstandseinheit::Meter;
    r.LandepunkteSpalte = r.DurchgangPromilleFest = true;
    r.Zeit = ZeitF3B_A, r.Html = HtmlVoll;
  }
  return t;
}();

// The descriptor of algorithm EdvNr; a number outside the table (a damaged
// or foreign file) gets one with every property off.
namespace regelalgorithmus_detail {
inline constexpr RegelAlgorithmus Unbekannt{};
} // namespace regelalgorithmus_detail
inline constexpr const RegelAlgorithmus& GetRegelAlgorithmus(int EdvNr) {
  return EdvNr >= 1 && EdvNr <= ANZAHL_REGEL_EDV
             ? RegelAlgorithmen[static_cast<std::size_t>(EdvNr - 1)]
             : regelalgorithmus_detail::Unbekannt;
}

// The algorithm of a competition's rule (the unknown one without competition or rule).
const RegelAlgorithmus& GetRegelAlgorithmus(const WettbewerbType* Wettbewerb);

// The value of an entry column in a score record's arrays.
template <class Punktrichterwerte, class Durchgangswerte>
double Eingabewert(const EingabeSpalte& Spalte, const Punktrichterwerte& Pr,
                   const Durchgangswerte& Dg) {
  return Spalte.Punktrichter ? Pr[Spalte.Nr] : Dg[Spalte.Nr];
}

// Names of the raw-point algorithms; RegelType::EdvNr n selects entry n.
inline constexpr Feld<std::u16string_view, 1, ANZAHL_REGEL_EDV> RegelEdvListe = [] {
  Feld<std::u16string_view, 1, ANZAHL_REGEL_EDV> f;
  for (const RegelAlgorithmus& r : RegelAlgorithmen)
    f[r.EdvNr] = r.Bezeichner;
  return f;
}();
