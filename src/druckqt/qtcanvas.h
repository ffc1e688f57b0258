#pragma once

// The drawing seam on a QPainter: preview picture, printer page or PDF page.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "foundation/canvas.h"

class QtCanvas : public Canvas {
public:
  // The painter must be active; Breite and Hoehe are the page size in pixels.
  QtCanvas(QPainter& Painter, int Breite, int Hoehe);
  int Breite() const override { return breite_; }
  int Hoehe() const override { return hoehe_; }
  void SetSchrift(const SchriftTyp& Schrift) override;
  void SetStift(FarbeTyp Farbe, int Dicke) override;
  void SetPinsel(FarbeTyp Farbe) override;
  void FuelleRechteck(int x1, int y1, int x2, int y2) override;
  void RahmenRechteck(int x1, int y1, int x2, int y2) override;
  void Linie(int x1, int y1, int x2, int y2) override;
  void Punkt(int x, int y, FarbeTyp Farbe) override;
  void Text(int x, int y, const std::u16string& Text, bool Deckend) override;
  int TextBreite(const std::u16string& Text) override;
  int TextHoehe(const std::u16string& Text) override;

private:
  QPainter& p_;
  int breite_;
  int hoehe_;
  QColor pinsel_ = Qt::white;
  QColor schriftFarbe_ = Qt::black;
  // A page measures every cell; the metrics are made once per font.
  QFontMetrics metrik_;
};

// Makes sure a QGuiApplication exists (fonts need one); started on the
// offscreen platform when the process has none. For the command-line tool.
void QtGuiSicherstellen();
