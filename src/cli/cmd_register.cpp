/*
 * Runs the pilot register subcommands against the settings store that the desktop program uses.
 * Each subcommand fills its own Optionen and ends in Ausfuehren, which loads the register into a
 * competition object, asks which actions the stored mode permits, makes the change, saves it and
 * loads again before printing. The settings object has to exist before the first register call and
 * outlive the last one. Refusals and failed saves leave as CLI exceptions, which skip the
 * printing.
 */
#include "cmd_register.h"

#include "clidatei.h"
#include "tabelle.h"

#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "model/datadef.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "register/datastamm.h"
#include "scoring/sortdata.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <string>

using nlohmann::ordered_json;

CliProgrammEinstellungen::CliProgrammEinstellungen() {
  // The names the desktop program registers at its start.
  static const L_REGIST_ProgramIdentifierType kennung{u"Aviscor", u"Tessarin", u"1.0"};
  // The record is static, so the pointer handed over stays valid after this constructor returns,
  // until the destructor replaces it with null.
  L_REGIST_SetProgramIdentifiers(&kennung);
  // What another run of this process kept parsed may be another store's.
  DataStamm::DatenStammZustandZuruecksetzen();
}

CliProgrammEinstellungen::~CliProgrammEinstellungen() {
  // Undoes both steps of the constructor, so a later command in the same process does not start
  // from this store's identifiers or parsed state.
  L_REGIST_SetProgramIdentifiers(nullptr);
  DataStamm::DatenStammZustandZuruecksetzen();
}

namespace {

using namespace DataStamm;

// Indexed directly by the mode number, so the order must match 0 to 3 as the "mode" command
// describes them, and a new mode needs an entry here.
constexpr const char* kModi[] = {
    "nie abgleichen (und fest programmierte Datensätze verwenden)",
    "nicht abgleichen (aber ehemals abgeglichene Stammdaten verwenden)", "manuell abgleichen",
    "automatisch abgleichen"};

struct Optionen {
  std::string Aktion;
  // -1 means that no mode was given: "mode" then only shows the stored one. The range check on the
  // option keeps a user from entering it.
  int Modus = -1;
  std::string Datei;
  std::string Name;
  bool Json = false;
};

// Pads day and month to two digits: day 5, month 3, year 2024 gives "05.03.2024". The size passed
// to snprintf cuts an overlong text instead of writing past the buffer.
std::string Datum(const DateRec& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%d", d.Day, d.Month, d.Year);
  return text;
}

// ordered_json keeps the keys in the order they are assigned here, so moving a line changes the
// output. The texts are UTF-16 in the model and have to be UTF-8 for JSON.
ordered_json EintragJson(const TeilnehmerType& t) {
  ordered_json j;
  j["NachnameStr"] = U16ToUtf8(t.Name.NachnameStr);
  j["VornameStr"] = U16ToUtf8(t.Name.VornameStr);
  j["TitelStr"] = U16ToUtf8(t.Name.TitelStr);
  j["Verein"] = U16ToUtf8(t.Verein);
  // The model counts channels from 1, the JSON array from 0: element 0 is Kanal[1].
  j["Kanal"] = {U16ToUtf8(t.Kanal[1]), U16ToUtf8(t.Kanal[2]), U16ToUtf8(t.Kanal[3])};
  j["KanalAktiv"] = t.KanalAktiv;
  j["Nation"] = U16ToUtf8(t.Land.Nation);
  j["Bundesland"] = U16ToUtf8(t.Land.Bundesland);
  j["Bezirk"] = U16ToUtf8(t.Land.Bezirk);
  j["Jugendlich"] = t.Jugendlich;
  // A braced list whose elements are all pairs starting with a string becomes a JSON object; the
  // three channels above become an array.
  j["GebDatum"] = {{"Day", t.GebDatum.Day}, {"Month", t.GebDatum.Month}, {"Year", t.GebDatum.Year}};
  j["LetztTeiln"] = {
      {"Day", t.LetztTeiln.Day}, {"Month", t.LetztTeiln.Month}, {"Year", t.LetztTeiln.Year}};
  j["Verband"] = U16ToUtf8(t.Verband);
  return j;
}

// The entries in name order, as people look for them.
std::vector<const TeilnehmerType*> Namensfolge(WettbewerbType& w) {
  // Sort first, because the loop below reads the name list. The result holds plain pointers to the
  // entries, so it must be used up before the register is loaded again.
  TSortDataTeilnehmerForm::SortStammDatenNamen(&w, true);
  std::vector<const TeilnehmerType*> v;
  for (const TeilnehmerLinkType& l : w.StammDatenNameRootPtr)
    v.push_back(l.TeilnehmerPtr);
  return v;
}

// Reads the mode afresh, so that after a change the new one is printed. An empty register still
// gives complete JSON with an empty "Eintraege" array, while the text form stops after the three
// head lines.
void Ausgeben(std::ostream& out, WettbewerbType& w, bool Json) {
  const int modus = DatenStammAbgleichReadRegistry();
  if (Json) {
    ordered_json j;
    j["AbgleichStatus"] = modus;
    j["StammDatRom"] = DatenStammRom();
    j["Eintraege"] = ordered_json::array();
    for (const TeilnehmerType* t : Namensfolge(w))
      j["Eintraege"].push_back(EintragJson(*t));
    out << j.dump(2) << '\n';
    return;
  }
  out << "Abgleich: " << modus << " (" << kModi[modus] << ")\n"
      << "Quelle:   "
      << (DatenStammRom() ? "fest programmierte Datensätze" : "gespeicherte Stammdaten") << '\n'
      << "Einträge: " << w.StammDatenRootPtr.size() << '\n';
  if (w.StammDatenRootPtr.empty()) return;
  std::vector<std::vector<std::u16string>> zeilen;
  // Counts in name order, starting at 1; the number is a row number of this listing and not a key
  // of the entry.
  int nr = 0;
  for (const TeilnehmerType* t : Namensfolge(w))
    zeilen.push_back({L_STR_CnvIntegerToStr(++nr),
                      TDataDefForm::CnvNameTypToNameStr(&t->Name, true), t->Verein, t->Kanal[1],
                      t->Kanal[2], t->Kanal[3], t->Jugendlich ? u"j" : u"", t->Land.Nation,
                      t->Land.Bundesland, Utf8ToU16(Datum(t->LetztTeiln))});
  out << '\n';
  TabelleAusgeben(out,
                  {{u"Nummer", true},
                   {u"Name"},
                   {u"Verein"},
                   {u"Kanal 1"},
                   {u"Kanal 2"},
                   {u"Kanal 3"},
                   {u"jug."},
                   {u"Land"},
                   {u"Bundesl."},
                   {u"letzte Teilnahme"}},
                  zeilen);
}

// Ends the command before anything is changed. RunCli catches ValidationError as a ParseError and
// returns 1.
[[noreturn]] void NichtErlaubt(const std::string& Aktion, int Modus) {
  throw CLI::ValidationError(Aktion, "im Abgleich-Modus " + std::to_string(Modus) + " (" +
                                         kModi[Modus] + ") nicht erlaubt");
}

// Turns a failed save into exit code 2, which RunCli passes on from the exception, and names the
// store file that could not be written.
void Gespeichert(bool ok) {
  if (!ok)
    throw CLI::RuntimeError(
        "Die Stammdaten können nicht gespeichert werden: " + L_REGIST_StoreFile().string(), 2);
}

// Splits at the first comma: "Muster, Max" looks for the surname Muster with the first name Max.
// Without a comma the first name is empty, so "Muster" finds only an entry that has no first name.
// The pointer returned refers to an entry of w and must not be used after the register is loaded
// again.
TeilnehmerType* Suchen(WettbewerbType& w, const std::string& Text) {
  const std::u16string text = Utf8ToU16(Text);
  const std::size_t komma = text.find(u',');
  const std::u16string nach = L_STR_Unblank(text.substr(0, komma));
  const std::u16string vor =
      komma == std::u16string::npos ? std::u16string() : L_STR_Unblank(text.substr(komma + 1));
  // Collects every match instead of stopping at the first, so that an ambiguous name is refused
  // and no arbitrary entry gets deleted.
  std::vector<TeilnehmerType*> treffer;
  for (TeilnehmerType& t : w.StammDatenRootPtr)
    if (L_STR_UpcaseGerman(L_STR_Unblank(t.Name.NachnameStr)) == L_STR_UpcaseGerman(nach) &&
        L_STR_UpcaseGerman(L_STR_Unblank(t.Name.VornameStr)) == L_STR_UpcaseGerman(vor))
      treffer.push_back(&t);
  if (treffer.empty())
    throw CLI::ValidationError("delete", "kein Eintrag \"" + Text + "\" in den Stammdaten");
  if (treffer.size() > 1)
    throw CLI::ValidationError("delete", std::to_string(treffer.size()) + " Einträge heißen \"" +
                                             Text + "\" (mit verschiedenen Titeln)");
  return treffer.front();
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  // Declared first and therefore destroyed last: the identifiers stay set for every register call
  // below, also when one of them throws.
  CliProgrammEinstellungen einstellungen;
  // Only a merge needs the participants of a real file; for the other actions an empty new
  // competition serves to hold the register.
  std::unique_ptr<WettbewerbType> w =
      o.Aktion == "merge" ? CliWettbewerbLaden(o.Datei) : TDataWettbewerbForm::WettbewerbNew();
  DatenStammLaden(w.get());
  const int modus = DatenStammAbgleichReadRegistry();
  const Knoepfe erlaubt = DatenStammKnoepfe(modus);
  // Goes out as a warning and not to out, so that JSON output stays parseable.
  if (const u16 uebergangen = DatenStammUebergangenText(); !uebergangen.empty())
    CliWarnung(U16ToUtf8(uebergangen));

  // Setting the mode is not tied to the permitted actions. "mode" without a number matches no
  // branch here and changes nothing.
  if (o.Aktion == "mode" && o.Modus >= 0) {
    Gespeichert(DatenStammModusSetzen(w.get(), o.Modus));
  } else if (o.Aktion == "merge") {
    if (!erlaubt.Abgleichen) NichtErlaubt("merge", modus);
    Gespeichert(DatenStammAbgleichen(w.get()));
    // Loads again so that the listing shows what the store now holds; delete and reset do the
    // same.
    DatenStammLaden(w.get());
  } else if (o.Aktion == "delete") {
    if (!erlaubt.Loeschen) NichtErlaubt("delete", modus);
    Gespeichert(DatenStammEintragLoeschen(w.get(), Suchen(*w, o.Name)));
    DatenStammLaden(w.get());
  } else if (o.Aktion == "reset") {
    if (!erlaubt.Zuruecksetzen) NichtErlaubt("reset", modus);
    Gespeichert(DatenStammZuruecksetzen(w.get()));
    DatenStammLaden(w.get());
  }
  // With --json, "mode" does not stop here but prints the whole register, which includes the mode.
  if (o.Aktion == "mode" && !o.Json) {
    const int jetzt = DatenStammAbgleichReadRegistry();
    out << "Abgleich: " << jetzt << " (" << kModi[jetzt] << ")\n";
    return;
  }
  Ausgeben(out, *w, o.Json);
}

} // namespace

void RegisterRegisterCommand(CLI::App& app, std::ostream& out) {
  CLI::App* reg = app.add_subcommand(
      "register", "Stammdaten der Piloten in den Einstellungen des Programms; merge, delete und "
                  "reset nur, wo der gespeicherte Abgleich-Modus sie erlaubt");
  reg->require_subcommand(1);
  // The options are shared because parsing happens after this function has returned: CLI11 writes
  // into the fields by reference, and the callback's copy of the pointer keeps them alive. The
  // stream is held by reference and must outlive the parse.
  auto neu = [&](const char* name, const char* text) {
    auto o = std::make_shared<Optionen>();
    o->Aktion = name;
    CLI::App* cmd = reg->add_subcommand(name, text);
    cmd->add_flag("--json", o->Json, "als JSON ausgeben");
    cmd->callback([&out, o] { Ausfuehren(out, *o); });
    return std::pair{cmd, o};
  };
  neu("list", "Die Stammdaten zeigen");
  {
    auto [cmd, o] = neu("mode", "Den Abgleich-Modus zeigen oder setzen: 0 nie, 1 nicht, 2 "
                                "manuell, 3 automatisch");
    cmd->add_option("MODUS", o->Modus, "neuer Modus")->check(CLI::Range(0, 3));
  }
  {
    auto [cmd, o] = neu("merge", "Die Teilnehmer einer Wettbewerbsdatei abgleichen (Modus 2)");
    cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  }
  {
    auto [cmd, o] = neu("delete", "Einen Eintrag löschen (Modus 1 bis 3)");
    cmd->add_option("NAME", o->Name, "\"NACHNAME, VORNAME\"")->required();
  }
  neu("reset", "Auf die fest programmierten Datensätze setzen (Modus 1 bis 3)");
}
