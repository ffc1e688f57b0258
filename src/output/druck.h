#pragma once

// The printed lists: start lists per recipient, registration list, score list
// of a round, result list and the two refly lists. A list is first built into
// a page model (what is on which page), then any page is drawn onto a canvas
// (where it goes and how it looks). Sizes are thousandths of the drawable
// page, so the same model fits a preview picture and a printer page. The
// columns are named (ListenSpalte); one table in the source gives each its
// heading, width and cell text, and each list kind the order of its columns.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/canvas.h"
#include "foundation/l_str.h"
#include "model/liste.h"
#include "model/listenspalte.h"
#include "model/wettbewerb.h"

namespace Druck {

// TextMode bit that is no column: the signature block under a result list.
inline constexpr std::uint64_t TEXTMODE_UNTERSCHRIFT = 0x20000000;

// List kinds (ListenArt).
inline constexpr int LISTE_START = 1;
inline constexpr int LISTE_MELDUNG = 2;
inline constexpr int LISTE_WERTUNG = 3;
inline constexpr int LISTE_ERGEBNIS = 4;
inline constexpr int LISTE_REFLY = 10;
inline constexpr int LISTE_DURCHGREFLY = 11;

// Round selections of ReMakeDruckSeiten besides a plain round number.
inline constexpr int DG_AKTUELL = 0;
inline constexpr int DG_VORRUNDEN = -2;
inline constexpr int DG_NACH_VORRUNDEN = -3;
inline constexpr int DG_ALLE = -4;
inline constexpr int DG_SENIOREN_FLYOFF = -5;
inline constexpr int DG_JUGEND_FLYOFF = -6;

// Print colour option, as the settings store keeps it ("ColorPrint").
inline constexpr int FARBDRUCK_AUS = 0;
inline constexpr int FARBDRUCK_EIN = 1;
inline constexpr int FARBDRUCK_BRAUN = 2;
inline constexpr int FARBDRUCK_ROT = 3;
inline constexpr int FARBDRUCK_GRUEN = 4;
inline constexpr int FARBDRUCK_BLAU = 5;

extern const Feld<Feld<int, 0, 10>, 1, 11> SortTypAusListenArt;

// A printed column's TextMode bit and its number in the page model's JSON;
// 0 for a column no printed list has.
std::uint64_t SpaltenMaske(ListenSpalte Spalte);
int SpaltenNr(ListenSpalte Spalte);

struct KopfTyp {
  std::uint32_t KopfMode = 0;
  int AnzZeilen = 0;
  u16 Verteiler;
  WettbewerbType* WettbewerbPtr = nullptr;
  u16 DurchgangStr;
  u16 SeiteStr;
  u16 ListentypStr;
};

struct ZeileTyp {
  std::uint32_t ZeilenMode = 0;
  int ZeilenNr = 0; // 0 = column heading line
  int GruppenNr = 0;
  int DurchgangNr = 0;
  TeilnehmerType* TeilnehmerPtr = nullptr;
  Feld<WertungType*, 1, MAX_DURCHGAENGE> WertungPtr{};
  int WertungAnz = 0;
  // The refly record of the line's round, for the refly columns.
  WertungType* ReflyWertungPtr = nullptr;
  // Above 0 when the line stands in a classic refly group: its order.
  int ReflyOrder = 0;
};

struct TextTyp {
  std::uint64_t TextMode = 0;
  std::vector<ZeileTyp> Zeilen; // heading line first, then by ZeilenNr
  Feld<u16, 1, 12> Unterschrift;
};

struct FussTyp {
  int FussMode = 0;
  int AnzZeilen = 0;
  u16 Fussnote;
};

struct SeiteTyp {
  KopfTyp Kopf;
  TextTyp Text;
  FussTyp Fuss;
  int SeiteIndex = 0;   // in the whole job, from 1
  int SeiteAnzeige = 0; // within one recipient's copy, from 1
  int ListenArt = 0;
  int VerteilerArt = 0;
};

struct DruckSeitenTyp {
  int ListenArt = 0;
  std::uint32_t VerteilerMaske = 0;
  WettbewerbType* WettPtr = nullptr;
  bool NurJugend = false;
  int Orientierung = 2; // 1 landscape, 2 portrait
  int Stil = 1;
};

struct BlattLayoutTyp {
  int yPixText = 0;
  int yPixFuss = 0;
  int AnzahlZeilenKopf = 0;
  int AnzahlZeilenText = 0;
  int AnzahlZeilenFuss = 0;
  int ZeilenHoeheKopf = 0;
  int ZeilenHoeheText = 0;
  int ZeilenHoeheFuss = 0;
  int ZeichenHoehe = 0;
  int ZeichenProZeile = 0;
  int Zeichenbreite = 0;
  int Orientierung = 2;
};

// What the program decides outside the page model: the menu options, the
// preview's choices and how a competition is recalculated.
struct DruckOptionenTyp {
  int FarbDruck = FARBDRUCK_AUS;
  bool TeamAnzeigen = false;
  bool ReflyEinblenden = true;
  int AktSort = 0;
  // Recalculation before values are read; the scoring pass when not set.
  std::function<void(WettbewerbType*)> Neuberechnen;
};
DruckOptionenTyp& Optionen();

// One printed column on a page: which column, its repetition (from 1), width
// in characters and its heading text.
struct SpaltenEintrag {
  ListenSpalte Spalte = ListenSpalte::Name;
  int Wiederholung = 1;
  int Breite = 0;
  u16 Ueberschrift;
};
std::vector<SpaltenEintrag> GetSpalten(const SeiteTyp& Seite);
// The cell text of a data line.
u16 ZellText(const SeiteTyp& Seite, const ZeileTyp& Zeile, ListenSpalte Spalte, int Wiederholung);

// Builds the pages of a list for a round selection (DG_AKTUELL: the round shown).
int MakeDruckSeiten(int ListenArt, std::uint32_t VerteilerMaske, WettbewerbType* WettPtr,
                    bool NurJugend, int Orientierung, int Stil, int DurchgangAuswahl = DG_AKTUELL);
int ReMakeDruckSeiten(int DurchgangAuswahl);
int SetStil(WettbewerbType* WettbewerbPtr);
int GetKategorie(int AnzahlTeilnehmer);
void MakePrintAttributesSizeOrientation(WettbewerbType* WettbewerbPtr);
void DrawPrintImage(Canvas& C, int Hoehe);

int GetNrOfPrintPages();
bool SetPrintPage(int SeiteIndex);
bool SetPrintNextPage();
bool SetPrintPreviousPage();
int GetPrintPage();

FarbeTyp GetPrintColor();
int CountZeichenProZeile(const SeiteTyp& Seite);
BlattLayoutTyp CalcAnzahlZeilen(int Orientierung, int Stil, const SeiteTyp& Seite);

// The rounds of a round selection (a round number or one of the DG_ values),
// in round order; empty without a competition or rounds.
std::vector<int> MakePrintDurchgangList(const WettbewerbType* w, int Auswahl);

// Releases every page.
void ClearDruckSeiten();
// Forgets the pages of a competition that is being replaced.
void InitDruckSeiten();

const DruckSeitenTyp& GetDruckSeiten();
const std::vector<std::unique_ptr<SeiteTyp>>& GetSeiten();
// Job name and caption of the current list: its title.
u16 GetPrintListenName();
u16 ListenTitel(int ListenArt, bool NurJugend);

// What a print command does before the preview shows the list: the list's
// default order, orientation and style, Scalable cleared, and for the
// registration and result lists round 1 while the model is built. Start lists
// take orientation and style from the size choice. Returns the page count.
int DruckListeErstellen(int ListenArt, std::uint32_t VerteilerMaske, WettbewerbType* WettPtr,
                        bool NurJugend = false);
// The default order of the preview for a list kind.
int DefaultSort(int ListenArt);
// Orientation of a list kind (1 landscape, 2 portrait); the score list asks
// about refly rows and judges.
int ListenOrientierung(int ListenArt, WettbewerbType* WettPtr);

} // namespace Druck
