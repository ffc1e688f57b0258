/*
 * Pins a German order of names in which umlauts read as their base letter and ß as ss, with such
 * differences and letter case deciding only between names that are otherwise equal.
 */
#include "foundation/namensfolge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(Namensfolge, GermanOrderOfNames) {
  std::vector<u16> namen = {u"Öztürk", u"Braun",   u"Bäumler", u"zander", u"Becker",
                            u"Müller", u"Mueller", u"Muller",  u"Straße", u"Strasser",
                            u"Ulm",    u"Über",    u"ARNOLD",  u"Élise"};
  std::stable_sort(namen.begin(), namen.end(), Namensfolge::Vor);
  // Müller reads like Muller and comes after it only on the tie, while Mueller sorts by its e.
  // Straße reads as strasse, which is the beginning of strasser.
  EXPECT_EQ(namen, (std::vector<u16>{u"ARNOLD", u"Bäumler", u"Becker", u"Braun", u"Élise",
                                     u"Mueller", u"Muller", u"Müller", u"Öztürk", u"Straße",
                                     u"Strasser", u"Über", u"Ulm", u"zander"}));
}

TEST(Namensfolge, ComparisonIsAStrictOrder) {
  const std::vector<u16> t = {u"", u"a", u"A", u"ä", u"Ä", u"ss", u"ß", u"SS", u"ab"};
  for (const u16& a : t) {
    EXPECT_EQ(Namensfolge::Vergleich(a, a), 0);
    for (const u16& b : t) {
      if (a == b) continue;
      const int ab = Namensfolge::Vergleich(a, b), ba = Namensfolge::Vergleich(b, a);
      // A zero for two different texts would leave their order to their place in the input.
      EXPECT_NE(ab, 0);
      EXPECT_EQ(ab<0, ba> 0);
    }
  }
}

TEST(Namensfolge, PartOfANameIsFoundAsTheOrderReadsIt) {
  EXPECT_TRUE(Namensfolge::Enthaelt(u"Bäumler Max", u"baum"));
  EXPECT_TRUE(Namensfolge::Enthaelt(u"Strauß Eva", u"STRAUSS"));
  EXPECT_TRUE(Namensfolge::Enthaelt(u"Meier Jörg", u"jörg"));
  EXPECT_FALSE(Namensfolge::Enthaelt(u"Meier Jörg", u"joerg"));
  EXPECT_TRUE(Namensfolge::Enthaelt(u"x", u""));
}
