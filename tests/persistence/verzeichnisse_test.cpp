/*
 * Drives the path functions against the fixture's temporary home and checks three places where
 * their effects show: the returned string, the competition's WettbewerbFileNamen and the stored
 * settings. The same paths pass between these, since a proposal or choice is written to the
 * competition and the settings and can be read back by a later call. Several tests therefore
 * depend on the order of their calls. The last test also counts recorded messages, because a
 * refused page name must be reported exactly once.
 */
#include "testumgebung.h"

#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wettdir.h"

namespace {

using testumgebung::Umgebung;
namespace fs = std::filesystem;
using namespace TVerzeichnisseForm;

class Verzeichnisse : public Umgebung {};

// Reads the setting directly, so that a test can tell what was stored from what the competition
// holds in memory.
u16 Einstellung(const char16_t* name) {
  return L_REGIST_GetStringValue(name, HKEY_CURRENT_USER);
}

} // namespace

TEST_F(Verzeichnisse, StandardFolderIsCreatedInTheDocuments) {
  // Must come before the first GetStandardPath call, which creates the folder. Standard() merely
  // composes the expected text.
  EXPECT_FALSE(fs::exists(root_ / "home" / "Dokumente" / "Aviscor"));
  EXPECT_EQ(GetStandardPath(), Standard());
  EXPECT_TRUE(fs::is_directory(root_ / "home" / "Dokumente" / "Aviscor"));

  // The placeholder stands for the folder including its final slash, so "x/a.html" follows it
  // without a separator.
  EXPECT_EQ(ShrinkPath(Standard() + u"x/a.html"), u"<<STDPATH>>x/a.html");
  EXPECT_EQ(ShrinkPath(u"/anders/a.html"), u"/anders/a.html");
  EXPECT_EQ(ShrinkPath(u""), u"");
  EXPECT_EQ(ExpandPath(u"<<STDPATH>>x/a.html"), Standard() + u"x/a.html");
  EXPECT_EQ(ExpandPath(u"/anders/a.html"), u"/anders/a.html");

  // Without a documents folder the path stays as the desktop names it.
  fs::remove_all(root_ / "home" / "Dokumente");
  EXPECT_EQ(GetStandardPath(), Utf8ToU16((root_ / "home" / "Dokumente").string()) + u"/");
  EXPECT_FALSE(fs::exists(root_ / "home" / "Dokumente"));
}

TEST_F(Verzeichnisse, ProposedPathsForANewCompetition) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->Name = u"F3J Cup";
  // GetPath is more than a getter: it also fills the competition's slot and the setting, as the
  // next two checks show. The space in "F3J Cup" becomes an underscore; page names are lower-cased
  // as well and get a suffix for their kind.
  EXPECT_EQ(GetPath(w.get(), PATHFOR_WTB), Standard() + u"F3J_Cup.wtb");
  EXPECT_EQ(w->WettbewerbFileNamen[0], Standard() + u"F3J_Cup.wtb");
  EXPECT_EQ(Einstellung(u"WtbName"), Standard() + u"F3J_Cup.wtb");
  EXPECT_EQ(GetPath(w.get(), PATHFOR_HTML_ERGEBNIS), Standard() + u"f3j_cup_ergebnis.html");
  EXPECT_EQ(GetPath(w.get(), PATHFOR_HTML_TEAMERG), Standard() + u"f3j_cup_teamergebnis.html");
  EXPECT_EQ(GetPath(w.get(), PATHFOR_HTML_START), Standard() + u"f3j_cup_startliste.html");
  EXPECT_EQ(Einstellung(u"HtmlNameStart"), Standard() + u"f3j_cup_startliste.html");
  // A stored path whose folder exists is proposed as it is.
  EXPECT_EQ(GetPath(w.get(), PATHFOR_HTML_ERGEBNIS), Standard() + u"f3j_cup_ergebnis.html");

  // The registration list last stored by any competition comes first.
  L_REGIST_SetStringValue(u"HtmlNameMeldung", HKEY_CURRENT_USER, P("Meldung.HTML"));
  // The stored setting wins over a name built from the competition, and its upper-case extension
  // is kept.
  EXPECT_EQ(GetPath(w.get(), PATHFOR_HTML_MELDUNG), P("Meldung.HTML"));
  EXPECT_EQ(GetCurrentPath(w.get(), PATHFOR_HTML_MELDUNG), P("Meldung.HTML"));
  EXPECT_EQ(GetCurrentPath(w.get(), 5), u"");
  EXPECT_EQ(GetCompetitionPath(nullptr), u"");
}

TEST_F(Verzeichnisse, ChosenPathsGetTheirExtensionAndNeedAnExistingFolder) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // The extension is compared without regard to case: "cup.WTB" stays, while ".htm" and ".txt" are
  // replaced by the one for the kind. A name without an extension gets one appended.
  EXPECT_EQ(SetPath(w.get(), PATHFOR_HTML_START, P("start.htm")), P("start.html"));
  EXPECT_EQ(w->WettbewerbFileNamen[PATHFOR_HTML_START], P("start.html"));
  EXPECT_EQ(SetPath(w.get(), PATHFOR_WTB, P("cup.WTB")), P("cup.WTB"));
  EXPECT_EQ(SetPath(w.get(), PATHFOR_WTB, P("cup.txt")), P("cup.wtb"));
  EXPECT_EQ(SetPath(w.get(), 7, P("notiz")), P("notiz.txt"));

  // The return value looks the same as for an accepted path; the refusal shows in the slot and the
  // setting, which both stay empty.
  EXPECT_EQ(SetPath(w.get(), PATHFOR_HTML_ERGEBNIS, P("fehlt/e.html")), P("fehlt/e.html"));
  EXPECT_EQ(w->WettbewerbFileNamen[PATHFOR_HTML_ERGEBNIS], u"");
  EXPECT_EQ(Einstellung(u"HtmlNameErgebnis"), u"");

  // With writing switched off the competition still takes the path. SetUp switches it on again for
  // the next test.
  TVerzeichnisseForm::SetEinstellungenSchreiben(false);
  SetPath(w.get(), PATHFOR_HTML_ERGEBNIS, P("e.html"));
  EXPECT_EQ(w->WettbewerbFileNamen[PATHFOR_HTML_ERGEBNIS], P("e.html"));
  EXPECT_EQ(Einstellung(u"HtmlNameErgebnis"), u"");
}

TEST_F(Verzeichnisse, DownloadsFolderFallsBackToHome) {
  EXPECT_EQ(GetDownloadPath(), Utf8ToU16((root_ / "home").string()) + u"/");
  fs::create_directories(root_ / "home" / "Downloads");
  EXPECT_EQ(GetDownloadPath(), Utf8ToU16((root_ / "home" / "Downloads").string()) + u"/");
  fs::remove_all(root_ / "home");
  EXPECT_EQ(GetDownloadPath(), u"");
}

TEST_F(Verzeichnisse, RecentFilesMoveToTheFrontWithoutDuplicates) {
  TWettDirForm& d = WettDirForm();
  EXPECT_EQ(InitWettDir(u""), u"");
  // Loading a to e gives e, d, c, b, a. Loading c moves it to the front: c, e, d, b, a. The
  // repeated c and the empty name change nothing.
  for (const char* n : {"a", "b", "c", "d", "e"})
    d.NewFileLoaded(P(std::string(n) + ".wtb"));
  d.NewFileLoaded(P("c.wtb"));
  d.NewFileLoaded(P("c.wtb"));
  d.NewFileLoaded(u"");
  EXPECT_EQ(d.RecentFiles,
            (Feld<u16, 1, 5>{P("c.wtb"), P("e.wtb"), P("d.wtb"), P("b.wtb"), P("a.wtb")}));
  // The list holds five names, so f in front pushes out a, the oldest.
  d.NewFileLoaded(P("f.wtb"));
  EXPECT_EQ(d.RecentFiles,
            (Feld<u16, 1, 5>{P("f.wtb"), P("c.wtb"), P("e.wtb"), P("d.wtb"), P("b.wtb")}));
  EXPECT_EQ(Einstellung(u"RecentFile1"), P("f.wtb"));
  EXPECT_EQ(Einstellung(u"RecentFile5"), P("b.wtb"));

  // At start the most recent file is opened when it still exists.
  EXPECT_EQ(InitWettDir(u""), u"");
  EXPECT_EQ(d.RecentFiles[2], P("c.wtb"));
  Schreiben(P("f.wtb"), "");
  EXPECT_EQ(InitWettDir(u""), P("f.wtb"));
  // A name passed in is taken without the existence check: x.wtb was never created.
  EXPECT_EQ(InitWettDir(P("x.wtb")), P("x.wtb"));
  EXPECT_EQ(d.WettDirGetWettbewerbName(), P("x.wtb"));
}

// Page names stored in a competition file from elsewhere: only a page inside
// the competition's folder or the documents folder is proposed; anything else
// gives the default name, and the director is told once.
TEST_F(Verzeichnisse, StoredPageNamesAreProposalsInsideTheOwnFolders) {
  fs::create_directories(root_ / "home" / ".ssh");
  Schreiben(Utf8ToU16((root_ / "home" / ".ssh" / "authorized_keys").string()), "KEY");
  fs::create_directories(root_ / "daten" / "unter");
  fs::create_directory_symlink(root_ / "home" / ".ssh", root_ / "daten" / "ssh");
  // Neither this link's target nor that of zu_eigen.html exists, so the decision has to follow
  // links whose target is missing.
  fs::create_symlink(root_ / "home" / ".ssh" / "seite.html", root_ / "daten" / "link.html");
  fs::create_symlink(root_ / "daten" / "eigen.html", root_ / "daten" / "zu_eigen.html");
  // Called to create the Aviscor folder, so that the ".." cases climb out of a real one:
  // Dokumente/Aviscor/../../.ssh is home/.ssh.
  GetStandardPath();
  // Erlaubt tells whether the stored name is kept. The refused cases leave by "..", by a linked
  // file or by a linked folder; notiz.txt lies inside but is no page.
  struct Fall {
    std::u16string Gespeichert;
    bool Erlaubt;
  } faelle[] = {
      {u"<<STDPATH>>ergebnis.html", true},
      {P("erg.htm"), true},
      {P("unter/../erg.html"), true},
      {P("zu_eigen.html"), true},
      {u"<<STDPATH>>../../.ssh/authorized_keys", false},
      {u"<<STDPATH>>../../.ssh/seite.html", false},
      {P("link.html"), false},
      {P("ssh/seite.html"), false},
      {P("notiz.txt"), false},
      {P("unter/../../home/x.html"), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(U16ToUtf8(f.Gespeichert));
    meldungen_.clear();
    auto w = TDataWettbewerbForm::WettbewerbNew();
    w->Name = u"Cup";
    // Makes the data folder the competition's own folder, which is also where the default name is
    // placed.
    w->WettbewerbFileNamen[PATHFOR_WTB] = P("cup.wtb");
    w->WettbewerbFileNamen[PATHFOR_HTML_ERGEBNIS] = ExpandPath(f.Gespeichert);
    const u16 p = GetPath(w.get(), PATHFOR_HTML_ERGEBNIS);
    if (f.Erlaubt) {
      // An accepted name comes back as stored, with "unter/.." neither resolved nor shortened.
      EXPECT_EQ(p, ExpandPath(f.Gespeichert));
      EXPECT_TRUE(meldungen_.empty());
    } else {
      EXPECT_EQ(p, P("cup_ergebnis.html"));
      ASSERT_EQ(meldungen_.size(), 1u);
      EXPECT_NE(meldungen_[0].Text.find(u"wird nicht verwendet"), u16::npos);
      EXPECT_NE(meldungen_[0].Text.find(P("cup_ergebnis.html")), u16::npos);
      EXPECT_EQ(GetPath(w.get(), PATHFOR_HTML_ERGEBNIS), P("cup_ergebnis.html"));
      EXPECT_EQ(meldungen_.size(), 1u);
    }
  }
  // The same rule for the other pages and the table, with its own extension.
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->WettbewerbFileNamen[PATHFOR_WTB] = P("cup.wtb");
  // An empty result means the name is accepted; otherwise it holds the reason.
  EXPECT_EQ(AusgabeNameGrund(w.get(), P("cup.csv"), {u".csv"}), u"");
  EXPECT_NE(AusgabeNameGrund(w.get(), P("cup.html"), {u".csv"}), u"");
  EXPECT_NE(AusgabeNameGrund(w.get(), P("ssh/x.csv"), {u".csv"}), u"");
  for (int art : {PATHFOR_HTML_MELDUNG, PATHFOR_HTML_START, PATHFOR_HTML_TEAMERG}) {
    w->WettbewerbFileNamen[art] = ExpandPath(u"<<STDPATH>>../../.ssh/authorized_keys");
    // Compares just the folder, as the default file names differ by kind. P("") ends in a slash
    // because an empty part is appended.
    EXPECT_EQ(L_FILE_GetFilePath(GetPath(w.get(), art)), P(""));
  }
  EXPECT_EQ(Lesen(Utf8ToU16((root_ / "home" / ".ssh" / "authorized_keys").string())), "KEY");
}
