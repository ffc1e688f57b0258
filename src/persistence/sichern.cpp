/*
 * Turns the user's save requests into calls of DatenWettbewerbSave, which does the writing. The
 * target path and the modified flag live in the competition itself, so the functions here share
 * state through it: Sichern writes to whatever WettbewerbFileNamen[0] holds after normalising it.
 */
#include "persistence/sichern.h"

#include <algorithm>

#include "foundation/l_calend.h"
#include "foundation/l_file.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/savewettbewerb.h"
#include "persistence/verzeichnisse.h"

// Only the name part changes, so spaces in directories survive: "a b/my cup" gives "a
// b/my_cup.wtb". An empty name stays empty instead of becoming ".wtb".
u16 FormatFileName(const u16& FileNameStr) {
  if (FileNameStr.empty()) return u16();
  u16 name = L_FILE_GetFileName(FileNameStr);
  std::replace(name.begin(), name.end(), u' ', u'_');
  return L_FILE_GetFilePath(FileNameStr) + name + u".wtb";
}

bool Sichern(WettbewerbType* WettbewerbPtr, int FormatNr) {
  if (!WettbewerbPtr) return false;
  // Set before writing: success clears the flag, while a failed save leaves the competition marked
  // as unsaved.
  SetWettbewerbModified(WettbewerbPtr);
  u16& datei = WettbewerbPtr->WettbewerbFileNamen[0];
  datei = FormatFileName(datei);
  return SaveWettbewerbForm().DatenWettbewerbSave(WettbewerbPtr, datei, FormatNr);
}

bool SichernUnter(WettbewerbType* WettbewerbPtr, const u16& GewaehlterName, int DateiTyp) {
  if (!WettbewerbPtr || GewaehlterName.empty()) return false;
  const u16 pfad = TVerzeichnisseForm::SetPath(WettbewerbPtr, PATHFOR_WTB, GewaehlterName);
  if (!L_FILE_ExistDir(L_FILE_GetFilePath(pfad))) return false;
  // Maps the chosen file type to a format: 2 gives format 2, 3 gives format 1, anything else
  // format 3.
  const int format = DateiTyp == 2 ? 2 : DateiTyp == 3 ? 1 : 3;
  return Sichern(WettbewerbPtr, format);
}

void ParallelSicherungUebernehmen(WettbewerbType* WettbewerbPtr, const u16& Pfad, bool Parallel,
                                  bool History) {
  if (!WettbewerbPtr) return;
  WettbewerbPtr->WettbewerbParFileName =
      Pfad.empty() ? u16() : L_FILE_GetFilePath(Pfad) + L_FILE_GetFileName(Pfad) + u".wtb";
  WettbewerbPtr->WettbewerbParFileEnbl = Parallel;
  WettbewerbPtr->BackUpHistory = History;
  // Confirmed here by the director: from now on the copy is written.
  WettbewerbPtr->ParallelBestaetigtPfad = Parallel ? WettbewerbPtr->WettbewerbParFileName : u16();
  WettbewerbPtr->ParallelHinweisGegeben = false;
  SetWettbewerbModified(WettbewerbPtr);
}

namespace TSaveAllWettbewerbForm {

// SPEICHERN_RUHE lets the caller go on; a missing Frage or a failed save counts as
// SPEICHERN_ABBRUCH, so unsaved changes are not silently dropped.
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
