#pragma once

#include <cstddef>
#include <optional>
#include <string>

// File names, existence tests, folder chains, block copy and file times.
// Names are full or relative paths ("/" separates folders; a relative path is
// taken relative to the current folder). The root "/" plays the part a drive
// root plays elsewhere: it is never created and never loses its separator.

// The file exists (a folder is no file); false for a name with "*" or when the
// test fails.
bool L_FILE_Exist(const std::u16string& FileName);
// Flushes a folder's entries, so that a file renamed into it survives a power
// cut as well; a folder that cannot be opened is passed over (the file itself
// is already on the disk). An empty name means the working folder.
void L_FILE_SyncDirectory(const std::string& Ordner);
// The folder exists; false when the test fails.
bool L_FILE_ExistDir(const std::u16string& PathName);

// The name without folder and extension, taken from the absolute form of the path.
std::u16string L_FILE_GetFileName(const std::u16string& filename);
// The folder of the absolute form of the path, ending in "/".
std::u16string L_FILE_GetFilePath(const std::u16string& filename);
// The extension with its leading "." (from the last "." of the name part); empty
// when there is none.
std::u16string L_FILE_GetFileExt(const std::u16string& filename);
// Trimmed, one trailing "/" removed unless the text is the root "/".
std::u16string L_FILE_GetPurePath(const std::u16string& PathName);
// Trimmed and ending in "/"; "/" for an empty text.
std::u16string L_FILE_GetFullPath(const std::u16string& PathName);

// Creates every missing folder of the path. True when the last folder was
// created or already exists as a folder.
bool L_FILE_MakeDirectory(const std::u16string& PathName);
// Copies a regular file through the safe writer; the number of bytes copied.
// 0 when the source cannot be read or the target not written (the target is
// then left alone) or when both names denote the same file.
double L_FILE_CopyFile(const std::u16string& Source, const std::u16string& Dest);
// Deletes the file; every error is ignored.
void L_FILE_DeleteFile(const std::u16string& filename);
// The modification time as "DD.MM.YY HH:MM SS" with a blank-padded hour
// ("05.06.26  9:07 03"); empty when it cannot be read.
std::u16string L_FILE_GetFileDate(const std::u16string& FileNameStr);
// The bytes of a regular file of at most MaxBytes. Absent for anything else (a
// folder, a pipe, a device would block or never end), when reading fails or
// the file is larger; *Fehler (when given) receives the errno value, EISDIR
// for a folder, EINVAL for another kind of file, EFBIG when too large.
std::optional<std::string> L_FILE_ReadRegularFile(const std::u16string& FileName,
                                                  std::size_t MaxBytes, int* Fehler = nullptr);
