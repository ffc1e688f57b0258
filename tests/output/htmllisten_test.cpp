/*
 * Checks the HTML pages for registrations, start list and team result, and the team list class,
 * against one small example competition. Before each test the fixture fixes the clock, loads the
 * competition from a stored file and calculates the scores, so dates and results are the same on
 * every run. A test then compares the encoded page with a golden file, or changes the competition
 * in memory through w and searches the page text. Every test loads its own copy, so such changes
 * do not reach the next one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datamannschaft.h"
#include "model/wettbewerb.h"
#include "output/startlisthtml.h"
#include "output/teamergebnishtml.h"
#include "output/teamexporthtml.h"
#include "output/teamliste.h"
#include "persistence/loadwettbewerb.h"
#include "scoring/calcwertung.h"
#include "support/uhr.h"
#include "support/wettbewerb.h"

namespace {

const std::string Golden = std::string(AVISCOR_SOURCE_DIR) + "/tests/output/golden/";

class HtmlListen : public ::testing::Test {
protected:
  void SetUp() override {
    // The pages print the date they were made ("Stand: 17.05.2026"), so the clock is fixed before
    // any page is built. With the real clock the golden files would differ on every new day.
    platform::SetClock(
        std::make_unique<testsupport::FesteUhr>(platform::LocalDateTime{2026, 5, 17, 10, 0, 0, 0}));
    w = TLoadWettbewerbForm::WettbewerbFileLoad(Utf8ToU16(Golden + "klein.wtb"));
    // A failed assertion leaves SetUp here, before the pointer is handed to the calculation, and
    // gtest then skips the test body.
    ASSERT_TRUE(w);
    TCalcWertungForm::CalcWertung(w.get());
  }
  // The clock is set outside the fixture and would outlive it, so the fixed one is taken out again
  // after each test.
  void TearDown() override { platform::SetClock(nullptr); }

  // Each line gets its own line break, the last one too, so a search can also tie a piece of text
  // to the end of a line.
  static std::u16string Text(const HtmlZeilen& Z) {
    std::u16string s;
    for (const auto& z : Z)
      s += z + u"\n";
    return s;
  }
  // Compares bytes after encoding, so a change of character set or line ending counts as a
  // difference too. If AVISCOR_GOLDEN_UPDATE is set, even to an empty value, the file is rewritten
  // and nothing is compared: such a run passes whatever the pages contain. A golden file that
  // cannot be opened reads as empty text and fails the comparison.
  static void VergleicheGolden(const std::string& Name, const HtmlZeilen& Z) {
    const std::string bytes = HtmlSeiteKodieren(Z);
    if (std::getenv("AVISCOR_GOLDEN_UPDATE")) {
      std::ofstream(Golden + Name, std::ios::binary) << bytes;
      return;
    }
    std::ifstream f(Golden + Name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(bytes, s.str()) << Name;
  }
  // Fails the test when the example has no such pilot.
  TeilnehmerType* Teilnehmer(int EdvNr) { return &testsupport::T(*w, EdvNr); }

  std::unique_ptr<WettbewerbType> w;
};

} // namespace

TEST_F(HtmlListen, ExamplePagesMatchTheStoredFiles) {
  VergleicheGolden("klein_meldung.html", TTeamExportHtmlForm::TeamListZeilen(w.get()));
  VergleicheGolden("klein_startliste.html", TStartListHtmlExportForm::StartListZeilen(w.get()));
  VergleicheGolden("klein_teamergebnis.html", TTeamErgebnisHtmlForm::TeamErgebnisZeilen(w.get()));
}

TEST_F(HtmlListen, TeamListOrdersByNameInGermanOrderWithTheTeamlessFirst) {
  // The first two teams are renamed below, so at least two must exist. Any further team keeps its
  // name from the file, which has to sort between "alpha" and "Zulu".
  ASSERT_GE(std::distance(w->MannschaftRootPtr.begin(), w->MannschaftRootPtr.end()), 2);
  auto it = w->MannschaftRootPtr.begin();
  it->Name = u"alpha";
  (++it)->Name = u"Zulu";
  // The teamless entry is added after sorting and still has to end up at index 0. Its team pointer
  // is null, so code that walks the list must check the pointer before reading a name.
  TTeamListe l;
  l.InitTeamList(w.get());
  l.SortTeamList();
  l.AddTeamLess(w.get());
  const auto& teams = l.GetTeamRootPtr();
  ASSERT_GE(teams.size(), 3u);
  EXPECT_EQ(teams[0].MannschaftPtr, nullptr);
  // Case ignored: "alpha" before "Zulu".
  EXPECT_EQ(teams[1].MannschaftPtr->Name, u"alpha");
  EXPECT_EQ(teams.back().MannschaftPtr->Name, u"Zulu");
  // Members in reverse order of their slots.
  const MannschaftType* m = teams.back().MannschaftPtr;
  // Numbers of 0 or less mark empty slots. Slots 3, 0, 7, 0 leave 7 here, and that pilot has to be
  // the first member in the list.
  int letzter = 0;
  for (int nr : m->TeilnehmerEdvNr)
    if (nr > 0) letzter = nr;
  EXPECT_EQ(teams.back().TeamTeilnRootPtr.front().TeilnehmerPtr->EdvNr, letzter);
  l.DoneTeamList();
  EXPECT_TRUE(l.GetTeamRootPtr().empty());
}

TEST_F(HtmlListen, ChannelTextAndMarks) {
  TeilnehmerType* t = Teilnehmer(1);
  ASSERT_TRUE(t);
  // The two equal channels appear once in the text, and 2G4 is written out as 2,4GHz, so three
  // slots give two entries.
  t->Kanal[1] = u"35,010";
  t->Kanal[2] = u"35,010";
  t->Kanal[3] = u"2G4";
  EXPECT_EQ(TTeamExportHtmlForm::KanalText(t), u"35,010, 2,4GHz");
  t->Name.NachnameStr = u"A & <B>";
  const std::u16string s = Text(TTeamExportHtmlForm::TeamListZeilen(w.get()));
  EXPECT_NE(s.find(u"A &amp; &lt;B&gt;"), std::u16string::npos);
  EXPECT_NE(s.find(u"Meldungsliste, Stand: 17.05.2026"), std::u16string::npos);
  EXPECT_EQ(s.find(u"<B>\n"), std::u16string::npos);

  // Two pilots of one team in one group: the team name is red.
  const std::u16string start = Text(TStartListHtmlExportForm::StartListZeilen(w.get()));
  EXPECT_NE(start.find(u"Startliste, Stand: 17.05.2026"), std::u16string::npos);
  EXPECT_NE(start.find(u"<td class=xl33 align=left>Kanal</td>"), std::u16string::npos);
  EXPECT_NE(start.find(u"<td class=xl32><font color=\"red\">"), std::u16string::npos);
}

TEST_F(HtmlListen, TeamlessPilotsComeLastUnderAHeadingInPlaceOrder) {
  const std::u16string s = Text(TTeamErgebnisHtmlForm::TeamErgebnisZeilen(w.get()));
  EXPECT_NE(s.find(u"Ergebnisliste der Teamwertung - "), std::u16string::npos);
  EXPECT_NE(s.find(u"<B>1.</B></td>"), std::u16string::npos);
  // All later searches start from this position, because the teams listed above it use the same
  // kind of table cells for their pilots.
  const std::size_t kopf = s.find(u"<B>ohne Mannschaft</B>");
  ASSERT_NE(kopf, std::u16string::npos);
  // After the heading only pilots without a team, by place.
  std::vector<const TeilnehmerType*> ohne;
  // The list runs in place order. Links without a pilot and pilots whose number is not positive
  // are passed over before the team lookup.
  for (const TeilnehmerLinkType& l : w->TeilnehmerPlatzRootPtr)
    if (l.TeilnehmerPtr && l.TeilnehmerPtr->EdvNr > 0 &&
        !TDataMannschaftForm::GetMannschaftdesTeilnehmers(w->MannschaftRootPtr,
                                                          l.TeilnehmerPtr->EdvNr))
      ohne.push_back(l.TeilnehmerPtr);
  ASSERT_GE(ohne.size(), 2u);
  std::size_t ab = kopf;
  // Each search starts at the previous hit, so the names are found only if they stand in the same
  // order as the places.
  for (const TeilnehmerType* t : ohne) {
    const std::size_t p = s.find(
        u"<td class=xl32>" + TDataDefForm::CnvNameTypToNameStr(&t->Name, true) + u"</td>", ab);
    ASSERT_NE(p, std::u16string::npos);
    ab = p;
  }
  // No team heading after it.
  EXPECT_EQ(s.find(u"colspan=4 align=left><B>", kopf + 1), std::u16string::npos);

  // Now every pilot is without a team, yet the page gives only the notice and leaves out the
  // teamless block.
  w->MannschaftRootPtr.erase_if([](const MannschaftType&) { return true; });
  const std::u16string keine = Text(TTeamErgebnisHtmlForm::TeamErgebnisZeilen(w.get()));
  EXPECT_NE(keine.find(u"In diesem Wettbewerb gibt es keine Mannschaften"), std::u16string::npos);
  EXPECT_EQ(keine.find(u"ohne Mannschaft"), std::u16string::npos);
}

TEST_F(HtmlListen, NamesWholeAndTheReflyGroupInABlockOfItsOwn) {
  TeilnehmerType* t = Teilnehmer(1);
  ASSERT_TRUE(t);
  t->Verein = u"Team Baden-Württemberg 2";
  const std::u16string melde = Text(TTeamExportHtmlForm::TeamListZeilen(w.get()));
  // The closing tag directly after the name makes this fail if the name is cut short in its
  // column.
  EXPECT_NE(melde.find(u">Team Baden-Württemberg 2</td>"), std::u16string::npos);

  const std::u16string s = Text(TStartListHtmlExportForm::StartListZeilen(w.get()));
  EXPECT_NE(s.find(u">Team Baden-Württemberg 2</td>"), std::u16string::npos);
  // The refly group of a round follows its normal groups under a heading,
  // its pilots in their own slots: no "(-1)", and every pilot at most once
  // per block.
  EXPECT_EQ(s.find(u"(-1)"), std::u16string::npos);
  const std::size_t kopf = s.find(u">Reflygruppe 1</td>");
  ASSERT_NE(kopf, std::u16string::npos);
  // Searched from the refly heading onwards, so the same text in a normal group further up does
  // not count.
  EXPECT_NE(s.find(u"x:num>1 (1)</td>", kopf), std::u16string::npos);
}

TEST_F(HtmlListen, NoCompetitionOrParticipantsGivesAPage) {
  EXPECT_TRUE(TTeamExportHtmlForm::TeamListZeilen(nullptr).empty());
  // A null competition gives no lines at all, while a competition without pilots and teams still
  // gives a complete page down to its closing tag.
  w->TeilnehmerRootPtr.erase_if([](const TeilnehmerType&) { return true; });
  w->MannschaftRootPtr.erase_if([](const MannschaftType&) { return true; });
  for (const HtmlZeilen& z : {TTeamExportHtmlForm::TeamListZeilen(w.get()),
                              TTeamErgebnisHtmlForm::TeamErgebnisZeilen(w.get())})
    EXPECT_EQ(z.back(), u"</html>");
}
