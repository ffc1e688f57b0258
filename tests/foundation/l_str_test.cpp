/*
 * Pins the results of the text helpers, from splitting at separators and reading quoted fields to
 * trimming, letter case, numbers, code page forms and the date text. Many tests keep a local table
 * of inputs and expected results and run it through one loop, so a new case is one more row.
 * Failure messages pass their UTF-16 text through Show. The tests depend on neither each other nor
 * their order; the last one replaces the clock of the process and takes it out again.
 */
#include "foundation/l_str.h"

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "support/uhr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The message stream of a failed check takes narrow text, so the UTF-16 string is turned into
// UTF-8 first.
std::string Show(const u16& s) {
  return U16ToUtf8(s);
}

struct TextCase {
  u16 input;
  u16 expected;
};

TEST(LStrSplit, SeparatorsFirstOccurrence) {
  struct Case {
    const char* name;
    // Helpers that need a separator as second argument are wrapped in a lambda that binds it, so
    // they fit the same one-argument signature as the plain functions.
    std::function<u16(const u16&)> fn;
    u16 input;
    u16 expected;
  };
  // Splitting happens at the first occurrence, and the separator belongs to neither side. Without
  // one, the Until forms give the whole text and the After forms give nothing: "abc" becomes "abc"
  // and "". An empty part string counts as not found.
  const Case cases[] = {
      {"UntilKomma", L_STR_GetStrUntilKomma, u"a,b,c", u"a"},
      {"UntilKomma none", L_STR_GetStrUntilKomma, u"abc", u"abc"},
      {"AfterKomma", L_STR_GetStrAfterKomma, u"a,b,c", u"b,c"},
      {"AfterKomma none", L_STR_GetStrAfterKomma, u"abc", u""},
      {"AfterKomma last", L_STR_GetStrAfterKomma, u"abc,", u""},
      {"UntilBlank", L_STR_GetStrUntilBlank, u" x y", u""},
      {"AfterBlank", L_STR_GetStrAfterBlank, u"x  y", u" y"},
      {"UntilChar", [](const u16& s) { return L_STR_GetStrUntilChar(s, u':'); }, u"KEY: v:w",
       u"KEY"},
      {"AfterChar", [](const u16& s) { return L_STR_GetStrAfterChar(s, u':'); }, u"KEY: v:w",
       u" v:w"},
      {"UntilTeilStr", [](const u16& s) { return L_STR_GetStrUntilTeilStr(s, u"<>"); },
       u"a<b<>c<>d", u"a<b"},
      {"AfterTeilStr", [](const u16& s) { return L_STR_GetStrAfterTeilStr(s, u"<>"); },
       u"a<b<>c<>d", u"c<>d"},
      {"TeilStr case-sensitive", [](const u16& s) { return L_STR_GetStrAfterTeilStr(s, u"AB"); },
       u"xabyABz", u"z"},
      {"AfterTeilStr empty part", [](const u16& s) { return L_STR_GetStrAfterTeilStr(s, u""); },
       u"abc", u""},
      {"UntilTeilStr empty part", [](const u16& s) { return L_STR_GetStrUntilTeilStr(s, u""); },
       u"abc", u"abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.fn(c.input), c.expected) << c.name;
}

TEST(LStrSplit, UntilCharNJoinsTheFirstFields) {
  struct Case {
    u16 input;
    int n;
    u16 expected;
  };
  // Asking for more fields than there are still adds separators: "a;b" with n = 4 gives "a;b;;",
  // the third and fourth field being empty. A count of zero or below gives an empty text.
  const Case cases[] = {
      {u"a;b;c;d", 2, u"a;b"},
      {u"a;b;c;d", 4, u"a;b;c;d"},
      {u"a;b", 4, u"a;b;;"},
      {u"a;b", 0, u""},
      {u"a;b", -3, u""},
      // An empty leading field leaves the result empty, so no separator precedes the next.
      {u";b;c", 2, u"b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(L_STR_GetStrUntilCharN(c.input, u';', c.n), c.expected) << Show(c.input) << c.n;
}

TEST(LStrSplit, QuotedFields) {
  // Quoted text is blanked character by character, so positions stay as they were: a,b turns into
  // three blanks. The last quote is not closed, and the blanks run to the end of the text.
  EXPECT_EQ(L_STR_FillWithBlanksBetweenChar(u"x'a,b'y'zz", u'\''), u"x'   'y'  ");
  // The field keeps its quotes; taking them off is the separate step of
  // L_STR_GetStrBetweenInvertedKomma.
  EXPECT_EQ(L_STR_GetStrUntilKommaOutOfInvertedKomma(u"'a,b','c'"), u"'a,b'");
  EXPECT_EQ(L_STR_GetStrAfterKommaOutOfInvertedKomma(u"'a,b','c'"), u"'c'");
  EXPECT_EQ(L_STR_GetStrUntilKommaOutOfInvertedKomma(u"'a,b'"), u"'a,b'");
  EXPECT_EQ(L_STR_GetStrAfterKommaOutOfInvertedKomma(u"'a,b'"), u"");
  // A doubled quote keeps the comma behind it inside the field.
  EXPECT_EQ(L_STR_GetStrUntilKommaOutOfInvertedKomma(u"'it''s, ok',x"), u"'it''s, ok'");
  // One and the same character opens and closes a field, so the bracket ")" does not end what "("
  // began. Both commas count as inside, and the whole text comes back.
  EXPECT_EQ(L_STR_GetStrUntilKommaOutOfChar(u"(1,2),3", u'('), u"(1,2),3"); // never closed
  EXPECT_EQ(L_STR_GetStrUntilKommaOutOfChar(u"\"1,2\",3", u'"'), u"\"1,2\"");

  // In "''''" the outer quotes enclose a doubled one, which stands for a single quote. In "'abc''"
  // the last two quotes read as such a pair, so the field stays open, and an open field gives an
  // empty text. Blanks and a comma around the quotes are ignored.
  const TextCase between[] = {
      {u"'a,b'", u"a,b"}, {u"'a''b'", u"a'b"}, {u"''", u""},        {u"'50%%'", u"50%%"},
      {u"''''", u"'"},    {u"'a'''", u"a'"},   {u"  'x' , ", u"x"}, {u"'open", u""},
      {u"'abc''", u""},   {u"no quotes", u""}, {u"'", u""},         {u"", u""},
  };
  for (const auto& c : between)
    EXPECT_EQ(L_STR_GetStrBetweenInvertedKomma(c.input), c.expected) << Show(c.input);

  EXPECT_EQ(L_STR_GetStrBetweenChar(u"x|ab|c|", u'|'), u"ab");
  EXPECT_EQ(L_STR_GetStrBetweenChar(u"|a", u'|'), u"");
  EXPECT_EQ(L_STR_GetStrBetweenChar(u"||", u'|'), u"");
}

// Quoting a value the way the file writer does and reading it back gives the value.
TEST(LStrSplit, InvertedKommaRoundTrip) {
  // The values hold nothing, lone and doubled quotes, quotes at both ends, and a comma, which are
  // the contents that could end a field too early.
  for (const u16& value :
       {u16(u""), u16(u"'"), u16(u"''"), u16(u"a'b"), u16(u"'x'"), u16(u"Müller, Hans")}) {
    const u16 quoted = u"'" + L_STR_SearchAndReplace(value, u"'", u"''") + u"'";
    // The second field shows that the split took the right comma: for "Müller, Hans" the first
    // comma of the line lies inside the quotes.
    const u16 line = quoted + u",'next'";
    const u16 field = L_STR_GetStrUntilKommaOutOfInvertedKomma(line);
    EXPECT_EQ(L_STR_GetStrBetweenInvertedKomma(field), value) << Show(value);
    EXPECT_EQ(L_STR_GetStrAfterKommaOutOfInvertedKomma(line), u"'next'") << Show(value);
  }
}

TEST(LStrSplit, RestIsLimited) {
  // Fifty characters more than the limit, so that a missing cut shows in the length.
  const u16 longRest(L_STR_MAX_REST_LEN + 50, u'x');
  const u16 line = u"k," + longRest;
  // Each function here that returns the remainder cuts it to L_STR_MAX_REST_LEN characters. Code
  // that takes a line apart field by field therefore loses what lies beyond that length with its
  // first step.
  EXPECT_EQ(L_STR_GetStrAfterKomma(line).size(), L_STR_MAX_REST_LEN);
  EXPECT_EQ(L_STR_GetStrAfterChar(line, u','), longRest.substr(0, L_STR_MAX_REST_LEN));
  EXPECT_EQ(L_STR_GetStrAfterTeilStr(line, u"k,").size(), L_STR_MAX_REST_LEN);
  EXPECT_EQ(L_STR_GetStrAfterKommaOutOfInvertedKomma(line).size(), L_STR_MAX_REST_LEN);
  EXPECT_EQ(L_STR_GetStrAfterFirstNumber(u"12" + longRest).size(), L_STR_MAX_REST_LEN);
  // The part before the separator is not limited.
  EXPECT_EQ(L_STR_GetStrUntilKomma(longRest + u",k"), longRest);
}

TEST(LStrSearch, CountReplaceFilter) {
  // The text to look for comes first, the text to search second. Matches start at positions 0, 1
  // and 2.
  EXPECT_EQ(L_STR_CountTeilStrInStr(u"aa", u"aaaa"), 3); // overlapping
  EXPECT_EQ(L_STR_CountTeilStrInStr(u"ab", u"xabyab"), 2);
  EXPECT_EQ(L_STR_CountTeilStrInStr(u"abc", u"ab"), 0);
  EXPECT_EQ(L_STR_CountTeilStrInStr(u"", u"ab"), 0);

  EXPECT_EQ(L_STR_SearchAndReplace(u"aaa", u"a", u"aa"), u"aaaaaa"); // no re-scan
  // Replacing goes from left to right over matches that do not overlap: of the three underscores
  // the first two become one and the third stays, which leaves two.
  EXPECT_EQ(L_STR_SearchAndReplace(u"a__b___c", u"__", u"_"), u"a_b__c");
  EXPECT_EQ(L_STR_SearchAndReplace(u"abc", u"", u"x"), u"abc");
  EXPECT_EQ(L_STR_SearchAndReplace(u"1,5;2,5", u",", u"."), u"1.5;2.5");

  EXPECT_EQ(L_STR_FilterChar(u'-', u"-a-b--"), u"ab");
}

TEST(LStrTrim, TrimAndFill) {
  EXPECT_EQ(L_STR_UnblankLeft(u" \t a b \t"), u"a b \t");
  EXPECT_EQ(L_STR_UnblankRight(u" \t a b \t"), u" \t a b");
  EXPECT_EQ(L_STR_Unblank(u" \t a b \t"), u"a b");
  EXPECT_EQ(L_STR_Unblank(u" \t "), u"");
  EXPECT_EQ(L_STR_Unblank(u"\na\n"), u"\na\n"); // only blanks and tabs count

  EXPECT_EQ(L_STR_FillLeftWithBlanks(u"7", 3), u"  7");
  EXPECT_EQ(L_STR_FillRightWithBlanks(u"7", 3), u"7  ");
  // A width below the length of the text, even a negative one, returns the text whole; filling
  // does not cut.
  EXPECT_EQ(L_STR_FillLeftWithBlanks(u"1234", 3), u"1234");
  EXPECT_EQ(L_STR_FillLeftWithBlanks(u"x", -5), u"x");
  EXPECT_EQ(L_STR_FillLeftWithO(u"7", 3), u"007");
  EXPECT_EQ(L_STR_FillRightWithO(u"7", 3), u"700");
  EXPECT_EQ(L_STR_FillLeftWithO(u"1234", 2), u"1234");
  // Works on characters, not on the value: trailing zeros go wherever they stand, so "000" ends up
  // empty and not as "0".
  EXPECT_EQ(L_STR_UnORight(u"100.500"), u"100.5");
  EXPECT_EQ(L_STR_UnORight(u"000"), u"");
}

TEST(LStrCase, AsciiAndGerman) {
  // The plain forms change only A to Z. L_STR_Downcase also raises the first letter, so "mFC"
  // becomes "Mfc", while the German forms treat umlauts as well.
  EXPECT_EQ(L_STR_Upcase(u"abz äß"), u"ABZ äß");
  EXPECT_EQ(L_STR_Downcase(u"mFC"), u"Mfc");
  EXPECT_EQ(L_STR_Downcase(u"NORD"), u"Nord");
  EXPECT_EQ(L_STR_Downcase(u"ÜBER"), u"Über");
  EXPECT_EQ(L_STR_Downcase(u""), u"");
  EXPECT_EQ(L_STR_UpcaseGerman(u"äöü"), u"ÄÖÜ");
  // These are small umlauts in their DOS form: bytes 84, 94 and 81 read as code page 1252. Their
  // capitals are bytes 8E, 99 and 9A.
  EXPECT_EQ(L_STR_UpcaseGerman(u"\u201E\u201D\u0081x"), u"\u017D\u2122\u0161X");
  EXPECT_EQ(L_STR_DowncaseGerman(u"äÖÜBER"), u"Äöüber");
  EXPECT_EQ(L_STR_DowncaseGerman(u"X\u017D\u2122\u0161"), u"X\u201E\u201D\u0081");
  EXPECT_TRUE(L_STR_IsOnlyDowncase(u"abc äöü 12 é"));
  EXPECT_FALSE(L_STR_IsOnlyDowncase(u"abC"));
  EXPECT_FALSE(L_STR_IsOnlyDowncase(u"abÖ"));
  EXPECT_EQ(DOWNCASE(u'Q'), u'q');
  EXPECT_EQ(DOWNCASE(u'Ä'), u'Ä');
}

TEST(LStrNumber, IntegerParsing) {
  struct Case {
    u16 input;
    std::int32_t expected;
  };
  // Reading ends at the first character that does not fit, and a text without a leading number
  // gives 0, so the result alone cannot tell "abc" from "0". For 2147483648 the digits up to
  // 214748364 are taken; the final 8 would pass 2147483647 and is left out.
  const Case cases[] = {
      {u" 2026)", 2026},
      {u"abc", 0},
      {u"", 0},
      {u"-17x", -17},
      {u"+5", 5},
      {u"-", 0},
      {u"\t5", 0}, // only blanks may precede
      {u"- 5", 0},
      {u"2147483647", 2147483647},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      // A digit that would overflow ends the number.
      {u"2147483648", 214748364},
      {u"99999999999", 999999999},
  };
  for (const auto& c : cases)
    EXPECT_EQ(L_STR_CnvStrToInteger(c.input), c.expected) << Show(c.input);

  EXPECT_EQ(L_STR_CnvStrToWord(u"65535"), 65535);
  EXPECT_EQ(L_STR_CnvStrToWord(u"-3"), 0);
  EXPECT_EQ(L_STR_CnvStrToWord(u"70000"), 65535); // stays at the top, does not wrap
  EXPECT_EQ(StrInt(-42), u"-42");
  // The smallest value has no positive counterpart in 32 bits, so a conversion that negates first
  // would overflow here.
  EXPECT_EQ(L_STR_CnvIntegerToStr(std::numeric_limits<std::int32_t>::min()), u"-2147483648");
  EXPECT_EQ(L_STR_CnvWordToStr(65535), u"65535");
}

TEST(LStrNumber, FirstNumberAndRest) {
  struct Case {
    u16 input;
    u16 number;
    u16 rest;
  };
  // Number and rest are cut at the same place, and the number stays text with its sign. An
  // exponent belongs to it only if digits follow: "1e+" splits into "1" and "e+". Without a number
  // the rest is the whole input.
  const Case cases[] = {
      {u"  12.5 m", u"12.5", u" m"},
      {u"\t-3e2x", u"-3e2", u"x"},
      {u"1e", u"1", u"e"},
      {u"1e+", u"1", u"e+"},
      {u"1.2.3", u"1.2", u".3"},
      {u".5cm", u".5", u"cm"},
      {u"+7", u"+7", u""},
      {u"abc", u"", u"abc"},
      {u"-", u"", u"-"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(L_STR_GetFirstNumber(c.input), c.number) << Show(c.input);
    EXPECT_EQ(L_STR_GetStrAfterFirstNumber(c.input), c.rest) << Show(c.input);
  }
}

TEST(LStrNumber, DoubleParsing) {
  struct Case {
    u16 input;
    double expected;
  };
  // Comma and point both serve as decimal separator, and there is no thousands separator:
  // "1.234,5" ends at the comma and gives 1.234.
  const Case
      cases[] =
          {
              {u"12,5", 12.5}, {u"12.5 m", 12.5}, {u"1.234,5", 1.234}, {u"-0,25", -0.25},
              {u"abc", 0.0},   {u"", 0.0},        {u"2e3", 2000.0},    {u"1e-400", 0.0},
              {u"1e400", 0.0}, // too large for a 64-bit real: no number, never infinity
          };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(L_STR_CnvStrToDouble(c.input), c.expected) << Show(c.input);
  EXPECT_TRUE(std::isfinite(L_STR_CnvStrToDouble(u16(400, u'9'))));
}

TEST(LStrNumber, LengthInCentimetres) {
  struct Case {
    u16 input;
    double expected;
  };
  // The unit behind the number sets the factor; none, or an unknown one such as furlong, means
  // centimetres. Six lines make one inch, so "3 z" is 3 * 2.54 / 6 = 1.27. For "1e308 dm" the
  // number itself fits, but ten times it does not, and the result is 0.
  const Case cases[] = {
      {u"21", 21.0},       {u"21 cm", 21.0},  {u"297mm", 29.7}, {u"1,5 dm", 15.0},
      {u"2 inch", 5.08},   {u"2 Zoll", 5.08}, {u"2\"", 5.08},   {u"2 i", 5.08},
      {u"6 Zeilen", 2.54}, {u"3 z", 1.27},    {u"6 ZG", 2.54},  {u"4 furlong", 4.0},
      {u"mm", 0.0},        {u",1E309Z", 0.0}, // overflows in the conversion (fuzz finding)
      {u"1e308 dm", 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(L_STR_CnvStrToRealCm(c.input), c.expected, 1e-12) << Show(c.input);
}

TEST(LStrNumber, FixedPointText) {
  struct Case {
    double value;
    int minWidth, maxWidth, minDec, maxDec;
    u16 expected;
  };
  // A number wider than maxWidth becomes a row of # of that width, and maxWidth 0 gives an empty
  // text. minWidth pads on the left. If minDec exceeds maxDec, minDec wins; a negative maxDec
  // rounds before the point, 1234 to 1200. A value that rounds to zero loses its minus sign.
  const Case cases[] = {
      {12.5, 1, 7, 0, 2, u"12.5"},    {3, 1, 7, 0, 2, u"3"},
      {3, 1, 7, 2, 2, u"3.00"},       {2.375, 1, 7, 0, 2, u"2.38"},
      {-2.375, 1, 7, 0, 2, u"-2.38"}, {123456.7, 1, 5, 0, 1, u"#####"},
      {600, 1, 7, 0, 2, u"600"},      {0.5, 1, 7, 0, 5, u"0.5"},
      {-1, 1, 7, 0, 2, u"-1"},        {7.25, 6, 10, 0, 2, u"  7.25"},
      {1.5, 1, 0, 0, 2, u""},         {-0.001, 1, 7, 0, 2, u"0"},
      {3, 1, 7, 3, 1, u"3.000"},      {1234, 1, 7, 0, -2, u"1200"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(L_STR_DoubleToStr(c.value, c.minWidth, c.maxWidth, c.minDec, c.maxDec), c.expected)
        << c.value;
    EXPECT_EQ(L_STR_RealToStr(c.value, c.minWidth, c.maxWidth, c.minDec, c.maxDec), c.expected)
        << c.value;
  }
}

TEST(LStrBoolean, TextForms) {
  EXPECT_EQ(L_STR_CnvBooleanToStr(true), u"t");
  EXPECT_EQ(L_STR_CnvBooleanToStr(false), u"f");
  for (const u16& s : {u16(u"wahr"), u16(u"true"), u16(u"Richtig"), u16(u"v"), u16(u" \tT")})
    EXPECT_TRUE(L_STR_CnvStrToBoolean(s)) << Show(s);
  // The digit 1 is false too, so a flag stored as a number does not read back with this function.
  for (const u16& s : {u16(u"f"), u16(u"nein"), u16(u""), u16(u"  "), u16(u"1")})
    EXPECT_FALSE(L_STR_CnvStrToBoolean(s)) << Show(s);
}

TEST(LStrCodePage, DosForms) {
  // Both strings match position by position. The degree sign maps to U+00F8, which is itself the
  // letter ø, so the way back must only be given text that is in the DOS form.
  const u16 windows = u"üéäÄöÖÜßµØ°";
  const u16 dos = u"\u0081\u201A\u201E\u017D\u201D\u2122\u0161\u00E1\u00E6\u00ED\u00F8";
  EXPECT_EQ(L_STR_CnvWindowsToDos(windows), dos);
  EXPECT_EQ(L_STR_CnvDosToWindows(dos), windows);
  // The DOS forms are the code-page-1252 characters of the code-page-437 bytes.
  EXPECT_EQ(Cp1252Encode(dos), "\x81\x82\x84\x8E\x94\x99\x9A\xE1\xE6\xED\xF8");

  const u16 plain = u"Jürgen Müßig, Öhringen 25°C Ø 3µm é";
  EXPECT_EQ(L_STR_CnvDosToWindows(L_STR_CnvWindowsToDos(plain)), plain);
  EXPECT_EQ(L_STR_CnvWindowsToDos(u"abc"), u"abc");
}

TEST(LStrDate, TodayFromTheClock) {
  // A fixed day with one-digit day and month shows that both are padded with a zero.
  platform::SetClock(
      std::make_unique<testsupport::FesteUhr>(platform::LocalDateTime{2026, 3, 7, 10, 0, 0, 0}));
  EXPECT_EQ(L_STR_GetDateStr(), u"07.03.2026");
  platform::SetClock(nullptr);
}

} // namespace
