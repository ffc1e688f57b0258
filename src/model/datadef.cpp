/*
 * Turns a name record into one display line and fills a record from typed or stored text. Formats
 * below 3 are cut at blanks, later ones at commas outside quotes, and both paths then share the
 * treatment of "de". SpalteErstenWertAusZeileAb consumes its argument, so calls must follow the
 * order of the fields in the line.
 */
#include "model/datadef.h"

#include "foundation/shortenname.h"

namespace TDataDefForm {

void SetNameDatenDefault(NameType* NamePtr) {
  if (NamePtr) *NamePtr = NameType{};
}

u16 CnvNameTypToNameStr(const NameType* NamePtr, bool NachnameZuerst) {
  if (!NamePtr) return u16();
  const NameType& n = *NamePtr;
  if (NachnameZuerst) return L_STR_Unblank(n.NachnameStr + u' ' + n.VornameStr + u' ' + n.TitelStr);
  return L_STR_Unblank(n.TitelStr + u' ' + n.VornameStr + u' ' + n.NachnameStr);
}

namespace {

// Splits off the first blank-separated word; Rest keeps what follows, trimmed.
u16 NaechstesWort(u16& Rest) {
  const u16 wort = L_STR_GetStrUntilBlank(Rest);
  Rest = L_STR_Unblank(L_STR_GetStrAfterBlank(Rest));
  return wort;
}

} // namespace

void NameDatenParseTitelVorNachname(NameType* NamePtr, const u16& zeile, int FormatNr,
                                    bool FormatTeilnehmer) {
  if (!NamePtr) return;
  NameType& n = *NamePtr;
  if (FormatNr < 3) {
    u16 rest = L_STR_Unblank(zeile);
    const u16 w1 = NaechstesWort(rest);
    const u16 w2 = NaechstesWort(rest);
    const u16 w3 = NaechstesWort(rest);
    if (FormatTeilnehmer) {
      n.NachnameStr = w1;
      n.VornameStr = w2;
      n.TitelStr = w3;
    } else {
      n.TitelStr = w1;
      n.VornameStr = w2;
      n.NachnameStr = w3;
      // Fewer than three words: the last word given is the last name.
      if (n.NachnameStr.empty()) {
        // "Hans Maier" first lands in title and first name; moving both up one place gives last
        // name "Maier", first name "Hans".
        n.NachnameStr = n.VornameStr;
        n.VornameStr = n.TitelStr;
        n.TitelStr.clear();
      }
      // Still empty after a single word: "Maier" has only moved from title to first name and needs
      // this second step.
      if (n.NachnameStr.empty()) {
        n.NachnameStr = n.VornameStr;
        n.VornameStr.clear();
      }
    }
  } else {
    u16 rest = zeile;
    n.NachnameStr = SpalteErstenWertAusZeileAb(rest);
    n.VornameStr = SpalteErstenWertAusZeileAb(rest);
    n.TitelStr = SpalteErstenWertAusZeileAb(rest);
  }
  // The particle "de" belongs to the last name.
  if (L_STR_Upcase(n.NachnameStr) == u"DE") {
    // "de Vries Jan" with FormatTeilnehmer arrives as "de", "Vries", "Jan" and becomes last name
    // "de Vries", first name "Jan".
    n.NachnameStr = n.NachnameStr + u' ' + n.VornameStr;
    n.VornameStr = n.TitelStr;
    n.TitelStr.clear();
  }
}

u16 SpalteErstenWertAusZeileAb(u16& zeile) {
  // The quotes come off last, because until then they keep a comma inside the field from ending
  // it.
  const u16 spalte = L_STR_GetStrUntilKommaOutOfInvertedKomma(zeile);
  zeile = L_STR_GetStrAfterKommaOutOfInvertedKomma(zeile);
  return L_STR_GetStrBetweenInvertedKomma(spalte);
}

u16 SetIntoInvertetKommaIfNewFormat(const u16& Zeile, int FormatNr) {
  // Same limit as the parser's FormatNr < 3, so that quoted text is read back by the branch that
  // removes quotes.
  if (FormatNr > 2) return u'\'' + Zeile + u'\'';
  return Zeile;
}

} // namespace TDataDefForm

u16 CutTeilnNameStr(const NameType* NamePtr, bool NachnameZuerst) {
  return CutString(TDataDefForm::CnvNameTypToNameStr(NamePtr, NachnameZuerst), 22);
}
