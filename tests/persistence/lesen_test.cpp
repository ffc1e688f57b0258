/*
 * Feeds the competition reader with text built in memory or written to a test folder and checks
 * the competition, status and messages that come back. Text yields just the competition or a null
 * pointer; WettbewerbBytesLaden and WettbewerbDateiLaden also hand back Status, Meldung for
 * refused or cut files, and Hinweis for repairs made while reading. WettbewerbFileLoad takes a
 * path and, unless switched off, stores the file name in the settings. Participants go to the
 * front of their list as they are read, so the list runs from the file's last line to its first.
 */
#include "beispiel.h"
#include "testumgebung.h"

#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wtbzeilen.h"

#include <algorithm>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testumgebung::Umgebung;
namespace fs = std::filesystem;

std::unique_ptr<WettbewerbType> Text(const std::string& bytes, u16* fehler = nullptr) {
  return TLoadWettbewerbForm::WettbewerbTextLoad(bytes, u"", fehler);
}

// The list must not be empty, since front() is taken unchecked. With several TEILNEHMER lines this
// is the one read last, not the one written first.
const TeilnehmerType& Erster(const WettbewerbType& w) {
  return *w.TeilnehmerRootPtr.front();
}

class Lesen : public Umgebung {};

} // namespace

TEST_F(Lesen, ToleratesLooseFilesAsTheyComeFromOtherHands) {
  // The header identifies the file, so what follows may be ragged: an unknown key, a blank line
  // and a line without a colon are passed over. Columns of a TEILNEHMER line count by position,
  // which is why empty ones are spelled out.
  auto w = Text("KAVELDO Wettbewerbsdaten - Format 3.0\n"
                "UNBEKANNT:     'x'\n"
                "\n"
                "ohne Doppelpunkt\n"
                "DATUM:         '1','6','2004'\n"
                "NACHKOMMA:     '3'\n"
                "MAXGRPGROESSE: '12'\n"
                "PARAMETER:     '1,5','-1'\n"
                "TEILNEHMER:    '7','de','Jong','Piet','FVE e.V.','','2G4','','  j '\n"
                "TEILNEHMER:    '8','Ost','Ina','','Flugsportverein "
                "Erlangen','','','','e','1','2','251','-1','4'," +
                [] {
                  std::string s;
                  // Groups 1 to 3 are given as '251','-1','4' just before, so 27 more values, i
                  // from 4 to 30, complete the thirty group columns. After them come an empty
                  // channel column, the active channel 3 and the nation code D.
                  for (int i = 4; i <= 30; ++i)
                    s += "'1',";
                  return s + "'','3','D'\n";
                }() +
                "WERTUNG:       '1','7','0','12,5'\n"
                "ERGEBNIS:      '7','99'\n");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Datum, (DateRec{1, 6, 2004}));
  EXPECT_EQ(w->AnzNachkomma, 0); // competitions before 2005 count without decimals
  EXPECT_EQ(w->MaxGruppenGroesse, 12);
  EXPECT_EQ(w->Parameter[1], 1.5);
  EXPECT_EQ(w->Parameter[2], -1);
  EXPECT_EQ(w->Parameter[3], -1); // missing columns leave the parameter unset

  const TeilnehmerType& ost = Erster(*w);
  EXPECT_EQ(ost.Verein, u"FEN Erlangen");
  EXPECT_EQ(ost.Gruppe[1], 0); // outside 0..250
  EXPECT_EQ(ost.Gruppe[2], 0);
  EXPECT_EQ(ost.Gruppe[3], 4);
  EXPECT_EQ(ost.Gruppe[4], 1);
  EXPECT_EQ(ost.KanalAktiv, 3);
  EXPECT_EQ(ost.Land.Nation, u"GER");
  EXPECT_EQ(ost.Startplatz[1], 0); // missing columns read as 0
  EXPECT_EQ(ost.Modell[1], u"");

  // Pilot 7 stands first in the file and therefore second in the list. The particle 'de' fills the
  // surname column by itself; it is joined with the next field to one surname, and the third
  // field, where a title would stand, becomes the first name. The youth mark is found in '  j '
  // despite the blanks around it.
  const TeilnehmerType& piet = *ost.next;
  EXPECT_EQ(piet.Name, (NameType{u"", u"Piet", u"de Jong"}));
  EXPECT_EQ(piet.Verein, u"FEN Erlangen");
  EXPECT_TRUE(piet.Jugendlich);
  EXPECT_EQ(piet.Punkte, 0); // results are never read back

  // The arguments after the list are round, pilot number and refly order. The false asks for a
  // lookup only; with true a missing score would be created on the spot and the check would prove
  // nothing.
  const WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 7, 0, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->WertungDurchg[1], 12.5);
  EXPECT_EQ(s->Strafpunkte, 0);
}

TEST_F(Lesen, ClubNamesReplacedOnlyWhenTheyMatch) {
  const struct {
    const char* verein;
    const char16_t* erwartet;
  } faelle[] = {
      {"FVE", u"FEN Erlangen"},
      {"Flugsport Erlangen", u"FEN Erlangen"},
      {"Erlangen Flugsport", u"Erlangen Flugsport"}, // "Erlangen" must not lead
      {"MFC Erlangen", u"MFC Erlangen"},
      {"fve", u"fve"},
  };
  // The match looks at letter case and word order: FVE becomes FEN Erlangen while fve stays, and
  // "Flugsport Erlangen" is replaced while the same two words turned round are not.
  for (const auto& f : faelle) {
    auto w =
        Text(std::string("KAVELDO Wettbewerbsdaten - Format 3.0\nTEILNEHMER: '1','A','','','") +
             f.verein + "'\n");
    EXPECT_EQ(Erster(*w).Verein, f.erwartet) << f.verein;
  }
}

TEST_F(Lesen, HeaderDecidesTheFormatOfTheLinesAfterIt) {
  u16 fehler;
  for (const char* kopf :
       {"KAVELDO Wettbewerbsdaten - Format 4.0", "KAVELDO Wettbewerbsdaten - Format 7.0",
        "KAVELDO Wettbewerbsdaten - Format 0"}) {
    fehler.clear();
    EXPECT_FALSE(Text(std::string(kopf) + "\r\nNAME: 'x'\r\n", &fehler)) << kopf;
    EXPECT_NE(fehler.find(u"nicht unterstützt"), u16::npos);
  }
  // No header: the oldest format; a header met later switches for the lines after it.
  auto w = Text("NAME:          Alt Cup\n"
                "DURCHG\x8ENGE:    4\n"
                "KAVELDO Wettbewerbsdaten - Format 2.0\n"
                "NUMMER:        0815\n"
                "KAVELDO Wettbewerbsdaten - Format 3.0\n"
                "ORGANISATION:  'M\xFCller','Max',''\n");
  // Before the format 3 header, values stand bare behind the key and \x8E is the DOS code for Ä;
  // after it, values are quoted and \xFC is the Windows-1252 ü. FileFormatNr ends at 3 because the
  // last header met wins.
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Name, u"Alt Cup");
  EXPECT_EQ(w->AnzDurchgaenge, 4);
  EXPECT_EQ(w->ByNummer, u"0815");
  EXPECT_EQ(w->Organisationsleiter, (NameType{u"", u"Max", u"Müller"}));
  EXPECT_EQ(w->FileFormatNr, 3);
  // A header without a number counts as format 1. The number is also found behind other leading
  // text and with two blanks in front of it.
  EXPECT_EQ(TLoadWettbewerbForm::GetFileFormatNr(u"KAVELDO Wettbewerbsdaten"), 1);
  EXPECT_EQ(TLoadWettbewerbForm::GetFileFormatNr(u"x Format  2.0"), 2);
}

TEST_F(Lesen, AbsurdNumbersBecomeDefaults) {
  auto w = Text("KAVELDO Wettbewerbsdaten - Format 3.0\n"
                "DURCHG\xC4NGE:    '99999999999'\n"
                "VORRUNDEN:     '-5'\n"
                "AKTDURCHGANG:  '0'\n"
                "FLYOFFSENIOR:  '31'\n"
                "PUNKTRICHTER:  '11'\n"
                "NACHKOMMA:     '400'\n"
                "DATUM:         '99','0','123456'\n"
                "WETT_IMPORT:   '31','/x.wtb'\n"
                "TEILNEHMER:    '1','A','','','','','','','e','1','1'," +
                [] {
                  std::string s;
                  // Columns are found by position, so the thirty groups and the run of fields
                  // after them must be complete; one column too few would shift the start places
                  // checked below.
                  for (int i = 0; i < 30; ++i)
                    s += "'1',";
                  s += "'','1','','','','','','','','','','','','','','',"; // Kanal 3 .. Verband
                  s += "'41',";                                             // Startplatz[1]
                  for (int i = 1; i < 30; ++i)
                    s += "'2',";
                  // '-2' is read as 0, whereas '-1' in the 29 columns after it is an accepted
                  // value and stays.
                  s += "'-2',"; // StartplatzRefly[1]
                  for (int i = 1; i < 30; ++i)
                    s += "'-1',";
                  // Three sets of four numbers, then one last number. The first set, 1,31,1,1,
                  // names a round beyond the last one and is reset as a whole; the second,
                  // 1,2,3,4, is kept; the third is all zero. The closing '-1' turns the manual
                  // fly-off flag on for every round.
                  s += "'1','31','1','1','1','2','3','4','0','0','0','0','-1'";
                  return s;
                }() +
                "\n"
                "WERTUNG:       '31','1','0','5'\n"
                "WERTUNG:       '0','1','0','5'\n"
                "WERTUNG:       '2','0','0','5'\n"
                "WERTUNG:       '2','1','251','5'\n"
                "WERTUNG:       '2','1','-250','5'\n");
  ASSERT_TRUE(w);
  const WettbewerbEinstellungen neu;
  EXPECT_EQ(w->AnzDurchgaenge, neu.AnzDurchgaenge);
  EXPECT_EQ(w->AnzVorrunden, neu.AnzVorrunden);
  EXPECT_EQ(w->DurchgangNr, neu.DurchgangNr);
  EXPECT_EQ(w->AnzSeniorenFlyOff, neu.AnzSeniorenFlyOff);
  EXPECT_EQ(w->AnzPunktrichter, neu.AnzPunktrichter);
  EXPECT_EQ(w->AnzNachkomma, neu.AnzNachkomma);
  // The date does not fall back to a default: each part is brought to its nearest limit, day 99 to
  // 31, month 0 to 1 and year 123456 to 9999.
  EXPECT_EQ(w->Datum, (DateRec{31, 1, 9999}));
  for (const u16& p : w->WettbewerbImportFileName)
    EXPECT_EQ(p, u"");

  const TeilnehmerType& t = Erster(*w);
  EXPECT_EQ(t.Startplatz[1], 0);
  EXPECT_EQ(t.Startplatz[2], 2);
  EXPECT_EQ(t.StartplatzRefly[1], 0);
  EXPECT_EQ(t.StartplatzRefly[2], -1);
  EXPECT_EQ(t.ReflyDurchg[1], ReflyDurchgType{}); // names round 31
  EXPECT_EQ(t.ReflyDurchg[2], (ReflyDurchgType{1, 2, 3, 4}));
  for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
    EXPECT_TRUE(t.StartPlatzFlyOffManu[i]);

  // Only the refly record of group 250 is a usable score line.
  ASSERT_EQ(w->WertungRootPtr.size(), 1u);
  // Of the five WERTUNG lines, those with round 31, round 0, pilot 0 and refly order 251 are
  // dropped. '-250' is kept: the minus sign is the flag and the rest the order, so it reads as 250
  // with ReflyVerursacher set.
  EXPECT_EQ(w->WertungRootPtr.front()->ReflyOrder, 250);
  EXPECT_TRUE(w->WertungRootPtr.front()->ReflyVerursacher);
}

TEST_F(Lesen, TruncatedAndHugeFilesGiveACompetition) {
  auto w = beispiel::Wettbewerb(Standard());
  const std::string ganz = Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 3));
  for (std::size_t n : {ganz.size() / 3, ganz.size() / 2 + 7, ganz.size() - 1})
    EXPECT_TRUE(Text(ganz.substr(0, n)));

  // Behind a header, random bytes are read as well as they go.
  std::mt19937 zufall(42);
  std::string binaer = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n" + std::string(100000, '\0');
  // The header has 37 characters and its line end two, so index 39 is the first byte behind it and
  // the header stays intact. The fixed seed gives the same bytes in each run, so a failure can be
  // repeated.
  for (std::size_t i = 39; i < binaer.size(); ++i)
    binaer[i] = static_cast<char>(zufall());
  auto b = Text(binaer);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Name.size() <= Wtb::MAX_WERT_LAENGE, true);

  std::string viele = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n";
  // Exactly MAX_TEILNEHMER lines, each with a number of its own: the limit itself is still
  // accepted and nothing needs renumbering. The last line ends up at the front of the list, hence
  // the highest number there.
  for (int i = 1; i <= TLoadWettbewerbForm::MAX_TEILNEHMER; ++i)
    viele += "TEILNEHMER:    '" + std::to_string(i) + "','P'\r\n";
  auto v = Text(viele);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->TeilnehmerRootPtr.size(), std::size_t{TLoadWettbewerbForm::MAX_TEILNEHMER});
  EXPECT_EQ(v->TeilnehmerRootPtr.front()->EdvNr, TLoadWettbewerbForm::MAX_TEILNEHMER);
}

TEST_F(Lesen, FilesThatCannotBeReadAndTheFileName) {
  u16 fehler;
  EXPECT_FALSE(TLoadWettbewerbForm::WettbewerbFileLoad(P("fehlt.wtb"), &fehler));
  EXPECT_NE(fehler.find(u"existiert nicht"), u16::npos);
  EXPECT_FALSE(TLoadWettbewerbForm::WettbewerbFileLoad(P(""), &fehler));

  // A file of another extension is taken as the competition file of that name.
  Schreiben(P("cup.txt"), "KAVELDO Wettbewerbsdaten - Format 3.0\r\nNAME: 'Cup'\r\n");
  // cup.txt is opened and read, but both the competition and the setting WtbName get the name
  // cup.wtb, although no file of that name has been written here.
  auto w = TLoadWettbewerbForm::WettbewerbFileLoad(P("cup.txt"), &fehler);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Name, u"Cup");
  EXPECT_EQ(w->WettbewerbFileNamen[0], P("cup.wtb"));
  EXPECT_EQ(L_REGIST_GetStringValue(u"WtbName", HKEY_CURRENT_USER), P("cup.wtb"));

  // The command-line tool reads without touching the settings.
  TVerzeichnisseForm::SetEinstellungenSchreiben(false);
  Schreiben(P("zwei.wtb"), "NAME: Zwei\r\n");
  w = TLoadWettbewerbForm::WettbewerbFileLoad(P("zwei.wtb"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->WettbewerbFileNamen[0], P("zwei.wtb"));
  // The stored name is still the one from the first load, while the competition itself knows its
  // new file. This check needs the load of cup.txt above, which ran with writing still on.
  EXPECT_EQ(L_REGIST_GetStringValue(u"WtbName", HKEY_CURRENT_USER), P("cup.wtb"));
}

TEST_F(Lesen, RulesComeFromTheCatalogue) {
  auto w = Text("KAVELDO Wettbewerbsdaten - Format 3.0\nREGLEMENT:     'F3J (B-Mod 2026)'\n");
  ASSERT_TRUE(w && w->RegelPtr);
  // The name in the file is looked up in the catalogue, and the number 4 comes from there.
  EXPECT_EQ(w->RegelPtr->EdvNr, 4);
  EXPECT_TRUE(meldungen_.empty());

  // An unknown rule is kept by its name, and the user is told.
  w = Text("KAVELDO Wettbewerbsdaten - Format 3.0\nREGLEMENT:     'Hangflug Spezial'\n");
  ASSERT_TRUE(w && w->RegelPtr);
  EXPECT_EQ(w->RegelPtr->Name, u"Hangflug Spezial");
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].Text.find(u"\"Hangflug Spezial\" ist unbekannt!"), u16::npos);

  // Nothing after the key: no rule.
  w = Text("KAVELDO Wettbewerbsdaten - Format 3.0\nREGLEMENT:\n");
  EXPECT_FALSE(w->RegelPtr);
}

TEST_F(Lesen, OnlyCompetitionFilesAreRead) {
  using TLoadWettbewerbForm::LadeStatus;
  // The first line that is not blank decides: the passwd text has a NAME: line further down and is
  // refused, while blank lines or a byte-order mark before the header do no harm. The PNG and
  // UTF-16 samples hold zero bytes, so their lengths, 16 and 14, are given; without them
  // std::string would stop at the first zero.
  const struct {
    const char* was;
    std::string bytes;
    bool wettbewerb;
  } faelle[] = {
      {"passwd", "root:x:0:0:root:/root:/bin/bash\nNAME: x\n", false},
      {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false},
      {"empty", "", false},
      {"blank lines", "\r\n  \r\n\t\n", false},
      {"byte-order mark only", "\xEF\xBB\xBF", false},
      {"key without colon", "NAME 'Cup'\r\n", false},
      {"unknown key first", "TITEL: Cup\r\nNAME: Cup\r\n", false},
      {"UTF-16 without mark", std::string("K\0A\0V\0E\0L\0D\0O\0", 14), false},
      {"header", "KAVELDO Wettbewerbsdaten - Format 3.0\r\nNAME: 'Cup'\r\n", true},
      {"header after blank lines", "\r\n\r\nKAVELDO Wettbewerbsdaten - Format 3.0\r\n", true},
      {"header behind a mark", "\xEF\xBB\xBFKAVELDO Wettbewerbsdaten - Format 3.0\r\n", true},
      {"oldest files, no header", "NAME:          Cup\r\nDURCHG\x8ENGE:    4\r\n", true},
      {"oldest files, a pilot first", "TEILNEHMER:    '1','Alt Ina'\r\n", true},
  };
  for (const auto& f : faelle) {
    const auto e = TLoadWettbewerbForm::WettbewerbBytesLaden(f.bytes, u"");
    EXPECT_EQ(static_cast<bool>(e.Wettbewerb), f.wettbewerb) << f.was;
    EXPECT_EQ(e.Status, f.wettbewerb ? LadeStatus::Geladen : LadeStatus::Abgelehnt) << f.was;
    if (!f.wettbewerb) {
      EXPECT_EQ(e.Meldung, u"Die Datei ist keine Wettbewerbsdatei.") << f.was;
    }
  }

  // From the disk: the message names the file, and nothing of it is kept.
  const u16 vorher = L_REGIST_GetStringValue(u"WtbName", HKEY_CURRENT_USER);
  Schreiben(P("passwd"), faelle[0].bytes);
  const auto e = TLoadWettbewerbForm::WettbewerbDateiLaden(P("passwd"));
  EXPECT_FALSE(e.Wettbewerb);
  EXPECT_EQ(e.Meldung, u"Die Datei \"" + P("passwd") + u"\" ist keine Wettbewerbsdatei.");
  EXPECT_EQ(L_REGIST_GetStringValue(u"WtbName", HKEY_CURRENT_USER), vorher);
  EXPECT_TRUE(meldungen_.empty());
}

TEST_F(Lesen, OnlyRegularFilesAreOpened) {
  // A pipe would wait for a writer forever if it were opened for reading.
  ASSERT_EQ(::mkfifo(U16ToUtf8(P("pipe.wtb")).c_str(), 0600), 0);
  // The folder carries the .wtb ending too, so the ending cannot be what tells it from a
  // competition file.
  fs::create_directories(root_ / "daten" / "ordner.wtb");
  const struct {
    u16 name;
    const char16_t* grund;
  } faelle[] = {
      {P("pipe.wtb"), u"\" ist keine gewöhnliche Datei und damit keine Wettbewerbsdatei."},
      {u"/dev/null", u"\" ist keine gewöhnliche Datei und damit keine Wettbewerbsdatei."},
      {P("ordner.wtb"), u"\" ist ein Ordner und keine Wettbewerbsdatei."},
  };
  for (const auto& f : faelle) {
    const auto e = TLoadWettbewerbForm::WettbewerbDateiLaden(f.name);
    EXPECT_FALSE(e.Wettbewerb) << U16ToUtf8(f.name);
    // Each grund begins with the closing quotation mark, so the file name fits between it and the
    // opening one.
    EXPECT_EQ(e.Meldung, u"\"" + f.name + f.grund);
  }
  EXPECT_EQ(TLoadWettbewerbForm::WettbewerbDateiLaden(P("fehlt/x.wtb")).Meldung,
            u"Die Datei \"" + P("fehlt/x.wtb") + u"\" existiert nicht.");
}

TEST_F(Lesen, FileCutShortIsReadWithAWarning) {
  using TLoadWettbewerbForm::LadeStatus;
  auto w = beispiel::Wettbewerb(Standard());
  const std::string ganz = Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 3));
  // The last line end starts at size - 2, so a backward search from size - 3 finds the one before
  // it; adding 2 steps over it to the first byte of the last line. This relies on the written file
  // ending in CR LF.
  const std::size_t letzteZeile = ganz.rfind("\r\n", ganz.size() - 3) + 2;
  const struct {
    std::string bytes;
    LadeStatus status;
  } faelle[] = {
      {ganz, LadeStatus::Geladen},
      {ganz.substr(0, ganz.size() - 2), LadeStatus::Unvollstaendig},
      {ganz.substr(0, ganz.size() - 1), LadeStatus::Geladen}, // a CR alone ends a line as well
      {ganz.substr(0, ganz.size() / 2), LadeStatus::Unvollstaendig},
      // Cut right behind a line end, a file looks complete: nothing tells.
      {ganz.substr(0, letzteZeile), LadeStatus::Geladen},
      {ganz + "   ", LadeStatus::Unvollstaendig},
  };
  for (const auto& f : faelle) {
    Schreiben(P("cup.wtb"), f.bytes);
    // An unfinished last line, even one of blanks only, gives Unvollstaendig and a message, yet
    // the competition is delivered and not marked as modified.
    const auto e = TLoadWettbewerbForm::WettbewerbDateiLaden(P("cup.wtb"));
    ASSERT_TRUE(e.Wettbewerb) << f.bytes.size();
    EXPECT_EQ(e.Status, f.status) << f.bytes.size();
    EXPECT_EQ(e.Meldung.empty(), f.status == LadeStatus::Geladen);
    EXPECT_FALSE(e.Wettbewerb->modified);
  }
  Schreiben(P("cup.wtb"), ganz.substr(0, ganz.size() / 2));
  u16 fehler;
  ASSERT_TRUE(TLoadWettbewerbForm::WettbewerbFileLoad(P("cup.wtb"), &fehler));
  // A non-empty fehler does not mean failure here: the competition is returned and the text is a
  // warning. A caller has to test the pointer to tell the two apart.
  EXPECT_EQ(fehler, u"Die Datei \"" + P("cup.wtb") +
                        u"\" scheint unvollständig zu sein: ihre letzte Zeile endet ohne "
                        u"Zeilenende. Bitte prüfen Sie, ob alle Teilnehmer und Wertungen "
                        u"vorhanden sind.");
}

TEST_F(Lesen, Utf8FromAnEditorIsReadAsUtf8) {
  // As a modern editor saves it: UTF-8 without a byte-order mark.
  const std::string utf8 = "KAVELDO Wettbewerbsdaten - Format 3.0\n"
                           "DURCHG\xC3\x84NGE:    '9'\n"
                           "VORRUNDEN:     '7'\n"
                           "TEILNEHMER:    '1','Sch\xC3\xA4"
                           "fer','J\xC3\xB6rg'\n";
  auto w = Text(utf8);
  ASSERT_TRUE(w);
  // Taken for Windows-1252, the two-byte Ä would spoil the key, and the round count would keep its
  // default.
  EXPECT_EQ(w->AnzDurchgaenge, 9);
  EXPECT_EQ(Erster(*w).Name.NachnameStr, u"Schäfer");
  EXPECT_EQ(Erster(*w).Name.VornameStr, u"Jörg");

  // The program's own Windows-1252 stays what it is.
  w = Text("KAVELDO Wettbewerbsdaten - Format 3.0\n"
           "DURCHG\xC4NGE:    '9'\n"
           "TEILNEHMER:    '1','Sch\xE4"
           "fer','J\xF6rg'\n");
  EXPECT_EQ(w->AnzDurchgaenge, 9);
  EXPECT_EQ(Erster(*w).Name.NachnameStr, u"Schäfer");
}

TEST_F(Lesen, YearsFollowOneRuleInEveryFormat) {
  // Format 3 stores day, month and year in quoted fields, formats 1 and 2 as dotted text. There a
  // two-digit year is completed, 26 to 2026, 79 to 2079 and 99 to 1999, while years that are too
  // long are capped at 9999. Year 0 in format 3 is raised to 1.
  const struct {
    const char* datum;
    int format;
    int jahr;
  } faelle[] = {
      {"'5','6','2026'", 3, 2026}, {"'5','6','0'", 3, 1},  {"'5','6','123456'", 3, 9999},
      {"05.06.26", 2, 2026},       {"1.1.99", 1, 1999},    {"31.12.79", 2, 2079},
      {"5.6.123456", 2, 9999},     {"5.6.65535", 1, 9999}, {"5.6.9999", 2, 9999},
  };
  for (const auto& f : faelle) {
    auto w = Text("KAVELDO Wettbewerbsdaten - Format " + std::to_string(f.format) +
                  ".0\r\nDATUM:         " + f.datum + "\r\n");
    ASSERT_TRUE(w) << f.datum;
    EXPECT_EQ(w->Datum.Year, f.jahr) << f.datum;
    // And it stays through a save in the current format.
    auto r = Text(Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 3)));
    EXPECT_EQ(r->Datum, w->Datum) << f.datum;
  }
}

// The lines are read one at a time: a file of blank lines must not cost
// memory in proportion to its lines.
TEST_F(Lesen, ManyLinesNeedNoMemoryOfTheirOwn) {
  {
    std::string datei = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n";
    // 3u << 20 is 3,145,728 line ends. The text lives in a block of its own so that it is freed
    // before the measuring starts.
    datei.append(3u << 20, '\n');
    Schreiben(P("leer.wtb"), datei);
  }
  // ru_maxrss is the highest use so far and never falls, so the difference shows how far the load
  // pushed the peak up. The bound of 32 * 1024 KiB is 32 MiB.
  rusage vorher{}, nachher{};
  ::getrusage(RUSAGE_SELF, &vorher);
  const auto e = TLoadWettbewerbForm::WettbewerbDateiLaden(P("leer.wtb"));
  ::getrusage(RUSAGE_SELF, &nachher);
  ASSERT_TRUE(e.Wettbewerb);
  // ru_maxrss counts KiB; a list of 3 million empty lines needs 100 MiB.
  EXPECT_LT(nachher.ru_maxrss - vorher.ru_maxrss, 32 * 1024);
}

namespace {

using TLoadWettbewerbForm::LadeStatus;

// Searches by surname, because the numbers are what the reader may change. The pointer leads into
// the list of w and must not outlive it; no match gives a null pointer.
const TeilnehmerType* Mit(const WettbewerbType& w, std::u16string_view Nachname) {
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.Name.NachnameStr == Nachname) return &t;
  return nullptr;
}

} // namespace

// Without a number of its own a pilot is dropped by the next save or shares
// the scores of another; reading gives free numbers and keeps every reference
// with the participant lookups found for it.
TEST_F(Lesen, ParticipantsWithoutAUsableNumberGetFreeOnes) {
  // Number 5 appears three times, and 0 and -4 are unusable. Fink, the last with 5, keeps it, and
  // Esch keeps 2. The others take the lowest free numbers in file order: Alt 1, Berg 3, Corn 4,
  // Dorn 6.
  const std::string datei = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n"
                            "NAME:          'Cup'\r\n"
                            "TEILNEHMER:    '5','Alt','Anna'\r\n"
                            "TEILNEHMER:    '5','Berg','Bert'\r\n"
                            "TEILNEHMER:    '0','Corn','Carl'\r\n"
                            "TEILNEHMER:    '-4','Dorn','Dora'\r\n"
                            "TEILNEHMER:    '2','Esch','Emil'\r\n"
                            "TEILNEHMER:    '-1',''\r\n"
                            "TEILNEHMER:    '5','Fink','Fritz'\r\n"
                            "MANNSCHAFT:    '1','Team','5','2'\r\n"
                            "WERTUNG:       '1','5','0','100'\r\n"
                            "WERTUNG:       '1','2','0','90'\r\n";
  const auto e = TLoadWettbewerbForm::WettbewerbBytesLaden(datei, u"cup.wtb");
  ASSERT_TRUE(e.Wettbewerb);
  const WettbewerbType& w = *e.Wettbewerb;
  EXPECT_EQ(e.Status, LadeStatus::Geladen);
  // The last of a number in the file is the one every lookup found.
  const struct {
    std::u16string_view name;
    int nr;
  } erwartet[] = {{u"Alt", 1},  {u"Berg", 3}, {u"Corn", 4},
                  {u"Dorn", 6}, {u"Esch", 2}, {u"Fink", 5}};
  for (const auto& f : erwartet) {
    const TeilnehmerType* t = Mit(w, f.name);
    ASSERT_TRUE(t) << U16ToUtf8(f.name);
    EXPECT_EQ(t->EdvNr, f.nr) << U16ToUtf8(f.name);
  }
  EXPECT_EQ(Mit(w, u"")->EdvNr, -1); // the vacated record stays as it is
  // The team and score lines name 5, which now means Fink alone. GetPtr wants a list it may
  // change, hence the const_cast; false keeps it from adding a pilot.
  EXPECT_EQ(
      TDataTeilnehmerForm::GetPtr(const_cast<TeilnehmerListe&>(w.TeilnehmerRootPtr), 5, false),
      Mit(w, u"Fink"));
  EXPECT_EQ(w.MannschaftRootPtr.front()->TeilnehmerEdvNr[1], 5);
  EXPECT_EQ(w.WertungRootPtr.size(), 2u);
  // Said once, naming the file and the new numbers.
  EXPECT_EQ(std::count(e.Hinweis.begin(), e.Hinweis.end(), u'\n'), 0) << U16ToUtf8(e.Hinweis);
  EXPECT_NE(e.Hinweis.find(u"cup.wtb"), u16::npos);
  EXPECT_NE(e.Hinweis.find(u"4 Teilnehmer"), u16::npos) << U16ToUtf8(e.Hinweis);
  EXPECT_NE(e.Hinweis.find(u"(5 \u2192 1)"), u16::npos) << U16ToUtf8(e.Hinweis);

  // Every pilot is saved, and the saved file reads back without a word.
  const auto r = TLoadWettbewerbForm::WettbewerbBytesLaden(
      Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(e.Wettbewerb.get(), 3)), u"");
  ASSERT_TRUE(r.Wettbewerb);
  EXPECT_TRUE(r.Hinweis.empty()) << U16ToUtf8(r.Hinweis);
  // Six, not seven: the vacated record with number -1 is not written.
  EXPECT_EQ(r.Wettbewerb->TeilnehmerRootPtr.size(), 6u);

  // All pilots on one number: each gets its own.
  std::string gleich = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n";
  for (int i = 0; i < 10; ++i)
    gleich += "TEILNEHMER:    '1','P" + std::to_string(i) + "'\r\n";
  auto g = Text(gleich);
  ASSERT_TRUE(g);
  std::set<int> nummern;
  for (const TeilnehmerType& t : g->TeilnehmerRootPtr)
    nummern.insert(t.EdvNr);
  // A set swallows duplicates, so ten entries prove ten different numbers. P9 comes last in the
  // file and keeps 1; the other nine share out 2 to 10.
  EXPECT_EQ(nummern, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Mit(*g, u"P9")->EdvNr, 1);

  // A sound file says nothing.
  EXPECT_TRUE(TLoadWettbewerbForm::WettbewerbBytesLaden(
                  "KAVELDO Wettbewerbsdaten - Format 3.0\r\nTEILNEHMER:    '3','A'\r\n"
                  "TEILNEHMER:    '-1',''\r\n",
                  u"")
                  .Hinweis.empty());
}

// Out-of-range parameters gave infinite points and "#######" in lists.
TEST_F(Lesen, ParametersAreBroughtIntoTheRangeOfTheSetupField) {
  // A one with 308 zeros is 1e308, still a finite double, so it is the range of the parameter that
  // has to stop it and not the conversion.
  const std::string gross = "1" + std::string(308, '0');
  const auto e = TLoadWettbewerbForm::WettbewerbBytesLaden(
      "KAVELDO Wettbewerbsdaten - Format 3.0\r\nPARAMETER:     '" + gross + "','-" + gross +
          "','-1','600','0,5','1e308'\r\n",
      u"");
  ASSERT_TRUE(e.Wettbewerb);
  const auto& p = e.Wettbewerb->Parameter;
  EXPECT_EQ(p[1], PARAMETER_MAX);
  EXPECT_EQ(p[2], PARAMETER_MIN);
  EXPECT_EQ(p[3], -1.0);
  EXPECT_EQ(p[4], 600.0);
  EXPECT_EQ(p[5], 0.5);
  EXPECT_EQ(p[6], PARAMETER_MAX);
  for (double v : p)
    EXPECT_TRUE(v >= PARAMETER_MIN && v <= PARAMETER_MAX) << v;
  // Parameters 3, 4 and 5 lie within the range and stay as written, so the notice names just 1, 2
  // and 6.
  EXPECT_NE(e.Hinweis.find(u"Parameter 1, 2, 6"), u16::npos) << U16ToUtf8(e.Hinweis);
}

// An editor's UTF-8 mark in front of Windows-1252 text hid the round count
// ("DURCHGÄNGE" with a Windows-1252 Ä).
TEST_F(Lesen, AUtf8MarkInFrontOfWindows1252IsReadAsWindows1252) {
  const std::string text = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n"
                           "DURCHG\xC4NGE:    '7'\r\n"
                           "TEILNEHMER:    '1','M\xFCller'\r\n";
  // The mark promises UTF-8, but \xC4 followed by N is no valid sequence. The reader then goes by
  // the bytes, not the mark, and says so in Hinweis.
  const auto e = TLoadWettbewerbForm::WettbewerbBytesLaden("\xEF\xBB\xBF" + text, u"");
  ASSERT_TRUE(e.Wettbewerb);
  EXPECT_EQ(e.Wettbewerb->AnzDurchgaenge, 7);
  EXPECT_EQ(Erster(*e.Wettbewerb).Name.NachnameStr, u"Müller");
  EXPECT_NE(e.Hinweis.find(u"Windows-1252"), u16::npos);
  // Real UTF-8 behind the mark is read as such, without a word.
  const auto u = TLoadWettbewerbForm::WettbewerbBytesLaden(
      "\xEF\xBB\xBF" + U16ToUtf8(Cp1252Decode(text)), u"");
  ASSERT_TRUE(u.Wettbewerb);
  EXPECT_EQ(u.Wettbewerb->AnzDurchgaenge, 7);
  EXPECT_TRUE(u.Hinweis.empty());
}

// No real competition comes close to these counts; beyond them the file is
// refused before it takes gigabytes.
TEST_F(Lesen, FilesBeyondAnyRealCompetitionAreRefused) {
  const std::string kopf = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n";
  std::string teilnehmer = kopf;
  // The loops run up to and including the limit, which makes one record too many in each file.
  // Bare keys do for teams and scores, because a line counts even without values.
  for (int i = 0; i <= TLoadWettbewerbForm::MAX_TEILNEHMER; ++i)
    teilnehmer += "TEILNEHMER:    '1','P'\r\n";
  std::string mannschaften = kopf;
  for (int i = 0; i <= TLoadWettbewerbForm::MAX_MANNSCHAFTEN; ++i)
    mannschaften += "MANNSCHAFT:\r\n";
  std::string wertungen = kopf;
  // "WERTUNG:" with its line end takes 10 bytes, so 12 for each of the million lines leaves room
  // for the header and the extra line, and the string need not grow while it is filled.
  wertungen.reserve(12u * TLoadWettbewerbForm::MAX_WERTUNGEN);
  for (int i = 0; i <= TLoadWettbewerbForm::MAX_WERTUNGEN; ++i)
    wertungen += "WERTUNG:\r\n";
  const struct {
    const std::string& datei;
    std::u16string_view meldung;
  } faelle[] = {{teilnehmer, u"mehr als 10.000 Teilnehmer"},
                {mannschaften, u"mehr als 10.000 Mannschaften"},
                {wertungen, u"mehr als 1.000.000 Wertungen"}};
  for (const auto& f : faelle) {
    const auto e = TLoadWettbewerbForm::WettbewerbBytesLaden(f.datei, u"gross.wtb");
    EXPECT_FALSE(e.Wettbewerb);
    EXPECT_EQ(e.Status, LadeStatus::Abgelehnt);
    EXPECT_NE(e.Meldung.find(f.meldung), u16::npos) << U16ToUtf8(e.Meldung);
    EXPECT_NE(e.Meldung.find(u"gross.wtb"), u16::npos);
  }
}
