#pragma once

// Records of the channel bookkeeping a competition carries: channel usage,
// occupancy, club usage and detected conflicts. They are derived data; the
// channel module builds and clears them.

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

// Conflicts of one participant in one round.
struct DoppelBelegungType {
  int EdvNr = 0;
  int DurchgangNr = 0;
  bool Kanal = false;
  bool KanalNextGruppe = false;
  bool Mannschaft = false;
  bool Verein = false;
  int HelferHelfer = 0;
  int HelferTeilnehmer = 0;
  int Wiederholung = 0;
  Glied<DoppelBelegungType> next;
};

using KanalListe = Liste<KanalListeType>;
using VereinsListe = Liste<VereinsListeType>;
using BelegungListe = Liste<BelegungType>;
using DoppelBelegungListe = Liste<DoppelBelegungType>;
