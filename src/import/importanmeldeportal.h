#pragma once

// Import of the registrations an online registration portal exports as a CSV
// file with named columns: optionally the competition's name, date and class,
// always the participants with club, association, nation, youth, birth date,
// frequencies, team and helpers. Participants already present are updated,
// new ones get the next free numbers and a provisional group. Everything is
// read and checked before the competition is touched.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/l_calend.h"
#include "foundation/l_str.h"
#include "model/teilnehmer.h"
#include "persistence/wtbzeilen.h"

struct WettbewerbType;

namespace TImportAnmeldeportal {

// Data rows a file may hold; reading stops behind them.
inline constexpr int MAX_ZEILEN = 5000;
// Larger files are no registration lists.
inline constexpr std::size_t MAX_DATEI_GROESSE = 32u * 1024u * 1024u;
// The settings value remembering the file used last.
inline constexpr std::u16string_view EINSTELLUNG_DATEI = u"anmeldeportal_file";
// Participants per provisional group of a new participant.
inline constexpr int GRUPPEN_GROESSE = 8;

// One imported registration; InitDefaultImportPtr's values.
struct ImportTyp {
  NameType Name;
  u16 Verein;
  u16 Team;
  Feld<u16, 1, 3> Helfer;
  Feld<u16, 1, 3> Kanal;
  bool GHz24 = true;
  DateRec GebDatum{1, 1, 1900}; // 1.1.1900: unknown
  u16 Email, Strasse, PLZ, Ort;
  LandType Land;
  u16 Telefon, bezahlt, Bemerkung;
  u16 Verband;
  u16 Country;
  bool Jugendlich = false;
  int LfdNr = 0;
};
inline constexpr DateRec GEBDATUM_UNBEKANNT{1, 1, 1900};

// The recognised columns.
enum Spalte {
  SP_WETTBEWERB_NAME,
  SP_START_DATUM,
  SP_KLASSEN,
  SP_TEAM,
  SP_VORNAME,
  SP_NACHNAME,
  SP_GEBURTSTAG,
  SP_UNTER_18,
  SP_VEREIN,
  SP_VERBAND,
  SP_LANDESCODE,
  SP_FREQUENZ_1,
  SP_FREQUENZ_2,
  SP_FREQUENZ_3,
  SP_24GHZ,
  SP_TRAINER,
  SP_CALLER,
  SP_VOLLER_NAME, // recognised, not used
  SP_UNTER_23,    // recognised, not used
  SP_LAND,        // recognised, not used
  ANZ_SPALTEN
};
// The heading text of a column (what a heading must contain, upper case).
std::u16string_view SpaltenText(Spalte s);

// Column of the table per recognised column; -1 when the file has none.
using SpaltenIdx = std::array<int, ANZ_SPALTEN>;

// The file as the preview shows it.
struct CsvTabelle {
  u16 Datei;
  bool Vorhanden = false; // the file exists and could be read
  Wtb::Kodierung Kodierung = Wtb::Kodierung::Cp1252;
  char16_t Trennzeichen = u',';
  std::vector<std::vector<u16>> Zeilen; // row 0 is the heading row
  SpaltenIdx Spalten{};
  // Why the file cannot be imported at all (not readable, no text, no
  // separator, too many rows); empty when it can be looked at.
  u16 Fehler;
};

// The separator from the first line: the most frequent of ",", ";" and ":"
// (the earlier on equal counts), "," when none occurs.
char16_t CalcTrennzeichen(std::u16string_view ErsteZeile);
// A field trimmed and, when longer than two characters and enclosed in
// double quotes, without them and trimmed again.
u16 EntferneHochkomma(const u16& Feld);
// Splits decoded text into rows of fields at the separator. Double quotes
// follow RFC 4180: a quoted field may hold separators and line breaks, a
// doubled quote stands for one. Stops after MaxZeilen rows; *Mehr (when
// given) tells whether more followed.
std::vector<std::vector<u16>> CsvZerlegen(const std::vector<u16>& Zeilen, char16_t Trennzeichen,
                                          std::size_t MaxZeilen, bool* Mehr = nullptr);
// The same line by line, for files: Zeile takes the next line and is false
// once more than MaxZeilen rows began (nothing more is taken); Ende gives
// the rows.
class CsvZerleger {
public:
  CsvZerleger(char16_t Trennzeichen, std::size_t MaxZeilen);
  bool Zeile(std::u16string_view Zeile);
  std::vector<std::vector<u16>> Ende(bool* Mehr = nullptr);

private:
  void FeldEnde();
  bool ZeileFertig();

  char16_t trenn_;
  std::size_t max_;
  std::vector<std::vector<u16>> tabelle_;
  std::vector<u16> felder_;
  u16 feld_;
  bool zitiert_ = false;  // the field began with a quote
  bool inQuotes_ = false; // between its quotes
  bool mehr_ = false;
};
// The recognised columns of a heading row: every column is looked at, and a
// later one overrides an earlier one for the same text.
SpaltenIdx InitColIdx(const std::vector<u16>& Kopf);

// Reads a file into the preview table; never throws, whatever the bytes.
CsvTabelle LoadPreviewBytes(std::string_view Bytes, const u16& Datei = u16());
// The same from a file. When it exists its name becomes the settings value
// "anmeldeportal_file" (unless the program writes no settings).
CsvTabelle LoadPreview(const u16& Datei);

// Which imports a table allows, and why not, in German.
struct ImportMoeglich {
  bool NurTeilnehmer = false;
  bool MitWettbewerb = false;
  u16 GrundNurTeilnehmer;
  u16 GrundMitWettbewerb;
};
ImportMoeglich EnableDisableButtons(const CsvTabelle& Tabelle);

// The competition data found in a table (first data row; rule from the first
// row whose class names a known rule).
struct WettbewerbsDaten {
  u16 Name;
  bool MitDatum = false;
  DateRec Datum;
  u16 Klasse; // the class text that chose the rule; empty when none did
};

// The registrations of a table in file order, and the competition data.
struct ImportDaten {
  std::vector<ImportTyp> Anmeldungen;
  WettbewerbsDaten Wettbewerb;
  int Ignoriert = 0; // rows without a last name
};
// The reference year of the youth decision is the start date's year when
// MitWettbewerb finds one, else BezugsJahr.
ImportDaten ImportFileToHeap(const CsvTabelle& Tabelle, bool MitWettbewerb, int BezugsJahr);

// Chooses the competition's rule from a class name; the program's setup
// dialog has its own version that also updates its fields.
using RegelErsetzer = std::function<bool(WettbewerbType*, const u16&)>;

// Without competition data: a competition without name is named "noname" and
// dated 1.1.2000, one without rule gets "Manuelle Auswertung".
void ForceWettbDefault(WettbewerbType* WettbewerbPtr, const RegelErsetzer& RegelErsetzen);

// What an import did, for the user.
struct ImportBericht {
  bool Ausgefuehrt = false;
  u16 Fehler;
  std::vector<u16> Neu, Aktualisiert, Unveraendert; // participant names, last name first
  std::vector<u16> Teams;                           // teams created or joined
  std::vector<u16> HelferGespeichert;               // "Pilot: Helfer"
  std::vector<u16> HelferNichtGefunden;             // "Pilot: Text"
  u16 Regel;                                        // the rule afterwards
  bool RegelGewechselt = false;
  std::vector<u16> Einstellungen; // "Vorrunden: 5 → 7", each setting the import changed
  u16 DateiName;                  // the competition file name set by the import
  int Ignoriert = 0;
};

// Merges the registrations into the competition, the last row first. An
// existing participant keeps the values of the columns the file lacks (Spalten
// tells which it has). Returns, per record, its participant.
// What of a participant an import can change (the birth date aside: the
// competition file does not keep it, so it would count as a change after every
// reading of a file).
struct TeilnehmerStand {
  NameType Name;
  u16 Verein;
  Feld<u16, 1, 3> Kanal;
  int KanalAktiv = 0;
  LandType Land;
  bool Jugendlich = false;
  Feld<NameType, 1, 3> Helfer;
  u16 Verband;
  explicit TeilnehmerStand(const TeilnehmerType& t)
      : Name(t.Name), Verein(t.Verein), Kanal(t.Kanal), KanalAktiv(t.KanalAktiv), Land(t.Land),
        Jugendlich(t.Jugendlich), Helfer(t.Helfer), Verband(t.Verband) {}
  bool operator==(const TeilnehmerStand&) const = default;
};
struct ZeilenErgebnis {
  TeilnehmerType* Teilnehmer = nullptr;
  bool Neu = false; // created by this import
  // The participant before the import, at the first record that reached him.
  std::optional<TeilnehmerStand> Vorher;
};
std::vector<ZeilenErgebnis> CopyImportToTeilnehmerDaten(WettbewerbType* WettbewerbPtr,
                                                        const std::vector<ImportTyp>& Anmeldungen,
                                                        const SpaltenIdx& Spalten,
                                                        ImportBericht* Bericht = nullptr);
// The helper texts of each record become helpers of its participant when
// they name another participant by first and last name.
void FillHelfer(WettbewerbType* WettbewerbPtr, const std::vector<ImportTyp>& Anmeldungen,
                ImportBericht* Bericht = nullptr);

// The whole import of a table: check, read, then change the competition
// (competition data when MitWettbewerb), merge, helpers, channel conflicts,
// register marks and the ordered lists; marks the competition modified. The
// caller recalculates. Nothing changes when the table does not allow it.
ImportBericht Import(WettbewerbType* WettbewerbPtr, const CsvTabelle& Tabelle, bool MitWettbewerb,
                     const RegelErsetzer& RegelErsetzen = nullptr);

// The latest download: the newest file of the downloads folder whose name
// starts with "download" and ends in ".csv"; that folder + "download.csv"
// when there is none.
u16 GetPathAndName();

} // namespace TImportAnmeldeportal
