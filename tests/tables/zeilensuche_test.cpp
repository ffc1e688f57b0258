#include "tables/zeilensuche.h"

#include <gtest/gtest.h>

#include "foundation/stringgridutils.h"

namespace {

MemoryStringGrid Raster() {
  MemoryStringGrid g(4, 7);
  const char16_t* zeilen[][4] = {
      {u"Gruppe", u"Startnr.", u"Name", u"Verein"}, {u"1", u"12", u"Bäumler Max", u"MFC Baum"},
      {u"1", u"2", u"Braun Eva", u"LSV"},           {u"", u"", u"", u""},
      {u"2", u"21", u"Öztürk Ali", u"SFG 12"},      {u"2", u"1", u"Baumann Jörg", u"MFC"},
      {u"2", u"3", u"Strauß Ina", u"FG"},
  };
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 4; ++c)
      g.SetCells(c, r, zeilen[r][c]);
  return g;
}

} // namespace

TEST(Zeilensuche, ByStartNumberOrPartOfTheName) {
  const MemoryStringGrid g = Raster();
  struct Fall {
    const char16_t* Text;
    int Ab;
    int Zeile;
  } faelle[] = {
      {u"12", 0, 1},      // exact start number, not "21" or the club "SFG 12"
      {u"1", 0, 5},       // start number 1, not 12 or 21
      {u" 2 ", 0, 2},     // blanks around are no part of it
      {u"baum", 0, 1},    // umlaut and case folded; the club does not count
      {u"baum", 1, 5},    // the next match after the current row
      {u"baum", 5, 1},    // wrapping round
      {u"oz", 0, 4},      // "Ö" read as "o"
      {u"STRAUSS", 0, 6}, // "ß" read as "ss"
      {u"Meier", 0, -1},  // nobody
      {u"99", 0, -1},     // no such number
      {u"", 0, -1},       // nothing to look for
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zeilensuche::NaechsteZeile(g, f.Text, f.Ab).Zeile, f.Zeile)
        << std::u16string(f.Text).size() << " ab " << f.Ab;
}

TEST(Zeilensuche, GridWithoutTheColumns) {
  MemoryStringGrid g(2, 3);
  g.SetCells(0, 0, u"Platz");
  g.SetCells(1, 0, u"Verein");
  g.SetCells(1, 1, u"Braun");
  EXPECT_EQ(Zeilensuche::NaechsteZeile(g, u"3", 0).Zeile, -1);
  EXPECT_EQ(Zeilensuche::NaechsteZeile(MemoryStringGrid(), u"x", 0).Zeile, -1);
}

TEST(Zeilensuche, FlightOrderIsSearchedInEveryRound) {
  MemoryStringGrid g(3, 3);
  g.SetCells(0, 0, u"Gruppe");
  g.SetCells(1, 0, u"1. Vorrunde");
  g.SetCells(2, 0, u"2. Vorrunde");
  g.SetCells(0, 1, u"1 (1)");
  g.SetCells(1, 1, u"Adler Udo");
  g.SetCells(2, 1, u"Bäumler Max");
  g.SetCells(0, 2, u"1 (2)");
  g.SetCells(1, 2, u"Baumler Eva");
  const Zeilensuche::Fund f = Zeilensuche::NaechsteZeile(g, u"baum", 0);
  EXPECT_EQ(f.Zeile, 1);
  EXPECT_EQ(f.Spalte, 2);
  EXPECT_EQ(Zeilensuche::NaechsteZeile(g, u"baum", 1).Zeile, 2);
  // Group and slot are no start numbers.
  EXPECT_EQ(Zeilensuche::NaechsteZeile(g, u"1", 0).Zeile, -1);
}
