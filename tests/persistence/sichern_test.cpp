#include "beispiel.h"
#include "testumgebung.h"

#include "foundation/codec.h"
#include "persistence/dateisicherung.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/sichern.h"
#include "persistence/wtbzeilen.h"
#include "support/vollefestplatte.h"

#include <chrono>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testumgebung::Umgebung;
namespace fs = std::filesystem;

class Sichern : public Umgebung {
protected:
  std::unique_ptr<WettbewerbType> Neu(const std::u16string& name) {
    return testsupport::Wettbewerb().Name(name).Fertig();
  }
  bool Speichern(WettbewerbType& w, const std::u16string& datei, int format = 3) {
    return SaveWettbewerbForm().DatenWettbewerbSave(&w, datei, format);
  }
  static u16 NameIn(const std::u16string& datei) {
    auto w = TLoadWettbewerbForm::WettbewerbFileLoad(datei);
    return w ? w->Name : u"<unlesbar>";
  }
  // Every file of the data folder, without its folder.
  std::vector<std::string> Dateien(const std::string& rel = "") const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(root_ / "daten" / rel))
      v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
};

using testsupport::VolleFestplatte;

} // namespace

TEST_F(Sichern, SavingTwiceKeepsTheFirstStateInTheBak) {
  auto w = Neu(u"Erster");
  w->modified = true;
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  EXPECT_FALSE(w->modified);
  // The first save has no earlier state to keep, so no ".bak" may appear yet.
  EXPECT_FALSE(Existiert(P("cup.bak")));
  w->Name = u"Zweiter";
  ASSERT_TRUE(Speichern(*w, P("cup.wtb"), 2));
  // A successful save takes the format it was given over into the competition.
  EXPECT_EQ(w->FileFormatNr, 2);
  EXPECT_EQ(NameIn(P("cup.wtb")), u"Zweiter");
  EXPECT_EQ(NameIn(P("cup.bak")), u"Erster");
  // No temporary file stays behind.
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"cup.bak", "cup.wtb"}));
  EXPECT_TRUE(meldungen_.empty());
}

TEST_F(Sichern, AFailedWriteLeavesFileBakAndFlagsAlone) {
  // The filled example is used because the file has to outgrow the 200 bytes allowed below.
  auto w = beispiel::Wettbewerb(Standard());
  w->Name = u"Alt";
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  w->Name = u"Mittel";
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  // Two saves came first, so that both the file and its ".bak" exist and can be compared byte by
  // byte after the failure.
  const std::string vorher = Lesen(P("cup.wtb")), bakVorher = Lesen(P("cup.bak"));

  w->Name = u"Neu";
  w->modified = true;
  // Differs from the format 1 passed below, so a failed save that still took over the format would
  // be noticed.
  w->FileFormatNr = 3;
  {
    VolleFestplatte voll(200);
    EXPECT_FALSE(Speichern(*w, P("cup.wtb"), 1));
  }
  EXPECT_EQ(Lesen(P("cup.wtb")), vorher);
  EXPECT_EQ(Lesen(P("cup.bak")), bakVorher);
  EXPECT_TRUE(w->modified);
  EXPECT_EQ(w->FileFormatNr, 3);
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"cup.bak", "cup.wtb"}));
  ASSERT_EQ(meldungen_.size(), 1u);
  // The message has to name the target and give the reason.
  EXPECT_NE(meldungen_[0].Text.find(P("cup.wtb")), u16::npos);
  EXPECT_NE(meldungen_[0].Text.find(u"zu groß"), u16::npos);

  // A folder in the file's place, a folder that does not exist.
  fs::create_directories(root_ / "daten" / "ordner.wtb");
  EXPECT_FALSE(Speichern(*w, P("ordner.wtb")));
  EXPECT_FALSE(Speichern(*w, P("fehlt/cup.wtb")));
  // One message for each failed save: the size limit, the folder in the file's place and the
  // missing folder.
  EXPECT_EQ(meldungen_.size(), 3u);
  EXPECT_TRUE(w->modified);
}

TEST_F(Sichern, ReplacedFileKeepsItsAccessRights) {
  auto w = Neu(u"Cup");
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  ::chmod(U16ToUtf8(P("cup.wtb")).c_str(), 0640);
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  struct stat st {};
  ASSERT_EQ(::stat(U16ToUtf8(P("cup.wtb")).c_str(), &st), 0);
  // The mask drops the file type bits. 0640 is neither the 0600 of mkstemp nor the 0644 usual for
  // new files, so it shows that the rights were carried over from the replaced file.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Sichern, TextWindows1252CannotHoldIsWrittenAsUtf8) {
  auto w = Neu(u"Pokal");
  beispiel::Pilot(*w, 1, u"Dvořák", u"Łukasz", u"Aeroklub Brno");
  ASSERT_TRUE(Speichern(*w, P("cz.wtb")));
  // Windows-1252 has neither "ř" nor "Ł", so the whole file is written as UTF-8 and says so with a
  // byte order mark.
  EXPECT_TRUE(Lesen(P("cz.wtb"))
                  .starts_with("\xEF\xBB\xBF"
                               "KAVELDO"));
  auto r = TLoadWettbewerbForm::WettbewerbFileLoad(P("cz.wtb"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->TeilnehmerRootPtr.front()->Name.NachnameStr, u"Dvořák");
  EXPECT_EQ(r->TeilnehmerRootPtr.front()->Name.VornameStr, u"Łukasz");

  // Old formats too: their DOS forms survive inside the UTF-8.
  w->TeilnehmerRootPtr.front()->Name.NachnameStr = u"Müller";
  ASSERT_TRUE(Speichern(*w, P("cz2.wtb"), 2));
  r = TLoadWettbewerbForm::WettbewerbFileLoad(P("cz2.wtb"));
  EXPECT_EQ(r->TeilnehmerRootPtr.front()->Name.NachnameStr, u"Müller");
  EXPECT_EQ(r->TeilnehmerRootPtr.front()->Name.VornameStr, u"Łukasz");

  // "ö" and "ß" do exist in Windows-1252, so the file goes back to one byte per character, F6 and
  // DF, without a mark. It stores the surname before the first name, the reverse of this
  // initialiser.
  w->TeilnehmerRootPtr.front()->Name = {u"", u"Jörg", u"Weiß"};
  ASSERT_TRUE(Speichern(*w, P("de.wtb")));
  EXPECT_TRUE(Lesen(P("de.wtb")).starts_with("KAVELDO"));
  EXPECT_NE(Lesen(P("de.wtb")).find("'Wei\xDF','J\xF6rg'"), std::string::npos);
}

TEST_F(Sichern, ParallelCopyWithBakOrHistory) {
  fs::create_directories(root_ / "daten" / "stick");
  auto w = Neu(u"S0");
  ParallelSicherungUebernehmen(w.get(), P("stick/kopie.wtb"), true, false);
  for (int i = 0; i < 2; ++i) {
    w->Name = u"S" + Wtb::IntText(i);
    w->modified = true;
    ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
    EXPECT_TRUE(w->BackUpSaved);
  }
  EXPECT_EQ(Dateien("stick"), (std::vector<std::string>{"kopie.bak", "kopie.wtb"}));
  EXPECT_EQ(NameIn(P("stick/kopie.wtb")), u"S1");
  EXPECT_EQ(NameIn(P("stick/kopie.bak")), u"S0");

  fs::remove_all(root_ / "daten" / "stick");
  fs::create_directories(root_ / "daten" / "stick");
  w->BackUpHistory = true;
  for (int i = 0; i < 3; ++i) {
    w->Name = u"H" + Wtb::IntText(i);
    w->modified = true;
    ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  }
  EXPECT_EQ(Dateien("stick"),
            (std::vector<std::string>{"kopie.wtb", "kopie_0000.wtb", "kopie_0001.wtb"}));
  EXPECT_EQ(NameIn(P("stick/kopie_0000.wtb")), u"H0");
  EXPECT_EQ(NameIn(P("stick/kopie_0001.wtb")), u"H1");
  EXPECT_EQ(NameIn(P("stick/kopie.wtb")), u"H2");
  // The lowest free number is taken again.
  fs::remove(root_ / "daten" / "stick" / "kopie_0000.wtb");
  w->Name = u"H3";
  w->modified = true;
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  EXPECT_EQ(NameIn(P("stick/kopie_0000.wtb")), u"H2");

  // Only another competition file is a parallel copy.
  for (const char* ziel : {"stick/notiz.txt", "cup.wtb", "../daten/cup.wtb"}) {
    fs::create_directories(root_ / "daten" / "stick");
    Schreiben(P("stick/notiz.txt"), "meins");
    w->WettbewerbParFileName = w->ParallelBestaetigtPfad = P(ziel);
    w->modified = true;
    ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
    EXPECT_FALSE(w->BackUpSaved) << ziel;
    EXPECT_EQ(Lesen(P("stick/notiz.txt")), "meins");
    EXPECT_EQ(NameIn(P("cup.wtb")), u"H3");
  }

  // The drive is gone: the main file is saved, the lamp shows the missing copy.
  w->WettbewerbParFileName = w->ParallelBestaetigtPfad = P("stick/kopie.wtb");
  fs::remove_all(root_ / "daten" / "stick");
  w->modified = true;
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  EXPECT_FALSE(w->BackUpSaved);
  EXPECT_FALSE(w->modified);
  EXPECT_TRUE(meldungen_.empty());
}

// A file from elsewhere whose parallel copy names another competition of the
// user: it is not written until the director confirms it here, and even then
// it never replaces a file that is no earlier copy of this competition.
TEST_F(Sichern, ParallelCopyFromAReceivedFileNeedsConfirmationAndItsOwnCopy) {
  auto verein = Neu(u"Vereinsmeisterschaft");
  verein->ByNummer = u"26-1";
  const u16 vereinDatei = Standard() + u"Vereinsmeisterschaft.wtb";
  ASSERT_TRUE(Speichern(*verein, vereinDatei));
  const std::string vereinVorher = Lesen(vereinDatei);

  Schreiben(P("fremd.wtb"), "KAVELDO Wettbewerbsdaten - Format 3.0\r\n"
                            "NAME:          'Fremder Cup'\r\n"
                            "NUMMER:        '99-1'\r\n"
                            "PARALLEL_SAVE: '<<STDPATH>>Vereinsmeisterschaft.wtb','t','f'\r\n");
  auto w = TLoadWettbewerbForm::WettbewerbFileLoad(P("fremd.wtb"));
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->WettbewerbParFileEnbl);
  ASSERT_EQ(w->WettbewerbParFileName, vereinDatei);
  for (int i = 0; i < 2; ++i) {
    w->modified = true;
    ASSERT_TRUE(Speichern(*w, P("fremd.wtb")));
    EXPECT_FALSE(w->BackUpSaved);
  }
  EXPECT_EQ(Lesen(vereinDatei), vereinVorher);
  EXPECT_FALSE(Existiert(Standard() + u"Vereinsmeisterschaft.bak"));
  ASSERT_EQ(meldungen_.size(), 1u); // told once
  EXPECT_NE(meldungen_[0].Text.find(u"noch nicht bestätigt"), u16::npos);

  // Confirmed, but the file there is another competition.
  meldungen_.clear();
  ParallelSicherungUebernehmen(w.get(), vereinDatei, true, false);
  ASSERT_TRUE(Speichern(*w, P("fremd.wtb")));
  EXPECT_FALSE(w->BackUpSaved);
  EXPECT_EQ(Lesen(vereinDatei), vereinVorher);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].Text.find(u"keine frühere Sicherung dieses Wettbewerbs"), u16::npos);

  // A copy of its own is written, and replaced by the next state.
  meldungen_.clear();
  fs::create_directories(root_ / "daten" / "stick");
  ParallelSicherungUebernehmen(w.get(), P("stick/fremd.wtb"), true, false);
  for (int i = 0; i < 2; ++i) {
    w->modified = true;
    ASSERT_TRUE(Speichern(*w, P("fremd.wtb")));
    EXPECT_TRUE(w->BackUpSaved);
  }
  EXPECT_EQ(NameIn(P("stick/fremd.wtb")), u"Fremder Cup");
  EXPECT_TRUE(meldungen_.empty());

  // Opened again on this computer, the confirmed copy stays on.
  auto wieder = TLoadWettbewerbForm::WettbewerbFileLoad(P("fremd.wtb"));
  ASSERT_TRUE(wieder);
  wieder->modified = true;
  ASSERT_TRUE(Speichern(*wieder, P("fremd.wtb")));
  EXPECT_TRUE(wieder->BackUpSaved);
  EXPECT_TRUE(meldungen_.empty());

  // Never the file itself, not even under a second name.
  fs::create_symlink(root_ / "daten" / "fremd.wtb", root_ / "daten" / "stick" / "selbst.wtb");
  ParallelSicherungUebernehmen(wieder.get(), P("stick/selbst.wtb"), true, false);
  ASSERT_TRUE(Speichern(*wieder, P("fremd.wtb")));
  EXPECT_FALSE(wieder->BackUpSaved);
  EXPECT_EQ(NameIn(P("fremd.wtb")), u"Fremder Cup");
}

// Two programs saving the same file at the same time: each save either
// succeeds or names its real reason, and no temporary file stays behind.
TEST_F(Sichern, TwoProgramsSavingTheSameFileDoNotTakeEachOthersTemporaryFiles) {
  const std::string inhalt(20000, 'x');
  ASSERT_TRUE(DateiSicherSchreiben(P("cup.wtb"), inhalt));
  std::vector<pid_t> kinder;
  for (int k = 0; k < 2; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int fehlschlaege = 0;
      for (int i = 0; i < 150; ++i) {
        u16 fehler, bak;
        if (!DateiMitBakSchreiben(P("cup.wtb"), inhalt, &fehler, &bak) || !bak.empty())
          ++fehlschlaege;
      }
      ::_exit(fehlschlaege == 0 ? 0 : 1);
    }
    kinder.push_back(pid);
  }
  for (pid_t pid : kinder) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"cup.bak", "cup.wtb"}));
  EXPECT_EQ(Lesen(P("cup.wtb")), inhalt);
}

TEST_F(Sichern, SaveCommandNormalisesTheFileName) {
  // Blanks become underscores and the extension is replaced in the file name only; the folder "/a
  // b" keeps its blank, or the path would lead elsewhere.
  EXPECT_EQ(FormatFileName(u"/a b/Mein Cup 2026.txt"), u"/a b/Mein_Cup_2026.wtb");
  EXPECT_EQ(FormatFileName(u""), u"");
  auto w = Neu(u"Cup");
  w->WettbewerbFileNamen[0] = P("Großer Preis.wtb");
  EXPECT_TRUE(::Sichern(w.get(), 3));
  // The normalised name is also stored in the competition, so later saves go to the same file.
  EXPECT_EQ(w->WettbewerbFileNamen[0], P("Großer_Preis.wtb"));
  EXPECT_TRUE(Existiert(P("Großer_Preis.wtb")));
  EXPECT_FALSE(w->modified);
  EXPECT_FALSE(::Sichern(nullptr, 3));
}

TEST_F(Sichern, SaveAsTakesNameAndFormatFromTheDialog) {
  auto w = Neu(u"Cup");
  w->FileFormatNr = 2;
  EXPECT_TRUE(SichernUnter(w.get(), P("Neuer Name.txt"), 1));
  EXPECT_EQ(w->WettbewerbFileNamen[0], P("Neuer_Name.wtb"));
  // The dialog's choice is not the format number: choice 1 gives format 3, and choice 3 below
  // gives format 1.
  EXPECT_EQ(w->FileFormatNr, 3);
  EXPECT_TRUE(SichernUnter(w.get(), P("alt.wtb"), 3));
  EXPECT_EQ(w->FileFormatNr, 1);
  EXPECT_TRUE(Lesen(P("alt.wtb")).starts_with("KAVELDO Wettbewerbsdaten - Format 1.0"));
  // A folder that does not exist is not taken over, and nothing is written.
  EXPECT_FALSE(SichernUnter(w.get(), P("fehlt/x.wtb"), 1));
  EXPECT_EQ(w->WettbewerbFileNamen[0], P("alt.wtb"));

  ParallelSicherungUebernehmen(w.get(), P("stick/kopie.bak"), true, true);
  // A ".bak" chosen as parallel file is turned into a ".wtb" name. Taking over the settings also
  // marks the competition as modified.
  EXPECT_EQ(w->WettbewerbParFileName, P("stick/kopie.wtb"));
  EXPECT_TRUE(w->WettbewerbParFileEnbl && w->BackUpHistory && w->modified);
}

TEST_F(Sichern, PromptBeforeClosing) {
  using namespace TSaveAllWettbewerbForm;
  auto w = Neu(u"Cup");
  w->Datum = DateRec{3, 4, 2026};
  w->WettbewerbFileNamen[0] = P("cup.wtb");
  int gefragt = 0;
  auto antworte = [&](int antwort) {
    return [&gefragt, antwort](const u16& name, const u16& datum, int anzahl) {
      ++gefragt;
      EXPECT_EQ(name, u"Cup");
      EXPECT_EQ(datum, u"03.04.26");
      EXPECT_EQ(anzahl, 1);
      return antwort;
    };
  };
  // Nothing changed: nothing asked.
  EXPECT_EQ(SaveAllWettbewerb(w.get(), antworte(SPEICHERN_JA)), SPEICHERN_RUHE);
  EXPECT_EQ(SaveAllWettbewerb(nullptr, antworte(SPEICHERN_JA)), SPEICHERN_RUHE);
  EXPECT_EQ(gefragt, 0);

  w->modified = true;
  // Answering no lets the program close but leaves the competition modified, so the next call asks
  // again.
  EXPECT_EQ(SaveAllWettbewerb(w.get(), antworte(SPEICHERN_NEIN)), SPEICHERN_RUHE);
  EXPECT_EQ(SaveAllWettbewerb(w.get(), antworte(SPEICHERN_ABBRUCH)), SPEICHERN_ABBRUCH);
  EXPECT_FALSE(Existiert(P("cup.wtb")));
  EXPECT_EQ(SaveAllWettbewerb(w.get(), antworte(SPEICHERN_JA)), SPEICHERN_RUHE);
  EXPECT_TRUE(Existiert(P("cup.wtb")));
  EXPECT_FALSE(w->modified);

  // Closing after a save that failed would lose the changes.
  w->modified = true;
  w->WettbewerbFileNamen[0] = P("fehlt/cup.wtb");
  EXPECT_EQ(SaveAllWettbewerb(w.get(), antworte(SPEICHERN_JA)), SPEICHERN_ABBRUCH);
  EXPECT_TRUE(w->modified);
  // Asked four times: no, cancel, yes, and the yes whose save failed. The two calls without
  // changes did not ask.
  EXPECT_EQ(gefragt, 4);
}

TEST_F(Sichern, ReadOnlyFilesAndOtherKindsAreNotReplaced) {
  auto w = Neu(u"Cup");
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  const std::string vorher = Lesen(P("cup.wtb"));
  ::chmod(U16ToUtf8(P("cup.wtb")).c_str(), 0444);
  w->Name = u"Neu";
  w->modified = true;
  // Renaming a new file over an old one needs write access to the folder only, so the protection
  // holds only if the file's own rights are checked first.
  EXPECT_FALSE(Speichern(*w, P("cup.wtb")));
  EXPECT_EQ(Lesen(P("cup.wtb")), vorher);
  EXPECT_TRUE(w->modified);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].Text.find(u"die Datei ist schreibgeschützt"), u16::npos);

  // A pipe or device under the name stays what it is.
  ASSERT_EQ(::mkfifo(U16ToUtf8(P("pipe.wtb")).c_str(), 0600), 0);
  u16 fehler;
  // Opening a pipe for writing waits until someone reads from it, so the kind of file has to be
  // found out before any such open.
  EXPECT_FALSE(DateiSicherSchreiben(P("pipe.wtb"), "x", &fehler));
  EXPECT_EQ(fehler, u"unter diesem Namen liegt keine gewöhnliche Datei");
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"cup.wtb", "pipe.wtb"}));
}

TEST_F(Sichern, ALinkIsFollowedAndStays) {
  fs::create_directories(root_ / "daten" / "stick");
  const fs::path daten = root_ / "daten";
  auto w = Neu(u"Alt");
  ASSERT_TRUE(Speichern(*w, P("stick/echt.wtb")));
  fs::create_symlink("stick/echt.wtb", daten / "zwischen.wtb"); // relative to its folder
  // Makes a chain of two links: "cup.wtb" leads to "zwischen.wtb", and that to "stick/echt.wtb".
  fs::create_symlink(daten / "zwischen.wtb", daten / "cup.wtb");
  w->Name = u"Neu";
  ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
  // A rename onto the link's own name would put a plain file in its place and leave the real file
  // old.
  EXPECT_TRUE(fs::is_symlink(daten / "cup.wtb"));
  EXPECT_TRUE(fs::is_symlink(daten / "zwischen.wtb"));
  EXPECT_EQ(NameIn(P("stick/echt.wtb")), u"Neu");
  // The ".bak" lies beside the file it copies.
  EXPECT_EQ(NameIn(P("stick/echt.bak")), u"Alt");
  EXPECT_EQ(Dateien("stick"), (std::vector<std::string>{"echt.bak", "echt.wtb"}));

  // A link to a file not yet there gets it, in the link's target folder.
  fs::create_symlink("stick/spaeter.wtb", daten / "vor.wtb");
  ASSERT_TRUE(Speichern(*w, P("vor.wtb")));
  EXPECT_TRUE(fs::is_symlink(daten / "vor.wtb"));
  EXPECT_EQ(NameIn(P("stick/spaeter.wtb")), u"Neu");

  // Links in a circle name no file.
  fs::create_symlink(daten / "b.wtb", daten / "a.wtb");
  fs::create_symlink(daten / "a.wtb", daten / "b.wtb");
  EXPECT_FALSE(Speichern(*w, P("a.wtb")));
  EXPECT_TRUE(fs::is_symlink(daten / "a.wtb"));
  EXPECT_TRUE(meldungen_.size() == 1 && meldungen_[0].Text.find(u"Verknüpfungen") != u16::npos);
}

// The ".bak" as a hard link and as a copy (USB sticks): whole before the file
// is replaced, and a failure is told, never a truncated ".bak".
TEST_F(Sichern, BakIsWholeOrReportedAndOldTemporaryFilesGo) {
  for (bool hartLink : {true, false}) {
    SCOPED_TRACE(hartLink);
    SetBakAlsHartLink(hartLink);
    fs::remove_all(root_ / "daten");
    fs::create_directories(root_ / "daten");
    meldungen_.clear();

    auto w = beispiel::Wettbewerb(Standard());
    w->WettbewerbParFileEnbl = false;
    w->Name = u"Eins";
    ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
    w->Name = u"Zwei";
    ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
    EXPECT_EQ(NameIn(P("cup.bak")), u"Eins");

    // Left behind by a crash, someone else's file that only looks alike, and
    // the temporary file of another program saving the same file right now.
    Schreiben(P(".cup.wtb.Ab3dE9"), "halb");
    Schreiben(P(".cup.bak.x7Yz0Q"), "halb");
    Schreiben(P(".cup.wtb.behalten"), "meins");
    Schreiben(P(".cup.wtb.Jung42"), "gerade");
    for (const char* alt : {".cup.wtb.Ab3dE9", ".cup.bak.x7Yz0Q"})
      fs::last_write_time(root_ / "daten" / alt,
                          fs::file_time_type::clock::now() - std::chrono::minutes(2));
    // A small new state over a large old one: the disk takes the file but
    // not its ".bak" copy.
    const std::string bakVorher = Lesen(P("cup.bak"));
    auto klein = Neu(u"Drei");
    {
      VolleFestplatte voll(Lesen(P("cup.wtb")).size() - 1);
      ASSERT_TRUE(Speichern(*klein, P("cup.wtb")));
    }
    EXPECT_EQ(NameIn(P("cup.wtb")), u"Drei");
    if (hartLink) {
      // A link needs no room: the ".bak" is the previous file itself.
      EXPECT_EQ(NameIn(P("cup.bak")), u"Zwei");
      EXPECT_TRUE(meldungen_.empty());
    } else {
      EXPECT_EQ(Lesen(P("cup.bak")), bakVorher);
      ASSERT_EQ(meldungen_.size(), 1u);
      EXPECT_NE(meldungen_[0].Text.find(u"wurde gespeichert, aber die Sicherungskopie \"" +
                                        P("cup.bak") +
                                        u"\" konnte nicht angelegt werden: die "
                                        u"Datei wird zu groß"),
                u16::npos)
          << U16ToUtf8(meldungen_[0].Text);
    }
    EXPECT_EQ(Dateien(), (std::vector<std::string>{".cup.wtb.Jung42", ".cup.wtb.behalten",
                                                   "cup.bak", "cup.wtb"}));
    fs::remove(root_ / "daten" / ".cup.wtb.Jung42");

    // A folder in the place of the ".bak".
    meldungen_.clear();
    fs::remove(root_ / "daten" / "cup.bak");
    fs::create_directories(root_ / "daten" / "cup.bak" / "x");
    ASSERT_TRUE(Speichern(*w, P("cup.wtb")));
    EXPECT_EQ(NameIn(P("cup.wtb")), u"Zwei");
    EXPECT_EQ(meldungen_.size(), 1u);
  }
  SetBakAlsHartLink(true);
}
