/*
 * Table-driven tests for reading what is typed into a result column as a number and turning that
 * number back into display text. The column heading decides how an entry is read, so the same text
 * can give different values under different headings. Pruefe parses each entry of a table and then
 * displays the parsed value. Negative numbers act as markers on this path: -2 for an invalid or
 * out-of-range result, -1 for no value in the distance and rotation columns.
 */
#include <gtest/gtest.h>

#include "foundation/codec.h"
#include "model/datawettbewerb.h"
#include "model/eingabe.h"
#include "model/regel.h"
#include "support/wettbewerb.h"

namespace W = TDataWettbewerbForm;

namespace {

// A competition of the given algorithm with the landing parameters of the
// current distance classes (fine scale always, 100 points at the spot).
std::unique_ptr<WettbewerbType> Wettbewerb(int EdvNr) {
  auto w = testsupport::Wettbewerb().Algorithmus(EdvNr).Fertig();
  // Parameter counts from 1, so the 0 at P[10] lands in Parameter[11], where it selects the fine
  // landing scale for every round. P[3] is the largest distance that scores, 15 m.
  const double P[] = {600, 630, 100, 15, 5, 120, 2, 1, 100, 120, 0, 170};
  for (int i = 0; i < 12; ++i)
    w->Parameter[i + 1] = P[i];
  if (EdvNr == REGEL_EDV_F3B_J) { // rotation and distance raster in centimetres
    // Only the first eight parameters are replaced; 9 to 12 keep the values from P.
    const double J[] = {420, 240, 240, 1, 50, 25, 10, 1};
    for (int i = 0; i < 8; ++i)
      w->Parameter[i + 1] = J[i];
  }
  return w;
}

struct Fall {
  const char16_t* Eingabe;
  double Wert;
  // nullptr skips the display check.
  const char16_t* Anzeige;
};

// The display check uses the parsed value, not the expected one, so one parsing error can fail
// both checks. The checks are non-fatal, so later rows still run.
void Pruefe(const WettbewerbType* w, const char16_t* Ueberschrift,
            std::initializer_list<Fall> Faelle) {
  for (const auto& f : Faelle) {
    const double Wert = W::ParseAllEingabe(w, 1, f.Eingabe, Ueberschrift);
    EXPECT_DOUBLE_EQ(Wert, f.Wert) << U16ToUtf8(f.Eingabe) << " unter " << U16ToUtf8(Ueberschrift);
    if (f.Anzeige) {
      EXPECT_EQ(W::DispAllWertung(w, Ueberschrift, Wert), f.Anzeige) << U16ToUtf8(f.Eingabe);
    }
  }
}

} // namespace

// Blanks can separate the parts: 1 35 5 is one minute, 35 seconds and five tenths. The fraction
// survives in 1:35.5 but is dropped from 95.3 and 1 35.5. Seconds above 59 carry over: 1:75 is 60
// + 75 = 135, shown as 2:15. A lone dash means 0 here.
TEST(Eingabe, Zeitspalte) {
  auto w = Wettbewerb(1);
  Pruefe(w.get(), u"Zeit[min:s]",
         {{u"1:35", 95, u"1:35"},
          {u"1:35.5", 95.5, u"1:35.5"},
          {u"1 35 5", 95.5, u"1:35.5"},
          {u"95", 95, u"1:35"},
          {u"95.3", 95, nullptr},
          {u"1:75", 135, u"2:15"},
          {u":35", 35, u"0:35"},
          {u"1 35.5", 95, nullptr},
          {u"", 0, u"0:00"},
          {u"-", 0, u"0:00"},
          {u"12m", -2, u"Over Flight"},
          {u"over", -2, u"Over Flight"},
          // minutes far beyond any flight must not overflow, nor their display
          {u"99999999:0", 5999999940.0, u"99999999:00"},
          // a time is never negative, however the sign is put
          {u"-5:30", -2, u"Over Flight"},
          {u"-0:30", -2, nullptr},
          {u"0:-30", -2, nullptr},
          {u"1:30.-5", -2, nullptr},
          {u"-95", -2, nullptr},
          {u" -1 35", -2, nullptr}});
  EXPECT_EQ(W::DispZeit(95.34), u"1:35.3");
  EXPECT_EQ(W::DispZeit(5), u"0:05");
  EXPECT_EQ(W::DispZeit(600), u"10:00");
  // A negative time from an old file keeps one sign.
  EXPECT_EQ(W::DispZeit(-270), u"-4:30");
  // Minutes and whole seconds are both 0 here, so neither can carry the sign; it has to be written
  // separately.
  EXPECT_EQ(W::DispZeit(-0.5), u"-0:00.5");
}

TEST(Eingabe, BreiteWerteBleibenZahlen) {
  auto w = Wettbewerb(11);
  for (double Wert : {12345678.5, -1234567.25, 1e15}) {
    const u16 Text = W::DispAllWertung(w.get(), u"Punkte", Wert);
    EXPECT_EQ(Text.find(u'#'), u16::npos) << U16ToUtf8(Text);
    EXPECT_DOUBLE_EQ(W::ParseAllEingabe(w.get(), 1, Text, u"Punkte"), Wert) << U16ToUtf8(Text);
  }
}

// On the fine scale 100 points lie at 0.2 m and each further 0.2 m costs one, so 95 becomes 0.2 +
// 5 * 0.2 = 1.2 m. 12 is below the lowest score of 30 and stays a distance.
TEST(Eingabe, AbstandsspalteInMeternUndZentimetern) {
  auto w = Wettbewerb(1);
  Pruefe(w.get(), u"Abstand[m]",
         {{u"2,5", 2.5, u"2.5"},
          {u"3 5", 3.5, u"3.5"},
          {u"-", -1, u"-"},
          {u">75", -2, u">75m"},
          {u"95", 1.2, u"1.2"}, // a landing-point value becomes its distance
          {u"12", 12, u"12"}});
  // Zero is shown as no distance under rule 1 but as a real 0 under rule 12.
  EXPECT_EQ(W::DispAbstand(w.get(), 0), u"-");
  EXPECT_EQ(W::DispAbstand(Wettbewerb(12).get(), 0), u"0");
  EXPECT_EQ(W::DispAbstand(nullptr, 3), u"-");
  EXPECT_DOUBLE_EQ(W::ParseAllEingabe(nullptr, 1, u"3", u"Abst.[cm]"), -1);
}

// The parsed value names a class, not the angle: 0 below 90 degrees, 91 from 90 to 179, -1 from
// 180. The class texts must read back to the same value, so the hyphen in 0-90 must not count as a
// minus sign.
TEST(Eingabe, Drehungsspalte) {
  auto w = Wettbewerb(12);
  Pruefe(w.get(), u"Drehung[°]",
         {{u"45", 0, u"0-90"},
          {u"90", 91, u"90-180"},
          {u"179", 91, u"90-180"},
          {u"180", -1, u"-"},
          {u"%", -1, u"-"},
          {u"/", -2, u"-"}, // the invalid test comes first
          {u"", 0, u"0-90"},
          {u"0-90", 0, u"0-90"},
          {u"90-180", 91, u"90-180"}});
}

TEST(Eingabe, FreieSpalte) {
  auto w = Wettbewerb(11);
  Pruefe(w.get(), u"Punkte",
         {{u"7,5", 7.5, u"7.5"},
          {u"-", -1, u"-1"},
          {u"abc", 0, u"0"},
          {u"ok", 0, u"0"},
          {u"L", -2, u"ungültig"}});
  EXPECT_EQ(W::DispAllWertung(w.get(), u"F5J-Höhe[m]", -2), u"Log:---");
  EXPECT_EQ(W::DispAllWertung(w.get(), u"F5J-Höhe[m]", 120.5), u"120.5");
}

TEST(Eingabe, MarkertexteLesenSichAlsUngueltig) {
  auto w = Wettbewerb(1);
  // Each marker is also tried under headings that show -2 with a different text; >75m, for
  // example, must not be read as the number 75.
  for (const char16_t* Ueberschrift : {u"Zeit", u"Abstand[m]", u"Drehung[°]", u"Punkte"})
    for (const char16_t* Marker : {u"Over Flight", u">75m", u"ungültig", u"Log:---"})
      EXPECT_DOUBLE_EQ(W::ParseAllEingabe(w.get(), 1, Marker, Ueberschrift), -2)
          << U16ToUtf8(Marker) << " unter " << U16ToUtf8(Ueberschrift);
}

TEST(Eingabe, UeberschriftenOhneRuecksichtAufGrossschreibung) {
  auto w = Wettbewerb(1);
  for (const char16_t* Ueberschrift : {u"Zeit-T", u"Zeit[mn:s]", u"ZEIT", u"zeit"})
    EXPECT_DOUBLE_EQ(W::ParseAllEingabe(w.get(), 1, u"1:35", Ueberschrift), 95);
  EXPECT_DOUBLE_EQ(W::ParseAllEingabe(w.get(), 1, u"3 5", u"Abst.[cm]"), 3.5);
}

// Entries read otherwise than their text says get a notice naming the reading
// and the way to type what was meant; the reading itself stays.
TEST(Eingabe, HinweisWennDieLesartVomTextAbweicht) {
  auto w = Wettbewerb(1);
  struct HinweisFall {
    const char16_t* Ueberschrift;
    const char16_t* Eingabe;
    const char16_t* Hinweis; // empty: none
  };
  // 945 seconds are 15:45, but the digits also fit 9:45, hence that suggestion. 11:30 is 690 s and
  // exceeds 600 + 60 = 660, while 10:30 with 630 s does not. 16 lies past the 15 m limit and 15
  // exactly on it.
  const HinweisFall faelle[] = {
      {u"Zeit[min:s]", u"9.45",
       u"„9.45“ gelesen als 0:09 – Minuten und Sekunden mit Doppelpunkt: 9:45"},
      {u"Zeit[min:s]", u"9,45",
       u"„9,45“ gelesen als 0:09 – Minuten und Sekunden mit Doppelpunkt: 9:45"},
      {u"Zeit[min:s]", u"945",
       u"„945“ gelesen als 15:45 (Sekunden) – Minuten und Sekunden mit Doppelpunkt: 9:45"},
      {u"Zeit[min:s]", u"abc",
       u"„abc“ gelesen als 0:00 – das ist keine Zahl; einen Wert wie 5:30 oder 45 tippen, X für "
       u"ungültig"},
      {u"Abstand[m]", u"-5", u"„-5“ gelesen als „-“ (kein Wert) – ohne Minuszeichen: 5"},
      {u"F5J-Höhe[m]", u"-20",
       u"„-20“: eine Höhe unter 0 zählt keine Punkte – ohne Minuszeichen: 20"},
      {u"Zeit[min:s]", u"11:30",
       u"„11:30“ gelesen als 11:30 – länger als die Rahmenzeit von 10:00 und 60 s; die Zeit prüfen "
       u"(Minuten und Sekunden mit Doppelpunkt, z. B. 9:45)"},
      {u"Abstand[m]", u"16",
       u"„16“ gelesen als 16 – weiter als der größte gewertete Abstand, zählt keine Landepunkte; "
       u"den Abstand prüfen"},
      // As typed: nothing to say.
      {u"Abstand[m]", u"15", u""},
      {u"Zeit[min:s]", u"10:30", u""},
      {u"Zeit[min:s]", u"9:45", u""},
      {u"Zeit[min:s]", u"95", u""},
      {u"Zeit[min:s]", u"390", u""}, // 90 cannot be seconds: plainly seconds
      {u"Zeit[min:s]", u"X", u""},
      {u"Zeit[min:s]", u"  ", u""},
      {u"Abstand[m]", u"2,5", u""},
      {u"F5J-Höhe[m]", u"120", u""},
  };
  for (const HinweisFall& f : faelle)
    EXPECT_EQ(W::EingabeHinweis(w.get(), 1, f.Eingabe, f.Ueberschrift), f.Hinweis)
        << U16ToUtf8(f.Ueberschrift) << " " << U16ToUtf8(f.Eingabe);
}
