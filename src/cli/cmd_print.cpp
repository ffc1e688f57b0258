/*
 * Prints a list of a competition as a page overview, as a JSON page model or into a PDF. Channel
 * statistics and slips go to their own functions first; the other lists are built here. The page
 * builder Druck keeps its options and pages as shared state, so the order matters: options are
 * reset and filled, pages are built and laid out again if asked, then read for the PDF and the
 * report, and cleared at the end. Names and flags that need no competition are checked before the
 * file is loaded.
 */
#include "cmd_print.h"
#include "cmd_printzettel.h"

#include "clidatei.h"
#include "cmd_printkanal.h"
#include "cmd_register.h"
#include "tabelle.h"

#include "flightorder/startreihenfolge.h"
#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/druckclient.h"
#include "pdfdruck.h"
#include "qtcanvas.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

struct Optionen {
  std::string Liste;
  std::string Datei;
  std::string Pdf;
  std::string Runde;
  // -1 stands for "not given" and selects the default order of the list; the parser admits only 0
  // to 5.
  int Sort = -1;
  bool Jugend = false;
  std::string Verteiler;
  bool Quer = false;
  bool Hoch = false;
  bool Gross = false;
  bool OhneRefly = false;
  std::string Farbe;
  bool Team = false;
  bool Verein = false;
  bool Json = false;
  ZettelOptionen Zettel;
};

// Built on the first call and kept, so the iterators that Ausfuehren compares come from the same
// map.
const std::map<std::string, int>& Listen() {
  static const std::map<std::string, int> m{
      {"meldungsliste", Druck::LISTE_MELDUNG}, {"startliste", Druck::LISTE_START},
      {"wertungen", Druck::LISTE_WERTUNG},     {"ergebnis", Druck::LISTE_ERGEBNIS},
      {"reflyliste", Druck::LISTE_REFLY},      {"durchgangsreflyliste", Druck::LISTE_DURCHGREFLY}};
  return m;
}

// Turns a comma-separated list into a bit mask, one bit per copy. "aushang,zeitnehmer" gives 2 +
// 64 = 66. Empty parts are skipped, a repeated name sets the same bit again, and an unknown name
// is a usage error.
std::uint32_t VerteilerMaske(const std::string& Namen) {
  static const std::map<std::string, int> bits{
      {"blanko", 0},     {"aushang", 1},      {"organisationsleiter", 2}, {"startstelle", 3},
      {"senderzelt", 4}, {"punktrichter", 5}, {"zeitnehmer", 6}};
  std::uint32_t m = 0;
  std::stringstream s(Namen);
  std::string n;
  while (std::getline(s, n, ',')) {
    if (n.empty()) continue;
    const auto i = bits.find(n);
    if (i == bits.end()) throw CLI::ValidationError("--verteiler", "unbekannter Verteiler: " + n);
    m |= 1u << i->second;
  }
  return m;
}

std::string U(const std::u16string& t) {
  return U16ToUtf8(t);
}

// Describes the pages Druck currently holds, so it must run after they are built and before
// InitDruckSeiten clears them.
ordered_json SeitenJson() {
  ordered_json seiten = ordered_json::array();
  for (const auto& sp : Druck::GetSeiten()) {
    const Druck::SeiteTyp& s = *sp;
    ordered_json j;
    j["SeiteIndex"] = s.SeiteIndex;
    j["SeiteAnzeige"] = s.SeiteAnzeige;
    j["ListenArt"] = s.ListenArt;
    j["VerteilerArt"] = s.VerteilerArt;
    j["Kopf"] = {{"KopfMode", s.Kopf.KopfMode},      {"AnzZeilen", s.Kopf.AnzZeilen},
                 {"Verteiler", U(s.Kopf.Verteiler)}, {"DurchgangStr", U(s.Kopf.DurchgangStr)},
                 {"SeiteStr", U(s.Kopf.SeiteStr)},   {"ListentypStr", U(s.Kopf.ListentypStr)}};
    j["TextMode"] = s.Text.TextMode;
    // The same column list produces the headings and the cells, so the n-th entry of "Zellen"
    // belongs to the n-th entry of "Spalten". Wiederholung is passed along because one column kind
    // can occur more than once.
    const auto spalten = Druck::GetSpalten(s);
    ordered_json sj = ordered_json::array();
    for (const auto& e : spalten)
      sj.push_back({{"Nr", Druck::SpaltenNr(e.Spalte)},
                    {"Wiederholung", e.Wiederholung},
                    {"Breite", e.Breite},
                    {"Ueberschrift", U(e.Ueberschrift)}});
    j["Spalten"] = sj;
    ordered_json zj = ordered_json::array();
    for (const Druck::ZeileTyp& z : s.Text.Zeilen) {
      // Rows numbered 0 are not list lines and are left out; the page overview leaves them out of
      // its count too.
      if (z.ZeilenNr == 0) continue;
      ordered_json zellen = ordered_json::array();
      for (const auto& e : spalten)
        zellen.push_back(U(Druck::ZellText(s, z, e.Spalte, e.Wiederholung)));
      zj.push_back({{"ZeilenNr", z.ZeilenNr},
                    {"ZeilenMode", z.ZeilenMode},
                    {"GruppenNr", z.GruppenNr},
                    {"DurchgangNr", z.DurchgangNr},
                    {"EdvNr", z.TeilnehmerPtr ? static_cast<int>(z.TeilnehmerPtr->EdvNr) : -1},
                    {"Zellen", zellen}});
    }
    j["Zeilen"] = zj;
    j["Fuss"] = {{"FussMode", s.Fuss.FussMode},
                 {"AnzZeilen", s.Fuss.AnzZeilen},
                 {"Fussnote", U(s.Fuss.Fussnote)}};
    seiten.push_back(j);
  }
  return seiten;
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  if (o.Liste == "kanalstatistik") return PrintKanalstatistik(out, o.Datei, o.Pdf, o.Json);
  // Returns true when the list name was one of its own and has been dealt with. On false the name
  // is looked up among the page lists.
  if (ZettelDruckAusfuehren(out, o.Liste, o.Datei, o.Pdf, o.Runde, o.Sort, o.Json, o.Zettel))
    return;
  const auto art = Listen().find(o.Liste);
  if (art == Listen().end()) throw CLI::ValidationError("LIST", "unbekannte Liste: " + o.Liste);
  if (o.Quer && o.Hoch)
    throw CLI::ValidationError("--querformat und --hochformat schließen sich aus");
  if (o.Team && o.Verein) throw CLI::ValidationError("--team und --verein schließen sich aus");
  // Only the start list has selectable copies. Without --verteiler it gets 0x20, which is bit 5,
  // the "punktrichter" copy. Other lists get 0x80, bit 7, which none of the names can produce.
  const std::uint32_t maske = art->second == Druck::LISTE_START
                                  ? (o.Verteiler.empty() ? 0x20u : VerteilerMaske(o.Verteiler))
                                  : 0x80u;
  static const std::map<std::string, int> farben{
      {"aus", Druck::FARBDRUCK_AUS},     {"ein", Druck::FARBDRUCK_EIN},
      {"braun", Druck::FARBDRUCK_BRAUN}, {"rot", Druck::FARBDRUCK_ROT},
      {"gruen", Druck::FARBDRUCK_GRUEN}, {"blau", Druck::FARBDRUCK_BLAU}};
  // Checked here so that the lookup with at() further down cannot fail.
  if (!o.Farbe.empty() && !farben.count(o.Farbe))
    throw CLI::ValidationError("--farbe", "unbekannte Farbe: " + o.Farbe);

  std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);

  // The words choose a group of rounds. A number leaves this at DG_AKTUELL and instead makes that
  // round the current one of the loaded competition.
  int auswahl = Druck::DG_AKTUELL;
  if (o.Runde == "vorrunden")
    auswahl = Druck::DG_VORRUNDEN;
  else if (o.Runde == "flyoff")
    auswahl = Druck::DG_NACH_VORRUNDEN;
  else if (o.Runde == "alle")
    auswahl = Druck::DG_ALLE;
  else if (!o.Runde.empty()) {
    int n = 0;
    try {
      std::size_t pos = 0;
      n = std::stoi(o.Runde, &pos);
      // stoi stops at the first character that is no digit: "3x" yields 3 with pos 1, but the text
      // has length 2, so it counts as invalid. Text without a number and numbers too large for int
      // throw and end up as 0 too, which leaves one range test to report every bad input.
      if (pos != o.Runde.size()) n = 0;
    } catch (const std::exception&) {
      n = 0;
    }
    if (n < 1 || n > w->AnzDurchgaenge)
      throw CLI::ValidationError("--round", "kein Durchgang des Wettbewerbs: " + o.Runde);
    w->DurchgangNr = n;
  }

  // Start and score lists depend on the flight order, so they are refused with exit code 2 while
  // some round has none.
  if ((art->second == Druck::LISTE_START || art->second == Druck::LISTE_WERTUNG) &&
      !GetDurchgangStartreihenfolgeEingeteilt(w.get()))
    throw CLI::RuntimeError(o.Datei + ": " + StartreihenfolgeHinweis(), 2);

  Druck::DruckOptionenTyp& opt = Druck::Optionen();
  // The options are shared by all users of Druck, so they start from their defaults and nothing is
  // carried over from an earlier list.
  opt = Druck::DruckOptionenTyp{};
  {
    // Must exist while the settings are read. The command line flags are applied after this block
    // and so override the stored values.
    CliProgrammEinstellungen einstellungen;
    const std::int32_t farbe = L_REGIST_GetIntegerValue(u"ColorPrint", HKEY_CURRENT_USER);
    // A stored value outside 0 to 5 falls back to FARBDRUCK_EIN; 7, for example, is treated like
    // that.
    opt.FarbDruck = farbe >= 0 && farbe <= 5 ? farbe : Druck::FARBDRUCK_EIN;
    opt.TeamAnzeigen = L_REGIST_GetIntegerValue(u"TeamInStartList", HKEY_CURRENT_USER) != 0;
  }
  if (!o.Farbe.empty()) opt.FarbDruck = farben.at(o.Farbe);
  if (o.Team) opt.TeamAnzeigen = true;
  if (o.Verein) opt.TeamAnzeigen = false;
  opt.ReflyEinblenden = !o.OhneRefly;
  opt.AktSort = o.Sort >= 0 ? o.Sort : Druck::DefaultSort(art->second);
  opt.Neuberechnen = [](WettbewerbType* x) { CliNeuberechnen(*x); };

  Druck::DruckListeErstellen(art->second, maske, w.get(), o.Jugend);
  // A copy taken before any new layout. It supplies the values that the flags do not change.
  const Druck::DruckSeitenTyp ds = Druck::GetDruckSeiten();
  // Builds the pages again only if a layout flag was given. 1 is landscape and 2 portrait; with
  // --grosse-schrift alone the orientation stays as first built and only the style becomes 3.
  if (o.Quer || o.Hoch || o.Gross)
    Druck::MakeDruckSeiten(ds.ListenArt, ds.VerteilerMaske, w.get(), ds.NurJugend,
                           o.Quer ? 1 : (o.Hoch ? 2 : ds.Orientierung), o.Gross ? 3 : ds.Stil);
  // A single round needs no rebuild, since DurchgangNr was set before the pages were first made.
  if (auswahl != Druck::DG_AKTUELL) Druck::ReMakeDruckSeiten(auswahl);

  if (!o.Pdf.empty()) {
    // Comes before the PDF is drawn, because Qt needs its GUI application object to work with
    // fonts.
    QtGuiSicherstellen();
    ListenDruckClient client;
    std::string fehler;
    if (!PdfSchreiben(client, o.Pdf, &fehler))
      throw CLI::RuntimeError(o.Pdf + ": kann nicht geschrieben werden: " + fehler, 2);
  }

  if (o.Json) {
    ordered_json j;
    j["ListenArt"] = ds.ListenArt;
    j["Titel"] = U(Druck::GetPrintListenName());
    // Read afresh and not from the copy, because a rebuild may have changed orientation and style
    // since.
    j["Orientierung"] = Druck::GetDruckSeiten().Orientierung;
    j["Stil"] = Druck::GetDruckSeiten().Stil;
    j["Seiten"] = SeitenJson();
    out << j.dump(2) << '\n';
  } else {
    std::vector<std::vector<std::u16string>> zeilen;
    for (const auto& s : Druck::GetSeiten()) {
      int n = 0;
      for (const Druck::ZeileTyp& z : s->Text.Zeilen)
        n += z.ZeilenNr > 0;
      zeilen.push_back({L_STR_CnvIntegerToStr(s->SeiteIndex),
                        L_STR_CnvIntegerToStr(s->SeiteAnzeige), s->Kopf.Verteiler,
                        s->Kopf.DurchgangStr, L_STR_CnvIntegerToStr(n)});
    }
    out << U(Druck::GetPrintListenName()) << '\n';
    TabelleAusgeben(out,
                    {{u"Seite", true},
                     {u"Seite der Kopie", true},
                     {u"Verteiler"},
                     {u"Durchgang", true},
                     {u"Zeilen", true}},
                    zeilen);
  }
  // Last on purpose: the PDF, the JSON model and the table above all read the pages that this
  // clears.
  Druck::InitDruckSeiten();
}

} // namespace

// Kept outside the unnamed namespace so that other sources can give the same message.
std::string StartreihenfolgeHinweis() {
  return "Für einige Durchgänge ist die Startreihenfolge noch nicht festgelegt! Vor der Ausgabe "
         "von Start- oder Wertungslisten muss die Startreihenfolge bekannt sein!";
}

void RegisterPrintCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd = app.add_subcommand(
      "print", "Druckliste als Seitenübersicht, Seitenmodell (JSON) oder PDF ausgeben");
  auto o = std::make_shared<Optionen>();
  cmd->add_option("LIST", o->Liste,
                  "meldungsliste, startliste, wertungen, ergebnis, reflyliste, "
                  "durchgangsreflyliste, startzettel, etiketten, kanalstatistik")
      ->required();
  cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  cmd->add_option("--pdf", o->Pdf, "alle Seiten als PDF (A4) in diese Datei schreiben");
  cmd->add_option("--round", o->Runde,
                  "Durchgang: Nummer, vorrunden, flyoff oder alle; ohne Angabe der aktuelle "
                  "Durchgang (startzettel: alle Vorrunden, auch bei alle; etiketten: immer der "
                  "aktuelle)");
  cmd->add_option("--sort", o->Sort,
                  "Folge 0-5 (Meldungsnr., Startnr., Name, Startfolge, "
                  "Platz, Team)")
      ->check(CLI::Range(0, 5));
  cmd->add_flag("--jugend", o->Jugend, "nur Jugendliche");
  cmd->add_option("--verteiler", o->Verteiler,
                  "Startliste: blanko,aushang,organisationsleiter,startstelle,senderzelt,"
                  "punktrichter,zeitnehmer");
  cmd->add_flag("--querformat", o->Quer, "Querformat");
  cmd->add_flag("--hochformat", o->Hoch, "Hochformat");
  cmd->add_flag("--grosse-schrift", o->Gross, "große Schrift");
  cmd->add_flag("--ohne-refly", o->OhneRefly, "Wertungsliste ohne Refly-Spalten");
  cmd->add_option("--farbe", o->Farbe, "aus, ein, braun, rot, gruen oder blau");
  cmd->add_flag("--team", o->Team, "Team statt Verein in der Startliste");
  cmd->add_flag("--verein", o->Verein, "Verein in der Startliste");
  cmd->add_flag("--json", o->Json, "Seitenmodell als JSON ausgeben");
  // Adds the options for slips to this same command; they are stored in the Zettel part and passed
  // on unread by the page lists.
  ZettelOptionenAnmelden(*cmd, o->Zettel);
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
