/*
 * Searches a grid for a pilot in two steps: the headings in row 0 pick the columns, then the data
 * rows are walked once round. The text decides the mode: digits alone must equal a whole cell,
 * other text need only be contained in one.
 */
#include "tables/zeilensuche.h"

#include <vector>

#include "foundation/namensfolge.h"
#include "foundation/stringgridutils.h"

namespace Zeilensuche {

namespace {

bool NurZiffern(const u16& s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool Beginnt(const u16& s, const char16_t* Anfang) {
  return s.rfind(Anfang, 0) == 0;
}

} // namespace

Fund NaechsteZeile(const StringGrid& Grid, const u16& Text, int AbZeile) {
  const u16 gesucht = L_STR_Unblank(Text);
  if (gesucht.empty()) return {};
  const bool nummer = NurZiffern(gesucht);
  std::vector<int> spalten;
  for (int c = 0; c < Grid.ColCount(); ++c) {
    const u16 kopf = L_STR_Unblank(Grid.Cells(c, 0));
    if (nummer ? Beginnt(kopf, u"Startnr") : Beginnt(kopf, u"Name")) spalten.push_back(c);
  }
  // The flight order is a table of names, one column per round, beside the
  // column of group and slot.
  if (spalten.empty() && !nummer)
    for (int c = 1; c < Grid.ColCount(); ++c)
      spalten.push_back(c);
  const int zeilen = Grid.RowCount() - 1;
  if (spalten.empty() || zeilen < 1) return {};
  const int start = AbZeile >= 1 && AbZeile <= zeilen ? AbZeile : 0;
  for (int i = 1; i <= zeilen; ++i) {
    // With 5 data rows and start 3, r runs 4, 5, 1, 2, 3. Start 0, also used for an AbZeile out of
    // range, gives 1 to 5.
    const int r = (start + i - 1) % zeilen + 1;
    for (int c : spalten) {
      const u16 zelle = L_STR_Unblank(Grid.Cells(c, r));
      if (zelle.empty()) continue;
      if (nummer ? zelle == gesucht : Namensfolge::Enthaelt(zelle, gesucht)) return {r, c};
    }
  }
  return {};
}

} // namespace Zeilensuche
