/*
 * Writes a competition to lines, turns them into file bytes, reads these back and compares the
 * result with what went in. Zeilen does the first step and Laden the next two; the vector of lines
 * between them lets a test look at the written text or hand the reader lines of its own. The
 * format number given to Zeilen decides how much survives, as formats 1 and 2 drop what they have
 * no place for. Computed results are written but do not come back.
 */
#include "beispiel.h"
#include "testumgebung.h"

#include "foundation/codec.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wtbzeilen.h"

#include <regex>

namespace {

using testumgebung::Umgebung;
namespace fs = std::filesystem;

std::vector<u16> Zeilen(WettbewerbType& w, int format) {
  return SaveWettbewerbForm().WettbewerbZeilen(&w, format);
}

// Uses EXPECT_TRUE because the fatal assertions of GoogleTest need a function returning void. A
// refused text is thus reported with its reason, but the null pointer still reaches the caller.
std::unique_ptr<WettbewerbType> Laden(const std::vector<u16>& zeilen) {
  u16 fehler;
  auto w = TLoadWettbewerbForm::WettbewerbTextLoad(Wtb::DateiBytes(zeilen), u"", &fehler);
  EXPECT_TRUE(w) << U16ToUtf8(fehler);
  return w;
}

// Gives the list positions, so that two competitions can be compared pilot by pilot. The pointers
// lead into w, which must outlive them.
std::vector<const TeilnehmerType*> Teilnehmer(const WettbewerbType& w) {
  std::vector<const TeilnehmerType*> v;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    v.push_back(&t);
  return v;
}

class Rundreise : public Umgebung {};

} // namespace

TEST_F(Rundreise, CurrentFormatKeepsEverything) {
  auto w = beispiel::Wettbewerb(Standard());
  const std::vector<u16> zeilen = Zeilen(*w, 3);

  // Every line after the header starts with a key field of 15 characters.
  EXPECT_EQ(zeilen[0], u"KAVELDO Wettbewerbsdaten - Format 3.0");
  // std::regex has traits for char and wchar_t but not for char16_t, hence the copy into a wide
  // string. The blanks are optional because a key may fill the field: HTML_EXPORT_ML: is exactly
  // 15 characters long.
  const std::wregex feld(L"^[A-Z0-9_\u00C4]+:\\s*$");
  for (std::size_t i = 1; i < zeilen.size(); ++i) {
    const std::wstring kopf(zeilen[i].begin(), zeilen[i].begin() + 15);
    EXPECT_TRUE(std::regex_match(kopf, feld)) << U16ToUtf8(zeilen[i]);
  }

  auto r1 = Laden(zeilen);
  ASSERT_TRUE(r1);
  EXPECT_FALSE(r1->modified);
  EXPECT_TRUE(r1->saved);
  EXPECT_TRUE(r1->CalcWertung);
  EXPECT_EQ(r1->FileFormatNr, 3);

  // Settings come back as they were.
  WettbewerbEinstellungen a = *w, b = *r1;
  a.CalcWertung = b.CalcWertung = false;
  EXPECT_EQ(b.Name, a.Name);
  EXPECT_EQ(b.Datum, a.Datum);
  EXPECT_EQ(b.Parameter, a.Parameter);
  EXPECT_EQ(b.Sortierung, a.Sortierung);
  EXPECT_EQ(b.DurchgangAlias, a.DurchgangAlias);
  EXPECT_EQ(b.PunktRichterName, a.PunktRichterName);
  EXPECT_EQ(b.WettbewerbImportFileName, a.WettbewerbImportFileName);
  // Entry 0 is left out: it holds the competition's own file, which comes from the path it is
  // opened by, and Laden has none to give.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(b.WettbewerbFileNamen[i], a.WettbewerbFileNamen[i]);
  EXPECT_EQ(b.Organisationsleiter, a.Organisationsleiter);
  EXPECT_EQ(b.Wettbewerbsleiter, a.Wettbewerbsleiter);
  EXPECT_EQ(b.WinState, WinStateType::wsMaximized);
  EXPECT_EQ(b.KanWinAktiv, 1);
  EXPECT_EQ(b.Status, 70);
  EXPECT_EQ(b.Warnstufe, 2);
  EXPECT_EQ(b.ImportIndexStr, a.ImportIndexStr);
  EXPECT_TRUE(b.WettbewerbParFileEnbl && b.BackUpHistory && b.BonusTeilnehmer);
  ASSERT_TRUE(r1->RegelPtr);
  EXPECT_EQ(r1->RegelPtr->Name, w->RegelPtr->Name);
  EXPECT_EQ(r1->RegelPtr->EdvNr, 11);

  // Participants in their order, with every stored field.
  const auto vor = Teilnehmer(*w), nach = Teilnehmer(*r1);
  ASSERT_EQ(nach.size(), vor.size());
  for (std::size_t i = 0; i < vor.size(); ++i) {
    const TeilnehmerType& x = *vor[i];
    const TeilnehmerType& y = *nach[i];
    EXPECT_EQ(y.EdvNr, x.EdvNr);
    EXPECT_EQ(y.Name, x.Name);
    EXPECT_EQ(y.Verein, x.Verein);
    EXPECT_EQ(y.Land, x.Land);
    EXPECT_EQ(y.Kanal, x.Kanal);
    EXPECT_EQ(y.KanalAktiv, x.KanalAktiv);
    EXPECT_EQ(y.Jugendlich, x.Jugendlich);
    EXPECT_EQ(y.Gruppe, x.Gruppe);
    EXPECT_EQ(y.Startplatz, x.Startplatz);
    EXPECT_EQ(y.StartplatzRefly, x.StartplatzRefly);
    EXPECT_EQ(y.ReflyDurchg, x.ReflyDurchg);
    EXPECT_EQ(y.StartPlatzFlyOffManu, x.StartPlatzFlyOffManu);
    EXPECT_EQ(y.Helfer, x.Helfer);
    EXPECT_EQ(y.Modell, x.Modell);
    EXPECT_EQ(y.Verband, x.Verband);
    // Results are written for other readers only.
    EXPECT_EQ(y.Punkte, 0);
  }
  EXPECT_EQ(r1->MannschaftRootPtr.front()->TeilnehmerEdvNr[3], 0);

  // Written again, the text is the same - all but the results, which are
  // computed, not read.
  auto r2 = Laden(Zeilen(*r1, 3));
  ASSERT_TRUE(r2);
  // Takes a copy, so zeilen stays whole for the search below. The points are lost in the first
  // load, so the ERGEBNIS lines cannot agree; the other lines must match in text and order after
  // two round trips.
  auto ohneErgebnis = [](std::vector<u16> v) {
    std::erase_if(v, [](const u16& z) { return z.starts_with(u"ERGEBNIS:"); });
    return v;
  };
  EXPECT_EQ(ohneErgebnis(Zeilen(*r2, 3)), ohneErgebnis(zeilen));
  EXPECT_NE(std::find(zeilen.begin(), zeilen.end(),
                      u"ERGEBNIS:      '1','1234.5678','0','0','0','1','0','0','0','0','99.5'"),
            zeilen.end());
}

TEST_F(Rundreise, OlderFormatsKeepOnlyWhatTheyCanHold) {
  auto w = beispiel::Wettbewerb(Standard());
  const WettbewerbEinstellungen neu;
  for (int format : {2, 1}) {
    SCOPED_TRACE(format);
    const std::vector<u16> zeilen = Zeilen(*w, format);
    EXPECT_EQ(zeilen[0], u"KAVELDO Wettbewerbsdaten - Format " + Wtb::IntText(format) + u".0");
    // Umlauts travel in their DOS form, the key with the umlaut too.
    const std::string bytes = Wtb::DateiBytes(zeilen);
    EXPECT_NE(bytes.find("DURCHG\x8ENGE:    9\r\n"), std::string::npos);
    // \x81 is ü and \x99 is Ö in the DOS character set. Surname, first name and title share one
    // field here, and the reader has to take them apart again, as the check of the name further
    // down shows.
    EXPECT_NE(bytes.find("'M\x81ller J\x81rgen Dr.','MFC \x99hringen'"), std::string::npos);

    auto r = Laden(zeilen);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FileFormatNr, format);
    EXPECT_EQ(r->Name, w->Name);
    EXPECT_EQ(r->Datum, w->Datum);
    // Only the class travels; the catalogue supplies an edition of it.
    EXPECT_TRUE(r->RegelPtr->Name.starts_with(u"F5J (B-Mod "));
    EXPECT_EQ(r->RegelPtr->EdvNr, 11);
    EXPECT_EQ(r->AnzDurchgaenge, 9);
    EXPECT_EQ(r->Parameter, w->Parameter);
    EXPECT_EQ(r->Organisationsleiter, w->Organisationsleiter);
    EXPECT_FALSE(r->Gruppenstart);
    EXPECT_EQ(r->StreicherAbDurchg, 4);
    // Only the current format keeps these; the status list is not read back.
    EXPECT_EQ(r->Status, 0);
    EXPECT_EQ(r->Warnstufe, 0);
    EXPECT_EQ(r->WinPosWidth, neu.WinPosWidth);
    EXPECT_EQ(r->WinState, WinStateType::wsNormal);
    EXPECT_EQ(r->Sortierung, neu.Sortierung);
    EXPECT_EQ(r->DurchgangAlias, neu.DurchgangAlias);
    EXPECT_EQ(r->AnzNachkomma, neu.AnzNachkomma);
    EXPECT_EQ(r->VorrundenPromille, neu.VorrundenPromille);
    EXPECT_EQ(r->WettbewerbFileNamen[1], u"");
    EXPECT_FALSE(r->WettbewerbParFileEnbl);
    EXPECT_EQ(r->WettbewerbImportFileName[2], u"");

    const TeilnehmerType* mueller = TDataTeilnehmerForm::GetPtr(r->TeilnehmerRootPtr, 1, false);
    ASSERT_TRUE(mueller);
    EXPECT_EQ(mueller->Name, (NameType{u"Dr.", u"Jürgen", u"Müller"}));
    EXPECT_EQ(mueller->Verein, u"MFC Öhringen");
    EXPECT_EQ(mueller->Kanal[1], u"35,030");
    const TeilnehmerType* quelle = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 1, false);
    // Both older formats keep the first ten groups. Beyond that they differ: in format 1 round 30
    // reads as group 1 and the third channel as 35,030, like the first.
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(mueller->Gruppe[i], quelle->Gruppe[i]);
    EXPECT_EQ(mueller->Startplatz[1], 1);
    EXPECT_EQ(mueller->ReflyDurchg[1], ReflyDurchgType{});
    if (format == 2) {
      EXPECT_EQ(mueller->Gruppe[30], quelle->Gruppe[30]);
      EXPECT_EQ(mueller->Kanal[3], u"40,665");
      EXPECT_EQ(mueller->Helfer[3], (NameType{u"Ing.", u"Rita", u"Groß"}));
      EXPECT_EQ(mueller->Modell[1], u"Fläche 4,2 m");
    } else {
      EXPECT_EQ(mueller->Gruppe[30], 1);
      EXPECT_EQ(mueller->Kanal[3], u"35,030");
      EXPECT_EQ(mueller->Helfer[3], NameType{});
      EXPECT_EQ(mueller->Modell[1], u"");
    }

    // Every refly record becomes refly group 1 without its flag.
    const WertungType* refly = TDataWertungForm::GetPtr(r->WertungRootPtr, 3, 3, -1, false);
    // The -1 in the lookup does not name a refly order: the record it finds has order 1.
    ASSERT_TRUE(refly);
    EXPECT_EQ(refly->ReflyOrder, 1);
    refly = TDataWertungForm::GetPtr(r->WertungRootPtr, 3, 2, -1, false);
    ASSERT_TRUE(refly);
    EXPECT_EQ(refly->ReflyOrder, 1);
    EXPECT_FALSE(refly->ReflyVerursacher);
    EXPECT_EQ(refly->WertungDurchg[1], -1);
    EXPECT_EQ(r->MannschaftRootPtr.front()->TeilnehmerEdvNr[2], 3);
  }
}

TEST_F(Rundreise, ScoreRecordsWrittenAndFlagsReadBack) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  beispiel::Pilot(*w, 5, u"Berg", u"Tom", u"");
  // Round 1 holds 0.000000001, which counts as nothing, and round 2 has a flag but no value, so
  // neither regular record comes back. In round 4, 0.00000002 is large enough to be kept, and
  // refly order 3 stays although it has no value.
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 5, 0, true)->WertungPunktr[2] = 0.000000001;
  TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 5, 0, true)->ReflyVerursacher = true;
  TDataWertungForm::GetPtr(w->WertungRootPtr, 4, 5, 0, true)->WertungDurchg[6] = 0.00000002;
  WertungType* v = TDataWertungForm::GetPtr(w->WertungRootPtr, 4, 5, 3, true);
  v->ReflyVerursacher = true;
  auto r = Laden(Zeilen(*w, 3));
  ASSERT_TRUE(r);
  // Values within the tolerance of 0 hold nothing; a refly record is kept anyway.
  EXPECT_FALSE(TDataWertungForm::GetPtr(r->WertungRootPtr, 1, 5, -1, false));
  EXPECT_FALSE(TDataWertungForm::GetPtr(r->WertungRootPtr, 2, 5, -1, false));
  EXPECT_TRUE(TDataWertungForm::GetPtr(r->WertungRootPtr, 4, 5, 0, false));
  const WertungType* x = TDataWertungForm::GetPtr(r->WertungRootPtr, 4, 5, 3, false);
  ASSERT_TRUE(x);
  EXPECT_TRUE(x->ReflyVerursacher);

  // A flagged regular record is written "-0" and comes back without its flag.
  w->WertungRootPtr.clear();
  WertungType* n = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 5, 0, true);
  n->ReflyVerursacher = true;
  n->WertungDurchg[1] = 1;
  // The flag travels as a minus sign before the refly order. That works from 1 upwards, but -0
  // read as a number is 0 and the sign is gone.
  const std::vector<u16> z = Zeilen(*w, 3);
  EXPECT_NE(
      std::find_if(z.begin(), z.end(),
                   [](const u16& s) { return s.starts_with(u"WERTUNG:       '2','5','-0','1'"); }),
      z.end());
  // Laden returns a temporary that owns the record. It lives to the end of this expression, so the
  // pointer may be used here but not kept.
  EXPECT_FALSE(
      TDataWertungForm::GetPtr(Laden(z)->WertungRootPtr, 2, 5, 0, false)->ReflyVerursacher);
}

TEST_F(Rundreise, JudgesMoveUpToCloseGaps) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // A PUNKTRNAME line has no slot number, so the reader fills the slots from 1 upwards: names from
  // 1, 3 and 10 arrive in 1, 2 and 3.
  w->PunktRichterName[1] = {u"", u"Ina", u"Alt"};
  w->PunktRichterName[3] = {u"", u"Udo", u"Drei"};
  w->PunktRichterName[10] = {u"Dr.", u"", u""}; // only a title: still written
  auto r = Laden(Zeilen(*w, 3));
  EXPECT_EQ(r->PunktRichterName[1].NachnameStr, u"Alt");
  EXPECT_EQ(r->PunktRichterName[2].NachnameStr, u"Drei");
  EXPECT_EQ(r->PunktRichterName[3].TitelStr, u"Dr.");
  // With all ten slots named, a further judge line finds no place.
  std::vector<u16> z{u"KAVELDO Wettbewerbsdaten - Format 3.0"};
  // R0 goes to slot 1 and R9 to slot 10; R10 comes too late and must not overwrite R9.
  for (int i = 0; i < 11; ++i)
    z.push_back(u"PUNKTRNAME:    'R" + Wtb::IntText(i) + u"','',''");
  r = Laden(z);
  EXPECT_EQ(r->PunktRichterName[10].NachnameStr, u"R9");
}

TEST_F(Rundreise, PathsInTheStandardFolderFollowTheUser) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->WettbewerbFileNamen[1] = Standard() + u"a/ergebnis.html";
  // Found without regard to letter case, and only the folder is replaced.
  u16 anders = Standard();
  for (char16_t& c : anders)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  w->WettbewerbFileNamen[2] = anders + u"Meldung.html";
  w->WettbewerbParFileName = u"/fremd/cup.wtb";
  const std::vector<u16> z = Zeilen(*w, 3);
  // The placeholder stands for the folder together with its closing separator, so the rest of the
  // path follows it directly. A path outside the folder, like the one in PARALLEL_SAVE, is written
  // unchanged.
  EXPECT_NE(std::find(z.begin(), z.end(), u"HTML_EXPORT:   '<<STDPATH>>a/ergebnis.html'"), z.end());
  EXPECT_NE(std::find(z.begin(), z.end(), u"HTML_EXPORT_ML:'<<STDPATH>>Meldung.html'"), z.end());
  EXPECT_NE(std::find(z.begin(), z.end(), u"PARALLEL_SAVE: '/fremd/cup.wtb','f','f'"), z.end());

  // Another user's documents folder.
  platform::SetDesktop(std::make_unique<testumgebung::OrdnerDesktop>(root_ / "anderer"));
  fs::create_directories(root_ / "anderer" / "home" / "Dokumente");
  // z was written with the first user's folder and is read after the desktop has been exchanged,
  // so the placeholder now resolves to the other folder.
  auto r = Laden(z);
  const u16 neu = Utf8ToU16((root_ / "anderer" / "home" / "Dokumente" / "Aviscor").string());
  EXPECT_EQ(r->WettbewerbFileNamen[1], neu + u"/a/ergebnis.html");
  EXPECT_EQ(r->WettbewerbFileNamen[2], neu + u"/Meldung.html");
  EXPECT_EQ(r->WettbewerbParFileName, u"/fremd/cup.wtb");
}

TEST_F(Rundreise, SavingAndOpeningKeepsEveryListInItsOrder) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // An order of the user's making, neither by number nor by name.
  for (int edv : {4, 1, 3, 2})
    beispiel::Pilot(*w, edv, u"Gleich" + Wtb::IntText(edv), u"", u"");
  for (int nr : {1, 3, 2})
    testsupport::NeueMannschaft(*w, nr, {}, u"Team " + Wtb::IntText(nr));
  for (int edv : {2, 4, 1})
    TDataWertungForm::GetPtr(w->WertungRootPtr, 1, edv, 0, true)->WertungDurchg[1] = 100;
  // Order 1 is what the older formats make of a refly record, so this one compares equal in
  // formats 1 and 2 as well.
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 3, 1, true)->WertungDurchg[1] = 50;

  // Packs three lists into one vector: pilots as positive numbers, teams as negative ones, scores
  // as 1000 times the pilot plus the refly order, so pilot 3 with refly 1 gives 3001.
  auto folge = [](const WettbewerbType& x) {
    std::vector<int> v;
    for (const TeilnehmerType& t : x.TeilnehmerRootPtr)
      v.push_back(t.EdvNr);
    for (const MannschaftType& m : x.MannschaftRootPtr)
      v.push_back(-m.Nr);
    for (const WertungType& r : x.WertungRootPtr)
      v.push_back(1000 * r.EdvNr + r.ReflyOrder);
    return v;
  };
  std::unique_ptr<WettbewerbType> r = Laden(Zeilen(*w, 3));
  // Each pass compares first and loads after, so three generations are checked. The reader puts
  // each new participant at the front; unless the writer went from last to first, the order would
  // turn round with every save.
  for (int runde = 0; runde < 3; ++runde) {
    EXPECT_EQ(folge(*r), folge(*w)) << runde;
    r = Laden(Zeilen(*r, 3));
  }
  for (int format : {1, 2}) {
    r = Laden(Zeilen(*w, format));
    EXPECT_EQ(folge(*r), folge(*w)) << format;
  }

  // Files of earlier versions, written first to last, still read as they did.
  r = Laden({u"KAVELDO Wettbewerbsdaten - Format 3.0", u"TEILNEHMER:    '1','A','',''",
             u"TEILNEHMER:    '2','B','',''"});
  EXPECT_EQ(folge(*r), (std::vector<int>{2, 1}));
}
