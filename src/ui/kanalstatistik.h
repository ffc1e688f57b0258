#pragma once

// The window "Kanalstatistik": three charts of the channel use beside the main
// window, following every edit in the participant grid, and the page that
// "Kanalstatistik drucken" sends to the preview.

#include <QImage>
#include <QWidget>

#include <functional>

#include "output/kanalstatistik.h"

class QPushButton;
class QSplitter;
class QTimer;
class TMainForm;
struct WettbewerbType;

// A panel that shows its chart picture; it never draws the chart itself.
class KanalBildPanel : public QWidget {
  Q_OBJECT
public:
  explicit KanalBildPanel(QWidget* Parent);
  QImage Bild;

signals:
  void groesseGeaendert();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
};

class TKanalStatFenster : public QWidget {
  Q_OBJECT
public:
  // Neuberechnen: the main window's recalculation of the competition.
  TKanalStatFenster(std::function<void(WettbewerbType*)> Neuberechnen, QWidget* Parent);
  ~TKanalStatFenster() override;

  void SetWettbewerb(WettbewerbType* Wettbewerb);
  WettbewerbType* GetWettbewerb() const { return Logik.GetWettbewerb(); }

  // Shows the window for the competition (brought to the front when open).
  void Zeigen(WettbewerbType* Wettbewerb);
  // Hides the window and lets go of the competition, before it is disposed of.
  void Verbergen();

  // Recalculates and draws the three charts into their pictures, then shows
  // them. A hidden window is not drawn.
  void ZeichneKanalStatistik();
  // A change that can alter the channels: the charts are redrawn once the
  // events of the moment are handled, however many asked.
  void NeuZeichnenAnfordern();

  // The logic and the page the preview prints (its client 3).
  TKanalStatForm Logik;
  KanalStatDruckClient DruckClient{Logik};

  bool EnableResize = true;
  // Charts drawn so far (tests and benchmarks look at it).
  int Zeichnungen = 0;

  QWidget* KanalPanel = nullptr;
  QSplitter* ABSplitter = nullptr;
  KanalBildPanel* APanel = nullptr;
  QSplitter* BSonderSplitter = nullptr; // is SonderUndBPanel
  KanalBildPanel* BPanel = nullptr;
  KanalBildPanel* SonderPanel = nullptr;
  QWidget* ButtonPanel = nullptr;
  QPushButton* OkButton = nullptr;
  QTimer* WinPosTimer = nullptr;

  void ABSplitterMoved();
  void BSonderSplitterMoved();
  void WinPosTimerTimer();

protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  // The competition shown while it is still the open one; a window left
  // pointing at one that was replaced lets go of it instead.
  WettbewerbType* Wettbewerb();
  // Splits the chart area by the competition's percentages.
  void PanelsAufteilen();
  void PositionMerken();

  bool zeichnet_ = false;
  bool angefordert_ = false;
};

// Creates the window and the preview client, hooks up "&Kanalstatistik",
// "&Kanalstatistik drucken" and the participant grid's redraw request.
void KanalstatistikAnbinden(TMainForm& Haupt);
// Opens the preview with the printed statistics of the open competition.
void KanalstatistikDrucken(TMainForm& Haupt);
// The program's window, once the main window has hooked it up.
TKanalStatFenster* GetKanalStatFenster();
