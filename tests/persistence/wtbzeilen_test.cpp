/*
 * Checks how lines of a competition file are read and written: splitting a line into quoted
 * columns, formatting numbers and keys, and turning bytes into lines and back. Most tests run a
 * table of inputs against expected results. Where two ways must agree, such as the cursor and the
 * data model, or bytes arriving whole and in pieces, both are held to one expectation. u16 is a
 * UTF-16 string here, not a number.
 */
#include "persistence/wtbzeilen.h"

#include "foundation/codec.h"
#include "model/datadef.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every column of the line, as the cursor reads them and as the list
// operation of the data model reads them from the shrinking rest.
std::vector<u16> SpaltenCursor(const u16& zeile, int n) {
  Wtb::SpaltenLeser s(zeile);
  std::vector<u16> v;
  for (int i = 0; i < n; ++i)
    v.push_back(s.Text());
  return v;
}
std::vector<u16> SpaltenModell(u16 zeile, int n) {
  std::vector<u16> v;
  for (int i = 0; i < n; ++i)
    v.push_back(TDataDefForm::SpalteErstenWertAusZeileAb(zeile));
  return v;
}

} // namespace

TEST(WtbZeilen, ColumnReaderAgreesWithTheModelAndUndoesQuoting) {
  // Four columns are read from each line, so the shorter ones also show that reading past the end
  // yields empty text. In 'a'b',c the value ends at the second apostrophe, the rest up to the
  // comma is skipped and the bare c counts as empty.
  const struct {
    u16 zeile;
    std::vector<u16> erwartet;
  } faelle[] = {
      {u"'1','Müller','Jürgen'", {u"1", u"Müller", u"Jürgen", u""}},
      {u"'O''Neill','a,b',''", {u"O'Neill", u"a,b", u"", u""}},
      {u"  '12,5' , 'x' ", {u"12,5", u"x", u"", u""}},
      {u"bare,'q',7", {u"", u"q", u"", u""}},       // columns without apostrophes are empty
      {u"'offen,'zu'", {u"offen,", u"", u"", u""}}, // a comma inside apostrophes ends nothing
      {u"'a,b", {u"", u"", u"", u""}},              // no closing apostrophe
      {u"'',''''", {u"", u"'", u"", u""}},
      {u"'a'b',c", {u"a", u"", u"", u""}},
      {u",,,'x'", {u"", u"", u"", u"x"}},
      {u"", {u"", u"", u"", u""}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(SpaltenCursor(f.zeile, 4), f.erwartet) << U16ToUtf8(f.zeile);
    EXPECT_EQ(SpaltenModell(f.zeile, 4), f.erwartet) << U16ToUtf8(f.zeile);
  }
  // Values come back through quoting unchanged, whatever they hold.
  for (const u16& wert : {u16(u"O'Neill's"), u16(u"a,b,c"), u16(u"''"), u16(u"'"), u16(u" x ")}) {
    // The second value shows that reading the first one stops exactly at its end, whatever commas
    // and apostrophes it holds. Blanks inside the apostrophes belong to the value, unlike those
    // around them.
    const u16 zeile = Wtb::WertListe().Text(wert).Text(u"danach").str();
    Wtb::SpaltenLeser s(zeile);
    EXPECT_EQ(s.Text(), wert);
    EXPECT_EQ(s.Text(), u"danach");
  }
}

TEST(WtbZeilen, NumbersKeysAndLineSplitting) {
  EXPECT_EQ(Wtb::RealText(600.0, 2), u"600");
  EXPECT_EQ(Wtb::RealText(0.5, 5), u"0.5");
  EXPECT_EQ(Wtb::RealText(-1.0, 5), u"-1");
  // 0.125 is exact in binary and therefore a true tie. It goes away from zero; rounding half to
  // even would give 0.12.
  EXPECT_EQ(Wtb::RealText(0.125, 2), u"0.13");
  EXPECT_EQ(Wtb::RealText(-0.125, 2), u"-0.13");
  // Longer than the usual field width: written in full instead of "#######".
  EXPECT_EQ(Wtb::RealText(12345.678, 2), u"12345.68");
  // Key and colon are filled up to 15 characters: 4 + 1 + 10 blanks here, 14 + 1 and no blank for
  // HTML_EXPORT_ML. The width counts UTF-16 units, so Ä takes one place.
  EXPECT_EQ(Wtb::SchluesselFeld(u"NAME"), u"NAME:          ");
  EXPECT_EQ(Wtb::SchluesselFeld(u"HTML_EXPORT_ML"), u"HTML_EXPORT_ML:");
  EXPECT_EQ(Wtb::SchluesselFeld(u"DURCHGÄNGE").size(), 15u);
  // A line break inside a value would split the line.
  EXPECT_EQ(Wtb::Quote(u"a\r\nb"), u"'a  b'");

  u16 k, v;
  // Only the first colon splits the line, so the one inside the quoted value survives.
  Wtb::ZeileTeilen(u"  NAME :   'Cup: 2026'  ", k, v);
  EXPECT_EQ(k, u"NAME");
  EXPECT_EQ(v, u"'Cup: 2026'");
  Wtb::ZeileTeilen(u"KAVELDO Wettbewerbsdaten - Format 3.0", k, v);
  EXPECT_EQ(k, u"KAVELDO Wettbewerbsdaten - Format 3.0");
  EXPECT_EQ(v, u"");
  Wtb::ZeileTeilen(u"X:" + u16(20000, u'a'), k, v);
  EXPECT_EQ(v.size(), Wtb::MAX_WERT_LAENGE);
}

TEST(WtbZeilen, DecodingLineEndsAndByteOrderMarks) {
  const std::vector<u16> erwartet{u"A: 'ä'", u"", u"B: 'ß'"};
  const std::string cp = "A: '\xE4'\r\n\r\nB: '\xDF'\r\n";
  EXPECT_EQ(Wtb::DateiZeilen(cp), erwartet);
  EXPECT_EQ(Wtb::DateiZeilen("A: '\xE4'\n\nB: '\xDF'"), erwartet);
  EXPECT_EQ(Wtb::DateiZeilen("A: '\xE4'\r\rB: '\xDF'\r"), erwartet);
  // The literal is split after the mark because A is a hexadecimal digit and would otherwise
  // become part of the escape before it.
  EXPECT_EQ(Wtb::DateiZeilen("\xEF\xBB\xBF"
                             "A: '\xC3\xA4'\n\nB: '\xC3\x9F'\n"),
            erwartet);
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t c : u16(u"A: 'ä'\r\n\r\nB: 'ß'\r\n")) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  EXPECT_EQ(Wtb::DateiZeilen(le), erwartet);
  EXPECT_EQ(Wtb::DateiZeilen(be), erwartet);
  EXPECT_TRUE(Wtb::DateiZeilen("").empty());
}

// Plain ASCII fits both encodings and counts as Windows-1252. UTF-8 needs a complete multi-byte
// character and no invalid sequence; a character cut off at the very end is tolerated only when a
// complete one came before it.
TEST(WtbZeilen, EncodingOfAFileWithoutMark) {
  using K = Wtb::Kodierung;
  const struct {
    const char* was;
    std::string bytes;
    K kodierung;
  } faelle[] = {
      {"ASCII only", "NAME: 'Cup'\r\n", K::Cp1252},
      {"UTF-8 umlaut",
       "NAME: 'Sch\xC3\xA4"
       "fer'\r\n",
       K::Utf8},
      {"UTF-8, four bytes", "X: '\xF0\x9F\x98\x80'", K::Utf8},
      {"Windows-1252 umlaut",
       "NAME: 'Sch\xE4"
       "fer'\r\n",
       K::Cp1252},
      {"DOS umlaut of old formats", "DURCHG\x8ENGE:    4\r\n", K::Cp1252},
      {"UTF-8, then a Windows-1252 byte", "'\xC3\xA4','\xE4'", K::Cp1252},
      {"overlong form", "'\xC0\x80'", K::Cp1252},
      {"surrogate", "'\xED\xA0\x80'", K::Cp1252},
      {"beyond U+10FFFF", "'\xF4\x90\x80\x80'", K::Cp1252},
      {"UTF-8 cut within the last character", "'\xC3\xA4','\xE2\x82", K::Utf8},
      {"only a cut character", "'\xE2\x82", K::Cp1252},
      {"marks decide",
       "\xFF\xFE"
       "A\0",
       K::Utf16LE},
      {"", "\xFE\xFF\0A", K::Utf16BE},
      {"",
       "\xEF\xBB\xBF"
       "A",
       K::Utf8},
  };
  for (const auto& f : faelle) {
    Wtb::KodierungsErkennung ganz, stueckweise;
    ganz.Weiter(f.bytes);
    // Fed byte by byte, the marks and multi-byte characters are spread over several calls, so the
    // detector has to carry its state from one call to the next.
    for (char c : f.bytes)
      stueckweise.Weiter(std::string_view(&c, 1));
    EXPECT_EQ(ganz.Ergebnis(), f.kodierung) << f.was;
    EXPECT_EQ(stueckweise.Ergebnis(), f.kodierung) << f.was;
  }
}

TEST(WtbZeilen, LineReaderGetsTheSameLinesHoweverTheBytesArrive) {
  const std::string bytes = "\xEF\xBB\xBF"
                            "A: '\xC3\xA4'\r\n\r\nB\rC\n\nD";
  // Pieces of 2 bytes end once inside the mark and once between C3 and A4; pieces of 1 byte also
  // part each CR from its LF, which must still count as one line end.
  for (std::size_t stueck : {std::size_t{1}, std::size_t{2}, std::size_t{5}, bytes.size()}) {
    std::string_view rest = bytes;
    Wtb::ZeilenLeser leser(Wtb::Kodierung::Utf8, [&](char* puffer, std::size_t groesse) {
      const std::size_t n = std::min({stueck, groesse, rest.size()});
      std::copy_n(rest.data(), n, puffer);
      rest.remove_prefix(n);
      return n;
    });
    std::vector<u16> zeilen;
    for (u16 z; leser.Naechste(z);)
      zeilen.push_back(z);
    EXPECT_EQ(zeilen, (std::vector<u16>{u"A: 'ä'", u"", u"B", u"C", u"", u"D"})) << stueck;
    EXPECT_TRUE(leser.LetzteZeileOhneEnde());
  }
  Wtb::ZeilenLeser leer(Wtb::Kodierung::Cp1252, Wtb::SpeicherQuelle("X\r\n"));
  u16 z;
  EXPECT_TRUE(leer.Naechste(z));
  EXPECT_FALSE(leer.Naechste(z));
  EXPECT_FALSE(leer.LetzteZeileOhneEnde());
  // Half a UTF-16 character at the end is a line cut short.
  const std::string utf16("\xFF\xFEX\0\r\0Y", 7);
  Wtb::ZeilenLeser halb(Wtb::Kodierung::Utf16LE, Wtb::SpeicherQuelle(utf16));
  EXPECT_TRUE(halb.Naechste(z));
  EXPECT_TRUE(halb.Naechste(z));
  EXPECT_EQ(z, u"");
  EXPECT_TRUE(halb.LetzteZeileOhneEnde());
}

TEST(WtbZeilen, EncodingKeepsWindows1252WheneverItFits) {
  EXPECT_EQ(Wtb::DateiBytes({u"NAME: 'Müller'", u"X"}), "NAME: 'M\xFCller'\r\nX\r\n");
  // The DOS forms of old formats are Windows-1252 characters as well.
  EXPECT_EQ(Wtb::DateiBytes({u"\u0081\u201E"}), "\x81\x84\r\n");
  // Ł and ř do not exist in Windows-1252, so the whole file changes to UTF-8 with a mark, and á,
  // which would fit, takes two bytes as well.
  const std::string utf8 = Wtb::DateiBytes({u"NAME: 'Łukasz Dvořák'"});
  EXPECT_EQ(utf8, "\xEF\xBB\xBFNAME: '\xC5\x81ukasz Dvo\xC5\x99\xC3\xA1k'\r\n");
  EXPECT_EQ(Wtb::DateiZeilen(utf8), std::vector<u16>{u"NAME: 'Łukasz Dvořák'"});
}

TEST(WtbZeilen, NamesOfOldFormats) {
  NameType n = Wtb::TeilnehmerNameAusText(u"  Müller Hans Dr. med.  ");
  EXPECT_EQ(n, (NameType{u"Dr. med.", u"Hans", u"Müller"}));
  // Old formats put the last name first. NamensZusatzDe makes sure that a leading "de" ends up in
  // the last name.
  n = Wtb::TeilnehmerNameAusText(u"de Jong Piet");
  Wtb::NamensZusatzDe(n);
  EXPECT_EQ(n, (NameType{u"", u"Piet", u"de Jong"}));
  EXPECT_EQ(Wtb::NameText({u"Dr.", u"Anna", u"Vogt"}, false), u"Dr. Anna Vogt");
  EXPECT_EQ(Wtb::NameText({u"Dr.", u"Anna", u"Vogt"}, true), u"Vogt Anna Dr.");
}
