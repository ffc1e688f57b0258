#include "model/regelalgorithmus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/regel.h"
#include "scoring/calcrohpunkte.h"

// The descriptor table is what every branch per algorithm reads, so a gap or
// a slipped row changes scoring, entry and pages at once.
TEST(RegelAlgorithmus, JedeNummerHatGenauEinenVollstaendigenEintrag) {
  std::set<int> nummern;
  std::set<std::u16string_view> namen;
  for (const RegelAlgorithmus& a : RegelAlgorithmen) {
    SCOPED_TRACE(a.EdvNr);
    EXPECT_TRUE(nummern.insert(a.EdvNr).second);
    EXPECT_TRUE(namen.insert(a.Bezeichner).second);
    EXPECT_FALSE(a.Bezeichner.empty());
    EXPECT_EQ(&GetRegelAlgorithmus(a.EdvNr), &a);
    EXPECT_EQ(RegelEdvListe[a.EdvNr], a.Bezeichner);
    // Either the entry is the raw points or scoring has the function.
    EXPECT_NE(a.RohpunkteSindEingabe, CalcRohPunkte::HatRohpunkteFunktion(a.EdvNr));
    // A landing that is scored has the columns it is read from.
    if (a.Landung != Landewertung::Keine) {
      EXPECT_GT(a.Spalten.Zeit.Nr, 0);
      EXPECT_GT(a.Spalten.Abstand.Nr, 0);
      EXPECT_NE(a.Einheit, Abstandseinheit::Keine);
    }
    if (a.Landung == Landewertung::Raster) {
      EXPECT_GT(a.Spalten.Drehung.Nr, 0);
    }
  }
  EXPECT_EQ(nummern, std::set<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // Every rule in the catalogue names an algorithm of the table.
  for (const RegelType& r : RegelListe())
    EXPECT_TRUE(nummern.contains(r.EdvNr)) << std::string(r.Name.begin(), r.Name.end());
}

TEST(RegelAlgorithmus, UnbekannteNummerHatKeineEigenschaft) {
  for (int nr : {-1, 0, 15, 1000}) {
    const RegelAlgorithmus& a = GetRegelAlgorithmus(nr);
    EXPECT_EQ(a.EdvNr, 0);
    EXPECT_FALSE(a.RohpunkteSindEingabe || a.LandepunkteSpalte || a.Teilwettbewerbe ||
                 a.FesteOptionen || a.NullwertungMarken || a.Html.Gesetzt);
    EXPECT_EQ(a.Landung, Landewertung::Keine);
    EXPECT_EQ(a.Einheit, Abstandseinheit::Keine);
    EXPECT_EQ(a.Zeit.Soll, 0);
  }
  EXPECT_EQ(GetRegelAlgorithmus(static_cast<const WettbewerbType*>(nullptr)).EdvNr, 0);
}

TEST(RegelAlgorithmus, EigenschaftenEinigerAlgorithmen) {
  struct Fall {
    int EdvNr;
    Landewertung Landung;
    Abstandseinheit Einheit;
    bool LandepunkteSpalte, Teilwettbewerbe, FesteOptionen, NullwertungMarken;
  };
  const Fall faelle[] = {
      {REGEL_EDV_F3B_A, Landewertung::Abstand, Abstandseinheit::Meter, true, false, false, false},
      {REGEL_EDV_F5J, Landewertung::AbstandF5J, Abstandseinheit::Meter, true, false, false, true},
      {REGEL_EDV_F5B_J_BAVARIAN_OPEN, Landewertung::Raster, Abstandseinheit::Zentimeter, false,
       false, false, false},
      {REGEL_EDV_F5B_J_MOD_LANDUNG, Landewertung::Keine, Abstandseinheit::Zentimeter, false, false,
       false, false},
      {REGEL_EDV_GESAMTWERTUNG, Landewertung::Keine, Abstandseinheit::Keine, false, true, true,
       false},
      {REGEL_EDV_MANUELLE_EINGABE, Landewertung::Keine, Abstandseinheit::Keine, false, false, true,
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.EdvNr);
    const RegelAlgorithmus& a = GetRegelAlgorithmus(f.EdvNr);
    EXPECT_EQ(a.Landung, f.Landung);
    EXPECT_EQ(a.Einheit, f.Einheit);
    EXPECT_EQ(a.LandepunkteSpalte, f.LandepunkteSpalte);
    EXPECT_EQ(a.Teilwettbewerbe, f.Teilwettbewerbe);
    EXPECT_EQ(a.FesteOptionen, f.FesteOptionen);
    EXPECT_EQ(a.NullwertungMarken, f.NullwertungMarken);
  }
  // F3B-J reads its landing from three different columns, one of them a judge's.
  const LandeSpalten& s = GetRegelAlgorithmus(REGEL_EDV_F3B_J).Spalten;
  EXPECT_TRUE(!s.Zeit.Punktrichter && s.Zeit.Nr == 2);
  EXPECT_TRUE(s.Abstand.Punktrichter && s.Abstand.Nr == 1);
  EXPECT_TRUE(!s.Drehung.Punktrichter && s.Drehung.Nr == 1);
}
