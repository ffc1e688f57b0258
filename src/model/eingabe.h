#pragma once

// The text forms of score entries: what a user may type into a score cell,
// the number it is stored as, and the text a stored number is shown as. The
// kind of a value is never stored; it comes from the column heading.

#include <array>
#include <string_view>

#include "foundation/l_str.h"

struct WettbewerbType;

// Stored value codes.
inline constexpr double WERTUNG_KEIN_WERT = -1.0;
inline constexpr double WERTUNG_UNGUELTIG = -2.0;

// Tokens that make an entry invalid wherever they occur in its upper-cased text.
inline constexpr std::array<std::u16string_view, 17> VoidInputStr = {
    u"<", u">", u"X", u"M",      u"N",   u"L",    u"V",   u"ü",  u"Ü",
    u"/", u"?", u"!", u"AUSSER", u"OUT", u"OVER", u"OFF", u"---"};

// True for a stored value that stands for an invalid entry.
bool IstUngueltigerWert(double Wertung);

namespace TDataWettbewerbForm {

// The value of one score cell under its column heading in round DurchgangNr.
double ParseAllEingabe(const WettbewerbType* WettbewerbPtr, int DurchgangNr, const u16& EingabeStr,
                       const u16& SpaltenUeberschrift);
bool CheckInvalidInput(const u16& EingabeStr);
// A time entry ("1:35.5", "1 35", "95") as seconds text ("95.5").
u16 ParseZeit(const u16& EingabeStr);
// A distance entry normalised for the competition's rule; "-" without one.
u16 ParseAbstand(const WettbewerbType* WettbewerbPtr, int DurchgangNr, const u16& EingabeStr);
// A rotation entry as its class text: "0-90", "91-180" or "-".
u16 ParseDrehung(const u16& EingabeStr);

// The display text of a stored value for a column.
u16 DispAllWertung(const WettbewerbType* WettbewerbPtr, const u16& SpaltenUeberschrift,
                   double Wertung);
// The same with the heading already in upper case, for callers that show a
// whole column of values.
u16 DispAllWertungGross(const WettbewerbType* WettbewerbPtr, const u16& UeberschriftGross,
                        double Wertung);
u16 DispZeit(double Wertung);
u16 DispAbstand(const WettbewerbType* WettbewerbPtr, double Wertung);
u16 DispDrehung(double Wertung);
// Seconds text ("95.5") as minutes and seconds ("1:35.5").
u16 CalcMinSekZeitAnzeige(const u16& SekundenStr);

// An entry read otherwise than its text plainly says: a text that is no
// number, a decimal separator or a bare number in a minutes-and-seconds
// column, a dropped minus sign, a height below 0. The reading stands; the
// notice says in German how the text was read and how to type what was
// probably meant. Empty when the text reads as it says.
u16 EingabeHinweis(const WettbewerbType* WettbewerbPtr, int DurchgangNr, const u16& EingabeStr,
                   const u16& SpaltenUeberschrift);

} // namespace TDataWettbewerbForm
