/*
 * Brings outside data into a competition file: registrations from a CSV export, or the result of
 * one competition as a round of an overall ranking. Both commands load the target, check that the
 * import is allowed, change the competition in memory and write it to the --out path, so a refused
 * import leaves no output file. The CSV command can instead stop after a preview, which prints the
 * recognised columns and the possible imports. Refusals of the data end with exit code 2, and the
 * reports come only after the write.
 */
#include "cmd_import.h"

#include "clidatei.h"
#include "cmd_register.h"
#include "tabelle.h"

#include "foundation/codec.h"
#include "import/importanmeldeportal.h"
#include "model/landepunkte.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "persistence/importdurchgang.h"
#include "register/datastamm.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

using nlohmann::ordered_json;

namespace {

namespace A = TImportAnmeldeportal;

// Aus may stay empty only together with Vorschau; ImportCsv checks this, as the parser does not.
struct CsvOptionen {
  std::string Datei;
  std::string Csv;
  std::string Aus;
  bool MitWettbewerb = false;
  bool Vorschau = false;
  bool Json = false;
};

// Names the encoding for the preview. Whatever is not one of the three Unicode forms is reported
// as Windows-1252.
const char* KodierungsName(Wtb::Kodierung k) {
  switch (k) {
  case Wtb::Kodierung::Utf8:
    return "UTF-8";
  case Wtb::Kodierung::Utf16LE:
    return "UTF-16LE";
  case Wtb::Kodierung::Utf16BE:
    return "UTF-16BE";
  default:
    return "Windows-1252";
  }
}

ordered_json Liste(const std::vector<std::u16string>& v) {
  ordered_json j = ordered_json::array();
  for (const auto& s : v)
    j.push_back(U16ToUtf8(s));
  return j;
}

// Prints what was recognised in the CSV file and whether each of the two imports is possible, with
// the reason if not. It changes nothing and does not fail on a bad table; the caller decides about
// the exit code afterwards.
void Vorschau(std::ostream& out, const A::CsvTabelle& t, const A::ImportMoeglich& m, bool Json) {
  // The first row holds the headings, so 41 rows mean 40 registrations. The test for an empty
  // table keeps the unsigned subtraction from wrapping around to a huge number.
  const std::size_t zeilen = t.Zeilen.empty() ? 0 : t.Zeilen.size() - 1;
  const std::string trenner = U16ToUtf8(std::u16string(1, t.Trennzeichen));
  if (Json) {
    ordered_json j;
    j["Datei"] = U16ToUtf8(t.Datei);
    j["Kodierung"] = KodierungsName(t.Kodierung);
    j["Trennzeichen"] = trenner;
    j["Zeilen"] = zeilen;
    ordered_json spalten = ordered_json::object();
    // Spalten gives the zero-based CSV column of each known field, negative if it was not found.
    // Missing fields are left out, and the others are shown counted from 1, so index 0 appears as
    // 1.
    for (int s = 0; s < A::ANZ_SPALTEN; ++s)
      if (t.Spalten[s] >= 0)
        spalten[U16ToUtf8(std::u16string(A::SpaltenText(static_cast<A::Spalte>(s))))] =
            t.Spalten[s] + 1;
    j["Spalten"] = spalten;
    j["Fehler"] = U16ToUtf8(t.Fehler);
    j["NurTeilnehmer"] = m.NurTeilnehmer;
    j["GrundNurTeilnehmer"] = U16ToUtf8(m.GrundNurTeilnehmer);
    j["MitWettbewerb"] = m.MitWettbewerb;
    j["GrundMitWettbewerb"] = U16ToUtf8(m.GrundMitWettbewerb);
    out << j.dump(2) << '\n';
    return;
  }
  out << "Datei:        " << U16ToUtf8(t.Datei) << '\n'
      << "Kodierung:    " << KodierungsName(t.Kodierung) << '\n'
      << "Trennzeichen: " << trenner << '\n'
      << "Anmeldungen:  " << zeilen << '\n';
  if (!t.Fehler.empty()) out << "Fehler:       " << U16ToUtf8(t.Fehler) << '\n';
  std::vector<std::vector<std::u16string>> tabelle;
  const std::vector<std::u16string> kopf =
      t.Zeilen.empty() ? std::vector<std::u16string>{} : t.Zeilen.front();
  // The table runs the other way round from Spalten: it goes by CSV column and searches for the
  // fields that point to it. One column can serve several fields, whose names are then joined with
  // commas; a column that serves none gets "-".
  for (std::size_t k = 0; k < kopf.size(); ++k) {
    std::u16string erkannt;
    for (int s = 0; s < A::ANZ_SPALTEN; ++s)
      if (t.Spalten[s] == static_cast<int>(k)) {
        if (!erkannt.empty()) erkannt += u", ";
        erkannt += A::SpaltenText(static_cast<A::Spalte>(s));
      }
    tabelle.push_back({L_STR_CnvIntegerToStr(static_cast<int>(k) + 1), kopf[k],
                       erkannt.empty() ? u"-" : erkannt});
  }
  // Without a heading row there is nothing to list, and the table is left out instead of printed
  // with headings only.
  if (!tabelle.empty()) {
    out << '\n';
    TabelleAusgeben(out, {{u"Spalte", true}, {u"Überschrift"}, {u"erkannt als"}}, tabelle);
  }
  auto moeglich = [](bool ja, const std::u16string& grund) {
    return ja ? std::string("möglich") : "nicht möglich: " + U16ToUtf8(grund);
  };
  out << "\nImport (nur Teilnehmer):            " << moeglich(m.NurTeilnehmer, m.GrundNurTeilnehmer)
      << "\nImport (Wettbewerb und Teilnehmer): " << moeglich(m.MitWettbewerb, m.GrundMitWettbewerb)
      << '\n';
}

// Reports a finished import. The JSON form carries every list, even an empty one, so a reader can
// rely on the keys; the text form drops empty lists and a zero count of skipped rows.
void CsvBericht(std::ostream& out, const A::ImportBericht& b, const std::string& Aus, bool Json) {
  if (Json) {
    ordered_json j;
    j["Neu"] = Liste(b.Neu);
    j["Aktualisiert"] = Liste(b.Aktualisiert);
    j["Unveraendert"] = Liste(b.Unveraendert);
    j["Teams"] = Liste(b.Teams);
    j["HelferGespeichert"] = Liste(b.HelferGespeichert);
    j["HelferNichtGefunden"] = Liste(b.HelferNichtGefunden);
    j["Regel"] = U16ToUtf8(b.Regel);
    j["Einstellungen"] = Liste(b.Einstellungen);
    j["Ignoriert"] = b.Ignoriert;
    out << j.dump(2) << '\n';
    return;
  }
  out << Aus << ": " << b.Neu.size() << " neu, " << b.Aktualisiert.size() << " aktualisiert, "
      << b.Unveraendert.size() << " unverändert; Regel " << U16ToUtf8(b.Regel) << '\n';
  auto zeile = [&out](const char* titel, const std::vector<std::u16string>& v) {
    if (v.empty()) return;
    out << titel;
    // The separator goes before each item but the first, so two names read "A; B" with nothing
    // trailing.
    for (std::size_t i = 0; i < v.size(); ++i)
      out << (i ? "; " : "") << U16ToUtf8(v[i]);
    out << '\n';
  };
  zeile("Neu:                   ", b.Neu);
  zeile("Aktualisiert:          ", b.Aktualisiert);
  zeile("Unverändert:           ", b.Unveraendert);
  zeile("Teams:                 ", b.Teams);
  zeile("Helfer gespeichert:    ", b.HelferGespeichert);
  zeile("Helfer nicht gefunden: ", b.HelferNichtGefunden);
  zeile("Einstellungen geändert:", b.Einstellungen);
  if (b.Ignoriert > 0) out << "Ohne Nachnamen übergangen: " << b.Ignoriert << " Zeilen\n";
}

// Runs the import in a fixed order: read both files, test whether the chosen import is possible,
// load the register, import, recalculate, write, report. Each failure throws, so the steps after
// it do not run.
void ImportCsv(std::ostream& out, const CsvOptionen& o) {
  if (!o.Vorschau && o.Aus.empty())
    throw CLI::ValidationError("--out", "ohne --preview wird --out gebraucht");
  auto w = CliWettbewerbLaden(o.Datei);
  const A::CsvTabelle t = A::LoadPreview(Utf8ToU16(o.Csv));
  const A::ImportMoeglich m = A::EnableDisableButtons(t);
  // Both answers are worked out from the table; --with-competition picks the one that counts for
  // this call.
  const bool moeglich = o.MitWettbewerb ? m.MitWettbewerb : m.NurTeilnehmer;
  // The preview is printed before the failure is raised, so the user sees the recognised columns
  // next to the error, and a script can still tell from exit code 2 that the import would not
  // work.
  if (o.Vorschau) {
    Vorschau(out, t, m, o.Json);
    if (!t.Fehler.empty() || !moeglich)
      throw CLI::RuntimeError(
          o.Csv + ": " + U16ToUtf8(o.MitWettbewerb ? m.GrundMitWettbewerb : m.GrundNurTeilnehmer),
          2);
    return;
  }
  if (!moeglich)
    throw CLI::RuntimeError(
        o.Csv + ": " + U16ToUtf8(o.MitWettbewerb ? m.GrundMitWettbewerb : m.GrundNurTeilnehmer), 2);
  {
    // The register completes what the portal lacks, as in the program.
    CliProgrammEinstellungen einstellungen;
    // Has to run before the import, which draws on the register, and inside this block, while the
    // program settings object is alive.
    DataStamm::DatenStammLaden(w.get());
  }
  const A::ImportBericht b = A::Import(w.get(), t, o.MitWettbewerb);
  // Thrown before anything is written, so a failed import leaves the file at --out as it was.
  if (!b.Ausgefuehrt) throw CLI::RuntimeError(o.Csv + ": " + U16ToUtf8(b.Fehler), 2);
  // The import can change participants and the rule, so the results are recalculated before they
  // are saved.
  CliNeuberechnen(*w);
  CliWettbewerbSchreiben(o.Aus, *w, 3);
  CsvBericht(out, b, o.Aus, o.Json);
}

// Runde starts at 0, which is no valid round, but the option is required and limited to 1 and
// above, so the callback sees a real number.
struct RundenOptionen {
  std::string Datei;
  std::string Andere;
  std::string Aus;
  int Runde = 0;
  bool Json = false;
};

// Takes the result of the other file into one round of the overall ranking and writes the ranking
// to a new path.
void ImportRunde(std::ostream& out, const RundenOptionen& o) {
  auto w = CliWettbewerbLaden(o.Datei);
  // The pointer is tested first, so a competition without a rule is refused here and not
  // dereferenced.
  if (!w->RegelPtr || w->RegelPtr->EdvNr != REGEL_EDV_GESAMTWERTUNG)
    throw CLI::ValidationError("import-round", o.Datei + " ist keine Gesamtwertung");
  // The parser knows only the general maximum; the real limit is known once the file is loaded.
  // Round 8 passes the parser but is refused for a competition with 5 rounds.
  if (o.Runde > w->AnzDurchgaenge)
    throw CLI::ValidationError("--round", "der Wettbewerb hat nur " +
                                              std::to_string(w->AnzDurchgaenge) + " Durchgänge");
  // The round remembers the file it came from, wherever the command ran.
  std::error_code ec;
  // With an error code this overload reports failure through ec instead of throwing, and the path
  // is then used as typed. Otherwise it is made absolute and tidied as text, so "/a/b/../c.wtb" is
  // stored as "/a/c.wtb".
  const std::filesystem::path andere = std::filesystem::absolute(o.Andere, ec);
  const auto e = TImportDurchgangForm::DatenWettbewerbImportDurchgang(
      w.get(), Utf8ToU16(ec ? o.Andere : andere.lexically_normal().string()), o.Runde);
  if (!e.Ausgefuehrt) throw CLI::RuntimeError(U16ToUtf8(e.Meldung), 2);
  CliWettbewerbSchreiben(o.Aus, *w, 3);
  if (o.Json) {
    ordered_json j;
    j["DurchgangNr"] = o.Runde;
    j["Neu"] = e.Neu;
    j["Uebernommen"] = e.Uebernommen;
    j["Uebersprungen"] = e.Uebersprungen;
    j["Nachberechnet"] = e.Nachberechnet;
    out << j.dump(2) << '\n';
    return;
  }
  // The number taken over includes the new participants, hence "davon": 12 taken over with 3 new
  // means 9 were already there.
  out << o.Aus << ": Durchgang " << o.Runde << " aus " << o.Andere << ": " << e.Uebernommen
      << " Teilnehmer übernommen, davon " << e.Neu << " neu";
  if (e.Uebersprungen > 0)
    out << "; " << e.Uebersprungen << " ohne Nachnamen oder Nummer übergangen";
  if (e.Nachberechnet) out << "; Punkte nachberechnet (Datei ohne Ergebnisse)";
  out << '\n';
}

} // namespace

void RegisterImportCommands(CLI::App& app, std::ostream& out) {
  {
    auto o = std::make_shared<CsvOptionen>();
    CLI::App* cmd = app.add_subcommand(
        "import-csv", "Anmeldungen aus einer CSV-Datei des Meldeportals in eine Wettbewerbsdatei");
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    cmd->add_option("CSV", o->Csv, "CSV-Datei des Meldeportals")->required();
    // Not marked as required, because a preview works without it; ImportCsv asks for it in the
    // other case.
    cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei");
    cmd->add_flag("--with-competition", o->MitWettbewerb,
                  "auch Name, Datum und Regel des Wettbewerbs übernehmen");
    cmd->add_flag("--preview", o->Vorschau,
                  "nichts schreiben; Kodierung, Trennzeichen, Spalten und mögliche Importe zeigen");
    cmd->add_flag("--json", o->Json, "als JSON ausgeben");
    cmd->callback([&out, o] { ImportCsv(out, *o); });
  }
  {
    auto o = std::make_shared<RundenOptionen>();
    CLI::App* cmd = app.add_subcommand(
        "import-round", "Das Ergebnis eines Wettbewerbs als Durchgang einer Gesamtwertung");
    cmd->add_option("FILE", o->Datei, "Gesamtwertung (.wtb)")->required();
    cmd->add_option("OTHER", o->Andere, "Wettbewerbsdatei, deren Ergebnis übernommen wird")
        ->required();
    cmd->add_option("--round", o->Runde, "Durchgang der Gesamtwertung")
        ->required()
        ->check(CLI::Range(1, MAX_DURCHGAENGE));
    cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_flag("--json", o->Json, "als JSON ausgeben");
    cmd->callback([&out, o] { ImportRunde(out, *o); });
  }
}
