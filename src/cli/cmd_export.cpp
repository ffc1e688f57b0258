/*
 * Writes a result page or the result table of a competition file and reports what was written.
 * Each subcommand parses into its own request object, which the callback passes to HtmlAusfuehren
 * or CsvAusfuehren. Both load the competition, lay the flags given over the default options, build
 * the output in memory, settle the target name and only then write. A failed write ends the
 * command with exit code 2 before any report is printed. The competition itself is changed in
 * memory at most.
 */
#include "cmd_export.h"

#include "clidatei.h"

#include "foundation/codec.h"
#include "model/wettbewerb.h"
#include "output/csvexport.h"
#include "output/htmlexport.h"
#include "output/startlisthtml.h"
#include "output/teamergebnishtml.h"
#include "output/teamexporthtml.h"
#include "persistence/verzeichnisse.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

using nlohmann::ordered_json;

// A box of a dialog as a pair of flags; the dialog's default when neither is
// given.
struct Schalter {
  bool Wert = false;
  // Set by Paar and owned by the CLI11 command. While it is null, Anwenden leaves the target
  // alone.
  CLI::Option* Option = nullptr;
  // Asks for the count and not for Wert, because Wert is false both when no flag was given and
  // when the negated one was. With a default of true, "--keine-links" turns it to false, while a
  // command line without either flag leaves it true.
  void Anwenden(bool& Ziel) const {
    if (Option && Option->count() > 0) Ziel = Wert;
  }
};

// Handed over as non-const, since an empty Aus is replaced by the proposed name and then used for
// both writing and reporting.
struct HtmlAuftrag {
  std::string Art, Datei, Aus;
  bool Json = false;
  Schalter Wertung, Link, Import, TwLink, Statistik;
};

struct CsvAuftrag {
  std::string Art, Datei, Aus;
  bool Json = false;
  Schalter Nation, Bundesland, Bezirk, NurJugend, Rohpunkte, ByTeilwertung, Punktrichter,
      Wettbewerbsdaten, WettOrgaLeiter;
};

// Registers both spellings as one option: for "links" the names are "--links" and "--keine-links",
// and the "!" makes CLI11 store false for the second. Either spelling raises the same count. CLI11
// keeps a reference to s.Wert, so s must not move before parsing ends.
void Paar(CLI::App* cmd, Schalter& s, const std::string& Name, const std::string& Hilfe) {
  s.Option = cmd->add_flag("--" + Name + ",!--keine-" + Name, s.Wert, Hilfe);
}

// Counts line feeds, so text after the last one is not counted: "a\nb" gives 1.
std::size_t Zeilen(const std::string& Bytes) {
  return static_cast<std::size_t>(std::count(Bytes.begin(), Bytes.end(), '\n'));
}

void HtmlAusfuehren(std::ostream& out, HtmlAuftrag& a) {
  std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(a.Datei);
  // Recalculated before any page is built, so all four kinds show results that match the loaded
  // data.
  CliNeuberechnen(*w);
  HtmlZeilen z;
  int pfad;
  if (a.Art == "ergebnis") {
    pfad = PATHFOR_HTML_ERGEBNIS;
    THtmlExportForm f;
    // The defaults have to come before the flags. In the other order they would overwrite what the
    // command line asked for.
    f.SetzeStandardOptionen(w.get());
    f.LiesImportListen(w.get());
    a.Wertung.Anwenden(f.Optionen.Wertung);
    a.Link.Anwenden(f.Optionen.Link);
    a.Import.Anwenden(f.Optionen.Import);
    a.TwLink.Anwenden(f.Optionen.TwLink);
    a.Statistik.Anwenden(f.Optionen.Statistik);
    z = f.HtmlExportZeilen(w.get());
  } else if (a.Art == "meldungsliste") {
    pfad = PATHFOR_HTML_MELDUNG;
    z = TTeamExportHtmlForm::TeamListZeilen(w.get());
  } else if (a.Art == "startliste") {
    pfad = PATHFOR_HTML_START;
    z = TStartListHtmlExportForm::StartListZeilen(w.get());
  } else {
    // Only "teamergebnis" gets here, because the IsMember check on ART rejects other words. A new
    // kind needs a branch above as well as an entry in that check.
    pfad = PATHFOR_HTML_TEAMERG;
    z = TTeamErgebnisHtmlForm::TeamErgebnisZeilen(w.get());
  }
  // Without --out the page goes where the competition proposes, and a name
  // the file brought is checked as the window checks it.
  if (a.Aus.empty()) a.Aus = U16ToUtf8(TVerzeichnisseForm::GetPath(w.get(), pfad));
  // Encoded here for the report alone: the encoding name and the line count come from these bytes,
  // while the writer gets the lines themselves.
  const std::string bytes = HtmlSeiteKodieren(z);
  u16 fehler;
  if (!HtmlSeiteSchreiben(Utf8ToU16(a.Aus), z, &fehler))
    throw CLI::RuntimeError(U16ToUtf8(fehler), 2);
  // The byte order mark tells the two encodings apart: a page that starts with EF BB BF is
  // reported as UTF-8, one without it as Windows-1252.
  const bool utf8 = bytes.starts_with("\xEF\xBB\xBF");
  if (a.Json) {
    ordered_json j;
    j["Datei"] = a.Aus;
    j["Kodierung"] = utf8 ? "utf-8" : "windows-1252";
    j["Zeilen"] = Zeilen(bytes);
    out << j.dump(2) << '\n';
  } else {
    out << a.Aus << ": " << Zeilen(bytes) << " Zeilen, " << (utf8 ? "UTF-8" : "Windows-1252")
        << '\n';
  }
}

void CsvAusfuehren(std::ostream& out, CsvAuftrag& a) {
  std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(a.Datei);
  CsvExportOptionen o;
  // These come before the Teilwertung test below, so "--teilwertung" is switched off again for a
  // competition without a partial result.
  a.Nation.Anwenden(o.Nation);
  a.Bundesland.Anwenden(o.Bundesland);
  a.Bezirk.Anwenden(o.Bezirk);
  a.NurJugend.Anwenden(o.NurJugend);
  a.Rohpunkte.Anwenden(o.Rohpunkte);
  a.ByTeilwertung.Anwenden(o.ByTeilwertung);
  a.Punktrichter.Anwenden(o.Punktrichter);
  a.Wettbewerbsdaten.Anwenden(o.Wettbewerbsdaten);
  a.WettOrgaLeiter.Anwenden(o.WettOrgaLeiter);
  // The dialog offers the partial result only where the competition has one.
  if (!w->Teilwertung) o.ByTeilwertung = false;
  // One table feeds the file, the JSON output and the printed counts, so the three agree. The
  // options must be final by now.
  const CsvVorschau v = TExportForm::ErgebnisExcelPreview(w.get(), o);
  if (a.Aus.empty()) a.Aus = U16ToUtf8(TExportForm::CsvStandardDateiName(w.get()));
  u16 fehler;
  if (!TExportForm::ErgebnisExcelExport(v, Utf8ToU16(a.Aus), &fehler))
    throw CLI::RuntimeError(U16ToUtf8(fehler), 2);
  if (a.Json) {
    // An array of rows, each an array of cell texts. Unlike the HTML report it holds the content
    // itself and does not name the file.
    ordered_json j = ordered_json::array();
    for (int r = 0; r < v.RowCount(); ++r) {
      ordered_json zeile = ordered_json::array();
      for (int c = 0; c < v.ColCount(); ++c)
        zeile.push_back(U16ToUtf8(v.Text(r, c)));
      j.push_back(zeile);
    }
    out << j.dump(2) << '\n';
  } else {
    out << a.Aus << ": " << v.RowCount() << " Zeilen, " << v.ColCount() << " Spalten\n";
  }
}

} // namespace

void RegisterExportCommands(CLI::App& app, std::ostream& out) {
  CLI::App* exp = app.add_subcommand("export", "Ergebnisseiten (HTML) und CSV-Dateien schreiben");
  // "export" alone is a usage error; exactly one of the subcommands has to follow.
  exp->require_subcommand(1);

  auto h = std::make_shared<HtmlAuftrag>();
  CLI::App* html = exp->add_subcommand("html", "eine HTML-Seite schreiben");
  html->add_option("ART", h->Art, "ergebnis, meldungsliste, startliste oder teamergebnis")
      ->required()
      ->check(CLI::IsMember({"ergebnis", "meldungsliste", "startliste", "teamergebnis"}));
  html->add_option("FILE", h->Datei, "Wettbewerbsdatei (.wtb)")->required();
  html->add_option("--out", h->Aus,
                   "geschriebene HTML-Datei (ohne: der im Wettbewerb gespeicherte Name, sofern "
                   "er im Ordner des Wettbewerbs oder im Dokumentenordner liegt)");
  Paar(html, h->Wertung, "wertungslisten", "Wertungslisten ausgeben");
  Paar(html, h->Link, "links", "Links intern");
  Paar(html, h->Import, "einbinden", "importierte Wettbewerbe einbinden");
  Paar(html, h->TwLink, "tw-link", "Links auf das übergeordnete Gesamtergebnis");
  Paar(html, h->Statistik, "statistik", "Statistik über die Teilnehmer");
  html->add_flag("--json", h->Json, "Kodierung und Zeilenzahl als JSON ausgeben");
  // The lambda shares ownership of the request, which keeps the fields bound above alive until the
  // callback runs. The stream is held by reference and must outlive the parse.
  html->callback([&out, h] { HtmlAusfuehren(out, *h); });

  auto c = std::make_shared<CsvAuftrag>();
  CLI::App* csv = exp->add_subcommand("csv", "das Ergebnis als CSV-Datei schreiben");
  csv->add_option("ART", c->Art, "ergebnis")->required()->check(CLI::IsMember({"ergebnis"}));
  csv->add_option("FILE", c->Datei, "Wettbewerbsdatei (.wtb)")->required();
  csv->add_option("--out", c->Aus, "geschriebene CSV-Datei (ohne: neben der Wettbewerbsdatei)");
  Paar(csv, c->Nation, "land", "Spalte Land/Nation");
  Paar(csv, c->Bundesland, "bundesland", "Spalte Bundesland");
  Paar(csv, c->Bezirk, "bezirk", "Spalte Bezirk");
  Paar(csv, c->NurJugend, "nur-jugend", "nur jugendliche Teilnehmer");
  Paar(csv, c->Rohpunkte, "rohpunkte", "Spalten Rohpunkte");
  Paar(csv, c->ByTeilwertung, "teilwertung", "Teilwertung für die Gesamtwertung");
  Paar(csv, c->Punktrichter, "punktrichter", "Punktrichter");
  Paar(csv, c->Wettbewerbsdaten, "wettbewerbsdaten", "Wettbewerbsdaten");
  Paar(csv, c->WettOrgaLeiter, "leiter", "Wett- und Organisationsleiter");
  csv->add_flag("--json", c->Json, "die Tabelle als JSON ausgeben");
  csv->callback([&out, c] { CsvAusfuehren(out, *c); });
}
