/*
 * Prints score sheets or transmitter labels for a competition file. ZettelDruckAusfuehren picks
 * the list, loads and recalculates the competition, insists on a drawn flight order and sets the
 * sort order; Startzettel or Etiketten then lets its form build the pages. The same pages feed the
 * PDF, which is written first when a path is given, and after it the JSON or the table. The chosen
 * round travels in the competition itself, as DurchgangNr, so it must be set before the pages are
 * made.
 */
#include "cmd_printzettel.h"

#include "clidatei.h"
#include "cmd_print.h"
#include "cmd_register.h"
#include "tabelle.h"

#include "flightorder/startreihenfolge.h"
#include "foundation/codec.h"
#include "model/datadef.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/etikett.h"
#include "output/startzettel.h"
#include "pdfdruck.h"
#include "qtcanvas.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {

using nlohmann::ordered_json;

std::string U(const std::u16string& t) {
  return U16ToUtf8(t);
}

// Turns the text of --round into the selection MakeSeiten expects. The words leave the competition
// alone; a number also changes w.DurchgangNr, which DG_AKTUELL then refers to. With 5 rounds, "3"
// sets DurchgangNr to 3, while "6" and "0" are refused.
int Auswahl(const std::string& Runde, WettbewerbType& w) {
  // Sheets are cut for the rounds whose flight order is drawn ahead: "alle"
  // means every preliminary round, as without --round.
  if (Runde.empty() || Runde == "vorrunden" || Runde == "alle") return Druck::DG_VORRUNDEN;
  if (Runde == "flyoff") return Druck::DG_NACH_VORRUNDEN;
  // pos tells how much of the text was read as a number: "3x" gives n 3 but pos 1 against a length
  // of 2, and is refused.
  std::size_t pos = 0;
  int n = 0;
  try {
    n = std::stoi(Runde, &pos);
  } catch (const std::exception&) {
    // Text without a number or with one too large for int ends here. Runde is not empty at this
    // point, so pos 0 can't equal its length and the test below refuses it.
    pos = 0;
  }
  if (pos != Runde.size() || n < 1 || n > w.AnzDurchgaenge)
    throw CLI::ValidationError("--round", "kein Durchgang des Wettbewerbs: " + Runde);
  // As in the preview: the round chosen becomes the competition's round.
  w.DurchgangNr = n;
  return Druck::DG_AKTUELL;
}

// Does nothing without a path. The Qt GUI has to be up before the pages are painted, so it is
// started here, and runs that want no PDF don't need it.
void PdfAusgeben(DruckClient& Client, const std::string& Pdf) {
  if (Pdf.empty()) return;
  QtGuiSicherstellen();
  std::string fehler;
  if (!PdfSchreiben(Client, Pdf, &fehler))
    throw CLI::RuntimeError(Pdf + ": kann nicht geschrieben werden: " + fehler, 2);
}

std::u16string Zahl(int v) {
  return L_STR_CnvIntegerToStr(v);
}

// Group and slot arrays are indexed by the round number itself, from 1 to MAX_DURCHGAENGE
// inclusive. A round outside that range yields 0 instead of reading past the array.
int Gruppe(const TeilnehmerType* t, int Runde) {
  return Runde >= 1 && Runde <= MAX_DURCHGAENGE ? t->Gruppe[Runde] : 0;
}
int Startplatz(const TeilnehmerType* t, int Runde) {
  return Runde >= 1 && Runde <= MAX_DURCHGAENGE ? t->Startplatz[Runde] : 0;
}

void Startzettel(std::ostream& out, WettbewerbType& w, const std::string& Pdf,
                 const std::string& Runde, int Sort, bool Json) {
  TStartzettelForm f;
  // Auswahl may change w.DurchgangNr. As an argument it is finished before MakeSeiten starts, and
  // MakeSeiten gets a pointer to the same competition, so it sees the new round.
  f.MakeSeiten(&w, Auswahl(Runde, w), Sort);
  StartzettelDruckClient client(f);
  PdfAusgeben(client, Pdf);
  if (Json) {
    ordered_json seiten = ordered_json::array();
    for (const ZettelSeiteTyp& s : f.GetSeiten()) {
      ordered_json zettel = ordered_json::array();
      for (const ZettelTyp& z : s.ZettelRootPtr)
        zettel.push_back(
            {{"ZeilenNr", z.ZeilenNr},
             {"EdvNr", static_cast<int>(z.TeilnehmerPtr->EdvNr)},
             {"StartNr", z.TeilnehmerPtr->StartNr},
             {"Name", U(TDataDefForm::CnvNameTypToNameStr(&z.TeilnehmerPtr->Name, true))},
             {"DurchgangNr", z.DurchgangNr},
             {"GruppeNr", z.GruppeNr},
             {"StartPlatzNr", z.StartPlatzNr},
             {"Kanal", U(z.Kanal)},
             {"Mannschaft", z.MannschaftPtr ? U(z.MannschaftPtr->Name) : ""}});
      seiten.push_back({{"SeitenNr", s.SeitenNr}, {"Zettel", zettel}});
    }
    ordered_json j;
    j["Titel"] = U(client.JobName());
    j["Sort"] = Sort;
    j["Seiten"] = seiten;
    out << j.dump(2) << '\n';
    return;
  }
  std::vector<std::vector<std::u16string>> zeilen;
  for (const ZettelSeiteTyp& s : f.GetSeiten())
    for (const ZettelTyp& z : s.ZettelRootPtr)
      zeilen.push_back({Zahl(s.SeitenNr), Zahl(z.ZeilenNr), Zahl(z.DurchgangNr), Zahl(z.GruppeNr),
                        Zahl(z.StartPlatzNr), Zahl(z.TeilnehmerPtr->StartNr),
                        TDataDefForm::CnvNameTypToNameStr(&z.TeilnehmerPtr->Name, true), z.Kanal});
  out << U(client.JobName()) << '\n';
  TabelleAusgeben(out,
                  {{u"Seite", true},
                   {u"Pos.", true},
                   {u"Durchgang", true},
                   {u"Gruppe", true},
                   {u"Startplatz", true},
                   {u"Startnr.", true},
                   {u"Name"},
                   {u"Kanal"}},
                  zeilen);
}

// The order matters: stored settings first, then the command line over them, then the format
// check, and only then the pages, which depend on the format and both switches.
void Etiketten(std::ostream& out, WettbewerbType& w, const std::string& Datei,
               const std::string& Pdf, int Sort, bool Json, const ZettelOptionen& o) {
  TEtikettForm f;
  {
    // The braces limit the settings object to the read; it is gone before the pages are built.
    CliProgrammEinstellungen einstellungen;
    f.ReadRegistry();
  }
  // The user counts formats from 1, AktFormat from 0: --format 2 becomes 1 and is shown as 2 again
  // in messages and output. 0 means the option was not given and keeps what ReadRegistry loaded.
  if (o.Format > 0) f.Format.AktFormat = o.Format - 1;
  const u16 fehler = TEtikettForm::PruefeFormat(f.Format);
  if (!fehler.empty())
    throw CLI::RuntimeError(Datei + ": Etikettenformat " + std::to_string(f.Format.AktFormat + 1) +
                                " ist nicht druckbar: " + U(fehler),
                            2);
  // The option asks for normal size and the form for smaller channels, hence the negation: without
  // the flag KanaeleKleiner is true.
  f.KanaeleKleiner = !o.KanaeleNormal;
  f.StartnummernHervorheben = o.StartnummernHervorheben;
  f.MakeSeiten(&w, Sort);
  EtikettDruckClient client(f);
  PdfAusgeben(client, Pdf);
  // A label holds no round of its own here, so group and slot are looked up in the pilot's arrays
  // for the competition's current round.
  const int runde = w.DurchgangNr;
  if (Json) {
    ordered_json seiten = ordered_json::array();
    for (const EtikettSeiteTyp& s : f.GetSeiten()) {
      ordered_json etiketten = ordered_json::array();
      for (const EtikettTyp& e : s.EtikettRootPtr)
        etiketten.push_back(
            {{"ZeilenNr", e.ZeilenNr},
             {"SpaltenNr", e.SpaltenNr},
             {"EdvNr", static_cast<int>(e.TeilnehmerPtr->EdvNr)},
             {"StartNr", e.TeilnehmerPtr->StartNr},
             {"Name", U(TDataDefForm::CnvNameTypToNameStr(&e.TeilnehmerPtr->Name, true))},
             {"DurchgangNr", runde},
             {"GruppeNr", Gruppe(e.TeilnehmerPtr, runde)},
             {"StartPlatzNr", Startplatz(e.TeilnehmerPtr, runde)},
             {"Kanal", U(e.Kanal)}});
      seiten.push_back({{"SeitenNr", s.SeitenNr}, {"Etiketten", etiketten}});
    }
    ordered_json j;
    j["Titel"] = U(client.JobName());
    j["Format"] = f.Format.AktFormat + 1;
    j["Sort"] = Sort;
    j["Seiten"] = seiten;
    out << j.dump(2) << '\n';
    return;
  }
  // The table counts rows and columns from 1, the JSON above passes the raw numbers: a label with
  // ZeilenNr 0 stands in row 1 of the table.
  std::vector<std::vector<std::u16string>> zeilen;
  for (const EtikettSeiteTyp& s : f.GetSeiten())
    for (const EtikettTyp& e : s.EtikettRootPtr)
      zeilen.push_back({Zahl(s.SeitenNr), Zahl(e.ZeilenNr + 1), Zahl(e.SpaltenNr + 1),
                        Zahl(e.TeilnehmerPtr->StartNr),
                        TDataDefForm::CnvNameTypToNameStr(&e.TeilnehmerPtr->Name, true), e.Kanal});
  out << U(client.JobName()) << " - Format " << f.Format.AktFormat + 1 << ' '
      << U(TEtikettForm::Tabtitel(
             f.Format.Abmessungen[static_cast<std::size_t>(f.Format.AktFormat)]))
      << '\n';
  TabelleAusgeben(out,
                  {{u"Seite", true},
                   {u"Reihe", true},
                   {u"Spalte", true},
                   {u"Startnr.", true},
                   {u"Name"},
                   {u"Kanal"}},
                  zeilen);
}

} // namespace

// The parser keeps references to the fields of o and fills them while parsing, so o must live
// until then. The range check refuses a typed 0, which leaves 0 free to mean "not given".
void ZettelOptionenAnmelden(CLI::App& Cmd, ZettelOptionen& o) {
  Cmd.add_option("--format", o.Format, "etiketten: Etikettenformat 1-3 (sonst das gespeicherte)")
      ->check(CLI::Range(1, 3));
  Cmd.add_flag("--kanaele-normal", o.KanaeleNormal,
               "etiketten: Kanäle nicht kleiner drucken (jeder Kanal so groß wie er passt)");
  Cmd.add_flag("--startnummern-hervorheben", o.StartnummernHervorheben,
               "etiketten: Startnummern invers drucken");
}

// Other lists return false before anything is loaded, so the caller can try them elsewhere. Labels
// refuse any --round, even the current one. The flight order is tested after the recalculation and
// before a page or a PDF exists.
bool ZettelDruckAusfuehren(std::ostream& out, const std::string& Liste, const std::string& Datei,
                           const std::string& Pdf, const std::string& Runde, int Sort, bool Json,
                           const ZettelOptionen& o) {
  if (Liste != "startzettel" && Liste != "etiketten") return false;
  if (Liste == "etiketten" && !Runde.empty())
    throw CLI::ValidationError("--round", "Etiketten gelten für den aktuellen Durchgang");
  std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(Datei);
  CliNeuberechnen(*w);
  if (!GetDurchgangStartreihenfolgeEingeteilt(w.get()))
    throw CLI::RuntimeError(Datei + ": " + StartreihenfolgeHinweis(), 2);
  // A negative Sort means no choice and becomes SORT_NAME; 0 is a choice and stays. The value also
  // goes into the shared print options, and this has to happen before the lists are made.
  const int sort = Sort >= 0 ? Sort : SORT_NAME;
  Druck::Optionen().AktSort = sort;
  if (Liste == "startzettel")
    Startzettel(out, *w, Pdf, Runde, sort, Json);
  else
    Etiketten(out, *w, Datei, Pdf, sort, Json, o);
  return true;
}
