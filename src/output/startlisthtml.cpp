/*
 * Builds the start list as lines of HTML appended to one HtmlZeilen, so the order of the calls is
 * the order on the page. StartListZeilen writes the head, runs the conflict check once and lets
 * ExportStartliste add a block per preliminary round; StartListExportHtml hands the finished lines
 * to HtmlSeiteSchreiben. Within a round the ordinary groups come before the refly groups, and both
 * use the same row lambda.
 */
#include "output/startlisthtml.h"

#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "scoring/sortdata.h"

namespace TStartListHtmlExportForm {

const u16 Spalten[8] = {u"Start",  u"Gruppe", u" ",     u"Teilnehmer",
                        u"Verein", u"Team",   u"Kanal", u" "};

u16 GetMannschaftsName(const WettbewerbType* W, const TeilnehmerType* T) {
  if (!W || !T) return {};
  // Teams are searched in list order, comparing numbers and not pointers. Entries of 0 or less are
  // skipped, so a participant whose EdvNr is 0 never matches a 0 in a team's list.
  for (const MannschaftType& m : W->MannschaftRootPtr)
    for (int nr : m.TeilnehmerEdvNr)
      if (nr > 0 && nr == T->EdvNr) return m.Name;
  return {};
}

namespace {
// Text goes through HtmlText here, so callers hand over plain text and not markup.
u16 Zelle(const u16& Text, bool Rot) {
  return Rot ? u"  <td class=xl32><font color=\"red\">" + HtmlText(Text) + u"</font></td>"
             : u"  <td class=xl32>" + HtmlText(Text) + u"</td>";
}
} // namespace

void ExportStartliste(HtmlZeilen& Z, WettbewerbType* W, int r) {
  THtmlExportForm::ExportTitel(Z, u" ");
  Z.push_back(u" <tr height=27 style='height:20.25pt'>");
  Z.push_back(u"  <td height=27 class=xl30 colspan=12 style='height:20.25pt;mso-ignore:colspan'>" +
              HtmlText(TDataWettbewerbForm::GetDurchgangBezeichner(W, r, false, true)) + u"</td>");
  Z.push_back(u"  <td colspan=10 class=xl32 style='mso-ignore:colspan'></td>");
  Z.push_back(u" </tr>");
  Z.push_back(u" <tr height=15 style='height:11.25pt'>");
  Z.push_back(
      u"  <td height=15 colspan=4 class=xl32 style='height:11.25pt;mso-ignore:colspan'></td>");
  Z.push_back(u"  <td class=xl26></td>");
  Z.push_back(u"  <td colspan=12 class=xl32 style='mso-ignore:colspan'></td>");
  Z.push_back(u" </tr>");
  Z.push_back(u" <tr height=19 style='mso-height-source:userset;height:14.25pt'>");
  // Captions go into the cells as they stand, without HtmlText. Their order must match the cells
  // that zeile writes; the extra cell after the loop stands above the ninth cell of a row.
  for (int i = 0; i < 8; ++i)
    Z.push_back((i == 0   ? u"  <td class=xl41 align=right>"
                 : i == 1 ? u"  <td class=xl33 align=right>"
                 : i == 3 ? u"  <td class=xl42 align=left>"
                          : u"  <td class=xl33 align=left>") +
                Spalten[i] + u"</td>");
  Z.push_back(u"  <td class=xl32></td>");
  Z.push_back(u" </tr>");

  DurchgangType* d = TDataDurchgangForm::GetPtr(W->DurchgangRootPtr, r, false);
  // Title and captions are already written here, so a round that is not found keeps its heading
  // and gets no rows.
  if (!d) return;
  // Expects a row that was just opened. The first pass closes it empty and seven more empty rows
  // follow; the eighth pass leaves a new row open for the caller's cells. That makes eight blank
  // rows.
  auto leerzeilen = [&Z] {
    for (int i = 0; i < 8; ++i) {
      Z.push_back(u" </tr>");
      Z.push_back(u" <tr>");
    }
  };
  // Writes the cells and the closing tag only; the caller must have opened the row.
  auto zeile = [&](const TeilnehmerLinkType& l, TeilnehmerType* T, int ReflyOrder) {
    Z.push_back(u"  <td class=xl39 align=right x:num>" + StrInt(l.StartPlatzNr) + u"</td>");
    // Group 3 with start place 2 reads "3 (2)"; group 0 leaves a blank. ReflyOrder is passed on so
    // that the place is looked up in the refly group and not in the ordinary one.
    const u16 gruppe = l.GruppeNr != 0 ? StrInt(l.GruppeNr) + u" (" +
                                             StrInt(TSortDataForm::GetTeilnehmerStartPlatzNr(
                                                 W, T, r, l.GruppeNr, ReflyOrder)) +
                                             u")"
                                       : u16(u" ");
    Z.push_back(u"  <td class=xl32 align=right x:num>" + gruppe + u"</td>");
    Z.push_back(u"  <td class=xl32 align=right x:num> </td>");
    // A page has no fixed width: names are written whole.
    Z.push_back(u"  <td class=xl40>" + HtmlText(TDataDefForm::CnvNameTypToNameStr(&T->Name, true)) +
                u"</td>");
    Z.push_back(u"  <td class=xl32>" + HtmlText(T->Verein) + u"</td>");
    // A null result means nothing to mark. Otherwise team and channel turn red independently of
    // each other.
    const DoppelBelegungType* k = TDataKanalForm::GetDoppelBelegung(W, T, r);
    Z.push_back(Zelle(GetMannschaftsName(W, T), k && k->Mannschaft));
    // Values outside 1 to 3 fall back to the first channel, so 0 or 4 reads Kanal[1] and the index
    // stays in range.
    const int aktiv = T->KanalAktiv >= 1 && T->KanalAktiv <= 3 ? T->KanalAktiv : 1;
    Z.push_back(Zelle(L_STR_SearchAndReplace(T->Kanal[aktiv], u"2G4", u"2,4GHz"), k && k->Kanal));
    Z.push_back(u"  <td class=xl32 align=right x:num>" + u16(T->Jugendlich ? u"jugend" : u" ") +
                u"</td>");
    Z.push_back(u"  <td class=xl24>&nbsp;</td>");
    Z.push_back(u" </tr>");
  };
  // Group of the last row written, 0 before the first. Groups 1, 1, 2 get blank rows only before
  // the 2; without group numbers it stays 0 and the list runs on unbroken.
  int vorher = 0;
  for (GruppeType& g : d->GruppeRootPtr) {
    if (g.ReflyOrder != 0) continue;
    for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
      TeilnehmerType* T = l.TeilnehmerPtr;
      if (!T || T->EdvNr <= 0) continue;
      if (l.GruppeNr <= 0 && W->Gruppenstart) continue;
      Z.push_back(u" <tr height=25 style='height:11.25pt'>");
      if (l.GruppeNr != vorher && vorher != 0) leerzeilen();
      vorher = l.GruppeNr;
      zeile(l, T, 0);
    }
  }
  // A refly group is a group of its own: its pilots fly again, in slots of
  // their own, under a heading of their own, as on the printed list.
  for (GruppeType& g : d->GruppeRootPtr) {
    if (g.ReflyOrder == 0) continue;
    // Set with the first valid pilot, so a refly group without one leaves no heading behind.
    bool kopf = false;
    for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
      TeilnehmerType* T = l.TeilnehmerPtr;
      if (!T || T->EdvNr <= 0) continue;
      if (!kopf) {
        Z.push_back(u" <tr height=25 style='height:11.25pt'>");
        if (vorher != 0) leerzeilen();
        Z.push_back(u"  <td class=xl33 colspan=8 align=left>Reflygruppe " + StrInt(g.ReflyOrder) +
                    u"</td>");
        Z.push_back(u" </tr>");
        kopf = true;
        // Any value but 0 will do: it makes the next refly group start with blank rows, even when
        // no ordinary row was written.
        vorher = -1;
      }
      Z.push_back(u" <tr height=25 style='height:11.25pt'>");
      zeile(l, T, g.ReflyOrder);
    }
  }
}

HtmlZeilen StartListZeilen(WettbewerbType* W) {
  HtmlZeilen Z;
  if (!W) return Z;
  THtmlExportForm html;
  html.ExportKopf(W, Z, LISTENTYP_STARTLISTE);
  html.ExportListenAnfang(W, Z, u"xl32", u"Startliste, Stand: " + L_STR_GetDateStr(),
                          TDataTeilnehmerForm::GetAnzTeilnehmer(W->TeilnehmerRootPtr));
  // Must come before the rounds, whose rows ask GetDoppelBelegung for the marks.
  TDataKanalForm::CheckDoppelBelegung(W);
  for (int r = 1; r <= std::min(W->AnzVorrunden, MAX_DURCHGAENGE); ++r)
    ExportStartliste(Z, W, r);
  html.ExportFuss(Z);
  return Z;
}

bool StartListExportHtml(const u16& FileNameStr, WettbewerbType* W, u16* Fehler) {
  return HtmlSeiteSchreiben(FileNameStr, StartListZeilen(W), Fehler);
}

} // namespace TStartListHtmlExportForm
