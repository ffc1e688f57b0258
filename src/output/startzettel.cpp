/*
 * Lays out score sheets on pages and draws them. MakeSeiten picks rounds and pilots, and
 * FuelleZettel puts one sheet after the other on the last page of Seiten; DrawImage later paints
 * the page selected there. StartzettelDruckClient passes the calls of preview and printer on to
 * the same form, so both share its pages and its current page. The sheets hold plain pointers to
 * competition, pilot and team, so the pages must be cleared or rebuilt before those objects go
 * away.
 */
#include "output/startzettel.h"

#include <algorithm>
#include <cmath>

#include "foundation/l_calend.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/regel.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/teamliste.h"
#include "output/textanpassen.h"
#include "scoring/listcursor.h"

namespace {

constexpr FarbeTyp VORSCHAU_BLAU{208, 240, 255};
constexpr FarbeTyp SCHNITT_GRAU{192, 192, 192};
// Fields narrower than this still get this much room for their text.
constexpr int MIN_FELD = 100;

// The round orders walk one round at a time, each round of the selection in
// turn: the walk of all rounds would repeat every sheet once per round.
int RundenWalk(int Sort) {
  // Orders that already work by round, and those by name or team, pass through unchanged.
  if (Sort == SORT_STARTFOLGE) return SORT_STARTFOLGE_DG;
  if (Sort == SORT_ERGEBNISFOLGE) return SORT_ERGEBNISFOLGE_DG;
  return Sort;
}

bool IstRundenFolge(int Sort) {
  return Sort == SORT_STARTFOLGE || Sort == SORT_ERGEBNISFOLGE || Sort == SORT_STARTFOLGE_DG ||
         Sort == SORT_ERGEBNISFOLGE_DG;
}

// A pilot without a group in a round (not in a fly-off, say) gets no sheet
// for it.
bool FliegtIn(const TeilnehmerType* t, int Runde) {
  // The range test must stand before the array access, since Runde serves directly as the index.
  return t && Runde >= 1 && Runde <= MAX_DURCHGAENGE && t->Gruppe[Runde] > 0;
}

// Splits Text at the character U+00B3 and runs the pieces through L_STR_Unblank. One separator
// gives two pieces, and a trailing one gives an empty last piece. Empty text still yields one
// empty piece, so the result is never empty.
std::vector<u16> Zellen(const u16& Text) {
  std::vector<u16> t;
  std::size_t a = 0;
  for (;;) {
    const std::size_t p = Text.find(u'\u00B3', a);
    t.push_back(L_STR_Unblank(Text.substr(a, p == u16::npos ? u16::npos : p - a)));
    if (p == u16::npos) break;
    a = p + 1;
  }
  return t;
}

// Texts of one sheet, fitted to their fields.
struct Schreiber {
  // S is the base font of the sheet. Changing its height goes through Hoehe, which keeps the
  // canvas in step.
  Canvas& C;
  SchriftTyp S;

  void Links(int x, int y, const u16& Text, int Feld) {
    VariableTextOut(C, S, x, Text, false, 0, std::max(MIN_FELD, Feld), y);
  }
  // Right-aligned at x; answers the width the text took.
  int Rechts(int x, int y, const u16& Text, int Feld) {
    // The width has to be measured at the height the text will be drawn in, or it would not end at
    // x. With x = 1000 and a measured width of 120, drawing starts at 880. The base font is set
    // again before the output.
    const int feld = std::max(MIN_FELD, Feld);
    const int h = PassendeSchrifthoehe(C, S, Text, feld);
    SchriftTyp m = S;
    m.Hoehe = h;
    C.SetSchrift(m);
    const int b = C.TextBreite(Text);
    C.SetSchrift(S);
    VariableTextOut(C, S, x - b, Text, false, 0, feld, y);
    return b;
  }
  void Hoehe(int h) {
    // On a very small canvas the computed height can be 0; the font then still gets 1.
    S.Hoehe = std::max(1, h);
    C.SetSchrift(S);
  }
};

} // namespace

TStartzettelForm& StartzettelForm() {
  static TStartzettelForm f;
  return f;
}

void TStartzettelForm::InitZettel() {
  // AktSort survives, but without a competition the short MakeSeiten builds nothing and answers 0
  // until the long one is called again.
  ClearZettel();
  WettPtr = nullptr;
}

void TStartzettelForm::DoneZettel() {
  ClearZettel();
  WettPtr = nullptr;
}

void TStartzettelForm::ClearZettel() {
  Seiten.Leeren();
}

ZettelSeiteTyp* TStartzettelForm::GetNewPagePtr(int Nr) {
  return Seiten.Neu(Nr);
}

ZettelTyp* TStartzettelForm::GetNewZettelPtr(ZettelSeiteTyp* SeitenPtr) {
  if (!SeitenPtr) return nullptr;
  SeitenPtr->ZettelRootPtr.emplace_back();
  // Points into a vector: the address holds only until the next sheet is added to the same page.
  return &SeitenPtr->ZettelRootPtr.back();
}

void TStartzettelForm::FuelleZettel(WettbewerbType* w, TeilnehmerType* t, int DurchgangNr,
                                    bool NeueSeite) {
  if (!w || !t) return;
  ZettelSeiteTyp* s = Seiten.Letzte();
  // The number is taken from the count of pages, so SeitenNr agrees with the position by which
  // Seite looks a page up.
  if (!s || NeueSeite || static_cast<int>(s->ZettelRootPtr.size()) >= ZETTEL_PRO_SEITE)
    s = GetNewPagePtr(GetNrOfPages() + 1);
  ZettelTyp* z = GetNewZettelPtr(s);
  z->WettbewerbPtr = w;
  z->TeilnehmerPtr = t;
  z->MannschaftPtr =
      TDataMannschaftForm::GetMannschaftdesTeilnehmers(w->MannschaftRootPtr, t->EdvNr);
  z->Kanal = TDataKanalForm::GetKanalTeilnehmer(t);
  // Counted after the sheet was appended, so the first one gets 1. ZeichneZettel derives the
  // vertical position from it.
  z->ZeilenNr = static_cast<int>(s->ZettelRootPtr.size());
  z->DurchgangNr = DurchgangNr;
  // A round outside the range leaves group and slot at 0 instead of reading past the arrays.
  const bool runde = DurchgangNr >= 1 && DurchgangNr <= MAX_DURCHGAENGE;
  z->GruppeNr = runde ? t->Gruppe[DurchgangNr] : 0;
  z->StartPlatzNr = runde ? t->Startplatz[DurchgangNr] : 0;
}

int TStartzettelForm::MakeSeiten(int ListeDurchgaenge) {
  return MakeSeiten(WettPtr, ListeDurchgaenge, AktSort);
}

int TStartzettelForm::MakeSeiten(WettbewerbType* w, int ListeDurchgaenge, int Sort) {
  // Also sets the current page back to 1. Competition and order are stored before the null check,
  // so even an empty build replaces what the short MakeSeiten would repeat.
  ClearZettel();
  WettPtr = w;
  AktSort = Sort;
  if (!w) return 0;
  const std::vector<int> runden = Druck::MakePrintDurchgangList(w, ListeDurchgaenge);
  if (Sort == SORT_TEAM) {
    TTeamListe teams;
    teams.InitTeamList(w);
    teams.SortTeamList();
    // Called after sorting, so the order of the teams is settled before anything is added. The
    // sheets take pilots and teams from the competition and not from this list, which can
    // therefore be released after the loop.
    teams.AddTeamLess(w);
    for (const TeamTyp& team : teams.GetTeamRootPtr())
      for (const TeamTeilnTyp& m : team.TeamTeilnRootPtr)
        for (int dg : runden)
          if (FliegtIn(m.TeilnehmerPtr, dg)) FuelleZettel(w, m.TeilnehmerPtr, dg, false);
    teams.DoneTeamList();
  } else if (IstRundenFolge(Sort)) {
    for (int dg : runden) {
      // Carries the position of the walk, so each round starts with a new one.
      InfoTeilnehmerType info;
      for (TeilnehmerType* t = GetFirstTeilnehmer(w, RundenWalk(Sort), info, dg); t;
           t = GetNextTeilnehmer(info))
        FuelleZettel(w, t, dg, false);
    }
  } else {
    // By name every pilot's sheets of several rounds make his own pages.
    const bool eigeneSeite = Sort == SORT_NAME && runden.size() > 1;
    // The walk lists the pilots who fly in its current round: the first round
    // chosen, not the round the window happens to show (during a fly-off that
    // would leave most pilots without their preliminary-round sheets).
    InfoTeilnehmerType info;
    // Without rounds, front() must not be called; the walk then gets 0 and the inner loop creates
    // no sheets.
    for (TeilnehmerType* t = GetFirstTeilnehmer(w, Sort, info, runden.empty() ? 0 : runden.front());
         t; t = GetNextTeilnehmer(info)) {
      bool erster = true;
      for (int dg : runden)
        if (FliegtIn(t, dg)) {
          // Only a pilot's first sheet forces a page. By name with ten rounds he gets one page
          // with eight sheets and one with two, and the next pilot starts a fresh page.
          FuelleZettel(w, t, dg, eigeneSeite && erster);
          erster = false;
        }
    }
  }
  return GetNrOfPages();
}

int TStartzettelForm::CnvBreiteCmToPix(double Laenge, double Faktor) {
  return static_cast<int>(std::lround(Laenge * Faktor));
}

int TStartzettelForm::CnvHoeheCmToPix(double Laenge, double Faktor) {
  return static_cast<int>(std::lround(Laenge * Faktor));
}

void TStartzettelForm::DrawImage(Canvas& C, int B, bool Vorschau, int H) {
  C.SetPinsel(Vorschau ? VORSCHAU_BLAU : FARBE_WEISS);
  C.FuelleRechteck(0, 0, B, H);
  if (Vorschau) {
    C.SetStift(FARBE_SCHWARZ, 1);
    C.RahmenRechteck(0, 0, B, H);
  }
  const ZettelSeiteTyp* s = GetSeite(GetPage());
  if (!s) return;
  // Newest sheet first, as the page keeps them: the cutting lines of a sheet
  // stay visible across the sheets drawn before it.
  for (auto z = s->ZettelRootPtr.rbegin(); z != s->ZettelRootPtr.rend(); ++z)
    ZeichneZettel(C, *z, B, H, Vorschau);
}

void TStartzettelForm::ZeichneZettel(Canvas& C, const ZettelTyp& z, int B, int H, bool Vorschau) {
  const WettbewerbType* w = z.WettbewerbPtr;
  const TeilnehmerType* t = z.TeilnehmerPtr;
  if (!w || !t) return;
  const int x1 = 10, x2 = B - 10;
  // Multiplying before dividing keeps rounding from adding up, and the wide type keeps the product
  // from overflowing. For H = 1003 the second sheet starts at 125 and the eighth at 877.
  const int y1 = static_cast<int>(static_cast<long long>(H) * (z.ZeilenNr - 1) / ZETTEL_PRO_SEITE);
  const int y2 = y1 + H / ZETTEL_PRO_SEITE;
  C.SetPinsel(FARBE_WEISS);
  C.FuelleRechteck(x1, y1, x2, y2);

  const int sb = x2 - x1, sh = y2 - y1;
  const int il = x1 + sb * 6 / 100, ir = x2 - sb * 6 / 100;
  const int it = y1 + sh * 10 / 100, ib = y2 - sh * 10 / 100;
  const int iw = ir - il;
  // One text line, a seventh of the inner height. A sheet 200 high from 0 has it = 20 and ib =
  // 180, hence u = 22; Y(8) is then 196, inside the lower margin but still on the sheet.
  const int u = (ib - it) * 100 / 700;
  auto Y = [&](int k) { return it + k * u; };

  Schreiber sch{C, SchriftTyp{}};
  sch.S.Name = u"Arial";
  sch.S.Farbe = FARBE_SCHWARZ;
  sch.Hoehe(u);

  // Right block: date and channel.
  const int rechtsFeld = iw / 3;
  const u16 datum = L_CALEND_GetDayStr(&w->Datum) + u"." + L_CALEND_GetMonthStr(&w->Datum) + u"." +
                    L_CALEND_GetYearStr(&w->Datum);
  // Drawn before the middle block because the width it answers limits the competition's name. The
  // channel does the same for the team line.
  const int datumBreite = sch.Rechts(ir, Y(1), datum, rechtsFeld);
  const u16 kanal =
      z.Kanal == u"2G4" ? u16(u"Kanal: 2,4GHz") : u"Kanal:" + L_STR_FillLeftWithBlanks(z.Kanal, 4);
  const int kanalBreite = sch.Rechts(ir, Y(3), kanal, rechtsFeld);

  // Middle block: competition, pilot, team.
  const int mx = il + iw / 3;
  const int luecke = C.TextBreite(u" ");
  // With iw = 900 there are 600 from mx to ir; a date 150 wide and a gap of 5 leave 445. If the
  // rest gets too small or negative, Links uses MIN_FELD.
  sch.Links(mx, Y(1), w->Name, ir - mx - datumBreite - luecke);
  sch.Links(mx, Y(2),
            L_STR_CnvIntegerToStr(t->StartNr) + u": " +
                TDataDefForm::CnvNameTypToNameStr(&t->Name, true) + u"   " + t->Verein,
            ir - mx);
  sch.Links(mx, Y(3), z.MannschaftPtr ? u"Team: " + z.MannschaftPtr->Name : u16(u"ohne Team"),
            ir - mx - kanalBreite - luecke);

  // Left block: round and either group and slot or the start number.
  const int a = iw / 9;
  sch.Links(il, Y(1), u"Durchgang", a);
  // The values must follow the order of the headings, since both are placed by the same column
  // width a. Three columns of a ninth fill the third to the left of mx.
  std::vector<u16> werte{L_STR_CnvIntegerToStr(z.DurchgangNr)};
  if (w->Gruppenstart) {
    sch.Links(il + a, Y(1), u"Gruppe", a);
    sch.Links(il + 2 * a, Y(1), w->RegelPtr ? w->RegelPtr->StartplatzStr : u16(), a);
    werte.push_back(L_STR_CnvIntegerToStr(z.GruppeNr));
    werte.push_back(L_STR_CnvIntegerToStr(z.StartPlatzNr));
  } else {
    sch.Links(il + a, Y(1), u"Startnummer", a);
    werte.push_back(L_STR_CnvIntegerToStr(t->StartNr));
  }
  sch.Hoehe(u * 28 / 10);
  for (std::size_t i = 0; i < werte.size(); ++i)
    sch.Links(il + static_cast<int>(i) * a, Y(3), werte[i], a);

  // Entry fields of the judges' heading line and the signature.
  std::vector<u16> felder = Zellen(TDataRegelForm::GetListStr(
      72, TDataRegelForm::GetListTyp(5), w->AnzDurchgaenge, w->RegelPtr.get()));
  // Together with the one or more pieces from Zellen this makes at least two fields, so the
  // division by their number is never by zero.
  felder.push_back(u"Unterschrift");
  const int fw = iw / static_cast<int>(felder.size());
  sch.Hoehe(u * 12 / 10);
  C.SetStift(FARBE_SCHWARZ, 3);
  for (std::size_t k = 0; k < felder.size(); ++k) {
    const int x = il + static_cast<int>(k) * fw;
    // Four fifths of the field width leave a gap between neighbouring lines: 120 drawn and 30 free
    // for fw = 150.
    C.Linie(x, Y(6), x + fw * 8 / 10, Y(6));
    sch.Links(x, Y(7), felder[k], fw * 8 / 10);
  }
  C.Linie(il, Y(8), ir, Y(8));
  C.SetStift(FARBE_SCHWARZ, 1);

  if (Vorschau) {
    C.SetStift(SCHNITT_GRAU, 1);
    // These lines run across the whole page and not just this sheet, which is why the drawing
    // order in DrawImage matters.
    C.Linie(0, y1, B, y1);
    C.Linie(0, y2, B, y2);
    C.Linie(x1, 0, x1, H);
    C.Linie(x2, 0, x2, H);
    C.SetStift(FARBE_SCHWARZ, 1);
  }
}

int StartzettelDruckClient::Seitenzahl() {
  // Counts what is already built; nothing is laid out here.
  return form_.GetNrOfPages();
}

bool StartzettelDruckClient::WaehleSeite(int Seite) {
  return form_.SetPage(Seite);
}

void StartzettelDruckClient::ZeichneSeite(Canvas& C, int Breite, int Hoehe) {
  // Draws whichever page WaehleSeite selected last, as the preview does.
  form_.DrawImage(C, Breite, false, Hoehe);
}

void StartzettelDruckClient::ZeichneVorschau(Canvas& C, int Breite, int Hoehe) {
  form_.DrawImage(C, Breite, true, Hoehe);
}

void StartzettelDruckClient::Neuaufbau(int Runde) {
  // Keeps the competition but takes the order from the print options, so a changed choice takes
  // effect here and becomes the form's stored order.
  form_.MakeSeiten(form_.GetWettbewerb(), Runde, Druck::Optionen().AktSort);
}
