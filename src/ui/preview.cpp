/*
 * Shows print output page by page in a dialog, prints a page range or writes a PDF, and ties the
 * main window's print commands to it. A command ends in DruckListeZeigen, which fills the shared
 * print options, sets client, list type, order and round on the form, builds the pages and shows
 * them through ReDraw and ZeichneBild. Drawing, paging and printing go through the client picked
 * by AktClient, so SetClient has to come first. The order is held both in the form and in
 * Druck::Optionen(), so a change must reach both before a rebuild. "Ende" restores round and order
 * and hides the form for reuse.
 */
#include "preview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "flightorder/startreihenfolge.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerbstatus.h"
#include "output/druck.h"
#include "output/druckclient.h"
#include "pdfdruck.h"
#include "qtcanvas.h"
#include "rounds/reflygruppe.h"
#include "scoring/sortdata.h"
#include "warnstartnrinfo.h"

namespace {

// Both windows are children of the main window and are deleted with it. QPointer then turns null
// by itself, so a later use creates a new window instead of following a dangling pointer.
QPointer<TPreviewForm> previewForm;
QPointer<TVerteilerForm> verteilerForm;

QString Q(const u16& t) {
  return QString::fromStdU16String(t);
}

// The client for the printed lists, built on first use and kept until the program ends. It also
// stands in when no other client is registered for the current number.
ListenDruckClient& Listen() {
  static ListenDruckClient c;
  return c;
}

// Indexed directly by client number, hence six slots of which 0 and 1 stay unused. The pointers
// are not owned here: whoever registers a client must keep it alive, or remove it with null before
// destroying it.
std::array<DruckClient*, 6>& AndereClients() {
  static std::array<DruckClient*, 6> c{};
  return c;
}

// A printer page as a print target.
class DruckerZiel : public DruckZiel {
public:
  // The canvas takes its size from the painter's viewport at this moment, so the painter must
  // already have begun on the printer. Both references have to outlive the target.
  DruckerZiel(QPrinter& Drucker, QPainter& Painter)
      : drucker_(Drucker),
        canvas_(Painter, Painter.viewport().width(), Painter.viewport().height()) {}
  Canvas& Leinwand() override { return canvas_; }
  bool NeueSeite() override { return drucker_.newPage(); }

private:
  QPrinter& drucker_;
  QtCanvas canvas_;
};

} // namespace

// Null until VorschauFormular has created the preview, and again after the main window has deleted
// it.
TPreviewForm* GetPreviewForm() {
  return previewForm;
}

// One preview serves the whole program. The argument matters only when the form is created; later
// calls return the existing form with its state.
TPreviewForm* VorschauFormular(TMainForm& Haupt) {
  if (!previewForm) previewForm = new TPreviewForm(&Haupt);
  return previewForm;
}

TPreviewForm::TPreviewForm(TMainForm* Haupt) : QDialog(Haupt), haupt_(Haupt) {
  setObjectName(QStringLiteral("PreviewForm"));
  setWindowTitle(QStringLiteral("Druckvorschau"));
  auto* haupt = new QHBoxLayout(this);
  PreviewPanel = new QWidget(this);
  PreviewPanel->setMinimumSize(200, 200);
  PreviewPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* panelLayout = new QVBoxLayout(PreviewPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  Rollbereich = new QScrollArea(PreviewPanel);
  Rollbereich->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The label must keep the size ZeichneBild gives it. A resizable widget would be stretched to
  // the viewport, and the zoom would no longer decide when scroll bars appear.
  Rollbereich->setWidgetResizable(false);
  panelLayout->addWidget(Rollbereich);
  PreviewImage = new QLabel;
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  Rollbereich->setWidget(PreviewImage);
  // Wheel and resize events arrive at the viewport, not at the dialog, so eventFilter has to
  // listen there.
  Rollbereich->viewport()->installEventFilter(this);
  haupt->addWidget(PreviewPanel, 1);

  auto* rechts = new QVBoxLayout;
  haupt->addLayout(rechts);
  AusdruckSeiteLabel = new QLabel(this);
  rechts->addWidget(AusdruckSeiteLabel);
  auto knopf = [&](const char* Text) {
    auto* b = new QPushButton(QString::fromUtf8(Text), this);
    rechts->addWidget(b);
    return b;
  };
  OkButton = knopf("Ende");
  WeiterButton = knopf(">");
  ZurueckButton = knopf("<");
  DruckButton = knopf("Drucken");
  PdfButton = knopf("Als PDF speichern");
  {
    auto* zoom = new QHBoxLayout;
    GroesserButton = new QPushButton(QStringLiteral("+"), this);
    KleinerButton = new QPushButton(QString::fromUtf8("\u2212"), this);
    SeitenbreiteButton = new QPushButton(QStringLiteral("Seitenbreite"), this);
    GroesserButton->setToolTip(QStringLiteral("Vergrößern (Strg +, Strg + Mausrad)"));
    KleinerButton->setToolTip(QStringLiteral("Verkleinern (Strg -, Strg + Mausrad)"));
    SeitenbreiteButton->setToolTip(QStringLiteral("Seite auf Fensterbreite (Strg 0)"));
    for (QPushButton* b : {GroesserButton, KleinerButton, SeitenbreiteButton}) {
      // Push buttons in a dialog are auto-default. Without this, Enter could press a zoom button.
      b->setAutoDefault(false);
      zoom->addWidget(b);
    }
    // The zoom row must not widen the column of buttons and take room from
    // the page.
    for (QPushButton* b : {GroesserButton, KleinerButton})
      b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
    zoom->setSpacing(2);
    rechts->addLayout(zoom);
    connect(GroesserButton, &QPushButton::clicked, this, &TPreviewForm::Vergroessern);
    connect(KleinerButton, &QPushButton::clicked, this, &TPreviewForm::Verkleinern);
    connect(SeitenbreiteButton, &QPushButton::clicked, this, &TPreviewForm::Seitenbreite);
    auto kuerzel = [this](QKeySequence Taste, void (TPreviewForm::*Aktion)()) {
      auto* k = new QShortcut(Taste, this);
      connect(k, &QShortcut::activated, this, Aktion);
    };
    kuerzel(QKeySequence(Qt::CTRL | Qt::Key_Plus), &TPreviewForm::Vergroessern);
    // On keyboards where plus is the shifted equals key, Ctrl with that key and no Shift arrives
    // as Equal, so it zooms in as well.
    kuerzel(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TPreviewForm::Vergroessern);
    kuerzel(QKeySequence(Qt::CTRL | Qt::Key_Minus), &TPreviewForm::Verkleinern);
    // Keypad keys carry a modifier of their own in Qt and get their own sequences.
    kuerzel(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
            &TPreviewForm::Vergroessern);
    kuerzel(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
            &TPreviewForm::Verkleinern);
    kuerzel(QKeySequence(Qt::CTRL | Qt::Key_0), &TPreviewForm::Seitenbreite);
  }

  FolgeGroup = new QGroupBox(QStringLiteral("Folge"), this);
  auto* fl = new QVBoxLayout(FolgeGroup);
  const char* folgen[] = {"Meldungsnr.", "Startnummer", "Name", "Startfolge", "Platz", "Team"};
  for (int i = 0; i < 6; ++i) {
    SortRadioButton[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(folgen[i]));
    fl->addWidget(SortRadioButton[static_cast<std::size_t>(i)]);
    // Tied to clicked, which setChecked does not emit. ReDraw can therefore set the marks without
    // starting another rebuild; with toggled it would call itself through the handler.
    connect(SortRadioButton[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            &TPreviewForm::SortRadioButtonChanged);
  }
  rechts->addWidget(FolgeGroup);

  DurchgangGroup = new QGroupBox(QStringLiteral("Durchgang"), this);
  auto* dl = new QVBoxLayout(DurchgangGroup);
  for (int i = 0; i < 11; ++i) {
    auto* b = new QRadioButton(i < 10 ? QString::number(i + 1) : QStringLiteral("weitere"));
    // Index 0 is round 1 and index 9 round 10; index 10 is "weitere", whose round number comes
    // from WeitereEdit.
    DurchgangRadioButton[static_cast<std::size_t>(i)] = b;
    dl->addWidget(b);
    connect(b, &QRadioButton::clicked, this, &TPreviewForm::DurchgangRadioButtonChanged);
  }
  WeitereEdit = new QLineEdit(DurchgangGroup);
  dl->addWidget(WeitereEdit);
  // Enter in the field selects "weitere" first, because the handler reads the number only while
  // that button is checked.
  connect(WeitereEdit, &QLineEdit::returnPressed, this, [this] {
    DurchgangRadioButton[10]->setChecked(true);
    DurchgangRadioButtonChanged();
  });
  // Leaving the field applies the number only if "weitere" is already chosen, so passing through
  // it does not replace another round.
  connect(WeitereEdit, &QLineEdit::editingFinished, this, [this] {
    if (DurchgangRadioButton[10]->isChecked()) DurchgangRadioButtonChanged();
  });
  VorrundenRadioButton = new QRadioButton(QStringLiteral("Vorrnd."));
  FlyOffRadioButton = new QRadioButton(QStringLiteral("Fly Off"));
  for (QRadioButton* b : {VorrundenRadioButton, FlyOffRadioButton}) {
    dl->addWidget(b);
    connect(b, &QRadioButton::clicked, this, &TPreviewForm::DurchgangRadioButtonChanged);
  }
  rechts->addWidget(DurchgangGroup);

  StilGroup = new QGroupBox(QStringLiteral("Stil"), this);
  auto* sl = new QVBoxLayout(StilGroup);
  QuerformatCheckBox = new QCheckBox(QStringLiteral("Querformat"));
  GrosseSchriftCheckBox = new QCheckBox(QString::fromUtf8("große Schrift"));
  sl->addWidget(QuerformatCheckBox);
  sl->addWidget(GrosseSchriftCheckBox);
  connect(QuerformatCheckBox, &QCheckBox::clicked, this, &TPreviewForm::StilChanged);
  connect(GrosseSchriftCheckBox, &QCheckBox::clicked, this, &TPreviewForm::StilChanged);
  rechts->addWidget(StilGroup);

  ReflyGroup = new QGroupBox(QStringLiteral("Refly"), this);
  auto* rl = new QVBoxLayout(ReflyGroup);
  EinblendenCheckBox = new QCheckBox(QStringLiteral("einblenden"));
  EinblendenCheckBox->setChecked(true);
  rl->addWidget(EinblendenCheckBox);
  connect(EinblendenCheckBox, &QCheckBox::clicked, this,
          &TPreviewForm::ReflyEinblendenCheckBoxClick);
  rechts->addWidget(ReflyGroup);
  rechts->addStretch(1);

  connect(OkButton, &QPushButton::clicked, this, &TPreviewForm::OkButtonClick);
  connect(WeiterButton, &QPushButton::clicked, this, &TPreviewForm::WeiterButtonClick);
  connect(ZurueckButton, &QPushButton::clicked, this, &TPreviewForm::ZurueckButtonClick);
  connect(DruckButton, &QPushButton::clicked, this, &TPreviewForm::DruckButtonClick);
  connect(PdfButton, &QPushButton::clicked, this, &TPreviewForm::PdfButtonClick);

  // Nearly fills the screen's free area: 1920 by 1080 gives a window of 1916 by 1040. Small
  // screens still get at least 400 by 300.
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    setGeometry(2, 2, std::max(400, g.width() - 4), std::max(300, g.height() - 40));
  }

  // Held as a replaceable function so that DruckButtonClick can run without a dialog on screen. It
  // returns false on cancel and then leaves Von and Bis untouched.
  DruckDialog = [this](int Seiten, int& Von, int& Bis) {
    QPrinter drucker;
    QPrintDialog dlg(&drucker, this);
    dlg.setMinMax(1, Seiten);
    dlg.setFromTo(1, Seiten);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dlg.exec() != QDialog::Accepted) return false;
    // QPrinter reports 0 when no range was picked, which stands for the whole output: with 5
    // pages, 0 and 0 become 1 and 5.
    Von = drucker.fromPage() > 0 ? drucker.fromPage() : 1;
    Bis = drucker.toPage() > 0 ? drucker.toPage() : Seiten;
    return true;
  };
  // An empty string means the dialog was cancelled; PdfButtonClick relies on that.
  PdfDialog = [this](const QString& Vorschlag) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"), Vorschlag,
                                        QStringLiteral("PDF-Datei (*.pdf)"));
  };
}

// Numbers outside 2 to 5 are ignored. Client 1 cannot be replaced, as the printed lists are built
// in.
void SetzeVorschauClient(int ClientNr, DruckClient* Client) {
  if (ClientNr >= 2 && ClientNr <= 5) AndereClients()[static_cast<std::size_t>(ClientNr)] = Client;
}

// Falls back to the printed lists when the slot is empty, so callers get a usable client even
// after one was removed.
DruckClient& TPreviewForm::Client() const {
  if (AktClient >= 2 && AktClient <= 5)
    if (DruckClient* c = AndereClients()[static_cast<std::size_t>(AktClient)]) return *c;
  return Listen();
}

namespace {

// The limits apply to typed, stored and computed factors alike. The step is a ratio, so zooming in
// and then out returns to the start apart from rounding to whole percent.
constexpr double ZOOM_MIN = 0.25, ZOOM_MAX = 4.0, ZOOM_SCHRITT = 1.25;

// Each client has its own settings entry, for example "VorschauZoom1" for the lists.
u16 ZoomSchluessel(int ClientNr) {
  return u"VorschauZoom" + L_STR_CnvIntegerToStr(ClientNr);
}

} // namespace

// Clients outside 1 to 4 have no zoom of their own and report 0, the fit to the page width. Index
// 0 of zoom_ is unused.
double TPreviewForm::Zoom() const {
  return AktClient >= 1 && AktClient <= 4 ? zoom_[static_cast<std::size_t>(AktClient)] : 0.0;
}

// Sets, stores and draws the zoom of the current client. 0 is kept as the mark for page width and
// skips the clamping; otherwise 1.5625 becomes 1.56 and is stored as "156", while 5.0 ends at 4.0.
void TPreviewForm::SetZoom(double Faktor) {
  if (AktClient < 1 || AktClient > 4) return;
  // Kept in whole percent, as the settings hold it.
  if (Faktor != 0.0) Faktor = std::lround(std::clamp(Faktor, ZOOM_MIN, ZOOM_MAX) * 100) / 100.0;
  zoom_[static_cast<std::size_t>(AktClient)] = Faktor;
  L_REGIST_SetStringValue(ZoomSchluessel(AktClient), HKEY_CURRENT_USER,
                          L_STR_CnvIntegerToStr(static_cast<int>(std::lround(Faktor * 100))));
  // Without pages the choice is still kept and stored; there is just nothing to draw yet.
  if (Client().Seitenzahl() > 0) ZeichneBild();
}

void TPreviewForm::Vergroessern() {
  // Starts from the effective factor, not the stored one. In page-width mode the stored value is
  // 0, and multiplying that would change nothing.
  SetZoom(WirksamerZoom() * ZOOM_SCHRITT);
}

void TPreviewForm::Verkleinern() {
  SetZoom(WirksamerZoom() / ZOOM_SCHRITT);
}

void TPreviewForm::Seitenbreite() {
  // Keeps the mode rather than today's factor, so the page goes on following the window's width.
  SetZoom(0.0);
}

// The factor over the whole page fitted to the height; "page width" is
// worked out from the room the window gives now.
double TPreviewForm::WirksamerZoom() {
  const double z = Zoom();
  if (z > 0) return z;
  // GetWidth is the page's width at factor 1 in the current orientation; the lower bound of 1
  // keeps the division valid while the panel has no size.
  const int breite = std::max(1, GetWidth());
  // Measured without the scroll bars, so that their coming and going does
  // not change the fit.
  const int platz =
      Rollbereich->contentsRect().width() - Rollbereich->verticalScrollBar()->sizeHint().width();
  // A page 707 pixels wide with 1380 pixels of room gets a factor of about 1.95. Very narrow
  // windows count as 100 pixels wide.
  return std::clamp(static_cast<double>(std::max(platz, 100)) / breite, ZOOM_MIN, ZOOM_MAX);
}

// Switches the client and loads its stored zoom. An empty, zero or negative setting gives page
// width; "125" gives 1.25, and "900" is cut to 4.0. Nothing is drawn here; that is left to ReDraw.
void TPreviewForm::SetClient(int ClientNr) {
  AktClient = ClientNr;
  if (ClientNr >= 1 && ClientNr <= 4) {
    // Without a stored choice the page fills the window's width: readable.
    const u16 gespeichert = L_REGIST_GetStringValue(ZoomSchluessel(ClientNr), HKEY_CURRENT_USER);
    const int prozent = gespeichert.empty() ? 0 : L_STR_CnvStrToInteger(gespeichert);
    zoom_[static_cast<std::size_t>(ClientNr)] =
        prozent <= 0 ? 0.0 : std::clamp(prozent / 100.0, ZOOM_MIN, ZOOM_MAX);
  }
  // Client 3 is shown without paging, and ZeichneBild leaves its page label empty to match.
  WeiterButton->setEnabled(ClientNr != 3);
  ZurueckButton->setEnabled(ClientNr != 3);
}
// 1 is landscape, and any other value is taken as 2, portrait. The drawing code relies on these
// two values.
void TPreviewForm::SetOrientation(int Orientation) {
  PrinterOrientation = Orientation == 1 ? 1 : 2;
}
void TPreviewForm::SetPrinterOrientation(int Orientierung) {
  PrinterOrientation = Orientierung == 1 ? 1 : 2;
}

// Remembers the order of the given sort list for RestoreSort, then makes SortIndex the preview's
// order. It has to run before the list is built, as the order is handed over in Druck::Optionen().
void TPreviewForm::SetDefaultSort(int SortListe, int SortIndex) {
  FormerSortListe = SortListe;
  FormerSort = TSortDataForm::GetSort(GetAktWettPtr(), SortListe);
  AktSort = SortIndex;
  Druck::Optionen().AktSort = SortIndex;
}

// The main window's round must be read before it is overwritten, since RestoreDurchgang puts that
// value back. A second call before the restore replaces the remembered round.
void TPreviewForm::SetDurchgang(int DurchgangNr) {
  FormerDurchgang = haupt_->GetDurchgangNr();
  AktDurchgang = DurchgangNr;
  haupt_->SetDurchgangNr(DurchgangNr);
}

void TPreviewForm::SetListenArt(int ListenArt) {
  AktListenArt = ListenArt;
}

// Measuring can also change the window: while hidden it is first grown to the screen's free area,
// so that a page drawn before showing is laid out for the coming size. A visible window keeps the
// size the user gave it.
int TPreviewForm::GetHeight() {
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    if (width() < g.width() - 4 || height() < g.height() - 40)
      if (!isVisible()) resize(std::max(400, g.width() - 4), std::max(300, g.height() - 40));
  }
  return std::max(1, PreviewPanel->height());
}

// In landscape the page takes the panel's width. In portrait the width follows from the height in
// the ratio 1 to the square root of 2: a panel 1000 high gives 707.
int TPreviewForm::GetWidth() {
  if (PrinterOrientation == 1) return PreviewPanel->width();
  return static_cast<int>(std::lround(std::sqrt(2.0) * GetHeight() / 2.0));
}

QRadioButton* TPreviewForm::GetSortRadioButtonPtr(int SortIndex) const {
  return SortIndex >= 0 && SortIndex < 6 ? SortRadioButton[static_cast<std::size_t>(SortIndex)]
                                         : nullptr;
}

// Rounds above 10 share the "weitere" button: 10 gives index 9, 12 gives index 10. Zero and
// negative numbers give null, so callers must check.
QRadioButton* TPreviewForm::GetDurchgangRadioButtonPtr(int DurchgangNr) const {
  if (DurchgangNr >= 1 && DurchgangNr <= 10)
    return DurchgangRadioButton[static_cast<std::size_t>(DurchgangNr - 1)];
  return DurchgangNr > 10 ? DurchgangRadioButton[10] : nullptr;
}

void TPreviewForm::RestoreSort() {
  AktSort = FormerSort;
  Druck::Optionen().AktSort = FormerSort;
}

void TPreviewForm::RestoreDurchgang() {
  haupt_->SetDurchgangNr(FormerDurchgang);
}

// Draws the client's current page into an image at screen size and updates the page label. It
// neither rebuilds the list nor changes the controls; ReDraw does the latter and then comes here.
void TPreviewForm::ZeichneBild() {
  // A landscape page keeps the shape of the paper, so that a list laid out
  // for it is not cut at the right when the window is narrow.
  const double z = WirksamerZoom();
  const double b0 = GetWidth();
  const double h0 = PrinterOrientation == 1 ? b0 / std::sqrt(2.0) : GetHeight();
  // The zoom is applied to both sides after the page shape is fixed. A portrait page of 707 by
  // 1000 at 1.25 becomes 884 by 1250.
  const int h = std::max(1, static_cast<int>(std::lround(h0 * z)));
  const int b = std::max(1, static_cast<int>(std::lround(b0 * z)));
  QImage bild(std::max(1, b), h, QImage::Format_RGB32);
  bild.fill(Qt::white);
  {
    // The inner block ends the painter before the image is turned into a pixmap; an image should
    // not be read while a painter is still active on it.
    QPainter p(&bild);
    QtCanvas c(p, bild.width(), bild.height());
    Client().ZeichneVorschau(c, bild.width(), h);
  }
  PreviewImage->setPixmap(QPixmap::fromImage(bild));
  // The scroll area does not resize the label, so it has to be given the image's size here for the
  // scroll bars to fit.
  PreviewImage->resize(bild.size());
  AusdruckSeiteLabel->setText(AktClient == 3 ? QString()
                                             : QStringLiteral("Ausdruck Seite Nr.: ") +
                                                   QString::number(Client().AktuelleSeite()));
}

// Brings the controls in line with competition, client, order and round, then draws. It does not
// rebuild the pages, so anything that changes their content must do that first.
void TPreviewForm::ReDraw() {
  WettbewerbType* w = GetAktWettPtr();
  const bool skal = w && w->Scalable;
  if (skal) {
    // StilChanged returns at once while this flag is off, so the boxes can follow the competition
    // without being written back to it.
    StilCheckBoxEnabled = false;
    QuerformatCheckBox->setChecked(w->Orientierung == 1);
    GrosseSchriftCheckBox->setChecked(w->GroesseSchrift == 3);
    StilCheckBoxEnabled = true;
  }
  StilGroup->setVisible(skal);
  QuerformatCheckBox->setEnabled(skal);
  GrosseSchriftCheckBox->setEnabled(skal);
  if (skal) {
    // For a scalable list the competition's own format wins over an orientation set earlier
    // through SetPrinterOrientation.
    PrinterOrientation = w->Orientierung == 1 ? 1 : 2;
    Druck::SetStil(w);
  }
  ReflyGroup->setVisible(AktListenArt == Druck::LISTE_WERTUNG);
  // An order outside 0 to 5 has no button, so the order and round groups are both hidden.
  if (AktSort >= 0 && AktSort <= 5) {
    FolgeGroup->setVisible(true);
    SortRadioButton[static_cast<std::size_t>(AktSort)]->setChecked(true);
    // Score sheets always offer the round choice.
    DurchgangGroup->setVisible(AktSort == SORT_STARTFOLGE || AktClient == 4);
  } else {
    FolgeGroup->setVisible(false);
    DurchgangGroup->setVisible(false);
  }
  // Order by team is offered for client 4 alone.
  SortRadioButton[5]->setEnabled(AktClient == 4);
  const int runden = w ? w->AnzDurchgaenge : 0;
  for (int i = 1; i <= 10; ++i) {
    QRadioButton* b = DurchgangRadioButton[static_cast<std::size_t>(i - 1)];
    b->setText(w ? Q(TDataWettbewerbForm::GetDurchgangBezeichner(w, i, true, true))
                 : QString::number(i));
    b->setEnabled(i <= runden);
    // A mark must not stay on a disabled round, so it moves to round 1. With 6 rounds, buttons 7
    // to 10 are disabled.
    if (!b->isEnabled() && b->isChecked()) DurchgangRadioButton[0]->setChecked(true);
  }
  DurchgangRadioButton[10]->setEnabled(runden > 10);
  FlyOffRadioButton->setEnabled(w && w->AnzDurchgaenge > w->AnzVorrunden);
  if (AktDurchgang > 10) WeitereEdit->setText(QString::number(AktDurchgang));
  // A choice of preliminary rounds or fly-off is kept, because marking a round button in the same
  // group would clear it. For client 4 the mark is left as it stands.
  if (AktClient != 4 && !VorrundenRadioButton->isChecked() && !FlyOffRadioButton->isChecked())
    if (QRadioButton* b = GetDurchgangRadioButtonPtr(AktDurchgang)) b->setChecked(true);
  ZeichneBild();
}

// Translates the radio buttons into the round selection a client's Neuaufbau expects. Any single
// round counts as DG_AKTUELL; which one it is has been passed to the main window before.
int TPreviewForm::RundenAuswahl() const {
  if (VorrundenRadioButton->isChecked()) return Druck::DG_VORRUNDEN;
  if (FlyOffRadioButton->isChecked()) return Druck::DG_NACH_VORRUNDEN;
  return Druck::DG_AKTUELL;
}

// Order matters: the client rebuilds its pages first, then ReDraw shows the result.
void TPreviewForm::Neuaufbau() {
  Client().Neuaufbau(RundenAuswahl());
  ReDraw();
}

void TPreviewForm::SortRadioButtonChanged() {
  for (int i = 0; i < 6; ++i)
    if (SortRadioButton[static_cast<std::size_t>(i)]->isChecked()) AktSort = i;
  Druck::Optionen().AktSort = AktSort;
  Neuaufbau();
}

// Carries the chosen round into the form and the main window, then rebuilds. The main window keeps
// it until "Ende" restores the former round.
void TPreviewForm::DurchgangRadioButtonChanged() {
  WettbewerbType* w = GetAktWettPtr();
  for (int k = 1; k <= 10; ++k)
    if (DurchgangRadioButton[static_cast<std::size_t>(k - 1)]->isChecked()) {
      AktDurchgang = k;
      haupt_->SetDurchgangNr(k);
    }
  if (DurchgangRadioButton[10]->isChecked()) {
    // Text that is no number reads as 0 and becomes 11. An entry of 25 becomes 18, and in a
    // competition of 14 rounds then 14. The corrected number is written back to the field.
    int n = WeitereEdit->text().toInt();
    n = std::clamp(n, 11, 18);
    if (w && n > w->AnzDurchgaenge) n = w->AnzDurchgaenge;
    AktDurchgang = n;
    WeitereEdit->setText(QString::number(n));
    haupt_->SetDurchgangNr(n);
  }
  // Preliminary rounds and fly-off are not single rounds, so the form falls back to 1 while the
  // main window's round stays as it was.
  if (VorrundenRadioButton->isChecked() || FlyOffRadioButton->isChecked()) AktDurchgang = 1;
  // The score list has its own way of being built, with its orientation worked out anew, so it
  // goes through RePrint instead of the client's Neuaufbau.
  if (AktListenArt == Druck::LISTE_WERTUNG) {
    RePrint();
    return;
  }
  Neuaufbau();
}

// Writes the format into the competition, from which ReDraw reads it back. Large type is tied to
// landscape: clearing landscape also clears and disables it.
void TPreviewForm::StilChanged() {
  if (!StilCheckBoxEnabled) return;
  WettbewerbType* w = GetAktWettPtr();
  if (!QuerformatCheckBox->isChecked()) GrosseSchriftCheckBox->setChecked(false);
  GrosseSchriftCheckBox->setEnabled(QuerformatCheckBox->isChecked());
  if (w && w->Scalable) {
    w->Orientierung = QuerformatCheckBox->isChecked() ? 1 : 2;
    w->GroesseSchrift = GrosseSchriftCheckBox->isChecked() ? 3 : 2;
  }
  Druck::SetStil(w);
  ReDraw();
}

void TPreviewForm::ReflyEinblendenCheckBoxClick() {
  Druck::Optionen().ReflyEinblenden = EinblendenCheckBox->isChecked();
  RePrint();
}

void TPreviewForm::RePrint() {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  Druck::Optionen().ReflyEinblenden = EinblendenCheckBox->isChecked();
  AktListenArt = Druck::LISTE_WERTUNG;
  // With this off, ReDraw hides the style group and leaves the orientation set below alone instead
  // of taking it from the competition.
  w->Scalable = false;
  const int orient = Druck::ListenOrientierung(Druck::LISTE_WERTUNG, w);
  SetPrinterOrientation(orient);
  Druck::MakeDruckSeiten(Druck::LISTE_WERTUNG, 0x80, w, false, orient, 1);
  ReDraw();
}

// Paging goes through the client shown: the printed lists, sheets or labels.
void TPreviewForm::WeiterButtonClick() {
  // The client decides whether the page exists. If it refuses, past the last page for instance,
  // the picture simply stays.
  if (Client().WaehleSeite(Client().AktuelleSeite() + 1)) ZeichneBild();
}

void TPreviewForm::ZurueckButtonClick() {
  if (Client().WaehleSeite(Client().AktuelleSeite() - 1)) ZeichneBild();
}

int TPreviewForm::DruckeSeiten(int Von, int Bis, DruckZiel& Ziel) {
  const int n = DruckSeitenbereich(Client(), Ziel, Von, Bis);
  if (n > 0) StatusAnheben();
  return n;
}

// Derives the competition's status from the list type, after printing as well as after saving a
// PDF. Types not named here, including -1 for none, give 10; type 2, for example, gives 30.
void TPreviewForm::StatusAnheben() {
  {
    int status = 10;
    switch (AktListenArt) {
    case 1:
    case 5:
    case 8:
    case 9:
      status = 60;
      break;
    case 2:
      status = 30;
      break;
    case 3:
    case 6:
      status = 70;
      break;
    case 4:
    case 7:
      status = 90;
      break;
    }
    TWettbewerbStatusForm::SetWettbewerbsStatus(GetAktWettPtr(), status, false);
  }
}

void TPreviewForm::DruckButtonClick() {
  // The visibility is noted before hiding, since afterwards both groups would report hidden and
  // could not be restored as they were.
  const bool folge = FolgeGroup->isVisible(), durchgang = DurchgangGroup->isVisible();
  FolgeGroup->hide();
  DurchgangGroup->hide();
  const int seiten = Client().Seitenzahl();
  int von = 1, bis = seiten;
  if (seiten > 0 && DruckDialog && DruckDialog(seiten, von, bis)) {
    // OpenPrinter: the job, named after the list, in the preview's orientation.
    QPrinter drucker(QPrinter::HighResolution);
    // Job name and orientation have to be set before the painter begins, because begin starts the
    // print job with the settings made so far.
    drucker.setDocName(Q(Client().JobName()));
    drucker.setPageOrientation(PrinterOrientation == 1 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
    QPainter p;
    if (p.begin(&drucker)) {
      DruckerZiel ziel(drucker, p);
      DruckeSeiten(von, bis, ziel);
      p.end(); // ClosePrinter
    } else {
      // Reached when the painter cannot begin on the printer. Nothing was printed, so the status
      // stays unchanged.
      platform::GetMessages().Warning(u"Drucken", u"Der Drucker kann nicht geöffnet werden.");
    }
  }
  FolgeGroup->setVisible(folge);
  DurchgangGroup->setVisible(durchgang);
  ZeichneBild();
}

// Suggests a name beside the competition's file, or beside the main window's file name if that is
// empty. Just the last suffix is dropped: "daten/cup.v2.dat" with job "Liste" gives
// "daten/cup.v2_Liste.pdf". With neither, the job name alone is used.
QString TPreviewForm::PdfVorschlag() const {
  const WettbewerbType* w = GetAktWettPtr();
  QString datei = w ? Q(w->WettbewerbFileNamen[0]) : QString();
  if (datei.isEmpty()) datei = Q(haupt_->WettbewerbFileName);
  const QString job = Q(Client().JobName());
  if (datei.isEmpty()) return job + QStringLiteral(".pdf");
  const QFileInfo fi(datei);
  return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("_") + job +
                           QStringLiteral(".pdf"));
}

// The status is raised only after a successful write. Fehler is filled on failure alone and may be
// null.
bool TPreviewForm::SpeicherePdf(const QString& Datei, QString* Fehler) {
  std::string fehler;
  if (!PdfSchreiben(Client(), Datei.toStdString(), &fehler)) {
    if (Fehler) *Fehler = QString::fromStdString(fehler);
    return false;
  }
  StatusAnheben();
  return true;
}

void TPreviewForm::PdfButtonClick() {
  if (!PdfDialog || Client().Seitenzahl() < 1) return;
  const QString datei = PdfDialog(PdfVorschlag());
  if (datei.isEmpty()) return;
  QString fehler;
  if (!SpeicherePdf(datei, &fehler))
    platform::GetMessages().Warning(u"Als PDF speichern",
                                    (QStringLiteral("Die Datei ") + datei +
                                     QStringLiteral(" kann nicht geschrieben werden: ") + fehler)
                                        .toStdU16String());
  ZeichneBild();
}

// Hides the form instead of deleting it, so that the next list finds it again with its refly
// setting. Round and order go back to what SetDurchgang and SetDefaultSort remembered.
void TPreviewForm::OkButtonClick() {
  RestoreDurchgang();
  RestoreSort();
  hide();
}

void TPreviewForm::closeEvent(QCloseEvent* Event) {
  // The close box acts as "Ende".
  OkButtonClick();
  Event->accept();
}

// A fixed zoom factor still multiplies a page fitted to the panel, so a new window size changes
// the picture there too.
void TPreviewForm::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // A page fitted to the width was drawn already when the layout resized the
  // scroll area's viewport (eventFilter).
  if (isVisible() && Zoom() != 0.0 && Client().Seitenzahl() > 0) ZeichneBild();
}

// Handles zooming by wheel and redraws a page fitted to the width. Drawing can make scroll bars
// come or go and so resize the viewport again; this settles because WirksamerZoom does not measure
// the viewport itself.
bool TPreviewForm::eventFilter(QObject* Objekt, QEvent* Event) {
  if (Objekt == Rollbereich->viewport()) {
    if (Event->type() == QEvent::Wheel) {
      auto* rad = static_cast<QWheelEvent*>(Event);
      if (rad->modifiers() & Qt::ControlModifier) {
        if (rad->angleDelta().y() > 0) Vergroessern();
        if (rad->angleDelta().y() < 0) Verkleinern();
        // Consuming the event keeps the page from scrolling while it is zoomed. Without Ctrl the
        // wheel passes on to the scroll area.
        return true;
      }
    }
    // A page drawn before the window had its size (the first showing) is
    // drawn again at the size it really gets.
    if (Event->type() == QEvent::Resize && Zoom() == 0.0 && isVisible() &&
        Client().Seitenzahl() > 0)
      ZeichneBild();
  }
  return QDialog::eventFilter(Objekt, Event);
}

TVerteilerForm::TVerteilerForm(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Verteiler"));
  auto* l = new QVBoxLayout(this);
  const char* namen[] = {"Blanko",     "Aushang",      "Organisationsleiter", "Startstelle",
                         "Senderzelt", "Punktrichter", "Zeitnehmer"};
  for (int i = 0; i < 7; ++i) {
    VerteilerCheckBox[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(namen[i]));
    l->addWidget(VerteilerCheckBox[static_cast<std::size_t>(i)]);
  }
  auto* k = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("Ok"));
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"));
  k->addWidget(OkButton);
  k->addWidget(AbbruchButton);
  l->addLayout(k);
  connect(OkButton, &QPushButton::clicked, this, [this] {
    // Bit i stands for box i, so "Aushang" and "Startstelle" give 2 + 8 = 0x0A. The mask is
    // written on Ok alone; "Abbruch" leaves the previous one.
    Maske = 0;
    for (int i = 0; i < 7; ++i)
      if (VerteilerCheckBox[static_cast<std::size_t>(i)]->isChecked()) Maske |= 1u << i;
    accept();
  });
  connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the boxes from the mask at each showing, which drops ticks from a cancelled visit. The
// initial 0x20 is bit 5, "Punktrichter".
void TVerteilerForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  for (int i = 0; i < 7; ++i)
    VerteilerCheckBox[static_cast<std::size_t>(i)]->setChecked(Maske & (1u << i));
}

// The order of calls matters: options, client, sort and round must be set before the list is
// built, and the orientation is read from the finished pages before ReDraw. Without a competition
// nothing happens.
void DruckListeZeigen(TMainForm& Haupt, int ListenArt, std::uint32_t Maske) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  TPreviewForm* p = VorschauFormular(Haupt);
  Druck::DruckOptionenTyp& o = Druck::Optionen();
  o.FarbDruck = Haupt.ColorPrint();
  o.TeamAnzeigen = Haupt.TeamInStartList();
  o.ReflyEinblenden = p->EinblendenCheckBox->isChecked();
  // The function stays in the shared options after this call and refers to the main window, which
  // must therefore outlive its use. It recomputes the current competition only.
  o.Neuberechnen = [&Haupt](WettbewerbType* x) {
    if (x == GetAktWettPtr()) Haupt.WettbewerbNeuBerechnen();
  };
  p->SetClient(1);
  p->SetListenArt(ListenArt);
  // Indexed by list type, with slot 0 unused: type 10 gives SORTLIST_REFLY. Types without an
  // entry, and those outside 1 to 11, use 0.
  static const int sortListe[] = {
      0, SORTLIST_TEILNEHMER, SORTLIST_TEILNEHMER, SORTLIST_WERTUNG, SORTLIST_ERGEBNIS, 0, 0, 0, 0,
      0, SORTLIST_REFLY,      SORTLIST_DURCHGREFLY};
  p->SetDefaultSort(ListenArt >= 1 && ListenArt <= 11 ? sortListe[ListenArt] : 0,
                    Druck::DefaultSort(ListenArt));
  p->VorrundenRadioButton->setChecked(false);
  p->FlyOffRadioButton->setChecked(false);
  p->SetDurchgang(Haupt.GetDurchgangNr());
  if (ListenArt == Druck::LISTE_WERTUNG) {
    p->RePrint();
  } else {
    Druck::DruckListeErstellen(ListenArt, Maske, w);
    p->SetPrinterOrientation(Druck::GetDruckSeiten().Orientierung);
    p->ReDraw();
  }
  p->setWindowTitle(Q(Druck::GetPrintListenName()));
  p->show();
  // show alone would not bring an already open preview in front of other windows.
  p->raise();
}

// Without a competition the answer is false and no hint appears; the hint is kept for a
// competition whose flight order is missing.
bool FlugfolgePruefen(TMainForm& Haupt) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  if (GetDurchgangStartreihenfolgeEingeteilt(w)) return true;
  HinweisVorListenausgabe(Haupt);
  return false;
}

namespace {

void Startliste(TMainForm& Haupt) {
  if (!FlugfolgePruefen(Haupt)) return;
  if (!verteilerForm) verteilerForm = new TVerteilerForm(&Haupt);
  // An accepted dialog with no box ticked counts as a cancel, since there would be no recipient to
  // print for. The form is kept, so its last mask is offered again next time.
  if (verteilerForm->exec() != QDialog::Accepted || verteilerForm->Maske == 0) return;
  DruckListeZeigen(Haupt, Druck::LISTE_START, verteilerForm->Maske);
}

void Wertungsliste(TMainForm& Haupt) {
  if (!FlugfolgePruefen(Haupt)) return;
  DruckListeZeigen(Haupt, Druck::LISTE_WERTUNG);
  // The status is set as soon as the list is shown, without waiting for it to be printed.
  TWettbewerbStatusForm::SetWettbewerbsStatus(GetAktWettPtr(), 70, false);
}

} // namespace

void DruckAnbinden(TMainForm& Haupt) {
  // The handlers copy this pointer and run long after this function has returned, so the main
  // window must outlive its actions' connections.
  TMainForm* m = &Haupt;
  // The pages point into the competition they were built from.
  m->Sitzung.Anmelden([](const WettbewerbType*) { Druck::InitDruckSeiten(); });
  // Each list command exists as two actions in the main window, and both get the same handler.
  for (QAction* a : {m->MeldungslisteDruckenItem, m->MeldungslisteDrucken2Item})
    m->Anbinden(a, [m] { DruckListeZeigen(*m, Druck::LISTE_MELDUNG); });
  for (QAction* a : {m->StartlisteDruckenItem, m->StartlisteDrucken2Item})
    m->Anbinden(a, [m] { Startliste(*m); });
  for (QAction* a : {m->WertungslisteDruckenItem, m->WertungslisteDrucken2Item})
    m->Anbinden(a, [m] { Wertungsliste(*m); });
  for (QAction* a : {m->ErgebnislisteDruckenItem, m->ErgebnislisteDrucken2Item})
    m->Anbinden(a, [m] { DruckListeZeigen(*m, Druck::LISTE_ERGEBNIS); });
  for (QAction* a : {m->KlassReflylisteDruckenItem, m->KlassReflylisteDrucken2Item})
    m->Anbinden(a, [m] { DruckListeZeigen(*m, Druck::LISTE_REFLY); });
  for (QAction* a : {m->DurchgReflylisteDruckenItem, m->DurchgReflylisteDrucken2Item})
    m->Anbinden(a, [m] { DruckListeZeigen(*m, Druck::LISTE_DURCHGREFLY); });
}
