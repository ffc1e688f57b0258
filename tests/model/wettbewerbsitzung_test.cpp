#include <gtest/gtest.h>

#include <string>

#include "model/datawettbewerb.h"
#include "model/warnstartnr.h"
#include "model/wettbewerbsitzung.h"

namespace {

std::unique_ptr<WettbewerbType> Benannt(const u16& Name) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->Name = Name;
  return w;
}

// Every release sees the competition intact, in the order the modules handed
// them over, once per release; afterwards nothing of it is left, and a new
// competition comes in only after the old one is gone.
TEST(WettbewerbSitzung, ReleasesEveryModuleThenTheCompetition) {
  WettbewerbListe liste;
  std::u16string protokoll;
  {
    TWettbewerbSitzung sitzung(liste);
    sitzung.Anmelden([&](const WettbewerbType* w) { protokoll += u"a:" + w->Name + u" "; });
    sitzung.Anmelden({}); // an empty release is ignored
    sitzung.Anmelden([&](const WettbewerbType* w) {
      EXPECT_EQ(liste.get(), w); // still open while the modules let go
      protokoll += u"b:" + w->Name + u" ";
    });

    sitzung.Freigeben(); // nothing open: no module is asked
    EXPECT_EQ(protokoll, u"");

    WettbewerbType* erster = sitzung.Einsetzen(Benannt(u"Eins"));
    EXPECT_EQ(sitzung.Wettbewerb(), erster);
    EXPECT_EQ(protokoll, u"");
    WettbewerbType* zweiter = sitzung.Einsetzen(Benannt(u"Zwei"));
    EXPECT_EQ(protokoll, u"a:Eins b:Eins ");
    EXPECT_EQ(sitzung.Wettbewerb(), zweiter);
    EXPECT_EQ(liste.size(), 1u);

    sitzung.Freigeben();
    EXPECT_EQ(protokoll, u"a:Eins b:Eins a:Zwei b:Zwei ");
    EXPECT_TRUE(liste.empty());
    sitzung.Freigeben();
    EXPECT_EQ(protokoll, u"a:Eins b:Eins a:Zwei b:Zwei ");

    EXPECT_EQ(sitzung.Einsetzen(nullptr), nullptr);
    sitzung.Einsetzen(Benannt(u"Drei"));
  }
  // A session that ends lets go of what is still open.
  EXPECT_EQ(protokoll, u"a:Eins b:Eins a:Zwei b:Zwei a:Drei b:Drei ");
  EXPECT_TRUE(liste.empty());
}

// A warning waiting for its answer when the competition goes neither keeps
// pointing at it nor carries out its action later on.
TEST(WettbewerbSitzung, PendingWarningIsGoneAfterRelease) {
  WettbewerbListe liste;
  TWettbewerbSitzung sitzung(liste);
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  sitzung.Anmelden([&](const WettbewerbType* w) { warnung.WettbewerbFreigeben(w); });
  WettbewerbType* w = sitzung.Einsetzen(Benannt(u"Offen"));
  w->Status = 50;
  ASSERT_TRUE(warnung.FormCheckShow(w, 50, 50));
  int ausgefuehrt = 0;
  warnung.SetCallingFkt(WARN_STARTREIHENFOLGE, [&](WettbewerbType*) { ++ausgefuehrt; });

  sitzung.Einsetzen(Benannt(u"Neu"));
  EXPECT_EQ(warnung.GetWettbewerb(), nullptr);
  warnung.Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  EXPECT_EQ(ausgefuehrt, 0);
}

} // namespace
