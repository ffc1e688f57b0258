#include "import/importanmeldeportal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "foundation/shortenname.h"
#include "foundation/sicherschreiben.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/verzeichnisse.h"
#include "register/datastamm.h"
#include "scoring/sortdata.h"

namespace TImportAnmeldeportal {

namespace {

// A text's position is its Spalte value, so the order here must follow that enumeration. The texts
// must be upper case, because headings are upper-cased before they are compared.
constexpr std::u16string_view kSpaltenTexte[ANZ_SPALTEN] = {
    u"COMPETITION NAME",
    u"COMPETITION START DATE",
    u"REGISTRATION COMPETITION CLASSES",
    u"REGISTRATION TEAM",
    u"PILOT FIRST NAME",
    u"PILOT LAST NAME",
    u"PILOT BIRTHDAY",
    u"PILOT IS <18",
    u"PILOT CLUB",
    u"PILOT NAC",
    u"PILOT COUNTRY CODE",
    u"PILOT FREQUENCY 1",
    u"PILOT FREQUENCY 2",
    u"PILOT FREQUENCY 3",
    u"PILOT USES 2.4 GHZ",
    u"THE SELECTED COACH FOR A JUNIOR",
    u"SELECTED CALLER",
    u"PILOT USER FULL NAME",
    u"PILOT IS <23",
    u"PILOT COUNTRY",
};

bool IstLeer(std::u16string_view s) {
  return s.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

u16 Trim(std::u16string_view s) {
  const std::size_t a = s.find_first_not_of(u" \t\r\n");
  if (a == std::u16string_view::npos) return u16();
  const std::size_t b = s.find_last_not_of(u" \t\r\n");
  return u16(s.substr(a, b - a + 1));
}

bool Enthaelt(const u16& Text, std::initializer_list<std::u16string_view> Woerter) {
  return std::any_of(Woerter.begin(), Woerter.end(),
                     [&](std::u16string_view w) { return Text.find(w) != u16::npos; });
}

u16 Datei(const u16& Name) {
  return Name.empty() ? u16(u"Die Datei") : u"Die Datei \"" + Name + u"\"";
}

u16 SpaltenName(Spalte s) {
  return u"„" + u16(kSpaltenTexte[s]) + u"“";
}

// "2026-05-17" (anything after the day is ignored); absent unless year,
// month and day are plausible.
std::optional<DateRec> DatumLesen(const u16& Text) {
  const u16 t = Trim(Text);
  const std::size_t a = t.find(u'-');
  if (a == u16::npos) return std::nullopt;
  const std::size_t b = t.find(u'-', a + 1);
  if (b == u16::npos) return std::nullopt;
  const int jahr = L_STR_CnvStrToInteger(t.substr(0, a));
  const int monat = L_STR_CnvStrToInteger(t.substr(a + 1, b - a - 1));
  const int tag = L_STR_CnvStrToInteger(t.substr(b + 1));
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > 31)
    return std::nullopt;
  return DateRec{static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(monat),
                 static_cast<std::uint16_t>(jahr)};
}

// A text that is no text: NUL characters, or more than a few control
// characters besides tabs and line ends. Told line by line, so that a file
// need not be held for it.
class BinaerPruefung {
public:
  void Zeile(std::u16string_view z) {
    zeichen_ += z.size() + 1;
    for (char16_t c : z) {
      if (c == 0) nul_ = true;
      if ((c < 0x20 && c != u'\t') || c == 0x7F || c == 0xFFFD) ++steuer_;
    }
  }
  bool Binaer() const { return nul_ || (steuer_ > 0 && steuer_ * 50 > zeichen_); }

private:
  std::size_t zeichen_ = 0, steuer_ = 0;
  bool nul_ = false;
};

// Reads table cells by row and column meaning. A missing column, a missing row or a row that is
// too short gives the same static empty text, so callers need no bounds checks. It holds only a
// reference, so the table must outlive it.
class Zelle {
public:
  Zelle(const CsvTabelle& t) : t_(t) {}
  const u16& operator()(std::size_t Zeile, Spalte s) const {
    static const u16 leer;
    const int k = t_.Spalten[s];
    if (k < 0 || Zeile >= t_.Zeilen.size()) return leer;
    const auto& z = t_.Zeilen[Zeile];
    return static_cast<std::size_t>(k) < z.size() ? z[static_cast<std::size_t>(k)] : leer;
  }
  bool Hat(Spalte s) const { return t_.Spalten[s] >= 0; }

private:
  const CsvTabelle& t_;
};

u16 NamensText(const NameType& n) {
  return TDataDefForm::CnvNameTypToNameStr(&n, true);
}

u16 Gross(const u16& s) {
  return L_STR_UpcaseGerman(s);
}

// Words of a helper text or a name, upper case, split at blanks and commas.
std::vector<u16> Woerter(const u16& Text) {
  std::vector<u16> w;
  u16 akt;
  for (char16_t c : Gross(Text)) {
    if (c == u' ' || c == u',' || c == u'\t' || c == u';') {
      if (!akt.empty()) w.push_back(std::move(akt));
      akt.clear();
    } else {
      akt += c;
    }
  }
  if (!akt.empty()) w.push_back(std::move(akt));
  return w;
}

// The words must stand next to each other and in the same order. An empty sequence counts as not
// contained; otherwise a pilot without a first name would fit every helper text.
bool EnthaeltFolge(const std::vector<u16>& Text, const std::vector<u16>& Folge) {
  if (Folge.empty() || Folge.size() > Text.size()) return false;
  return std::search(Text.begin(), Text.end(), Folge.begin(), Folge.end()) != Text.end();
}

bool HelferLeer(const NameType& n) {
  return n.TitelStr.empty() && n.VornameStr.empty() && n.NachnameStr.empty();
}

} // namespace

std::u16string_view SpaltenText(Spalte s) {
  return s >= 0 && s < ANZ_SPALTEN ? kSpaltenTexte[s] : std::u16string_view();
}

char16_t CalcTrennzeichen(std::u16string_view ErsteZeile) {
  // The comma is the starting value and a rival must occur strictly more often, so the comma wins
  // a tie. "A;B;C,D" has two semicolons against one comma and gives the semicolon.
  char16_t beste = u',';
  std::size_t anzahl = 0;
  for (char16_t z : {u',', u';', u':'}) {
    const auto n = static_cast<std::size_t>(std::count(ErsteZeile.begin(), ErsteZeile.end(), z));
    if (n > anzahl) {
      anzahl = n;
      beste = z;
    }
  }
  return beste;
}

u16 EntferneHochkomma(const u16& Feld) {
  u16 f = Trim(Feld);
  if (f.size() > 2 && f.front() == u'"' && f.back() == u'"') f = Trim(f.substr(1, f.size() - 2));
  return f;
}

CsvZerleger::CsvZerleger(char16_t Trennzeichen, std::size_t MaxZeilen)
    : trenn_(Trennzeichen), max_(MaxZeilen) {}

void CsvZerleger::FeldEnde() {
  felder_.push_back(zitiert_ ? Trim(feld_) : EntferneHochkomma(feld_));
  feld_.clear();
  zitiert_ = false;
}

bool CsvZerleger::ZeileFertig() {
  if (tabelle_.size() >= max_) {
    mehr_ = true;
    felder_.clear();
    return false;
  }
  tabelle_.push_back(std::move(felder_));
  felder_.clear();
  return true;
}

bool CsvZerleger::Zeile(std::u16string_view z) {
  if (mehr_) return false;
  if (!inQuotes_ && IstLeer(z)) return true;
  for (std::size_t i = 0; i < z.size(); ++i) {
    const char16_t c = z[i];
    if (inQuotes_) {
      if (c == u'"') {
        if (i + 1 < z.size() && z[i + 1] == u'"') {
          feld_ += u'"';
          ++i;
        } else {
          inQuotes_ = false;
        }
      } else {
        feld_ += c;
      }
    } else if (c == trenn_) {
      FeldEnde();
    } else if (c == u'"' && !zitiert_ && IstLeer(feld_)) {
      feld_.clear();
      zitiert_ = inQuotes_ = true;
    } else {
      feld_ += c;
    }
  }
  if (inQuotes_) {
    feld_ += u'\n';
    return true;
  }
  FeldEnde();
  return ZeileFertig();
}

std::vector<std::vector<u16>> CsvZerleger::Ende(bool* Mehr) {
  if (!mehr_ && (inQuotes_ || !felder_.empty())) {
    // A quote never closed: the rest of the file is its field.
    FeldEnde();
    inQuotes_ = false;
    ZeileFertig();
  }
  if (Mehr) *Mehr = mehr_;
  return std::move(tabelle_);
}

std::vector<std::vector<u16>> CsvZerlegen(const std::vector<u16>& Zeilen, char16_t Trennzeichen,
                                          std::size_t MaxZeilen, bool* Mehr) {
  CsvZerleger z(Trennzeichen, MaxZeilen);
  for (const u16& zeile : Zeilen)
    if (!z.Zeile(zeile)) break;
  return z.Ende(Mehr);
}

// Maps each known column to its position in the heading row, -1 meaning that the file lacks it. A
// heading matches when it contains the known text in any case, so additional characters around it
// do no harm. If several headings match, the last one counts.
SpaltenIdx InitColIdx(const std::vector<u16>& Kopf) {
  SpaltenIdx idx;
  idx.fill(-1);
  for (std::size_t k = 0; k < Kopf.size(); ++k) {
    const u16 text = Gross(Trim(Kopf[k]));
    for (int s = 0; s < ANZ_SPALTEN; ++s)
      if (text.find(kSpaltenTexte[s]) != u16::npos) idx[s] = static_cast<int>(k);
  }
  return idx;
}

namespace {

CsvTabelle KeinSpeicher(const u16& DateiName) {
  CsvTabelle t;
  t.Datei = DateiName;
  t.Spalten.fill(-1);
  t.Fehler = Datei(DateiName) + u" kann nicht gelesen werden: nicht genug Arbeitsspeicher.";
  return t;
}

CsvTabelle VorschauLesen(std::string_view Bytes, const u16& DateiName) {
  CsvTabelle t;
  t.Datei = DateiName;
  t.Spalten.fill(-1);
  t.Vorhanden = true;
  if (Bytes.size() > MAX_DATEI_GROESSE) {
    t.Fehler = Datei(DateiName) + u" ist zu groß für eine Anmeldeliste.";
    return t;
  }
  Wtb::KodierungsErkennung erkennung;
  erkennung.Weiter(Bytes);
  t.Kodierung = erkennung.Ergebnis();
  // Line by line into rows, ending behind the last row taken: a file of
  // nothing but line ends must not be held as millions of empty lines.
  Wtb::ZeilenLeser leser(t.Kodierung, Wtb::SpeicherQuelle(Bytes));
  u16 kopf;
  if (!leser.Naechste(kopf) || IstLeer(kopf)) {
    t.Fehler = Datei(DateiName) + u" enthält keine Spaltenüberschriften.";
    return t;
  }
  BinaerPruefung binaer;
  binaer.Zeile(kopf);
  const bool getrennt = kopf.find_first_of(u",;:") != u16::npos;
  if (getrennt) t.Trennzeichen = CalcTrennzeichen(kopf);
  CsvZerleger zerleger(t.Trennzeichen, static_cast<std::size_t>(MAX_ZEILEN) + 1);
  bool weiter = !getrennt || zerleger.Zeile(kopf);
  for (u16 z; weiter && leser.Naechste(z);) {
    binaer.Zeile(z);
    if (getrennt) weiter = zerleger.Zeile(z);
  }
  if (binaer.Binaer()) {
    t.Fehler = Datei(DateiName) + u" enthält keinen Text und ist keine CSV-Datei.";
    return t;
  }
  if (!getrennt) {
    t.Fehler = Datei(DateiName) +
               u": Trennzeichen nicht erkannt (erwartet Komma, Semikolon oder Doppelpunkt).";
    return t;
  }
  bool mehr = false;
  t.Zeilen = zerleger.Ende(&mehr);
  if (!t.Zeilen.empty()) t.Spalten = InitColIdx(t.Zeilen.front());
  if (mehr)
    t.Fehler = Datei(DateiName) + u" enthält mehr als " + L_STR_CnvIntegerToStr(MAX_ZEILEN) +
               u" Anmeldungen; das Lesen endet dort.";
  return t;
}

} // namespace

CsvTabelle LoadPreviewBytes(std::string_view Bytes, const u16& DateiName) {
  try {
    return VorschauLesen(Bytes, DateiName);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return KeinSpeicher(DateiName);
}

CsvTabelle LoadPreview(const u16& DateiName) {
  int fehler = 0;
  std::optional<std::string> bytes;
  try {
    bytes = L_FILE_ReadRegularFile(DateiName, MAX_DATEI_GROESSE, &fehler);
  } catch (const std::bad_alloc&) {
    return KeinSpeicher(DateiName);
  }
  if (!bytes) {
    CsvTabelle t;
    t.Datei = DateiName;
    t.Spalten.fill(-1);
    if (fehler == ENOENT || fehler == ENOTDIR)
      t.Fehler = Datei(DateiName) + u" existiert nicht.";
    else if (fehler == EFBIG)
      t.Fehler = Datei(DateiName) + u" ist zu groß für eine Anmeldeliste.";
    else if (fehler == EISDIR || fehler == EINVAL)
      t.Fehler = Datei(DateiName) + u" ist keine gewöhnliche Datei.";
    else
      t.Fehler =
          Datei(DateiName) + u" kann nicht gelesen werden: " + SystemFehlerText(fehler) + u".";
    return t;
  }
  if (TVerzeichnisseForm::GetEinstellungenSchreiben())
    L_REGIST_SetStringValue(u16(EINSTELLUNG_DATEI), HKEY_CURRENT_USER, DateiName);
  return LoadPreviewBytes(*bytes, DateiName);
}

// Decides whether the participants alone, or the competition data as well, can be imported, and
// gives the first obstacle as the reason. Participants need both name columns, at least one of the
// four frequency columns, and either the birthday or the "<18" column. The competition needs all
// of that plus start date, name and classes, so an obstacle for the participants blocks both.
ImportMoeglich EnableDisableButtons(const CsvTabelle& Tabelle) {
  ImportMoeglich m;
  const SpaltenIdx& s = Tabelle.Spalten;
  auto hat = [&](Spalte x) { return s[x] >= 0; };
  auto fehlt = [](Spalte x) { return u"Spalte " + SpaltenName(x) + u" fehlt."; };
  if (!Tabelle.Vorhanden || !Tabelle.Fehler.empty())
    m.GrundNurTeilnehmer =
        Tabelle.Fehler.empty() ? Datei(Tabelle.Datei) + u" existiert nicht." : Tabelle.Fehler;
  else if (!hat(SP_VORNAME))
    m.GrundNurTeilnehmer = fehlt(SP_VORNAME);
  else if (!hat(SP_NACHNAME))
    m.GrundNurTeilnehmer = fehlt(SP_NACHNAME);
  else if (!hat(SP_FREQUENZ_1) && !hat(SP_FREQUENZ_2) && !hat(SP_FREQUENZ_3) && !hat(SP_24GHZ))
    m.GrundNurTeilnehmer =
        u"Spalten " + SpaltenName(SP_FREQUENZ_1) + u" und " + SpaltenName(SP_24GHZ) + u" fehlen.";
  else if (!hat(SP_GEBURTSTAG) && !hat(SP_UNTER_18))
    m.GrundNurTeilnehmer = u"Spalten " + SpaltenName(SP_GEBURTSTAG) + u" und " +
                           SpaltenName(SP_UNTER_18) + u" fehlen.";
  m.NurTeilnehmer = m.GrundNurTeilnehmer.empty();
  if (!m.NurTeilnehmer)
    m.GrundMitWettbewerb = m.GrundNurTeilnehmer;
  else
    for (Spalte x : {SP_START_DATUM, SP_WETTBEWERB_NAME, SP_KLASSEN})
      if (!hat(x)) {
        m.GrundMitWettbewerb = fehlt(x);
        break;
      }
  m.MitWettbewerb = m.NurTeilnehmer && m.GrundMitWettbewerb.empty();
  return m;
}

// Converts the text rows into records without touching a competition. Row 0 holds the headings, so
// the data starts at row 1. BezugsJahr is the year against which youth status is judged; a
// readable start date in the first data row replaces it when the competition is imported too.
ImportDaten ImportFileToHeap(const CsvTabelle& Tabelle, bool MitWettbewerb, int BezugsJahr) {
  ImportDaten d;
  const Zelle zelle(Tabelle);
  const std::size_t n = Tabelle.Zeilen.size();
  if (MitWettbewerb && n > 1) {
    d.Wettbewerb.Name = zelle(1, SP_WETTBEWERB_NAME);
    if (auto datum = DatumLesen(zelle(1, SP_START_DATUM))) {
      d.Wettbewerb.MitDatum = true;
      d.Wettbewerb.Datum = *datum;
      BezugsJahr = datum->Year;
    }
    const int jahr = platform::GetClock().Now().Year;
    for (std::size_t r = 1; r < n; ++r) {
      const u16& klasse = zelle(r, SP_KLASSEN);
      // The first row whose class leads to a known rule decides; classes that yield rule number 0
      // are passed over.
      if (TLoadRegelForm::ReplaceRuleByNameWahl(klasse, jahr).Nr != 0) {
        d.Wettbewerb.Klasse = klasse;
        break;
      }
    }
  }
  d.Anmeldungen.reserve(n);
  for (std::size_t r = 1; r < n; ++r) {
    ImportTyp a;
    a.LfdNr = -1;
    a.Name.NachnameStr = zelle(r, SP_NACHNAME);
    a.Name.VornameStr = zelle(r, SP_VORNAME);
    if (a.Name.NachnameStr.empty()) {
      ++d.Ignoriert;
      continue;
    }
    a.Team = zelle(r, SP_TEAM);
    // The club is stored abbreviated, and a later import compares it in the same form, so the same
    // pilot is found again.
    a.Verein = ShortName(zelle(r, SP_VEREIN));
    a.Verband = ShortName(zelle(r, SP_VERBAND));

    const bool unter18 = Enthaelt(Gross(zelle(r, SP_UNTER_18)), {u"JA", u"YES", u"OUI", u"SI"});
    a.Jugendlich = unter18;
    if (zelle.Hat(SP_GEBURTSTAG)) {
      // An unreadable birthday decides nothing; the "<18" column then does.
      if (auto geb = DatumLesen(zelle(r, SP_GEBURTSTAG))) {
        a.GebDatum = *geb;
        // Only the year counts: with 2026 as reference, a pilot born in 2008 is a youth for the
        // whole year (2008 + 18 >= 2026), one born in 2007 is not.
        a.Jugendlich = geb->Year + 18 >= BezugsJahr;
      }
    }

    // Helper slots count from 1 and are filled without gaps, coach before caller, so a caller
    // without a coach takes slot 1.
    int helfer = 1;
    for (Spalte s : {SP_TRAINER, SP_CALLER}) {
      const u16& h = zelle(r, s);
      if (!h.empty()) a.Helfer[helfer++] = h;
    }

    // If the column exists, a cell without a word for "no" means 2.4 GHz, and so does an empty
    // cell. That setting then overrides the three frequency cells below, which are found by
    // counting on from SP_FREQUENZ_1 and so must be neighbours in the enumeration.
    if (zelle.Hat(SP_24GHZ))
      a.GHz24 = !Enthaelt(Gross(zelle(r, SP_24GHZ)), {u"NEIN", u"NO", u"NON", u"NA"});
    for (int k = 1; k <= 3; ++k)
      a.Kanal[k] = a.GHz24 ? u16(u"2.4GHz") : zelle(r, static_cast<Spalte>(SP_FREQUENZ_1 + k - 1));
    a.Land.Nation = zelle(r, SP_LANDESCODE);
    d.Anmeldungen.push_back(std::move(a));
  }
  return d;
}

void ForceWettbDefault(WettbewerbType* WettbewerbPtr, const RegelErsetzer& RegelErsetzen) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  // Name and date are replaced together: a competition that already has a name keeps its date as
  // well.
  if (IstLeer(w.Name)) {
    w.Name = u"noname";
    w.Datum = DateRec{1, 1, 2000};
  }
  if (!w.RegelPtr) {
    if (RegelErsetzen)
      RegelErsetzen(&w, u"Manuelle Auswertung");
    else
      TLoadRegelForm::ReplaceRuleByName(&w, u"Manuelle Auswertung");
  }
}

// Merges the records into the participant and team lists and returns one result per record, at the
// same index. Spalten tells which columns the file really had, so that a missing column can be
// told from an empty cell. Helpers are only cleared here; they are entered in a later pass.
// Bericht may be null.
std::vector<ZeilenErgebnis> CopyImportToTeilnehmerDaten(WettbewerbType* WettbewerbPtr,
                                                        const std::vector<ImportTyp>& Anmeldungen,
                                                        const SpaltenIdx& Spalten,
                                                        ImportBericht* Bericht) {
  std::vector<ZeilenErgebnis> ergebnis(Anmeldungen.size());
  if (!WettbewerbPtr) return ergebnis;
  WettbewerbType& w = *WettbewerbPtr;
  auto hat = [&](Spalte s) { return Spalten[s] >= 0; };
  const bool mitKanal =
      hat(SP_FREQUENZ_1) || hat(SP_FREQUENZ_2) || hat(SP_FREQUENZ_3) || hat(SP_24GHZ);
  const bool mitJugend = hat(SP_GEBURTSTAG) || hat(SP_UNTER_18);
  const bool mitHelfer = hat(SP_TRAINER) || hat(SP_CALLER);

  // Participants and register entries by first and last name, in list order,
  // so that thousands of rows do not each walk the lists.
  auto schluessel = [](const u16& vor, const u16& nach) { return vor + u'\x1f' + nach; };
  std::unordered_map<u16, std::vector<TeilnehmerType*>> teilnehmer;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.EdvNr > 0) teilnehmer[schluessel(t.Name.VornameStr, t.Name.NachnameStr)].push_back(&t);
  std::unordered_map<u16, std::vector<const TeilnehmerType*>> register_;
  for (const TeilnehmerType& e : w.StammDatenRootPtr)
    register_[e.Name.VornameStr + u'\x1f' + e.Name.TitelStr].push_back(&e);

  // New entries continue from the highest numbers in use, so they cannot collide with existing
  // ones.
  int edv = TDataTeilnehmerForm::GetMaxEdvNr(w.TeilnehmerRootPtr);
  int start = TDataTeilnehmerForm::GetMaxStartNr(w.TeilnehmerRootPtr);
  int meldung = TDataTeilnehmerForm::GetMaxMeldungsNr(w.TeilnehmerRootPtr);
  int teamNr = 0;
  std::unordered_map<u16, MannschaftType*> teamNachName; // the first team of a name
  for (MannschaftType& m : w.MannschaftRootPtr) {
    teamNr = std::max(teamNr, m.Nr);
    // emplace leaves an existing entry alone, so of two teams with the same name the first in the
    // list stays the one found.
    teamNachName.emplace(m.Name, &m);
  }

  std::unordered_set<const TeilnehmerType*> gesehen, erzeugt;
  std::unordered_set<u16> teams;

  // The rows run from last to first because new entries go to the front of the list: rows A, B, C
  // are inserted as C, B, A and end up in file order. New numbers are therefore handed out from
  // the last row upwards. If two rows mean the same participant, the earlier row is written last
  // and its values prevail.
  for (std::size_t i = Anmeldungen.size(); i-- > 0;) {
    const ImportTyp& a = Anmeldungen[i];
    const u16 vor = Trim(a.Name.VornameStr), nach = Trim(a.Name.NachnameStr);

    // 1. The participant: same names, same title and club when the row has them.
    TeilnehmerType* p = nullptr;
    // The index creates an empty list for an unknown name, and a participant made below is entered
    // through this same reference. An empty club in the row fits a participant of any club; of
    // several that fit, the first in the list is taken.
    auto& kandidaten = teilnehmer[schluessel(a.Name.VornameStr, a.Name.NachnameStr)];
    for (TeilnehmerType* t : kandidaten)
      if ((a.Name.TitelStr.empty() || t->Name.TitelStr == a.Name.TitelStr) &&
          (a.Verein.empty() || t->Verein == a.Verein)) {
        p = t;
        break;
      }
    const bool neu = !p;
    if (neu) {
      auto t = TDataTeilnehmerForm::TeilnehmerNew();
      t->KanalAktiv = 1;
      t->EdvNr = ++edv;
      t->StartNr = ++start;
      t->MeldgNr = ++meldung;
      for (int d = 1; d <= MAX_DURCHGAENGE; ++d) {
        // Start numbers fill the groups one after another, the same way in every round. If
        // GRUPPEN_GROESSE were 10, start number 10 would get group 1, place 10, and start number
        // 11 group 2, place 1.
        t->Gruppe[d] = (t->StartNr - 1) / GRUPPEN_GROESSE + 1;
        t->Startplatz[d] = (t->StartNr - 1) % GRUPPEN_GROESSE + 1;
      }
      p = w.TeilnehmerRootPtr.push_front(std::move(t));
      // Put at the front as in the participant list, so the candidates stay in list order and a
      // further row for the same pilot finds this entry instead of creating another.
      kandidaten.insert(kandidaten.begin(), p);
    }
    if (neu) erzeugt.insert(p);
    ergebnis[i].Teilnehmer = p;
    // A further row that meets a participant created during this import also counts as new.
    ergebnis[i].Neu = erzeugt.contains(p);
    // The earlier state is saved once, on the first row that meets an existing participant and
    // before any field is written. The insert has to come first in the condition: it marks new
    // participants as seen too, so a second row for them does not save a half-filled state as the
    // earlier one.
    if (gesehen.insert(p).second && !neu) ergebnis[i].Vorher.emplace(*p);

    // 2. The register entry of the pilot.
    const TeilnehmerType* e = nullptr;
    if (auto it = register_.find(a.Name.VornameStr + u'\x1f' + a.Name.TitelStr);
        it != register_.end())
      for (const TeilnehmerType* x : it->second)
        if (x->Name.NachnameStr == a.Name.NachnameStr ||
            a.Name.NachnameStr == x->Name.TitelStr + u" " + x->Name.NachnameStr) {
          e = x;
          break;
        }

    // 3. The data. What the file has no column for stays as it was.
    TeilnehmerType& t = *p;
    t.Name.NachnameStr = nach;
    t.Name.VornameStr = vor;
    if (neu || !a.Name.TitelStr.empty()) t.Name.TitelStr = Trim(a.Name.TitelStr);
    // An empty cell does not erase what is known: the same pilot registered
    // twice, once without club, must stay one participant on the next import.
    if (neu || !a.Verein.empty()) t.Verein = a.Verein;
    if (neu || !a.Land.Nation.empty()) t.Land.Nation = a.Land.Nation;
    if (neu || !a.Verband.empty()) t.Verband = a.Verband;
    // Here the column decides, not the cell: if the file has it, the value is taken over even when
    // it is "no", so a status that has lapsed is removed.
    if (neu || mitJugend) t.Jugendlich = a.Jugendlich;
    if (neu || mitKanal)
      for (int k = 1; k <= 3; ++k)
        t.Kanal[k] = TDataKanalForm::Format24GHzKanalStr(a.Kanal[k]);
    // The register entry only fills gaps in the regional fields. For the birthday the file comes
    // first; if it gives none, the register's date replaces the one stored so far.
    if (e) {
      if (t.Land.Bezirk.empty()) t.Land.Bezirk = e->Land.Bezirk;
      if (t.Land.Bundesland.empty()) t.Land.Bundesland = e->Land.Bundesland;
      if (t.Land.Nation.empty()) t.Land.Nation = e->Land.Nation;
    }
    if (!(a.GebDatum == GEBDATUM_UNBEKANNT))
      t.GebDatum = a.GebDatum;
    else if (e)
      t.GebDatum = e->GebDatum;
    // The helpers come anew from the file when it names them.
    if (mitHelfer)
      for (int k = 1; k <= 3; ++k)
        t.Helfer[k] = NameType{};

    // 4. The team.
    const u16 team = Trim(a.Team);
    if (!team.empty()) {
      // m refers to the map's own entry, so assigning the new team below also makes it known to
      // the remaining rows.
      MannschaftType*& m = teamNachName[team];
      if (!m) {
        auto neuesTeam = TDataMannschaftForm::MannschaftNew();
        neuesTeam->Nr = ++teamNr;
        neuesTeam->Name = team;
        m = w.MannschaftRootPtr.push_front(std::move(neuesTeam));
      }
      // Membership is checked over all places before a free one is looked for; otherwise importing
      // the same file again would give a pilot a second place. The number 0 marks a free place.
      bool mitglied = false;
      for (int k = 1; k <= MAX_MANNSCHAFT; ++k)
        mitglied = mitglied || m->TeilnehmerEdvNr[k] == t.EdvNr;
      for (int k = 1; k <= MAX_MANNSCHAFT && !mitglied; ++k)
        if (m->TeilnehmerEdvNr[k] == 0) {
          m->TeilnehmerEdvNr[k] = t.EdvNr;
          mitglied = true;
        }
      // A full team is reported for each pilot left out, while a team that took its pilots is
      // named only once.
      if (!mitglied && Bericht)
        Bericht->Teams.push_back(team + u": kein freier Platz für " + NamensText(t.Name));
      else if (Bericht && teams.insert(team).second)
        Bericht->Teams.push_back(team);
    }
  }
  return ergebnis;
}

// Matches the free helper texts of the records with participants and stores the name of the best
// match with the pilot. It must run after all rows are merged, because it searches the finished
// participant list. A text that matches nobody, or finds no free slot, goes to the report if there
// is one.
void FillHelfer(WettbewerbType* WettbewerbPtr, const std::vector<ImportTyp>& Anmeldungen,
                ImportBericht* Bericht) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  // Participants by name text and by the last word of their last name;
  // positions keep "the first on equal counts" in list order.
  std::unordered_map<u16, std::vector<TeilnehmerType*>> nachName;
  std::unordered_map<u16, std::vector<std::size_t>> nachWort;
  std::vector<TeilnehmerType*> liste;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    if (t.EdvNr <= 0 || t.Name.NachnameStr.empty()) continue;
    nachName[NamensText(t.Name)].push_back(&t);
    // A match needs the complete last name in the helper text, so looking up its last word misses
    // nobody: "von der Heide" is filed under "HEIDE".
    const std::vector<u16> nw = Woerter(t.Name.NachnameStr);
    if (!nw.empty()) nachWort[nw.back()].push_back(liste.size());
    liste.push_back(&t);
  }
  for (const ImportTyp& a : Anmeldungen) {
    auto it = nachName.find(NamensText(a.Name));
    if (it == nachName.end()) continue;
    for (TeilnehmerType* p : it->second)
      for (int k = 1; k <= 3; ++k) {
        const u16 text = Trim(a.Helfer[k]);
        if (text.empty()) continue;
        const std::vector<u16> woerter = Woerter(text);
        std::vector<std::size_t> kandidaten;
        for (const u16& wort : woerter)
          if (auto x = nachWort.find(wort); x != nachWort.end())
            kandidaten.insert(kandidaten.end(), x->second.begin(), x->second.end());
        // A participant can be found through several words of the text. Sorting the positions
        // removes such repeats and restores list order, which decides between equal matches.
        std::sort(kandidaten.begin(), kandidaten.end());
        kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
        // A helper is named by first and last name; one shared word (two
        // pilots called Peter) names nobody.
        const TeilnehmerType* bester = nullptr;
        std::size_t besteZahl = 0;
        for (std::size_t pos : kandidaten) {
          const TeilnehmerType* q = liste[pos];
          // A pilot cannot be their own helper.
          if (q == p) continue;
          const std::vector<u16> vorname = Woerter(q->Name.VornameStr);
          // First and last name must each occur as an unbroken run of words, but in either order,
          // so "Müller, Peter" fits Peter Müller.
          if (!EnthaeltFolge(woerter, vorname) ||
              !EnthaeltFolge(woerter, Woerter(q->Name.NachnameStr)))
            continue;
          const u16 titel = Gross(Trim(q->Name.TitelStr));
          const u16 vn = Gross(Trim(q->Name.VornameStr));
          const u16 nn = Gross(Trim(q->Name.NachnameStr));
          std::size_t zahl = 0;
          for (const u16& wort : woerter)
            if ((!titel.empty() && wort == titel) || wort == vn || wort == nn ||
                std::find(vorname.begin(), vorname.end(), wort) != vorname.end())
              ++zahl;
          // The candidate that explains more words wins: for "Hans Peter Müller", the pilot Peter
          // Müller scores 2 and Hans Peter Müller scores 3. On equal scores the earlier one stays,
          // because the comparison is strict.
          if (zahl > besteZahl) {
            besteZahl = zahl;
            bester = q;
          }
        }
        const u16 wer = NamensText(p->Name) + u": ";
        if (!bester) {
          if (Bericht) Bericht->HelferNichtGefunden.push_back(wer + text);
          continue;
        }
        bool gespeichert = false;
        for (int s = 1; s <= 3 && !gespeichert; ++s)
          gespeichert = p->Helfer[s] == bester->Name;
        if (gespeichert) continue; // coach and caller may be the same person
        for (int s = 1; s <= 3 && !gespeichert; ++s)
          if (HelferLeer(p->Helfer[s])) {
            p->Helfer[s] = bester->Name;
            gespeichert = true;
          }
        if (Bericht)
          (gespeichert ? Bericht->HelferGespeichert : Bericht->HelferNichtGefunden)
              .push_back(wer + (gespeichert ? NamensText(bester->Name)
                                            : text + u" (kein freier Helferplatz)"));
      }
  }
}

namespace {

// The settings a rule change can bring, with the names the report gives them.
std::vector<std::pair<u16, u16>> Einstellungen(const WettbewerbType& w) {
  auto zahl = [](double x) { return L_STR_RealToStr(x, 1, 20, 0, 3); };
  std::vector<std::pair<u16, u16>> e = {
      {u"Regel", w.RegelPtr ? w.RegelPtr->Name : u16()},
      {u"Vorrunden", L_STR_CnvIntegerToStr(w.AnzVorrunden)},
      {u"Fly-Off-Durchgänge", L_STR_CnvIntegerToStr(w.AnzSeniorenFlyOff)},
      {u"Durchgänge", L_STR_CnvIntegerToStr(w.AnzDurchgaenge)},
      {u"Gewertete Durchgänge", L_STR_CnvIntegerToStr(w.AnzGewDurchgaenge)},
      {u"Streicher ab Durchgang", L_STR_CnvIntegerToStr(w.StreicherAbDurchg)},
      {u"Teilnehmer je Gruppe", L_STR_CnvIntegerToStr(w.AnzTeilnGruppe)},
      {u"Teilnehmer im Fly-Off", L_STR_CnvIntegerToStr(w.AnzTeilnInEndRunde)},
      {u"Jugendliche im Fly-Off", L_STR_CnvIntegerToStr(w.AnzJugInEndRunde)},
      {u"Punktrichter", L_STR_CnvIntegerToStr(w.AnzPunktrichter)},
      {u"Gruppenstart", w.Gruppenstart ? u16(u"ja") : u16(u"nein")},
  };
  for (int k = 1; k <= 16; ++k)
    e.push_back({u"Parameter " + L_STR_CnvIntegerToStr(k), zahl(w.Parameter[k])});
  return e;
}

} // namespace

ImportBericht Import(WettbewerbType* WettbewerbPtr, const CsvTabelle& Tabelle, bool MitWettbewerb,
                     const RegelErsetzer& RegelErsetzen) {
  ImportBericht b;
  if (!WettbewerbPtr) {
    b.Fehler = u"Kein Wettbewerb geöffnet.";
    return b;
  }
  const ImportMoeglich m = EnableDisableButtons(Tabelle);
  if (MitWettbewerb ? !m.MitWettbewerb : !m.NurTeilnehmer) {
    b.Fehler = MitWettbewerb ? m.GrundMitWettbewerb : m.GrundNurTeilnehmer;
    return b;
  }
  WettbewerbType& w = *WettbewerbPtr;
  // Everything is read before anything changes.
  const ImportDaten d = ImportFileToHeap(Tabelle, MitWettbewerb, platform::GetClock().Now().Year);
  b.Ignoriert = d.Ignoriert;
  const u16 regelVorher = w.RegelPtr ? w.RegelPtr->Name : u16();

  if (MitWettbewerb) {
    if (!IstLeer(d.Wettbewerb.Name)) w.Name = d.Wettbewerb.Name;
    if (d.Wettbewerb.MitDatum) {
      w.Datum = d.Wettbewerb.Datum;
      // The proposed file must not be another competition's: saving would
      // overwrite it without asking.
      if (w.WettbewerbFileNamen[0].empty()) {
        const u16 vorschlag = TVerzeichnisseForm::GetMyDocumentsPath(&w);
        if (!L_FILE_Exist(vorschlag)) b.DateiName = TVerzeichnisseForm::GetPath(&w, 0);
      }
    }
    // The rule the file names, when the competition has it already, is kept
    // as it is: taking it anew would set the rounds, fly-offs and drop scores
    // the director chose back to the rule's defaults, which the file does not
    // carry. A rule change brings the new rule's settings, and the report
    // names each one that changed.
    if (!d.Wettbewerb.Klasse.empty()) {
      const TLoadRegelForm::RegelWahl wahl = TLoadRegelForm::ReplaceRuleByNameWahl(
          d.Wettbewerb.Klasse, platform::GetClock().Now().Year);
      const bool gleich =
          wahl.Nr != 0 && w.RegelPtr &&
          RegelListe()[static_cast<std::size_t>(wahl.Nr - 1)].Name == w.RegelPtr->Name;
      if (!gleich) {
        const auto vorher = Einstellungen(w);
        if (RegelErsetzen)
          RegelErsetzen(&w, d.Wettbewerb.Klasse);
        else
          TLoadRegelForm::ReplaceRuleByName(&w, d.Wettbewerb.Klasse);
        const auto nachher = Einstellungen(w);
        for (std::size_t i = 0; i < vorher.size() && i < nachher.size(); ++i)
          if (vorher[i].second != nachher[i].second)
            b.Einstellungen.push_back(nachher[i].first + u": " + vorher[i].second + u" → " +
                                      nachher[i].second);
      }
    }
  } else {
    ForceWettbDefault(&w, RegelErsetzen);
  }

  const std::vector<ZeilenErgebnis> zeilen =
      CopyImportToTeilnehmerDaten(&w, d.Anmeldungen, Tabelle.Spalten, &b);
  FillHelfer(&w, d.Anmeldungen, &b);

  // Sorted into the three kinds once the helpers are in as well, in file order.
  std::unordered_map<const TeilnehmerType*, const TeilnehmerStand*> vorher;
  for (const ZeilenErgebnis& z : zeilen)
    if (z.Vorher) vorher[z.Teilnehmer] = &*z.Vorher;
  std::unordered_set<const TeilnehmerType*> berichtet;
  for (const ZeilenErgebnis& z : zeilen) {
    if (!z.Teilnehmer || !berichtet.insert(z.Teilnehmer).second) continue;
    const u16 name = NamensText(z.Teilnehmer->Name);
    if (z.Neu)
      b.Neu.push_back(name);
    else if (*vorher.at(z.Teilnehmer) == TeilnehmerStand(*z.Teilnehmer))
      b.Unveraendert.push_back(name);
    else
      b.Aktualisiert.push_back(name);
  }

  TDataKanalForm::CheckDoppelBelegung(&w);
  SetWettbewerbModified(&w);
  DataStamm::MarkTeilnehmerInStammDaten(&w);
  TSortDataForm::SortAll(&w);
  b.Regel = w.RegelPtr ? w.RegelPtr->Name : u16();
  b.RegelGewechselt = b.Regel != regelVorher;
  b.Ausgefuehrt = true;
  return b;
}

// Suggests the file to import: the most recently changed one in the download folder whose name
// starts with "download" and ends with ".csv", in any case, such as "Download (1).CSV". If there
// is none or the folder cannot be read, the result is the plain name "download.csv" in that
// folder. The folder text is joined directly with the name, so it must bring its own separator.
u16 GetPathAndName() {
  const u16 ordner = TVerzeichnisseForm::GetDownloadPath();
  u16 beste;
  std::filesystem::file_time_type besteZeit{};
  std::error_code ec;
  if (!ordner.empty())
    for (std::filesystem::directory_iterator it(U16ToUtf8(ordner), ec), ende; !ec && it != ende;
         it.increment(ec)) {
      const u16 name = Utf8ToU16(it->path().filename().string());
      u16 klein = name;
      for (char16_t& c : klein)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      if (!klein.starts_with(u"download") || !klein.ends_with(u".csv")) continue;
      // A separate error code lets one unreadable entry be skipped, whereas an error in ec ends
      // the whole search.
      std::error_code e2;
      if (!it->is_regular_file(e2)) continue;
      const auto zeit = it->last_write_time(e2);
      if (e2) continue;
      // The first match is taken whatever its time, since a file time may lie before the default
      // value of besteZeit.
      if (beste.empty() || zeit > besteZeit) {
        beste = ordner + name;
        besteZeit = zeit;
      }
    }
  return beste.empty() ? ordner + u"download.csv" : beste;
}

} // namespace TImportAnmeldeportal
