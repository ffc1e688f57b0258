/*
 * Imports the result of a single competition as one round of an overall competition and checks
 * pilots, points and refusals. The fixture prepares w_ with the rule "Gesamtwertung" and six
 * rounds; Einzel writes a small source file whose points follow from the pilot's number.
 * DatenWettbewerbImportDurchgang then changes w_ and reports what it did, and Runde fetches the
 * points that arrived.
 */
#include "testumgebung.h"

#include "foundation/codec.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "persistence/importdurchgang.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wtbzeilen.h"

#include <map>

namespace {

using testumgebung::Umgebung;
using TImportDurchgangForm::DatenWettbewerbImportDurchgang;

// Read in binary so that bytes and line ends stay as they are. A file that cannot be opened gives
// an empty string, not an error.
std::string Beispiel(const char* name) {
  std::ifstream in(std::string(AVISCOR_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RundenImport : public Umgebung {
protected:
  void SetUp() override {
    Umgebung::SetUp();
    w_ = TDataWettbewerbForm::WettbewerbNew();
    ASSERT_TRUE(TLoadRegelForm::ReplaceRuleByName(w_.get(), u"Gesamtwertung"));
    w_->AnzDurchgaenge = 6;
    w_->AnzVorrunden = 6;
  }
  // A single competition of n pilots with result lines: pilot i (EdvNr i,
  // listed in that order) has the export points 100 - i.
  u16 Einzel(int n, const std::string& name = "einzel.wtb") {
    std::string text = "KAVELDO Wettbewerbsdaten - Format 3.0\r\nNAME:          'Einzel'\r\n";
    for (int i = 1; i <= n; ++i)
      text += "TEILNEHMER:    '" + std::to_string(i) + "','Pilot" + std::to_string(i) +
              "','Vor','','MFC'\r\n";
    // The last two fields are the two kinds of export points: pilot 1 gets '99,5' and '199', pilot
    // 12 gets '88,5' and '188'. The first is written with a decimal comma inside the quotes.
    for (int i = 1; i <= n; ++i)
      text += "ERGEBNIS:      '" + std::to_string(i) + "','1','0','0','0','" + std::to_string(i) +
              "','0','0','0','" + std::to_string(100 - i) + ",5','" + std::to_string(200 - i) +
              "'\r\n";
    Schreiben(P(name), text);
    return P(name);
  }
  // Looks up by the number the pilot has in w_. With false nothing is created, so a missing result
  // comes back as null.
  const WertungType* Runde(const TeilnehmerType& t, int d) {
    return TDataWertungForm::GetPtr(w_->WertungRootPtr, d, t.EdvNr, 0, false);
  }
  std::unique_ptr<WettbewerbType> w_;
};

} // namespace

TEST_F(RundenImport, TwelveRankedPilotsBecomeRoundThree) {
  const auto e = DatenWettbewerbImportDurchgang(w_.get(), Einzel(12), 3);
  ASSERT_TRUE(e.Ausgefuehrt) << U16ToUtf8(e.Meldung);
  EXPECT_EQ(e.Neu, 12);
  // The file has result lines, so its points are taken over without calculating.
  EXPECT_FALSE(e.Nachberechnet);
  ASSERT_EQ(w_->TeilnehmerRootPtr.size(), 12u);
  for (const TeilnehmerType& t : w_->TeilnehmerRootPtr) {
    // Cuts off the five letters of "Pilot": "Pilot12" gives 12, and start number 13 - 12 = 1.
    const int i = L_STR_CnvStrToInteger(t.Name.NachnameStr.substr(5));
    EXPECT_EQ(t.StartNr, 13 - i); // the file's last pilot comes first
    EXPECT_EQ(t.Gruppe[3], 1);
    EXPECT_EQ(t.Startplatz[3], t.StartNr);
    const WertungType* r = Runde(t, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->WertungDurchg[1], 100 - i + 0.5);
  }
  EXPECT_GE(w_->Status, 70);
  EXPECT_TRUE(w_->modified);
  EXPECT_EQ(w_->WettbewerbImportFileName[3], P("einzel.wtb"));
  const auto zeilen = TSaveWettbewerbForm().WettbewerbZeilen(w_.get(), 3);
  bool gefunden = false;
  // All three parts must be in the same line, so that the path is tied to round 3.
  for (const u16& z : zeilen)
    gefunden = gefunden || (z.starts_with(u"WETT_IMPORT:") && z.find(u"'3'") != u16::npos &&
                            z.find(u"einzel.wtb") != u16::npos);
  EXPECT_TRUE(gefunden);

  // The bonus kind of export points, and a second import into the same round
  // overwrites instead of duplicating.
  w_->BonusTeilnehmer = true;
  DatenWettbewerbImportDurchgang(w_.get(), Einzel(12), 3);
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 12u);
  const TeilnehmerType& erster = *w_->TeilnehmerRootPtr.front();
  EXPECT_EQ(erster.Name.NachnameStr, u"Pilot1");
  // The second kind of points now counts: 199 for pilot 1, where the first import gave 99.5.
  EXPECT_DOUBLE_EQ(Runde(erster, 3)->WertungDurchg[1], 200 - 1);
}

TEST_F(RundenImport, OldFormatsAreReadAsTheyAreAndRecalculated) {
  // The same competition in format 3 (with result lines) and in format 1
  // (without): both give the same pilots and the same points.
  auto quelle = TLoadWettbewerbForm::WettbewerbTextLoad(Beispiel("f3b_a.wtb"), u"");
  ASSERT_TRUE(quelle);
  Schreiben(P("neu.wtb"), Beispiel("f3b_a.wtb"));
  Schreiben(P("alt.wtb"), Wtb::DateiBytes(TSaveWettbewerbForm().WettbewerbZeilen(quelle.get(), 1)));
  // If result lines were left in, the second file would not need recalculating and the test would
  // compare the same path twice.
  ASSERT_EQ(Lesen(P("alt.wtb")).find("ERGEBNIS"), std::string::npos);

  // Index 0 holds the points from the file with result lines, 1 those from the file without. The
  // key is name and club, so the comparison does not depend on pilot numbers.
  std::map<u16, double> punkte[2];
  int i = 0;
  for (const char* datei : {"neu.wtb", "alt.wtb"}) {
    auto w = TDataWettbewerbForm::WettbewerbNew();
    ASSERT_TRUE(TLoadRegelForm::ReplaceRuleByName(w.get(), u"Gesamtwertung"));
    const auto e = DatenWettbewerbImportDurchgang(w.get(), P(datei), 1);
    ASSERT_TRUE(e.Ausgefuehrt);
    EXPECT_EQ(e.Nachberechnet, i == 1);
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      punkte[i][t.Name.NachnameStr + u"," + t.Name.VornameStr + u"," + t.Verein] =
          TDataWertungForm::GetPtr(w->WertungRootPtr, 1, t.EdvNr, 0, false)->WertungDurchg[1];
    ++i;
  }
  // Also fails if two pilots share a key, because the map would then be smaller than the list.
  EXPECT_EQ(punkte[0].size(), quelle->TeilnehmerRootPtr.size());
  // Needed before the lookup below, which would quietly add a missing name with 0 points.
  ASSERT_EQ(punkte[1].size(), punkte[0].size());
  // The result lines keep four decimals.
  for (const auto& [name, wert] : punkte[0])
    EXPECT_NEAR(punkte[1][name], wert, 1e-4) << U16ToUtf8(name);
}

TEST_F(RundenImport, ExistingPilotsAreUpdatedAndUnusableFilesChangeNothing) {
  DatenWettbewerbImportDurchgang(w_.get(), Einzel(3), 1);
  const auto e = DatenWettbewerbImportDurchgang(w_.get(), Einzel(4, "vier.wtb"), 2);
  // The first three pilots are in both files and are recognised; only Pilot4 is new.
  EXPECT_EQ(e.Neu, 1);
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 4u);

  // The imports above have set the flag, so it is cleared to show whether a refused one sets it.
  w_->modified = false;
  const int status = w_->Status;
  // Both lines leave the surname empty, so neither counts as a participant.
  Schreiben(P("leer.wtb"), "KAVELDO Wettbewerbsdaten - Format 3.0\r\nNAME: 'x'\r\n"
                           "TEILNEHMER:    '-1','','Frei'\r\n"
                           "TEILNEHMER:    '5','','Ohne Nachname'\r\n");
  // The length is given because the text contains zero bytes, at the first of which a plain
  // literal would end.
  Schreiben(P("bild.wtb"), std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  struct Fall {
    u16 datei;
    int runde;
    std::u16string_view meldung;
  };
  // Three cases fail because of the file: no participants, foreign content, never written. The
  // last fails by its round alone, since vier.wtb was imported just before.
  for (const Fall& f :
       {Fall{P("leer.wtb"), 4, u"enthält keine Teilnehmer"},
        Fall{P("bild.wtb"), 4, u"keine Wettbewerbsdatei"},
        Fall{P("fehlt.wtb"), 4, u"existiert nicht"}, Fall{P("vier.wtb"), 31, u"gibt es nicht"}}) {
    const auto r = DatenWettbewerbImportDurchgang(w_.get(), f.datei, f.runde);
    EXPECT_FALSE(r.Ausgefuehrt);
    EXPECT_NE(r.Meldung.find(f.meldung), u16::npos) << U16ToUtf8(r.Meldung);
  }
  // Refusal must come before any change: pilots, flag, status and the file name of round 4 are as
  // they were.
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 4u);
  EXPECT_FALSE(w_->modified);
  EXPECT_EQ(w_->Status, status);
  EXPECT_TRUE(w_->WettbewerbImportFileName[4].empty());
}
