#pragma once

// Transmitter labels: one sticker per pilot on sheets of self-adhesive labels
// in one of three stored formats, with the paper, the printer's unprintable
// strips and a scale correction kept in the settings store.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "foundation/canvas.h"
#include "foundation/l_str.h"
#include "output/druckclient.h"
#include "output/seitenfolge.h"
#include "scoring/listcursor.h"

struct WettbewerbType;
struct TeilnehmerType;

// Lengths are hundredths of a millimetre.
struct AbmessungenTyp {
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;
  std::int32_t LinkerRand = 0;
  std::int32_t ObererRand = 0;
  std::int32_t RechterAbstand = 0;
  std::int32_t UntererAbstand = 0;
  std::int32_t AnzahlSpalten = 1;
  bool operator==(const AbmessungenTyp&) const = default;
};

struct SperrbereichTyp {
  std::int32_t links = 0;
  std::int32_t rechts = 0;
  std::int32_t oben = 0;
  std::int32_t unten = 0;
  bool operator==(const SperrbereichTyp&) const = default;
};

inline constexpr int ANZ_ETIKETT_FORMATE = 3;

struct FormatTyp {
  std::vector<u16> Namen; // tab captions
  std::array<AbmessungenTyp, ANZ_ETIKETT_FORMATE> Abmessungen{};
  std::int32_t PapierBreite = 0;
  std::int32_t PapierHoehe = 0;
  std::int32_t FaktorX = 1000; // thousandths
  std::int32_t FaktorY = 1000;
  SperrbereichTyp Sperrbereich;
  int AktFormat = 0;
};

struct EtikettTyp {
  WettbewerbType* WettbewerbPtr = nullptr;
  TeilnehmerType* TeilnehmerPtr = nullptr;
  u16 Kanal;
  int ZeilenNr = 0;  // row on the sheet, from 0
  int SpaltenNr = 0; // column, from 0
};

struct EtikettSeiteTyp {
  int SeitenNr = 0;
  std::vector<EtikettTyp> EtikettRootPtr; // in the order placed
};

// Where the labels of a page go: rows ErsteZeile .. ErsteZeile + AnzZeilen - 1,
// columns ErsteSpalte .. AnzSpalten - 1.
struct EtikettRasterTyp {
  int ErsteZeile = 0;
  std::int64_t AnzZeilen = 0;
  int ErsteSpalte = 0;
  int AnzSpalten = 1;
};

class TEtikettForm {
public:
  // Hundredths of a millimetre of a length in millimetres.
  static std::int32_t Millimeter(double mm);
  // The defaults every opening of the dialog starts from.
  static FormatTyp DefaultFormat();
  // "45.72 mm" for 4572.
  static u16 CnvMillimeterToString(std::int32_t Wert);
  // "1.0" with a leading blank for 1000.
  static u16 CnvFaktorToString(std::int32_t Wert);
  // A typed length (unit optional, centimetres without one) in hundredths of a
  // millimetre; a typed factor in thousandths. Unreadable text counts as 0.
  static std::int32_t CnvStringToMillimeter(const u16& Text);
  static std::int32_t CnvStringToFaktor(const u16& Text);
  // "46x21mm 4-reihig".
  static u16 Tabtitel(const AbmessungenTyp& A);
  // Columns 1 to 6; any other stored number counts as 6.
  static int GetAnzahlSpalten(const AbmessungenTyp& A);
  // Why a layout cannot be printed, naming the field; empty when it can.
  static u16 PruefeFormat(const FormatTyp& F);
  static EtikettRasterTyp Raster(const FormatTyp& F);

  // Every value found in the settings store replaces the one in Format.
  void ReadRegistry();
  // All 30 values, in one write of the store.
  void WriteRegistry() const;

  void InitEtikett();
  void DoneEtikett();
  void ClearEtikett();

  // One label per participant in the walk order Sort through the current
  // round. Answers the number of pages; at least one.
  int MakeSeiten(WettbewerbType* WettbewerbPtr, int Sort);
  int MakeSeiten();
  EtikettSeiteTyp* GetNewPagePtr(int SeitenNr);
  EtikettTyp* GetNewEtikettPtr(EtikettSeiteTyp* SeitenPtr);
  // Fills one page; true when every participant is placed. The first page
  // starts the walk in round Durchgang (0: the round shown).
  bool MakeEtikett(EtikettSeiteTyp* SeitePtr, bool ErsteSeite, InfoTeilnehmerType& Info,
                   int Durchgang);
  int GetNrOfPages() const { return Seiten.Anzahl(); }

  // The current page on a picture of the printable area.
  void DrawImage(Canvas& C, int Breite, bool Vorschau, int Hoehe);
  // The current page on a picture of the whole sheet of paper (a PDF page):
  // the printable area lies inside it, inset by the strips.
  void DrawImageAufBlatt(Canvas& C, int Breite, int Hoehe);

  bool SetNextPage() { return Seiten.Waehle(Seiten.Aktuell() + 1); }
  bool SetPreviousPage() { return Seiten.Waehle(Seiten.Aktuell() - 1); }
  bool SetPage(int NeueSeite) { return Seiten.Waehle(NeueSeite); }
  int GetPage() const { return Seiten.Aktuell(); }

  const std::deque<EtikettSeiteTyp>& GetSeiten() const { return Seiten.Alle(); }
  const EtikettSeiteTyp* GetSeite(int Nr) const { return Seiten.Seite(Nr); }
  WettbewerbType* GetWettbewerb() const { return WettPtr; }

  FormatTyp Format = DefaultFormat();
  // Options of the dialog; they last while the program runs.
  bool KanaeleKleiner = true;
  bool StartnummernHervorheben = false;

private:
  void Zeichne(Canvas& C, int x0, int y0, int B, int H, bool Vorschau);

  Seitenfolge<EtikettSeiteTyp> Seiten;
  WettbewerbType* WettPtr = nullptr;
  int AktSort = 2;
};

// The program's one label printing.
TEtikettForm& EtikettForm();

// The labels as pages of the preview, the printer and PDF files.
class EtikettDruckClient : public DruckClient {
public:
  explicit EtikettDruckClient(TEtikettForm& Form) : form_(Form) {}
  int Seitenzahl() override { return form_.GetNrOfPages(); }
  bool WaehleSeite(int Seite) override { return form_.SetPage(Seite); }
  void ZeichneSeite(Canvas& C, int Breite, int Hoehe) override;
  void ZeichneVorschau(Canvas& C, int Breite, int Hoehe) override;
  u16 JobName() override { return u"Etiketten drucken"; }
  int Orientierung() override { return 2; }
  int AktuelleSeite() override { return form_.GetPage(); }
  void Neuaufbau(int Runde) override;
  void SetzeGanzesBlatt(bool Ganz) override { GanzesBlatt = Ganz; }
  // The page drawn on is the whole sheet (a PDF): the printable area lies
  // inside it, inset by the strips.
  bool GanzesBlatt = false;

private:
  TEtikettForm& form_;
};
