/*
 * Passes requests from the model on to functions kept in one shared set, testing each for presence
 * before the call, since calling an empty std::function throws.
 */
#include "model/hauptfensteranbindung.h"

#include <utility>

namespace Hauptfenster {

namespace {
HauptfensterAnbindung& Anbindung() {
  static HauptfensterAnbindung a;
  return a;
}
} // namespace

void SetAnbindung(HauptfensterAnbindung Neu) {
  // Replaces the whole set, so a member left empty in the new one also drops the function
  // installed before.
  Anbindung() = std::move(Neu);
}
const HauptfensterAnbindung& GetAnbindung() {
  return Anbindung();
}

void ReinitAndRedraw() {
  if (Anbindung().ReinitAndRedraw) Anbindung().ReinitAndRedraw();
}
void Repaint() {
  if (Anbindung().Repaint) Anbindung().Repaint();
}
void SetDurchgangListRadionButton() {
  if (Anbindung().SetDurchgangListRadionButton) Anbindung().SetDurchgangListRadionButton();
}
int GetDurchgangNr() {
  return Anbindung().GetDurchgangNr ? Anbindung().GetDurchgangNr() : 1;
}
void SetDurchgangNr(int DurchgangNr) {
  if (Anbindung().SetDurchgangNr) Anbindung().SetDurchgangNr(DurchgangNr);
}

} // namespace Hauptfenster
