/*
 * Checks the live web pages, the pilots' page paths and the printed notice with the QR code. Most
 * tests create a demo competition, change it, calculate the scores and then build all pages in one
 * call, in this order, so that the pages show the changes. The pages are looked up by path and
 * searched as plain text. Built pages are a snapshot: a later change to the competition shows only
 * in a newly built set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "foundation/codec.h"
#include "model/wettbewerb.h"
#include "output/liveaushang.h"
#include "output/livepages.h"
#include "persistence/demowettbewerb.h"
#include "scoring/calcwertung.h"

namespace {

// The fixed seed gives the same competition on every run. With 0 teams the team page is missing as
// well, which other tests rely on.
std::unique_ptr<WettbewerbType> Demo(int Mannschaften) {
  DemoOptionen o;
  o.Piloten = 24;
  o.Vorrunden = 4;
  o.Mannschaften = Mannschaften;
  o.Wertungen = true;
  o.Refly = true;
  o.Seed = 5;
  auto w = DemoWettbewerb(o);
  return w;
}

// Call this after changing the competition and before building the pages, as the lists are made
// from the calculated state.
void Rechnen(WettbewerbType& w) {
  w.CalcWertung = true;
  TCalcWertungForm::CalcWertung(&w);
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
int Anzahl(const std::string& s, const std::string& teil) {
  int n = 0;
  for (std::size_t p = s.find(teil); p != std::string::npos; p = s.find(teil, p + 1))
    ++n;
  return n;
}

TEST(LiveSeiten, TextAusDerDateiKommtNurMaskiertAufDieSeiten) {
  auto w = Demo(3);
  ASSERT_TRUE(w);
  w->Name = u"Cup <b>&\"'";
  TeilnehmerType& t = *w->TeilnehmerRootPtr.begin();
  t.Name.NachnameStr = u"<script>alert(1)</script>";
  t.Name.VornameStr = u"Ö'\"";
  t.Verein = u"MFC <img src=x onerror=alert(2)>";
  // The text goes into the slot that is active for this pilot, as this is the channel the start
  // list is expected to show.
  t.Kanal[t.KanalAktiv] = u"<i>35</i>";
  w->MannschaftRootPtr.begin()->Name = u"Team </table><script>";
  Rechnen(*w);
  const auto seiten = LiveSeitenBauen(w.get(), {7, u"10:00:00"});
  const std::string pfad = LivePilotPfad(*w, t);
  ASSERT_FALSE(pfad.empty());
  for (const std::string& p : {std::string("/ergebnis"), std::string("/startliste"), pfad,
                               std::string("/team"), std::string("/")}) {
    const LiveAntwort* a = seiten->Finde(p);
    ASSERT_TRUE(a) << p;
    const std::string& s = a->Inhalt;
    // Our own few lines are the page's only script and no tag comes from the file.
    EXPECT_EQ(Anzahl(s, "<script"), 1) << p;
    EXPECT_EQ(Anzahl(s, "<img"), 0) << p;
    EXPECT_EQ(Anzahl(s, "<b>&"), 0) << p;
    EXPECT_NE(s.find("Cup &lt;b&gt;&amp;&quot;&#39;"), std::string::npos) << p;
    // The overview and the team page do not have to show this pilot's name, so the escaped form is
    // required only on the other three.
    if (p != "/" && p != "/team") {
      EXPECT_NE(s.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << p;
    }
  }
  EXPECT_NE(seiten->Finde("/startliste")->Inhalt.find("&lt;i&gt;35&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(seiten->Finde("/team")->Inhalt.find("Team &lt;/table&gt;&lt;script&gt;"),
            std::string::npos);
}

TEST(LiveSeiten, FesteWegeUndNichtsPersoenlichesUeberDieListenHinaus) {
  auto w = Demo(0);
  ASSERT_TRUE(w);
  // A striking year for everyone, so that a birth date on any page is found below, written out in
  // full or in the short form.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.GebDatum = {17, 3, 1931};
  // This person is only in the master data and not a participant, so the name must not turn up
  // anywhere.
  auto stamm = std::make_unique<TeilnehmerType>();
  stamm->Name.NachnameStr = u"Registerpilotin";
  w->StammDatenRootPtr.push_back(std::move(stamm));
  Rechnen(*w);
  const auto seiten = LiveSeitenBauen(w.get(), {3, u"09:15:00"});
  EXPECT_EQ(seiten->Version, 3u);
  EXPECT_TRUE(seiten->Finde("/"));
  EXPECT_TRUE(seiten->Finde("/ergebnis"));
  EXPECT_TRUE(seiten->Finde("/startliste"));
  EXPECT_FALSE(seiten->Finde("/team")) << "no teams, no team page";
  EXPECT_FALSE(seiten->Finde("/pilot/0"));
  // Paths must match exactly: a slash at the end already makes it another page.
  EXPECT_FALSE(seiten->Finde("/ergebnis/"));
  int piloten = 0;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    const std::string p = LivePilotPfad(*w, t);
    ASSERT_EQ(p, "/pilot/" + std::to_string(t.StartNr));
    EXPECT_TRUE(seiten->Finde(p)) << p;
    ++piloten;
  }
  // One page per pilot, plus the overview, the result list, the start list and "/stand". With
  // teams there would be one more.
  EXPECT_EQ(seiten->Seiten.size(), static_cast<std::size_t>(piloten) + 4);
  for (const auto& [pfad, a] : seiten->Seiten) {
    EXPECT_EQ(a.Inhalt.find("1931"), std::string::npos) << pfad;
    EXPECT_EQ(a.Inhalt.find("17.03.31"), std::string::npos) << pfad;
    EXPECT_EQ(a.Inhalt.find("Registerpilotin"), std::string::npos) << pfad;
    EXPECT_EQ(a.Inhalt.find("http"), std::string::npos) << pfad << ": nothing from elsewhere";
    EXPECT_FALSE(a.ETag.empty());
  }
  EXPECT_EQ(seiten->Finde("/stand")->Inhalt, R"({"version":3,"zeit":"09:15:00"})");
  EXPECT_EQ(seiten->Finde("/stand")->Typ, "application/json");

  // The same state gives the same bytes and tags; another score another tag.
  const auto nochmal = LiveSeitenBauen(w.get(), {3, u"09:15:00"});
  EXPECT_EQ(nochmal->Finde("/ergebnis")->ETag, seiten->Finde("/ergebnis")->ETag);
  // The name is changed without calculating again. The tag depends on the page's content, so this
  // alone must alter it.
  w->TeilnehmerRootPtr.begin()->Name.NachnameStr = u"Anders";
  EXPECT_NE(LiveSeitenBauen(w.get(), {3, u"09:15:00"})->Finde("/ergebnis")->ETag,
            seiten->Finde("/ergebnis")->ETag);
}

TEST(LiveSeiten, PilotenMitGleicherOderOhneStartnummerHabenKeineSeite) {
  auto w = Demo(0);
  ASSERT_TRUE(w);
  auto it = w->TeilnehmerRootPtr.begin();
  TeilnehmerType& a = *it++;
  TeilnehmerType& b = *it++;
  TeilnehmerType& c = *it;
  // Sharing a number takes the page from the first pilot as well, because the path could not tell
  // the two apart.
  b.StartNr = a.StartNr;
  c.StartNr = -1;
  Rechnen(*w);
  const auto seiten = LiveSeitenBauen(w.get(), {1, u""});
  EXPECT_EQ(LivePilotPfad(*w, a), "");
  EXPECT_EQ(LivePilotPfad(*w, c), "");
  EXPECT_FALSE(seiten->Finde("/pilot/" + std::to_string(a.StartNr)));
  // Their rows are still in the result list, only without a link.
  EXPECT_NE(seiten->Finde("/ergebnis")->Inhalt.find(U16ToUtf8(c.Name.NachnameStr)),
            std::string::npos);
}

TEST(LiveSeiten, UebersichtNenntDieNaechsteGruppe) {
  DemoOptionen o;
  o.Piloten = 24;
  o.Vorrunden = 3;
  o.Seed = 2;
  // No scores are requested here, so the first group of the first round is still the next one to
  // fly.
  auto w = DemoWettbewerb(o); // groups drawn, nothing flown
  ASSERT_TRUE(w);
  Rechnen(*w);
  const std::string s = LiveSeitenBauen(w.get(), {1, u""})->Finde("/")->Inhalt;
  EXPECT_NE(s.find("1. Vorrunde, nächste Gruppe 1"), std::string::npos) << s;
  // Without a competition the overview and "/stand" remain.
  EXPECT_EQ(LiveSeitenBauen(nullptr, {1, u""})->Seiten.size(), 2u);
}

TEST(LiveSeiten, QrCodeUndAushang) {
  const QrBild q = LiveQrCode("http://192.168.178.20:8080/");
  // 21 modules a side is the smallest size a QR code can have.
  ASSERT_GE(q.Groesse, 21);
  EXPECT_EQ(q.Module.size(), static_cast<std::size_t>(q.Groesse * q.Groesse));
  // The three finder patterns: dark corners.
  EXPECT_TRUE(q.Dunkel(0, 0));
  // The fourth corner, bottom right, has no finder pattern and may be light or dark, so it is not
  // checked.
  EXPECT_TRUE(q.Dunkel(q.Groesse - 1, 0));
  EXPECT_TRUE(q.Dunkel(0, q.Groesse - 1));
  EXPECT_EQ(LiveQrCode("").Groesse, 0);

  AushangDruckClient a;
  // With nothing filled in there is no page to print. The page count becomes 1 once name and
  // address are set.
  EXPECT_EQ(a.Seitenzahl(), 0);
  a.Wettbewerb = u"Sommercup";
  a.Adresse = "http://192.168.178.20:8080/";
  ASSERT_EQ(a.Seitenzahl(), 1);
  AufzeichnungsCanvas c(2100, 2970);
  a.ZeichneSeite(c, 2100, 2970);
  int dunkel = 0;
  for (const auto& e : c.Aufzeichnung)
    if (e.Typ == AufzeichnungsCanvas::Art::Rechteck && e.Pinsel == FARBE_SCHWARZ) ++dunkel;
  // A lower bound and not an exact count: even for the smallest code, 21 modules wide, more than
  // 84 black rectangles are expected. This tells a drawn code from a few single black areas.
  EXPECT_GT(dunkel, q.Groesse * 4);
  const auto* adresse = c.FindeText(u"http://192.168.178.20:8080/");
  ASSERT_TRUE(adresse);
  EXPECT_TRUE(c.FindeText(u"Sommercup"));
  EXPECT_LT(adresse->y1, 2970) << "the address stays on the page";
}

} // namespace
