#pragma once

// Score records, rounds, groups and score links.

#include <cstdint>

#include "model/liste.h"
#include "model/teilnehmer.h"

// What was measured or judged for one participant in one round. Entry fields
// hold -1 for "no value" and -2 for an entry declared invalid.
struct WertungType {
  SchluesselInt EdvNr{-1};
  Feld<double, 1, 16> WertungPunktr;
  Feld<double, 1, 6> WertungDurchg;
  bool ReflyVerursacher = false;
  int Strafpunkte = 0;
  SchluesselInt DurchgangNr{0};
  int ReflyOrder = 0; // 0 regular flight, k >= 1 flight in refly group k
  Glied<WertungType> next;
  double RohPunkte = 0;
  double Punkte = 0;
  double ErgebnisPunkte = 0;
  int StatusStreicher = 0;
  bool KannStreicherSein = false;
};

// Points at a score record; never owns it.
struct WertungLinkType {
  WertungType* WertungPtr = nullptr;
  int EdvNr = -1;
  int DurchgangNr = -1;
  int GruppeNr = -1;
  int StartPlatzNr = -1;
  Glied<WertungLinkType> next;
};

// Score records are found by participant and round; the refly order is told
// apart inside the (small) set of records of one participant and round.
struct WertungSchluessel {
  static std::uint64_t Schluessel(std::int32_t EdvNr, std::int32_t DurchgangNr) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(EdvNr)) << 32) |
           static_cast<std::uint32_t>(DurchgangNr);
  }
  static std::uint64_t Schluessel(const WertungType& w) {
    return Schluessel(w.EdvNr, w.DurchgangNr);
  }
  static void Anbinden(WertungType& w, IndexMarke* m) {
    w.EdvNr.IndexAnbinden(m);
    w.DurchgangNr.IndexAnbinden(m);
  }
};

using WertungListe = Liste<WertungType, SchluesselIndex<WertungType, WertungSchluessel>>;
using WertungLinkListe = Liste<WertungLinkType>;

// A group of a round, or refly group k (GruppeNr = ReflyOrder = k).
struct GruppeType {
  int GruppeNr = -1;
  int DurchgangNr = 0;
  int ReflyOrder = 0;
  WertungLinkListe StartWertgLinkRootPtr;    // score records flown here, start order
  TeilnehmerLinkListe StartTeilnLinkRootPtr; // pilots flying here, start order
  WertungLinkListe ErgebWertgLinkRootPtr;    // score records normalised together here
  TeilnehmerLinkListe ErgebTeilnLinkRootPtr; // the group's own members, by start slot
  Glied<GruppeType> next;
  double MaxRohPunkte = 0;

  GruppeType() = default;
  // Copies the scalar fields; the link lists stay with their owner.
  GruppeType(const GruppeType& o)
      : GruppeNr(o.GruppeNr), DurchgangNr(o.DurchgangNr), ReflyOrder(o.ReflyOrder),
        MaxRohPunkte(o.MaxRohPunkte) {}
  GruppeType& operator=(const GruppeType& o) {
    GruppeNr = o.GruppeNr;
    DurchgangNr = o.DurchgangNr;
    ReflyOrder = o.ReflyOrder;
    MaxRohPunkte = o.MaxRohPunkte;
    return *this;
  }
};

using GruppeListe = Liste<GruppeType>;

struct DurchgangType {
  int Nr = 0;
  GruppeListe GruppeRootPtr;
  bool DurchgangEingeteilt = false;
  bool DurchgangGeflogen = false;
  Glied<DurchgangType> next;

  DurchgangType() = default;
  // Copies the scalar fields; the groups stay with their owner.
  DurchgangType(const DurchgangType& o)
      : Nr(o.Nr), DurchgangEingeteilt(o.DurchgangEingeteilt),
        DurchgangGeflogen(o.DurchgangGeflogen) {}
  DurchgangType& operator=(const DurchgangType& o) {
    Nr = o.Nr;
    DurchgangEingeteilt = o.DurchgangEingeteilt;
    DurchgangGeflogen = o.DurchgangGeflogen;
    return *this;
  }
};

using DurchgangListe = Liste<DurchgangType>;
