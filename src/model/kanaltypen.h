#pragma once

// Records of the channel bookkeeping a competition carries: channel usage,
// occupancy, club usage and detected conflicts. They are derived data; the
// channel module builds and clears them.

#include <cstdint>

#include "foundation/l_str.h"
#include "model/liste.h"
#include "model/teilnehmer.h"

// One node per distinct active channel.
struct KanalListeType {
  u16 Kanal;
  int Anzahl = 0;
  Glied<KanalListeType> next;
};

// One node per distinct club.
struct VereinsListeType {
  u16 Verein;
  int Anzahl = 0;
  Glied<VereinsListeType> next;
};

// One occupancy counter; exactly one of the three references is set. The
// referenced nodes are not owned.
struct BelegungType {
  KanalListeType* KanalPtr = nullptr;
  MannschaftType* MannschaftPtr = nullptr;
  VereinsListeType* VereinPtr = nullptr;
  int Anzahl = 0;
  Glied<BelegungType> next;
};

// Conflicts of one participant in one round. HelferHelfer: bit 2/4/8 = own
// helper 1/2/3 also helps another pilot of the group. HelferTeilnehmer: bit 1 =
// this pilot helps another pilot of the group, bit 2/4/8 = own helper 1/2/3
// flies in the group. Wiederholung: group mates who were group mates in the
// previous round as well.
struct DoppelBelegungType {
  SchluesselInt EdvNr{0};
  SchluesselInt DurchgangNr{0};
  bool Kanal = false;
  bool KanalNextGruppe = false;
  bool Mannschaft = false;
  bool Verein = false;
  int HelferHelfer = 0;
  int HelferTeilnehmer = 0;
  int Wiederholung = 0;
  Glied<DoppelBelegungType> next;
};

// Print lists and the HTML start list ask for the record of every participant
// in every round.
struct DoppelBelegungSchluessel {
  static std::uint64_t Schluessel(std::int32_t EdvNr, std::int32_t DurchgangNr) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(EdvNr)) << 32) |
           static_cast<std::uint32_t>(DurchgangNr);
  }
  static std::uint64_t Schluessel(const DoppelBelegungType& d) {
    return Schluessel(d.EdvNr, d.DurchgangNr);
  }
  static void Anbinden(DoppelBelegungType& d, IndexMarke* m) {
    d.EdvNr.IndexAnbinden(m);
    d.DurchgangNr.IndexAnbinden(m);
  }
};

using KanalListe = Liste<KanalListeType>;
using VereinsListe = Liste<VereinsListeType>;
using BelegungListe = Liste<BelegungType>;
using DoppelBelegungListe =
    Liste<DoppelBelegungType, SchluesselIndex<DoppelBelegungType, DoppelBelegungSchluessel>>;
