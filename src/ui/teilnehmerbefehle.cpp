/*
 * Connects the two participant menu items to the grids on their tabs. The grids are looked up
 * once, so the tab contents must exist before this call; a failed cast leaves a null pointer that
 * the handlers check. Which grid acts is decided by the tab open at the moment of the click.
 */
#include "teilnehmerbefehle.h"

#include "foundation/l_str.h"
#include "gridhooks.h"
#include "mainwindow.h"
#include "mannschaftgrid.h"
#include "stringgridview.h"
#include "teilnehmergrid.h"

void TeilnehmerBefehleAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  auto* teilnehmer = qobject_cast<TeilnehmerGridWidget*>(m->TabInhalt(TAB_TEILNEHMER));
  auto* mannschaft = qobject_cast<MannschaftGridWidget*>(m->TabInhalt(TAB_MANNSCHAFT));
  m->Anbinden(m->TeilnehmerEntfernenItem, [m, teilnehmer, mannschaft] {
    if (m->AktuellerTab() == TAB_TEILNEHMER && teilnehmer) {
      const StringGridView* g = teilnehmer->TeilnehmerEditStringGrid();
      // The name is read before the removal, because the grid is filled again afterwards and the
      // same row may then show another pilot.
      const u16 name = L_STR_Unblank(g->Cells(m->Gridumgebung().Disp.SpaltenIdx[3], g->Row()));
      m->AenderungBenennen(name.empty() ? u16(u"Teilnehmer entfernt")
                                        : u"Teilnehmer entfernt: " + name);
      teilnehmer->teilnehmerEntfernen();
    } else if (m->AktuellerTab() == TAB_MANNSCHAFT && mannschaft) {
      m->AenderungBenennen(u"Team entfernt");
      mannschaft->teamEntfernen();
    }
    m->MenueZustandAnzeige();
  });
  m->Anbinden(m->TeilnehmerEinfuegenItem, [m, teilnehmer] {
    if (m->AktuellerTab() == TAB_TEILNEHMER && teilnehmer) {
      m->AenderungBenennen(u"Teilnehmer eingefügt");
      teilnehmer->teilnehmerEinfuegen();
    }
    m->MenueZustandAnzeige();
  });
}
