#pragma once

// Lines of the competition file: the header, the key field, quoted values and
// lists, the column reader, and turning the file's bytes into lines and back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

namespace Wtb {

// The header line is this text followed by the format number and ".0".
inline constexpr std::u16string_view KopfText = u"KAVELDO Wettbewerbsdaten - Format ";
// What the reader looks for to recognise a header line.
inline constexpr std::u16string_view KopfKennung = u"KAVELDO Wettbewerbsdaten";
inline constexpr int AKTUELLES_FORMAT = 3;

// Width of the key field of every line the writer produces.
inline constexpr std::size_t SCHLUESSEL_BREITE = 15;
// The reader keeps at most this much of a line behind its colon.
inline constexpr std::size_t MAX_WERT_LAENGE = 10000;

// "NAME" -> "NAME:          ": key word and colon, padded with blanks to the
// width of the key field.
u16 SchluesselFeld(std::u16string_view Wort);

// The value between apostrophes, an apostrophe doubled. A line break would end
// the line in the middle of the value and let the rest be read as a line of
// its own, so line-break characters are written as blanks.
u16 Quote(std::u16string_view Wert);

u16 IntText(long long Wert);
// A real with at most Nachkomma decimals, trailing zeros removed. Written in
// full whatever its length, so that no value is lost to a field width.
u16 RealText(double Wert, int Nachkomma);

// Builds a value: quoted lists in the formats that quote, bare values joined
// by commas in the others.
class WertListe {
public:
  explicit WertListe(bool Quoted = true) : quoted_(Quoted) {}
  WertListe& Text(std::u16string_view Wert);
  WertListe& Int(long long Wert) { return Text(IntText(Wert)); }
  WertListe& Real(double Wert, int Nachkomma) { return Text(RealText(Wert, Nachkomma)); }
  const u16& str() const { return s_; }

private:
  u16 s_;
  bool quoted_;
  bool erster_ = true;
};

// Reads a quoted list column by column without copying the rest of the line
// on every step. Every column gives exactly what
// TDataDefForm::SpalteErstenWertAusZeileAb gives for the same remaining line:
// the first comma outside apostrophes ends a column; its value lies between
// its first apostrophe and the next single one (a doubled apostrophe stands
// for one); a column of fewer than three characters, without apostrophes or
// without a closing one yields the empty value. Past the last column every
// column is empty. Line breaks inside a value read as blanks, as they are
// written.
class SpaltenLeser {
public:
  explicit SpaltenLeser(std::u16string_view Zeile) : z_(Zeile) {}
  u16 Text();
  std::int32_t Int() { return L_STR_CnvStrToInteger(Text()); }
  double Real();
  // Nothing of the line is left.
  bool Leer() const { return pos_ >= z_.size(); }

private:
  std::u16string_view z_;
  std::size_t pos_ = 0;
};

// Splits a line at its first colon into key and value, both trimmed; the value
// is cut to MAX_WERT_LAENGE characters first. A line without a colon is a key
// without value.
void ZeileTeilen(std::u16string_view Zeile, u16& Schluessel, u16& Wert);

// How the bytes of a file are turned into text.
enum class Kodierung { Cp1252, Utf8, Utf16LE, Utf16BE };

// Decides the encoding of a file from all of its bytes, given piece by piece.
// A byte-order mark decides, except a UTF-8 mark in front of bytes that are
// no UTF-8: an editor put it before Windows-1252 text, which is read as
// such (BomOhneUtf8 tells, so that the reader can warn). Without one, bytes that are valid UTF-8
// and hold at least one complete character beyond ASCII are UTF-8 (what editors write today); a
// multi-byte character cut off at the very end does not count against that, since files are cut
// short. Anything else is Windows-1252, the program's own encoding: its umlauts are never valid
// UTF-8 in real text.
class KodierungsErkennung {
public:
  void Weiter(std::string_view Stueck);
  Kodierung Ergebnis() const;
  // The bytes begin with a UTF-8 byte-order mark but are no UTF-8.
  bool BomOhneUtf8() const;

private:
  bool Utf8Bom() const;
  unsigned char anfang_[3] = {};
  std::size_t anfangLaenge_ = 0;
  int offen_ = 0; // continuation bytes still due
  unsigned char min_ = 0x80, max_ = 0xBF;
  bool gueltig_ = true;
  bool mehrbyte_ = false;
};

// Where a line reader gets its bytes: fills Puffer with up to Groesse bytes
// and says how many; 0 at the end.
using ByteQuelle = std::function<std::size_t(char* Puffer, std::size_t Groesse)>;

// A source over bytes in memory.
ByteQuelle SpeicherQuelle(std::string_view Bytes);

// Hands out the lines of a file one at a time, in the given encoding, behind
// its byte-order mark (a UTF-8 mark is skipped in Windows-1252 as well); CR LF, LF and CR all end a
// line. Only the current line is held, so reading a file needs no memory in proportion to its
// length.
class ZeilenLeser {
public:
  ZeilenLeser(Kodierung Art, ByteQuelle Quelle);
  // The next line into Zeile; false after the last one.
  bool Naechste(u16& Zeile);
  // Once the end is reached: bytes followed the last line end, so the file
  // was probably cut short.
  bool LetzteZeileOhneEnde() const { return ohneEnde_; }

private:
  int Byte();
  bool Fuellen();
  void BomUeberspringen();
  bool ZeileBytes();
  bool ZeileUtf16();
  void Dekodieren(u16& Zeile) const;

  Kodierung art_;
  ByteQuelle quelle_;
  std::vector<char> puffer_;
  std::size_t pos_ = 0, ende_ = 0;
  bool quelleLeer_ = false;
  bool angefangen_ = false;
  bool nachCr_ = false;
  bool ohneEnde_ = false;
  std::string roh_;
};

// Every line of a text in memory, decoded as a file would be. For short
// texts; files are read with ZeilenLeser.
std::vector<u16> DateiZeilen(std::string_view Bytes);

// The bytes of a file: every line ended by CR LF, in Windows-1252 when every
// character fits, else in UTF-8 behind a byte-order mark so that nothing is
// lost.
std::string DateiBytes(const std::vector<u16>& Zeilen);

// Where a write iterator stands in a list. The iterators of the file writer
// are asked for element 1, 2, 3, ... of a list; stepping on from the previous
// answer keeps writing a long list linear instead of walking it from its head
// for every line.
template <class T> class ListenPosition {
public:
  // Element Index (1 first) of the list that starts at Kopf, or null.
  const T* Element(const T* Kopf, int Index) {
    const T* p = nullptr;
    if (Kopf == kopf_ && akt_ && Index == index_ + 1) {
      p = akt_->next;
    } else {
      p = Index >= 1 ? Kopf : nullptr;
      for (int i = 1; p && i < Index; ++i)
        p = p->next;
    }
    kopf_ = Kopf;
    akt_ = p;
    index_ = Index;
    return p;
  }
  void Reset() { *this = ListenPosition(); }

private:
  const T* kopf_ = nullptr;
  const T* akt_ = nullptr;
  int index_ = 0;
};

// Names as single texts in formats 1 and 2. Participants and helpers are
// written last name first, officials and judges title first.
u16 NameText(const NameType& Name, bool NachnameZuerst);
// A participant's or helper's name from one text of formats 1 and 2: first
// word last name, second word first name, the rest title.
NameType TeilnehmerNameAusText(const u16& Text);
// The particle "de" belongs to the last name: "de", "Jong", "Dr." becomes
// "de Jong", "Dr.", "".
void NamensZusatzDe(NameType& Name);

} // namespace Wtb
