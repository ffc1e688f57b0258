/*
 * Runs the window that switches the live server, lists its addresses and prints the notice.
 * Einschalten builds the pages and then starts the server; after that each WettbewerbGeaendert
 * signal of the main window builds a new set and hands it over. AdressenZeigen fills the links, QR
 * codes and the choice for the notice from the port in force, so it runs again whenever the port
 * or the server's state changes. The chosen address goes into Aushang, which the preview prints as
 * one of its clients.
 */
#include "liveergebnisse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/l_calend.h"
#include "foundation/l_regist.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "preview.h"

namespace {

// The notice's place among the preview's clients; registering and selecting it must use the same
// number.
constexpr int VORSCHAU_AUSHANG = 5;
constexpr int STANDARD_PORT = 8080;
constexpr const char16_t* PORT_SCHLUESSEL = u"LiveErgebnissePort";

// Becomes null by itself when the main window deletes its child, so GetLiveFenster returns no
// dangling pointer.
QPointer<TLiveFenster> fenster;

// A stored value outside 1 to 65535 gives the standard port.
int GemerkterPort() {
  const std::int32_t p = L_REGIST_GetIntegerValue(PORT_SCHLUESSEL, HKEY_CURRENT_USER);
  return p >= 1 && p <= 65535 ? p : STANDARD_PORT;
}

QString Url(const QString& Adresse, quint16 Port) {
  return QStringLiteral("http://%1:%2/").arg(Adresse).arg(Port);
}

} // namespace

QImage TLiveFenster::QrAlsBild(const QrBild& Qr, int Pixel) {
  if (Qr.Groesse <= 0) return {};
  // Four white modules on each side, the margin a QR code needs to be read.
  const int module = Qr.Groesse + 8;
  // Whole pixels for each module keep the edges sharp, so the picture can come out smaller than
  // asked: 25 modules at 132 pixels give 132 / 33 = 4 and the full 132, but 29 modules give 132 /
  // 37 = 3 and 111 pixels. At least one pixel is used, even if the picture then exceeds Pixel.
  const int m = std::max(Pixel / module, 1);
  QImage bild(module * m, module * m, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  for (int y = 0; y < Qr.Groesse; ++y)
    for (int x = 0; x < Qr.Groesse; ++x)
      if (Qr.Dunkel(x, y)) p.fillRect((x + 4) * m, (y + 4) * m, m, m, Qt::black);
  return bild;
}

TLiveFenster::TLiveFenster(TMainForm* Haupt) : QDialog(Haupt), haupt_(Haupt) {
  setObjectName(QStringLiteral("LiveFenster"));
  setWindowTitle(QStringLiteral("Live-Ergebnisse im Netz"));
  auto* layout = new QVBoxLayout(this);
  auto* hinweis = new QLabel(
      QStringLiteral("Die Piloten sehen Ergebnis, Startliste und ihre eigenen Wertungen im "
                     "Browser ihres Telefons, wenn es im selben WLAN ist wie dieser Computer "
                     "(Hotspot des Laptops oder WLAN-Router am Platz). Nur Lesen, kein Internet "
                     "nötig."),
      this);
  hinweis->setWordWrap(true);
  layout->addWidget(hinweis);

  auto* zeile = new QHBoxLayout;
  AnCheckBox = new QCheckBox(QStringLiteral("Server eingeschaltet"), this);
  AnCheckBox->setObjectName(QStringLiteral("AnCheckBox"));
  zeile->addWidget(AnCheckBox);
  zeile->addStretch(1);
  zeile->addWidget(new QLabel(QStringLiteral("Port:"), this));
  PortSpinBox = new QSpinBox(this);
  PortSpinBox->setObjectName(QStringLiteral("PortSpinBox"));
  PortSpinBox->setRange(1, 65535);
  PortSpinBox->setValue(GemerkterPort());
  zeile->addWidget(PortSpinBox);
  layout->addLayout(zeile);

  MeldungLabel = new QLabel(this);
  MeldungLabel->setObjectName(QStringLiteral("MeldungLabel"));
  MeldungLabel->setWordWrap(true);
  layout->addWidget(MeldungLabel);

  AdressenPanel = new QWidget(this);
  adressenLayout_ = new QGridLayout(AdressenPanel);
  adressenLayout_->setColumnStretch(1, 1);
  layout->addWidget(AdressenPanel, 1);

  auto* unten = new QHBoxLayout;
  unten->addWidget(new QLabel(QStringLiteral("Aushang für:"), this));
  AushangAdresseBox = new QComboBox(this);
  unten->addWidget(AushangAdresseBox, 1);
  AushangButton = new QPushButton(QStringLiteral("Aushang drucken"), this);
  AushangButton->setObjectName(QStringLiteral("AushangButton"));
  unten->addWidget(AushangButton);
  SchliessenButton = new QPushButton(QStringLiteral("Schließen"), this);
  unten->addWidget(SchliessenButton);
  layout->addLayout(unten);

  connect(AnCheckBox, &QCheckBox::toggled, this, [this](bool an) {
    // Nothing to do when the box only catches up with the server's state.
    if (an == Server.Laeuft()) return;
    if (an) {
      if (!Einschalten()) {
        // The box goes back without another toggled signal, and the error text stays in
        // MeldungLabel.
        const QSignalBlocker b(AnCheckBox);
        AnCheckBox->setChecked(false);
      }
    } else {
      Ausschalten();
    }
  });
  // Connected after the stored port was set above, so opening the window does not write it back.
  // The new port changes the addresses and so the QR codes too.
  connect(PortSpinBox, &QSpinBox::valueChanged, this, [this](int Port) {
    L_REGIST_SetIntegerValue(PORT_SCHLUESSEL, HKEY_CURRENT_USER, Port);
    AdressenZeigen();
  });
  connect(AushangButton, &QPushButton::clicked, this, [this] { AushangDrucken(); });
  connect(SchliessenButton, &QPushButton::clicked, this, &QDialog::hide);

  // Sits in the main window's status bar, so it stays visible while this window is hidden.
  StatusLabel = new QLabel(Haupt);
  StatusLabel->setObjectName(QStringLiteral("LiveStatusLabel"));
  StatusLabel->hide();
  Haupt->statusBar()->addPermanentWidget(StatusLabel);
  statusTimer_ = new QTimer(this);
  statusTimer_->setInterval(2000);
  connect(statusTimer_, &QTimer::timeout, this, [this] { StatusZeigen(); });

  MeldungLabel->setText(QStringLiteral("Der Server ist aus."));
  AdressenZeigen();
  resize(560, 520);
}

// Ends the serving threads while the members of this window still exist.
TLiveFenster::~TLiveFenster() {
  Server.Stoppen();
}

bool TLiveFenster::Einschalten() {
  // Before the start, so that the very first request already finds pages.
  SeitenBauen();
  QString fehler;
  const auto port = static_cast<quint16>(PortSpinBox->value());
  if (!Server.Starten(QHostAddress::AnyIPv4, port, &fehler)) {
    MeldungLabel->setText(fehler);
    return false;
  }
  MeldungLabel->setText(QStringLiteral("Der Server läuft. Telefone im selben Netz öffnen eine "
                                       "der Adressen unten."));
  // Links and printed notices name this port, so it stays fixed while the server runs.
  PortSpinBox->setEnabled(false);
  statusTimer_->start();
  StatusZeigen();
  AdressenZeigen();
  return true;
}

void TLiveFenster::Ausschalten() {
  Server.Stoppen();
  statusTimer_->stop();
  PortSpinBox->setEnabled(true);
  MeldungLabel->setText(QStringLiteral("Der Server ist aus."));
  StatusZeigen();
  AdressenZeigen();
}

// Version grows with each build and is not reset when the server is switched off, so no two page
// sets of a program run share a number.
void TLiveFenster::SeitenBauen() {
  Server.SeitenSetzen(LiveSeitenBauen(GetAktWettPtr(), LiveStandJetzt(++Version)));
}

void TLiveFenster::StatusZeigen() {
  if (!Server.Laeuft()) {
    StatusLabel->hide();
    return;
  }
  const int n = Server.GeraeteLetzteMinute();
  StatusLabel->setText(
      QStringLiteral("Live-Server an Port %1 · %2 in der letzten Minute")
          .arg(Server.Port())
          .arg(n == 1 ? QStringLiteral("1 Gerät") : QStringLiteral("%1 Geräte").arg(n)));
  StatusLabel->show();
}

void TLiveFenster::AdressenZeigen() {
  // takeAt only gives up the layout item; its widget belongs to AdressenPanel and has to be
  // deleted separately.
  while (QLayoutItem* i = adressenLayout_->takeAt(0)) {
    delete i->widget();
    delete i;
  }
  // The server's own port while it runs, otherwise the one a start would use.
  const quint16 port = Server.Laeuft() ? Server.Port() : static_cast<quint16>(PortSpinBox->value());
  // Remembered because clear loses the selection. It is found again by its text, so after a change
  // of port the first address is selected instead.
  const QString gewaehlt = AushangAdresseBox->currentText();
  AushangAdresseBox->clear();
  int reihe = 0;
  for (const QString& a : LiveAdressen()) {
    const QString url = Url(a, port);
    AushangAdresseBox->addItem(url);
    // The loopback address is for a look on this computer only.
    const bool lokal = QHostAddress(a).isLoopback();
    auto* link =
        new QLabel(QStringLiteral("<a href=\"%1\">%1</a>%2")
                       .arg(url.toHtmlEscaped(),
                            lokal ? QStringLiteral(" (nur auf diesem Computer)") : QString()),
                   AdressenPanel);
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    auto* qr = new QLabel(AdressenPanel);
    qr->setPixmap(QPixmap::fromImage(QrAlsBild(LiveQrCode(url.toStdString()), 132)));
    adressenLayout_->addWidget(qr, reihe, 0);
    adressenLayout_->addWidget(link, reihe, 1, Qt::AlignLeft | Qt::AlignVCenter);
    ++reihe;
  }
  const int i = AushangAdresseBox->findText(gewaehlt);
  if (i >= 0) AushangAdresseBox->setCurrentIndex(i);
  // Without a network address there is nothing to print.
  AushangButton->setEnabled(AushangAdresseBox->count() > 0);
}

void TLiveFenster::AushangDrucken() {
  WettbewerbType* w = GetAktWettPtr();
  // Without an open competition the notice is printed with name and date empty.
  Aushang.Wettbewerb = w ? w->Name : u16();
  Aushang.Datum = w ? L_CALEND_GetDateString(&w->Datum) : u16();
  Aushang.Adresse = AushangAdresseBox->currentText().toStdString();
  // Returns before the preview is touched.
  if (Aushang.Adresse.empty()) return;
  TPreviewForm* p = VorschauFormular(*haupt_);
  p->SetClient(VORSCHAU_AUSHANG);
  p->SetPrinterOrientation(2);
  p->SetDefaultSort(0, -1);
  p->VorrundenRadioButton->setChecked(false);
  p->FlyOffRadioButton->setChecked(false);
  // The round and the scaling belong to the competition, so both are left out when none is open.
  if (w) {
    p->SetDurchgang(haupt_->GetDurchgangNr());
    // One fixed page: the list styles do not apply to it.
    w->Scalable = false;
  }
  p->SetListenArt(-1);
  p->setWindowTitle(QStringLiteral("Aushang Live-Ergebnisse"));
  p->show();
  p->raise();
  p->ReDraw();
}

TLiveFenster* GetLiveFenster() {
  return fenster;
}

void LiveErgebnisseAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  fenster = new TLiveFenster(m);
  TLiveFenster* f = fenster;
  // The preview keeps a plain pointer into the window; the destroyed handler below takes it out
  // again.
  SetzeVorschauClient(VORSCHAU_AUSHANG, &f->Aushang);
  QObject::connect(f, &QObject::destroyed, [] { SetzeVorschauClient(VORSCHAU_AUSHANG, nullptr); });
  // After every recalculation, and after a file was opened or closed: the
  // pages are rebuilt only while someone can ask for them.
  QObject::connect(m, &TMainForm::WettbewerbGeaendert, f, [f] {
    // Changes made while the server is off are not lost: Einschalten builds the pages anew.
    if (f->Server.Laeuft()) f->SeitenBauen();
  });
  m->Anbinden(m->LiveErgebnisseItem, [f] {
    // Read again at each opening, because a hotspot may have been switched on since.
    f->AdressenZeigen();
    f->show();
    f->raise();
    f->activateWindow();
  });
}
