#include "output/csvexport.h"

#include <algorithm>
#include <filesystem>

#include "foundation/codec.h"
#include "foundation/l_calend.h"
#include "foundation/l_file.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "output/wertungendurchgang.h"
#include "persistence/dateisicherung.h"
#include "persistence/verzeichnisse.h"
#include "scoring/calcwertung.h"

// A negative row is ignored. A text beyond the last column widens every row, which keeps the grid
// rectangular for Text: the sixth text in row 0 of a fresh grid makes all rows six cells wide.
void CsvVorschau::AddText(int Zeile, const u16& Text) {
  if (Zeile < 0) return;
  if (Zeile >= RowCount()) {
    Zellen.resize(Zeile + 1, std::vector<u16>(Spalten));
    Naechste.resize(Zeile + 1, 0);
  }
  const int s = Naechste[Zeile]++;
  if (s >= Spalten) {
    Spalten = s + 1;
    for (auto& z : Zellen)
      z.resize(Spalten);
  }
  Zellen[Zeile][s] = Text;
}

void CsvVorschau::ClearText() {
  Spalten = 5;
  Zellen.assign(5, std::vector<u16>(5));
  Naechste.assign(5, 0);
}

namespace TExportForm {

namespace {

// Numbers are written with a decimal comma.
u16 Zahl(double Wert, int MinW, int MaxW, int MinD, int MaxD) {
  u16 t = L_STR_Unblank(L_STR_DoubleToStr(Wert, MinW, MaxW, MinD, MaxD));
  std::replace(t.begin(), t.end(), u'.', u',');
  return t;
}

u16 Ergebnis(double Punkte, double Zusatz) {
  u16 t = Zahl(Punkte, 1, 7, 0, 2);
  // A final-round share up to 0.0001 counts as none, and the total then stands alone without "+".
  if (Zusatz > 0.0001)
    t = L_STR_FillLeftWithBlanks(t, 4) + u"+" +
        L_STR_FillLeftWithBlanks(Zahl(Zusatz, 1, 7, 0, 2), 4);
  return t;
}

} // namespace

u16 CsvTextSchutz(const u16& Text) {
  if (!Text.empty()) {
    const char16_t c = Text.front();
    if (c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r')
      return u"'" + Text;
  }
  return Text;
}

u16 CsvFeld(const u16& Text) {
  // A spreadsheet that splits at commas as well would cut "986,30" in two.
  if (Text.find_first_of(u",;\"\r\n") == u16::npos) return Text;
  u16 r = u"\"";
  for (char16_t c : Text) {
    if (c == u'"') r += u'"';
    r += c;
  }
  return r + u"\"";
}

CsvVorschau ErgebnisExcelPreview(WettbewerbType* W, const CsvExportOptionen& Opt) {
  CsvVorschau V;
  if (!W) return V;
  // Recalculates only what changed since the last pass.
  TCalcWertungForm::CalcWertung(W);
  const int D = std::clamp(W->AnzDurchgaenge, 0, MAX_DURCHGAENGE);
  std::vector<int> runden;
  for (int r = 1; r <= D; ++r)
    if (!(Opt.NurJugend && TDataWettbewerbForm::DurchgangIstFlyOff(W, r) > 0)) runden.push_back(r);
  const bool teilwertung = W->Teilwertung && Opt.ByTeilwertung;

  int z = 0;
  if (Opt.NurJugend) {
    V.AddText(z, u"Jug-Platz");
  } else {
    V.AddText(z, u"Platz");
    V.AddText(z, u"Jugend");
  }
  V.AddText(z, u"Teilnehmer");
  V.AddText(z, u"Verein");
  if (Opt.Nation) V.AddText(z, u"Land");
  if (Opt.Bundesland) V.AddText(z, u"Bundesland");
  if (Opt.Bezirk) V.AddText(z, u"Bezirk");
  for (int r : runden) {
    const u16 bez = TDataWettbewerbForm::GetDurchgangBezeichner(W, r, false, true);
    if (Opt.Rohpunkte) {
      V.AddText(z, CsvTextSchutz(bez + u" Rohpunkte"));
      V.AddText(z, CsvTextSchutz(bez + u" Punkte"));
    } else {
      V.AddText(z, CsvTextSchutz(bez));
    }
  }
  V.AddText(z, u"Strafpunkte");
  V.AddText(z, u"Ergebnis");
  V.AddText(z, u"Fly-Off gesamt");
  if (teilwertung) V.AddText(z, u"Teilwertung");

  const int exportIndex = std::clamp(TDataWettbewerbForm::GetExportPunkteIndex(), 0, 1);
  std::vector<WertungenDesDurchgangs> wertungen;
  wertungen.reserve(D + 1);
  for (int r = 0; r <= D; ++r)
    wertungen.emplace_back(W, r);
  // The place order itself, not the list cursor: the cursor only gives who
  // flies in the active round, which after a fly-off would leave out every
  // pilot but the finalists, and a pilot flying twice in it would come twice.
  for (const TeilnehmerLinkType& l : W->TeilnehmerPlatzRootPtr) {
    TeilnehmerType* T = l.TeilnehmerPtr;
    if (!T || T->EdvNr == -1) continue;
    if (Opt.NurJugend && !T->Jugendlich) continue;
    ++z;
    if (L_STR_Unblank(T->Name.NachnameStr).empty() || T->Punkte <= 0.0001) continue;
    if (!Opt.NurJugend)
      V.AddText(z, StrInt(T->PunkteEndrunde > 0.0001 ? T->PlatzNrFlyOff : T->PlatzNr));
    const int jp = TDataTeilnehmerForm::GetJugendPlatzEdvNr(T);
    V.AddText(z, jp != 0 ? StrInt(jp) : u16(u" "));
    V.AddText(z, CsvTextSchutz(TDataDefForm::CnvNameTypToNameStr(&T->Name, true)));
    V.AddText(z, CsvTextSchutz(T->Verein));
    if (Opt.Nation) V.AddText(z, CsvTextSchutz(T->Land.Nation));
    if (Opt.Bundesland) V.AddText(z, CsvTextSchutz(T->Land.Bundesland));
    if (Opt.Bezirk) V.AddText(z, CsvTextSchutz(T->Land.Bezirk));
    long long strafpunkte = 0;
    for (int r : runden) {
      const WertungType* w = wertungen[r].Get(T->EdvNr, true);
      // The total subtracts the penalties of the preliminary rounds; the
      // fly-off sum takes none.
      if (w && r <= W->AnzVorrunden) strafpunkte += w->Strafpunkte;
      // A round he did not fly, or only had opened, is no flown zero.
      if (!w || TDurchgangStatusForm::OhneEintrag(*w)) {
        if (Opt.Rohpunkte) V.AddText(z, u16());
        V.AddText(z, u16());
        continue;
      }
      if (Opt.Rohpunkte) V.AddText(z, Zahl(w->RohPunkte, 8, 8, 1, 2));
      // What counts for the total: after a refly the better of the two
      // flights. Round points always show decimals: 987,5 as 987,50 and
      // 1000 as 1000,0 (appending a bare "0" would turn 5 into 50).
      u16 p = Zahl(w->ErgebnisPunkte, 4, 7, 0, 2);
      p += p.find(u',') != u16::npos ? u"0" : u",0";
      V.AddText(z, p);
    }
    V.AddText(z, strafpunkte != 0 ? StrInt(static_cast<int>(strafpunkte)) : u16());
    const double endrunde = Opt.NurJugend ? T->PunkteEndrundeJugend : T->PunkteEndrunde;
    V.AddText(z, Ergebnis(T->Punkte, endrunde));
    V.AddText(z, endrunde > 0.0001 ? Zahl(endrunde, 1, 7, 0, 2) : u16());
    if (teilwertung) V.AddText(z, Zahl(T->ExportPunkte[exportIndex], 8, 8, 2, 2));
  }
  ++z; // the empty row after the participants

  auto name = [](const NameType& n) {
    return CsvTextSchutz(TDataDefForm::CnvNameTypToNameStr(&n, false));
  };
  bool ersterBlock = true;
  auto neuerBlock = [&] {
    z += ersterBlock ? 2 : 1;
    ersterBlock = false;
  };
  if (Opt.WettOrgaLeiter) {
    neuerBlock();
    V.AddText(z, u"Organisationsleiter:");
    V.AddText(z, name(W->Organisationsleiter));
    V.AddText(z, u"Wettbewerbsleiter:");
    V.AddText(z, name(W->Wettbewerbsleiter));
  }
  if (Opt.Punktrichter) {
    neuerBlock();
    V.AddText(z, u"Punktrichter:");
    for (const NameType& p : W->PunktRichterName)
      if (!L_STR_Unblank(TDataDefForm::CnvNameTypToNameStr(&p, false)).empty())
        V.AddText(z, name(p));
  }
  if (Opt.Wettbewerbsdaten) {
    neuerBlock();
    V.AddText(z, u"Wettbewerbsname:");
    V.AddText(z, CsvTextSchutz(W->Name));
    ++z;
    V.AddText(z, u"Datum:");
    V.AddText(z, L_CALEND_GetDayStr(&W->Datum) + u"." + L_CALEND_GetMonthStr(&W->Datum) + u"." +
                     L_CALEND_GetYearStr(&W->Datum));
    if (W->RegelPtr) {
      ++z;
      V.AddText(z, u"Regel:");
      V.AddText(z, CsvTextSchutz(W->RegelPtr->Name));
    }
  }
  return V;
}

std::string ErgebnisExcelBytes(const CsvVorschau& V) {
  // UTF-8 with a byte-order mark: a spreadsheet opening the file by
  // double-click guesses the encoding from the mark, and reads umlauts right.
  std::string out = "\xEF\xBB\xBF";
  for (int r = 0; r < V.RowCount(); ++r) {
    u16 zeile;
    for (int c = 0; c < V.ColCount(); ++c) {
      if (c > 0) zeile += u';';
      zeile += CsvFeld(V.Text(r, c));
    }
    out += U16ToUtf8(zeile) + "\r\n";
  }
  return out;
}

bool ErgebnisExcelExport(const CsvVorschau& V, const u16& DateiNameStr, u16* Fehler) {
  u16 grund;
  if (DateiSicherSchreiben(DateiNameStr, ErgebnisExcelBytes(V), &grund)) return true;
  if (Fehler)
    *Fehler = u"Die Datei \"" + DateiNameStr + u"\" konnte nicht geschrieben werden: " + grund;
  return false;
}

u16 CsvDateiNameBereinigt(const u16& Name) {
  u16 r = Name;
  for (char16_t& c : r)
    if (c < 0x20 || c == 0x7F || u16(u"/\\:*?\"<>|").find(c) != u16::npos) c = u'_';
  // A name of blanks alone counts as empty too.
  return L_STR_Unblank(r).empty() ? u16(u"ergebnis") : r;
}

u16 CsvStandardDateiName(const WettbewerbType* W) {
  if (!W) return u"ergebnis.csv";
  const std::filesystem::path datei(U16ToUtf8(W->WettbewerbFileNamen[0]));
  std::filesystem::path ordner = datei.parent_path();
  // A competition never saved has no folder of its own; the program's
  // standard folder keeps the file out of wherever the program was started.
  if (ordner.empty())
    ordner = std::filesystem::path(U16ToUtf8(TVerzeichnisseForm::GetStandardPath()));
  const std::filesystem::path name(U16ToUtf8(CsvDateiNameBereinigt(W->Name) + u".csv"));
  const u16 vorschlag = Utf8ToU16((ordner.empty() ? name : ordner / name).string());
  // A link planted under that name could aim the table anywhere.
  if (!L_FILE_ExistDir(L_FILE_GetFilePath(vorschlag))) return vorschlag;
  const u16 grund = TVerzeichnisseForm::AusgabeNameGrund(W, vorschlag, {u".csv"});
  if (grund.empty()) return vorschlag;
  const u16 ersatz = TVerzeichnisseForm::GetStandardPath() + u"ergebnis.csv";
  platform::GetMessages().Warning(
      u"Dateiname für den Export",
      TVerzeichnisseForm::AusgabeNameHinweis(vorschlag, grund, ersatz, false));
  return ersatz;
}

} // namespace TExportForm
