#pragma once

// Small competitions for the ordering and list-cursor tests.

#include <memory>
#include <ostream>
#include <vector>

#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"

namespace ordnung_test {

inline std::unique_ptr<WettbewerbType> Wettbewerb(int AnzDurchgaenge = 6) {
  return testsupport::Wettbewerb().Durchgaenge(AnzDurchgaenge).Fertig();
}

// Appends a participant, so the participant list runs in the order of the
// calls. He is in no group until the test says so.
inline TeilnehmerType* Pilot(WettbewerbType& w, int EdvNr, const char16_t* Nachname = u"Pilot",
                             int StartNr = -1) {
  return testsupport::NeuerPilot(w, EdvNr, Nachname, StartNr);
}

// Changes only the participant's own arrays. Group lists built earlier do not follow until they
// are built again.
inline void Setze(TeilnehmerType* t, int Runde, int Gruppe, int Slot) {
  t->Gruppe[Runde] = Gruppe;
  t->Startplatz[Runde] = Slot;
}

inline WertungType* Wertung(WettbewerbType& w, int Runde, const TeilnehmerType* t,
                            int ReflyOrder = 0) {
  return testsupport::Wertung(w, Runde, t->EdvNr, ReflyOrder);
}

using testsupport::Gruppe;

// EdvNr and slot of each link, in list order.
struct EdvSlot {
  int EdvNr, Slot;
  bool operator==(const EdvSlot&) const = default;
};
inline std::vector<EdvSlot> Glieder(const TeilnehmerLinkListe& l) {
  std::vector<EdvSlot> v;
  // A link without a participant shows up as -99, so it fails a comparison instead of crashing.
  for (const TeilnehmerLinkType& x : l)
    v.push_back({x.TeilnehmerPtr ? static_cast<int>(x.TeilnehmerPtr->EdvNr) : -99, x.StartPlatzNr});
  return v;
}
inline std::vector<EdvSlot> Glieder(const WertungLinkListe& l) {
  std::vector<EdvSlot> v;
  for (const WertungLinkType& x : l)
    v.push_back({x.WertungPtr ? static_cast<int>(x.WertungPtr->EdvNr) : -99, x.StartPlatzNr});
  return v;
}
// Expects a participant behind each link, unlike Glieder.
inline std::vector<int> EdvNrn(const TeilnehmerLinkListe& l) {
  std::vector<int> v;
  for (const TeilnehmerLinkType& x : l)
    v.push_back(x.TeilnehmerPtr->EdvNr);
  return v;
}

// GoogleTest finds this through the namespace of EdvSlot, so it has to stay beside the type.
inline void PrintTo(const EdvSlot& e, std::ostream* os) {
  *os << "{" << e.EdvNr << ", " << e.Slot << "}";
}

} // namespace ordnung_test
