#pragma once

// The classic refly of a round: composing its members (causers and fillers)
// from the round's pilots, writing the composition into refly score records
// and refly slots, and the queries whether a round has a refly.

#include <vector>

#include "rounds/teilnehmerzeilen.h"

struct WettbewerbType;
struct TeilnehmerType;

inline constexpr char16_t REFLY_VERURSACHER[] = u"Verursacher";
inline constexpr char16_t REFLY_FUELLER[] = u"-";

// One row of the refly list; its index is the member's refly slot.
struct ReflyZeileType {
  u16 Rolle; // "Verursacher", "-", or empty for a free row
  TeilnehmerType* TeilnehmerPtr = nullptr;
};

class TReflyForm {
public:
  // Takes up the competition and round: fills both lists. Members already in
  // the refly group keep their row where their refly slot allows; the others
  // take the first free row and that row becomes their refly slot.
  void FormShow(WettbewerbType* WettbewerbPtr, int DurchgangNr);
  void FillReflyStringGrid();
  void FillTeilnehmerStringGrid();

  // The row holding the pilot, else the first free row, else a new one.
  int ReflyStringGridSearchDestRow(const TeilnehmerType* TeilnehmerPtr);
  // Copies participant-list row SourceRow into refly row DestRow with the role.
  void ReflyStringGridAdd(int SourceRow, int DestRow, const u16& ModeStr);
  void ReflyStringGridSub(int Row);

  // The buttons; Zeile is the selected participant-list row.
  void TeilnehmerButton(int Zeile);
  void VerursacherButton(int Zeile);
  void ZufaelligerTeilnehmerButton();
  void GruppeButton(int Zeile);
  // Empties the refly row; answers the row selected afterwards.
  int EntfernenButton(int Zeile);
  void AlleEntfernenButton();
  // A click into the role or start-number cell of a refly row.
  void RolleUmschalten(int Zeile);

  // Writes the composition into the round the dialog shows, then rebuilds.
  void OkButtonClick();
  void WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr);

  // Renders the refly list: 0 "Rolle", 1 "Startnr.", 2 empty, 3 "Name",
  // 4 "Team"/"Verein", 5 "Kanal".
  void ZeigeReflyListe(StringGrid* Grid, bool TeamAnzeigen) const;
  void ZeigeTeilnehmerListe(StringGrid* Grid, bool TeamAnzeigen) const;

  WettbewerbType* WettbewerbPtr() const { return wettbewerb_; }
  int AktDurchgangNr() const { return durchgang_; }
  int AktGruppeNr() const { return gruppe_; }
  // Index 0 is the heading row.
  std::vector<ReflyZeileType> ReflyZeilen;
  std::vector<TeilnehmerZeileType> TeilnehmerZeilen;

  // Writes the refly list into refly group 1 of round DurchgangNr: a refly
  // record (refly order 1) per member with its causer flag and its row as
  // refly slot; the records of pilots no longer listed are deleted and their
  // refly slot becomes -1. Rebuilds the lists.
  static void AktRefly(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                       const std::vector<ReflyZeileType>& Zeilen);
  // True when the first refly group of the round holds a score link.
  static bool GetReflyInDurchgang(WettbewerbType* WettbewerbPtr, int DurchgangNr);
  // True when the round (any round for a negative number) has a refly group.
  static bool GetReflyInWettbewerb(const WettbewerbType* WettbewerbPtr, int DurchgangNr);

private:
  bool ZeileMitTeilnehmer(int Zeile) const;
  WettbewerbType* wettbewerb_ = nullptr;
  int durchgang_ = 0;
  int gruppe_ = 1;
};
