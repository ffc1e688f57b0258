#pragma once

// What the preview, the printer, the PDF writer and the command-line tool need
// from anything that prints pages, and the one loop that sends a page range to
// a printing target.

#include "foundation/canvas.h"
#include "foundation/l_str.h"

class DruckClient {
public:
  virtual ~DruckClient() = default;
  virtual int Seitenzahl() = 0;
  // False, with the selection unchanged, when there is no such page.
  virtual bool WaehleSeite(int Seite) = 0;
  // Draws the selected page onto a canvas of the given size in pixels.
  virtual void ZeichneSeite(Canvas& C, int Breite, int Hoehe) = 0;
  // The page as the preview shows it, where a client marks the paper's cuts
  // or background on screen only.
  virtual void ZeichneVorschau(Canvas& C, int Breite, int Hoehe) { ZeichneSeite(C, Breite, Hoehe); }
  virtual u16 JobName() = 0;
  virtual int Orientierung() = 0; // 1 landscape, 2 portrait
  // The page shown, for the preview's page label.
  virtual int AktuelleSeite() = 0;
  // Told before pages are sent to a target whether its page is the whole
  // sheet of paper (a PDF file) or the printable area a printer hands out.
  virtual void SetzeGanzesBlatt(bool) {}
  // Rebuilds the pages after the preview's order or round choice changed;
  // Runde is a round number or one of the round selections of the printed lists.
  virtual void Neuaufbau(int Runde) = 0;
};

// A printer, a PDF file or a recording: pages are drawn on its canvas one
// after the other.
class DruckZiel {
public:
  virtual ~DruckZiel() = default;
  virtual Canvas& Leinwand() = 0;
  // Ends the current page and starts the next; false when the target failed.
  virtual bool NeueSeite() = 0;
  // True when a page is the whole sheet, unprintable edges included.
  virtual bool GanzesBlatt() const { return false; }
};

// Prints pages Von..Bis (limited to the client's pages), a new page between two.
// Answers the number of pages drawn.
int DruckSeitenbereich(DruckClient& Client, DruckZiel& Ziel, int Von, int Bis);

// The printed lists as a client.
class ListenDruckClient : public DruckClient {
public:
  int Seitenzahl() override;
  bool WaehleSeite(int Seite) override;
  void ZeichneSeite(Canvas& C, int Breite, int Hoehe) override;
  u16 JobName() override;
  int Orientierung() override;
  int AktuelleSeite() override;
  void Neuaufbau(int Runde) override;
};
