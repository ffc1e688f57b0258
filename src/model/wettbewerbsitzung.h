#pragma once

// The open competition and everything that lives only as long as it does.
// Modules that keep state pointing into the competition (running draws,
// pending warnings and removals, print pages, open dialogs, held-back grid
// rows) hand their release over once; opening, starting anew, closing and
// putting back an earlier state then let go of all of it with one call, so no
// module is left pointing at a competition that is gone.

#include <functional>
#include <memory>
#include <vector>

#include "model/wettbewerb.h"

class TWettbewerbSitzung {
public:
  // Drops whatever a module keeps of this competition; it is still intact
  // while the release runs.
  using Freigabe = std::function<void(const WettbewerbType*)>;

  // Liste: where the open competition lives (the program's current one by
  // default; the grids read it from there).
  TWettbewerbSitzung();
  explicit TWettbewerbSitzung(WettbewerbListe& Liste);
  ~TWettbewerbSitzung();
  TWettbewerbSitzung(const TWettbewerbSitzung&) = delete;
  TWettbewerbSitzung& operator=(const TWettbewerbSitzung&) = delete;

  WettbewerbType* Wettbewerb() const;

  // Releases run in the order they were handed over.
  void Anmelden(Freigabe F);

  // Every module lets go of the open competition, then it is released.
  // Without an open competition nothing happens.
  void Freigeben();
  // Freigeben, then Neu is the open competition.
  WettbewerbType* Einsetzen(std::unique_ptr<WettbewerbType> Neu);

private:
  WettbewerbListe& liste_;
  std::vector<Freigabe> freigaben_;
};
