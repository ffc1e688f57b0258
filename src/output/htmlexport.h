#pragma once

// The HTML result page: result list and round score lists in the dialect of a
// spreadsheet program's HTML worksheets, so the page shows in a browser and
// opens as a worksheet. Its head, foot and column widths are shared by the
// registration, start and team-result pages.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;
struct TeilnehmerType;
struct WertungType;

// A page under construction: one text per line, joined with CR LF on saving.
using HtmlZeilen = std::vector<u16>;

inline constexpr int LISTENTYP_MELDUNGSLISTE = 0;
inline constexpr int LISTENTYP_STARTLISTE = 1;
inline constexpr int LISTENTYP_ERGEBNISLISTE = 2;
inline constexpr int LISTENTYP_TEAMERGEBNISLISTE = 3;

// Widths a page names one by one; wider tables (many rounds, many judge
// columns) get further columns of the default width instead of losing cells.
inline constexpr int ANZAHL_SPALTEN_MAX = 24;

// The markers through which an overall ranking embeds the body of a page.
inline constexpr std::u16string_view HTML_KOPF_MARKE = u"<!-- Ende Kopftext -->";
inline constexpr std::u16string_view HTML_FUSS_MARKE = u"<!-- Anfang Fusstext -->";

// The boxes of the dialog "Datenexport in HTML-Datei" and its two lists.
struct HtmlExportOptionen {
  bool Wertung = true;             // one score list per round after the result list
  bool Link = true;                // links between result list and round lists
  bool Import = false;             // embed the pages of the imported competitions
  bool TwLink = true;              // partial result linked to the overall ranking
  bool Statistik = true;           // participant statistics under the title
  std::vector<u16> ImportListe;    // pages to embed, in order
  std::vector<u16> WettNamenListe; // names of the imported competitions
};

// Text from the competition as HTML character data or attribute value.
u16 HtmlText(const u16& Text);

u16 PunktZuKomma(const u16& StringMitPunkt);
u16 BlankZuUnderline(const u16& StringMitBlank);
// Anchor name from the parts chosen by the flags; already escaped.
u16 MakeLinkName(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* TeilnehmerPtr,
                 int DurchgangNr, int GruppeNr, bool GesamtListe, bool ErgebnisListe,
                 bool WertungsListe, bool Wettbewerb, bool Teilnehmer, bool Durchgang, bool Gruppe);
// The result-row anchor of participant EdvNr of an embedded competition.
u16 MakeLinkNameMitWettName(const u16& WettName, int EdvNr);
// The place anchor of a participant in an overall ranking. Pages of other
// competitions link to it without knowing his number there; what both files
// share is the name, by which the overall ranking took him over.
u16 GesamtlistenAnker(const TeilnehmerType* TeilnehmerPtr);

// Encodes a page: Windows-1252 when every character fits, otherwise UTF-8
// with a byte-order mark; the meta charset line follows the choice.
std::string HtmlSeiteKodieren(const HtmlZeilen& Zeilen);
// The lines of a page file, decoded by its byte-order mark or meta charset.
HtmlZeilen HtmlSeiteDekodieren(std::string_view Bytes);

// Writes a page safely; on failure the old file stays and *Fehler names the
// file in German.
bool HtmlSeiteSchreiben(const u16& DateiName, const HtmlZeilen& Zeilen, u16* Fehler);

// Asks the desktop to show a written page; false when the file is missing.
bool StartupBrowser(const u16& FileNameStr);

// The writer. One instance per page: it keeps the column count and widths of
// the page it writes.
class THtmlExportForm {
public:
  HtmlExportOptionen Optionen;
  u16 DateiNameStr;

  // The whole result page in memory; recalculates first unless the caller
  // just did.
  HtmlZeilen HtmlExportZeilen(WettbewerbType* WettbewerbPtr, bool Neuberechnen = true);
  // Writes the result page to DateiNameStr and remembers the name in the
  // competition. False, with *Fehler, when the file could not be written.
  bool HtmlExportExec(WettbewerbType* WettbewerbPtr, u16* Fehler = nullptr);

  void ExportKopf(WettbewerbType* WettbewerbPtr, HtmlZeilen& Zeilen, int Listentyp);
  static void ExportFuss(HtmlZeilen& Zeilen);
  static void ExportLineFeed(HtmlZeilen& Zeilen);
  void ExportErgebnis(WettbewerbType* WettbewerbPtr, HtmlZeilen& Zeilen, bool LinkZuWertung);
  void ExportWertung(WettbewerbType* WettbewerbPtr, HtmlZeilen& Zeilen, bool LinkZuErgebnis,
                     int DurchgangNr);
  // Appends the body of another page (between head and foot marker).
  static void ExportFile(HtmlZeilen& Zeilen, const u16& HtmlFileName);
  static void ExportFileBytes(HtmlZeilen& Zeilen, std::string_view Bytes);

  int MakeSpaltenBreite(WettbewerbType* WettbewerbPtr, int Listentyp);
  int MakeSpaltenBreiteUebersicht(const WettbewerbType* WettbewerbPtr, int Listentyp);
  int MakeSpaltenBreiteWertung(WettbewerbType* WettbewerbPtr);
  int GetAnzahlSpalten() const { return AnzahlSpalten; }
  int GetSpaltenBreite(int Spalte) const;

  // The page defaults for the rule's algorithm; other algorithms keep the
  // boxes as they are.
  void SetzeStandardOptionen(const WettbewerbType* WettbewerbPtr);
  // Fills the import lists from the competition's imported files.
  void LiesImportListen(const WettbewerbType* WettbewerbPtr);

  // The title row with the competition name (already as HTML).
  static void ExportTitel(HtmlZeilen& Zeilen, const u16& TitelHtml);
  // The beginning shared by the registration, start and team-result pages:
  // title rows, then the list title and the participant count. Klasse is
  // the cell class of the empty cells ("xl25", "xl32" in the start list).
  void ExportListenAnfang(const WettbewerbType* WettbewerbPtr, HtmlZeilen& Zeilen,
                          const u16& Klasse, const u16& ListenTitel, int Anzahl) const;
  // A row of as many empty cells as the table has columns.
  void ExportLeerzeile(HtmlZeilen& Zeilen) const;
  // Empty cells that fill a row after its first N cells.
  void ExportLeerzellen(HtmlZeilen& Zeilen, int Anzahl) const;

private:
  void ExportKopfZeile(HtmlZeilen& Zeilen, const std::vector<u16>& Texte, bool Wertungsliste);

  // What every list of the page repeats for a participant, as HTML.
  struct TeilnehmerTexte {
    u16 Name, Verein, Verband;
    u16 GesamtAnker, ErgebnisAnker;
    u16 TwZiel; // the place anchor in the overall ranking
  };
  const TeilnehmerTexte& Texte(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* T);
  const u16& GruppenAnker(const WettbewerbType* WettbewerbPtr, int DurchgangNr, int GruppeNr);
  const WertungType* ReflyWertung(WettbewerbType* WettbewerbPtr, int DurchgangNr, int EdvNr);
  // The participant's result-row anchor in the page embedded for the round,
  // empty when its competition file does not name him.
  u16 EingebettetesZiel(const WettbewerbType* WettbewerbPtr, int DurchgangNr,
                        const TeilnehmerType* T);
  struct Quelle {
    u16 Name;
    std::unordered_map<u16, int> Nummern; // by name
  };
  std::map<int, Quelle> quellen_;
  // The first participant of a name, in list order.
  const TeilnehmerType* ErsterMitNamen(const WettbewerbType* WettbewerbPtr, const u16& Name);
  std::unordered_map<u16, const TeilnehmerType*> ersteNamen_;
  // The texts are kept only while HtmlExportZeilen builds one page: the
  // competition does not change meanwhile.
  bool textSpeicher_ = false;
  std::unordered_map<const TeilnehmerType*, TeilnehmerTexte> texte_;
  std::map<std::pair<int, int>, u16> gruppenAnker_;
  std::map<std::pair<int, int>, const WertungType*> reflyWertungen_;
  bool reflyGelesen_ = false;
  TeilnehmerTexte einzeln_;
  u16 einzelAnker_;

  int AnzahlSpalten = 0;
  std::vector<int> SpaltenBreite; // index 0 = column 1
};
