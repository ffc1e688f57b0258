#pragma once

// Writing files so that a failure never costs the previous good file, and the
// copies kept beside a competition file: the ".bak" copy, the parallel copy on
// a second drive and its numbered history.

#include <string_view>

#include "foundation/l_str.h"
#include "foundation/sicherschreiben.h"

struct WettbewerbType;

// Writes Bytes to a temporary file in the target's folder, flushes it to the
// disk and only then renames it over the target; the target keeps its access
// rights. A symbolic link is followed: the file it points to is replaced in
// its own folder and the link stays. A file without write permission is not
// replaced. Temporary files a crash left behind for this target are removed
// first. On failure the target is untouched and *Fehler (when given) tells
// why in German.
bool DateiSicherSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler = nullptr);

// The same, keeping the target's previous content as its ".bak" beside the
// file the name finally points to. The ".bak" is made whole before the target
// is replaced: as a hard link where the file system allows, else as a flushed
// copy, renamed into place. When it cannot be made the file is written all
// the same; *BakFehler (when given) then says so in German ("die
// Sicherungskopie … konnte nicht angelegt werden: …") and the previous ".bak"
// stays as it was. *BakFehler is left empty otherwise.
bool DateiMitBakSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler, u16* BakFehler);

// The file-level steps of saving a competition: the new content is written
// safely with the ".bak" of the previous file; then the parallel copy (with
// its ".bak" or its numbered history) is written when it is switched on and
// confirmed on this computer, its folder exists and the file there is absent
// or an earlier copy of the same competition (same NAME and NUMMER head
// lines); BackUpSaved says whether that succeeded. True when
// the competition file was written. When it was not, nothing changes and the
// user is told through the platform's messages; a ".bak" or history copy that
// could not be made is told as a warning.
bool WettbewerbDateiSchreiben(WettbewerbType* WettbewerbPtr, const u16& FileName,
                              std::string_view Bytes);

// Whether the competition's parallel copy is confirmed for this file on this
// computer: in this session (the parallel-save dialog's "Ok") or at an earlier
// save of the same file here. A parallel copy that only came with an opened
// file is not: it could name any competition file of the user.
bool ParallelSicherungBestaetigt(const WettbewerbType* WettbewerbPtr, const u16& FileName);

// "<folder><name>.bak" for a file "<folder><name>.<ext>".
u16 BackupDateiName(const u16& FileName);
// The first "<folder><name>_NNNN.wtb" (NNNN from 0000 on) that does not exist.
u16 HistoryDateiName(const u16& FileName);
