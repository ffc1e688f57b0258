/*
 * Checks that text survives the trip between UTF-16 and the narrow encodings, and what stands in
 * where it cannot: a question mark in code page 1252, U+FFFD in UTF-8.
 */
#include "foundation/codec.h"

#include <gtest/gtest.h>

TEST(Codec, Cp1252RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string text = Cp1252Decode(all);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(text[0x80], u'\u20AC');
  EXPECT_EQ(text[0x81], u'\u0081');
  EXPECT_EQ(text[0xB3], u'\u00B3');
  // Starts at 99, so the check below holds only if the encoder stores the zero itself.
  std::size_t lost = 99;
  EXPECT_EQ(Cp1252Encode(text, &lost), all);
  EXPECT_EQ(lost, 0u);
}

TEST(Codec, Cp1252CountsWhatItCannotHold) {
  std::size_t lost = 0;
  // Greek alpha, an emoji (surrogate pair) and a Euro sign.
  EXPECT_EQ(Cp1252Encode(u"a\u03B1\U0001F600\u20AC", &lost), "a??\x80");
  // The surrogate pair counts as one lost character although it takes two code units, so alpha
  // plus emoji gives 2.
  EXPECT_EQ(lost, 2u);
  EXPECT_FALSE(Cp1252CanEncode(u"\u03B1"));
  EXPECT_TRUE(Cp1252CanEncode(u"Müller ß"));
}

TEST(Codec, Utf8RoundTripAndMalformedInput) {
  const std::u16string text = u"Jürgen \u20AC \U0001F600";
  EXPECT_EQ(Utf8ToU16(U16ToUtf8(text)), text);
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\xC3", u"\uFFFD"},                  // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},        // overlong
      {"\xED\xA0\x80", u"\uFFFD"},        // encoded surrogate
      {"a\xFF" "b", u"a\uFFFDb"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToU16(c.bytes), c.text) << c.bytes;
  EXPECT_EQ(U16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}
