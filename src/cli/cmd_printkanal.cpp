/*
 * Prints the channel charts of a competition file for three bands, using one form that feeds the
 * PDF, the JSON and the table alike. The file is loaded, the form prepares its figures, a PDF is
 * written if a path was given, and then JSON or a text table goes to the stream. The PDF comes
 * first, so a failed write throws before any output appears.
 */
#include "cmd_printkanal.h"

#include "clidatei.h"
#include "tabelle.h"

#include "foundation/codec.h"
#include "model/datakanal.h"
#include "model/wettbewerb.h"
#include "output/kanalstatistik.h"
#include "pdfdruck.h"
#include "qtcanvas.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <vector>

namespace {

using nlohmann::ordered_json;

// The count is tested first: a column with Anzahl 0 gets an empty name whatever Farbe holds. A
// colour other than the two named constants counts as black.
std::string FarbName(const KanalSpalteTyp& s) {
  if (s.Anzahl <= 0) return "";
  if (s.Farbe == KANAL_FARBE_EINZELN) return "gruen";
  if (s.Farbe == KANAL_FARBE_MAXIMUM) return "rot";
  return "schwarz";
}

} // namespace

void PrintKanalstatistik(std::ostream& out, const std::string& Datei, const std::string& Pdf,
                         bool Json) {
  const std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(Datei);
  TKanalStatForm form;
  // The menu command runs the program's whole recalculation; the charts only
  // read the channel lists and the scores do not change them.
  form.SetWettbewerb(w.get());
  // Has to follow SetWettbewerb. The result goes into KanalSpalten for each band below, so the
  // three bands are built against one common maximum.
  const int MaxKanaele = form.Vorbereiten();

  if (!Pdf.empty()) {
    QtGuiSicherstellen();
    KanalStatDruckClient client(form);
    std::string fehler;
    if (!PdfSchreiben(client, Pdf, &fehler))
      throw CLI::RuntimeError(Pdf + ": kann nicht geschrieben werden: " + fehler, 2);
  }

  // Fixes the order of the bands in both the JSON and the table.
  const std::array<int, 3> baender = {BAND_35MHZ_A, BAND_35MHZ_B, BAND_SONDER};
  if (Json) {
    ordered_json j;
    j["Titel"] = U16ToUtf8(u16(KANAL_LISTEN_NAME));
    j["MaxKanaele"] = MaxKanaele;
    ordered_json bj = ordered_json::array();
    for (int band : baender) {
      const int menge = form.GetKanalAnzeigeMenge(band);
      ordered_json sj = ordered_json::array();
      for (const KanalSpalteTyp& s : form.KanalSpalten(band, MaxKanaele, menge))
        sj.push_back({{"Kanal", U16ToUtf8(s.Kanal)}, {"Anzahl", s.Anzahl}, {"Farbe", FarbName(s)}});
      bj.push_back({{"BandInfo", band},
                    {"KanalNameStr", U16ToUtf8(u16(KanalNameStr[band]))},
                    {"MengeInBand", menge},
                    {"Spalten", sj}});
    }
    j["Baender"] = bj;
    out << j.dump(2) << '\n';
    return;
  }

  out << U16ToUtf8(u16(KANAL_LISTEN_NAME)) << '\n';
  std::vector<std::vector<std::u16string>> zeilen;
  for (int band : baender)
    for (const KanalSpalteTyp& s :
         form.KanalSpalten(band, MaxKanaele, form.GetKanalAnzeigeMenge(band)))
      zeilen.push_back({u16(KanalNameStr[band]), s.Kanal, L_STR_CnvIntegerToStr(s.Anzahl),
                        Utf8ToU16(FarbName(s))});
  TabelleAusgeben(out, {{u"Band"}, {u"Kanal"}, {u"Anzahl", true}, {u"Farbe"}}, zeilen);
  out << "MaxKanaele: " << MaxKanaele << '\n';
}
