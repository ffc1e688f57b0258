/*
 * Converts text between UTF-16 and two byte encodings. Both Windows-1252 directions share one
 * table, indexed by byte when decoding and searched when encoding, so they agree with each other.
 * The UTF-8 directions work one code point at a time, splitting characters above U+FFFF into
 * surrogates on the way in and joining them on the way out. No conversion fails as a whole: what
 * cannot be represented becomes '?' or U+FFFD.
 */
#include "foundation/codec.h"

#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHighC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the byte 0..255, or -1 when there is none. U+0080 itself yields -1, because byte 0x80
// stands for U+20AC in the table.
int EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (std::size_t i = 0; i < kHighC1.size(); ++i)
    if (kHighC1[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

// Expects a valid code point; the callers replace surrogates first. U+20AC takes the three-byte
// branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

} // namespace

std::u16string Cp1252Decode(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes)
    out += (b >= 0x80 && b < 0xA0) ? kHighC1[b - 0x80] : static_cast<char16_t>(b);
  return out;
}

std::string Cp1252Encode(std::u16string_view text, std::size_t* lost) {
  std::string out;
  out.reserve(text.size());
  std::size_t missing = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int b = EncodeChar(text[i]);
    if (b < 0) {
      ++missing;
      out += '?';
      // A surrogate pair is one character: one '?' for both halves.
      if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] < 0xE000)
        ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (lost) *lost = missing;
  return out;
}

bool Cp1252CanEncode(std::u16string_view text) {
  for (char16_t c : text)
    if (EncodeChar(c) < 0) return false;
  return true;
}

std::u16string Utf8ToU16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    // Defaults for malformed input: one U+FFFD and a step of one byte, so the loop advances and
    // decoding resumes at the next byte.
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    // The bounds test comes first, so a sequence cut off at the end fails here and bits never
    // reads past the input.
    auto cont = [&](std::size_t k) {
      return i + k < n && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    };
    auto bits = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]) & 0x3F; };
    if (b0 < 0x80) {
      cp = b0;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
      cp = ((b0 & 0x1F) << 6) | bits(1);
      len = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
      cp = ((b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2);
      len = 3;
      // Catches overlong forms and encoded surrogates: ED A0 80 computes to U+D800. As len is
      // already 3, the whole sequence becomes one U+FFFD.
      if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
      cp = ((b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

std::string U16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}
