/*
 * Paints the status lamp, the welcome picture and the program icon into pixmaps with QPainter, so
 * a QGuiApplication must exist before any of them is called. The welcome picture and the icon
 * share one glider outline, drawn in a unit box and brought to size, angle and place by the
 * painter's transform. Layers are painted back to front, so the order of the drawing calls decides
 * what covers what.
 */
#include "bilder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A glider seen from above and slightly behind: long thin wings, slim fuselage,
// T-tail. Drawn in a box of width 1 centred on the origin, nose upwards-right.
QPainterPath SeglerUmriss() {
  QPainterPath p;
  // All three parts run clockwise on the screen, so overlaps get winding number 2 and stay filled.
  // The default odd-even rule would cut holes where wings and tailplane cross the fuselage, and so
  // would a part drawn the other way round.
  p.setFillRule(Qt::WindingFill);
  // wings: slight sweep, tapered towards the tips
  p.moveTo(-0.50, 0.015);
  p.lineTo(-0.03, -0.045);
  p.lineTo(0.03, -0.045);
  p.lineTo(0.50, 0.015);
  p.lineTo(0.495, 0.035);
  p.lineTo(0.03, 0.012);
  p.lineTo(-0.03, 0.012);
  p.lineTo(-0.495, 0.035);
  p.closeSubpath();
  // fuselage: round nose, slim boom
  p.moveTo(0.0, -0.17);
  p.cubicTo(0.022, -0.17, 0.024, -0.12, 0.022, -0.05);
  p.lineTo(0.007, 0.25);
  p.lineTo(-0.007, 0.25);
  p.lineTo(-0.022, -0.05);
  p.cubicTo(-0.024, -0.12, -0.022, -0.17, 0.0, -0.17);
  p.closeSubpath();
  // tailplane
  p.moveTo(-0.09, 0.245);
  p.lineTo(-0.015, 0.225);
  p.lineTo(0.015, 0.225);
  p.lineTo(0.09, 0.245);
  p.lineTo(0.09, 0.26);
  p.lineTo(-0.09, 0.26);
  p.closeSubpath();
  return p;
}

// Points are scaled first, then rotated by Winkel degrees (clockwise when positive), then moved to
// Mitte, the reverse of the call order. The outline reaches from -0.5 to 0.5, so a Spannweite of
// 380 gives wings 380 pixels wide. Save and restore keep the transform, pen and brush from
// affecting later drawing.
void ZeichneSegler(QPainter& g, QPointF Mitte, double Spannweite, double Winkel, QColor Farbe) {
  g.save();
  g.translate(Mitte);
  g.rotate(Winkel);
  g.scale(Spannweite, Spannweite);
  // A pen of width 1 would be scaled along with the outline, to a line Spannweite pixels wide.
  g.setPen(Qt::NoPen);
  g.setBrush(Farbe);
  g.drawPath(SeglerUmriss());
  g.restore();
}

// Overlapping translucent ellipses make the middle denser than the rim. Size 55 gives a cloud
// about 135 pixels wide, from 1.2 s left of Ort to 1.25 s right of it. Pen and brush stay changed
// afterwards.
void ZeichneWolke(QPainter& g, QPointF Ort, double Groesse) {
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 255, 255, 170));
  const double s = Groesse;
  g.drawEllipse(QPointF(Ort.x(), Ort.y()), s * 0.9, s * 0.45);
  g.drawEllipse(QPointF(Ort.x() - s * 0.6, Ort.y() + s * 0.1), s * 0.6, s * 0.33);
  g.drawEllipse(QPointF(Ort.x() + s * 0.7, Ort.y() + s * 0.12), s * 0.55, s * 0.3);
  g.drawEllipse(QPointF(Ort.x() + s * 0.1, Ort.y() - s * 0.25), s * 0.5, s * 0.35);
}

} // namespace

QPixmap StatusLampenBild(int Zustand, int Groesse) {
  QColor hell, dunkel;
  switch (Zustand) {
  case 1: // unsaved changes
    hell = QColor(255, 120, 110);
    dunkel = QColor(180, 20, 20);
    break;
  case 2: // parallel copy missing
    hell = QColor(255, 230, 120);
    dunkel = QColor(200, 140, 0);
    break;
  default: // saved
    hell = QColor(150, 240, 150);
    dunkel = QColor(20, 130, 40);
    break;
  }
  QPixmap bild(Groesse, Groesse);
  // A new pixmap has undefined content; without this the corners around the lamp would show it.
  bild.fill(Qt::transparent);
  QPainter g(&bild);
  g.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the outline and its smoothed edge. Size 16 gives a circle 13 wide,
  // from 1.5 to 14.5; Groesse must be above 3.
  const QRectF r(1.5, 1.5, Groesse - 3.0, Groesse - 3.0);
  // The highlight sits up and left of the centre: at size 16 it moves from 8 to 5.66 on both axes,
  // with radius 9.1.
  QRadialGradient verlauf(r.center() - QPointF(r.width() * 0.18, r.height() * 0.18),
                          r.width() * 0.7);
  verlauf.setColorAt(0.0, Qt::white);
  verlauf.setColorAt(0.25, hell);
  verlauf.setColorAt(1.0, dunkel);
  g.setBrush(verlauf);
  g.setPen(QPen(dunkel.darker(150), 1.0));
  g.drawEllipse(r);
  return bild;
}

QPixmap WillkommensBild() {
  QPixmap bild(WILLKOMMEN_BREITE, WILLKOMMEN_HOEHE);
  QPainter g(&bild);
  g.setRenderHint(QPainter::Antialiasing);
  const double b = WILLKOMMEN_BREITE;
  const double h = WILLKOMMEN_HOEHE;

  QLinearGradient himmel(0, 0, 0, h);
  himmel.setColorAt(0.0, QColor(28, 74, 140));
  himmel.setColorAt(0.55, QColor(110, 160, 215));
  himmel.setColorAt(0.85, QColor(250, 206, 150));
  // The sky fills the whole pixmap, so no clearing is needed. Below the last stop its colour
  // simply continues, hidden by the hills, which cover everything from h * 0.80 down.
  g.fillRect(QRectF(0, 0, b, h), himmel);

  ZeichneWolke(g, QPointF(b * 0.14, h * 0.50), 55);
  ZeichneWolke(g, QPointF(b * 0.72, h * 0.16), 45);
  ZeichneWolke(g, QPointF(b * 0.88, h * 0.48), 35);

  // two ranges of hills
  QPainterPath fern;
  fern.moveTo(0, h * 0.80);
  fern.cubicTo(b * 0.2, h * 0.66, b * 0.35, h * 0.78, b * 0.55, h * 0.70);
  fern.cubicTo(b * 0.75, h * 0.62, b * 0.9, h * 0.74, b, h * 0.68);
  fern.lineTo(b, h);
  fern.lineTo(0, h);
  fern.closeSubpath();
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(70, 110, 90));
  g.drawPath(fern);
  QPainterPath nah;
  nah.moveTo(0, h * 0.90);
  nah.cubicTo(b * 0.25, h * 0.80, b * 0.5, h * 0.95, b * 0.7, h * 0.86);
  nah.cubicTo(b * 0.85, h * 0.80, b * 0.95, h * 0.88, b, h * 0.86);
  nah.lineTo(b, h);
  nah.lineTo(0, h);
  nah.closeSubpath();
  g.setBrush(QColor(40, 85, 55));
  g.drawPath(nah);

  // a thermal spiral of three gliders, the nearest one large
  ZeichneSegler(g, QPointF(b * 0.58, h * 0.46), 380, -18, QColor(250, 250, 250));
  ZeichneSegler(g, QPointF(b * 0.86, h * 0.30), 120, 25, QColor(235, 235, 240, 220));
  ZeichneSegler(g, QPointF(b * 0.40, h * 0.72), 70, -40, QColor(230, 230, 240, 200));

  // The hills left the painter without a pen, and text drawn that way would be invisible.
  g.setPen(QColor(255, 255, 255));
  QFont titel(QStringLiteral("Sans Serif"), 40, QFont::Bold);
  g.setFont(titel);
  g.drawText(QRectF(30, 24, b - 60, 70), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Aviscor"));
  QFont unter(QStringLiteral("Sans Serif"), 14);
  g.setFont(unter);
  g.drawText(QRectF(34, 92, b - 60, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Auswertung von Modellflugwettbewerben"));
  return bild;
}

// Each size is drawn afresh instead of scaled from one picture, so small icons keep clean edges.
// All measures are fractions of the size: at 64 the corner radius is about 11.5 and the wingspan
// 57.6.
QIcon ProgrammIcon() {
  QIcon icon;
  for (int groesse : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter g(&bild);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, groesse);
    himmel.setColorAt(0.0, QColor(40, 90, 160));
    himmel.setColorAt(1.0, QColor(120, 175, 225));
    g.setPen(Qt::NoPen);
    g.setBrush(himmel);
    g.drawRoundedRect(QRectF(0, 0, groesse, groesse), groesse * 0.18, groesse * 0.18);
    ZeichneSegler(g, QPointF(groesse * 0.5, groesse * 0.45), groesse * 0.9, -10, Qt::white);
    // Painting must be finished before the pixmap is handed to the icon.
    g.end();
    icon.addPixmap(bild);
  }
  return icon;
}
