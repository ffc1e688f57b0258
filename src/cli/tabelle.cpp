/*
 * Writes text tables in two passes: the first finds the widest cell of each column, headings
 * included, and the second pads and prints line by line.
 */
#include "tabelle.h"

#include "foundation/codec.h"

#include <algorithm>

std::string Spalte(const std::u16string& text, std::size_t breite, bool rechts) {
  // Text that is too long is kept whole, never cut; this test also keeps the unsigned subtraction
  // below from wrapping.
  if (text.size() >= breite) return U16ToUtf8(text);
  const std::u16string fuell(breite - text.size(), u' ');
  return U16ToUtf8(rechts ? fuell + text : text + fuell);
}

void TabelleAusgeben(std::ostream& out, const std::vector<Tabellenspalte>& spalten,
                     const std::vector<std::vector<std::u16string>>& zeilen) {
  std::vector<std::size_t> breite(spalten.size());
  bool mitKopf = false;
  for (std::size_t i = 0; i < spalten.size(); ++i) {
    breite[i] = spalten[i].Kopf.size();
    mitKopf = mitKopf || !spalten[i].Kopf.empty();
  }
  // Cells beyond the last column are ignored, and a short row is filled up with empty cells when
  // printed.
  for (const auto& z : zeilen)
    for (std::size_t i = 0; i < z.size() && i < breite.size(); ++i)
      breite[i] = std::max(breite[i], z[i].size());

  auto schreibe = [&](auto feld) {
    std::string zeile;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
      if (i > 0) zeile += "  ";
      zeile += Spalte(feld(i), breite[i], spalten[i].Rechts);
    }
    // Padding of the last cells is cut off again.
    while (!zeile.empty() && zeile.back() == ' ')
      zeile.pop_back();
    out << zeile << '\n';
  };
  if (mitKopf) schreibe([&](std::size_t i) { return spalten[i].Kopf; });
  for (const auto& z : zeilen)
    schreibe([&](std::size_t i) { return i < z.size() ? z[i] : std::u16string(); });
}
