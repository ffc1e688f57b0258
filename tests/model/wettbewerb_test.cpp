#include <gtest/gtest.h>

#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/linkwertung.h"
#include "model/regel.h"
#include "model/wettbewerbstatus.h"
#include "support/wettbewerb.h"

namespace W = TDataWettbewerbForm;
namespace S = TWettbewerbStatusForm;

namespace {

TEST(Wettbewerb, ClearedRecordDefaults) {
  auto w = W::WettbewerbNew();
  EXPECT_EQ(w->Datum, (DateRec{1, 1, 2026}));
  for (double p : w->Parameter)
    EXPECT_EQ(p, -1.0);
  EXPECT_EQ(w->StreicherAbDurchg, 5);
  EXPECT_EQ(w->AnzVorrunden, 5);
  EXPECT_EQ(w->Sortierung, (Feld<int, 0, 9>{0, 3, 2, 8, 3, 4, 4, 3, 10, 0}));
  EXPECT_EQ(w->FileFormatNr, 3);
  EXPECT_EQ(w->WinState, WinStateType::wsNormal);
  EXPECT_EQ(w->KanVerWinPosTeiler, 30);
  EXPECT_TRUE(w->Gruppenstart);
  EXPECT_FALSE(w->modified);
  EXPECT_EQ(w->RegelPtr, nullptr);
}

TEST(Wettbewerb, ClearReleasesOwnedDataButKeepsFlownRounds) {
  auto w = W::WettbewerbNew();
  TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 1, true);
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
  w->RegelPtr = std::make_unique<RegelType>();
  w->Name = u"Cup";
  w->Status = 40;
  w->AnzVorrundenGeflogen = 3;
  W::WettbewerbClear(w.get());
  EXPECT_TRUE(w->TeilnehmerRootPtr.empty());
  EXPECT_TRUE(w->WertungRootPtr.empty());
  EXPECT_EQ(w->RegelPtr, nullptr);
  EXPECT_TRUE(w->Name.empty());
  EXPECT_EQ(w->Status, 0);
  EXPECT_EQ(w->AnzVorrundenGeflogen, 3);
}

TEST(Wettbewerb, CopyTakesSettingsOnly) {
  auto quelle = W::WettbewerbNew();
  auto ziel = W::WettbewerbNew();
  quelle->Name = u"Quelle";
  quelle->Parameter[16] = 2.5;
  quelle->Status = 70;
  quelle->RegelPtr = std::make_unique<RegelType>();
  TDataTeilnehmerForm::GetPtr(quelle->TeilnehmerRootPtr, 1, true);
  TDataTeilnehmerForm::GetPtr(ziel->TeilnehmerRootPtr, 2, true);
  W::WettbewerbCopy(ziel.get(), quelle.get());
  EXPECT_EQ(ziel->Name, u"Quelle");
  EXPECT_EQ(ziel->Parameter[16], 2.5);
  EXPECT_EQ(ziel->Status, 70);
  EXPECT_EQ(ziel->RegelPtr, nullptr);
  ASSERT_EQ(ziel->TeilnehmerRootPtr.size(), 1u);
  EXPECT_EQ(ziel->TeilnehmerRootPtr.get()->EdvNr, 2);
}

TEST(Wettbewerb, CurrentCompetitionLifecycle) {
  W::Done(*W::GetAktWettPtrPtr());
  EXPECT_EQ(W::GetAktWettPtr(), nullptr);
  EXPECT_EQ(W::GetPtr(W::WettbewerbRootPtr, false), nullptr);
  EXPECT_EQ(W::GetExportPunkteIndex(), 0);
  WettbewerbType* w = W::GetPtr(W::WettbewerbRootPtr, true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(W::GetAktWettPtr(), w);
  EXPECT_EQ(W::GetPtr(W::WettbewerbRootPtr, true), w);
  w->BonusTeilnehmer = true;
  EXPECT_EQ(W::GetExportPunkteIndex(), 1);

  // A fully populated competition is released exactly once (ASan checks).
  TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 1, true);
  WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
  GruppeType* g = TDataGruppeForm::GetPtr(
      TDataDurchgangForm::GetDurchgangPtr(w->DurchgangRootPtr, 1)->GruppeRootPtr, 1, 0, true);
  g->StartTeilnLinkRootPtr.push_front(std::make_unique<TeilnehmerLinkType>())->TeilnehmerPtr = t;
  TLinkWertungForm::GetPtr(g->ErgebWertgLinkRootPtr, 1, true)->WertungPtr = s;
  w->TeilnehmerNameRootPtr.push_front(std::make_unique<TeilnehmerLinkType>())->TeilnehmerPtr = t;
  w->KanalRootPtr.push_front(std::make_unique<KanalListeType>());
  w->BelegungRootPtr.push_front(std::make_unique<BelegungType>())->KanalPtr = w->KanalRootPtr.get();
  w->RegelPtr = std::make_unique<RegelType>();
  W::Done(W::WettbewerbRootPtr);
  EXPECT_EQ(W::GetAktWettPtr(), nullptr);
}

TEST(Wettbewerb, JudgesFromRuleOrCompetition) {
  auto w = W::WettbewerbNew();
  w->AnzPunktrichter = 4;
  EXPECT_EQ(W::GetAnzahlPunktrichter(nullptr), 1);
  EXPECT_EQ(W::GetAnzahlPunktrichter(w.get()), 1); // no rule yet
  w->RegelPtr = std::make_unique<RegelType>();
  w->RegelPtr->AnzPunktrichter = 0;
  EXPECT_EQ(W::GetAnzahlPunktrichter(w.get()), 4);
  w->RegelPtr->AnzPunktrichter = 3;
  EXPECT_EQ(W::GetAnzahlPunktrichter(w.get()), 3);
}

TEST(Wettbewerb, GroupsAndClubs) {
  EXPECT_EQ(W::CalcAnzahlGruppen(17, 8), 3);
  EXPECT_EQ(W::CalcAnzahlGruppen(16, 8), 2);
  EXPECT_EQ(W::CalcAnzahlGruppen(5, 0), 5);
  EXPECT_EQ(W::CalcAnzahlGruppen(0, 8), 0);

  auto w = W::WettbewerbNew();
  EXPECT_EQ(W::GetAnzahlGruppen(nullptr), -1);
  EXPECT_EQ(W::CountAnzahlVereine(nullptr), 0);
  const char16_t* vereine[] = {u"MFV Nord", u"mfv nord  ", u"", u"LSV"};
  testsupport::Wettbewerb b(*w);
  int edv = 0;
  for (const char16_t* v : vereine)
    b.PilotVorn(++edv, u"X").Verein(v);
  b.PilotVorn(++edv, u"").Verein(u"Ohne Name");
  // Nameless records count too; a pilot without a club adds none.
  EXPECT_EQ(W::CountAnzahlVereine(w.get()), 3);
  w->AnzTeilnGruppe = 3;
  EXPECT_EQ(W::GetAnzahlGruppen(w.get()), 2); // four named participants
}

TEST(Wettbewerb, RoundDesignators) {
  struct Fall {
    int v, f, j, n;
    bool kurz;
    u16 text;
  };
  const Fall faelle[] = {
      {5, 1, 1, 3, false, u"3. Vorrunde"},  {5, 1, 1, 3, true, u"3"},
      {5, 1, 1, 6, false, u"1. Fly-Off"},   {5, 1, 1, 6, true, u"1FO"},
      {5, 1, 1, 7, false, u"jug. Fly-Off"}, {5, 1, 1, 7, true, u"jFO"},
      {5, 1, 1, 8, false, u"8. Vorrunde"},  {5, 1, 0, 7, false, u"7. Vorrunde"},
      {5, 2, 0, 7, false, u"2. Fly-Off"},   {5, 1, 2, 7, false, u"1. jug. Fly-Off"},
      {5, 1, 2, 8, true, u"2jFO"},          {0, -1, -1, 1, false, u"1. Vorrunde"},
      {0, 0, 0, 2, false, u"2. Vorrunde"},  {1, 0, 2, 2, false, u"1. jug. Fly-Off"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(W::GetDurchgangBezeichnerDirekt(f.v, f.f, f.j, f.n, f.kurz), f.text)
        << f.v << f.f << f.j << f.n;
}

TEST(Wettbewerb, RoundAliases) {
  auto w = W::WettbewerbNew(); // 5 preliminary rounds, 1 fly-off, no youth fly-off
  w->DurchgangAlias[2] = u"Abendrunde";
  w->DurchgangAlias[18] = u"Letzte";
  EXPECT_EQ(W::GetDurchgangBezeichner(w.get(), 2, false, true), u"Abendrunde");
  EXPECT_EQ(W::GetDurchgangBezeichner(w.get(), 2, false, false), u"2. Vorrunde");
  EXPECT_EQ(W::GetDurchgangBezeichner(w.get(), 2, true, true), u"2");
  EXPECT_EQ(W::GetDurchgangBezeichner(w.get(), 18, false, true), u"Letzte");
  EXPECT_EQ(W::GetDurchgangBezeichner(w.get(), 19, false, true), u"19. Vorrunde");
  EXPECT_EQ(W::GetDurchgangBezeichner(w.get(), 6, false, true), u"1. Fly-Off");
  EXPECT_EQ(W::GetDurchgangBezeichner(nullptr, 1, false, true), u"");
}

TEST(Wettbewerb, FlyOffClassification) {
  auto w = W::WettbewerbNew();
  w->AnzSeniorenFlyOff = 2;
  w->AnzDurchgaenge = 8;
  EXPECT_EQ(W::DurchgangIstFlyOff(w.get(), 5), 0);
  EXPECT_EQ(W::DurchgangIstFlyOff(w.get(), 6), 1);
  EXPECT_EQ(W::DurchgangIstFlyOff(w.get(), 7), 2);
  EXPECT_EQ(W::DurchgangIstFlyOff(w.get(), 8), 0);
  EXPECT_EQ(W::DurchgangIstFlyOffJugend(w.get(), 7), 0);
  EXPECT_EQ(W::DurchgangIstFlyOffJugend(w.get(), 8), 1);
  EXPECT_EQ(W::DurchgangIstFlyOffJugend(w.get(), 200), 193);
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangIstFlyOff(w.get(), true), 0x60u);
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangIstFlyOff(w.get(), false), 0x80u);
  // Counts from a damaged file must not shift bits beyond round 30.
  w->AnzDurchgaenge = 1000;
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangIstFlyOff(w.get(), false), 0x3FFFFF80u);
  w->AnzVorrunden = 2147483647;
  EXPECT_EQ(W::DurchgangIstFlyOff(w.get(), -5), 0);
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangIstFlyOff(w.get(), true), 0u);
}

TEST(Wettbewerb, DefaultFileName) {
  struct Fall {
    u16 name, datei;
  };
  const Fall faelle[] = {
      {u"F3J-Cup 2026 (Open)", u"F3J_Cup_2026_Open"},
      {u"---", u"wettbewerb"},
      {u"A - B", u"A_B"},
      {u"", u"wettbewerb"},
      {u"Süd€Pokal§1", u"Süd_Pokal_1"},
      {u"\tA  B\t", u"A_B"},
  };
  for (const Fall& f : faelle) {
    auto w = W::WettbewerbNew();
    w->Name = f.name;
    EXPECT_EQ(W::GetDefaultWettbewerbsFileName(w.get()), f.datei);
  }
  EXPECT_EQ(W::GetDefaultWettbewerbsFileName(nullptr), u"wettbewerb");
}

// A competition with one round and group whose result list holds one score
// record, so the "round holds scores" rule can be driven by its values.
struct MitWertung {
  std::unique_ptr<WettbewerbType> w = W::WettbewerbNew();
  WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 1, 0, true);
  MitWertung() {
    GruppeType* g = TDataGruppeForm::GetPtr(
        TDataDurchgangForm::GetDurchgangPtr(w->DurchgangRootPtr, 2)->GruppeRootPtr, 1, 0, true);
    TLinkWertungForm::GetPtr(g->ErgebWertgLinkRootPtr, 1, true)->WertungPtr = s;
  }
};

TEST(Wettbewerb, RoundHoldsScoresOnlyBeyondTolerance) {
  MitWertung m;
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(m.w.get()), 0u);
  m.s->WertungDurchg[6] = 0.0005;
  m.s->WertungPunktr[16] = -0.0005;
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(m.w.get()), 0u);
  m.s->WertungPunktr[16] = -0.002;
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(m.w.get()), 0x2u);
  EXPECT_EQ(TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(nullptr), 0u);
}

TEST(WettbewerbStatus, RaisesOnlyAndMarksModifiedOutsideLoading) {
  auto w = W::WettbewerbNew();
  EXPECT_EQ(S::SetWettbewerbsStatus(w.get(), 30, true), 30);
  EXPECT_FALSE(w->modified);
  EXPECT_EQ(S::SetWettbewerbsStatus(w.get(), 20, false), 30);
  EXPECT_FALSE(w->modified);
  EXPECT_FALSE(w->CalcWertung);
  EXPECT_EQ(S::SetWettbewerbsStatus(w.get(), 40, false), 40);
  EXPECT_TRUE(w->modified);
  EXPECT_TRUE(w->CalcWertung);
  EXPECT_EQ(S::GetWettbewerbsStatus(w.get()), 40);
  S::SetWettbewerbsWarnstufe(w.get(), 100);
  EXPECT_EQ(S::GetWettbewerbsWarnstufe(w.get()), 100);
  S::InitWettbewerbsStatus(w.get());
  EXPECT_EQ(w->Status, 0);
  EXPECT_EQ(w->Warnstufe, 0);

  EXPECT_EQ(S::SetWettbewerbsStatus(nullptr, 50, false), 0);
  EXPECT_EQ(S::GetWettbewerbsStatus(nullptr), 0);
  EXPECT_EQ(S::GetWettbewerbsWarnstufe(nullptr), 0);
  EXPECT_EQ(S::CheckWettbewerbsStatus(nullptr), 0);
  EXPECT_EQ(W::CheckWettbewerbsStatus(nullptr), 0);
  S::SetWettbewerbModified(nullptr);
}

TEST(WettbewerbStatus, DerivedFromTheData) {
  // Variant taken when the main window opens a competition: only below 10,
  // the last rule that applies wins, name AND rule needed for 20.
  auto w = W::WettbewerbNew();
  w->Name = u"Cup";
  EXPECT_EQ(S::CheckWettbewerbsStatus(w.get()), 10);
  w->Status = 0;
  w->RegelPtr = std::make_unique<RegelType>();
  EXPECT_EQ(S::CheckWettbewerbsStatus(w.get()), 20);
  w->Status = 5;
  TDataMannschaftForm::GetPtr(w->MannschaftRootPtr, 1, true);
  EXPECT_EQ(S::CheckWettbewerbsStatus(w.get()), 40); // teams without participants
  w->Status = 60;
  w->WettbewerbFileNamen[1] = u"x.html";
  EXPECT_EQ(S::CheckWettbewerbsStatus(w.get()), 60); // already determined
  EXPECT_FALSE(w->modified);

  // Variant taken after a round import: always, only raising, name OR rule.
  auto v = W::WettbewerbNew();
  v->Name = u"Cup";
  EXPECT_EQ(W::CheckWettbewerbsStatus(v.get()), 20);
  TDataTeilnehmerForm::GetPtr(v->TeilnehmerRootPtr, 1, true);
  EXPECT_EQ(W::CheckWettbewerbsStatus(v.get()), 30);
  v->Status = 80;
  EXPECT_EQ(W::CheckWettbewerbsStatus(v.get()), 80);
  MitWertung m;
  EXPECT_EQ(W::CheckWettbewerbsStatus(m.w.get()), 10);
  m.s->WertungDurchg[1] = 42;
  EXPECT_EQ(W::CheckWettbewerbsStatus(m.w.get()), 70);
  EXPECT_FALSE(m.w->modified);
}

TEST(NameDaten, FormatsNames) {
  NameType n{u"Dr.", u"", u"Berg"};
  EXPECT_EQ(TDataDefForm::CnvNameTypToNameStr(&n, true), u"Berg  Dr.");
  EXPECT_EQ(TDataDefForm::CnvNameTypToNameStr(&n, false), u"Dr.  Berg");
  NameType nur{u"", u"", u"Berg"};
  EXPECT_EQ(TDataDefForm::CnvNameTypToNameStr(&nur, false), u"Berg");
  EXPECT_EQ(TDataDefForm::CnvNameTypToNameStr(nullptr, true), u"");
  TDataDefForm::SetNameDatenDefault(&n);
  EXPECT_EQ(n, NameType{});

  NameType lang{u"", u"MARIA-THERESIA", u"MUSTERMANN-LANGNAME"};
  EXPECT_EQ(CutTeilnNameStr(&lang, true), u"Mustermann Langname M.");
  EXPECT_EQ(CutTeilnNameStr(&nur, true), u"Berg");
}

TEST(NameDaten, ParsesTypedAndStoredNames) {
  struct Fall {
    u16 zeile;
    int format;
    bool teilnehmer;
    NameType erwartet; // title, first name, last name
  };
  const Fall faelle[] = {
      {u"Berg", 2, true, {u"", u"", u"Berg"}},
      {u"  Berg   Eva  Dr.  extra", 2, true, {u"Dr.", u"Eva", u"Berg"}},
      {u"Dr. Eva Berg", 1, false, {u"Dr.", u"Eva", u"Berg"}},
      {u"Eva Berg", 1, false, {u"", u"Eva", u"Berg"}},
      {u"Berg", 1, false, {u"", u"", u"Berg"}},
      {u"", 1, false, {u"", u"", u""}},
      {u"'Berg','Eva','Dr.'", 3, false, {u"Dr.", u"Eva", u"Berg"}},
      {u"'O''Neill','Sean'", 3, false, {u"", u"Sean", u"O'Neill"}},
      {u"de Vries Jan", 2, true, {u"", u"Jan", u"de Vries"}},
      {u"'DE','Vries','Jan'", 3, false, {u"", u"Jan", u"DE Vries"}},
  };
  for (const Fall& f : faelle) {
    NameType n{u"alt", u"alt", u"alt"};
    TDataDefForm::NameDatenParseTitelVorNachname(&n, f.zeile, f.format, f.teilnehmer);
    EXPECT_EQ(n, f.erwartet) << std::string(f.zeile.begin(), f.zeile.end());
  }
  TDataDefForm::NameDatenParseTitelVorNachname(nullptr, u"x", 1, true);
}

TEST(NameDaten, FileFields) {
  u16 zeile = u"'a,b', 'c''d' ,x,''";
  EXPECT_EQ(TDataDefForm::SpalteErstenWertAusZeileAb(zeile), u"a,b");
  EXPECT_EQ(TDataDefForm::SpalteErstenWertAusZeileAb(zeile), u"c'd");
  EXPECT_EQ(TDataDefForm::SpalteErstenWertAusZeileAb(zeile), u""); // unquoted
  EXPECT_EQ(TDataDefForm::SpalteErstenWertAusZeileAb(zeile), u"");
  EXPECT_EQ(zeile, u"");
  EXPECT_EQ(TDataDefForm::SpalteErstenWertAusZeileAb(zeile), u"");
  EXPECT_EQ(TDataDefForm::SetIntoInvertetKommaIfNewFormat(u"x", 3), u"'x'");
  EXPECT_EQ(TDataDefForm::SetIntoInvertetKommaIfNewFormat(u"x", 2), u"x");
}

} // namespace

TEST(Wettbewerb, PlaceholderRegistrationNumberFollowsTheDate) {
  const DateRec datum{1, 5, 2027};
  // "??/" split: no trigraph.
  const u16 platzhalter = u"BY ?"
                          u"?/";
  EXPECT_EQ(TDataWettbewerbForm::ByNummerVorgabe(datum), platzhalter + u"2027");
  struct Fall {
    u16 Vorher, Nachher;
  } faelle[] = {
      {platzhalter + u"2026", platzhalter + u"2027"},         {platzhalter, platzhalter + u"2027"},
      {u" " + platzhalter + u"2026 ", platzhalter + u"2027"}, {u"BY 12/2026", u"BY 12/2026"},
      {platzhalter + u"2026a", platzhalter + u"2026a"},       {u"", u""},
  };
  for (const Fall& f : faelle)
    EXPECT_TRUE(TDataWettbewerbForm::ByNummerZumDatum(f.Vorher, datum) == f.Nachher);
}
