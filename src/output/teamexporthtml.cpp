/*
 * Builds a registration list grouped by team and hands it to the page writer. TeamListZeilen fills
 * a local TTeamListe from the competition, then puts head, list start, one block per team and foot
 * into a single vector of lines. A block is an empty line, a heading across the row and a six-cell
 * row per member. TeamListExportHtml passes the vector to HtmlSeiteSchreiben and returns its
 * answer.
 */
#include "output/teamexporthtml.h"

#include <algorithm>

#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"
#include "output/teamliste.h"

namespace TTeamExportHtmlForm {

// A slot is compared with the one before it: "A", "A", "B" gives "A, B".
u16 KanalText(const TeilnehmerType* T) {
  if (!T) return {};
  u16 k = T->Kanal[1];
  if (!T->Kanal[2].empty() && T->Kanal[2] != T->Kanal[1]) k += u", " + T->Kanal[2];
  if (!T->Kanal[3].empty() && T->Kanal[3] != T->Kanal[2]) k += u", " + T->Kanal[3];
  return L_STR_SearchAndReplace(k, u"2G4", u"2,4GHz");
}

HtmlZeilen TeamListZeilen(WettbewerbType* W) {
  HtmlZeilen Z;
  if (!W) return Z;
  TTeamListe liste;
  liste.InitTeamList(W);
  liste.SortTeamList();
  // Has to follow the sort: the entry it puts in front has no team name to be sorted by.
  liste.AddTeamLess(W);
  THtmlExportForm html;
  html.ExportKopf(W, Z, LISTENTYP_MELDUNGSLISTE);
  html.ExportListenAnfang(W, Z, u"xl25", u"Meldungsliste, Stand: " + L_STR_GetDateStr(),
                          TDataTeilnehmerForm::GetTeilnehmerAnzahl(W->TeilnehmerRootPtr));
  for (const TeamTyp& team : liste.GetTeamRootPtr()) {
    html.ExportLeerzeile(Z);
    // The heading spans the row: names are written whole, and in the first
    // column alone a long one would widen it.
    const u16 spanne = u" colspan=" + StrInt(std::max(1, html.GetAnzahlSpalten()));
    Z.push_back(u"                <TR>");
    if (team.MannschaftPtr)
      Z.push_back(u"                        <td class=xl31" + spanne + u" align=left><B>" +
                  HtmlText(team.MannschaftPtr->Name) + u": </B></td>");
    else
      Z.push_back(u"                        <td class=xl31" + spanne +
                  u" align=left><B>ohne Teamzugehörigkeit:</B></td>");
    Z.push_back(u"                </TR>");
    for (const TeamTeilnTyp& m : team.TeamTeilnRootPtr) {
      const TeilnehmerType* T = m.TeilnehmerPtr;
      // AddTeamLess collects positive numbers only, so a participant numbered 0 or less lands in
      // its entry; he gets no row here.
      if (!T || T->EdvNr <= 0) continue;
      Z.push_back(u" <tr height=15 style='height:11.25pt'>");
      // The first cell holds the column to its width: the name stays in view
      // right after it.
      Z.push_back(u"  <td class=xl39 align=right x:num></td>");
      Z.push_back(u"  <td class=xl32 align=right x:num></td>");
      Z.push_back(u"  <td class=xl40>" +
                  HtmlText(TDataDefForm::CnvNameTypToNameStr(&T->Name, true)) + u"</td>");
      Z.push_back(u"  <td class=xl32>" + HtmlText(T->Verein) + u"</td>");
      Z.push_back(u"  <td class=xl32>" + HtmlText(KanalText(T)) + u"</td>");
      Z.push_back(T->Jugendlich ? u"  <td class=xl32>jugend</td>" : u"  <td class=xl32></td>");
      Z.push_back(u"                </TR>");
    }
  }
  html.ExportFuss(Z);
  liste.DoneTeamList();
  return Z;
}

bool TeamListExportHtml(const u16& FileNameStr, WettbewerbType* W, u16* Fehler) {
  // A null competition gives an empty vector, which still goes to the writer.
  return HtmlSeiteSchreiben(FileNameStr, TeamListZeilen(W), Fehler);
}

} // namespace TTeamExportHtmlForm
