#pragma once

// The recently used competition files, most recent first, kept in the settings
// store as "RecentFile1" to "RecentFile5", and the file chosen at start.

#include "foundation/l_str.h"
#include "model/liste.h"

inline constexpr int ANZ_RECENT_FILES = 5;

class TWettDirForm {
public:
  Feld<u16, 1, ANZ_RECENT_FILES> RecentFiles;

  // Reads the five entries from the settings store (empty when absent).
  void ReadRegistry();
  // Puts a file at the front of the list (a file already in it moves up, so
  // no name appears twice; a sixth distinct name pushes the oldest out) and
  // stores the list.
  void NewFileLoaded(const u16& NewFileName);
  // The competition file remembered at start.
  u16 WettDirGetWettbewerbName() const { return WettbewerbName; }

  u16 WettbewerbName;
};

TWettDirForm& WettDirForm();

// At start: remembers the given file, reads the recent files and, when no
// file was given, takes the most recent one that still exists. Returns the
// file to open (empty for none).
u16 InitWettDir(const u16& WettbewerbName);
