#pragma once

// Score sheets: one strip per pilot and round with his data and the fields the
// judges fill in, eight strips to a portrait page that is cut apart.

#include <deque>
#include <vector>

#include "foundation/canvas.h"
#include "foundation/l_str.h"
#include "output/druckclient.h"
#include "output/seitenfolge.h"

struct WettbewerbType;
struct TeilnehmerType;
struct MannschaftType;

struct ZettelTyp {
  WettbewerbType* WettbewerbPtr = nullptr;
  TeilnehmerType* TeilnehmerPtr = nullptr;
  MannschaftType* MannschaftPtr = nullptr; // none: the pilot has no team
  u16 Kanal;
  int ZeilenNr = 0; // position on the page, 1 to 8
  int DurchgangNr = 0;
  int GruppeNr = 0;
  int StartPlatzNr = 0;
};

struct ZettelSeiteTyp {
  int SeitenNr = 0;
  std::vector<ZettelTyp> ZettelRootPtr; // by position on the page
};

class TStartzettelForm {
public:
  static constexpr int ZETTEL_PRO_SEITE = 8;

  // Builds the sheets of the round selection (a round number, 0 the current
  // round, -2 the preliminary rounds, -3 the rounds after them) in the order
  // Sort of the preview. Answers the number of pages; the current page is 1.
  int MakeSeiten(WettbewerbType* WettbewerbPtr, int ListeDurchgaenge, int Sort);
  // Again for the competition and order of the last build.
  int MakeSeiten(int ListeDurchgaenge);

  void InitZettel();
  void DoneZettel();
  void ClearZettel();
  ZettelSeiteTyp* GetNewPagePtr(int SeitenNr);
  ZettelTyp* GetNewZettelPtr(ZettelSeiteTyp* SeitenPtr);
  int GetNrOfPages() const { return Seiten.Anzahl(); }
  // One sheet onto the current page; a new page when there is none, when
  // it is full or when NeueSeite asks for one.
  void FuelleZettel(WettbewerbType* w, TeilnehmerType* t, int DurchgangNr, bool NeueSeite);

  // Draws the current page; Vorschau adds the screen background and the
  // cutting lines.
  void DrawImage(Canvas& C, int Breite, bool Vorschau, int Hoehe);
  static int CnvBreiteCmToPix(double Laenge, double Faktor);
  static int CnvHoeheCmToPix(double Laenge, double Faktor);

  bool SetNextPage() { return Seiten.Waehle(Seiten.Aktuell() + 1); }
  bool SetPreviousPage() { return Seiten.Waehle(Seiten.Aktuell() - 1); }
  bool SetPage(int NeueSeite) { return Seiten.Waehle(NeueSeite); }
  int GetPage() const { return Seiten.Aktuell(); }

  const std::deque<ZettelSeiteTyp>& GetSeiten() const { return Seiten.Alle(); }
  const ZettelSeiteTyp* GetSeite(int Nr) const { return Seiten.Seite(Nr); }
  WettbewerbType* GetWettbewerb() const { return WettPtr; }

private:
  void ZeichneZettel(Canvas& C, const ZettelTyp& z, int Breite, int Hoehe, bool Vorschau);

  Seitenfolge<ZettelSeiteTyp> Seiten;
  WettbewerbType* WettPtr = nullptr;
  int AktSort = 2;
};

// The program's one set of score sheets.
TStartzettelForm& StartzettelForm();

// The score sheets as pages of the preview, the printer and PDF files. The
// order comes from the preview's choice (Druck::Optionen().AktSort).
class StartzettelDruckClient : public DruckClient {
public:
  explicit StartzettelDruckClient(TStartzettelForm& Form) : form_(Form) {}
  int Seitenzahl() override;
  bool WaehleSeite(int Seite) override;
  void ZeichneSeite(Canvas& C, int Breite, int Hoehe) override;
  void ZeichneVorschau(Canvas& C, int Breite, int Hoehe) override;
  u16 JobName() override { return u"Wertungszettel"; }
  int Orientierung() override { return 2; }
  int AktuelleSeite() override { return form_.GetPage(); }
  void Neuaufbau(int Runde) override;

private:
  TStartzettelForm& form_;
};
