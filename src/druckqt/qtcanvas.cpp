/*
 * Turns the calls of the drawing seam into operations on a QPainter that belongs to the caller.
 * Pen and font live in the painter, while fill colour, text colour and font metrics are kept
 * beside it. Methods that need another pen or brush for a moment therefore put the old one back.
 */
#include "qtcanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <memory>

namespace {
QColor Q(FarbeTyp f) {
  return QColor(f.Rot, f.Gruen, f.Blau);
}
} // namespace

QtCanvas::QtCanvas(QPainter& Painter, int Breite, int Hoehe)
    : p_(Painter), breite_(Breite), hoehe_(Hoehe), metrik_(Painter.fontMetrics()) {
  SetSchrift(SchriftTyp{});
  SetStift(FARBE_SCHWARZ, 1);
}

// A height of 46 gives 4600 / 115 = 40 pixels; a height of 1 would divide down to 0 and is raised
// to 1.
void QtCanvas::SetSchrift(const SchriftTyp& s) {
  QFont f(QString::fromStdU16String(s.Name));
  // The height is that of a whole text line; the em of Arial is about 1/1.15
  // of it. Pixels, so the page scales with the canvas.
  f.setPixelSize(std::max(1, s.Hoehe * 100 / 115));
  f.setBold(s.Fett);
  f.setItalic(s.Kursiv);
  p_.setFont(f);
  metrik_ = p_.fontMetrics();
  schriftFarbe_ = Q(s.Farbe);
}

void QtCanvas::SetStift(FarbeTyp Farbe, int Dicke) {
  QPen pen(Q(Farbe));
  pen.setWidth(std::max(1, Dicke));
  pen.setCapStyle(Qt::FlatCap);
  p_.setPen(pen);
}

void QtCanvas::SetPinsel(FarbeTyp Farbe) {
  pinsel_ = Q(Farbe);
}

void QtCanvas::FuelleRechteck(int x1, int y1, int x2, int y2) {
  // QRect includes both corner points, so 1 is taken off to keep x2 and y2 outside: (0, 0, 10, 5)
  // fills 10 by 5 pixels.
  p_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), pinsel_);
}

void QtCanvas::RahmenRechteck(int x1, int y1, int x2, int y2) {
  p_.save();
  p_.setBrush(Qt::NoBrush);
  p_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
  p_.restore();
}

void QtCanvas::Linie(int x1, int y1, int x2, int y2) {
  p_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::Punkt(int x, int y, FarbeTyp Farbe) {
  p_.save();
  p_.setPen(Q(Farbe));
  p_.drawPoint(x, y);
  p_.restore();
}

void QtCanvas::Text(int x, int y, const std::u16string& Text, bool Deckend) {
  const QString t = QString::fromStdU16String(Text);
  if (Deckend) p_.fillRect(QRect(x, y, metrik_.horizontalAdvance(t), metrik_.height()), pinsel_);
  // drawText takes its colour from the pen, so the line pen is set aside and restored; y is the
  // top of the text, hence the added ascent.
  const QPen stift = p_.pen();
  p_.setPen(schriftFarbe_);
  p_.drawText(x, y + metrik_.ascent(), t);
  p_.setPen(stift);
}

int QtCanvas::TextBreite(const std::u16string& Text) {
  return metrik_.horizontalAdvance(QString::fromStdU16String(Text));
}

int QtCanvas::TextHoehe(const std::u16string&) {
  return metrik_.height();
}

void QtGuiSicherstellen() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps referring to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "aviscor-cli";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}
