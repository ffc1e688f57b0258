/*
 * Feeds portal exports as bytes through the import: splitting the CSV text, deciding which kind of
 * import is possible, and merging the rows into a competition held in memory. The Csv tests call
 * the reading steps directly. The Import fixture provides a new competition and a fixed clock, and
 * its Lauf does preview and import in one go; calling it again on the same competition shows what
 * a repeated import keeps, changes or adds. Rows are put together as text and have to match the
 * heading column by column.
 */
#include "persistence/testumgebung.h"

#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "import/importanmeldeportal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "register/datastamm.h"
#include "support/wettbewerb.h"

#include <sys/resource.h>
#include <sys/time.h>

namespace {

using namespace TImportAnmeldeportal;
namespace fs = std::filesystem;

// Keeps the current year at 2026, so that ages worked out from birth years do not change with the
// day of the run.
class FesteUhr : public platform::SystemClock {
public:
  platform::LocalDateTime Now() const override { return {2026, 3, 1, 12, 0, 0, 0}; }
};

// The columns a portal export has, in its order, some it has and we ignore.
const std::string kKopf =
    "Competition Name,Competition Start Date,Registration Competition Classes,Registration "
    "Team,Pilot First Name,Pilot Last Name,Pilot Birthday,Pilot Club,Pilot NAC,Pilot Country "
    "Code,Pilot Frequency 1,Pilot Uses 2.4 GHz,The selected coach for a junior,Selected "
    "Caller,Pilot E-Mail\r\n";

// The fixed part fills the first seven columns of kKopf up to the birthday. extra has to supply
// the other eight, from the club to the e-mail address, and begins with a comma; a field too few
// or too many shifts the values under wrong headings.
std::string Zeile(const std::string& vor, const std::string& nach, const std::string& geb,
                  const std::string& extra = ",MFC Adler,DAeC,GER,35010,yes,,,x@y") {
  return "Frühjahrs-Cup,2026-05-17,F5J,," + vor + "," + nach + "," + geb + extra + "\r\n";
}

std::vector<u16> Namen(const WettbewerbType& w) {
  std::vector<u16> v;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    v.push_back(t.Name.NachnameStr);
  return v;
}

// Gives the first participant with that last name, or null. The tests use the result without
// asking, so the name must have been imported before.
const TeilnehmerType* Suche(WettbewerbType& w, const u16& nach) {
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.Name.NachnameStr == nach) return &t;
  return nullptr;
}

class Import : public testumgebung::Umgebung {
protected:
  void SetUp() override {
    Umgebung::SetUp();
    platform::SetClock(std::make_unique<FesteUhr>());
    // The register's state lives outside the competition, so a new competition alone would not
    // clear what an earlier test left there.
    DataStamm::DatenStammZustandZuruecksetzen();
    w_ = TDataWettbewerbForm::WettbewerbNew();
  }
  void TearDown() override {
    // Taken down in reverse order: the competition goes while the clock and the surroundings of
    // the base class are still in place.
    w_.reset();
    platform::SetClock(nullptr);
    Umgebung::TearDown();
  }
  // By default only the participants are imported; mitWettbewerb also takes name, date and rule of
  // the competition from the file.
  ImportBericht Lauf(const std::string& csv, bool mitWettbewerb = false) {
    return TImportAnmeldeportal::Import(w_.get(), LoadPreviewBytes(csv), mitWettbewerb);
  }
  std::unique_ptr<WettbewerbType> w_;
};

} // namespace

TEST(Csv, SeparatorFromTheFirstLine) {
  struct Fall {
    std::u16string_view zeile;
    char16_t erwartet;
  };
  // The character that occurs more often wins: two semicolons beat one comma. A tie goes to the
  // comma, as in "a,b;c", and so does a line without any separator.
  for (const Fall f : {Fall{u"a;b;c,d", u';'}, Fall{u"a,b;c", u','}, Fall{u"a:b:c;d", u':'},
                       Fall{u"a;b,c:d", u','}, Fall{u"abc", u','}}) {
    EXPECT_EQ(CalcTrennzeichen(f.zeile), f.erwartet) << U16ToUtf8(f.zeile);
  }
}

TEST(Csv, QuotingFollowsTheStandard) {
  struct Fall {
    // Lines come without their line ends, so a quoted field that spans two of them is joined with
    // a newline.
    std::vector<u16> zeilen;
    char16_t trenner;
    std::vector<std::vector<u16>> erwartet;
  };
  // Blanks around a field are dropped, also those behind a closing quote, while commas and line
  // breaks inside quotes are content.
  const Fall faelle[] = {
      // A quoted comma (last name, comma, first name) stays in one field.
      {{u"1,\"Meier, Hans\" ,x"}, u',', {{u"1", u"Meier, Hans", u"x"}}},
      // Doubled quotes stand for one; empty fields stay fields.
      {{u"\"Der \"\"Adler\"\"\",,\"\""}, u',', {{u"Der \"Adler\"", u"", u""}}},
      // A quoted field may span lines; it is one registration, not two.
      {{u"a;\"Zeile 1", u"Zeile 2\";b", u"c;d"},
       u';',
       {{u"a", u"Zeile 1\nZeile 2", u"b"}, {u"c", u"d"}}},
      // Commas inside fields of a semicolon file are kept, blank lines skipped.
      {{u"Club, Süd ; 2", u"", u"x;y"}, u';', {{u"Club, Süd", u"2"}, {u"x", u"y"}}},
      // A quote that never closes takes the rest of the file.
      {{u"a,\"b", u"c"}, u',', {{u"a", u"b\nc"}}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(CsvZerlegen(f.zeilen, f.trenner, 100), f.erwartet) << U16ToUtf8(f.zeilen[0]);
}

TEST(Csv, EncodingsGiveTheSameUmlauts) {
  const std::u16string text = u"Pilot First Name;Pilot Last Name\r\nJörg;Müßig\r\n";
  // The byte order mark for low byte first; the loop then writes each character in that order.
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : text) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  // The two files without a mark can be told apart only by their bytes: ö is F6 in code page 1252
  // and C3 B6 in UTF-8, and F6 followed by r is not valid UTF-8.
  const std::pair<const char*, std::string> faelle[] = {
      {"Windows-1252", Cp1252Encode(text)},
      {"UTF-8 ohne BOM", U16ToUtf8(text)},
      {"UTF-8 mit BOM", "\xEF\xBB\xBF" + U16ToUtf8(text)},
      {"UTF-16LE", utf16},
  };
  for (const auto& [name, bytes] : faelle) {
    const CsvTabelle t = LoadPreviewBytes(bytes);
    ASSERT_EQ(t.Zeilen.size(), 2u) << name;
    EXPECT_EQ(t.Zeilen[1], (std::vector<u16>{u"Jörg", u"Müßig"})) << name;
    EXPECT_EQ(t.Trennzeichen, u';');
  }
}

TEST(Csv, UnusableFilesAreRefusedWithTheReason) {
  struct Fall {
    std::string bytes;
    std::u16string_view grund;
  };
  std::string lang = kKopf;
  // Counting from 0 up to and including MAX_ZEILEN gives one row more than allowed.
  for (int i = 0; i <= MAX_ZEILEN; ++i)
    lang += Zeile("A", "B" + std::to_string(i), "2000-01-01");
  // One of the two columns for frequency and 2.4 GHz is enough, as other tests here import with
  // just one of them; only a file without both is refused for it.
  const Fall faelle[] = {
      {std::string("\x00\x01\x02\xFF\x10,\x00\x00\x07\x08", 10), u"keinen Text"},
      {"Name\tVorname\nA\tB\n", u"Trennzeichen nicht erkannt"},
      {"Pilot First Name,Pilot Birthday,Pilot Uses 2.4 GHz\nA,2000-01-01,yes\n",
       u"Spalte „PILOT LAST NAME“ fehlt."},
      {"Pilot First Name,Pilot Last Name,Pilot Birthday\nA,B,2000-01-01\n",
       u"„PILOT FREQUENCY 1“ und „PILOT USES 2.4 GHZ“ fehlen"},
      {lang, u"mehr als 5000 Anmeldungen"},
      {"", u"keine Spaltenüberschriften"},
  };
  for (const Fall& f : faelle) {
    const CsvTabelle t = LoadPreviewBytes(f.bytes, u"a.csv");
    const ImportMoeglich m = EnableDisableButtons(t);
    EXPECT_FALSE(m.NurTeilnehmer);
    EXPECT_FALSE(m.MitWettbewerb);
    // Only a part of the message is compared, so the words around the reason may change.
    EXPECT_NE(m.GrundNurTeilnehmer.find(f.grund), u16::npos) << U16ToUtf8(m.GrundNurTeilnehmer);
  }
  // The heading plus MAX_ZEILEN rows: even a file that is refused for its length is not held
  // beyond the limit.
  EXPECT_EQ(LoadPreviewBytes(lang).Zeilen.size(), static_cast<std::size_t>(MAX_ZEILEN) + 1);
}

// A file of blank lines was held as millions of empty lines (1 GB for 32 MB);
// reading goes line by line and ends behind the last row it may take.
TEST(Csv, BlankLinesAndRowsBeyondTheLimitCostNoMemory) {
  std::string datei = kKopf + Zeile("A", "B", "2000-01-01");
  datei.append(4u << 20, '\n');
  datei += Zeile("C", "D", "2000-01-01");
  // ru_maxrss is the peak of the whole process and does not fall again, so the difference is what
  // reading added to it. The file text is built before the first measurement and stays out of the
  // difference.
  rusage vorher{}, nachher{};
  ::getrusage(RUSAGE_SELF, &vorher);
  const CsvTabelle t = LoadPreviewBytes(datei, u"a.csv");
  ::getrusage(RUSAGE_SELF, &nachher);
  EXPECT_TRUE(t.Fehler.empty()) << U16ToUtf8(t.Fehler);
  ASSERT_EQ(t.Zeilen.size(), 3u);
  // Column 5, counted from 0, is the last name. The row stands directly behind the first pilot
  // although four million line ends lie between them in the file.
  EXPECT_EQ(t.Zeilen[2][5], u"D");
  // ru_maxrss counts KiB; 4 million empty lines held took 130 MiB.
  EXPECT_LT(nachher.ru_maxrss - vorher.ru_maxrss, 32 * 1024);

  // Past the row limit nothing more is read: the binary tail is never seen.
  std::string lang = kKopf;
  for (int i = 0; i <= MAX_ZEILEN; ++i)
    lang += Zeile("A", "B" + std::to_string(i), "2000-01-01");
  // Zero bytes would have the file refused as not being text. That the message speaks of the
  // number of rows instead shows that reading stopped before them.
  lang += std::string(1000, '\0');
  const CsvTabelle l = LoadPreviewBytes(lang, u"a.csv");
  EXPECT_EQ(l.Zeilen.size(), static_cast<std::size_t>(MAX_ZEILEN) + 1);
  EXPECT_NE(l.Fehler.find(u"mehr als 5000 Anmeldungen"), u16::npos) << U16ToUtf8(l.Fehler);
}

TEST(Csv, EveryHeadingIsScannedAndTheFullImportNeedsTheCompetitionColumns) {
  std::string kopf = "Pilot First Name,Pilot Last Name,Pilot Birthday";
  for (int i = 0; i < 35; ++i)
    kopf += ",Sonstiges " + std::to_string(i);
  kopf += ",Pilot Uses 2.4 GHz\n";
  const CsvTabelle t = LoadPreviewBytes(kopf + "A,B,2000-01-01" + std::string(35, ',') + ",no\n");
  // Three pilot columns take 0 to 2 and the 35 fillers 3 to 37, so this heading is number 38. A
  // search limited to fewer columns would miss it.
  EXPECT_EQ(t.Spalten[SP_24GHZ], 38);
  const ImportMoeglich m = EnableDisableButtons(t);
  EXPECT_TRUE(m.NurTeilnehmer);
  EXPECT_FALSE(m.MitWettbewerb);
  EXPECT_EQ(m.GrundMitWettbewerb, u"Spalte „COMPETITION START DATE“ fehlt.");
  const ImportDaten d = ImportFileToHeap(t, false, 2026);
  EXPECT_FALSE(d.Anmeldungen.at(0).GHz24);
}

TEST_F(Import, YouthByBirthYearOrByTheUnder18Column) {
  // Only the year of birth counts: 2026 - 2008 = 18 is still youth and 2026 - 2007 = 19 is not.
  // The days are chosen at the far ends of both years so that a comparison by exact date would
  // show.
  Lauf(kKopf + Zeile("A", "Achtzehn", "2008-12-31") + Zeile("B", "Neunzehn", "2007-01-01") +
           Zeile("C", "Unbekannt", ""),
       true);
  EXPECT_TRUE(Suche(*w_, u"Achtzehn")->Jugendlich);
  EXPECT_FALSE(Suche(*w_, u"Neunzehn")->Jugendlich);
  EXPECT_EQ(Suche(*w_, u"Achtzehn")->GebDatum, (DateRec{31, 12, 2008}));

  w_ = TDataWettbewerbForm::WettbewerbNew();
  std::string csv = "Pilot First Name,Pilot Last Name,Pilot is <18,Pilot Frequency 1\n";
  // The last name is the tested word with an underscore behind it, so that the pilot with the
  // empty value has a name to be found by as well.
  for (const char* wert : {"Ja", "yes", "OUI", "si", "nein", ""})
    csv += std::string("X,") + wert + "_," + wert + ",35010\n";
  Lauf(csv);
  std::vector<bool> jugend;
  for (const char* wert : {"Ja", "yes", "OUI", "si", "nein", ""})
    jugend.push_back(Suche(*w_, Utf8ToU16(std::string(wert) + "_"))->Jugendlich);
  // Yes is understood in several languages and regardless of case; "nein" and an empty field both
  // mean no.
  EXPECT_EQ(jugend, (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(Import, ChannelsWithAndWithoutTheGigahertzColumn) {
  // Without a 2.4 GHz column the pilot is taken to fly on 2.4 GHz, and the two frequencies given
  // are not used. Their decimal commas are harmless here because the file is separated by
  // semicolons.
  Lauf("Pilot First Name;Pilot Last Name;Pilot Birthday;Pilot Frequency 1;Pilot Frequency 2\n"
       "A;Ohne;2000-01-01;35,010;40,665\n");
  const TeilnehmerType* t = Suche(*w_, u"Ohne");
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(t->Kanal[k], u"2G4");
  // With the column present, "nein" makes the first frequency count.
  Lauf(kKopf + Zeile("B", "Mit", "2000-01-01", ",MFC,DAeC,GER,35010,nein,,,"));
  EXPECT_EQ(Suche(*w_, u"Mit")->Kanal[1], u"35010");
}

TEST_F(Import, NewPilotsAreNumberedFromTheLastRowAndListedInFileOrder) {
  std::string csv = kKopf;
  for (int i = 1; i <= 10; ++i)
    csv += Zeile("V", "P" + std::to_string(i), "1990-01-01");
  const ImportBericht b = Lauf(csv);
  ASSERT_TRUE(b.Ausgefuehrt);
  EXPECT_EQ(b.Neu.size(), 10u);
  EXPECT_EQ(Namen(*w_), (std::vector<u16>{u"P1", u"P2", u"P3", u"P4", u"P5", u"P6", u"P7", u"P8",
                                          u"P9", u"P10"}));
  for (const TeilnehmerType& t : w_->TeilnehmerRootPtr) {
    // The last row gets number 1 and the first row 10, so P3 has 11 - 3 = 8, although the list
    // itself stays in file order.
    const int nr = 11 - L_STR_CnvStrToInteger(t.Name.NachnameStr.substr(1));
    EXPECT_EQ(t.StartNr, nr);
    EXPECT_EQ(t.EdvNr, nr);
    // Groups hold eight pilots. Numbers 9 and 10 fall into group 2 and start again at places 1 and
    // 2, as (9 - 1) % 8 + 1 = 1.
    EXPECT_EQ(t.Gruppe[1], nr <= 8 ? 1 : 2);
    EXPECT_EQ(t.Startplatz[30], (nr - 1) % 8 + 1);
  }
  EXPECT_EQ(w_->Name, u"noname"); // without competition data
  ASSERT_TRUE(w_->RegelPtr);
  // Without competition data there is still a rule afterwards, the one for scoring by hand.
  EXPECT_EQ(w_->RegelPtr->Name, u"Manuelle Auswertung");
}

TEST_F(Import, ReimportUpdatesAndKeepsWhatTheFileCannotCarry) {
  const std::string csv = kKopf + Zeile("Jörg", "Kühn", "1980-02-03") +
                          Zeile("Jörg", "Kühn", "1980-02-03"); // registered twice
  Lauf(csv);
  ASSERT_EQ(w_->TeilnehmerRootPtr.size(), 1u);
  // This reference is used across the imports that follow, so a participant who is found again has
  // to be updated in place; replacing the object would leave it dangling.
  TeilnehmerType& t = *w_->TeilnehmerRootPtr.front();
  t.Modell[1] = u"Xplorer";
  t.Land.Bundesland = u"BY";
  t.Land.Bezirk = u"Obb";
  t.Name.TitelStr = u"Dr.";

  const ImportBericht b = Lauf(csv);
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 1u);
  // A repeated import that changes nothing reports the pilot as unchanged, and the title added by
  // hand is part of the name shown.
  EXPECT_EQ(b.Unveraendert, (std::vector<u16>{u"Kühn Jörg Dr."}));
  EXPECT_EQ(t.Modell[1], u"Xplorer");
  EXPECT_EQ(t.Land.Bundesland, u"BY");
  EXPECT_EQ(t.Land.Bezirk, u"Obb");
  EXPECT_EQ(t.Name.TitelStr, u"Dr.");

  // A file without club and helper columns keeps those as well.
  t.Helfer[2] = {u"", u"Eva", u"Kühn"};
  // The missing columns must not be read as empty values, or the club and the helper would be
  // wiped.
  Lauf("Pilot First Name,Pilot Last Name,Pilot Birthday,Pilot Uses 2.4 GHz\n"
       "Jörg,Kühn,1980-02-03,no\n");
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 1u);
  EXPECT_EQ(t.Verein, u"MFC Adler");
  EXPECT_EQ(t.Helfer[2].VornameStr, u"Eva");

  // The same pilot once more without club stays the same participant.
  Lauf(kKopf + Zeile("Jörg", "Kühn", "1980-02-03", ",,DAeC,GER,35010,yes,,,") +
       Zeile("Jörg", "Kühn", "1980-02-03"));
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 1u);
  EXPECT_EQ(t.Verein, u"MFC Adler");

  // A changed club is another pilot.
  const ImportBericht c =
      Lauf(kKopf + Zeile("Jörg", "Kühn", "1980-02-03", ",MFC Falke,DAeC,GER,35010,yes,,,"));
  // Name and birthday are the same, yet two different clubs that are both given keep the entries
  // apart; an empty club, as in the run before, does not.
  EXPECT_EQ(w_->TeilnehmerRootPtr.size(), 2u);
  EXPECT_EQ(c.Neu.size(), 1u);
}

TEST_F(Import, HelpersNeedFirstAndLastNameOfAParticipant) {
  const std::string csv =
      kKopf + Zeile("Peter", "Meier", "1970-01-01") + Zeile("Lena", "Schmidt", "1975-01-01") +
      Zeile("Tim", "Jung", "2012-01-01", ",MFC,DAeC,GER,,yes,Lena Schmidt,Peter Schmidt,") +
      Zeile("Ole", "Neu", "1980-01-01", ",MFC,DAeC,GER,,yes,,\"SCHMIDT, lena\",");
  const ImportBericht b = Lauf(csv);
  // "Peter Schmidt" combines the first name of one participant with the last name of another, so a
  // match on either part alone would wrongly find him.
  const TeilnehmerType* jung = Suche(*w_, u"Jung");
  EXPECT_EQ(jung->Helfer[1], (NameType{u"", u"Lena", u"Schmidt"}));
  EXPECT_TRUE(jung->Helfer[2].NachnameStr.empty()); // "Peter Schmidt" is nobody here
  // Case does not matter, and "last name, first name" is accepted too. The coach column is empty
  // in this row, so the caller moves up into the first place.
  EXPECT_EQ(Suche(*w_, u"Neu")->Helfer[1].NachnameStr, u"Schmidt");
  EXPECT_EQ(b.HelferNichtGefunden, (std::vector<u16>{u"Jung Tim: Peter Schmidt"}));
  EXPECT_EQ(b.HelferGespeichert.size(), 2u);
}

TEST_F(Import, CompetitionDataIsTakenAndAnExistingFileIsNotAdopted) {
  const ImportBericht b = Lauf(kKopf + Zeile("A", "B", "1990-01-01"), true);
  EXPECT_EQ(w_->Name, u"Frühjahrs-Cup");
  EXPECT_EQ(w_->Datum, (DateRec{17, 5, 2026}));
  ASSERT_TRUE(w_->RegelPtr);
  EXPECT_NE(w_->RegelPtr->Name.find(u"F5J"), u16::npos);
  // The proposed file name comes from the competition name, with the hyphen replaced by an
  // underscore.
  const u16 datei = Standard() + u"Frühjahrs_Cup.wtb";
  EXPECT_EQ(w_->WettbewerbFileNamen[0], datei);
  EXPECT_EQ(b.DateiName, datei);

  // Another competition of that name exists already: it is not proposed.
  Schreiben(datei, "fremd");
  w_ = TDataWettbewerbForm::WettbewerbNew();
  Lauf(kKopf + Zeile("A", "B", "1990-01-01"), true);
  EXPECT_TRUE(w_->WettbewerbFileNamen[0].empty());
  // The file that was there before is left with its content, and the new competition has no file
  // name yet.
  EXPECT_EQ(Lesen(datei), "fremd");
}

// The director set the F5J competition up with two fly-offs and his own drop
// scores; the file names F5J again and carries none of that: all of it stays.
// A file naming another rule changes the rule, and the report names each
// setting that changed with it.
TEST_F(Import, SettingsTheFileDoesNotCarryAreKeptAndChangesAreReported) {
  Lauf(kKopf + Zeile("A", "B", "1990-01-01"), true);
  ASSERT_TRUE(w_->RegelPtr);
  const u16 regel = w_->RegelPtr->Name;
  // The values are set by hand after the first import so that a second one which applied the
  // rule's defaults again would show.
  w_->AnzSeniorenFlyOff = 2;
  w_->AnzVorrunden = 7;
  w_->AnzDurchgaenge = 9;
  w_->AnzGewDurchgaenge = 5;
  w_->StreicherAbDurchg = 3;
  w_->Parameter[1] = 555;
  const ImportBericht b = Lauf(kKopf + Zeile("A", "B", "1990-01-01"), true);
  ASSERT_TRUE(b.Ausgefuehrt);
  EXPECT_EQ(w_->RegelPtr->Name, regel);
  EXPECT_EQ(w_->AnzSeniorenFlyOff, 2);
  EXPECT_EQ(w_->AnzVorrunden, 7);
  EXPECT_EQ(w_->AnzDurchgaenge, 9);
  EXPECT_EQ(w_->AnzGewDurchgaenge, 5);
  EXPECT_EQ(w_->StreicherAbDurchg, 3);
  EXPECT_EQ(w_->Parameter[1], 555);
  // The rule stayed the same, so there is nothing to report.
  EXPECT_TRUE(b.Einstellungen.empty());

  std::string f3j = kKopf + Zeile("A", "B", "1990-01-01");
  // Changes the class in the data row; the heading does not contain this text, so the first match
  // is the right one.
  f3j.replace(f3j.find(",F5J,"), 5, ",F3J,");
  const ImportBericht c = Lauf(f3j, true);
  ASSERT_TRUE(c.Ausgefuehrt);
  EXPECT_NE(w_->RegelPtr->Name.find(u"F3J"), u16::npos);
  ASSERT_FALSE(c.Einstellungen.empty());
  EXPECT_EQ(c.Einstellungen[0], u"Regel: " + regel + u" → " + w_->RegelPtr->Name);
  // The report lists only settings whose value changed. The line must therefore appear once if the
  // new rule brings another number than 2, and not at all if it also has 2.
  const u16 flyoff = u"Fly-Off-Durchgänge: 2 → " + L_STR_CnvIntegerToStr(w_->AnzSeniorenFlyOff);
  EXPECT_EQ(std::count(c.Einstellungen.begin(), c.Einstellungen.end(), flyoff),
            w_->AnzSeniorenFlyOff == 2 ? 0 : 1);
}

TEST_F(Import, RefusedImportChangesNothing) {
  w_->Name = u"Alt";
  // The file lacks the birthday or under-18 column and both radio columns. The check has to come
  // before the first change, or the name "Neu" would already have replaced "Alt".
  const ImportBericht b =
      Lauf("Competition Name,Pilot First Name,Pilot Last Name\nNeu,A,B\n", true);
  EXPECT_FALSE(b.Ausgefuehrt);
  EXPECT_FALSE(b.Fehler.empty());
  EXPECT_EQ(w_->Name, u"Alt");
  EXPECT_TRUE(w_->TeilnehmerRootPtr.empty());
  EXPECT_FALSE(w_->modified);
}

TEST_F(Import, RegisterCompletesOriginAndBirthDate) {
  // The file has columns for country and birthday but leaves them empty for this pilot, so both
  // values can only come from this entry.
  TeilnehmerType* e = testsupport::NeuerStammeintrag(*w_, u"Hahn", u"Ida");
  e->Land = {u"AUT", u"T", u"IBK"};
  e->GebDatum = {5, 6, 1977};
  Lauf("Pilot First Name,Pilot Last Name,Pilot is <18,Pilot Country Code,Pilot Birthday,"
       "Pilot Uses 2.4 GHz\nIda,Hahn,no,,,yes\n");
  const TeilnehmerType* t = Suche(*w_, u"Hahn");
  EXPECT_EQ(t->Land, (LandType{u"AUT", u"T", u"IBK"}));
  EXPECT_EQ(t->GebDatum, (DateRec{5, 6, 1977}));
  EXPECT_TRUE(w_->StammDatenRootPtr.front()->TeilnehmerAusStammDat);
}

TEST_F(Import, TeamsAreCreatedOnceAndJoined) {
  const std::string csv = "Registration Team,Pilot First Name,Pilot Last Name,Pilot Birthday,"
                          "Pilot Uses 2.4 GHz\nGER 1,A,Eins,1990-01-01,yes\n"
                          "GER 1,B,Zwei,1990-01-01,yes\n ,C,Drei,1990-01-01,yes\n";
  Lauf(csv);
  // The second run finds the team by its name and its members already entered, so neither is added
  // twice.
  Lauf(csv);
  ASSERT_EQ(w_->MannschaftRootPtr.size(), 1u);
  const MannschaftType& m = *w_->MannschaftRootPtr.front();
  EXPECT_EQ(m.Name, u"GER 1");
  // Members are held by their number and not by pointer. They are entered from the last row
  // upwards, like the start numbers, so Zwei comes before Eins; 0 marks a free place. The blank
  // team name of the third row creates no team.
  EXPECT_EQ(m.TeilnehmerEdvNr[1], Suche(*w_, u"Zwei")->EdvNr);
  EXPECT_EQ(m.TeilnehmerEdvNr[2], Suche(*w_, u"Eins")->EdvNr);
  EXPECT_EQ(m.TeilnehmerEdvNr[3], 0);
}

TEST_F(Import, LatestDownloadByFullTimestamp) {
  const fs::path dl = root_ / "home" / "Downloads";
  fs::create_directories(dl);
  // With no download in the folder, the plain name is proposed there.
  EXPECT_EQ(GetPathAndName(), Utf8ToU16(dl.string()) + u"/download.csv");
  // Same day and time of day, years apart: the old comparison saw them equal.
  const std::pair<const char*, time_t> dateien[] = {{"download (1).csv", 1779000000},
                                                    {"download.csv", 1779000000 - 3 * 31536000},
                                                    {"download (2).CSV", 1600000000},
                                                    {"other.csv", 1790000000}};
  for (const auto& [name, zeit] : dateien) {
    Schreiben(Utf8ToU16((dl / name).string()), "x");
    // The first value is the access time and the second the modification time; both are set alike.
    const struct timeval tv[2] = {{zeit, 0}, {zeit, 0}};
    ASSERT_EQ(::utimes((dl / name).c_str(), tv), 0);
  }
  // other.csv is newer but does not have the name of a download, so the newest of the three that
  // do is chosen.
  EXPECT_EQ(GetPathAndName(), Utf8ToU16((dl / "download (1).csv").string()));
}

TEST_F(Import, PreviewRemembersTheFile) {
  const u16 datei = P("anmeldungen.csv");
  Schreiben(datei, kKopf + Zeile("A", "B", "1990-01-01"));
  const CsvTabelle t = LoadPreview(datei);
  EXPECT_TRUE(t.Fehler.empty());
  // Read back before the two refused files are tried, so this covers the path left by a preview
  // that worked.
  EXPECT_EQ(L_REGIST_GetStringValue(u"anmeldeportal_file", HKEY_CURRENT_USER), datei);
  EXPECT_NE(LoadPreview(P("fehlt.csv")).Fehler.find(u"existiert nicht"), u16::npos);
  EXPECT_NE(LoadPreview(P("")).Fehler.find(u"keine gewöhnliche Datei"), u16::npos);
}
