#pragma once

// The competition record: settings, progress, and the heads of every list the
// competition owns.

#include <cstdint>
#include <memory>

#include "foundation/l_calend.h"
#include "foundation/l_str.h"
#include "model/durchgang.h"
#include "model/kanaltypen.h"
#include "model/liste.h"
#include "model/sortkonstanten.h"
#include "model/teilnehmer.h"

struct RegelType;

// Judges a competition can name.
inline constexpr int MAX_PUNKTRICHTER = 10;
// Rounds that can carry a display alias.
inline constexpr int MAX_DURCHGANG_ALIAS = 18;

// How teams are ranked (TeamwertungStatus): from the preliminary totals of
// their members.
inline constexpr int TEAMWERTUNG_KEINE = 0;
inline constexpr int TEAMWERTUNG_ERSTE_ZWEI = 1; // first two of the member list
inline constexpr int TEAMWERTUNG_ERSTE_DREI = 2; // first three of the member list
inline constexpr int TEAMWERTUNG_BESTE_ZWEI = 3;
inline constexpr int TEAMWERTUNG_BESTE_DREI = 4;
inline constexpr int TEAMWERTUNG_MITTELWERT = 5; // mean of all members
inline constexpr int TEAMWERTUNG_MITTE_DREI = 6; // mean of the best three at most

// The values a rule parameter can take: what the setup dialog's field shows
// (at most nine characters with two decimals). Beyond that points become
// infinite or meaningless; -1 (not set) lies inside.
inline constexpr double PARAMETER_MIN = -99999.99;
inline constexpr double PARAMETER_MAX = 999999.99;
// The parameter value as it may be used: clamped to the range, 0 for a value
// that is no number.
inline double ParameterImBereich(double Wert) {
  if (Wert != Wert) return 0.0;
  return Wert < PARAMETER_MIN ? PARAMETER_MIN : Wert > PARAMETER_MAX ? PARAMETER_MAX : Wert;
}

enum class WinStateType { wsNormal, wsMaximized };

inline constexpr DateRec WettbewerbStandardDatum{1, 1, 2026};

// Every setting of a competition: all fields except the owned lists, the rule
// copy and the list link. Kept apart so that copying the settings of one
// competition into another is one assignment.
struct WettbewerbEinstellungen {
  u16 Name;
  DateRec Datum = WettbewerbStandardDatum;
  u16 ByNummer;
  Feld<u16, 0, 4> WettbewerbFileNamen; // [0] own file, [1..4] last HTML exports
  // Names chosen on this computer (SetPath); the others came with the file
  // and are checked before they are used.
  Feld<bool, 0, 4> WettbewerbFileNameGewaehlt = Feld<bool, 0, 4>::Alle(false);
  u16 WettbewerbParFileName;
  bool WettbewerbParFileEnbl = false;
  u16 StammdatenFileName;
  int FileFormatNr = 3;
  int AnzVorrunden = 5;
  int StreicherAbDurchg = 5;
  int AnzSeniorenFlyOff = 1;
  int AnzDurchgaenge = 6;
  int AnzGewDurchgaenge = 5;
  int AnzTeilnInEndRunde = 8;
  int AnzJugInEndRunde = 8;
  int AnzPunktrichter = 1;
  int AnzTeilnGruppe = 8;
  int DurchgangNr = 1;
  Feld<u16, 1, MAX_DURCHGANG_ALIAS> DurchgangAlias;
  Feld<NameType, 1, MAX_PUNKTRICHTER> PunktRichterName;
  NameType Wettbewerbsleiter;
  NameType Organisationsleiter;
  Feld<double, 1, 16> Parameter = Feld<double, 1, 16>::Alle(-1.0);
  bool Gruppenstart = true;
  bool VorrundenPromille = true;
  bool DurchgangPromille = true;
  bool Teilwertung = true;
  int AnzNachkomma = 1;
  Feld<int, 0, MAX_SORTLIST> Sortierung{0, 3, 2, 8, 3, 4, 4, 3, 10, 0}; // mode per list
  bool BonusTeilnehmer = false;
  int PermntNullMode = 0;
  int Status = 0;
  int Warnstufe = 0;
  bool saved = true;
  bool modified = false;
  // Counts the changes marked with SetWettbewerbModified: the undo history
  // sees from it whether anything changed since it last looked.
  std::uint64_t AenderungsZaehler = 0;
  bool BackUpHistory = false;
  bool BackUpSaved = true;
  // The parallel copy came with the file: it is written only once the
  // director confirmed it on this computer (this session or an earlier one);
  // the hint that it is off is given once.
  u16 ParallelBestaetigtPfad;
  bool ParallelHinweisGegeben = false;
  bool CalcWertung = false;
  int WinPosLeft = -1;
  int WinPosTop = -1;
  int WinPosWidth = -1;
  int WinPosHeight = -1;
  WinStateType WinState = WinStateType::wsNormal;
  int WinPosTeiler = 20;
  int KanWinPosLeft = -1;
  int KanWinPosTop = -1;
  int KanWinPosWidth = -1;
  int KanWinPosHeight = -1;
  int KanHorWinPosTeiler = 50;
  int KanVerWinPosTeiler = 30;
  int KanWinAktiv = 0;
  int TeamwertungStatus = 0;
  int MaxGruppenGroesse = 8;
  int Orientierung = -1;
  int GroesseSchrift = -1;
  int AnzahlTeilnehmerDrucken = -1;
  bool Scalable = false;
  int AnzVorrundenGeflogen = 0; // written by the scoring; clearing leaves it alone
  Feld<u16, 1, MAX_DURCHGAENGE> WettbewerbImportFileName;
  u16 ImportIndexStr;
};

// Working memory a module keeps with a competition between its passes, so
// that a pass does not claim and hand back its large tables every time. It
// holds nothing of the competition.
struct ArbeitsspeicherType {
  virtual ~ArbeitsspeicherType() = default;
};

struct WettbewerbType : WettbewerbEinstellungen {
  WettbewerbType();
  ~WettbewerbType();
  WettbewerbType(const WettbewerbType&) = delete;
  WettbewerbType& operator=(const WettbewerbType&) = delete;

  TeilnehmerListe TeilnehmerRootPtr;            // owned
  TeilnehmerLinkListe TeilnehmerMeldgNrRootPtr; // order views: links only
  TeilnehmerLinkListe TeilnehmerStartNrRootPtr;
  TeilnehmerLinkListe TeilnehmerNameRootPtr;
  TeilnehmerLinkListe TeilnehmerPlatzRootPtr;
  TeilnehmerLinkListe TeilnehmerTeamRootPtr;
  TeilnehmerListe StammDatenRootPtr; // pilot register, owned
  TeilnehmerLinkListe StammDatenNameRootPtr;
  WertungListe WertungRootPtr;     // every score record, owned
  DurchgangListe DurchgangRootPtr; // rounds -> groups -> links
  MannschaftListe MannschaftRootPtr;
  std::unique_ptr<RegelType> RegelPtr; // private copy of the chosen rule; absent until chosen
  DoppelBelegungListe DoppelBelegungRootPtr;
  KanalListe KanalRootPtr;
  BelegungListe BelegungRootPtr; // refers into KanalRootPtr
  VereinsListe VereinRootPtr;
  std::unique_ptr<ArbeitsspeicherType> SortArbeitsspeicherPtr; // the ordering's rebuild tables
  Glied<WettbewerbType> next;
};

using WettbewerbListe = Liste<WettbewerbType>;
