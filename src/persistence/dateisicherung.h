#pragma once

// Writing files so that a failure never costs the previous good file, and the
// copies kept beside a competition file: the ".bak" copy, the parallel copy on
// a second drive and its numbered history.

#include <functional>
#include <string_view>

#include "foundation/l_str.h"

struct WettbewerbType;

// Writes Bytes to a temporary file in the target's folder, flushes it to the
// disk and only then renames it over the target; the target keeps its access
// rights. On failure the target is untouched, the temporary file removed and
// *Fehler (when given) tells why in German. VorDemErsetzen runs once the new
// content is safely on the disk, just before it replaces the target.
bool DateiSicherSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler = nullptr,
                          const std::function<void()>& VorDemErsetzen = {});

// The file-level steps of saving a competition: the new content is written
// safely; just before it replaces the file, the previous file is copied to its
// ".bak"; then the parallel copy (with its ".bak" or its numbered history) is
// written when it is switched on and its folder exists, and BackUpSaved says
// whether that succeeded. True when the competition file was written. When it
// was not, nothing changes and the user is told through the platform's
// messages.
bool WettbewerbDateiSchreiben(WettbewerbType* WettbewerbPtr, const u16& FileName,
                              std::string_view Bytes);

// "<folder><name>.bak" for a file "<folder><name>.<ext>".
u16 BackupDateiName(const u16& FileName);
// The first "<folder><name>_NNNN.wtb" (NNNN from 0000 on) that does not exist.
u16 HistoryDateiName(const u16& FileName);
