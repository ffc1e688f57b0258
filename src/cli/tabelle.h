#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Aligned text tables for the terminal. Columns are padded by characters, not
// bytes, so names with umlauts line up; two blanks separate the columns and no
// line ends in blanks.

struct Tabellenspalte {
  std::u16string Kopf; // a table whose headings are all empty has no heading line
  bool Rechts = false; // numbers to the right
};

// The text padded to the width, as UTF-8.
std::string Spalte(const std::u16string& text, std::size_t breite, bool rechts);

void TabelleAusgeben(std::ostream& out, const std::vector<Tabellenspalte>& spalten,
                     const std::vector<std::vector<std::u16string>>& zeilen);
