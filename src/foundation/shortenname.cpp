/*
 * Shortens club and person names for narrow columns in two stages. A club name first has its
 * common words abbreviated from the replacement table, and only then is it measured and cut, so
 * less of it is lost. Person names can go straight to the cutting stage.
 */
#include "foundation/shortenname.h"

const std::array<ReplaceNamePair, 24> ReplaceNameList{{
    {u"Modellflugclub", u"MFC"},
    {u"Modellflugvereinigung", u"MFV"},
    {u"Modellflugverein", u"MFV"},
    {u"Modellfliegerclub", u"MFC"},
    {u"Modellfliegervereinigung", u"MFV"},
    {u"Modellfliegerverein", u"MFV"},
    {u"Modellflugklub", u"MFK"},
    {u"Modellfliegerklub", u"MFK"},
    {u"Modellfluggemeinschaft", u"MFG"},
    {u"Modellfliegergemeinschaft", u"MFG"},
    {u"Luftsport-Verband", u"LV"},
    {u"Luftsportverband", u"LV"},
    {u"Landes-Verband", u"LV"},
    {u"Landesverband", u"LV"},
    {u"Luftsportbund", u"LSB"},
    {u"Luftsportclub", u"LSC"},
    {u"Luftsportvereinigung", u"LSV"},
    {u"Luftsportverein", u"LSV"},
    {u"Luftsportgruppe", u"LSG"},
    {u"Flugsportclub", u"FSC"},
    {u"Flugsportvereinigung", u"FSV"},
    {u"Flugsportverein", u"FSV"},
    {u"Flugsportgruppe", u"FSG"},
    {u"e.V.", u" "},
}};

u16 ShortName(const u16& NameStr) {
  u16 result = NameStr;
  for (const auto& pair : ReplaceNameList) {
    // The table is spelled in mixed case, so a second pass with the upper-cased word catches names
    // typed in capitals.
    const u16 search = pair.Search;
    result = L_STR_SearchAndReplace(result, search, pair.Replace);
    result = L_STR_SearchAndReplace(result, L_STR_Upcase(search), pair.Replace);
  }
  return L_STR_Unblank(result);
}

u16 CutString(const u16& InStr, int Stringlength) {
  u16 text = L_STR_Unblank(InStr);
  if (text.size() > 12) {
    for (char16_t& c : text)
      if (c == u'-' || c == u'_') c = u' ';
    // Split at every blank: neighbouring blanks give empty words, so the
    // spacing of the name survives the join.
    u16 joined;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find(u' ', start);
      u16 word = text.substr(start, end == u16::npos ? u16::npos : end - start);
      // Short words such as "MFC" or "LSV" keep their capitals and stay recognisable as
      // abbreviations.
      if (word.size() > 4) word = L_STR_Downcase(word);
      joined += word;
      if (end == u16::npos) break;
      joined += u' ';
      start = end + 1;
    }
    text = L_STR_Unblank(joined);
  }
  if (Stringlength < 0) Stringlength = 0;
  if (text.size() > static_cast<std::size_t>(Stringlength)) {
    // One place is kept for the dot: with 20, up to 19 characters remain plus ".". Trimming before
    // the dot avoids a blank in front of it.
    const std::size_t keep = Stringlength > 0 ? static_cast<std::size_t>(Stringlength) - 1 : 0;
    text = L_STR_Unblank(text.substr(0, keep)) + u".";
  }
  return text;
}

u16 CutVereinNameStr(const u16& VereinNameStr) {
  return CutString(ShortName(VereinNameStr), 20);
}
