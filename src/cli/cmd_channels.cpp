/*
 * Prints which channels a competition uses and where pilots get in each other's way, as text or
 * JSON. The command loads the file, runs the channel steps of TDataKanalForm on it and then
 * collects three things: pilots per channel, conflicts in the rounds that count, and each used
 * channel once. Both output forms are built from these collections, which hold pointers into the
 * loaded competition, so its lists must not change while they are in use.
 */
#include "cmd_channels.h"

#include "clidatei.h"
#include "tabelle.h"
#include "teilnehmertext.h"

#include "foundation/codec.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Shared by the parser, which fills it, and the callback, which reads it after registration has
// returned.
struct Optionen {
  std::string Datei;
  bool Json = false;
};

// Checks 2.4 GHz first, then the two 35 MHz bands; a channel found in none of them gets the name
// of BAND_SONDER.
std::string Band(const WettbewerbType& w, const u16& kanal) {
  if (kanal == KANAL_2G4) return "2,4 GHz";
  for (int band : {BAND_35MHZ_A, BAND_35MHZ_B})
    if (TDataKanalForm::IstKanalInBand(&w, band, kanal)) return U16ToUtf8(KanalNameStr[band]);
  return U16ToUtf8(KanalNameStr[BAND_SONDER]);
}

// The kinds of one conflict record, in the words of the start list.
std::vector<std::string> Arten(const DoppelBelegungType& d) {
  std::vector<std::string> a;
  if (d.Kanal) a.push_back("Kanal");
  if (d.KanalNextGruppe) a.push_back("Kanal Nachbargruppe");
  if (d.Mannschaft) a.push_back("Mannschaft");
  if (d.Verein) a.push_back("Verein");
  if (d.HelferHelfer) a.push_back("Helfer");
  if (d.HelferTeilnehmer) a.push_back("Helfer fliegt");
  if (d.Wiederholung) a.push_back("Gruppe wiederholt");
  return a;
}

// The three TDataKanalForm calls come before the usage and conflict lists are read. Nothing is
// written back to the file.
void Ausfuehren(std::ostream& out, const Optionen& o) {
  const std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(o.Datei);
  TDataKanalForm::InitKanalListe(w.get());
  TDataKanalForm::KanalBelegungToHeap(w.get());
  TDataKanalForm::CheckDoppelBelegung(w.get());

  // Participants per used channel, in participant list order.
  std::map<u16, std::vector<const TeilnehmerType*>> proKanal;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (!t.Name.NachnameStr.empty())
      proKanal[L_STR_Unblank(TDataKanalForm::GetKanalTeilnehmer(&t))].push_back(&t);

  // The limit also protects the later access to Gruppe[DurchgangNr]: only conflicts from round 1
  // up to this number are kept. With 8 rounds, a record for round 9 is dropped.
  const int runden = std::clamp(w->AnzDurchgaenge, 0, MAX_DURCHGAENGE);
  std::vector<const DoppelBelegungType*> konflikte;
  for (const DoppelBelegungType& d : w->DoppelBelegungRootPtr)
    if (d.DurchgangNr >= 1 && d.DurchgangNr <= runden) konflikte.push_back(&d);

  // The 2.4 GHz pilots each have a node of their own; the table shows the channel once.
  std::vector<const KanalListeType*> kanaele;
  // Compares the channel text rather than the pointer, so several nodes with the same channel give
  // one row, at the place of the first.
  for (const BelegungType& b : w->BelegungRootPtr)
    if (b.KanalPtr && std::none_of(kanaele.begin(), kanaele.end(), [&](const KanalListeType* k) {
          return k->Kanal == b.KanalPtr->Kanal;
        }))
      kanaele.push_back(b.KanalPtr);

  // Uses find so that asking for a channel without pilots yields an empty list and adds no entry
  // to the map.
  auto teilnehmerVon = [&](const u16& kanal) {
    const auto it = proKanal.find(kanal);
    return it == proKanal.end() ? std::vector<const TeilnehmerType*>{} : it->second;
  };

  if (o.Json) {
    ordered_json j;
    // Created as an array up front, so that a competition without used channels gives [] and not
    // null.
    j["Kanaele"] = ordered_json::array();
    for (const KanalListeType* k : kanaele) {
      ordered_json t = ordered_json::array();
      for (const TeilnehmerType* p : teilnehmerVon(k->Kanal))
        t.push_back(static_cast<int>(p->EdvNr));
      // A braced list of pairs that start with a string becomes a JSON object, and ordered_json
      // keeps the keys in this order.
      j["Kanaele"].push_back({{"Kanal", U16ToUtf8(k->Kanal)},
                              {"Band", Band(*w, k->Kanal)},
                              {"Anzahl", static_cast<int>(t.size())},
                              {"Teilnehmer", t}});
    }
    j["DoppelBelegungen"] = ordered_json::array();
    for (const DoppelBelegungType* d : konflikte) {
      // The lookup can come back empty; the group is then given as 0.
      const TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, d->EdvNr, false);
      j["DoppelBelegungen"].push_back({{"DurchgangNr", static_cast<int>(d->DurchgangNr)},
                                       {"EdvNr", static_cast<int>(d->EdvNr)},
                                       {"GruppeNr", t ? t->Gruppe[d->DurchgangNr] : 0},
                                       {"Kanal", d->Kanal},
                                       {"KanalNextGruppe", d->KanalNextGruppe},
                                       {"Mannschaft", d->Mannschaft},
                                       {"Verein", d->Verein},
                                       {"HelferHelfer", d->HelferHelfer},
                                       {"HelferTeilnehmer", d->HelferTeilnehmer},
                                       {"Wiederholung", d->Wiederholung}});
    }
    out << j.dump(2) << '\n';
    return;
  }

  std::vector<std::vector<std::u16string>> zeilen;
  for (const KanalListeType* k : kanaele) {
    const auto teilnehmer = teilnehmerVon(k->Kanal);
    // Each pilot appears as number and name, separated by semicolons, as in "3 A; 7 B".
    std::string namen;
    for (const TeilnehmerType* p : teilnehmer)
      namen += (namen.empty() ? "" : "; ") + std::to_string(p->EdvNr) + " " +
               U16ToUtf8(AnzeigeName(*p, false));
    zeilen.push_back({k->Kanal, Utf8ToU16(Band(*w, k->Kanal)),
                      Utf8ToU16(std::to_string(teilnehmer.size())), Utf8ToU16(namen)});
  }
  TabelleAusgeben(out, {{u"Kanal"}, {u"Band"}, {u"Anzahl", true}, {u"Teilnehmer"}}, zeilen);
  out << '\n';
  if (konflikte.empty()) {
    out << "Keine Doppelbelegungen.\n";
    return;
  }
  // Starts at 0, which no kept conflict has, so the first one prints its heading. A new heading
  // follows whenever the round differs from the record before: rounds 1, 1, 2 give two headings.
  int runde = 0;
  for (const DoppelBelegungType* d : konflikte) {
    if (d->DurchgangNr != runde) {
      runde = d->DurchgangNr;
      out << "Durchgang " << runde << ":\n";
    }
    // For a number without a participant the line still appears, with group 0 and "?" as the name.
    const TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, d->EdvNr, false);
    std::string arten;
    for (const std::string& a : Arten(*d))
      arten += (arten.empty() ? "" : ", ") + a;
    out << "  Gruppe " << (t ? t->Gruppe[runde] : 0) << "  " << d->EdvNr << " "
        << (t ? U16ToUtf8(AnzeigeName(*t, false)) : std::string("?")) << ": " << arten << '\n';
  }
}

} // namespace

void RegisterChannelsCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd = app.add_subcommand(
      "channels", "Kanalbelegung und Doppelbelegungen je Durchgang eines Wettbewerbs ausgeben");
  // The callback holds a copy of this pointer, which keeps the options alive until the command
  // line has been parsed. The stream is held by reference only, so the caller must keep it alive
  // that long.
  auto o = std::make_shared<Optionen>();
  cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  cmd->add_flag("--json", o->Json, "als JSON ausgeben");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
