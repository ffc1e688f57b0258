/*
 * Turns a competition into one HTML page, readable in a browser and in a spreadsheet, and writes
 * it to disk. HtmlExportZeilen collects the lines: head, ranking table, a list per round, pages of
 * other competitions, foot; HtmlExportExec then has them encoded and written. ExportKopf has to
 * come before the table rows, because it fixes AnzahlSpalten, to which headings and rows are
 * padded. Ranking and round lists find each other through anchors, so a link and its target must
 * be built from the same parts. While a page is being built, texts and lookups are kept in the
 * form and dropped at the end.
 */
#include "output/htmlexport.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "foundation/codec.h"
#include "foundation/l_calend.h"
#include "foundation/l_file.h"
#include "foundation/platform.h"
#include "foundation/shortenname.h"
#include "foundation/sicherschreiben.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/eingabe.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "output/seiteneinbettung.h"
#include "output/wertungendurchgang.h"
#include "persistence/dateisicherung.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "rounds/reflygruppe.h"
#include "rounds/reflynewround.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"

namespace {

// HtmlSeiteUtf8 finds this line by its exact text to swap it for the UTF-8 one, so ExportKopf must
// write it unchanged and on a line of its own.
constexpr std::u16string_view kMetaCp1252 =
    u"<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">";
constexpr std::u16string_view kMetaUtf8 =
    u"<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">";
// Put before a UTF-8 page; HtmlSeiteDekodieren recognises these three bytes and leaves them out of
// the text.
constexpr char kBom[] = "\xEF\xBB\xBF";

// One line from its pieces in one allocation; the round lists of a large
// competition write a hundred thousand of them.
u16 Verbinde(std::initializer_list<std::u16string_view> Teile) {
  // The pieces are only viewed, not owned. A temporary in the caller's list, such as the string
  // from StrInt, lives until the whole call expression is done, which is long enough.
  std::size_t n = 0;
  for (auto t : Teile)
    n += t.size();
  u16 z;
  z.reserve(n);
  for (auto t : Teile)
    z += t;
  return z;
}

u16 Zahl(double Wert, int MinWidth = 1) {
  return L_STR_DoubleToStr(Wert, MinWidth, 7, 0, 2);
}

bool Enthaelt(const u16& Text, std::u16string_view Teil) {
  return Text.find(Teil) != u16::npos;
}

void HtmlTextAnhaengen(u16& r, const u16& Text);

// A value cell: the spreadsheet reads the x:num text, people the comma text.
// Built in one string: a page of the full result holds tens of thousands.
u16 WertZelle(const u16& Wert, std::u16string_view Ziel = {}) {
  constexpr std::u16string_view kAnfang = u"  <td class=xl26 align=right x:num=\"";
  u16 z;
  // Room for the value twice, the target and the tags. It is a guess that saves allocations; a
  // value with many escaped characters may still grow the string.
  z.reserve(kAnfang.size() + 2 * Wert.size() + Ziel.size() + 32);
  z += kAnfang;
  const std::size_t von = z.size();
  HtmlTextAnhaengen(z, Wert);
  const std::size_t bis = z.size();
  z += u"\">";
  // Ziel goes in as it is, so it must already be escaped, as the names from LinkNameAusTeilen are.
  if (!Ziel.empty()) {
    z += u"<a href=\"#";
    z += Ziel;
    z += u"\">";
  }
  // Copies the escaped value out of the string being extended: "12.5" stands in x:num and appears
  // as 12,5 in the cell. It works by index, and takes each character into a variable first,
  // because appending may move the string.
  for (std::size_t i = von; i < bis; ++i) {
    const char16_t c = z[i];
    z += c == u'.' ? u',' : c;
  }
  z += Ziel.empty() ? u"</td>" : u"</a></td>";
  return z;
}

// Filler up to the table's width. LeerWertZelle, in contrast, stands for a round without a result
// and carries no number attribute at all.
u16 LeerZelle() {
  return u"  <td class=xl24 align=right x:num=\" \"> </td>";
}

u16 LeerWertZelle() {
  return u"  <td class=xl26 align=right></td>";
}

// Closes a row the caller has opened and adds one more cell behind the counted columns.
void ZeilenEnde(HtmlZeilen& Z) {
  Z.push_back(u"  <td class=xl24>&nbsp;</td>");
  Z.push_back(u" </tr>");
}

void Spacer(HtmlZeilen& Z) {
  Z.push_back(u" <tr height=15 style='height:11.25pt'>");
  Z.push_back(
      u"  <td height=15 colspan=4 class=xl25 style='height:11.25pt;mso-ignore:colspan'></td>");
  Z.push_back(u"  <td class=xl26></td>");
  Z.push_back(u"  <td colspan=12 class=xl25 style='mso-ignore:colspan'></td>");
  Z.push_back(u" </tr>");
}

// "Zeit[s]" is entered in seconds but read as minutes and seconds.
u16 ZeitLabel(const u16& Label) {
  // "Flugzeit[s]" becomes "Flugzeit [min:s]", and anything after the unit is dropped. A label
  // without "zeit", in whatever case, stays as it is even if it names seconds.
  const auto p = Label.find(u"[s]");
  if (p == u16::npos || !Enthaelt(L_STR_Upcase(Label), u"ZEIT")) return Label;
  return Label.substr(0, p) + u" [min:s]";
}

const std::vector<std::u16string_view>& StilZeilen() {
  // Built once and kept; the views point at literals. The comment opened in the second line is
  // closed by ExportKopf after its own rules, so style lines added later must come before that
  // closing mark.
  static const std::vector<std::u16string_view> z = [] {
    std::vector<std::u16string_view> v{
        u"<style>",
        u"<!--table",
        u"\t{mso-displayed-decimal-separator:\"\\,\";",
        u"\tmso-displayed-thousand-separator:\"\\.\";}",
        u"@page",
        u"\t{margin:.98in .79in .98in .79in;",
        u"\tmso-header-margin:.49in;",
        u"\tmso-footer-margin:.49in;}",
        u"tr",
        u"\t{mso-height-source:auto;}",
        u"col",
        u"\t{mso-width-source:auto;}",
        u"br",
        u"\t{mso-data-placement:same-cell;}",
        u".style0",
        u"\t{mso-number-format:General;",
        u"\ttext-align:general;",
        u"\tvertical-align:bottom;",
        u"\twhite-space:nowrap;",
        u"\tmso-rotate:0;",
        u"\tmso-background-source:auto;",
        u"\tmso-pattern:auto;",
        u"\tcolor:windowtext;",
        u"\tfont-size:10.0pt;",
        u"\tfont-weight:400;",
        u"\tfont-style:normal;",
        u"\ttext-decoration:none;",
        u"\tfont-family:Arial;",
        u"\tmso-generic-font-family:auto;",
        u"\tmso-font-charset:0;",
        u"\tborder:none;",
        u"\tmso-protection:locked visible;",
        u"\tmso-style-name:Standard;",
        u"\tmso-style-id:0;}",
        u"td",
        u"\t{mso-style-parent:style0;",
        u"\tpadding-top:1px;",
        u"\tpadding-right:1px;",
        u"\tpadding-left:1px;",
        u"\tmso-ignore:padding;",
        u"\tcolor:windowtext;",
        u"\tfont-size:10.0pt;",
        u"\tfont-weight:400;",
        u"\tfont-style:normal;",
        u"\ttext-decoration:none;",
        u"\tfont-family:Arial;",
        u"\tmso-generic-font-family:auto;",
        u"\tmso-font-charset:0;",
        u"\tmso-number-format:General;",
        u"\ttext-align:general;",
        u"\tvertical-align:bottom;",
        u"\tborder:none;",
        u"\tmso-background-source:auto;",
        u"\tmso-pattern:auto;",
        u"\tmso-protection:locked visible;",
        u"\twhite-space:nowrap;",
        u"\tmso-rotate:0;}",
    };
    return v;
  }();
  return z;
}

// ExportKopf puts a class together as parent style, Vor, font family, charset, Nach. The two lists
// exist because some properties belong on either side of the fixed ones.
struct ZellKlasse {
  std::u16string_view Name;
  std::vector<std::u16string_view> Vor;  // before the font family
  std::vector<std::u16string_view> Nach; // after the font charset
};

const std::vector<ZellKlasse>& ZellKlassen() {
  // The names must match the class attributes the row writers use, and the last eight also the
  // rules for fixed columns at the end of ExportKopf.
  static const std::vector<ZellKlasse> k{
      {u".xl24",
       {u"color:black", u"font-size:8.0pt"},
       {u"mso-number-format:Fixed", u"border:none", u"mso-background-source:auto",
        u"mso-pattern:auto"}},
      {u".xl25", {u"font-size:8.0pt"}, {}},
      {u".xl26", {u"font-size:8.0pt"}, {u"mso-number-format:Fixed"}},
      {u".xl27",
       {u"color:black", u"font-size:8.0pt", u"font-weight:700"},
       {u"border:none", u"mso-background-source:auto", u"mso-pattern:auto"}},
      {u".xl28", {u"font-size:8.0pt", u"font-weight:700"}, {}},
      {u".xl29", {u"font-size:8.0pt", u"font-weight:700"}, {u"mso-number-format:Fixed"}},
      {u".xl30", {u"font-size:16.0pt"}, {}},
      {u".xl31", {u"font-size:12.0pt"}, {}},
      {u".xl32", {u"font-size:16.0pt"}, {}},
      {u".xl33", {u"font-size:12.0pt", u"font-weight:700"}, {}},
      {u".xl34", {u"font-size:16.0pt", u"font-weight:700"}, {}},
      // The place and name columns as the cells they copy; a browser keeps
      // them in view while the table scrolls sideways.
      {u".xl35", {u"font-size:8.0pt"}, {}},
      {u".xl36", {u"font-size:8.0pt"}, {}},
      {u".xl37", {u"font-size:8.0pt", u"font-weight:700"}, {}},
      {u".xl38", {u"font-size:8.0pt", u"font-weight:700"}, {}},
      {u".xl39", {u"font-size:16.0pt"}, {}},
      {u".xl40", {u"font-size:16.0pt"}, {}},
      {u".xl41", {u"font-size:12.0pt", u"font-weight:700"}, {}},
      {u".xl42", {u"font-size:12.0pt", u"font-weight:700"}, {}},
  };
  return k;
}

// Goes into the head inside a conditional comment, which a browser skips as an ordinary comment.
constexpr std::u16string_view kWorkbook[] = {
    u"<!--[if gte mso 9]><xml>",
    u" <x:ExcelWorkbook>",
    u"  <x:ExcelWorksheets>",
    u"   <x:ExcelWorksheet>",
    u"    <x:Name>DATEI</x:Name>",
    u"    <x:WorksheetOptions>",
    u"     <x:DefaultRowHeight>225</x:DefaultRowHeight>",
    u"     <x:DefaultColWidth>10</x:DefaultColWidth>",
    u"     <x:Print>",
    u"      <x:ValidPrinterInfo/>",
    u"      <x:PaperSizeIndex>9</x:PaperSizeIndex>",
    u"      <x:HorizontalResolution>600</x:HorizontalResolution>",
    u"      <x:VerticalResolution>600</x:VerticalResolution>",
    u"     </x:Print>",
    u"     <x:Selected/>",
    u"     <x:ProtectContents>False</x:ProtectContents>",
    u"     <x:ProtectObjects>False</x:ProtectObjects>",
    u"     <x:ProtectScenarios>False</x:ProtectScenarios>",
    u"    </x:WorksheetOptions>",
    u"    <x:Sorting>",
    u"     <x:Sort>Spalte J</x:Sort>",
    u"     <x:Descending/>",
    u"    </x:Sorting>",
    u"   </x:ExcelWorksheet>",
    u"  </x:ExcelWorksheets>",
    u"  <x:WindowHeight>10380</x:WindowHeight>",
    u"  <x:WindowWidth>14895</x:WindowWidth>",
    u"  <x:WindowTopX>840</x:WindowTopX>",
    u"  <x:WindowTopY>270</x:WindowTopY>",
    u"  <x:ProtectStructure>False</x:ProtectStructure>",
    u"  <x:ProtectWindows>False</x:ProtectWindows>",
    u" </x:ExcelWorkbook>",
    u" <x:ExcelName>",
    u"  <x:Name>Print_Area</x:Name>",
    u"  <x:SheetIndex>1</x:SheetIndex>",
    u"  <x:Formula>=DATEI!$A$4:$J$89</x:Formula>",
    u" </x:ExcelName>",
    u"</xml><![endif]-->",
};

} // namespace

namespace {

// Quotes are escaped too because the result also lands inside attributes such as name and x:num. A
// carriage return followed by a line feed becomes two blanks.
void HtmlTextAnhaengen(u16& r, const u16& Text) {
  for (char16_t c : Text) {
    switch (c) {
    case u'&':
      r += u"&amp;";
      break;
    case u'<':
      r += u"&lt;";
      break;
    case u'>':
      r += u"&gt;";
      break;
    case u'"':
      r += u"&quot;";
      break;
    // A line break inside a name would split the page's one-line cells.
    case u'\r':
    case u'\n':
      r += u' ';
      break;
    default:
      r += c;
    }
  }
}

} // namespace

u16 HtmlText(const u16& Text) {
  u16 r;
  r.reserve(Text.size());
  HtmlTextAnhaengen(r, Text);
  return r;
}

u16 PunktZuKomma(const u16& StringMitPunkt) {
  u16 r = StringMitPunkt;
  std::replace(r.begin(), r.end(), u'.', u',');
  return r;
}

u16 BlankZuUnderline(const u16& StringMitBlank) {
  u16 r = StringMitBlank;
  std::replace(r.begin(), r.end(), u' ', u'_');
  return r;
}

namespace {
// The blank behind the last part is cut before blanks turn into underscores, or the anchor would
// end in one. Escaping comes last, so the result can go straight into an attribute.
u16 LinkNameAusTeilen(const u16& Roh) {
  return HtmlText(BlankZuUnderline(L_STR_Unblank(Roh)));
}
} // namespace

// The parts always follow in the same order, so equal flags and numbers give equal anchors. For a
// competition "Pokal", overall list and participant 7 the result is
// Pokal_Gesamtliste_Teilnehmer_7; round 2, group 3 of the score lists gives
// Pokal_WertungsListe_Durchgang_2_Gruppe_3.
u16 MakeLinkName(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* TeilnehmerPtr,
                 int DurchgangNr, int GruppeNr, bool GesamtListe, bool ErgebnisListe,
                 bool WertungsListe, bool Wettbewerb, bool Teilnehmer, bool Durchgang,
                 bool Gruppe) {
  u16 s;
  if (Wettbewerb && WettbewerbPtr) s += WettbewerbPtr->Name + u" ";
  if (GesamtListe) s += u"Gesamtliste ";
  if (ErgebnisListe) s += u"ErgebnisListe ";
  if (WertungsListe) s += u"WertungsListe ";
  // The number, not the name: namesakes must not share an anchor.
  if (Teilnehmer && TeilnehmerPtr) s += u"Teilnehmer " + StrInt(TeilnehmerPtr->EdvNr) + u" ";
  if (Durchgang) s += u"Durchgang " + StrInt(DurchgangNr) + u" ";
  if (Gruppe) s += u"Gruppe " + StrInt(GruppeNr) + u" ";
  return LinkNameAusTeilen(s);
}

// Must yield the same text as MakeLinkName for the result list with competition and participant,
// because that is the anchor an embedded page carries at the pilot's name. A change to the wording
// there has to be repeated here.
u16 MakeLinkNameMitWettName(const u16& WettName, int EdvNr) {
  u16 s = WettName.empty() ? u16() : WettName + u" ";
  s += u"ErgebnisListe ";
  if (EdvNr > 0) s += u"Teilnehmer " + StrInt(EdvNr) + u" ";
  return LinkNameAusTeilen(s);
}

// Built from the name alone, without number or competition, since the same pilot may have another
// number in each competition. Null gives an empty text, and thus no link.
u16 GesamtlistenAnker(const TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr) return {};
  return LinkNameAusTeilen(u"Gesamtliste Teilnehmer " +
                           TDataDefForm::CnvNameTypToNameStr(&TeilnehmerPtr->Name, true));
}

namespace {

std::string HtmlSeiteUtf8(const HtmlZeilen& Zeilen) {
  u16 text;
  for (const u16& z : Zeilen) {
    text += z;
    text += u"\r\n";
  }
  const u16 alt = u16(kMetaCp1252) + u"\r\n";
  // Replaces the first occurrence only, which is the line in the head. A page without that line is
  // encoded all the same and is still recognised by its leading bytes.
  const auto p = text.find(alt);
  if (p != u16::npos) text.replace(p, alt.size(), u16(kMetaUtf8) + u"\r\n");
  return kBom + U16ToUtf8(text);
}

} // namespace

std::string HtmlSeiteKodieren(const HtmlZeilen& Zeilen) {
  // Every character Windows-1252 holds is one byte, so the page's size is
  // known; almost all of it is ASCII and is copied as it stands.
  std::size_t groesse = 0;
  for (const u16& z : Zeilen)
    groesse += z.size() + 2;
  // One byte per character plus two for each line end, allocated once and filled through p. If the
  // page turns out not to fit the code page, this buffer is dropped and the page is encoded
  // afresh.
  std::string out(groesse, '\0');
  char* p = out.data();
  for (const u16& z : Zeilen) {
    const char16_t* q = z.data();
    const std::size_t n = z.size();
    // Collects the bits of all characters of a line, so one comparison tells whether all are below
    // 0x80. A single "ä" (0xE4) sets a higher bit and sends the line through the encoder.
    char16_t oder = 0;
    for (std::size_t i = 0; i < n; ++i)
      oder |= q[i];
    if (oder < 0x80) {
      for (std::size_t i = 0; i < n; ++i)
        p[i] = static_cast<char>(q[i]);
      p += n;
    } else {
      std::size_t verloren = 0;
      const std::string b = Cp1252Encode(z, &verloren);
      // One character that cannot be held switches the whole page to UTF-8, because a page can
      // name only one charset.
      if (verloren != 0) return HtmlSeiteUtf8(Zeilen);
      p = std::copy(b.begin(), b.end(), p);
    }
    *p++ = '\r';
    *p++ = '\n';
  }
  return out;
}

HtmlZeilen HtmlSeiteDekodieren(std::string_view Bytes) {
  u16 text;
  if (Bytes.starts_with(kBom)) {
    text = Utf8ToU16(Bytes.substr(3));
  } else {
    // The charset names itself in the head; the page's own bytes before it
    // are plain ASCII in either encoding.
    const std::string_view kopf = Bytes.substr(0, std::min<std::size_t>(Bytes.size(), 4096));
    std::string klein(kopf);
    std::transform(klein.begin(), klein.end(), klein.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The search runs on a lower-cased copy, so the spelling of the charset does not matter.
    // Without this name in the first 4096 bytes the page is read as Windows-1252.
    const bool utf8 = klein.find("charset=utf-8") != std::string::npos;
    text = utf8 ? Utf8ToU16(Bytes) : Cp1252Decode(Bytes);
  }
  HtmlZeilen z;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t ende = text.find(u'\n', start);
    if (ende == u16::npos) ende = text.size();
    u16 zeile = text.substr(start, ende - start);
    if (!zeile.empty() && zeile.back() == u'\r') zeile.pop_back();
    // A line end at the very end adds no empty line, while a last line without one is kept:
    // "a\r\nb\r\n" and "a\r\nb" both give two lines. Empty lines in between stay.
    if (ende < text.size() || !zeile.empty()) z.push_back(std::move(zeile));
    start = ende + 1;
  }
  return z;
}

// Fehler may be null and is written only on failure; a caller must not read it after success.
bool HtmlSeiteSchreiben(const u16& DateiName, const HtmlZeilen& Zeilen, u16* Fehler) {
  u16 grund;
  if (DateiSicherSchreiben(DateiName, HtmlSeiteKodieren(Zeilen), &grund)) return true;
  if (Fehler)
    *Fehler = u"Die Datei \"" + DateiName + u"\" konnte nicht geschrieben werden: " + grund;
  return false;
}

bool StartupBrowser(const u16& FileNameStr) {
  const std::filesystem::path p(U16ToUtf8(FileNameStr));
  // With the error code the test does not throw; a path that cannot be examined counts as missing.
  std::error_code ec;
  if (FileNameStr.empty() || !std::filesystem::exists(p, ec)) return false;
  return platform::GetDesktop().OpenFile(p);
}

// --- THtmlExportForm ---

int THtmlExportForm::GetSpaltenBreite(int Spalte) const {
  // Columns count from 1, the vector from 0. A column out of range answers 0, which ExportKopf
  // replaces by 70 points.
  if (Spalte < 1 || Spalte > static_cast<int>(SpaltenBreite.size())) return 0;
  return SpaltenBreite[Spalte - 1];
}

int THtmlExportForm::MakeSpaltenBreiteUebersicht(const WettbewerbType* WettbewerbPtr,
                                                 int Listentyp) {
  // The widths stand in the order in which the rows write their cells, so a new cell in a list
  // needs its width here. A ranking over 4 rounds has 5 + 4 + 1 = 10 columns, or 11 with the
  // partial score.
  std::vector<int> b;
  switch (Listentyp) {
  case LISTENTYP_MELDUNGSLISTE:
    b = {20, 20, 184, 204, 142, 96};
    break;
  case LISTENTYP_STARTLISTE:
    b = {40, 58, 10, 184, 204, 164, 64, 64};
    break;
  case LISTENTYP_TEAMERGEBNISLISTE:
    b = {30, 30, 184, 204, 20, 112, 96};
    break;
  default: {
    b = {20, 20, 84, 84, 84};
    const int d = WettbewerbPtr ? std::clamp(WettbewerbPtr->AnzDurchgaenge, 0, MAX_DURCHGAENGE) : 0;
    b.insert(b.end(), d, 54);
    b.push_back(78);
    if (WettbewerbPtr && WettbewerbPtr->Teilwertung) b.push_back(46);
  }
  }
  // The count is taken before zeros are appended, so the caller learns the columns really used and
  // not the filled length.
  const int anzahl = static_cast<int>(b.size());
  b.resize(std::max<std::size_t>(b.size(), ANZAHL_SPALTEN_MAX), 0);
  SpaltenBreite = std::move(b);
  return anzahl;
}

namespace {
struct WertungsSpalten {
  int PA = 0, DA = 0, Punktrichter = 0;
};
// The limits keep the loops of ExportWertung within 16 values per judge and 6 per round. Without a
// competition or a rule all counts are 0.
WertungsSpalten SpaltenDerRegel(const WettbewerbType* W) {
  WertungsSpalten s;
  if (!W || !W->RegelPtr) return s;
  s.PA = std::clamp<int>(W->RegelPtr->ParameterPunktr.Anzahl, 0, 16);
  s.DA = std::clamp<int>(W->RegelPtr->ParameterDurchg.Anzahl, 0, 6);
  s.Punktrichter = std::max(0, TDataWettbewerbForm::GetAnzahlPunktrichter(W));
  return s;
}
} // namespace

// Finds the widest round list, as all lists share one table. With 2 judges, 3 values each and 1
// value per round a list takes 4 + 6 + 1 + 2 = 13 columns; a refly adds one set of 3 + 1 + 2,
// giving 19.
int THtmlExportForm::MakeSpaltenBreiteWertung(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 1;
  const WertungsSpalten s = SpaltenDerRegel(WettbewerbPtr);
  int maxAnzahl = 1;
  for (int r = 1; r <= WettbewerbPtr->AnzDurchgaenge; ++r) {
    int n = 4 + s.Punktrichter * s.PA + s.DA + 2;
    if (TReflyForm::GetReflyInDurchgang(WettbewerbPtr, r)) n += s.PA + s.DA + 2;
    maxAnzahl = std::max(maxAnzahl, n);
  }
  return maxAnzahl;
}

// Sets both members the row writers depend on. The ranking page takes the larger of ranking and
// round lists; the three other list types have no round lists and keep their own count.
int THtmlExportForm::MakeSpaltenBreite(WettbewerbType* WettbewerbPtr, int Listentyp) {
  AnzahlSpalten = MakeSpaltenBreiteUebersicht(WettbewerbPtr, Listentyp);
  if (Listentyp != LISTENTYP_MELDUNGSLISTE && Listentyp != LISTENTYP_STARTLISTE &&
      Listentyp != LISTENTYP_TEAMERGEBNISLISTE)
    AnzahlSpalten = std::max(AnzahlSpalten, MakeSpaltenBreiteWertung(WettbewerbPtr));
  if (static_cast<int>(SpaltenBreite.size()) < AnzahlSpalten)
    SpaltenBreite.resize(AnzahlSpalten, 0);
  return AnzahlSpalten;
}

namespace {

u16 SeitenTitel(int Listentyp) {
  switch (Listentyp) {
  case LISTENTYP_MELDUNGSLISTE:
    return u"Meldungsliste";
  case LISTENTYP_STARTLISTE:
    return u"Startliste";
  case LISTENTYP_TEAMERGEBNISLISTE:
    return u"Teamergebnis";
  default:
    return u"Ergebnisliste";
  }
}

} // namespace

void THtmlExportForm::ExportKopf(WettbewerbType* WettbewerbPtr, HtmlZeilen& Z, int Listentyp) {
  // Has to come first: the fixed columns and the col elements below are computed from the widths
  // it sets.
  MakeSpaltenBreite(WettbewerbPtr, Listentyp);
  Z.push_back(u"<!DOCTYPE html>");
  Z.push_back(u"<html lang=\"de\">");
  Z.push_back(u"");
  Z.push_back(u"<head>");
  Z.push_back(u16(kMetaCp1252));
  Z.push_back(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  Z.push_back(u"<title>" +
              HtmlText(WettbewerbPtr ? L_STR_Unblank(WettbewerbPtr->Name) + u" - " : u16()) +
              SeitenTitel(Listentyp) + u"</title>");
  Z.push_back(u"<!--[if gte mso 9]><xml>");
  Z.push_back(u" <o:DocumentProperties>");
  Z.push_back(u"  <o:Author>Automatically generated by Aviscor</o:Author>");
  Z.push_back(u" </o:DocumentProperties>");
  Z.push_back(u"</xml><![endif]-->");
  for (auto z : StilZeilen())
    Z.emplace_back(z);
  for (const ZellKlasse& k : ZellKlassen()) {
    std::vector<u16> p{u"mso-style-parent:style0"};
    for (auto v : k.Vor)
      p.emplace_back(v);
    p.emplace_back(u"font-family:Arial, sans-serif");
    p.emplace_back(u"mso-font-charset:0");
    for (auto v : k.Nach)
      p.emplace_back(v);
    Z.emplace_back(k.Name);
    // Writes one property per line, the first with the opening brace, the last with the closing
    // one. p is never empty, as the parent style is always in it, so both braces are written.
    for (std::size_t i = 0; i < p.size(); ++i)
      Z.push_back(u"\t" + u16(i == 0 ? u"{" : u"") + p[i] + (i + 1 == p.size() ? u";}" : u";"));
  }
  // For browsers: the table sizes to its texts (names are written whole) and
  // scrolls inside its own box on a narrow screen, place and name staying
  // at the left edge: the first column keeps its width, and the name column
  // comes to rest right after it, over the columns between them.
  const int links = GetSpaltenBreite(1) > 0 ? GetSpaltenBreite(1) : 70;
  Z.push_back(u".rahmen");
  Z.push_back(u"\t{overflow-x:auto;}");
  Z.push_back(u".rahmen table");
  Z.push_back(u"\t{table-layout:auto !important;");
  Z.push_back(u"\twidth:auto !important;}");
  Z.push_back(u"td[colspan]");
  Z.push_back(u"\t{white-space:normal;");
  Z.push_back(u"\twidth:auto !important;}");
  Z.push_back(u".xl25, .xl32");
  Z.push_back(u"\t{padding-right:6px;}");
  Z.push_back(u".xl35, .xl37, .xl39, .xl41");
  Z.push_back(u"\t{position:sticky;");
  Z.push_back(u"\tleft:0;");
  Z.push_back(u"\tbox-sizing:border-box;");
  Z.push_back(u"\tmin-width:" + StrInt(links) + u"pt;");
  Z.push_back(u"\tz-index:1;");
  Z.push_back(u"\tbackground:white;}");
  Z.push_back(u".xl36, .xl38, .xl40, .xl42");
  Z.push_back(u"\t{position:sticky;");
  Z.push_back(u"\tleft:" + StrInt(links) + u"pt;");
  Z.push_back(u"\tz-index:1;");
  Z.push_back(u"\tpadding-left:4px;");
  Z.push_back(u"\tpadding-right:6px;");
  Z.push_back(u"\tbackground:white;}");
  // Closes the comment that StilZeilen opened around the style rules.
  Z.push_back(u"-->");
  Z.push_back(u"</style>");
  for (auto z : kWorkbook)
    Z.emplace_back(z);
  Z.push_back(u"</head>");
  Z.push_back(u"");
  Z.push_back(u"<body link=blue vlink=blue class=xl25>");
  Z.push_back(u"");
  Z.push_back(u"<div class=rahmen>");
  Z.push_back(
      u"<table x:str border=0 cellpadding=0 cellspacing=0 width=689 style='border-collapse:");
  Z.push_back(u" collapse;table-layout:fixed;width:520pt'>");
  // One col element for each counted column; a width of 0, as round lists wider than the ranking
  // leave it, becomes 70 points.
  for (int i = 1; i <= AnzahlSpalten; ++i) {
    const int b = GetSpaltenBreite(i);
    Z.push_back(u" <col class=xl25 width=20 style='mso-width-source:userset;mso-width-alt:1060;");
    Z.push_back(u" width:" + StrInt(b > 0 ? b : 70) + u"pt'>");
  }
  Z.push_back(u" <col class=xl25 width=0 style='display:none;mso-width-source:userset;");
  Z.push_back(u" mso-width-alt:1499'>");
  Z.push_back(u" <col class=xl25 width=0 span=5 style='display:none;mso-width-source:userset;");
  Z.push_back(u" mso-width-alt:0'>");
  Z.push_back(u" <col class=xl25 width=80 style='width:60pt'>");
  // Marks where the rows begin. When this page is later embedded in another one, ExportFileBytes
  // takes what stands between this line and the one with HTML_FUSS_MARKE, so table rows must stay
  // between the two.
  Z.push_back(u" " + u16(HTML_KOPF_MARKE));
}

void THtmlExportForm::ExportFuss(HtmlZeilen& Z) {
  // The end mark comes before all closing tags, so an embedding page does not take them over and
  // close its own table early.
  Z.push_back(u" " + u16(HTML_FUSS_MARKE));
  Z.push_back(u" <![if supportMisalignedColumns]>");
  Z.push_back(u" <tr height=0 style='display:none'>");
  // Pairs of the same width in pixels and in points, for example 100 pixels and 75 points.
  static constexpr int kBreiten[][2] = {{29, 22}, {26, 20}, {100, 75}, {106, 80}, {50, 38},
                                        {54, 41}, {53, 40}, {88, 66},  {57, 43},  {46, 35}};
  for (const auto& b : kBreiten)
    Z.push_back(u"  <td width=" + StrInt(b[0]) + u" style='width:" + StrInt(b[1]) + u"pt'></td>");
  for (int i = 0; i < 6; ++i)
    Z.push_back(u"  <td width=0></td>");
  Z.push_back(u"  <td width=80 style='width:60pt'></td>");
  Z.push_back(u" </tr>");
  Z.push_back(u" <![endif]>");
  Z.push_back(u"</table>");
  Z.push_back(u"</div>");
  Z.push_back(u"");
  Z.push_back(u"</body>");
  Z.push_back(u"");
  Z.push_back(u"</html>");
}

void THtmlExportForm::ExportLineFeed(HtmlZeilen& Z) {
  Z.push_back(u" <tr>");
  Z.push_back(u"  <td class=xl24>&nbsp;</td>");
  Z.push_back(u" </tr>");
}

// Expects finished HTML: a caller with plain text must pass it through HtmlText first, as a name
// may contain < or &.
void THtmlExportForm::ExportTitel(HtmlZeilen& Z, const u16& TitelHtml) {
  Z.push_back(u" <tr height=27 style='height:20.25pt'>");
  Z.push_back(u"  <td height=27 class=xl30 colspan=12 width=982 style='height:20.25pt;");
  Z.push_back(u"  mso-ignore:colspan;width:738pt'>" + TitelHtml + u"</td>");
  Z.push_back(u"  <td width=70 style='width:53pt'></td>");
  Z.push_back(u"  <td width=102 style='width:77pt'></td>");
  Z.push_back(u" </tr>");
}

void THtmlExportForm::ExportLeerzellen(HtmlZeilen& Z, int Anzahl) const {
  for (int i = 0; i < Anzahl; ++i)
    Z.push_back(u"                        <TD ALIGN=LEFT><FONT SIZE=2><BR></FONT></TD>");
}

void THtmlExportForm::ExportLeerzeile(HtmlZeilen& Z) const {
  Z.push_back(u"                <TR>");
  ExportLeerzellen(Z, AnzahlSpalten);
  Z.push_back(u"                </TR>");
}

// W must not be null. ListenTitel is escaped here, whereas Klasse goes into the tags unchanged.
void THtmlExportForm::ExportListenAnfang(const WettbewerbType* W, HtmlZeilen& Z, const u16& Klasse,
                                         const u16& ListenTitel, int Anzahl) const {
  ExportTitel(Z, HtmlText(W->Name));
  Z.push_back(u" <tr height=27 style='height:20.25pt'>");
  Z.push_back(u"   <td height=27 class=xl30 colspan=12 style='height:20.25pt;mso-ignore:colspan'>");
  Z.push_back(u"     " + HtmlText(W->ByNummer + u" - " + L_CALEND_GetDateString(&W->Datum)) +
              u"</td>");
  Z.push_back(u"  <td colspan=10 class=" + Klasse + u" style='mso-ignore:colspan'></td>");
  Z.push_back(u" </tr>");
  // The lone empty cell gets a row of its own instead of standing between rows.
  Z.push_back(u" <tr>");
  Z.push_back(u"  <td class=" + Klasse + u"></td>");
  Z.push_back(u" </tr>");
  // The texts span the table: in its first column alone they would widen
  // it in a browser and push the name column out of place.
  for (const u16& text : {ListenTitel, StrInt(Anzahl) + u" Teilnehmer"}) {
    Z.push_back(u"                <TR>");
    Z.push_back(u"                        <TD HEIGHT=24 ALIGN=LEFT COLSPAN=" +
                StrInt(std::max(1, AnzahlSpalten)) + u"><FONT SIZE=2>" + HtmlText(text) +
                u"</FONT></TD>");
    Z.push_back(u"                </TR>");
  }
}

const THtmlExportForm::TeilnehmerTexte& THtmlExportForm::Texte(const WettbewerbType* W,
                                                               const TeilnehmerType* T) {
  // Fills all texts of one participant in one go. The place anchor normally contains competition
  // and number; in an overall ranking the first pilot of a name gets the anchor built from the
  // name instead, so that links from embedded pages arrive there.
  auto bilden = [this, W, T](TeilnehmerTexte& t) {
    // A page has no fixed width: names are written whole.
    const u16 name = TDataDefForm::CnvNameTypToNameStr(&T->Name, true);
    t.Name = HtmlText(name);
    t.Verein = HtmlText(T->Verein);
    t.Verband = HtmlText(T->Verband);
    t.TwZiel = GesamtlistenAnker(T);
    t.GesamtAnker = MakeLinkName(W, T, 0, 0, true, false, false, true, true, false, false);
    // Only the overall ranking carries the place anchor the other pages link
    // to, and only once per name.
    if (GetRegelAlgorithmus(W).Teilwettbewerbe && ErsterMitNamen(W, name) == T)
      t.GesamtAnker = t.TwZiel;
    t.ErgebnisAnker = MakeLinkName(W, T, 0, 0, false, true, false, true, true, false, false);
  };
  // Outside a page build the one spare record is filled anew, so the returned reference is good
  // only until the next call. During a build each participant has an entry of its own that stays
  // until the page is done.
  if (!textSpeicher_) {
    bilden(einzeln_);
    return einzeln_;
  }
  auto [it, neu] = texte_.try_emplace(T);
  if (neu) bilden(it->second);
  return it->second;
}

const WertungType* THtmlExportForm::ReflyWertung(WettbewerbType* W, int DurchgangNr, int EdvNr) {
  // Without the page's store nothing is remembered and the list is searched on each call. The
  // index below holds pointers into that list, so the list must not change while a page is being
  // built.
  if (!textSpeicher_)
    return TDataWertungForm::GetPtr(W->WertungRootPtr, DurchgangNr, EdvNr, 1, false);
  if (!reflyGelesen_) {
    // The first refly record of each round and participant in list order,
    // as the lookup by key finds it; a page asks for every row.
    for (WertungType& w : W->WertungRootPtr)
      if (w.ReflyOrder == 1) reflyWertungen_.try_emplace({w.DurchgangNr, w.EdvNr}, &w);
    reflyGelesen_ = true;
  }
  const auto it = reflyWertungen_.find({DurchgangNr, EdvNr});
  return it != reflyWertungen_.end() ? it->second : nullptr;
}

// Serves both ends of a link: the round cells of the ranking point to this name and the first row
// of the group in ExportWertung carries it.
const u16& THtmlExportForm::GruppenAnker(const WettbewerbType* W, int DurchgangNr, int GruppeNr) {
  auto bilden = [&] {
    return MakeLinkName(W, nullptr, DurchgangNr, GruppeNr, false, false, true, true, false, true,
                        true);
  };
  if (!textSpeicher_) {
    einzelAnker_ = bilden();
    return einzelAnker_;
  }
  auto [it, neu] = gruppenAnker_.try_emplace({DurchgangNr, GruppeNr});
  if (neu) it->second = bilden();
  return it->second;
}

const TeilnehmerType* THtmlExportForm::ErsterMitNamen(const WettbewerbType* W, const u16& Name) {
  auto erster = [W](const u16& n) -> const TeilnehmerType* {
    for (const TeilnehmerType& x : W->TeilnehmerRootPtr)
      if (x.EdvNr > 0 && TDataDefForm::CnvNameTypToNameStr(&x.Name, true) == n) return &x;
    return nullptr;
  };
  if (!textSpeicher_) return erster(Name);
  // An empty map means "not filled yet", so the first question fills it. Inserting never replaces
  // an entry, which leaves the first participant of each name; those without a positive number are
  // passed over.
  if (ersteNamen_.empty())
    for (const TeilnehmerType& x : W->TeilnehmerRootPtr)
      if (x.EdvNr > 0)
        ersteNamen_.try_emplace(TDataDefForm::CnvNameTypToNameStr(&x.Name, true), &x);
  const auto it = ersteNamen_.find(Name);
  return it != ersteNamen_.end() ? it->second : nullptr;
}

u16 THtmlExportForm::EingebettetesZiel(const WettbewerbType* W, int DurchgangNr,
                                       const TeilnehmerType* T) {
  // The round is used as an index into the competition's import file names, hence the range test
  // before anything else.
  if (!W || !T || DurchgangNr < 1 || DurchgangNr > MAX_DURCHGAENGE) return {};
  // The entry is made before the file is loaded, so a file that is missing or unreadable leaves an
  // empty entry and is not tried again for each pilot.
  auto [it, neu] = quellen_.try_emplace(DurchgangNr);
  Quelle& q = it->second;
  if (neu) {
    // The embedded page numbers its pilots as their own file does; the
    // round was taken over from that file by name.
    const u16& datei = W->WettbewerbImportFileName[DurchgangNr];
    // The other competition is needed just for its name and its numbers; it is freed when this
    // block ends, so no pointers into it may be kept.
    std::unique_ptr<WettbewerbType> andere;
    if (!datei.empty()) andere = TLoadWettbewerbForm::WettbewerbFileLoad(datei);
    if (andere) {
      q.Name = andere->Name;
      for (const TeilnehmerType& t : andere->TeilnehmerRootPtr)
        if (t.EdvNr > 0)
          q.Nummern.try_emplace(TDataDefForm::CnvNameTypToNameStr(&t.Name, true), t.EdvNr);
    }
  }
  const auto n = q.Nummern.find(TDataDefForm::CnvNameTypToNameStr(&T->Name, true));
  // A pilot not found by name gets no target, and the cell then shows the points without a link.
  if (n == q.Nummern.end()) return {};
  return MakeLinkNameMitWettName(q.Name, n->second);
}

void THtmlExportForm::ExportKopfZeile(HtmlZeilen& Z, const std::vector<u16>& Texte,
                                      bool Wertungsliste) {
  Z.push_back(u" <tr height=19 style='mso-height-source:userset;height:14.25pt'>");
  // Writes AnzahlSpalten cells however many texts there are; the missing ones stay empty, so a
  // short second heading row keeps the table's shape.
  for (int i = 1; i <= AnzahlSpalten; ++i) {
    const u16 t = i <= static_cast<int>(Texte.size()) ? HtmlText(Texte[i - 1]) : u16();
    const bool links = i == 3 || i == 4 || (i == 5 && !Wertungsliste);
    // The first value column: the round lists have four columns before it, the ranking five,
    // because it also shows the association.
    const int fest = Wertungsliste ? 5 : 6;
    if (i == 1)
      Z.push_back(
          u"  <td height=19 class=xl37 align=right style='height:14.25pt'><a name=\"Print_Area\">" +
          t + u"</a></td>");
    else if (i == 3)
      Z.push_back(u"  <td class=xl38 align=left>" + t + u"</td>");
    else if (i == fest)
      Z.push_back(u"  <td class=xl29 align=right>" + t + u"</td>");
    else if (links)
      Z.push_back(u"  <td class=xl28 align=left>" + t + u"</td>");
    else
      Z.push_back(u"  <td class=xl28 align=right>" + t + u"</td>");
  }
  Z.push_back(u"  <td class=xl25></td>");
  Z.push_back(u" </tr>");
}

void THtmlExportForm::ExportErgebnis(WettbewerbType* W, HtmlZeilen& Z, bool LinkZuWertung) {
  if (!W) return;
  // The limit keeps the round usable as an index into arrays such as Gruppe below.
  const int D = std::clamp(W->AnzDurchgaenge, 0, MAX_DURCHGAENGE);
  std::vector<u16> kopf{u"Platz", u"Jug.", u"Teilnehmer", u"Verein", u"Verband"};
  for (int r = 1; r <= D; ++r)
    kopf.push_back(TDataWettbewerbForm::GetDurchgangBezeichner(W, r, false, true));
  kopf.push_back(u"Gesamt");
  if (W->Teilwertung) kopf.push_back(u"Teilw.[%]");
  std::vector<u16> zweite(kopf.size());
  bool geteilt = false;
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    const auto b = kopf[i].find(u' ');
    // Long headings are spread over two rows at their first blank: "Durchgang 12" has 12
    // characters and becomes "Durchgang" above "12". The rest is taken before the first part is
    // cut, or it would be lost.
    if (kopf[i].size() > 11 && b != u16::npos) {
      zweite[i] = kopf[i].substr(b + 1);
      kopf[i] = kopf[i].substr(0, b);
      geteilt = true;
    }
  }

  ExportTitel(Z, HtmlText(W->Name));
  Z.push_back(u" <tr height=27 style='height:20.25pt'>");
  Z.push_back(u"   <td height=27 class=xl30 colspan=12 style='height:20.25pt;mso-ignore:colspan'>");
  const u16 datum = L_CALEND_GetDateString(&W->Datum);
  Z.push_back(u"     " +
              (Optionen.Import ? HtmlText(datum) : HtmlText(W->ByNummer + u" - " + datum)) +
              u"</td>");
  Z.push_back(u"  <td colspan=10 class=xl25 style='mso-ignore:colspan'></td>");
  Z.push_back(u" </tr>");
  Spacer(Z);

  if (Optionen.Statistik) {
    auto statistik = [&Z](const u16& Text) {
      Z.push_back(u" <tr height=15 style='height:11.25pt'>");
      Z.push_back(
          u"  <td height=15 colspan=4 class=xl25 style='height:11.25pt;mso-ignore:colspan'>");
      Z.push_back(Text);
      Z.push_back(u" </td>");
      Z.push_back(u" </tr>");
    };
    const int n = TDataTeilnehmerForm::GetAnzTeilnehmerWertung(W->TeilnehmerRootPtr);
    const int v = TDataWettbewerbForm::CountAnzahlVereine(W);
    const int j = TDataTeilnehmerForm::GetAnzTeilnehmerWertungJugendlich(W->TeilnehmerRootPtr);
    // The ending depends on the number of youths: none leaves the full stop, one and several each
    // get their own wording.
    u16 y = u".";
    if (j == 1) y = u", davon war ein Teilnehmer jugendlich.";
    if (j > 1) y = u", davon waren " + StrInt(j) + u" Teilnehmer jugendlich.";
    statistik(u"     Teilgenommen haben " + StrInt(n) + u" Teilnehmer aus " +
              (v == 1 ? u16(u"einem Verein") : StrInt(v) + u" Vereinen") + y);
    if (W->AnzGewDurchgaenge != W->AnzVorrunden)
      statistik(u"     Es wurden " + StrInt(TCalcWertungForm::AnzahlGewerteteVorrunden(W)) +
                u" von " + StrInt(W->AnzVorrundenGeflogen) + u" " +
                (GetRegelAlgorithmus(W).Teilwettbewerbe ? u"Teilwettbewerben" : u"Vorrunden") +
                u" gewertet.");
    // Blank names are tested after trimming, so a field holding only blanks produces no line.
    const u16 leiter = L_STR_Unblank(CutTeilnNameStr(&W->Wettbewerbsleiter, true));
    if (!leiter.empty()) statistik(u"     Wettbewerbsleiter: " + HtmlText(leiter));
    const u16 orga = L_STR_Unblank(CutTeilnNameStr(&W->Organisationsleiter, true));
    if (!orga.empty()) statistik(u"     Organisationsleiter: " + HtmlText(orga));
    Spacer(Z);
  }

  ExportKopfZeile(Z, kopf, false);
  if (geteilt) ExportKopfZeile(Z, zweite, false);

  std::vector<WertungenDesDurchgangs> wertungen;
  wertungen.reserve(D + 1);
  // Starts at 0 so that the index equals the round number; entry 0 is not used in the rows.
  for (int r = 0; r <= D; ++r)
    wertungen.emplace_back(W, r);

  // Links are set only when the page contains something to jump to, either the round lists or
  // embedded pages.
  const bool verlinken = LinkZuWertung && (Optionen.Wertung || Optionen.Import);
  const int exportIndex = std::clamp(TDataWettbewerbForm::GetExportPunkteIndex(), 0, 1);
  // Tells whether more than one round remains for youth fly-offs: 12 rounds with 8 preliminary and
  // 2 senior fly-off rounds leave 2, which is true; with 3 senior ones 1 is left, which is false.
  const bool jugendFlyOffs = W->AnzDurchgaenge - W->AnzVorrunden - W->AnzSeniorenFlyOff > 1;
  for (const TeilnehmerLinkType& l : W->TeilnehmerPlatzRootPtr) {
    const TeilnehmerType* T = l.TeilnehmerPtr;
    if (!T || T->PlatzNr <= 0) continue;
    int spalte = 0;
    Z.push_back(u" <tr height=15 style='height:11.25pt'>");
    // A place won in the fly-off replaces the one from the preliminary rounds; 0 means there is
    // none. The youth place below follows the same rule and is left blank when both are 0.
    const int platz = T->PlatzNrFlyOff != 0 ? T->PlatzNrFlyOff : T->PlatzNr;
    const TeilnehmerTexte& tt = Texte(W, T);
    Z.push_back(Verbinde({u"  <td height=15 class=xl35 align=right style='height:11.25pt' x:num>"
                          u"<a name=\"",
                          tt.GesamtAnker, u"\">", StrInt(platz), u"</a></td>"}));
    const int jp = T->PlatzNrFlyOffJugend != 0 ? T->PlatzNrFlyOffJugend : T->PlatzNrJugend;
    Z.push_back(Verbinde({u"  <td class=xl25 align=right x:num>", jp != 0 ? StrInt(jp) : u16(u" "),
                          u"&nbsp;&nbsp;</td>"}));
    Z.push_back(Verbinde(
        {u"  <td class=xl36><a name=\"", tt.ErgebnisAnker, u"\">", tt.Name, u"</a></td>"}));
    Z.push_back(Verbinde({u"  <td class=xl25>", tt.Verein, u"</td>"}));
    Z.push_back(Verbinde({u"  <td class=xl25>", tt.Verband, u"</td>"}));
    spalte = 5;
    for (int r = 1; r <= D; ++r) {
      const WertungType* w = wertungen[r].Get(T->EdvNr, false);
      // A round not flown, or only opened, stays empty: no flown zero.
      if (!w || TDurchgangStatusForm::OhneEintrag(*w)) {
        Z.push_back(LeerWertZelle());
        ++spalte;
        continue;
      }
      // Penalties are taken off for display: 950 with 100 penalty points shows 850. An exclamation
      // mark stands before a result that may not be dropped.
      u16 v = Zahl(w->ErgebnisPunkte - w->Strafpunkte);
      if (!w->KannStreicherSein) v = u"!" + v;
      std::u16string_view ziel;
      // ziel only views this string, so it must live until the cell has been written and cannot be
      // declared inside the branch that fills it.
      u16 eingebettet;
      if (verlinken && v != u"0") {
        if (Optionen.Import) {
          eingebettet = EingebettetesZiel(W, r, T);
          ziel = eingebettet;
        } else {
          // Normally the link goes to the pilot's own group in this round. With an active refly,
          // numbered 1 to 3, it goes to the round and group where that refly takes place.
          int zr = r, zg = T->Gruppe[r];
          const int k = TReflyNewRoundForm::TeilnehmerDurchgReflyActive(T, r, -1);
          if (k >= 1 && k <= 3) {
            zr = T->ReflyDurchg[k].ZielDurchg;
            zg = T->ReflyDurchg[k].GruppeNr;
          }
          ziel = GruppenAnker(W, zr, zg);
        }
      }
      Z.push_back(WertZelle(v, ziel));
      ++spalte;
    }
    // Fly-off points are added behind a plus sign and not summed, as in 2850+1000. The small
    // threshold keeps a rounding remainder from showing; youth points are considered only if there
    // are no others.
    u16 gesamt = Zahl(T->Punkte, 4);
    if (T->PunkteEndrunde > 0.001)
      gesamt += u"+" + Zahl(T->PunkteEndrunde, 4);
    else if (jugendFlyOffs && T->PunkteEndrundeJugend > 0.001)
      gesamt += u"+" + Zahl(T->PunkteEndrundeJugend, 4);
    Z.push_back(WertZelle(gesamt));
    ++spalte;
    if (W->Teilwertung) {
      // Always shows two decimals. The link target is the anchor by name, which an overall ranking
      // carries, so it leads somewhere when this page is embedded in one.
      const u16 tw = L_STR_DoubleToStr(T->ExportPunkte[exportIndex], 1, 7, 2, 2);
      Z.push_back(
          WertZelle(tw, Optionen.TwLink ? std::u16string_view(tt.TwZiel) : std::u16string_view()));
      ++spalte;
    }
    // The table may be wider than the ranking because of the round lists; filler cells bring the
    // row to the common width.
    for (; spalte < AnzahlSpalten; ++spalte)
      Z.push_back(LeerZelle());
    ZeilenEnde(Z);
  }
}

void THtmlExportForm::ExportWertung(WettbewerbType* W, HtmlZeilen& Z, bool LinkZuErgebnis,
                                    int DurchgangNr) {
  if (!W) return;
  const WertungsSpalten s = SpaltenDerRegel(W);
  const bool refly = TReflyForm::GetReflyInDurchgang(W, DurchgangNr);
  // The headings are also the key for formatting: the values further down look up their label by
  // position, so headings and cells must keep the same order.
  std::vector<u16> kopf{u"Grp.", u"Jug.", u"Teilnehmer", u"Verein"};
  if (W->RegelPtr) {
    for (int p = 1; p <= s.Punktrichter; ++p)
      for (int j = 1; j <= s.PA; ++j)
        kopf.push_back(ZeitLabel(W->RegelPtr->ParameterPunktr.Bezeichner[j]));
    for (int j = 1; j <= s.DA; ++j)
      kopf.push_back(ZeitLabel(W->RegelPtr->ParameterDurchg.Bezeichner[j]));
  }
  kopf.push_back(u"Rohpunkte");
  kopf.push_back(u"Ergebnis");
  // A refly repeats the value columns once, for a single judge, matching the extra columns counted
  // in MakeSpaltenBreiteWertung.
  if (refly) {
    if (W->RegelPtr) {
      for (int j = 1; j <= s.PA; ++j)
        kopf.push_back(W->RegelPtr->ParameterPunktr.Bezeichner[j]);
      for (int j = 1; j <= s.DA; ++j)
        kopf.push_back(W->RegelPtr->ParameterDurchg.Bezeichner[j]);
    }
    kopf.push_back(u"Rohpunkte");
    kopf.push_back(u"Reflight");
  }

  // Values are shown by their column's heading; upper-cased once per list.
  std::vector<u16> kopfGross;
  kopfGross.reserve(kopf.size());
  for (const u16& k : kopf)
    kopfGross.push_back(L_STR_Upcase(k));

  ExportTitel(Z, u" ");
  Z.push_back(u" <tr height=27 style='height:20.25pt'>");
  Z.push_back(u"  <td height=27 class=xl30 colspan=12 style='height:20.25pt;mso-ignore:colspan'>" +
              HtmlText(TDataWettbewerbForm::GetDurchgangBezeichner(W, DurchgangNr, false, true)) +
              u"</td>");
  Z.push_back(u"  <td colspan=10 class=xl25 style='mso-ignore:colspan'></td>");
  Z.push_back(u" </tr>");
  Spacer(Z);
  ExportKopfZeile(Z, kopf, true);

  DurchgangType* d = TDataDurchgangForm::GetPtr(W->DurchgangRootPtr, DurchgangNr, false);
  // The headings are already written at this point, so a round without data appears as an empty
  // list.
  if (!d) return;
  int vorher = 0;
  for (GruppeType& g : d->GruppeRootPtr) {
    // Refly groups get no rows of their own; their values appear in the extra columns of the
    // pilot's original row.
    if (g.ReflyOrder != 0) continue;
    for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
      TeilnehmerType* T = l.TeilnehmerPtr;
      if (!T || T->EdvNr <= 0) continue;
      // With group starts an entry without a group has not been drawn into one and is left out;
      // without group starts 0 is the normal value and the entry stays.
      if (l.GruppeNr <= 0 && W->Gruppenstart) continue;
      Z.push_back(u" <tr height=15 style='height:11.25pt'>");
      const bool neueGruppe = l.GruppeNr != vorher;
      // Each pass closes the open row and opens another, so the tags stay paired: with 10
      // headings, 10 empty rows separate two groups, and the last row opened takes the cells
      // below.
      if (neueGruppe && vorher != 0)
        for (std::size_t i = 0; i < kopf.size(); ++i) {
          Z.push_back(u" </tr>");
          Z.push_back(u" <tr>");
        }
      vorher = l.GruppeNr;
      const u16 grp = l.GruppeNr != 0 ? StrInt(l.GruppeNr) : u16(u" ");
      // Only the first row of a group carries the anchor, which keeps the name unique as long as a
      // group's pilots stand together in the list.
      if (neueGruppe)
        Z.push_back(
            Verbinde({u"  <td class=xl35 align=right x:num><a name=\"",
                      GruppenAnker(W, DurchgangNr, l.GruppeNr), u"\">", grp, u"</a></td>"}));
      else
        Z.push_back(Verbinde({u"  <td class=xl35 align=right x:num>", grp, u"</td>"}));
      Z.push_back(T->Jugendlich ? u"  <td class=xl25 align=right x:num>j&nbsp;&nbsp;</td>"
                                : u"  <td class=xl25 align=right x:num> </td>");
      const TeilnehmerTexte& tt = Texte(W, T);
      Z.push_back(Verbinde({u"  <td class=xl36>", tt.Name, u"</td>"}));
      Z.push_back(Verbinde({u"  <td class=xl25>", tt.Verein, u"</td>"}));
      int spalte = 4;
      const WertungType* U =
          TSortDataForm::GetWertungInGruppePtr(W, DurchgangNr, l.GruppeNr, T->EdvNr);
      // A record that was merely opened counts as no flight and leaves the row empty, unless the
      // pilot has a refly, whose values would otherwise vanish with it.
      if (U && TDurchgangStatusForm::OhneEintrag(*U) && !ReflyWertung(W, DurchgangNr, T->EdvNr))
        U = nullptr;
      if (U) {
        const WertungType* R = ReflyWertung(W, DurchgangNr, T->EdvNr);
        const std::u16string_view anker =
            LinkZuErgebnis ? std::u16string_view(tt.ErgebnisAnker) : std::u16string_view();
        // Position in the headings, starting after the four fixed columns. It moves on by one with
        // each value, so skipping a cell would format all later ones by the wrong label.
        std::size_t k = 4;
        auto wert = [&](double v) {
          static const u16 kein;
          const u16& label = k < kopfGross.size() ? kopfGross[k] : kein;
          ++k;
          Z.push_back(WertZelle(TDataWettbewerbForm::DispAllWertungGross(W, label, v)));
          ++spalte;
        };
        for (int p = 1; p <= s.Punktrichter; ++p)
          for (int j = 1; j <= s.PA; ++j) {
            // The judges' values lie one behind the other: with 3 values per judge, the first of
            // judge 2 has index 4. Past 16 nothing is read from the record and -1.0 is passed on
            // instead.
            const int idx = (p - 1) * s.PA + j;
            wert(idx <= 16 ? U->WertungPunktr[idx] : -1.0);
          }
        for (int j = 1; j <= s.DA; ++j)
          wert(U->WertungDurchg[j]);
        const u16 ausruf = U->KannStreicherSein ? u16() : u16(u"!");
        // With a refly the original result cell stays blank and the link moves to the refly's
        // result, so a row has one link at most. The pilot who caused the refly has a note here in
        // place of the raw points.
        Z.push_back(WertZelle(
            ausruf + (R && R->ReflyVerursacher ? u16(u"Antrag Reflight") : Zahl(U->RohPunkte, 4))));
        Z.push_back(WertZelle(ausruf + (R ? u16(u" ") : Zahl(U->Punkte - U->Strafpunkte, 4)),
                              R ? std::u16string_view() : anker));
        // The two cells above did not go through wert, so both counters are advanced by hand; k
        // thereby passes the headings for raw points and result.
        spalte += 2;
        k += 2;
        if (R) {
          for (int j = 1; j <= s.PA; ++j)
            wert(R->WertungPunktr[j]);
          for (int j = 1; j <= s.DA; ++j)
            wert(R->WertungDurchg[j]);
          Z.push_back(WertZelle(Zahl(R->RohPunkte, 4)));
          // The penalty is taken from the original record even here: a refly result of 1000 with
          // 100 penalty points shows 900.
          Z.push_back(WertZelle(Zahl(R->ErgebnisPunkte - U->Strafpunkte, 4), anker));
          spalte += 2;
        }
        // An extra cell without a heading, written only if there are penalty points.
        if (U->Strafpunkte != 0) {
          Z.push_back(u"  <td class=xl26 align=right x:num=\"" + StrInt(U->Strafpunkte) + u"\">" +
                      StrInt(U->Strafpunkte) + u" Strafpunkte</td>");
          ++spalte;
        }
      } else {
        for (; spalte < AnzahlSpalten; ++spalte)
          Z.push_back(LeerZelle());
      }
      ZeilenEnde(Z);
    }
  }
}

void THtmlExportForm::ExportFileBytes(HtmlZeilen& Z, std::string_view Bytes) {
  const HtmlZeilen quelle = HtmlSeiteDekodieren(Bytes);
  auto kopf = std::find_if(quelle.begin(), quelle.end(),
                           [](const u16& z) { return Enthaelt(z, HTML_KOPF_MARKE); });
  // Without the start mark nothing is taken over, so a file of another kind adds no rows. The
  // search for the end mark begins after it and cannot find one that stands earlier.
  if (kopf == quelle.end()) return;
  auto fuss = std::find_if(std::next(kopf), quelle.end(),
                           [](const u16& z) { return Enthaelt(z, HTML_FUSS_MARKE); });
  // Without its foot the page's closing tags would land inside our table.
  if (fuss == quelle.end()) return;
  // The page comes from outside: only rows and cells as ours hold them.
  const HtmlZeilen teil = EingebetteteZeilen(HtmlZeilen(std::next(kopf), fuss));
  Z.insert(Z.end(), teil.begin(), teil.end());
}

void THtmlExportForm::ExportFile(HtmlZeilen& Z, const u16& HtmlFileName) {
  int fehler = 0;
  const auto bytes = L_FILE_ReadRegularFile(HtmlFileName, MAX_EINGEBETTETE_SEITE, &fehler);
  if (!bytes) {
    // A page that does not exist yet is passed over silently. Other failures produce a warning,
    // and the export goes on without that page.
    if (fehler == ENOENT) return;
    platform::GetMessages().Warning(
        u"Datenexport in HTML-Datei",
        u"Die Seite \"" + HtmlFileName + u"\" wird nicht eingebunden: " +
            (fehler == EFBIG                        ? u16(u"sie ist größer als 5 MB")
             : fehler == EISDIR || fehler == EINVAL ? u16(u"sie ist keine gewöhnliche Datei")
                                                    : SystemFehlerText(fehler)) +
            u".");
    return;
  }
  ExportFileBytes(Z, *bytes);
}

HtmlZeilen THtmlExportForm::HtmlExportZeilen(WettbewerbType* W, bool Neuberechnen) {
  HtmlZeilen Z;
  if (!W) return Z;
  // Switches the store on for the time of one build and empties it on every way out, an exception
  // included. The stored entries hold pointers into the competition and would otherwise mislead a
  // later build after a change.
  struct Speicher {
    THtmlExportForm& F;
    explicit Speicher(THtmlExportForm& f) : F(f) { F.textSpeicher_ = true; }
    ~Speicher() {
      F.textSpeicher_ = false;
      F.texte_.clear();
      F.gruppenAnker_.clear();
      F.reflyWertungen_.clear();
      F.quellen_.clear();
      F.ersteNamen_.clear();
      F.reflyGelesen_ = false;
    }
  } speicher(*this);
  // About a row per participant in the result list and in each round list,
  // each row of one to two dozen lines.
  const std::size_t listen =
      1 + (Optionen.Wertung
               ? static_cast<std::size_t>(std::clamp(W->AnzDurchgaenge, 0, MAX_DURCHGAENGE))
               : 0);
  // Only a size estimate: 50 pilots and 5 rounds with lists give 4096 + 6 * 50 * 24 = 11296 lines.
  Z.reserve(4096 + listen * W->TeilnehmerRootPtr.size() * 24);
  // Calculation must precede sorting, and sorting the ranking, because ExportErgebnis walks the
  // participants in list order and prints the places it finds there.
  if (Neuberechnen) {
    W->CalcWertung = true;
    TCalcWertungForm::CalcWertung(W);
  }
  ExportKopf(W, Z, LISTENTYP_ERGEBNISLISTE);
  TSortDataForm::SortAll(W);
  ExportErgebnis(W, Z, Optionen.Link);
  if (Optionen.Wertung)
    for (int r = 1; r <= std::min(W->AnzDurchgaenge, MAX_DURCHGAENGE); ++r)
      ExportWertung(W, Z, Optionen.Link, r);
  // Embedded pages are appended in list order inside the same table, each after two empty rows,
  // before ExportFuss closes it.
  if (Optionen.Import)
    for (const u16& datei : Optionen.ImportListe) {
      ExportLineFeed(Z);
      ExportLineFeed(Z);
      ExportFile(Z, datei);
    }
  ExportFuss(Z);
  return Z;
}

bool THtmlExportForm::HtmlExportExec(WettbewerbType* W, u16* Fehler) {
  if (!W) return false;
  const HtmlZeilen Z = HtmlExportZeilen(W);
  // A failed write returns before the competition is touched, so it keeps its old file name and is
  // not marked as modified.
  if (!HtmlSeiteSchreiben(DateiNameStr, Z, Fehler)) return false;
  // Exporting again to the same file changes nothing in the competition and does not mark it as
  // modified.
  if (W->WettbewerbFileNamen[1] != DateiNameStr) {
    W->WettbewerbFileNamen[1] = DateiNameStr;
    TWettbewerbStatusForm::SetWettbewerbModified(W);
    DateiNameStr = TVerzeichnisseForm::SetPath(W, PATHFOR_HTML_ERGEBNIS, DateiNameStr);
  }
  return true;
}

void THtmlExportForm::SetzeStandardOptionen(const WettbewerbType* W) {
  if (!W || !W->RegelPtr) return;
  const HtmlVorgaben& v = GetRegelAlgorithmus(W->RegelPtr->EdvNr).Html;
  // A rule without presets leaves the current options alone. Import and statistics are not part of
  // the presets and stay as they are in either case.
  if (!v.Gesetzt) return;
  Optionen.Wertung = v.Wertung;
  Optionen.Link = v.Link;
  Optionen.TwLink = v.TwLink;
}

void THtmlExportForm::LiesImportListen(const WettbewerbType* W) {
  // Both lists are filled from scratch, so a second call does not double the entries, and without
  // a competition both end up empty.
  Optionen.ImportListe.clear();
  Optionen.WettNamenListe.clear();
  if (!W) return;
  for (int i = 1; i <= MAX_DURCHGAENGE; ++i) {
    const u16& datei = W->WettbewerbImportFileName[i];
    if (datei.empty()) continue;
    std::error_code ec;
    const auto bytes = L_FILE_ReadRegularFile(datei, TLoadWettbewerbForm::MAX_DATEI_GROESSE);
    // An import file that is missing, unreadable or too large is skipped, and the remaining rounds
    // are still searched.
    if (!bytes) continue;
    // The competition file is no HTML; the decoder is used here because it settles the encoding
    // and splits the text into lines.
    for (const u16& zeile : HtmlSeiteDekodieren(*bytes)) {
      if (zeile.starts_with(u"HTML_EXPORT:")) {
        // 12 is the length of "HTML_EXPORT:", as 5 below is that of "NAME:". What follows is cut
        // at the first value of the line.
        u16 rest = zeile.substr(12);
        const u16 pfad =
            TVerzeichnisseForm::ExpandPath(TDataDefForm::SpalteErstenWertAusZeileAb(rest));
        // Only a page is embedded, never another file the imported file names.
        const u16 endung = L_STR_Upcase(L_FILE_GetFileExt(pfad));
        if ((endung == u".HTML" || endung == u".HTM") &&
            std::filesystem::is_regular_file(std::filesystem::path(U16ToUtf8(pfad)), ec))
          Optionen.ImportListe.push_back(pfad);
      } else if (zeile.starts_with(u"NAME:")) {
        u16 rest = zeile.substr(5);
        // Collected independently of the pages: a file whose page was rejected still adds its
        // name, so the two lists cannot be matched by index.
        Optionen.WettNamenListe.push_back(TDataDefForm::SpalteErstenWertAusZeileAb(rest));
      }
    }
  }
  // Import is on exactly when a usable page was found; it also decides which links ExportErgebnis
  // sets.
  Optionen.Import = !Optionen.ImportListe.empty();
}
