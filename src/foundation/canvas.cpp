/*
 * Turns drawing calls into a list of entries instead of painting. Each call goes through Neu,
 * which stamps the entry with the font, pen and brush current at that moment, so those must be set
 * before drawing and later changes leave recorded entries as they are. Text entries also store the
 * box measured with the current font; the list can then be searched by content.
 */
#include "foundation/canvas.h"

AufzeichnungsCanvas::Eintrag AufzeichnungsCanvas::Neu(Art Typ, int x1, int y1, int x2,
                                                      int y2) const {
  Eintrag e;
  e.Typ = Typ;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.Schrift = schrift_;
  e.Stift = stift_;
  e.StiftDicke = dicke_;
  e.Pinsel = pinsel_;
  return e;
}

void AufzeichnungsCanvas::FuelleRechteck(int x1, int y1, int x2, int y2) {
  Aufzeichnung.push_back(Neu(Art::Rechteck, x1, y1, x2, y2));
}

void AufzeichnungsCanvas::RahmenRechteck(int x1, int y1, int x2, int y2) {
  Aufzeichnung.push_back(Neu(Art::Rahmen, x1, y1, x2, y2));
}

void AufzeichnungsCanvas::Linie(int x1, int y1, int x2, int y2) {
  Aufzeichnung.push_back(Neu(Art::Linie, x1, y1, x2, y2));
}

void AufzeichnungsCanvas::Punkt(int x, int y, FarbeTyp Farbe) {
  Eintrag e = Neu(Art::Punkt, x, y, x, y);
  // Replaces the pen colour in this entry only; the canvas pen stays as set.
  e.Stift = Farbe;
  Aufzeichnung.push_back(std::move(e));
}

void AufzeichnungsCanvas::Text(int x, int y, const std::u16string& Text, bool Deckend) {
  Eintrag e = Neu(Art::Text, x, y, x + TextBreite(Text), y + TextHoehe(Text));
  e.Inhalt = Text;
  e.Deckend = Deckend;
  Aufzeichnung.push_back(std::move(e));
}

int AufzeichnungsCanvas::TextBreite(const std::u16string& Text) {
  // Multiplies before halving: 3 characters at height 11 give 33 / 2 = 16, not 15.
  return static_cast<int>(Text.size()) * schrift_.Hoehe / 2;
}

int AufzeichnungsCanvas::TextHoehe(const std::u16string&) {
  return schrift_.Hoehe;
}

std::vector<std::u16string> AufzeichnungsCanvas::Texte() const {
  std::vector<std::u16string> t;
  for (const Eintrag& e : Aufzeichnung)
    if (e.Typ == Art::Text) t.push_back(e.Inhalt);
  return t;
}

// The pointer leads into Aufzeichnung, so a later drawing call may invalidate it.
const AufzeichnungsCanvas::Eintrag*
AufzeichnungsCanvas::FindeText(const std::u16string& Inhalt) const {
  for (const Eintrag& e : Aufzeichnung)
    if (e.Typ == Art::Text && e.Inhalt == Inhalt) return &e;
  return nullptr;
}
