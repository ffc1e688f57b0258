#include "persistence/sichern.h"

#include <algorithm>

#include "foundation/l_calend.h"
#include "foundation/l_file.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/savewettbewerb.h"

u16 FormatFileName(const u16& FileNameStr) {
  if (FileNameStr.empty()) return u16();
  u16 name = L_FILE_GetFileName(FileNameStr);
  std::replace(name.begin(), name.end(), u' ', u'_');
  return L_FILE_GetFilePath(FileNameStr) + name + u".wtb";
}

bool Sichern(WettbewerbType* WettbewerbPtr, int FormatNr) {
  if (!WettbewerbPtr) return false;
  SetWettbewerbModified(WettbewerbPtr);
  u16& datei = WettbewerbPtr->WettbewerbFileNamen[0];
  datei = FormatFileName(datei);
  return SaveWettbewerbForm().DatenWettbewerbSave(WettbewerbPtr, datei, FormatNr);
}

namespace TSaveAllWettbewerbForm {

int SaveAllWettbewerb(WettbewerbType* WettbewerbPtr, const FrageFunktion& Frage) {
  if (!WettbewerbPtr || !WettbewerbPtr->modified) return SPEICHERN_RUHE;
  const int antwort =
      Frage ? Frage(WettbewerbPtr->Name, L_CALEND_GetDateString(&WettbewerbPtr->Datum), 1)
            : SPEICHERN_ABBRUCH;
  if (antwort == SPEICHERN_ABBRUCH) return SPEICHERN_ABBRUCH;
  if (antwort == SPEICHERN_JA || antwort == SPEICHERN_ALLE) {
    if (!SaveWettbewerbForm().DatenWettbewerbSave(
            WettbewerbPtr, WettbewerbPtr->WettbewerbFileNamen[0], WettbewerbPtr->FileFormatNr))
      return SPEICHERN_ABBRUCH;
  }
  return SPEICHERN_RUHE;
}

} // namespace TSaveAllWettbewerbForm
