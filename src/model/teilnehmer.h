#pragma once

// Participants, teams and participant links.

#include <cstdint>

#include "foundation/l_calend.h"
#include "foundation/l_str.h"
#include "model/liste.h"

// Rounds a competition can hold: the per-round arrays of a participant.
inline constexpr int MAX_DURCHGAENGE = 30;
// Members a team can hold.
inline constexpr int MAX_MANNSCHAFT = 20;
// The two kinds of export points (TeilnehmerType::ExportPunkte): classic, and
// with a bonus for the size of the field.
inline constexpr int EXPORTPUNKTE_KLASSISCH = 0;
inline constexpr int EXPORTPUNKTE_TEILNEHMERZAHL = 1;

// Name of a person (participant, helper, judge, official).
struct NameType {
  u16 TitelStr;
  u16 VornameStr;
  u16 NachnameStr; // a participant without last name counts as empty
  bool operator==(const NameType&) const = default;
};

struct LandType {
  u16 Nation;
  u16 Bundesland;
  u16 Bezirk;
  bool operator==(const LandType&) const = default;
};

// A flight of round UrsprDurchg repeated in slot StartPlatzNr of group GruppeNr
// of round ZielDurchg.
struct ReflyDurchgType {
  int UrsprDurchg = 0; // 0: slot free
  int ZielDurchg = 0;
  int GruppeNr = 0;
  int StartPlatzNr = 0;
  bool operator==(const ReflyDurchgType&) const = default;
};

inline constexpr DateRec TeilnehmerStandardDatum{1, 1, 2000};

struct TeilnehmerType {
  NameType Name;
  u16 Verein;
  Feld<u16, 1, 3> Kanal{u"2G4", u"2G4", u"2G4"};
  int KanalAktiv = 1;
  LandType Land;
  int MeldgNr = -1;
  SchluesselInt EdvNr{-1}; // key of the participant everywhere; -1 = vacated
  int StartNr = -1;
  Feld<int, 1, MAX_DURCHGAENGE> Gruppe = Feld<int, 1, MAX_DURCHGAENGE>::Alle(1);
  Feld<int, 1, MAX_DURCHGAENGE> Startplatz = Feld<int, 1, MAX_DURCHGAENGE>::Alle(1);
  Feld<int, 1, MAX_DURCHGAENGE> StartplatzRefly;
  Feld<bool, 1, MAX_DURCHGAENGE> StartPlatzFlyOffManu;
  bool Jugendlich = false;
  bool Lebendig = true;
  DateRec GebDatum = TeilnehmerStandardDatum;
  DateRec LetztTeiln = TeilnehmerStandardDatum;
  Feld<NameType, 1, 3> Helfer;
  Feld<u16, 1, 2> Modell;
  u16 Verband;
  Feld<ReflyDurchgType, 1, 3> ReflyDurchg;
  Glied<TeilnehmerType> next;
  double Punkte = 0;
  double PunkteEndrunde = 0;
  double PunkteEndrundeJugend = 0;
  double StreicherPunkte = 0;
  int PlatzNr = 0;
  int PlatzNrJugend = 0;
  int PlatzNrFlyOff = 0;
  int PlatzNrFlyOffJugend = 0;
  Feld<double, 0, 1> ExportPunkte;
  bool TeilDerTeamWertung = false;
  double PunkteTeamWertung = 0;
  int PlatzTeamWertung = 0;
  int PlatzTeilnTeamWertung = 0;
  Feld<int, 0, 9> ZeilenNr;
  bool TeilnehmerAusStammDat = false;
  int TeamschutzHelferAnz = 0;
};

struct MannschaftType {
  int Nr = 0;
  u16 Name;
  Feld<int, 1, MAX_MANNSCHAFT> TeilnehmerEdvNr; // 0 = empty slot
  bool Jugendlich = false;
  Glied<MannschaftType> next;
  int Platz = 0;
  double Punkte = 0;
};

// Places a participant into an ordered list; never owns him.
struct TeilnehmerLinkType {
  TeilnehmerType* TeilnehmerPtr = nullptr;
  int EdvNr = -1;
  int DurchgangNr = -1;
  int GruppeNr = -1;
  int StartPlatzNr = -1;
  int ColIdx = -1;
  int RowIdx = -1;
  bool IsRoundRefly = false;
  Glied<TeilnehmerLinkType> next;
};

// Participants are looked up by EdvNr on every grid cell and score record.
struct TeilnehmerSchluessel {
  static std::uint64_t Schluessel(std::int32_t EdvNr) { return static_cast<std::uint32_t>(EdvNr); }
  static std::uint64_t Schluessel(const TeilnehmerType& t) { return Schluessel(t.EdvNr); }
  static void Anbinden(TeilnehmerType& t, IndexMarke* m) { t.EdvNr.IndexAnbinden(m); }
};

using TeilnehmerListe =
    Liste<TeilnehmerType, SchluesselIndex<TeilnehmerType, TeilnehmerSchluessel>>;
using MannschaftListe = Liste<MannschaftType>;
using TeilnehmerLinkListe = Liste<TeilnehmerLinkType>;
