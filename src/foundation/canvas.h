#pragma once

// The drawing seam: everything a printout needs from a painting surface. The
// page model draws only through this, so the same page goes to the preview
// picture, a printer, a PDF file or, in tests, a recording of the calls.

#include <cstdint>
#include <string>
#include <vector>

struct FarbeTyp {
  std::uint8_t Rot = 0;
  std::uint8_t Gruen = 0;
  std::uint8_t Blau = 0;
  bool operator==(const FarbeTyp&) const = default;
};

inline constexpr FarbeTyp FARBE_SCHWARZ{0, 0, 0};
inline constexpr FarbeTyp FARBE_WEISS{255, 255, 255};
inline constexpr FarbeTyp FARBE_ROT{255, 0, 0};
inline constexpr FarbeTyp FARBE_GRUEN{0, 128, 0};
inline constexpr FarbeTyp FARBE_BLAU{0, 0, 255};
inline constexpr FarbeTyp FARBE_BRAUN{127, 64, 0};
inline constexpr FarbeTyp FARBE_HELLGRAU{211, 211, 211};

struct SchriftTyp {
  std::u16string Name = u"Arial";
  int Hoehe = 10; // pixels from top to bottom of a line of text
  bool Fett = false;
  bool Kursiv = false;
  FarbeTyp Farbe;
  bool operator==(const SchriftTyp&) const = default;
};

// Coordinates are device pixels, origin top left.
class Canvas {
public:
  virtual ~Canvas() = default;
  virtual int Breite() const = 0; // page size in pixels
  virtual int Hoehe() const = 0;

  virtual void SetSchrift(const SchriftTyp& Schrift) = 0;
  virtual void SetStift(FarbeTyp Farbe, int Dicke) = 0;
  virtual void SetPinsel(FarbeTyp Farbe) = 0;

  // Filled with the brush, no outline.
  virtual void FuelleRechteck(int x1, int y1, int x2, int y2) = 0;
  // Outlined with the pen, not filled.
  virtual void RahmenRechteck(int x1, int y1, int x2, int y2) = 0;
  virtual void Linie(int x1, int y1, int x2, int y2) = 0;
  virtual void Punkt(int x, int y, FarbeTyp Farbe) = 0;
  // Text with its top left corner at x, y; Deckend paints the brush behind it.
  virtual void Text(int x, int y, const std::u16string& Text, bool Deckend) = 0;
  virtual int TextBreite(const std::u16string& Text) = 0;
  virtual int TextHoehe(const std::u16string& Text) = 0;
};

// Records every call, with fixed metrics (each character half as wide as the
// font is high), so tests see exactly what a page draws and where.
class AufzeichnungsCanvas : public Canvas {
public:
  enum class Art { Rechteck, Rahmen, Linie, Punkt, Text };
  struct Eintrag {
    Art Typ;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::u16string Inhalt;
    SchriftTyp Schrift;
    FarbeTyp Stift;
    int StiftDicke = 1;
    FarbeTyp Pinsel;
    bool Deckend = false;
  };

  AufzeichnungsCanvas(int Breite, int Hoehe) : breite_(Breite), hoehe_(Hoehe) {}
  int Breite() const override { return breite_; }
  int Hoehe() const override { return hoehe_; }
  void SetSchrift(const SchriftTyp& Schrift) override { schrift_ = Schrift; }
  void SetStift(FarbeTyp Farbe, int Dicke) override {
    stift_ = Farbe;
    dicke_ = Dicke;
  }
  void SetPinsel(FarbeTyp Farbe) override { pinsel_ = Farbe; }
  void FuelleRechteck(int x1, int y1, int x2, int y2) override;
  void RahmenRechteck(int x1, int y1, int x2, int y2) override;
  void Linie(int x1, int y1, int x2, int y2) override;
  void Punkt(int x, int y, FarbeTyp Farbe) override;
  void Text(int x, int y, const std::u16string& Text, bool Deckend) override;
  int TextBreite(const std::u16string& Text) override;
  int TextHoehe(const std::u16string& Text) override;

  std::vector<Eintrag> Aufzeichnung;
  // The texts drawn, in drawing order.
  std::vector<std::u16string> Texte() const;
  // The first text entry with exactly this content; null when none.
  const Eintrag* FindeText(const std::u16string& Inhalt) const;

private:
  Eintrag Neu(Art Typ, int x1, int y1, int x2, int y2) const;
  int breite_;
  int hoehe_;
  SchriftTyp schrift_;
  FarbeTyp stift_;
  int dicke_ = 1;
  FarbeTyp pinsel_ = FARBE_WEISS;
};
