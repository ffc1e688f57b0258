#pragma once

// The older flight order: start numbers that spread crowded channels (and,
// without group start, teams and clubs) over the start order, and a draw that
// deals the pilots of each selected round into groups again and again,
// repairs conflicts pilot by pilot and keeps the best-rated deal. The draw
// runs in small steps driven by the main window's timer; the competition is
// only written when the whole draw has finished.

#include <cstdint>
#include <vector>

#include "foundation/l_str.h"
#include "model/liste.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

inline constexpr int STATUS_TEILNEHMERERMITTELN_AUS = 0;
inline constexpr int STATUS_TEILNEHMERERMITTELN_DURCHGANG = 1;
inline constexpr int STATUS_TEILNEHMERERMITTELN_ITERATION = 2;
inline constexpr int STATUS_TEILNEHMERERMITTELN_DURCHGENDE = 3;
inline constexpr int STATUS_TEILNEHMERERMITTELN_FERTIG = 4;

inline constexpr int VERTEILMODE_NEUVERTEILUNG = 0;
inline constexpr int VERTEILMODE_EINZELVERTEILUNG = 2;

// Groups the per-group tables hold at least; more pilots than that with tiny
// groups simply get larger tables.
inline constexpr int MAX_GRUPPEN = 250;
// A round's search ends after this many iterations or this many seconds.
inline constexpr int MAX_ITERATIONEN_DURCHGANG = 80000;
inline constexpr int MAX_SEKUNDEN_DURCHGANG = 120;
// Rating of a round before its first deal.
inline constexpr double BEWERTUNG_START = 65000;

// One of the pilot's helpers who is a participant himself.
struct HelferListeTyp {
  int EdvNr = 0;
  int Prio = 0; // 1 for the first helper found, 2, 3
  int Pos = -1; // his place in the working list, -1 when he is not in it
};

// A participant as the draw works with him.
struct TeilnehmerSortListTyp {
  int EdvNr = 0;
  int StartNr = 0;
  int Mannschaft = 0;                    // team Nr, 0 = none
  std::vector<HelferListeTyp> HelferPtr; // last one found first
  u16 Kanal;
  bool Jugendlich = false;
  Feld<int, 1, MAX_DURCHGAENGE> Gruppe;
  Feld<int, 1, MAX_DURCHGAENGE> Startplatz;
  // Marks of the last rating: EdvNr of a group mate sharing channel, team or
  // helper (0 none), and how many group mates were met before.
  int GleicherKanal = 0;
  int GleicheMannschaft = 0;
  int GleicherHelfer = 0;
  int GleicheGruppe = 0;
};

// The six values a deal is judged by.
struct LegacyBewertung {
  double DoppelKanal = 0;
  double DoppelMannschaft = 0;
  double DoppelHelfer = 0;
  double PaarLetzterDurchg = 0;
  double PaarVorletzterDurchg = 0;
  double PaarVorVorLetzterDurchg = 0;
  double Summe() const {
    return 100 * DoppelKanal + 100 * DoppelMannschaft + 100 * DoppelHelfer +
           60 * PaarLetzterDurchg + 50 * PaarVorletzterDurchg + 40 * PaarVorVorLetzterDurchg;
  }
};

struct LegacyKriterien {
  bool Kanal = false;
  bool PilotHelfer = false;
  bool HelferHelfer = false;
  bool Mannschaft = false;
  bool JugendTeam = false;
  bool Gruppenwiederholung = false;
};

class TlnSortLegacy {
public:
  // The program's one computation.
  static TlnSortLegacy& Instanz();

  // Hands out start numbers 1..n to every named participant, spreading the
  // pilots of crowded channels (and, unless gruppenbezogen, of teams and
  // clubs) evenly, and puts everybody into group 1 of every round. Without
  // gruppenbezogen the draw is set finished, so that DoneTeilnehmerErmitteln
  // completes the run. Reads the club list and the channel usage list, which
  // must be current.
  void CalcStartreihenfolge(WettbewerbType* WettbewerbPtr, bool gruppenbezogen);

  // Starts a draw of the rounds whose bit (round k: bit k-1) is set in
  // DurchgangInfo; a running draw is discarded.
  void InitTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr, int GruppenGroesse,
                               std::uint32_t DurchgangInfo, const LegacyKriterien& Kriterien,
                               bool Gruppenbezogen);
  // One step of the draw of this competition; its state afterwards. Another
  // competition is left alone and sees the state AUS.
  int HandleTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr);
  // After the last round: writes the drawn rounds into the participants,
  // refreshes the conflict records, raises the status and ends the draw.
  // True when it did.
  bool DoneTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr);
  void GetFortschrittTeilnehmerErmitteln(int& DurchgangNr, int& AktDurchgang, int& AktFortschritt,
                                         int& AktAnzDurchgang) const;
  // A computation that wrote the competition directly (start numbers only,
  // the matrix procedure) ends like a draw: DoneTeilnehmerErmitteln then
  // only refreshes the conflicts and raises the status.
  // Iterationen: what IterationenGesamt reports until then (the matrix
  // procedure's trials).
  void FertigOhneListe(WettbewerbType* WettbewerbPtr, long long Iterationen = 0);
  // Drops a draw that belongs to the competition (it is being released).
  void WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr);
  // Drops any draw.
  void Abbrechen();

  int Status() const { return Status_; }
  const WettbewerbType* Wettbewerb() const { return Wettbewerb_; }

  // --- read by tests, the CLI and benchmarks ---------------------------
  const std::vector<TeilnehmerSortListTyp>& Liste() const { return Knoten_; }
  std::vector<TeilnehmerSortListTyp>& Liste() { return Knoten_; }
  int Durchgang() const { return Durchgang_; }
  int DurchgangIndex() const { return DurchgangIndex_; }
  // Iterations of every round drawn so far.
  long long IterationenGesamt() const { return IterationenGesamt_; }
  double BestBewertung() const { return BestBewertung_; }
  const LegacyBewertung& AktBewertung() const { return Akt_; }
  const LegacyBewertung& BesteBewertung() const { return Beste_; }
  // Best values of every round finished, by round number.
  struct DurchgangErgebnis {
    int Durchgang = 0;
    int Iterationen = 0;
    double BestBewertung = 0;
    LegacyBewertung Beste;
  };
  const std::vector<DurchgangErgebnis>& Ergebnisse() const { return Ergebnisse_; }
  // Per-group results of the last rating, index = group number.
  const std::vector<int>& AnzTeilnKanalDoppel() const { return AnzKanal_; }
  const std::vector<int>& AnzTeilnMannsDoppel() const { return AnzManns_; }
  const std::vector<int>& AnzTeilnHelferDoppel() const { return AnzHelfer_; }
  const std::vector<int>& AnzTeilnGeflogenMitLetzterDurchgang() const { return AnzLetzt_; }
  const std::vector<int>& AnzTeilnGeflogenMitVorLetzterDurchgang() const { return AnzVorLetzt_; }

  // Single stages, open for tests: the rating of the groups the working list
  // holds in round d, the group order of round d, and the allowed team
  // doubles.
  LegacyBewertung Bewerte(int d) {
    GruppenZaehlen(d);
    return BewerteVerteilung(d);
  }
  void CalcGruppenFolge(int d);
  static int ErlaubteTeamDoppel(int Mitglieder, int AnzahlGruppen, bool Exklusiv);

private:
  struct Team {
    int Nr = 0;
    std::vector<int> Mitglieder; // node positions in member-slot order, -1 for none
    bool Jugendlich = false;
  };

  void Verwerfen();
  LegacyBewertung BewerteVerteilung(int d);
  void ListeAufbauen(WettbewerbType* w);
  void DurchgangBeginnen();
  void Iteration();
  void DurchgangBeenden();
  void NeuVerteilen(int d);
  void GruppenZaehlen(int d);
  void Ausgleichen(int d);
  bool EinzelnVerteilen(int d);
  int WaehlePilot(int d, int u);
  int ZufallsWahl(int a, int b);
  void Verschiebe(int d, int Pos, int Ziel);
  bool KanalInGruppe(int d, int g, int Pos) const;
  bool MannschaftInGruppe(int d, int g, int Pos) const;
  int CountDurchgangFlugpaare(int d, int Vergleich, std::vector<int>& Anz);
  void StartplaetzeVerteilen(int d);
  void TabellenGroesse(int Gruppen);
  std::int64_t Sekunden() const;

  WettbewerbType* Wettbewerb_ = nullptr;
  int Status_ = STATUS_TEILNEHMERERMITTELN_AUS;
  LegacyKriterien K_;
  bool GruppenBezogen_ = false;
  std::uint32_t DurchgangInfo_ = 0;
  int GruppenGroesse_ = 1;
  int Durchgang_ = 0;
  std::uint32_t DurchfuehrMaske_ = 0;
  int AnzDurchgang_ = 0;
  int DurchgangWorkIndex_ = 0;
  int ZahlVorrunden_ = 0;
  int DurchgangIndex_ = 0;
  int VerteilMode_ = VERTEILMODE_NEUVERTEILUNG;
  int EinzelVerteilZaehler_ = 0;
  int ProblemZaehler_ = 0;
  int AnzahlGruppen_ = MAX_GRUPPEN;
  int MatrixAnzahlTeiln_ = 0;
  int Fortschritt_ = 0;
  bool StartNrVergeben_ = false;
  long long IterationenGesamt_ = 0;
  std::int64_t StoppuhrStart_ = 0;
  double BestBewertung_ = BEWERTUNG_START;
  LegacyBewertung Akt_;
  LegacyBewertung Beste_;
  std::vector<int> GespeicherteGruppe_; // per node; empty = no deal saved
  std::vector<DurchgangErgebnis> Ergebnisse_;

  std::vector<TeilnehmerSortListTyp> Knoten_;
  std::vector<int> KanalId_;                  // per node
  std::vector<std::vector<int>> KanalKnoten_; // per channel id: node positions
  std::vector<bool> KanalIst2G4_;             // per channel id
  std::vector<int> MannsId_;                  // per node: team number as small id, -1 none
  std::vector<std::vector<int>> MannsKnoten_; // per team id: node positions
  std::vector<Team> Teams_;
  std::vector<std::vector<int>> Mitglieder_; // per group of the round: positions ascending
  std::vector<int> AnzKanal_, AnzManns_, AnzHelfer_, AnzLetzt_, AnzVorLetzt_;
  std::vector<int> Hilfe_;  // scratch per group
  std::vector<int> Hilfe2_; // scratch per group
};

// Shorthands of the one instance, for the main window.
int HandleTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr);
bool DoneTeilnehmerErmitteln(WettbewerbType* WettbewerbPtr);
void GetFortschrittTeilnehmerErmitteln(int& DurchgangNr, int& AktDurchgang, int& AktFortschritt,
                                       int& AktAnzDurchgang);
