#pragma once

// The window "Live-Ergebnisse im Netz": switches the live results server on
// and off, shows every address of this computer as a link and a QR code, and
// prints the notice for the board. The server stays off until the director
// switches it on here; opening a file never starts it.

#include <QDialog>
#include <QImage>

#include <memory>

#include "liveserver.h"
#include "output/liveaushang.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class TMainForm;

class TLiveFenster : public QDialog {
  Q_OBJECT
public:
  explicit TLiveFenster(TMainForm* Haupt);
  ~TLiveFenster() override;

  // Starts the server on the port of the box, all networks; false with the
  // message shown in the window when it cannot.
  bool Einschalten();
  void Ausschalten();
  // Builds the pages from the open competition and hands them to the server.
  void SeitenBauen();
  void AdressenZeigen();
  void AushangDrucken();

  LiveServer Server;
  AushangDruckClient Aushang;
  std::uint64_t Version = 0;

  QCheckBox* AnCheckBox = nullptr;
  QSpinBox* PortSpinBox = nullptr;
  QLabel* MeldungLabel = nullptr;
  QWidget* AdressenPanel = nullptr;
  QComboBox* AushangAdresseBox = nullptr;
  QPushButton* AushangButton = nullptr;
  QPushButton* SchliessenButton = nullptr;
  // In the main window's status bar while the server runs.
  QLabel* StatusLabel = nullptr;

  static QImage QrAlsBild(const QrBild& Qr, int Pixel);

private:
  void StatusZeigen();
  TMainForm* haupt_;
  QGridLayout* adressenLayout_ = nullptr;
  QTimer* statusTimer_ = nullptr;
};

// Creates the window, hooks up "Live-Ergebnisse im Netz …", the status bar
// and the rebuild after every recalculation.
void LiveErgebnisseAnbinden(TMainForm& Haupt);
TLiveFenster* GetLiveFenster();
