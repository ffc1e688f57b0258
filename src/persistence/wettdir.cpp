/*
 * Keeps the recent competition files in one shared instance and mirrors them to the settings
 * store. InitWettDir has to run before NewFileLoaded, which otherwise overwrites the stored first
 * name instead of moving it down.
 */
#include "persistence/wettdir.h"

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"

namespace {

u16 WertName(int i) {
  return u"RecentFile" + Utf8ToU16(std::to_string(i));
}

} // namespace

void TWettDirForm::ReadRegistry() {
  for (int i = 1; i <= ANZ_RECENT_FILES; ++i)
    RecentFiles[i] = L_REGIST_GetStringValue(WertName(i), HKEY_CURRENT_USER);
}

void TWettDirForm::NewFileLoaded(const u16& NewFileName) {
  if (NewFileName.empty()) return;
  // File names on this system tell letter case apart, so the list does too.
  int k = 0;
  for (int i = 1; i <= ANZ_RECENT_FILES && k == 0; ++i)
    if (RecentFiles[i] == NewFileName) k = i;
  if (k != 1) {
    // With A, B, C in the list and C loaded, k is 3: B and A move down one, C goes first, entries
    // 4 and 5 stay. Going from the bottom up, no name is overwritten before it has moved.
    const int bis = k == 0 ? ANZ_RECENT_FILES : k;
    for (int i = bis; i >= 2; --i)
      RecentFiles[i] = RecentFiles[i - 1];
    RecentFiles[1] = NewFileName;
  }
  for (int i = 1; i <= ANZ_RECENT_FILES; ++i)
    if (!RecentFiles[i].empty())
      L_REGIST_SetStringValue(WertName(i), HKEY_CURRENT_USER, RecentFiles[i]);
}

TWettDirForm& WettDirForm() {
  static TWettDirForm instanz;
  return instanz;
}

u16 InitWettDir(const u16& WettbewerbName) {
  TWettDirForm& d = WettDirForm();
  d.WettbewerbName = WettbewerbName;
  d.RecentFiles.fill(u16());
  d.ReadRegistry();
  if (d.WettbewerbName.empty() && L_FILE_Exist(d.RecentFiles[1]))
    d.WettbewerbName = d.RecentFiles[1];
  return d.WettbewerbName;
}
