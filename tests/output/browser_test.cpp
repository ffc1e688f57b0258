// The HTML pages as a phone shows them: a headless Chromium renders each page
// in a frame of 390 x 844 pixels; a script of the test's own wrapper page (the
// pages carry none) reports what the frame laid out.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/wettbewerb.h"
#include "output/htmlexport.h"
#include "output/startlisthtml.h"
#include "output/teamexporthtml.h"
#include "persistence/loadwettbewerb.h"
#include "scoring/calcwertung.h"

namespace {

namespace fs = std::filesystem;

// Asks the shell only whether the name can be found on the PATH, without starting the browser, so
// a machine lacking it costs no more than the skip in SetUp.
bool ChromiumDa() {
  return std::system("command -v chromium >/dev/null 2>&1") == 0;
}

// Collects a command's standard output in pieces of up to 8192 bytes until fread returns 0. A pipe
// that cannot be opened gives an empty string, and the exit status is dropped, so callers have to
// judge the text itself; Zeigen does so by looking for the report element.
std::string Ausfuehren(const std::string& Befehl) {
  std::string aus;
  if (FILE* p = ::popen(Befehl.c_str(), "r")) {
    char puffer[8192];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0)
      aus.append(puffer, n);
    ::pclose(p);
  }
  return aus;
}

// The frame's report: the page's widths, then per table row the texts of its
// cells; rows holding a name cell that stays in view are reported once more
// with the table scrolled to its right end, listing only the cells a reader
// sees then.
constexpr const char* kHuelle = R"(<!DOCTYPE html><html><body style="margin:0">
<iframe id=f src="SEITE" style="width:390px;height:844px;border:0"></iframe>
<pre id=bericht></pre>
<script>
f.onload = () => {
  const d = f.contentDocument, aus = [];
  const e = d.documentElement;
  aus.push('SEITE\t' + e.scrollWidth + '\t' + e.clientWidth);
  const zeilen = Array.from(d.querySelectorAll('tr'));
  for (const tr of zeilen)
    aus.push('Z\t' + Array.from(tr.cells).map(c => c.textContent.trim()).join('\t'));
  const box = d.querySelector('.rahmen');
  if (box) {
    box.scrollLeft = box.scrollWidth;
    const breite = e.clientWidth;
    for (const tr of zeilen) {
      const name = Array.from(tr.cells).find(c => /xl(36|40)/.test(c.className));
      if (!name) continue;
      const rand = name.getBoundingClientRect().right;
      const sichtbar = Array.from(tr.cells).filter(c => {
        const r = c.getBoundingClientRect();
        if (/xl(35|36|39|40)/.test(c.className)) return r.left >= 0 && r.right <= breite;
        return r.left >= rand - 1 && r.right <= breite + 0.5;
      });
      aus.push('S\t' + sichtbar.map(c => c.textContent.trim()).join('\t'));
    }
  }
  document.getElementById('bericht').textContent = aus.join('\n');
};
</script></body></html>
)";

// The widths stay at -1 until a SEITE line with both numbers has been read, which is how a test
// tells a missing report from a real page.
struct Bericht {
  int Breite = -1, Sichtbreite = -1;
  std::vector<std::vector<std::string>> Zeilen, Gescrollt;
};

// Keeps empty cells in the middle, so column indexes stay right: "a\t\tb" gives three parts. An
// empty cell at the very end is lost, as getline finds nothing behind the last tab: "a\t" gives
// one part and an empty line none.
std::vector<std::string> Teile(const std::string& Zeile) {
  std::vector<std::string> t;
  std::stringstream s(Zeile);
  std::string x;
  while (std::getline(s, x, '\t'))
    t.push_back(x);
  return t;
}

// Undoes the escaping of the dumped DOM. The ampersand has to come last: a page text "&lt;"
// arrives as "&amp;lt;", and decoding "&amp;" first would turn it into "<". The search resumes
// behind each replacement, so no pair decodes its own result again.
std::string Entschluesseln(std::string t) {
  for (auto [von, zu] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}})
    for (std::size_t p = t.find(von); p != std::string::npos; p = t.find(von, p + zu.size()))
      t.replace(p, von.size(), zu);
  return t;
}

// Writes the wrapper beside the page, lets the browser run it and parses the report out of the
// dumped DOM. The frame names the page by file name alone, so the page must already lie in Ordner.
Bericht Zeigen(const fs::path& Ordner, const std::string& Seite) {
  const fs::path huelle = Ordner / ("huelle_" + Seite);
  std::string h = kHuelle;
  // The closing quote is part of the search, to hit the src attribute, but only the five letters
  // are replaced and the quote stays.
  h.replace(h.find("SEITE\""), 5, Seite);
  // The temporary stream closes at the end of this statement, so the wrapper is complete on disk
  // before the browser opens it.
  std::ofstream(huelle) << h;
  std::string befehl = "chromium --headless --disable-gpu --disable-quic --no-first-run "
                       "--disable-background-networking --disable-component-update "
                       "--disable-sync --allow-file-access-from-files --window-size=390,844 "
                       "--virtual-time-budget=5000 --user-data-dir='" +
                       (Ordner / "profil").string() + "' ";
  // Chromium refuses to start as root while its sandbox is on.
  if (::geteuid() == 0) befehl += "--no-sandbox ";
  befehl += "--dump-dom 'file://" + huelle.string() + "' 2>/dev/null";
  const std::string dom = Ausfuehren(befehl);
  Bericht b;
  // The dump writes attributes in quotes although the wrapper's source has none around this id.
  // The 18 used below is the length of this tag.
  const std::size_t a = dom.find("<pre id=\"bericht\">");
  if (a == std::string::npos) return b;
  const std::size_t e = dom.find("</pre>", a);
  std::stringstream text(Entschluesseln(dom.substr(a + 18, e - a - 18)));
  std::string zeile;
  while (std::getline(text, zeile)) {
    std::vector<std::string> t = Teile(zeile);
    // An empty line has no parts, and front() must not be called on an empty vector.
    if (t.empty()) continue;
    const std::string art = t.front();
    t.erase(t.begin());
    if (art == "SEITE" && t.size() == 2) {
      b.Breite = std::stoi(t[0]);
      b.Sichtbreite = std::stoi(t[1]);
    } else if (art == "Z") {
      b.Zeilen.push_back(t);
    } else if (art == "S") {
      b.Gescrollt.push_back(t);
    }
  }
  return b;
}

// Compares whole cells, so place "1" is not found in a cell reading "10".
bool Enthaelt(const std::vector<std::string>& Zellen, const std::string& Text) {
  return std::find(Zellen.begin(), Zellen.end(), Text) != Zellen.end();
}

std::string U(const std::u16string& t) {
  return U16ToUtf8(t);
}

// Gives each test the example competition with calculated scores and a folder for its pages. A
// test writes a page with Schreiben first and then has Zeigen render it from the same folder.
class ImBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    if (!ChromiumDa()) GTEST_SKIP() << "chromium fehlt";
    // The process number keeps runs going on at the same time out of each other's folders.
    ordner = fs::temp_directory_path() / ("aviscor-browser-" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    w = TLoadWettbewerbForm::WettbewerbFileLoad(
        Utf8ToU16(std::string(AVISCOR_SOURCE_DIR) + "/examples/f3j.wtb"));
    ASSERT_TRUE(w);
    w->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w.get());
  }
  void TearDown() override {
    std::error_code ec;
    // TearDown also runs after a skipped SetUp; ordner is still empty then and nothing is deleted.
    // The error code keeps a failed removal from throwing.
    if (!ordner.empty()) fs::remove_all(ordner, ec);
  }
  // ASSERT_TRUE needs a void function and leaves only this one, so the calling test carries on
  // after a failed write.
  void Schreiben(const std::string& Name, const HtmlZeilen& Z) {
    u16 fehler;
    ASSERT_TRUE(HtmlSeiteSchreiben(Utf8ToU16((ordner / Name).string()), Z, &fehler)) << U(fehler);
  }
  // Leaves out records without a positive number or with a blank last name. The pointers aim into
  // the list of w and hold only as long as their records stay there.
  std::vector<const TeilnehmerType*> Piloten() const {
    std::vector<const TeilnehmerType*> p;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      if (t.EdvNr > 0 && !L_STR_Unblank(t.Name.NachnameStr).empty()) p.push_back(&t);
    return p;
  }

  fs::path ordner;
  std::unique_ptr<WettbewerbType> w;
};

} // namespace

// Looks for each placed pilot twice: in the full table, where place, name and total must stand in
// their own columns, and in the scrolled view, where all three must be visible together.
TEST_F(ImBrowser, ResultPageShowsPlaceNameAndTotalOfEveryPilotWithoutPageScrolling) {
  THtmlExportForm f;
  Schreiben("ergebnis.html", f.HtmlExportZeilen(w.get()));
  const Bericht b = Zeigen(ordner, "ergebnis.html");
  // Has to stop the test here: without a report both widths are -1, and the comparison below would
  // pass.
  ASSERT_GT(b.Sichtbreite, 0) << "Chromium lieferte keinen Bericht";
  EXPECT_LE(b.Breite, b.Sichtbreite) << "die Seite muss seitlich gescrollt werden";
  for (const TeilnehmerType* t : Piloten()) {
    if (t->PlatzNr <= 0) continue;
    const std::string name = U(TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
    // A fly-off place, where there is one, takes precedence over the preliminary place.
    const int platz = t->PlatzNrFlyOff != 0 ? t->PlatzNrFlyOff : t->PlatzNr;
    std::string gesamt = U(L_STR_Unblank(PunktZuKomma(L_STR_DoubleToStr(t->Punkte, 4, 7, 0, 2))));
    if (t->PunkteEndrunde > 0.001)
      gesamt +=
          "+" + U(L_STR_Unblank(PunktZuKomma(L_STR_DoubleToStr(t->PunkteEndrunde, 4, 7, 0, 2))));
    SCOPED_TRACE(name);
    bool inListe = false, imBlick = false;
    // The result list's row: place, youth place, name, club, federation,
    // the rounds, the total.
    const std::size_t spalte = 5 + static_cast<std::size_t>(w->AnzDurchgaenge);
    // The size check guards the index: with 8 rounds the total stands at index 13, so a row needs
    // at least 14 cells. Only the part before "+" is compared; without a "+", find gives npos and
    // substr takes the whole text.
    for (const auto& z : b.Zeilen)
      if (z.size() > spalte && z[0] == std::to_string(platz) && z[2] == name)
        inListe = z[spalte].substr(0, z[spalte].find('+')) == gesamt.substr(0, gesamt.find('+'));
    // Scrolled to the totals, place and name stay in view beside them.
    for (const auto& z : b.Gescrollt)
      if (Enthaelt(z, std::to_string(platz)) && Enthaelt(z, name)) {
        // No fixed column here, since the report lists only the visible cells and their positions
        // shift with the number of rounds hidden.
        for (const std::string& c : z)
          if (c.substr(0, c.find('+')) == gesamt.substr(0, gesamt.find('+'))) imBlick = true;
      }
    EXPECT_TRUE(inListe) << "Platz " << platz << ", Gesamt " << gesamt;
    EXPECT_TRUE(imBlick) << "Platz " << platz << ", Gesamt " << gesamt;
  }
}

// Holds both lists to the same rules: name and club in one row of the full table, and the name
// still in view at the right end. A page without the scrolling box reports no scrolled rows and so
// fails the second rule.
TEST_F(ImBrowser, StartAndRegistrationListsNameEveryPilotWithoutPageScrolling) {
  Schreiben("startliste.html", TStartListHtmlExportForm::StartListZeilen(w.get()));
  Schreiben("meldung.html", TTeamExportHtmlForm::TeamListZeilen(w.get()));
  for (const char* seite : {"startliste.html", "meldung.html"}) {
    SCOPED_TRACE(seite);
    const Bericht b = Zeigen(ordner, seite);
    ASSERT_GT(b.Sichtbreite, 0) << "Chromium lieferte keinen Bericht";
    EXPECT_LE(b.Breite, b.Sichtbreite) << "die Seite muss seitlich gescrollt werden";
    for (const TeilnehmerType* t : Piloten()) {
      const std::string name = U(TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
      const std::string verein = U(t->Verein);
      bool gefunden = false, imBlick = false;
      for (const auto& z : b.Zeilen)
        if (Enthaelt(z, name) && Enthaelt(z, verein)) gefunden = true;
      for (const auto& z : b.Gescrollt)
        if (Enthaelt(z, name)) imBlick = true;
      EXPECT_TRUE(gefunden) << name;
      EXPECT_TRUE(imBlick) << name;
    }
  }
}
