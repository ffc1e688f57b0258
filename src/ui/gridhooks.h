#pragma once

// What the grids share and how they talk to the main window. The main window
// owns one GridUmgebung, hands it to every grid widget and fills in the hooks;
// each grid widget reads the current competition through GetAktWettPtr() and
// offers reinit() (columns anew, after building a competition or changing its
// rule or rounds) and refresh() (rows anew from the data, after every
// recalculation and tab change).

#include <QObject>
#include <QWidget>

#include <functional>

#include "tables/dispspalten.h"

struct WettbewerbType;
struct TeilnehmerType;

class GridUmgebung : public QObject {
  Q_OBJECT
public:
  explicit GridUmgebung(QObject* parent = nullptr);

  // The column engine of all grids, with the main window's filters
  // ("Jugendliche", "Senioren") and start-list option in it.
  TDispTeilnehmerForm Disp;

  // The main window's WettbewerbNeuBerechnen: recalculation, then refresh()
  // of every grid. Unset: the scoring pass runs (the lists are rebuilt) and
  // alleNeuZeichnen is sent.
  std::function<void()> WettbewerbNeuBerechnen;
  // The main window's RePaintMainForm: refresh() of every grid without
  // recalculation. Unset: alleNeuZeichnen is sent.
  std::function<void()> RePaintMainForm;
  // Names the change a grid is completing for the history ("Wertung 3.
  // Vorrunde: Meier Florian"). Unset: the change goes unnamed.
  std::function<void(const std::u16string&)> AenderungBenennen;
  // The same for a change that finishes the one recorded last: one step.
  std::function<void(const std::u16string&)> AenderungFortsetzen;
  // Repaint of the channel statistics window.
  std::function<void()> KanalStatistikNeuZeichnen;
  // Moving a pilot between slots by dragging him out of a score grid; the
  // drag itself belongs to the refly module. Unset: nothing happens.
  std::function<void(WettbewerbType*, TeilnehmerType*, int DurchgangNr)> TeilnehmerZiehenBeginnen;

  void NeuBerechnen();
  void NeuZeichnen();
  void KanalStatistik();

signals:
  // Sent instead of the hooks when the main window set none.
  void alleNeuZeichnen();
  // The flight-order commands follow whether the competition has participants.
  void teilnehmerVorhanden(bool ja);
  // The participant clipboard was filled or used.
  void zwischenablageGeaendert();
  // A notice for the status bar, shown while the user types on.
  void hinweis(const QString& Text);
  // A value was typed into a row that is not yet a step of the history.
  void eingabeBegonnen();
};

// Base of the grid widgets.
class GridWidget : public QWidget {
  Q_OBJECT
public:
  GridWidget(GridUmgebung& Umgebung, QWidget* parent);

public slots:
  virtual void reinit() = 0;
  virtual void refresh() = 0;
  // Another round was chosen: the cursor goes back to the first row.
  virtual void ersteZeile() {}
  // The cursor was put where it stood before the grid was built anew (undo
  // and redo): the row it stands in is the one the user types in now.
  virtual void cursorGesetzt() {}
  // Takes what was typed but not yet taken (the open cell and its row) into
  // the competition, as leaving the cell would; a register completion still
  // pending stays with the display tick of its tab. True when that changed
  // the competition.
  virtual bool offeneEingabeNehmen() { return false; }
  // Something was typed that offeneEingabeNehmen would still complete as a
  // change: undo has that change to take back even when the history has
  // none yet.
  virtual bool eingabeOffen() const { return false; }

protected:
  GridUmgebung& umg_;
};
