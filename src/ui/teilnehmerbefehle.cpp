/*
 * Connects the remove and insert menu items to the grid of the current tab, and updates the menu
 * state after each command even if no grid took it.
 */
#include "teilnehmerbefehle.h"

#include "mainwindow.h"
#include "mannschaftgrid.h"
#include "teilnehmergrid.h"

void TeilnehmerBefehleAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  // The tab contents are looked up once, here, so they must already be in place; a null result
  // makes the command skip that grid.
  auto* teilnehmer = qobject_cast<TeilnehmerGridWidget*>(m->TabInhalt(TAB_TEILNEHMER));
  auto* mannschaft = qobject_cast<MannschaftGridWidget*>(m->TabInhalt(TAB_MANNSCHAFT));
  m->Anbinden(m->TeilnehmerEntfernenItem, [m, teilnehmer, mannschaft] {
    if (m->AktuellerTab() == TAB_TEILNEHMER && teilnehmer)
      teilnehmer->teilnehmerEntfernen();
    else if (m->AktuellerTab() == TAB_MANNSCHAFT && mannschaft)
      mannschaft->teamEntfernen();
    m->MenueZustandAnzeige();
  });
  m->Anbinden(m->TeilnehmerEinfuegenItem, [m, teilnehmer] {
    if (m->AktuellerTab() == TAB_TEILNEHMER && teilnehmer) teilnehmer->teilnehmerEinfuegen();
    m->MenueZustandAnzeige();
  });
}
