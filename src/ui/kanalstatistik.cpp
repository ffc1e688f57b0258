/*
 * Shows the channel statistics of a competition as three charts in a window of its own and sends
 * them to the print preview. Logik draws the charts onto canvases over three pictures, and the
 * panels merely copy their picture to the screen. The window's place and the splitter shares are
 * kept in the competition, from which the next showing restores them. Redraw requests are gathered
 * into one drawing, and zeichnet_ prevents a second from starting inside the first. As a
 * competition can be replaced while the window lives, its methods fetch it through Wettbewerb(),
 * which drops a pointer that is no longer the open one.
 */
#include "kanalstatistik.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

#include "gridhooks.h"
#include "mainwindow.h"
#include "model/datakanal.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "preview.h"
#include "qtcanvas.h"

namespace {

// Becomes null by itself when the main window deletes its child, so the checks on it stay valid; a
// plain pointer would dangle.
QPointer<TKanalStatFenster> fenster;

// The charts are drawn at the size of their panels into pictures at least this
// large; a panel larger than that gets a larger picture, so that a window
// wider than the picture does not lose its right-hand columns.
constexpr int BILD_BREITE = 1400;
constexpr int BILD_HOEHE = 1000;

// Where the window opens when the stored rectangle cannot be used.
constexpr int STANDARD_LINKS = 100;
constexpr int STANDARD_OBEN = 100;
constexpr int STANDARD_BREITE = 440;
constexpr int STANDARD_HOEHE = 280;

// The grid dots are thousands of one-pixel lines per chart; on screen they
// go to the painter in one call each time something else is drawn.
class PunktSammelCanvas : public QtCanvas {
public:
  PunktSammelCanvas(QPainter& Painter, int Breite, int Hoehe)
      : QtCanvas(Painter, Breite, Hoehe), painter_(Painter) {}
  // The last dots are handed over here, so the painter must outlive the canvas.
  ~PunktSammelCanvas() override { Abgeben(); }
  void SetSchrift(const SchriftTyp& s) override {
    Abgeben();
    QtCanvas::SetSchrift(s);
  }
  // drawPoints uses the painter's current pen. Dots still waiting must go out before the change,
  // or they would appear in the new colour. The other overrides flush first too, which keeps the
  // drawing order.
  void SetStift(FarbeTyp Farbe, int Dicke) override {
    Abgeben();
    dicke_ = Dicke;
    QtCanvas::SetStift(Farbe, Dicke);
  }
  void FuelleRechteck(int x1, int y1, int x2, int y2) override {
    Abgeben();
    QtCanvas::FuelleRechteck(x1, y1, x2, y2);
  }
  void RahmenRechteck(int x1, int y1, int x2, int y2) override {
    Abgeben();
    QtCanvas::RahmenRechteck(x1, y1, x2, y2);
  }
  void Linie(int x1, int y1, int x2, int y2) override {
    // A thin line one step to the right counts as a dot: from (10, 5) to (11, 5) it is stored as
    // (10, 5). Thicker, longer, sloping or leftward lines are drawn at once.
    if (dicke_ <= 1 && y1 == y2 && x2 == x1 + 1) {
      punkte_.push_back(QPoint(x1, y1));
      return;
    }
    Abgeben();
    QtCanvas::Linie(x1, y1, x2, y2);
  }
  void Punkt(int x, int y, FarbeTyp Farbe) override {
    Abgeben();
    QtCanvas::Punkt(x, y, Farbe);
  }
  void Text(int x, int y, const std::u16string& t, bool Deckend) override {
    Abgeben();
    QtCanvas::Text(x, y, t, Deckend);
  }
  void Abgeben() {
    if (punkte_.isEmpty()) return;
    painter_.drawPoints(punkte_.constData(), static_cast<int>(punkte_.size()));
    punkte_.clear();
  }

private:
  QPainter& painter_;
  QList<QPoint> punkte_;
  int dicke_ = 1;
};

// Accepts a stored rectangle only if it is at least 100 by 100 and ends within the screen's width
// and height; a -1 in any value rejects it. On a screen 1920 wide, left 1480 with width 440 just
// fits, while left 1500 would end at 1940 and fails.
bool RechteckPasst(const WettbewerbType& w, const QRect& Bildschirm) {
  const int l = w.KanWinPosLeft, o = w.KanWinPosTop, b = w.KanWinPosWidth, h = w.KanWinPosHeight;
  if (l == -1 || o == -1 || b == -1 || h == -1) return false;
  // Widened so that values near the int limits cannot overflow the sums.
  const long long sb = Bildschirm.width(), sh = Bildschirm.height();
  return l >= 0 && l <= sb && o >= 0 && o <= sh && h >= 100 &&
         static_cast<long long>(o) + h <= sh && b >= 100 && static_cast<long long>(l) + b <= sb;
}

} // namespace

KanalBildPanel::KanalBildPanel(QWidget* Parent) : QWidget(Parent) {
  setMinimumSize(20, 20);
  // Tells Qt that the panel paints all its pixels, so no background is erased first. paintEvent
  // must therefore go on filling the whole area.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void KanalBildPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // Drawn unscaled from the top left corner; the part of the picture beyond the panel is cut off.
  if (!Bild.isNull()) p.drawImage(0, 0, Bild);
}

void KanalBildPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  emit groesseGeaendert();
}

TKanalStatFenster::TKanalStatFenster(std::function<void(WettbewerbType*)> Neuberechnen,
                                     QWidget* Parent)
    : QWidget(Parent, Qt::Window) {
  setObjectName(QStringLiteral("KanalStatForm"));
  setWindowTitle(QStringLiteral("Kanalstatistik"));
  Logik.Neuberechnen = std::move(Neuberechnen);

  auto* haupt = new QVBoxLayout(this);
  haupt->setContentsMargins(0, 0, 0, 0);
  haupt->setSpacing(0);

  ABSplitter = new QSplitter(Qt::Vertical, this);
  ABSplitter->setObjectName(QStringLiteral("ABSplitter"));
  ABSplitter->setChildrenCollapsible(false);
  // The panel is the splitter itself, so its height covers both parts and the handle between them.
  KanalPanel = ABSplitter;
  APanel = new KanalBildPanel(ABSplitter);
  APanel->setObjectName(QStringLiteral("APanel"));
  BSonderSplitter = new QSplitter(Qt::Horizontal, ABSplitter);
  BSonderSplitter->setObjectName(QStringLiteral("SonderUndBPanel"));
  BSonderSplitter->setChildrenCollapsible(false);
  BPanel = new KanalBildPanel(BSonderSplitter);
  BPanel->setObjectName(QStringLiteral("BPanel"));
  SonderPanel = new KanalBildPanel(BSonderSplitter);
  SonderPanel->setObjectName(QStringLiteral("SonderPanel"));
  haupt->addWidget(ABSplitter, 1);

  ButtonPanel = new QWidget(this);
  ButtonPanel->setFixedHeight(36);
  auto* knoepfe = new QHBoxLayout(ButtonPanel);
  knoepfe->setContentsMargins(0, 0, 0, 0);
  OkButton = new QPushButton(QStringLiteral("&Ok"), ButtonPanel);
  OkButton->setFixedWidth(75);
  knoepfe->addStretch(1);
  knoepfe->addWidget(OkButton);
  knoepfe->addStretch(1);
  haupt->addWidget(ButtonPanel);

  connect(OkButton, &QPushButton::clicked, this, &QWidget::hide);
  connect(ABSplitter, &QSplitter::splitterMoved, this, [this] { ABSplitterMoved(); });
  connect(BSonderSplitter, &QSplitter::splitterMoved, this, [this] { BSonderSplitterMoved(); });
  for (KanalBildPanel* p : {APanel, BPanel, SonderPanel})
    connect(p, &KanalBildPanel::groesseGeaendert, this, [this] {
      // While showEvent arranges the window the flag is off, and the panels' size changes ask for
      // no drawing.
      if (EnableResize) NeuZeichnenAnfordern();
    });

  // The position is polled once a second for as long as the window exists; WinPosTimerTimer stores
  // it only while KanWinAktiv is 1.
  WinPosTimer = new QTimer(this);
  WinPosTimer->setInterval(1000);
  connect(WinPosTimer, &QTimer::timeout, this, [this] { WinPosTimerTimer(); });
  WinPosTimer->start();

  resize(680, 410);
  EnableResize = true;
}

TKanalStatFenster::~TKanalStatFenster() {
  // Hiding during destruction must not reach a competition already disposed of.
  Logik.SetWettbewerb(nullptr);
}

void TKanalStatFenster::SetWettbewerb(WettbewerbType* Wettbewerb) {
  Logik.SetWettbewerb(Wettbewerb);
}

// A window already visible gets no new show event, so the redraw has to be requested here.
// Otherwise showEvent draws.
void TKanalStatFenster::Zeigen(WettbewerbType* Wettbewerb) {
  SetWettbewerb(Wettbewerb);
  if (isVisible()) {
    raise();
    NeuZeichnenAnfordern();
    return;
  }
  show();
  raise();
}

// Hiding comes first: hideEvent still needs the competition to reset KanWinAktiv.
void TKanalStatFenster::Verbergen() {
  hide();
  SetWettbewerb(nullptr);
}

// Compares addresses only and never looks into the old competition, which may no longer exist.
// Callers must expect null.
WettbewerbType* TKanalStatFenster::Wettbewerb() {
  WettbewerbType* w = GetWettbewerb();
  if (w && w != GetAktWettPtr()) {
    SetWettbewerb(nullptr);
    return nullptr;
  }
  return w;
}

// Turns the stored percentages into pixels, rounded to the nearest. With a height of 400 and a
// share of 25 the lower part gets (400 * 25 + 50) / 100 = 100, and the upper one the rest less the
// handle. The wide clamp bounds the product; showEvent narrows the shares to 5 to 95.
void TKanalStatFenster::PanelsAufteilen() {
  const WettbewerbType* w = Wettbewerb();
  if (!w) return;
  const int hoehe = KanalPanel->height();
  const int unten = (hoehe * std::clamp(w->KanHorWinPosTeiler, -1000, 1000) + 50) / 100;
  ABSplitter->setSizes({std::max(0, hoehe - ABSplitter->handleWidth() - unten), unten});
  const int breite = BSonderSplitter->width();
  const int rechts = (breite * std::clamp(w->KanVerWinPosTeiler, -1000, 1000) + 50) / 100;
  BSonderSplitter->setSizes(
      {std::max(0, breite - BSonderSplitter->handleWidth() - rechts), rechts});
}

// For a window, x and y include the frame while width and height do not. move and resize in
// showEvent count the same way, so the values can be fed back unchanged.
void TKanalStatFenster::PositionMerken() {
  WettbewerbType* w = Wettbewerb();
  if (!w) return;
  w->KanWinPosLeft = x();
  w->KanWinPosTop = y();
  w->KanWinPosWidth = width();
  w->KanWinPosHeight = height();
}

void TKanalStatFenster::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Spontaneous events come from the window system, for instance on restoring a minimised window;
  // place and panels then stay as they are.
  if (Event->spontaneous()) return;
  EnableResize = false;
  WettbewerbType* w = Wettbewerb();
  if (w) {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect bildschirm = s ? s->geometry() : QRect(0, 0, 0, 0);
    if (RechteckPasst(*w, bildschirm)) {
      move(w->KanWinPosLeft, w->KanWinPosTop);
      resize(w->KanWinPosWidth, w->KanWinPosHeight);
    } else {
      move(STANDARD_LINKS, STANDARD_OBEN);
      resize(STANDARD_BREITE, STANDARD_HOEHE);
    }
    w->KanHorWinPosTeiler = std::clamp(w->KanHorWinPosTeiler, 5, 95);
    w->KanVerWinPosTeiler = std::clamp(w->KanVerWinPosTeiler, 5, 95);
    // Gives the splitters their new size at once; otherwise PanelsAufteilen would divide the old
    // height.
    if (layout()) layout()->activate();
    PanelsAufteilen();
    PositionMerken();
  }
  ZeichneKanalStatistik();
  EnableResize = true;
  if (w) w->KanWinAktiv = 1;
}

void TKanalStatFenster::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  // A minimised main window takes this one along; that is no closing.
  if (Event->spontaneous()) return;
  if (WettbewerbType* w = Wettbewerb()) w->KanWinAktiv = 0;
}

// Divides the panels again by the stored shares, so the proportions hold when the window grows or
// shrinks.
void TKanalStatFenster::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (!EnableResize) return;
  PanelsAufteilen();
  NeuZeichnenAnfordern();
}

// Stores the user's division, which the next resize would otherwise undo. A lower part of 210 in
// 400 pixels gives (21000 - 50) / 400 = 52 percent, cut to a whole number. The height check avoids
// a division by zero.
void TKanalStatFenster::ABSplitterMoved() {
  WettbewerbType* w = Wettbewerb();
  if (w && KanalPanel->height() > 0)
    w->KanHorWinPosTeiler = (BSonderSplitter->height() * 100 - 50) / KanalPanel->height();
  NeuZeichnenAnfordern();
}

// The same for the horizontal splitter, with the share of the right-hand panel.
void TKanalStatFenster::BSonderSplitterMoved() {
  WettbewerbType* w = Wettbewerb();
  if (w && BSonderSplitter->width() > 0)
    w->KanVerWinPosTeiler = (SonderPanel->width() * 100 - 50) / BSonderSplitter->width();
  NeuZeichnenAnfordern();
}

void TKanalStatFenster::WinPosTimerTimer() {
  if (const WettbewerbType* w = Wettbewerb(); w && w->KanWinAktiv == 1) PositionMerken();
}

// Any number of requests before control returns to the event loop lead to one drawing. Those made
// during a drawing or while the window is hidden are dropped. With the window as context, the
// timer does not fire after its destruction.
void TKanalStatFenster::NeuZeichnenAnfordern() {
  if (angefordert_ || zeichnet_ || !isVisible()) return;
  angefordert_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the drawing, which may return early; a flag left set would block all later
    // requests.
    angefordert_ = false;
    ZeichneKanalStatistik();
  });
}

void TKanalStatFenster::ZeichneKanalStatistik() {
  // The recalculation repaints the main window; whatever that asks of this
  // window is already being done.
  if (zeichnet_ || !isVisible()) return;
  zeichnet_ = true;
  std::array<KanalBildPanel*, 3> panels = {APanel, BPanel, SonderPanel};
  std::array<std::unique_ptr<QPainter>, 3> maler;
  std::array<std::unique_ptr<PunktSammelCanvas>, 3> leinwand;
  std::array<KanalBildTyp, 3> bilder;
  SchriftTyp schrift;
  schrift.Name = font().family().toStdU16String();
  schrift.Hoehe = QFontMetrics(font()).height();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    KanalBildPanel* p = panels[i];
    const int b = std::max(BILD_BREITE, p->width()), h = std::max(BILD_HOEHE, p->height());
    // A picture is kept while it is large enough both ways. A panel of 1600 by 300 needs 1600 by
    // 1000. The replacement must happen before the painter is opened on the picture.
    if (p->Bild.width() < b || p->Bild.height() < h) p->Bild = QImage(b, h, QImage::Format_RGB32);
    maler[i] = std::make_unique<QPainter>(&p->Bild);
    leinwand[i] = std::make_unique<PunktSammelCanvas>(*maler[i], p->Bild.width(), p->Bild.height());
    leinwand[i]->SetSchrift(schrift);
    // The charts get the panel's size, not the larger one of the picture, so they fit the visible
    // area.
    bilder[i] = {leinwand[i].get(), p->width(), p->height()};
  }
  Logik.ZeichneKanalStatistik(bilder);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // The canvas goes first, since its destructor still paints the last dots; then the painter
    // ends, before the panel shows the picture.
    leinwand[i].reset();
    maler[i].reset();
    panels[i]->update();
  }
  ++Zeichnungen;
  zeichnet_ = false;
}

TKanalStatFenster* GetKanalStatFenster() {
  return fenster;
}

void KanalstatistikDrucken(TMainForm& Haupt) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w || !fenster) return;
  fenster->SetWettbewerb(w);
  TPreviewForm* p = VorschauFormular(Haupt);
  // The number must match the one under which KanalstatistikAnbinden registers the print client.
  p->SetClient(3);
  p->SetPrinterOrientation(2);
  // Neither an order nor a round changes the page; their groups stay hidden.
  p->SetDefaultSort(0, -1);
  p->VorrundenRadioButton->setChecked(false);
  p->FlyOffRadioButton->setChecked(false);
  p->SetDurchgang(Haupt.GetDurchgangNr());
  p->SetListenArt(-1);
  w->Scalable = false;
  p->setWindowTitle(QString::fromStdU16String(u16(KANAL_LISTEN_NAME)));
  // Drawn once the preview has its size: the page is one picture, and a
  // preview that grows afterwards would not draw it again.
  p->show();
  p->raise();
  p->ReDraw();
}

void KanalstatistikAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  // The callback reaches the window through fenster because it is created before the window
  // exists.
  fenster = new TKanalStatFenster(
      [m](WettbewerbType* w) {
        if (!w) return;
        // A competition replaced since is gone; the page goes on without it.
        if (w != GetAktWettPtr()) {
          if (fenster) fenster->SetWettbewerb(nullptr);
          return;
        }
        m->WettbewerbNeuBerechnen();
      },
      m);
  TKanalStatFenster* f = fenster;
  QObject::connect(m, &TMainForm::WettbewerbGeaendert, f, [f] {
    if (f->GetWettbewerb() && f->GetWettbewerb() != GetAktWettPtr()) f->Verbergen();
  });
  SetzeVorschauClient(3, &f->DruckClient);
  // The registered client is a member of the window, so the preview must let go of it when the
  // window is destroyed.
  QObject::connect(f, &QObject::destroyed, [] { SetzeVorschauClient(3, nullptr); });
  m->KanalstatistikZeigen = [f](WettbewerbType* w) { f->Zeigen(w); };
  m->KanalstatistikVerbergen = [f] { f->Verbergen(); };
  m->Sitzung.Anmelden([f](const WettbewerbType*) { f->Verbergen(); });
  m->KanalstatistikItem->setProperty("gebaut", true);
  m->SetzeAktiv(m->KanalstatistikItem, GetAktWettPtr() != nullptr);
  m->Anbinden(m->KanalstatistikDruckenItem, [m] { KanalstatistikDrucken(*m); });
  // Goes through the gathered request, so a burst of grid changes does not draw the charts each
  // time.
  m->Gridumgebung().KanalStatistikNeuZeichnen = [f] { f->NeuZeichnenAnfordern(); };
}
