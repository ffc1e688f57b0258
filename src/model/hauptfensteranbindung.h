#pragma once

// What the core asks of the main window after it changed a competition: a
// redraw, the round shown and the round selector. The main window installs
// its own functions at start; without them every request is ignored and the
// round shown counts as round 1, which is what the CLI and the tests want.
// It lives in the model so that flight order, rounds and tables, which all
// change competitions, can ask the window without knowing it.

#include <functional>

struct HauptfensterAnbindung {
  // Rebuild every grid from the competition and redraw it.
  std::function<void()> ReinitAndRedraw;
  // Redraw without rebuilding (status bar, grids).
  std::function<void()> Repaint;
  // The round selector follows a changed number of rounds.
  std::function<void()> SetDurchgangListRadionButton;
  // The round the main window shows, and switching to another one.
  std::function<int()> GetDurchgangNr;
  std::function<void(int)> SetDurchgangNr;
};

namespace Hauptfenster {

// Installs the main window's functions; an empty member stays a no-op.
void SetAnbindung(HauptfensterAnbindung Anbindung);
const HauptfensterAnbindung& GetAnbindung();

void ReinitAndRedraw();
void Repaint();
void SetDurchgangListRadionButton();
int GetDurchgangNr();
void SetDurchgangNr(int DurchgangNr);

} // namespace Hauptfenster
