#pragma once

// The print preview: one page at a time of whatever a client prints, with its
// order, round and format choices, printing of a page range and saving as PDF.

#include <QDialog>

#include <array>
#include <functional>

#include "foundation/l_str.h"

class DruckClient;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TMainForm;

class TPreviewForm : public QDialog {
  Q_OBJECT
public:
  explicit TPreviewForm(TMainForm* Haupt);

  // Set-up calls of the clients before the window is shown.
  void SetClient(int ClientNr);
  void SetOrientation(int Orientation);
  void SetPrinterOrientation(int Orientierung);
  void SetDefaultSort(int SortListe, int SortIndex);
  void SetDurchgang(int DurchgangNr);
  void SetListenArt(int ListenArt);
  void ReDraw();
  // Builds and shows the score list of the main window's round.
  void RePrint();

  int GetWidth();
  int GetHeight();
  int GetDefaultSort() const { return AktSort; }
  int GetFormerSort() const { return FormerSort; }
  QRadioButton* GetSortRadioButtonPtr(int SortIndex) const;
  QRadioButton* GetDurchgangRadioButtonPtr(int DurchgangNr) const;
  void RestoreSort();
  void RestoreDurchgang();

  // Printing: the job over the pages from..to on the given target. Returns the
  // pages printed; raises the competition's status when anything was printed.
  int DruckeSeiten(int Von, int Bis, class DruckZiel& Ziel);
  // Saving a PDF counts as printing for the competition's progress.
  void StatusAnheben();
  // "Als PDF speichern" to this file, without asking; false with the reason
  // in Fehler when it could not be written.
  bool SpeicherePdf(const QString& Datei, QString* Fehler = nullptr);
  QString PdfVorschlag() const;
  // Where the print dialog's answer comes from; tests replace it. Answers
  // false for cancel, else the page range chosen.
  std::function<bool(int Seiten, int& Von, int& Bis)> DruckDialog;
  std::function<QString(const QString& Vorschlag)> PdfDialog;

  int AktClient = 1;
  int PrinterOrientation = 2;
  int AktListenArt = -1;
  int AktSort = 0;
  int FormerSort = 0;
  int FormerSortListe = 0;
  int AktDurchgang = 1;
  int FormerDurchgang = 1;
  bool StilCheckBoxEnabled = true;

  QWidget* PreviewPanel = nullptr;
  QScrollArea* Rollbereich = nullptr; // the page, scrolled when zoomed in
  QLabel* PreviewImage = nullptr;
  QPushButton* GroesserButton = nullptr;
  QPushButton* KleinerButton = nullptr;
  QPushButton* SeitenbreiteButton = nullptr;

  // Zoom of the page, kept for each client (lists, labels, score sheets)
  // and remembered in the settings: 0 fits the page to the width of the
  // window, any other value scales the whole page as it fits the height.
  double Zoom() const;
  void SetZoom(double Faktor);
  void Vergroessern();
  void Verkleinern();
  void Seitenbreite();
  QLabel* AusdruckSeiteLabel = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* WeiterButton = nullptr;
  QPushButton* ZurueckButton = nullptr;
  QPushButton* DruckButton = nullptr;
  QPushButton* PdfButton = nullptr;
  QGroupBox* FolgeGroup = nullptr;
  std::array<QRadioButton*, 6> SortRadioButton{};
  QGroupBox* DurchgangGroup = nullptr;
  std::array<QRadioButton*, 11> DurchgangRadioButton{}; // rounds 1..10, "weitere"
  QLineEdit* WeitereEdit = nullptr;
  QRadioButton* VorrundenRadioButton = nullptr;
  QRadioButton* FlyOffRadioButton = nullptr;
  QGroupBox* StilGroup = nullptr;
  QCheckBox* QuerformatCheckBox = nullptr;
  QCheckBox* GrosseSchriftCheckBox = nullptr;
  QGroupBox* ReflyGroup = nullptr;
  QCheckBox* EinblendenCheckBox = nullptr;

public slots:
  void OkButtonClick();
  void WeiterButtonClick();
  void ZurueckButtonClick();
  void DruckButtonClick();
  void PdfButtonClick();
  void SortRadioButtonChanged();
  void DurchgangRadioButtonChanged();
  void StilChanged();
  void ReflyEinblendenCheckBoxClick();

protected:
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objekt, QEvent* Event) override;

private:
  int RundenAuswahl() const;
  void Neuaufbau();
  void ZeichneBild();
  DruckClient& Client() const;
  double WirksamerZoom();
  TMainForm* haupt_;
  std::array<double, 5> zoom_{}; // by client number 1..4
};

// "Verteiler": the recipients of a start list.
class TVerteilerForm : public QDialog {
  Q_OBJECT
public:
  explicit TVerteilerForm(QWidget* Parent = nullptr);
  std::uint32_t Maske = 0x20;
  std::array<QCheckBox*, 7> VerteilerCheckBox{};
  QPushButton* OkButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;
};

// The preview's clients besides the printed lists (1): score sheets (4),
// labels (2), channel statistics (3). A null client removes it.
void SetzeVorschauClient(int ClientNr, DruckClient* Client);

// Connects the print commands of the main window.
void DruckAnbinden(TMainForm& Haupt);
TPreviewForm* GetPreviewForm();
// The preview, created on first use.
TPreviewForm* VorschauFormular(TMainForm& Haupt);
// True when the competition's flight order is set; otherwise shows the hint
// that it is missing (cancel and compute enabled, continue not).
bool FlugfolgePruefen(TMainForm& Haupt);
// Starts a list as its menu command does (registration, score, result and
// refly lists; the start list after the recipients were chosen).
void DruckListeZeigen(TMainForm& Haupt, int ListenArt, std::uint32_t Maske = 0x80);
