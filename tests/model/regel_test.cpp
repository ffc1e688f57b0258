/*
 * Checks the catalogue of competition rules and the functions that work on it: the entries
 * themselves, the working list made from them, the list headings, and the choice of a rule by
 * stored name or by class. The catalogue is read through const references, so a case that needs an
 * altered rule takes a copy. Name lookup is checked in layers: first the score of one entry, then
 * the winner of the whole search, then the record that ends up in a competition. Two fixtures
 * replace the program-wide message and clock services and take them out again, because these
 * outlive a single test.
 */
#include "model/regel.h"

#include "foundation/platform.h"
#include "model/datawettbewerb.h"
#include "support/meldungen.h"
#include "support/uhr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Catalogue numbers count from 1 and the vector from 0, so entry 4 is element 3. A number of 0
// becomes a huge index after the cast, and at() then throws instead of reading outside the list.
const RegelType& Eintrag(int nr) {
  return RegelListe().at(static_cast<std::size_t>(nr - 1));
}

// Returns the first entry with exactly this name, or 0 if there is none. Gesamtwertung stands at 2
// and at 10, so this function would give 2; the checks for that rule compare with the number 10
// directly.
int NrVon(const u16& name) {
  const auto& l = RegelListe();
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].Name == name) return static_cast<int>(i + 1);
  return 0;
}

// Meant for failure output: each UTF-16 unit outside ASCII becomes one '?', so the result is
// readable but must not be used to compare names.
std::string Utf8(const u16& t) {
  std::string s;
  for (char16_t c : t)
    s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

class RegelMitMeldungen : public ::testing::Test {
protected:
  void SetUp() override {
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(
        [this](const testsupport::Meldung& m) { meldungen.push_back(m.Text); }));
  }
  // The recorder's callback holds a pointer to this fixture, so it has to leave the platform
  // before the fixture is destroyed.
  void TearDown() override { platform::SetMessages(nullptr); }
  // Message texts in the order they were reported. Tests check the size as well, so an additional
  // message fails just like a missing one.
  std::vector<u16> meldungen;
};

// What each algorithm reads, by the kind its column labels select in the
// score grid (Z time, A distance, D rotation, P plain value).
struct Lesart {
  int EdvNr;
  const char* Runde;       // kinds of the round columns, in order
  const char* Punktr;      // kinds of the per-judge columns, in order
  std::set<int> Parameter; // competition parameters the algorithm reads
};

// Compares in upper case and takes the first word that fits; whatever is left, even the
// placeholder "-", counts as a plain value. For entry 7 the round labels "Drehung[°]" and
// "Zeit[min:s]" give "DZ", and the judge label "Abstand[cm]" gives "A", which is the row of
// algorithm 12.
char Art(const u16& label) {
  const u16 g = L_STR_Upcase(label);
  if (g.find(u"ZEIT") != u16::npos) return 'Z';
  if (g.find(u"ABST") != u16::npos) return 'A';
  if (g.find(u"DREHUNG") != u16::npos) return 'D';
  return 'P';
}

} // namespace

TEST(RegelKatalog, AufbauUndAktiveEintraege) {
  const auto& l = RegelListe();
  ASSERT_EQ(l.size(), 95u);
  std::set<u16> namen;
  for (int nr = 1; nr <= 95; ++nr) {
    const RegelType& r = Eintrag(nr);
    SCOPED_TRACE(Utf8(r.Name));
    // Works in both directions: entries 1 to 17 must be active and entries 18 to 95 must not be.
    // Adding an active rule therefore means moving this limit and the total above.
    EXPECT_EQ(r.Aktiv, nr <= 17);
    EXPECT_GE(r.EdvNr, 1);
    EXPECT_LE(r.EdvNr, 14);
    EXPECT_EQ(r.Name.find(u"2021"), u16::npos) << "no class has a 2021 edition";
    // Catalogue entries are not chained to each other; the link is used by the copies in a working
    // list.
    EXPECT_EQ(r.next.get(), nullptr);
    // Entry 10 repeats the name of entry 2 and would fail the insert, so it is left out. The
    // remaining names have to be unique because saved files refer to a rule by its name.
    if (nr != 10) {
      EXPECT_TRUE(namen.insert(r.Name).second) << "duplicate name";
    }
    for (const u16& zeile : r.Beschreibung)
      EXPECT_LE(zeile.size(), 46u);
    EXPECT_FALSE(r.Beschreibung[1].empty());
  }
  EXPECT_EQ(Eintrag(2), Eintrag(10)) << "Gesamtwertung is offered twice, identical";
  // Old files name only the class; the oldest F3J edition must be the last one.
  EXPECT_GT(NrVon(u"F3J B-Mod 99"), NrVon(u"F3J (B-Mod 2015)"));
}

TEST(RegelKatalog, JederEintragPasstZuSeinemAlgorithmus) {
  // The row is found by position, EdvNr - 1, so the rows must stay in ascending order from 1
  // without gaps. A new algorithm needs its row at the end and a higher upper limit in the
  // catalogue test above.
  const std::vector<Lesart> lesarten = {
      {1, "Z", "A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {2, "ZAD", "", {1, 2, 3, 4, 5}},
      {3, "PZ", "PP", {1, 2, 3, 4, 5, 6, 7, 8}},
      {4, "Z", "A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {5, "", "PPPPP", {}},
      {6, "P", "", {}},
      {7, "ZZAPD", "", {1, 2, 3, 4, 5, 6, 7, 8}},
      {8, "P", "", {}},
      {9, "PZZ", "PP", {1, 2, 3, 4, 5, 6, 7, 8, 10}},
      {10, "Z", "A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {11, "ZP", "A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {12, "DZ", "A", {1, 2, 3, 4, 5, 6, 7, 8}},
      {13, "ZZAD", "", {1, 2, 3, 4, 5, 6, 7, 8}},
      {14, "ZP", "A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const RegelType& r : RegelListe()) {
    SCOPED_TRACE(Utf8(r.Name));
    const Lesart& l = lesarten.at(static_cast<std::size_t>(r.EdvNr - 1));
    std::string runde, punktr;
    // Label indexes 1 to 16 address the per-judge columns and 17 to 22 the round columns, hence
    // the offset of 16. The collected letters must agree in kind, order and number, so a surplus
    // column is noticed too.
    for (int i = 1; i <= r.ParameterDurchg.Anzahl; ++i)
      runde += Art(TDataRegelForm::GetRegelBezeichnerStr(&r, 16 + i));
    for (int i = 1; i <= r.ParameterPunktr.Anzahl; ++i)
      punktr += Art(TDataRegelForm::GetRegelBezeichnerStr(&r, i));
    EXPECT_EQ(runde, l.Runde);
    EXPECT_EQ(punktr, l.Punktr);
    // Round columns beyond the declared count must hold the placeholder, otherwise a leftover
    // label would contradict the count.
    for (int i = r.ParameterDurchg.Anzahl + 1; i <= MAX_REGEL_DURCHG_WERTE; ++i)
      EXPECT_EQ(r.ParameterDurchg.Bezeichner[i], u"-");

    // Every parameter the formula reads has a row with a number as default,
    // and no two rows edit the same parameter.
    std::set<int> gesehen;
    for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
      const int k = r.ParameterWettb.ParaNr[i];
      ASSERT_GE(k, 0);
      ASSERT_LE(k, 16);
      // A 0 marks a row that edits no parameter. Several rows may have it, so it must be skipped
      // before the check for duplicates.
      if (k == 0) continue;
      EXPECT_TRUE(gesehen.insert(k).second) << "parameter " << k << " twice";
      EXPECT_FALSE(r.ParameterWettb.Bezeichner[i].empty());
      const u16& w = r.ParameterWettb.DefaultWert[i];
      // Only digits and the decimal point may occur; a sign, a decimal comma or a unit behind the
      // number would fail here.
      EXPECT_EQ(w.find_first_not_of(u"0123456789."), u16::npos) << Utf8(w);
    }
    // This runs in one direction only: a rule may offer more rows than its algorithm reads, but it
    // may not lack one that is read.
    for (int k : l.Parameter)
      EXPECT_TRUE(gesehen.count(k)) << "parameter " << k << " missing";
  }
}

TEST(RegelKatalog, BewerteteRegelnHabenPunktrichter) {
  for (const RegelType& r : RegelListe()) {
    bool zeile = false;
    for (const u16& b : r.ParameterWettb.Bezeichner)
      zeile = zeile || b == u"Punktrichter";
    // These are the three algorithms whose judge columns are plain values in the table above ("PP"
    // or "PPPPP"). Such a rule must either fix the number of judges itself or offer a row in which
    // it can be entered.
    if (r.EdvNr == 3 || r.EdvNr == 5 || r.EdvNr == 9) {
      EXPECT_TRUE(r.AnzPunktrichter > 0 || zeile) << Utf8(r.Name);
    }
  }
}

TEST(RegelDaten, ClearNewCopyAndDelete) {
  std::unique_ptr<RegelType> neu = TDataRegelForm::RegelNew();
  // A fresh record has no algorithm yet, which -1 expresses; the catalogue itself uses 1 to 14.
  EXPECT_EQ(neu->EdvNr, -1);
  EXPECT_EQ(neu->AnzGewerteteDurchg, u"3");
  EXPECT_EQ(neu->AnzDurchgaenge, 6);
  EXPECT_EQ(neu->AnzGruppen, 10);
  EXPECT_EQ(neu->Gruppenstart, 2);
  EXPECT_EQ(neu->ParameterWettb.ParaNr[15], 15);
  EXPECT_EQ(neu->ParameterWettb.DefaultWert[1], u"0");
  EXPECT_EQ(neu->ParameterWettb.Bezeichner[1], u"-");
  EXPECT_EQ(neu->ParameterPunktr.Bezeichner[16], u"-");
  EXPECT_EQ(neu->ParameterDurchg.Bezeichner[6], u"-");

  // A copy takes every setting but stays where it is in its own list.
  RegelArbeitsListe liste;
  // With true as last argument a missing number is created at the front of the list. Number 8 is
  // requested last and so becomes the head, with number 7 behind it.
  RegelType* hinten = TDataRegelForm::GetPtr(liste, 7, true);
  RegelType* vorn = TDataRegelForm::GetPtr(liste, 8, true);
  ASSERT_EQ(liste.get(), vorn);
  TDataRegelForm::RegelCopy(vorn, &Eintrag(4));
  // Equality leaves the link out: vorn points to hinten while the catalogue entry points nowhere,
  // and the two still compare equal.
  EXPECT_EQ(*vorn, Eintrag(4));
  EXPECT_EQ(vorn->PermntNullDurchg, 2);
  EXPECT_EQ(vorn->next.get(), hinten);
  // The copy brought its own EdvNr along, so the node created under 8 now answers to 11.
  EXPECT_EQ(TDataRegelForm::GetPtr(liste, 11, false), vorn);
  EXPECT_EQ(TDataRegelForm::GetPtr(liste, 7, false), hinten);
  EXPECT_EQ(TDataRegelForm::GetPtr(liste, 3, false), nullptr);

  // Clearing gives the same values as RegelNew but leaves the link alone. If it were reset too,
  // the rest of the list would be lost.
  TDataRegelForm::RegelClear(vorn);
  EXPECT_EQ(*vorn, *neu);
  EXPECT_EQ(vorn->next.get(), hinten);

  // The pointer vorn is invalid after this call; the list head has moved on to hinten.
  TDataRegelForm::RegelDelete(liste, vorn);
  EXPECT_EQ(liste.get(), hinten);
  TDataRegelForm::RegelDelete(liste, neu.get()); // not in the list: nothing happens
  EXPECT_EQ(liste.get(), hinten);
  TDataRegelForm::Done(liste);
  EXPECT_TRUE(liste.empty());
}

TEST(RegelDaten, ArbeitslisteLaeuftVomLetztenZumErstenEintrag) {
  RegelArbeitsListe liste;
  TLoadRegelForm::RegelListToHeap(liste);
  std::vector<const RegelType*> knoten;
  for (RegelType* p = liste.get(); p; p = p->next)
    knoten.push_back(p);
  ASSERT_EQ(knoten.size(), 95u);
  // Node i of the working list holds catalogue entry 95 - i, so index 0 is entry 95, index 94 is
  // entry 1 and index 90 is entry 5.
  EXPECT_EQ(*knoten.front(), Eintrag(95));
  EXPECT_EQ(*knoten.back(), Eintrag(1));

  const RegelType* behalten = knoten[90]; // catalogue entry 5
  // Drops the other 94 nodes and leaves the chosen one as the only element, at the same address.
  // The remaining pointers in knoten must not be followed after this call.
  TLoadRegelForm::RegelListFromHeap(liste, behalten);
  ASSERT_EQ(liste.get(), behalten);
  EXPECT_EQ(liste.get()->next.get(), nullptr);
  EXPECT_EQ(liste.get()->Name, u"F3L (B-Mod 2026)");

  // Without a rule to keep, the whole list is emptied.
  TLoadRegelForm::RegelListFromHeap(liste, nullptr);
  EXPECT_TRUE(liste.empty());
}

TEST(RegelDaten, BezeichnerUndZeilentexte) {
  const RegelType& f3bj = Eintrag(7);
  struct Fall {
    int Index;
    const char16_t* Erwartet;
  };
  // The last index of each block, 16 and 22, is still a valid column and gives the placeholder
  // "-". Indexes 0 and 23 lie outside both blocks and give an empty text, which lets a caller tell
  // the two situations apart.
  for (const Fall& f : {Fall{1, u"Abstand[cm]"}, Fall{16, u"-"}, Fall{17, u"Drehung[°]"},
                        Fall{18, u"Zeit[min:s]"}, Fall{22, u"-"}, Fall{0, u""}, Fall{23, u""}})
    EXPECT_EQ(TDataRegelForm::GetRegelBezeichnerStr(&f3bj, f.Index), f.Erwartet) << f.Index;
  EXPECT_EQ(TDataRegelForm::GetRegelBezeichnerStr(nullptr, 1), u"");

  // The second argument selects the column group: 1 for judges, 2 for rounds. Another selector
  // gives 0, as does a missing rule.
  EXPECT_EQ(TDataRegelForm::GetRegelParameterAnzahl(&f3bj, 1), 1);
  EXPECT_EQ(TDataRegelForm::GetRegelParameterAnzahl(&f3bj, 2), 2);
  EXPECT_EQ(TDataRegelForm::GetRegelParameterAnzahl(&f3bj, 3), 0);
  EXPECT_EQ(TDataRegelForm::GetRegelParameterAnzahl(nullptr, 1), 0);

  // The value comes in quotes and padded to the full list width: the label has 12 characters, and
  // 60 blanks bring it to 72.
  EXPECT_EQ(TDataRegelForm::GetContentOfRegelDat(u"UEBERSCHRIFT_ZEITNEHMER:", &Eintrag(9)),
            u"'Zeit [min:s]" + u16(60, u' ') + u"'");
  // A pair of quotes and an empty text are different answers: the first key yields an empty quoted
  // value, the next one yields nothing at all.
  EXPECT_EQ(TDataRegelForm::GetContentOfRegelDat(u"TEILNEHMER_ZEITNEHMER:", &Eintrag(9)), u"''");
  EXPECT_EQ(TDataRegelForm::GetContentOfRegelDat(u"UEBERSCHRIFT_BLANKO:", &Eintrag(9)), u"");
  EXPECT_EQ(TDataRegelForm::GetContentOfRegelDat(u"UEBERSCHRIFT_ZEITNEHMER:", nullptr), u"");

  // List types 1 to 6 pass unchanged, and values on either side of that range become 0, the blank
  // list.
  for (int art : {0, 1, 2, 3, 4, 5, 6, 7, -1})
    EXPECT_EQ(TDataRegelForm::GetListTyp(art), art >= 1 && art <= 6 ? art : 0);
}

TEST(RegelDaten, Listenkopf) {
  const u16 T = u"\u00B3";
  // Expected heading for six rounds in 72 columns. Five separators leave 67, so each cell gets 67
  // / 6 = 11 characters; 6 * 11 + 5 = 71, and the missing column is filled with one blank at the
  // end.
  const u16 runde2 = [&] {
    u16 s;
    for (int k = 1; k <= 6; ++k) {
      if (k > 1) s += T;
      s += u"    " + u16(1, static_cast<char16_t>(u'0' + k)) + u".     ";
    }
    return s + u" ";
  }();
  RegelType leer;
  struct Fall {
    const char* Was;
    int Breite, Typ, Runden;
    const RegelType* Regel;
    u16 Erwartet;
  };
  // Widths worth tracing: three round cells share 70 columns after two separators, 23 each, with
  // one blank left at the end. In a 23-wide cell the 12 characters of "1. Durchgang" leave 11
  // blanks, and the odd one goes to the left. With 30 rounds in 10 columns no room is left for
  // cell text, so the line consists of separators cut to the width.
  const std::vector<Fall> faelle = {
      {"judges F3B-A: empty middle cell removed", 72, 5, 6, &Eintrag(9),
       u"      Abstand [m]      " + T + u"      Zeit [min:s]      "},
      {"judges F3B-J: all three cells", 72, 5, 6, &Eintrag(7),
       u"     Abstand [cm]      " + T + u"      Drehung [°]      " + T +
           u"      Zeit [min:s]      "},
      {"timekeepers F3B-A", 72, 6, 6, &Eintrag(9), u"Zeit [min:s]" + u16(60, u' ')},
      {"Gesamtwertung: blank cells", 72, 5, 4, &Eintrag(2), u16(23, u' ') + T + u16(24, u' ')},
      {"director: one cell per round", 72, 2, 6, &Eintrag(9), runde2},
      {"start desk, no rounds", 72, 3, 0, &Eintrag(9), u16(72, u' ')},
      {"blank list", 72, 0, 6, &Eintrag(9), u16(72, u' ')},
      {"unknown type", 10, 9, 6, &Eintrag(9), u16(10, u' ')},
      {"judges without a rule text: round cells", 72, 5, 3, &leer,
       u"      1. Durchgang     " + T + u"      2. Durchgang     " + T +
           u"      3. Durchgang     " + u" "},
      {"judges without a rule", 72, 5, 3, nullptr,
       u"      1. Durchgang     " + T + u"      2. Durchgang     " + T +
           u"      3. Durchgang     " + u" "},
      {"narrow width cuts", 20, 6, 6, &Eintrag(9), u"Zeit [min:s]        "},
      {"zero width", 0, 5, 6, &Eintrag(9), u""},
      {"more rounds than width", 10, 2, 30, &Eintrag(9), u16(10, T[0])},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(TDataRegelForm::GetListStr(f.Breite, f.Typ, f.Runden, f.Regel), f.Erwartet) << f.Was;
  // Three judge cells take 23 + 1 + 23 + 1 + 24 = 72 columns. Removing the empty middle cell with
  // one separator takes away 24, so this heading is shorter than the requested width.
  EXPECT_EQ(TDataRegelForm::GetListStr(72, 5, 6, &Eintrag(9)).size(), 48u);

  // The manual rule has six narrow cells; nothing is removed from them.
  const u16 manuell = TDataRegelForm::GetListStr(72, 5, 6, &Eintrag(1));
  EXPECT_EQ(manuell.size(), 72u);
  EXPECT_EQ(std::count(manuell.begin(), manuell.end(), T[0]), 5);
  EXPECT_EQ(manuell.substr(0, 10), u"         " + T);
  EXPECT_NE(manuell.find(u"   Punkte    "), u16::npos);
}

TEST(RegelLaden, PunkteJeEintrag) {
  struct Fall {
    const char16_t* Gespeichert;
    int Jahr;
    const char16_t* Eintrag;
    long long Punkte;
  };
  // The scores form steps: 1000 for the same name after trimming, 900 if only the case differs,
  // 500 for a name that breaks off, 400 if just the class fits. For another edition, 799 and 727
  // are 800 less the 1 or 73 years back from the stored edition. An entry newer than the
  // competition year ranks lower: the same pair drops from 727 to 627 when the year changes from
  // 2026 to 2025.
  const std::vector<Fall> faelle = {
      {u"F5J (B-Mod 2026)", 2026, u"F5J (B-Mod 2026)", 1000},
      {u"  F5J (B-Mod 2026) ", 2026, u"F5J (B-Mod 2026)", 1000},
      {u"f5j (b-mod 2026)", 2026, u"F5J (B-Mod 2026)", 900},
      {u"F5J (B-Mod 2099)", 2026, u"F5J (B-Mod 2026)", 727},
      {u"F5J (B-Mod 2099)", 2025, u"F5J (B-Mod 2026)", 627},
      {u"F3J (B-Mod 2021)", 2021, u"F3J (B-Mod 2020)", 799},
      {u"F3J (B-Mod 2021)", 2021, u"F3J (B-Mod 2022)", 601},
      {u"F3J (B-Mod 2026", 2026, u"F3J (B-Mod 2026)", 500},
      {u"F3J", 2026, u"F3J (B-Mod 2026)", 400},
      {u"F3J", 2026, u"F3J B-Mod 99", 400},
      {u"F3B-A Elektro", 2026, u"F3B-A (B-Mod 2026)", 400},
      {u"F3J", 2026, u"F5J (B-Mod 2026)", 0},
      {u"XYZ", 2026, u"Manuelle Auswertung", 0},
      // "b-mod" in lower case is no edition marker: the class part differs.
      {u"F3J (b-mod 2020)", 2020, u"F3J (B-Mod 2020)", 900},
  };
  for (const Fall& f : faelle) {
    const int nr = NrVon(f.Eintrag);
    // A misspelled entry name in the table gives 0, and Eintrag(0) would throw, so the case stops
    // here with the name in the message.
    ASSERT_GT(nr, 0) << Utf8(f.Eintrag);
    EXPECT_EQ(TLoadRegelForm::RegelLoadPunkte(f.Gespeichert, f.Jahr, Eintrag(nr)), f.Punkte)
        << Utf8(f.Gespeichert) << " / " << Utf8(f.Eintrag);
  }
}

TEST(RegelLaden, BesterEintragGewinnt) {
  struct Fall {
    const char16_t* Gespeichert;
    int Jahr;
    const char16_t* Gewinner; // nullptr: none
    long long Punkte;
  };
  // With a bare class name the editions tie at 400, and the tie goes to the highest catalogue
  // number. That is why "F3J" and "F5J" end at their oldest editions and not at the newest.
  const std::vector<Fall> faelle = {
      {u"F5J (B-Mod 2026)", 2026, u"F5J (B-Mod 2026)", 1000},
      {u"f5j (b-mod 2026)", 2026, u"F5J (B-Mod 2026)", 900},
      {u"F5J (B-Mod 2099)", 2026, u"F5J (B-Mod 2026)", 727},
      {u"F3J (B-Mod 2021)", 2021, u"F3J (B-Mod 2020)", 799},
      // The competition predates the 2020 edition: the 2019 one applied then.
      {u"F3J (B-Mod 2021)", 2019, u"F3J (B-Mod 2019)", 798},
      {u"F3J", 2026, u"F3J B-Mod 99", 400},
      {u"F5J", 2026, u"F5J (B-Mod 2014)", 400},
      {u"XYZ", 2026, nullptr, 0},
      {u"", 2026, nullptr, 0},
  };
  for (const Fall& f : faelle) {
    const TLoadRegelForm::RegelWahl w = TLoadRegelForm::RegelLoadWahl(f.Gespeichert, f.Jahr);
    // No winner is reported as number 0 together with 0 points.
    EXPECT_EQ(w.Nr, f.Gewinner ? NrVon(f.Gewinner) : 0) << Utf8(f.Gespeichert);
    EXPECT_EQ(w.Punkte, f.Punkte) << Utf8(f.Gespeichert);
  }
  // Equal scores: the highest catalogue number is met first and stays.
  const TLoadRegelForm::RegelWahl gesamt = TLoadRegelForm::RegelLoadWahl(u"Gesamtwertung", 2026);
  EXPECT_EQ(gesamt.Nr, 10);
  EXPECT_EQ(gesamt.Punkte, 1000);
}

TEST_F(RegelMitMeldungen, UnbekannteRegelBehaeltIhrenNamen) {
  DateRec datum;
  datum.Year = 2026;
  // An unknown rule still yields a usable record: the default settings with EdvNr -1 and the
  // stored name, so that the name is not lost, plus one message to the user.
  std::unique_ptr<RegelType> r = TLoadRegelForm::RegelLoadName(u"XYZ", &datum);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Name, u"XYZ");
  EXPECT_EQ(r->EdvNr, -1);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0],
            u"In der Wettbewerbsdatei referenzierte Wettbewerbsregel \"XYZ\" ist unbekannt!");

  r = TLoadRegelForm::RegelLoadName(u"f5j (b-mod 2026)", &datum);
  EXPECT_EQ(*r, Eintrag(4));
  // The second name differs from its entry only in case, scores 900 and counts as found, so no
  // further message is added.
  EXPECT_EQ(meldungen.size(), 1u);
}

TEST(RegelNachKlasse, NurAktiveUndDasJahrZaehlt) {
  struct Fall {
    const char16_t* Klasse;
    int Jahr;
    const char16_t* Gewinner;
    long long Punkte;
  };
  // This search uses a scale of its own: 200 for the class in the matching year, less one point
  // per year of distance, so 2030 against the 2026 edition gives 200 - 4 = 196. An edition inside
  // the name outweighs the year, which is why the 2025 rule wins for 2026 with 399. A name without
  // edition that fits completely gets 300.
  const std::vector<Fall> faelle = {
      {u"F3J", 2026, u"F3J (B-Mod 2026)", 200},
      {u" f3j ", 2025, u"F3J (B-Mod 2025)", 200},
      {u"F3J", 2030, u"F3J (B-Mod 2026)", 196},
      {u"F3B-A", 2026, u"F3B-A (B-Mod 2026)", 200},
      {u"F5J (B-Mod 2025)", 2026, u"F5J (B-Mod 2025)", 399},
      {u"Manuelle Auswertung", 2026, u"Manuelle Auswertung", 300},
      {u"F3J (B-Mod 2024)", 2026, nullptr, 0},
      {u"Oldtimer Funfly", 2026, nullptr, 0},
      {u"", 2026, nullptr, 0},
      {u"Hangflug", 2026, nullptr, 0},
  };
  for (const Fall& f : faelle) {
    const TLoadRegelForm::RegelWahl w = TLoadRegelForm::ReplaceRuleByNameWahl(f.Klasse, f.Jahr);
    EXPECT_EQ(w.Nr, f.Gewinner ? NrVon(f.Gewinner) : 0) << Utf8(f.Klasse);
    EXPECT_EQ(w.Punkte, f.Punkte) << Utf8(f.Klasse);
  }
  const TLoadRegelForm::RegelWahl gesamt =
      TLoadRegelForm::ReplaceRuleByNameWahl(u"Gesamtwertung", 2026);
  EXPECT_EQ(gesamt.Nr, 10);
  EXPECT_EQ(gesamt.Punkte, 300);
  // When a file is loaded, the same name and entry score 400; here they score 0, so an import by
  // class cannot end at this old edition.
  EXPECT_EQ(TLoadRegelForm::ReplaceRuleByNamePunkte(u"F3J", 2026, Eintrag(NrVon(u"F3J B-Mod 99"))),
            0);
}

namespace {

// Adds a fresh competition and a clock fixed to 2026. The import functions receive no date, so
// without the fixed year the chosen edition would change with the day the test runs.
class RegelImWettbewerb : public RegelMitMeldungen {
protected:
  void SetUp() override {
    // The base fixture must be called explicitly, as an override replaces its SetUp; otherwise the
    // message recorder would be missing.
    RegelMitMeldungen::SetUp();
    platform::LocalDateTime jahr2026;
    jahr2026.Year = 2026;
    platform::SetClock(std::make_unique<testsupport::FesteUhr>(jahr2026));
    w = TDataWettbewerbForm::WettbewerbNew();
  }
  void TearDown() override {
    platform::SetClock(nullptr);
    RegelMitMeldungen::TearDown();
  }
  std::unique_ptr<WettbewerbType> w;
};

} // namespace

TEST_F(RegelImWettbewerb, DateiregelWirdZurRegelDesWettbewerbs) {
  DateRec datum;
  datum.Year = 2021;
  // The competition owns the record and the returned pointer merely refers to it. There is no 2021
  // edition, so the 2020 one is taken, and this substitution is made without a message.
  RegelType* r = TLoadRegelForm::RegelLoad(w.get(), u"F3J (B-Mod 2021)", &datum);
  ASSERT_EQ(r, w->RegelPtr.get());
  EXPECT_EQ(*r, Eintrag(NrVon(u"F3J (B-Mod 2020)")));
  EXPECT_TRUE(meldungen.empty());

  r = TLoadRegelForm::RegelLoad(w.get(), u"XYZ", &datum);
  ASSERT_EQ(r, w->RegelPtr.get());
  EXPECT_EQ(r->Name, u"XYZ");
  EXPECT_EQ(r->EdvNr, -1);
  EXPECT_EQ(meldungen.size(), 1u);

  // Without a competition there is no place for the rule, so nothing is loaded and the result is
  // null.
  EXPECT_EQ(TLoadRegelForm::RegelLoad(nullptr, u"F3J", &datum), nullptr);
}

TEST_F(RegelImWettbewerb, ImportWaehltRegelUndUebernimmtIhreVorgaben) {
  // Both values differ from what the rule will bring, so the checks below can tell an overwritten
  // field from an untouched one.
  w->PermntNullMode = 0;
  w->AnzPunktrichter = 4;
  ASSERT_TRUE(TLoadRegelForm::ReplaceRuleByName(w.get(), u"f5j"));
  ASSERT_TRUE(w->RegelPtr);
  EXPECT_EQ(*w->RegelPtr, Eintrag(4));
  EXPECT_EQ(w->PermntNullMode, 2) << "the zero-score code travels with the copy";
  // Parameters count from 1 and this array from 0, hence k - 1 in the loop.
  const double erwartet[] = {600, 660, 300, 300, 50, 10, 5, 200, 0.5, 3};
  for (int k = 1; k <= 10; ++k)
    EXPECT_DOUBLE_EQ(w->Parameter[k], erwartet[k - 1]) << k;
  EXPECT_DOUBLE_EQ(w->Parameter[11], -1.0) << "parameters the rule has no row for stay";
  EXPECT_TRUE(w->Gruppenstart);
  EXPECT_TRUE(w->VorrundenPromille && w->DurchgangPromille && w->Teilwertung);
  // The round numbers belong together: 6 preliminary rounds with 5 of them counted, and 6 + 2
  // fly-off rounds make 8 in total.
  EXPECT_EQ(w->AnzVorrunden, 6);
  EXPECT_EQ(w->AnzGewDurchgaenge, 5);
  EXPECT_EQ(w->AnzSeniorenFlyOff, 2);
  EXPECT_EQ(w->AnzDurchgaenge, 8);
  EXPECT_EQ(w->AnzPunktrichter, 1);
  EXPECT_EQ(w->StreicherAbDurchg, 5) << "not touched";

  // A second choice reuses the competition's rule record.
  RegelType* vorher = w->RegelPtr.get();
  ASSERT_TRUE(TLoadRegelForm::ReplaceRuleByName(w.get(), u"Manuelle Auswertung"));
  EXPECT_EQ(w->RegelPtr.get(), vorher);
  EXPECT_EQ(w->RegelPtr->Name, u"Manuelle Auswertung");
  EXPECT_TRUE(w->Gruppenstart) << "the group setting of the defaults is written last";
  EXPECT_TRUE(w->VorrundenPromille);
  EXPECT_FALSE(w->DurchgangPromille);
  EXPECT_TRUE(w->Teilwertung);
  EXPECT_EQ(w->PermntNullMode, 2) << "a rule without the option leaves the mode";
  EXPECT_EQ(w->AnzVorrunden, 3);
  EXPECT_EQ(w->AnzGewDurchgaenge, 3);
  EXPECT_EQ(w->AnzDurchgaenge, 3);

  // A class that is not found returns false and leaves the previous rule in place.
  EXPECT_FALSE(TLoadRegelForm::ReplaceRuleByName(w.get(), u"Hangflug"));
  EXPECT_EQ(w->RegelPtr->Name, u"Manuelle Auswertung");
  EXPECT_FALSE(TLoadRegelForm::ReplaceRuleByName(nullptr, u"F3J"));
}

TEST_F(RegelImWettbewerb, RundenvorgabenBleibenImGueltigenBereich) {
  RegelType r = Eintrag(9);
  r.RegelDefaultDurchg.AnzVorrunden = 6;
  r.ParameterWettb.ParaNr[14] = 17; // no such parameter: ignored
  r.ParameterWettb.DefaultWert[14] = u"5";
  struct Fall {
    int Streicher, Gewertet;
  };
  // Counted rounds are the 6 preliminary rounds less the dropped ones, held between 1 and 6: 6 - 9
  // = -3 becomes 1, 6 + 2 = 8 becomes 6, and 6 - 1 = 5 stays as it is.
  for (const Fall& f : {Fall{9, 1}, Fall{-2, 6}, Fall{1, 5}}) {
    r.RegelDefaultDurchg.AnzahlStreicher = f.Streicher;
    TLoadRegelForm::DatenRegelToWettbewerb(w.get(), &r);
    EXPECT_EQ(w->AnzGewDurchgaenge, f.Gewertet) << f.Streicher;
  }
  // The row with the impossible number 17 does not stop the transfer; the regular rows still
  // arrive.
  EXPECT_DOUBLE_EQ(w->Parameter[6], 120);
  r.Gruppenstart = 1;
  TLoadRegelForm::DatenRegelToWettbewerb(w.get(), &r);
  EXPECT_FALSE(w->Gruppenstart);
  TLoadRegelForm::DatenRegelToWettbewerb(w.get(), nullptr); // nothing happens
}
