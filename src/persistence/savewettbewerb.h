#pragma once

// Writing a competition file: the header, the competition's key lines, and
// the participant, team, score and result lines after them.

#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;

class TSaveWettbewerbForm {
public:
  // Writes the competition in format FormatNr (1 to 3) to FileName with the
  // ".bak" copy and the parallel copy. On success FileFormatNr becomes
  // FormatNr and modified is cleared; on failure the previous file, the
  // competition and its flags stay as they were and the user is told why.
  bool DatenWettbewerbSave(WettbewerbType* WettbewerbPtr, const u16& FileName, int FormatNr);

  // Every line of the file for the competition in that format.
  std::vector<u16> WettbewerbZeilen(WettbewerbType* WettbewerbPtr, int FormatNr);

  // The next key line: "-" for a line left out, empty after the last one.
  u16 GetNextWettbewerbsDaten(const WettbewerbType* WettbewerbPtr, int FormatNr);
  // Key line Index (1 first) as the iterator gives it.
  static u16 WettbewerbsZeile(const WettbewerbType* WettbewerbPtr, int FormatNr, int Index);

  int WettbewerbsIndex = 0;
};

TSaveWettbewerbForm& SaveWettbewerbForm();
