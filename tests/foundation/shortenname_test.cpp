/*
 * Runs tables of names through the shortening functions. ShortName swaps club words for
 * abbreviations, drops the e.V. ending and trims; CutString turns long words in capitals into
 * normal spelling and cuts to a length; CutVereinNameStr does the first and then the second.
 */
#include "foundation/shortenname.h"

#include "foundation/codec.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  u16 input;
  u16 expected;
};

TEST(ShortenName, ShortNameAbbreviatesClubWords) {
  const Case cases[] = {
      {u"Modellflugverein Musterstadt e.V.", u"MFV Musterstadt"},
      {u"Modellflugvereinigung Nord", u"MFV Nord"}, // the longer word is replaced first
      {u"MODELLFLIEGERCLUB SÜD E.V.", u"MFC SÜD"},
      {u"Luftsport-Verband Bayern", u"LV Bayern"},
      {u"Flugsportgruppe Ost", u"FSG Ost"},
      {u"modellflugverein klein", u"modellflugverein klein"}, // other spellings stay
      {u"  Sportfreunde  ", u"Sportfreunde"},
      {u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortName(c.input), c.expected) << U16ToUtf8(c.input);
}

TEST(ShortenName, CutString) {
  struct CutCase {
    u16 input;
    // The length includes the closing point, so 20 keeps 19 characters of the name. Length 0 still
    // yields the point.
    int length;
    u16 expected;
  };
  const CutCase cases[] = {
      {u"MODELLFLUGGRUPPE NORD-OST", 30, u"Modellfluggruppe NORD OST"},
      {u"MODELLFLUGGRUPPE NORD-OST", 20, u"Modellfluggruppe NO."},
      // Twelve characters or fewer keep their words as written.
      {u"  HANS-PETER ", 30, u"HANS-PETER"},
      {u"HANS-PETER", 5, u"HANS."},
      {u"SCHMIDT_MEIER X", 30, u"Schmidt Meier X"},
      {u"GROSSE  LANGE NAMEN", 30, u"Grosse  Lange Namen"},
      {u"abcdefghijklmnop", 10, u"Abcdefghi."},
      // The cut part is trimmed before the point is added.
      {u"ABCDEFGH IJKLMNOP", 10, u"Abcdefgh."},
      {u"ABC", 0, u"."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CutString(c.input, c.length), c.expected) << U16ToUtf8(c.input) << c.length;
}

TEST(ShortenName, CutVereinNameStr) {
  EXPECT_EQ(CutVereinNameStr(u"Modellflugverein Musterstadt e.V."), u"MFV Musterstadt");
  // LUFTSPORTVEREIN has to become LSV before the cut, or the club word would use up most of the
  // length. LSV is short enough to keep its capitals, as NORD and OST do above.
  EXPECT_EQ(CutVereinNameStr(u"LUFTSPORTVEREIN GROSSHEUBACHER BERGE"), u"LSV Grossheubacher.");
}

} // namespace
