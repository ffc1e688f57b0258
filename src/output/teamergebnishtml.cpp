/*
 * Builds the team ranking as lines of HTML, from freshly computed and sorted results.
 * TeamErgebnisZeilen first walks the list in team order and writes a heading whenever the team
 * changes, then walks the list by place for the pilots without a team. Two lambdas write the
 * headings and the pilots' rows for both parts. TeamErgebnisExportHtml hands the lines to
 * HtmlSeiteSchreiben.
 */
#include "output/teamergebnishtml.h"

#include <algorithm>

#include "model/datadef.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"

namespace TTeamErgebnisHtmlForm {

// The double blanks in the first two captions are part of the wording.
const u16 TeamwertungCaption[7] = {
    u"keine Teamwertung",
    u"Promillepunkte aus den Vorrunden der ersten  zwei Teammitgliedern in der Teamliste",
    u"Promillepunkte aus den Vorrunden der ersten  drei Teammitgliedern in der Teamliste",
    u"Promillepunkte aus den Vorrunden der besten zwei Teammitglieder",
    u"Promillepunkte aus den Vorrunden der besten drei Teammitglieder",
    u"Mittelwert der Promillepunkte aus den Vorrunden aller Teammitglieder",
    u"Mittelwert aus den Promillepunkten der besten maximal drei Teammitglieder",
};

HtmlZeilen TeamErgebnisZeilen(WettbewerbType* W) {
  HtmlZeilen Z;
  if (!W) return Z;
  // Building the page changes W: points and lists are renewed before anything is read from them,
  // so the points shown and the order of the rows belong together.
  TCalcWertungForm::CalcWertung(W);
  // The team order must hold the participants as they are now.
  TSortDataForm::SortAll(W);
  THtmlExportForm html;
  html.ExportKopf(W, Z, LISTENTYP_TEAMERGEBNISLISTE);
  // Serves as index into the seven captions; a status outside 0 to 6, such as 7, reads "keine
  // Teamwertung".
  const int modus =
      W->TeamwertungStatus >= 0 && W->TeamwertungStatus <= 6 ? W->TeamwertungStatus : 0;
  html.ExportListenAnfang(W, Z, u"xl25",
                          u"Ergebnisliste der Teamwertung - " + TeamwertungCaption[modus],
                          TDataTeilnehmerForm::GetAnzTeilnehmer(W->TeilnehmerRootPtr));
  // Leaves cell and bold text open; whoever uses it must append the closing tags.
  const u16 fett = u"                        <td class=xl32 align=left x:num><B>";
  // Seven cells, the first two empty so that the names stand indented below the team's place.
  // Points are the sixth cell.
  auto mitglied = [&](const TeilnehmerType* T) {
    Z.push_back(u" <tr height=15 style='height:11.25pt'>");
    Z.push_back(u"  <td class=xl32 align=right x:num></td>");
    Z.push_back(u"  <td class=xl32 align=right x:num></td>");
    Z.push_back(u"  <td class=xl32>" + HtmlText(TDataDefForm::CnvNameTypToNameStr(&T->Name, true)) +
                u"</td>");
    Z.push_back(u"  <td class=xl32>" + HtmlText(T->Verein) + u"</td>");
    Z.push_back(T->TeilDerTeamWertung ? u"  <td class=xl32>*</td>" : u"  <td class=xl32> </td>");
    Z.push_back(u"  <td class=xl32>" +
                L_STR_FillLeftWithBlanks(L_STR_RealToStr(T->Punkte, 20, 20, 0, 2), 20) + u"</td>");
    Z.push_back(T->Jugendlich ? u"  <td class=xl32>jugend</td>" : u"  <td class=xl32></td>");
    Z.push_back(u"                </TR>");
  };
  // One cell, a name across four and one more: the points land in the sixth column, above those of
  // the members. The texts go in unchanged, so a team name must have been through HtmlText before.
  auto ueberschrift = [&](const u16& Platz, const u16& Name, const u16& Punkte) {
    Z.push_back(u"                <TR>");
    Z.push_back(fett + Platz + u"</B></td>");
    // Across the three empty cells that follow it, so that a long name
    // neither is cut nor widens its column.
    Z.push_back(u"                        <td class=xl32 colspan=4 align=left><B>" + Name +
                u"</B></td>");
    Z.push_back(fett + Punkte + u"</B></td>");
    Z.push_back(u"                </TR>");
  };
  if (W->MannschaftRootPtr.empty()) {
    html.ExportLeerzeile(Z);
    Z.push_back(u"                <TR>");
    // The message spans the whole table; a colspan below 1 is ruled out by the maximum. This
    // branch returns early and therefore writes the foot itself.
    Z.push_back(u"                        <td class=xl32 colspan=" +
                StrInt(std::max(1, html.GetAnzahlSpalten())) +
                u" align=left>In diesem Wettbewerb gibt es keine Mannschaften und daher keine "
                u"Teamwertung.</td>");
    Z.push_back(u"                </TR>");
    html.ExportFuss(Z);
    return Z;
  }
  // Compared by address to notice a change of team. This relies on members standing together in
  // the list: A, A, B gives two headings, while A, B, A would give A a second one.
  const MannschaftType* vorher = nullptr;
  for (const TeilnehmerLinkType& l : W->TeilnehmerTeamRootPtr) {
    const TeilnehmerType* T = l.TeilnehmerPtr;
    if (!T || T->EdvNr <= 0) continue;
    const MannschaftType* team =
        TDataMannschaftForm::GetMannschaftdesTeilnehmers(W->MannschaftRootPtr, T->EdvNr);
    // Pilots without a team are left to the second walk, which uses the same lookup the other way
    // round, so nobody appears in both parts.
    if (!team) continue;
    if (team != vorher) {
      html.ExportLeerzeile(Z);
      ueberschrift(StrInt(team->Platz) + u".", HtmlText(team->Name),
                   L_STR_RealToStr(team->Punkte, 10, 20, 0, 2));
    }
    vorher = team;
    mitglied(T);
  }
  // Pilots without a team after the teams, under a heading of their own and
  // in the order of their places.
  bool kopf = false;
  for (const TeilnehmerLinkType& l : W->TeilnehmerPlatzRootPtr) {
    const TeilnehmerType* T = l.TeilnehmerPtr;
    if (!T || T->EdvNr <= 0 ||
        TDataMannschaftForm::GetMannschaftdesTeilnehmers(W->MannschaftRootPtr, T->EdvNr))
      continue;
    // The heading waits for the first pilot without a team; if there is none, the page ends with
    // the teams. Place and points stay empty, as they belong to teams.
    if (!kopf) {
      html.ExportLeerzeile(Z);
      ueberschrift(u"", u"ohne Mannschaft", u"");
      kopf = true;
    }
    mitglied(T);
  }
  html.ExportFuss(Z);
  return Z;
}

bool TeamErgebnisExportHtml(const u16& FileNameStr, WettbewerbType* W, u16* Fehler) {
  return HtmlSeiteSchreiben(FileNameStr, TeamErgebnisZeilen(W), Fehler);
}

} // namespace TTeamErgebnisHtmlForm
