/*
 * Rebuilds the lines of an HTML page as bare table rows that can be put into another page.
 * EingebetteteZeilen joins the lines, lets Umbau walk once through the text and splits the result
 * into lines again. Umbau writes tags anew instead of copying them: rows, cells, line breaks and a
 * few formatting elements pass, with the attributes that Erlaubt accepts, and open elements are
 * closed. Text is decoded by Entschluesseln first and then escaped by Escapen; in the other order
 * references would be escaped twice.
 */
#include "output/seiteneinbettung.h"

#include <algorithm>
#include <string_view>

namespace {

using u16 = std::u16string;
using Sicht = std::u16string_view;

// Longest attribute value kept; ours are short, a long one is no value of ours.
constexpr std::size_t MAX_WERT = 2000;

// Changes ASCII letters only, which is enough for the element and attribute names compared here
// and does not depend on a locale.
char16_t Klein(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

u16 KleinText(Sicht s) {
  u16 r(s);
  for (char16_t& c : r)
    c = Klein(c);
  return r;
}

bool Leerraum(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The colon belongs to names because of attributes such as x:num.
bool NameZeichen(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u':' || c == u'-' || c == u'_';
}

// True if s consists only of characters in erlaubt and, with Buchstaben set, ASCII letters and
// digits. An empty text passes, so a caller that needs a value must test for that itself.
bool NurAus(Sicht s, Sicht erlaubt, bool Buchstaben) {
  for (char16_t c : s) {
    const bool b = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (!(Buchstaben && b) && erlaubt.find(c) == Sicht::npos) return false;
  }
  return true;
}

// Zero, surrogates and numbers beyond Unicode become the replacement character U+FFFD. Values from
// 0x10000 need two units: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
void ZeichenAnhaengen(u16& r, char32_t c) {
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x10000) {
    r += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    r += static_cast<char16_t>(0xD800 + (c >> 10));
    r += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// Character references as a browser reads them; an unknown one stays text.
u16 Entschluesseln(Sicht s) {
  // The comparison is case-sensitive, because auml and Auml are different letters.
  static constexpr std::pair<Sicht, char16_t> namen[] = {
      {u"nbsp", 0xA0},  {u"amp", u'&'},  {u"lt", u'<'},    {u"gt", u'>'},     {u"quot", u'"'},
      {u"apos", u'\''}, {u"auml", 0xE4}, {u"ouml", 0xF6},  {u"uuml", 0xFC},   {u"Auml", 0xC4},
      {u"Ouml", 0xD6},  {u"Uuml", 0xDC}, {u"szlig", 0xDF}, {u"eacute", 0xE9}, {u"euro", 0x20AC}};
  u16 r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != u'&') {
      r += s[i++];
      continue;
    }
    // The semicolon is looked for only in the next 12 characters. An ampersand in ordinary text
    // thus stays text and does not join up with a semicolon far behind it.
    const std::size_t naechstes = s.substr(i + 1, 12).find(u';');
    const std::size_t ende = naechstes == Sicht::npos ? Sicht::npos : i + 1 + naechstes;
    if (ende == Sicht::npos) {
      r += s[i++];
      continue;
    }
    const Sicht name = s.substr(i + 1, ende - i - 1);
    bool gefunden = false;
    if (name.size() >= 2 && name[0] == u'#') {
      const bool hex = name[1] == u'x' || name[1] == u'X';
      char32_t wert = 0;
      // Demands at least one digit after "#" or "#x"; "&#x;" therefore stays text.
      bool gueltig = name.size() > (hex ? 2u : 1u);
      for (std::size_t k = hex ? 2 : 1; k < name.size() && gueltig; ++k) {
        const char16_t c = name[k];
        int ziffer = -1;
        if (c >= u'0' && c <= u'9')
          ziffer = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
          ziffer = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
          ziffer = c - u'A' + 10;
        gueltig = ziffer >= 0;
        // The cap just above the last Unicode value keeps a long row of digits from overflowing
        // and coming round to some valid character. For a character that is no digit the sum is
        // meaningless, but gueltig is false by then and it is not used.
        wert = std::min<char32_t>(wert * (hex ? 16 : 10) + static_cast<char32_t>(ziffer), 0x110000);
      }
      if (gueltig) {
        ZeichenAnhaengen(r, wert);
        gefunden = true;
      }
    } else {
      for (const auto& [n, c] : namen)
        if (n == name) {
          r += c;
          gefunden = true;
          break;
        }
    }
    if (gefunden) {
      i = ende + 1;
    } else {
      // Only the ampersand is taken over; the characters after it are read as ordinary text. The
      // result is not decoded a second time, so "&amp;lt;" yields the text "&lt;" and not a "<".
      r += s[i++];
    }
  }
  return r;
}

// Attribut chooses between attribute value and running text. In a value, line breaks and tabs
// become blanks, so that a tag is not torn apart when the result is split into lines; in text they
// stay.
void Escapen(u16& r, Sicht s, bool Attribut) {
  for (char16_t c : s) {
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
    case 0xA0:
      r += u"&nbsp;";
      break;
    case u'"':
      r += Attribut ? u"&quot;" : u"\"";
      break;
    case u'\r':
    case u'\n':
    case u'\t':
      r += Attribut ? u' ' : c;
      break;
    default:
      // Other control characters have no business in a page.
      if (c >= 0x20 || c == u'\n') r += c;
      break;
    }
  }
}

struct Attribut {
  u16 Name; // lower case
  u16 Wert; // decoded
  bool MitWert = false;
};

// A link is kept only to an anchor, in this page or a page beside it; a
// scheme ("javascript:", "http:") or another host is no link of ours.
bool EigenerLink(const u16& Wert) {
  // The test runs on a copy without blanks and control characters, because browsers ignore tabs
  // and line breaks inside an address and a scheme could otherwise be hidden behind them.
  u16 ohne;
  for (char16_t c : Wert)
    if (c > 0x20 && c != 0x7F) ohne += c;
  if (ohne.empty() || ohne.starts_with(u"//") || ohne.find(u'\\') != u16::npos) return false;
  const std::size_t raute = ohne.find(u'#');
  // Only the part before "#" must be free of colons: "#a:b" passes, "http:" does not. Without a
  // "#" the whole value is tested.
  const Sicht vor = Sicht(ohne).substr(0, raute);
  return vor.find(u':') == Sicht::npos;
}

// Whether our own pages put this attribute on this element, with a value of
// the kind they write.
bool Erlaubt(const u16& Element, const Attribut& a) {
  // Anything not named here is refused by the last line, event attributes such as onclick among
  // them. The value was already decoded while reading, so the tests see what a browser would see.
  const u16& n = a.Name;
  const Sicht w = a.Wert;
  if (w.size() > MAX_WERT) return false;
  const bool zelle = Element == u"td" || Element == u"th";
  if (n == u"href") return Element == u"a" && a.MitWert && EigenerLink(a.Wert);
  if (n == u"name" || n == u"id") return (Element == u"a" || n == u"id") && a.MitWert;
  // Font sizes are allowed on font only, the other measures on cells and rows. "50%" and "+1"
  // pass, an empty value does not.
  if (n == u"height" || n == u"width" || n == u"colspan" || n == u"rowspan" || n == u"size")
    return a.MitWert && !w.empty() && NurAus(w, u"0123456789+-.%", false) &&
           (n != u"size" || Element == u"font") && (zelle || Element == u"tr" || n == u"size");
  if (n == u"class") return a.MitWert && NurAus(w, u" _-", true);
  if (n == u"align" || n == u"valign") return a.MitWert && NurAus(w, u"", true);
  if (n == u"color") return Element == u"font" && a.MitWert && NurAus(w, u"#", true);
  // No parentheses, quotes or backslashes: no url(), expression() or escapes.
  if (n == u"style") return a.MitWert && NurAus(w, u" .:;%#,_-\t\r\n", true);
  // The attribute may stand alone or carry a number; on elements other than td and th it is
  // dropped.
  if (n == u"x:num") return zelle && (!a.MitWert || NurAus(w, u"0123456789.,eE+- ", false));
  if (n == u"x:str" || n == u"nowrap") return zelle && !a.MitWert;
  return false;
}

// Tells whether a value may stand without quotation marks. It excludes the empty value, which
// would leave a bare equals sign.
bool EinfacherWert(Sicht w) {
  return !w.empty() && NurAus(w, u"_.%#+-", true);
}

void AttributAnhaengen(u16& r, const Attribut& a) {
  r += u' ';
  r += a.Name;
  if (!a.MitWert) return;
  r += u'=';
  // Anchors and links stand in quotes, as our pages write them.
  const bool anker = a.Name == u"href" || a.Name == u"name" || a.Name == u"id";
  // So width=50% is written bare, while a style with its colon and a number with a comma get
  // quotation marks.
  if (!anker && EinfacherWert(a.Wert)) {
    r += a.Wert;
    return;
  }
  r += u'"';
  Escapen(r, a.Wert, true);
  r += u'"';
}

// Elements whose content is no text of the page: skipped with it.
bool InhaltVerwerfen(const u16& n) {
  static constexpr Sicht namen[] = {u"script", u"style",     u"iframe",   u"object",   u"embed",
                                    u"svg",    u"math",      u"template", u"noscript", u"textarea",
                                    u"title",  u"xmp",       u"noembed",  u"noframes", u"select",
                                    u"head",   u"plaintext", u"applet",   u"frameset", u"audio",
                                    u"video",  u"canvas"};
  return std::find(std::begin(namen), std::end(namen), Sicht(n)) != std::end(namen);
}

// These elements are kept only inside a cell. Umbau remembers the open ones, so an element without
// an end tag must not be added to the list.
bool Formatierung(const u16& n) {
  static constexpr Sicht namen[] = {u"a",    u"b",      u"i",  u"u",   u"font",
                                    u"span", u"strong", u"em", u"sup", u"sub"};
  return std::find(std::begin(namen), std::end(namen), Sicht(n)) != std::end(namen);
}

// Reads from t_ at position i_ and appends to r_. A cell is open only while a row is open, and
// offen_ has entries only while a cell is open; Element and the two closing methods keep this so.
class Umbau {
public:
  explicit Umbau(Sicht Text) : t_(Text) {}

  // For a single call, since it moves the result out. Text and Markierung each advance i_, so the
  // loop ends. The closing calls at the end complete a page that breaks off within a cell, cell
  // before row.
  u16 Ergebnis() {
    while (i_ < t_.size()) {
      if (t_[i_] == u'<')
        Markierung();
      else
        Text();
    }
    ZelleSchliessen();
    ZeileSchliessen();
    return std::move(r_);
  }

private:
  void Text() {
    // Without another "<" find returns its largest value, and the minimum turns that into the end
    // of the text.
    const std::size_t ende = std::min(t_.find(u'<', i_), t_.size());
    const Sicht stueck = t_.substr(i_, ende - i_);
    i_ = ende;
    if (inZelle_) {
      Escapen(r_, Entschluesseln(stueck), false);
    } else {
      // Between rows only the layout of the lines survives.
      for (char16_t c : stueck)
        if (c == u'\n' || c == u' ' || c == u'\t') r_ += c;
    }
  }

  // Everything up to the end of the tag or comment that starts at i_.
  void Markierung() {
    const Sicht rest = t_.substr(i_);
    if (rest.starts_with(u"<!--")) {
      // A comment that is not closed takes the rest of the page with it. The search starts behind
      // the opening mark so that its own dashes do not count as the end.
      const std::size_t ende = t_.find(u"-->", i_ + 4);
      i_ = ende == Sicht::npos ? t_.size() : ende + 3;
      return;
    }
    if (rest.starts_with(u"<!") || rest.starts_with(u"<?")) {
      const std::size_t ende = t_.find(u'>', i_ + 2);
      i_ = ende == Sicht::npos ? t_.size() : ende + 1;
      return;
    }
    std::size_t k = i_ + 1;
    const bool schliessend = k < t_.size() && t_[k] == u'/';
    if (schliessend) ++k;
    const std::size_t nameAnfang = k;
    while (k < t_.size() && NameZeichen(t_[k]))
      ++k;
    // A tag name must begin with a letter. In "a < 3" only the "<" is consumed and written as a
    // reference, and the rest is read on as text.
    if (k == nameAnfang || !((t_[nameAnfang] >= u'a' && t_[nameAnfang] <= u'z') ||
                             (t_[nameAnfang] >= u'A' && t_[nameAnfang] <= u'Z'))) {
      // A lone "<" is text.
      if (inZelle_) r_ += u"&lt;";
      ++i_;
      return;
    }
    const u16 name = KleinText(t_.substr(nameAnfang, k - nameAnfang));
    std::vector<Attribut> attribute;
    if (!AttributeLesen(k, attribute)) {
      // A tag that never ends takes the rest with it, as in a browser.
      i_ = t_.size();
      return;
    }
    i_ = k;
    // Only the start tag triggers the skipping. A stray end tag of such an element goes on to
    // Element, which ignores it.
    if (!schliessend && InhaltVerwerfen(name)) {
      Ueberspringen(name);
      return;
    }
    Element(name, schliessend, attribute);
  }

  // Reads the attributes from k to the closing ">" (k then behind it).
  bool AttributeLesen(std::size_t& k, std::vector<Attribut>& attribute) {
    // Returns false if the text ends before the closing ">", also within a quoted value. The
    // caller then discards the tag and everything after it.
    for (;;) {
      while (k < t_.size() && (Leerraum(t_[k]) || t_[k] == u'/'))
        ++k;
      if (k >= t_.size()) return false;
      if (t_[k] == u'>') {
        ++k;
        return true;
      }
      const std::size_t anfang = k;
      while (k < t_.size() && !Leerraum(t_[k]) && t_[k] != u'>' && t_[k] != u'=' && t_[k] != u'/')
        ++k;
      if (k == anfang) ++k; // a stray "=": passed over
      Attribut a;
      a.Name = KleinText(t_.substr(anfang, k - anfang));
      // Looks ahead with a second position, since blanks may stand before the "=". If none
      // follows, k stays where it was: in "nowrap align=left" the first attribute ends up without
      // a value and the second is read in the next round.
      std::size_t m = k;
      while (m < t_.size() && Leerraum(t_[m]))
        ++m;
      if (m < t_.size() && t_[m] == u'=') {
        ++m;
        while (m < t_.size() && Leerraum(t_[m]))
          ++m;
        if (m >= t_.size()) return false;
        std::size_t wertAnfang = m, wertEnde;
        if (t_[m] == u'"' || t_[m] == u'\'') {
          const std::size_t zu = t_.find(t_[m], m + 1);
          if (zu == Sicht::npos) return false;
          wertAnfang = m + 1;
          wertEnde = zu;
          k = zu + 1;
        } else {
          // A value without quotation marks ends at a blank or ">". A slash is part of it, unlike
          // between attributes.
          while (m < t_.size() && !Leerraum(t_[m]) && t_[m] != u'>')
            ++m;
          wertEnde = m;
          k = m;
        }
        a.MitWert = true;
        // Decoding here, before Erlaubt looks at the value, means that a colon written as a
        // reference is recognised too.
        a.Wert = Entschluesseln(t_.substr(wertAnfang, wertEnde - wertAnfang));
      }
      if (!a.Name.empty()) attribute.push_back(std::move(a));
    }
  }

  // Continues behind the matching end tag, or at the end of the text if there is none. Tags in
  // between are not interpreted.
  void Ueberspringen(const u16& name) {
    const u16 ende = u"</" + name;
    while (i_ < t_.size()) {
      const std::size_t p = t_.find(u"</", i_);
      if (p == Sicht::npos) break;
      // The character after the name must not continue it, so that "</styles>" does not end a
      // style element. Upper and lower case count as equal.
      if (KleinText(t_.substr(p, ende.size())) == ende &&
          (p + ende.size() >= t_.size() || !NameZeichen(t_[p + ende.size()]))) {
        const std::size_t zu = t_.find(u'>', p);
        i_ = zu == Sicht::npos ? t_.size() : zu + 1;
        return;
      }
      i_ = p + 2;
    }
    i_ = t_.size();
  }

  // Attributes that are refused vanish without a trace while the element itself stays. The name
  // comes from the fixed set that Element passes on.
  void Oeffnen(const u16& name, const std::vector<Attribut>& attribute) {
    r_ += u'<';
    r_ += name;
    for (const Attribut& a : attribute)
      if (Erlaubt(name, a)) AttributAnhaengen(r_, a);
    r_ += u'>';
  }

  // Closes the formatting elements from the innermost outwards and then the cell, with the name it
  // was opened with. Does nothing if no cell is open, so callers need not check.
  void ZelleSchliessen() {
    if (!inZelle_) return;
    while (!offen_.empty()) {
      r_ += u"</" + offen_.back() + u">";
      offen_.pop_back();
    }
    r_ += u"</" + zelle_ + u">";
    inZelle_ = false;
  }

  void ZeileSchliessen() {
    if (!inZeile_) return;
    r_ += u"</tr>";
    inZeile_ = false;
  }

  // End tags for rows and cells are often left out in HTML. A new row therefore closes the open
  // cell and row first, and a new cell closes the one before it.
  void Element(const u16& name, bool schliessend, const std::vector<Attribut>& attribute) {
    if (name == u"tr") {
      ZelleSchliessen();
      ZeileSchliessen();
      if (schliessend) return;
      Oeffnen(name, attribute);
      inZeile_ = true;
    } else if (name == u"td" || name == u"th") {
      ZelleSchliessen();
      if (schliessend) return;
      // A cell outside a row gets a row of its own, as a bare cell would have no valid place in a
      // table.
      if (!inZeile_) {
        r_ += u"<tr>";
        inZeile_ = true;
      }
      Oeffnen(name, attribute);
      inZelle_ = true;
      zelle_ = name;
    } else if (name == u"br") {
      if (inZelle_) r_ += u"<br>";
    } else if (Formatierung(name) && inZelle_) {
      if (!schliessend) {
        Oeffnen(name, attribute);
        offen_.push_back(name);
        return;
      }
      // Searches from the innermost element outwards. An end tag without a matching start tag in
      // this cell is dropped.
      const auto p = std::find(offen_.rbegin(), offen_.rend(), name);
      if (p == offen_.rend()) return;
      // Elements opened inside are closed along with it. With a, b and font open, "</b>" gives bis
      // = 1, so font and b are closed and a stays open. A "</font>" after that finds nothing and
      // is ignored.
      const std::size_t bis = static_cast<std::size_t>(offen_.rend() - p) - 1;
      while (offen_.size() > bis) {
        r_ += u"</" + offen_.back() + u">";
        offen_.pop_back();
      }
    }
    // Every other element is dropped; its text stays where it stands.
  }

  // Only a view: the text must exist until Ergebnis has returned.
  Sicht t_;
  std::size_t i_ = 0;
  u16 r_;
  bool inZeile_ = false;
  bool inZelle_ = false;
  u16 zelle_;
  std::vector<u16> offen_;
};

} // namespace

// Joining the lines first lets a tag or comment that runs over several lines be read in one piece.
// Breaks inside them vanish, so the result can have fewer lines than the input.
std::vector<std::u16string> EingebetteteZeilen(const std::vector<std::u16string>& Zeilen) {
  u16 text;
  std::size_t laenge = 0;
  for (const u16& z : Zeilen)
    laenge += z.size() + 1;
  text.reserve(laenge);
  for (std::size_t i = 0; i < Zeilen.size(); ++i) {
    if (i > 0) text += u'\n';
    text += Zeilen[i];
  }
  const u16 neu = Umbau(text).Ergebnis();
  std::vector<u16> r;
  std::size_t start = 0;
  // The comparison includes the end position, so an empty result or a trailing line break yields
  // one last empty line, which the loop below removes again. Empty lines further up are kept.
  while (start <= neu.size()) {
    std::size_t ende = neu.find(u'\n', start);
    if (ende == u16::npos) ende = neu.size();
    r.push_back(neu.substr(start, ende - start));
    start = ende + 1;
  }
  // A line of nothing but the blanks between tags is none of the page's.
  while (!r.empty() && std::all_of(r.back().begin(), r.back().end(), Leerraum))
    r.pop_back();
  return r;
}
