/*
 * Goes through the options of a flight order run without a window: an options record is filled as
 * on opening, the tests change fields as a user would and call the fill functions, then read back
 * limits, ticks, hints and the round mask. Team protection sets the least number of groups, which
 * limits the group size; round mode and flown rounds decide which rounds get drawn. A second part
 * checks the report on an existing assignment and the texts that name rounds. Team groups and run
 * settings are kept outside the record and outlive a test, so they are cleared afterwards.
 */
#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgeergebnisreport.h"
#include "flightorder/startreihenfolgeoptionen.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"

#include "foundation/platform.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "support/meldungen.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ui = TStartreihenfolgeUserInterfaceForm;
namespace Team = TStartreihenfolgeTeamgruppeForm;
namespace Report = TStartreihenfolgeErgebnisReportForm;

namespace {

std::u16string Z(int i) {
  const std::string s = std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

class Optionen : public testing::Test {
protected:
  void SetUp() override {
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>());
  }
  // Stops a run that a test may have left unfinished before the team groups are dropped.
  void TearDown() override {
    TStartreihenfolgeConductSortForm::Abbrechen();
    Team::DoneTeamGroup(Team::GetTeamGroupRootPtr());
    platform::SetMessages(nullptr);
  }

  // n participants "P1".."Pn", every round assigned round-robin into groups
  // of size s.
  static std::unique_ptr<WettbewerbType> Neu(int n, int Vorrunden, int s, int Durchgaenge = 0) {
    testsupport::Wettbewerb w;
    // Without a round count there are just the preliminary rounds; a larger number adds fly-off
    // rounds behind them.
    w.Durchgaenge(Durchgaenge ? Durchgaenge : Vorrunden);
    w->AnzVorrunden = Vorrunden;
    w->AnzTeilnGruppe = s;
    w->Gruppenstart = true;
    const int g = TDataWettbewerbForm::CalcAnzahlGruppen(n, s);
    // Each at the head of the list: P1 comes first. Every slot stays 1.
    for (int i = n; i >= 1; --i) {
      w.PilotVorn(i, u"P" + Z(i)).Vorname(u"V").Gruppe(0, 0, 1);
      // Deals the groups out in turn: 12 pilots in 3 groups put 1, 4, 7 and 10 into group 1. With
      // no pilots the loop is not entered and the modulo never evaluated.
      for (int r = 1; r <= Vorrunden; ++r)
        w.Gruppe(r, (i - 1) % g + 1, 1);
    }
    return w.Fertig();
  }
  static TeilnehmerType* T(WettbewerbType& w, int EdvNr) { return &testsupport::T(w, EdvNr); }
  // The rounds 1..AnzVorrunden in order with the groups their participants
  // name, as a recalculation leaves them.
  static void Gruppenbilden(WettbewerbType& w) {
    for (int r = w.AnzVorrunden; r >= 1; --r) {
      DurchgangType* d = TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, r, true);
      // Only real group numbers make a group; a participant with 0 is left out and so appears in
      // no group of the round.
      for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
        if (t.Gruppe[r] > 0) TDataGruppeForm::GetPtr(d->GruppeRootPtr, t.Gruppe[r], 0, true);
    }
  }
  // The kind of protection has to be set before the form is filled, because the limits for the
  // group size depend on it. Akt is the round shown in the main window, which influences the
  // proposed mode.
  static StartreihenfolgeOptionen Oeffnen(WettbewerbType& w, Teambildung Art, int Akt = 1) {
    StartreihenfolgeOptionen o;
    o.Teamschutzart = Art;
    Ui::FormShow(o, &w, Akt);
    return o;
  }
};

} // namespace

// In a full mix each member of a group goes to a different group next time, so members beyond the
// number of groups must meet someone again. 20 by 5 has one too many in each of 4 groups, so 4; 10
// by 5 has three too many in both, so 6; 10 by 4 makes 4, 3 and 3 over three groups, so just one.
// 16 by 4 fits and gives no hint.
TEST_F(Optionen, HintsExplainMixingAndGroupSize) {
  struct Fall {
    int n, s;
    std::vector<std::u16string> Hinweise;
  };
  const std::u16string durchmischt =
      u"Aufgrund der Gruppengröße werden mehrere Teilnehmergruppen nicht vollständig durchmischt";
  const std::vector<Fall> faelle = {
      {20,
       5,
       {durchmischt,
        u"werden! Das heißt, es werden mindestens 4 Teilnehmer pro Durchgang mehrfach gegen "
        u"jeweils",
        u"denselben Teilnehmer antreten müssen.", u""}},
      {12,
       5,
       {u"Die Gruppeneinteilung wird anstatt der geforderten 5 Teilnehmer mit 4 Teilnehmern pro "
        u"Gruppe",
        u"durchgeführt werden! Beide Gruppengrößen führen zum gleichen Ergebnis.", u"", durchmischt,
        u"werden! Das heißt, es werden mindestens 3 Teilnehmer pro Durchgang mehrfach gegen "
        u"jeweils",
        u"denselben Teilnehmer antreten müssen.", u""}},
      // 2 groups of 5: d = 6 over 4 slots gives k = 2.
      {10,
       5,
       {durchmischt,
        u"werden! Das heißt, es werden mindestens 6 Teilnehmer pro Durchgang mehrfach gegen "
        u"jeweils",
        u"die selben 2 Teilnehmer antreten müssen.", u""}},
      {10,
       4,
       {durchmischt,
        u"werden! Das heißt, es wird mindestens ein Teilnehmer pro Durchgang mehrfach gegen "
        u"jeweils",
        u"denselben Teilnehmer antreten müssen.", u""}},
      {16, 4, {}},
  };
  for (const Fall& f : faelle) {
    auto w = Neu(f.n, 3, f.s);
    const StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein);
    EXPECT_EQ(o.AnzahlGruppen, TDataWettbewerbForm::CalcAnzahlGruppen(f.n, f.s));
    EXPECT_EQ(Ui::ShowHints(o, w.get()), f.Hinweise) << f.n << "/" << f.s;
  }
}

TEST_F(Optionen, TeamProtectionLimitsTheGroupSizeAndTypedSizesAreClamped) {
  // Three youth pilots naming each other need three groups.
  auto w = Neu(12, 2, 6);
  for (int p = 1; p <= 3; ++p) {
    T(*w, p)->Jugendlich = true;
    T(*w, p)->Helfer[1] = T(*w, p % 3 + 1)->Name;
    T(*w, p)->Helfer[2] = T(*w, (p + 1) % 3 + 1)->Name;
  }
  // Three groups at least for 12 pilots leave at most 12 / 3 = 4 per group.
  StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Helfer);
  EXPECT_EQ(o.MinAnzahlGruppen, 3);
  EXPECT_EQ(o.MaxGruppenGroesse, 4);
  EXPECT_EQ(o.GruppenGroesseText, u"4"); // the competition's 6 did not fit
  EXPECT_EQ(o.GruppenGroesse, 4);
  EXPECT_EQ(o.AnzahlGruppen, 3);
  const std::vector<std::u16string> h = Ui::ShowHints(o, w.get());
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(h[h.size() - 2], u"Teamschutzanforderungen eingeschränkt.");
  // The heading is as wide as the largest team group, here a pilot with two helpers.
  EXPECT_EQ(Ui::FillTeamSchutzplan(Team::GetTeamGroupRootPtr()).front(),
            (std::vector<std::u16string>{u"Pilot", u"1. Helfer", u"2. Helfer"}));

  // Without protection the limit is half the field again.
  o.Teamschutzart = Teambildung::Kein;
  // The order matters: the first call renews the team groups for the new kind of protection, the
  // second works out the limits from them.
  Ui::FillFormTeamDataOnShowOrOnChange(o, w.get());
  Ui::FillGruppenGroesse(o, Team::GetTeamGroupRootPtr());
  EXPECT_EQ(o.MinAnzahlGruppen, 2);
  EXPECT_EQ(o.MaxGruppenGroesse, 6);
  // Only the heading is left when nobody is protected.
  EXPECT_EQ(Ui::FillTeamSchutzplan(Team::GetTeamGroupRootPtr()).size(), 1u);

  struct Eingabe {
    std::u16string Text;
    int Groesse;
  };
  // The limits are 2 and 6 here. 99 is cut to 6 and -4 raised to 2, text without a number falls to
  // the lowest size, and of "3x" the leading digit counts.
  for (const Eingabe& e : {Eingabe{u"5", 5}, Eingabe{u"99", 6}, Eingabe{u"abc", 2},
                           Eingabe{u"3x", 3}, Eingabe{u"-4", 2}}) {
    o.GruppenGroesseText = e.Text;
    Ui::FillFormWettbKriteriaOnShowOrOnChange(o);
    EXPECT_EQ(o.GruppenGroesse, e.Groesse) << std::string(e.Text.begin(), e.Text.end());
    EXPECT_EQ(o.GruppenGroesseText, e.Text); // the field itself is not rewritten
  }

  // Three participants: the largest size 1 lies below the smallest 2, the
  // range counts reversed.
  auto klein = Neu(3, 1, 2);
  // Half of three pilots is 1, which is below the minimum of 2. The size must still come out as 2,
  // enough for a flight against someone.
  StartreihenfolgeOptionen k = Oeffnen(*klein, Teambildung::Kein);
  EXPECT_EQ(k.GruppenGroesse, 2);
  // The number is right-aligned in five places behind the colon.
  EXPECT_EQ(StartreihenfolgeLegacy::WertText(12), u":   12");
}

TEST_F(Optionen, GroupStartCanOnlyBeChosenWhereTheRuleAllowsIt) {
  // -1 stands for a competition without a rule. The choice is open then and for rule values from 2
  // up; with 0 and 1 it is locked, and in every case opening the form leaves the group start of
  // the competition as it was.
  for (int regel : {-1, 0, 1, 2, 3}) {
    auto w = Neu(8, 2, 4);
    if (regel >= 0) {
      w->RegelPtr = std::make_unique<RegelType>();
      w->RegelPtr->Gruppenstart = regel;
    }
    StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein);
    EXPECT_EQ(o.GruppenEinteilenAktiv, regel < 0 || regel >= 2) << regel;
    EXPECT_TRUE(w->Gruppenstart) << regel;
    EXPECT_TRUE(o.ErgebnismatrixZeigen);
  }
  auto w = Neu(8, 2, 4);
  StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein);
  o.GruppenEinteilen = false;
  // Unlike opening the form, this writes to the competition and marks it as changed. The result
  // matrix is switched off along with it, as pilots who fly alone have no meetings to show.
  Ui::FillGruppenstart(o, w.get());
  EXPECT_FALSE(w->Gruppenstart);
  EXPECT_TRUE(w->modified);
  EXPECT_FALSE(o.ErgebnismatrixZeigen);
}

TEST_F(Optionen, RoundModesSelectTheirRounds) {
  // Four preliminary rounds and a fly-off; round 3 lacks its flight order,
  // the main window shows round 2.
  auto w = Neu(12, 4, 4, 5);
  // Group 0 for everybody leaves round 3 without a flight order, so it is the one round the
  // unsorted mode should pick.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.Gruppe[3] = 0;
  // The result isn't used; the call is made for what it leaves behind about the rounds before the
  // form is opened.
  Report::GetDurchgangStartreihenfolgeEingeteilt(w.get());
  struct Fall {
    int Mode;
    std::int64_t Maske;
    bool BoxenAktiv;
  };
  for (const Fall& f : {Fall{SORT_DURCHGANG_MODE_KEINER, 0b0000, false},
                        Fall{SORT_DURCHGANG_MODE_AKTUELLER, 0b0010, false},
                        Fall{SORT_DURCHGANG_MODE_UNSORTIERTE, 0b0100, false},
                        Fall{SORT_DURCHGANG_MODE_ALLE, 0b1111, false}}) {
    StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein, 2);
    EXPECT_EQ(o.DurchgangMode, SORT_DURCHGANG_MODE_AKTUELLER); // not round 1 shown
    o.DurchgangMode = f.Mode;
    // Turns the mode into ticks; the mask is then collected from them, with round r in bit r - 1.
    // The fixed modes lock the boxes, so the user can't make ticks and mode disagree.
    Ui::FillFormDurchgangOnShowOrOnChange(o, w.get());
    EXPECT_EQ(Ui::DurchgangMaske(o, w.get()), f.Maske) << f.Mode;
    for (int r = 1; r <= 4; ++r) {
      const DurchgangWahl& b = o.Durchgang[static_cast<std::size_t>(r)];
      EXPECT_TRUE(b.Sichtbar);
      EXPECT_EQ(b.Aktiv, f.BoxenAktiv);
      EXPECT_EQ(b.Angehakt, ((f.Maske >> (r - 1)) & 1) != 0) << f.Mode << " box " << r;
    }
    // The fly-off round has a box but can't be chosen, and round 6 doesn't exist, so it has none.
    EXPECT_TRUE(o.Durchgang[5].Sichtbar);
    EXPECT_FALSE(o.Durchgang[5].Aktiv || o.Durchgang[5].Angehakt);
    EXPECT_FALSE(o.Durchgang[6].Sichtbar);
    // Only "alle" or every round ticked avoids the hint about partial runs.
    const bool teilHinweis =
        !Ui::ShowHints(o, w.get()).empty() &&
        Ui::ShowHints(o, w.get()).front().starts_with(u"Es soll nur für einen Teil");
    // The hint also appears when no round at all is selected; only the full set goes without it.
    EXPECT_EQ(teilHinweis, f.Mode != SORT_DURCHGANG_MODE_ALLE) << f.Mode;
  }

  // "ausgewählte" keeps the ticks of the mode before (round 2, the current
  // one) and takes what the user ticks.
  StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein, 2);
  o.DurchgangMode = SORT_DURCHGANG_MODE_AUSGEWAEHLTE;
  Ui::FillFormDurchgangOnShowOrOnChange(o, w.get());
  EXPECT_TRUE(o.Durchgang[1].Aktiv);
  EXPECT_FALSE(o.Durchgang[5].Aktiv);
  o.Durchgang[1].Angehakt = true;
  o.Durchgang[4].Angehakt = true;
  // Round 2 from the earlier mode together with the newly ticked 1 and 4 sets bits 0, 1 and 3.
  EXPECT_EQ(Ui::DurchgangMaske(o, w.get()), 0b1011);
  // Rounds 1 and 4 are assigned already, but without start numbers handed
  // out there is nothing to warn about.
  EXPECT_FALSE(Ui::StartnummernWarnungNoetig(o, w.get()));
}

TEST_F(Optionen, SmallFieldsInOneOrTwoGroupsCountAsAssigned) {
  // A flight order drawn into one or two groups must be taken as the reference
  // when later rounds are redrawn; a competition without pilots has none.
  for (int n : {6, 12, 16}) {
    auto w = Neu(n, 2, 8);
    EXPECT_TRUE(Report::GetDurchgangStartreihenfolgeEingeteilt(w.get())) << n;
    // Takes no competition, so it answers for the one just checked and has to follow that call.
    // With size 8 a field of 6 fits into one group, while 12 and 16 need two.
    EXPECT_EQ(Report::MaxGruppeImDurchg(), n > 8 ? 2 : 1) << n;
    std::vector<std::u16string> z;
    EXPECT_TRUE(Report::CheckTeilnehmerInDurchgaengen(w.get(), z)) << n;
  }
  auto leer = Neu(0, 1, 8);
  EXPECT_FALSE(Report::GetDurchgangStartreihenfolgeEingeteilt(leer.get()));
}

TEST_F(Optionen, UnsortedModeWithEveryRoundAssignedChangesNothing) {
  auto w = Neu(12, 3, 4);
  ASSERT_TRUE(Report::GetDurchgangStartreihenfolgeEingeteilt(w.get()));
  TStartreihenfolgeSwIoInterfaceForm::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein);
  o.DurchgangMode = SORT_DURCHGANG_MODE_UNSORTIERTE;
  Ui::FillFormDurchgangOnShowOrOnChange(o, w.get());
  // No round lacks its order, so the unsorted mode selects none, and a run started with that has
  // to end without touching a group.
  EXPECT_EQ(Ui::DurchgangMaske(o, w.get()), 0);
  std::vector<int> vorher;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    vorher.insert(vorher.end(), t.Gruppe.begin(), t.Gruppe.end());
  TStartreihenfolgeConductSortForm::SetAnzahlKandidaten(2);
  Ui::StartTriggerStartreihenfolgeVerteilen(o, w.get());
  TStartreihenfolgeConductSortForm::LaufKomplett();
  std::vector<int> nachher;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    nachher.insert(nachher.end(), t.Gruppe.begin(), t.Gruppe.end());
  EXPECT_EQ(nachher, vorher);
  // This fixture doesn't restore the candidate count, so the test does it itself. The competition
  // is released before w dies.
  TStartreihenfolgeConductSortForm::SetAnzahlKandidaten(COUNT_VERTEIL);
  TStartreihenfolgeSwIoInterfaceForm::WettbewerbFreigeben(nullptr);
}

// The starting deal puts two pilots into each group. After the changes round 2 has 1, 4 and 6 in
// group 1 but only one pilot each in groups 2 and 3, hence a difference of 3 - 1 = 2 and 5 pilots
// instead of 6.
TEST_F(Optionen, ReportListsWhatIsWrongWithTheAssignment) {
  // 6 pilots in groups of 2 over 3 groups; in round 2 P5 is missing and P6
  // sits in P1's group.
  auto w = Neu(6, 2, 2);
  T(*w, 5)->Gruppe[2] = 0;
  T(*w, 6)->Gruppe[2] = 1;
  Gruppenbilden(*w);
  // A line already present must survive: the report appends to the vector and doesn't clear it.
  std::vector<std::u16string> z{u"vorher"};
  EXPECT_FALSE(Report::CheckTeilnehmerInDurchgaengen(w.get(), z));
  const std::vector<std::u16string> erwartet = {
      u"vorher",
      u"Es gibt Teilnehmer, die in einem der Durchgänge 1 bis 2 keiner Gruppe zugeordnet sind.",
      u"",
      u"Prüfe Teilnehmer im Durchgang 1 auf Vollständigkeit:",
      u"Der Durchgang 1 ist bezüglich Teilnehmer vollständig.",
      u"Prüfe Teilnehmer im Durchgang 2 auf Vollständigkeit:",
      u"Im Durchgang 2 kommt der Teilnehmer P5 V nicht vor!",
      u"Prüfe Teilnehmer im Durchgang 1 auf Gruppengröße:",
      u"Gruppengrößen sind ok, die Größendifferenz beträgt: 0 Teilnehmer.",
      u"Prüfe Teilnehmer im Durchgang 2 auf Gruppengröße:",
      u"Gruppengrößen sind ungleich, die Größendifferenz beträgt: 2 Teilnehmer.",
      u"Prüfe Anzahl Teilnehmer im Durchgang 1:",
      u"Anzahl korrekt, 6 Teilnehmer.",
      u"Prüfe Anzahl Teilnehmer im Durchgang 2:",
      u"Anzahl falsch, 5 Teilnehmer gefunden, aber 6 Teilnehmer erwartet.",
      u"",
      u"Zusammenfassung:",
      u"Die Teilnehmer sind nicht korrekt auf die Durchgänge verteilt.",
      u"",
      u"",
  };
  EXPECT_EQ(z, erwartet);

  // A sound assignment without group start: everybody in group 1.
  auto ohne = Neu(4, 1, 4);
  ohne->Gruppenstart = false;
  for (TeilnehmerType& t : ohne->TeilnehmerRootPtr)
    t.Gruppe[1] = 1;
  Gruppenbilden(*ohne);
  std::vector<std::u16string> y;
  EXPECT_TRUE(Report::CheckTeilnehmerInDurchgaengen(ohne.get(), y));
  EXPECT_EQ(y.front(), u"Alle Teilnehmer sind in den Durchgängen 1 bis 1 korrekt eingetragen.");
  // Two empty lines close the report, so the verdict stands third from the end.
  EXPECT_EQ(y[y.size() - 3], u"Die Durchgangsverteilung ist vollständig und korrekt.");
}

TEST_F(Optionen, FlownRoundsAreNotProposedAndNamedBeforeARedraw) {
  // The texts are built from a round mask: 0b101 names rounds 1 and 3, and commas are used before
  // the last "und". No round gives an empty text, a single one the singular, in the refusal down
  // to "seine" against "ihre".
  EXPECT_EQ(Ui::GeflogenText(0), u"");
  EXPECT_EQ(Ui::GeflogenText(0b1), u"Durchgang 1 ist schon geflogen");
  EXPECT_EQ(Ui::GeflogenText(0b101), u"Die Durchgänge 1 und 3 sind schon geflogen");
  EXPECT_EQ(Ui::GeflogenText(0b1011), u"Die Durchgänge 1, 2 und 4 sind schon geflogen");
  EXPECT_TRUE(Ui::GeflogenFrage(0b1).starts_with(u"Durchgang 1 ist schon geflogen. "));
  EXPECT_EQ(Ui::GeflogenAbgelehnt(0b1),
            u"Durchgang 1 ist schon geflogen; seine Gruppen würden neu ausgelost");
  EXPECT_EQ(Ui::GeflogenAbgelehnt(0b11),
            u"Die Durchgänge 1 und 2 sind schon geflogen; ihre Gruppen würden neu ausgelost");

  // Four rounds with their flight order; round 1 holds a typed score.
  auto w = Neu(12, 4, 4);
  Gruppenbilden(*w);
  Report::GetDurchgangStartreihenfolgeEingeteilt(w.get());
  // An order alone doesn't make a round flown; that takes a score. So all rounds are proposed at
  // first.
  EXPECT_EQ(Ui::GeflogeneDurchgaenge(w.get()), 0);
  StartreihenfolgeOptionen frei = Oeffnen(*w, Teambildung::Kein, 1);
  EXPECT_EQ(frei.DurchgangMode, SORT_DURCHGANG_MODE_ALLE);

  DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, true);
  auto wertung = std::make_unique<WertungType>();
  wertung->EdvNr = 1;
  wertung->DurchgangNr = 1;
  wertung->WertungDurchg[1] = 512;
  // Taken before the move, since the unique_ptr is empty afterwards. The object itself stays where
  // it is, now owned by the competition, and the pointer for the link remains valid.
  WertungType* wp = wertung.get();
  w->WertungRootPtr.push_front(std::move(wertung));
  GruppeType& g = *d->GruppeRootPtr.begin();
  // The score has to be reachable from the group as well, so a link is added by hand, as no
  // recalculation runs here.
  auto link = std::make_unique<WertungLinkType>();
  link->WertungPtr = wp;
  link->EdvNr = 1;
  g.ErgebWertgLinkRootPtr.push_front(std::move(link));
  // Stops here if the score isn't recognised, because the proposals below would then prove
  // nothing.
  ASSERT_EQ(Ui::GeflogeneDurchgaenge(w.get()), 0b1);

  // Shown at round 1: only the other rounds are proposed.
  StartreihenfolgeOptionen vorschlag = Oeffnen(*w, Teambildung::Kein, 1);
  EXPECT_EQ(vorschlag.DurchgangMode, SORT_DURCHGANG_MODE_AUSGEWAEHLTE);
  EXPECT_EQ(Ui::DurchgangMaske(vorschlag, w.get()), 0b1110);
  // Shown at round 3 (not flown): that round alone, as before.
  StartreihenfolgeOptionen o = Oeffnen(*w, Teambildung::Kein, 3);
  EXPECT_EQ(o.DurchgangMode, SORT_DURCHGANG_MODE_AKTUELLER);
  EXPECT_EQ(Ui::DurchgangMaske(o, w.get()), 0b0100);
}

// The name of a draw in the history says which rounds it assigned.
TEST(Rueckschreiben, NamesTheRoundsAssigned) {
  // Neighbouring rounds are drawn together into a range and gaps split it: 1, 3, 4, 6 becomes "1,
  // 3–4, 6". One round takes the singular, none gives an empty text.
  const struct {
    std::vector<int> Runden;
    std::u16string Text;
  } faelle[] = {
      {{}, u""},
      {{3}, u"Durchgang 3"},
      {{2, 3, 4, 5, 6}, u"Durchgänge 2–6"},
      {{1, 3, 4, 6}, u"Durchgänge 1, 3–4, 6"},
  };
  for (const auto& f : faelle) {
    WettbewerbType w;
    // All six rounds exist in each case and only the flag differs, so the text must come from the
    // flag and not from the rounds present.
    for (int nr = 6; nr >= 1; --nr)
      TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, nr, true);
    for (int nr : f.Runden)
      TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, nr, false)->DurchgangEingeteilt = true;
    EXPECT_EQ(TStartreihenfolgeSwIoInterfaceForm::GeschriebeneDurchgaengeText(&w), f.Text);
  }
  // Without a competition the text is empty as well, so a caller needs no check of its own.
  EXPECT_EQ(TStartreihenfolgeSwIoInterfaceForm::GeschriebeneDurchgaengeText(nullptr), u"");
}
