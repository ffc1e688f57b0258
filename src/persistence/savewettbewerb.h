#pragma once

// Writing a competition file: the header, the competition's key lines, and
// the participant, team, score and result lines after them.

#include <string>
#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;

class TSaveWettbewerbForm {
public:
  // Recalculates the competition and writes it in format FormatNr (1 to 3)
  // to FileName with the ".bak" copy and the parallel copy. On success FileFormatNr becomes
  // FormatNr and modified is cleared; on failure the previous file, the
  // competition and its flags stay as they were and the user is told why.
  bool DatenWettbewerbSave(WettbewerbType* WettbewerbPtr, const u16& FileName, int FormatNr);

  // The bytes of the file for the competition in that format, with every
  // point and place recalculated first. Whatever writes a competition file
  // writes these.
  std::string WettbewerbDateiInhalt(WettbewerbType* WettbewerbPtr, int FormatNr);

  // Every line of the file for the competition in that format, with the
  // results as they stand.
  std::vector<u16> WettbewerbZeilen(WettbewerbType* WettbewerbPtr, int FormatNr);

  // The next key line: "-" for a line left out, empty after the last one.
  u16 GetNextWettbewerbsDaten(const WettbewerbType* WettbewerbPtr, int FormatNr);
  // Key line Index (1 first) as the iterator gives it.
  static u16 WettbewerbsZeile(const WettbewerbType* WettbewerbPtr, int FormatNr, int Index);

  int WettbewerbsIndex = 0;
};

TSaveWettbewerbForm& SaveWettbewerbForm();
