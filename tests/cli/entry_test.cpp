/*
 * Checks how the entry command turns typed text into a stored value and a displayed text, given a
 * rule and a column heading. The same input can mean different things: 95 is seconds under a time
 * heading and landing points under a distance heading.
 */
#include "clitest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

TEST(EntryCommand, ParsesAndShowsUnderTheHeading) {
  std::string out, err;
  ASSERT_EQ(AufrufCli({"entry", "--rule", "F3B-A (B-Mod 2026)", "--heading", "Zeit[min:s]",
                       "--json", "1:35.5", "over", "95"},
                      out, err),
            0)
      << err;
  const auto j = nlohmann::json::parse(out);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0]["Eingabe"], "1:35.5");
  // Minutes count as 60 seconds: 1:35.5 is 60 + 35.5 = 95.5.
  EXPECT_DOUBLE_EQ(j[0]["Wert"].get<double>(), 95.5);
  EXPECT_EQ(j[0]["Anzeige"], "1:35.5");
  // A word can be an entry too: it is stored as a negative number, which no flight time uses, and
  // shown as its own text.
  EXPECT_DOUBLE_EQ(j[1]["Wert"].get<double>(), -2);
  EXPECT_EQ(j[1]["Anzeige"], "Over Flight");
  EXPECT_EQ(j[2]["Anzeige"], "1:35");

  // A landing-point value in a distance column becomes the distance that earns it;
  // the fine-scale switch (parameter 11) changes which.
  ASSERT_EQ(AufrufCli({"entry", "--rule", "F3B-A (B-Mod 2026)", "--heading", "Abstand[m]", "95"},
                      out, err),
            0);
  EXPECT_NE(out.find("1.2"), std::string::npos) << out;
  ASSERT_EQ(AufrufCli({"entry", "--rule", "F3B-A (B-Mod 2026)", "--param", "11=1", "--heading",
                       "Abstand[m]", "--json", "95"},
                      out, err),
            0);
  // The same 95 points give 1.2 without the switch and 2 with it.
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(out)[0]["Wert"].get<double>(), 2);
}

TEST(EntryCommand, UsageErrors) {
  std::string out, err;
  EXPECT_EQ(
      AufrufCli({"entry", "--rule", "Keine solche Regel", "--heading", "Zeit", "1"}, out, err), 1);
  EXPECT_NE(err.find("Regel"), std::string::npos);
  // Here the value to be parsed is left out, while the call below has a value but a round out of
  // range.
  EXPECT_EQ(AufrufCli({"entry", "--rule", "F3B-A (B-Mod 2026)", "--heading", "Zeit"}, out, err), 1);
  EXPECT_EQ(AufrufCli({"entry", "--rule", "F3B-A (B-Mod 2026)", "--heading", "Zeit", "--round",
                       "31", "1"},
                      out, err),
            1);
}
