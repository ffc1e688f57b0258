#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The per-user settings store.
//
// Values are named integers and texts under keys. A key is a root (KeyHandle)
// followed by "Software/<Manufacturer>/<Program>/<Version>" and the subkeys a
// value name carries in front of the value proper, separated by "\":
// "StammDaten\Count" is the value "Count" in the subkey "StammDaten".
//
// Medium: one UTF-8 text file, <config>/Tessarin/Aviscor/settings.ini
// (<config> = $XDG_CONFIG_HOME or ~/.config), with one section per key and one
// line per value:
//
//   [HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0/StammDaten]
//   Count=12
//   LetzteDatei="/home/pilot/Cup 2026.wtb"
//
// Integers are bare decimals, texts are quoted. Inside quotes \\ \" \n \r \t
// and \uXXXX escape what cannot stand as it is; names escape "/", "=", "[", "]",
// "\"", "#", ";" and control characters as \uXXXX. Key and value names match
// without regard to ASCII letter case and keep the case they were written in.
// Lines the store cannot read are kept as they are and read as absent values.
// Every change rewrites the file atomically (temporary file, fsync, rename),
// unless a batch (L_REGIST_Batch) gathers the changes into one write.
//
// Mirror files: before L_REGIST_SetProgramIdentifiers, values are written to,
// and afterwards missing values are still read from, one small text file per
// value: <mirror base>/<root name>/<key path without ".">/<value name>.txt,
// holding the value as its first line. The mirror base is the store's folder
// unless L_REGIST_SetRegistryPath chose another.

// The predefined roots, in the order of their names (L_REGIST_CnvKeyToStr).
enum KeyHandle : std::uint8_t {
  HKEY_CLASSES_ROOT,
  HKEY_CURRENT_USER,
  HKEY_LOCAL_MACHINE,
  HKEY_USERS,
  HKEY_PERFORMANCE_DATA,
  HKEY_CURRENT_CONFIG,
  HKEY_DYN_DATA,
  HKEY_NONE,
};

struct L_REGIST_ProgramIdentifierType {
  std::u16string ProgramNameStr;
  std::u16string ManufacturerNameStr;
  std::u16string VersionNameStr;
};

// What a read answers for a value that is not stored.
constexpr std::int32_t L_REGIST_ABSENT_INTEGER = 2147483647;

// Copies the three names and sends every later write to the store. Called once
// at program start. A null pointer forgets the names and sends writes back to
// the mirror files (for tests).
void L_REGIST_SetProgramIdentifiers(const L_REGIST_ProgramIdentifierType* ProgramIdentifierPtr);
const L_REGIST_ProgramIdentifierType& L_REGIST_GetProgramIdentifier();
bool L_REGIST_GetAllowRegistryAccess();

// The base folder of the mirror files; empty (the default) means the store's folder.
void L_REGIST_SetRegistryPath(const std::u16string& path);
std::u16string L_REGIST_GetRegistryPath();

// The store's folder and file under the current desktop's config folder.
std::filesystem::path L_REGIST_StoreFolder();
std::filesystem::path L_REGIST_StoreFile();
// The mirror file of a value.
std::u16string L_REGIST_MirrorFileName(const std::u16string& BezeichnerStr, KeyHandle key);

std::int32_t L_REGIST_GetIntegerValue(const std::u16string& BezeichnerStr, KeyHandle key);
void L_REGIST_SetIntegerValue(const std::u16string& BezeichnerStr, KeyHandle key,
                              std::int32_t Value);
std::u16string L_REGIST_GetStringValue(const std::u16string& BezeichnerStr, KeyHandle key);
void L_REGIST_SetStringValue(const std::u16string& BezeichnerStr, KeyHandle key,
                             const std::u16string& ValueStr);
// Removes the value from the store (the mirror is left alone); true when a
// value was removed.
bool L_REGIST_DelValue(const std::u16string& BezeichnerStr, KeyHandle key);

std::u16string L_REGIST_CnvKeyToStr(KeyHandle key);

// Gathers many reads and writes into one pass over the store: while a batch
// is open the store stays in memory, and it is written once, when the
// outermost batch closes (at the latest when it goes out of scope). A batch
// holds the store of one moment: a change another process makes meanwhile is
// overwritten.
class L_REGIST_Batch {
public:
  L_REGIST_Batch();
  ~L_REGIST_Batch();
  L_REGIST_Batch(const L_REGIST_Batch&) = delete;
  L_REGIST_Batch& operator=(const L_REGIST_Batch&) = delete;
  // Closes the batch early; false when writing the store failed.
  bool Close();

private:
  bool closed_ = false;
  bool ok_ = true;
};

// What the store looks like from outside: equal stands mean no value changed
// in between (the file is replaced on every write, so a write by another
// process changes its identity as well).
struct L_REGIST_Stand {
  std::uint64_t Changes = 0;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = -1;
  std::int64_t ModifiedNs = 0;
  bool operator==(const L_REGIST_Stand&) const = default;
};
L_REGIST_Stand L_REGIST_GetStand();

// Associates files ending in FileNameExtentionStr with the program: a
// freedesktop MIME type "application/x-<type>" (<data>/mime/packages/<type>.xml)
// and a desktop entry (<data>/applications/<type>.desktop) that starts
// ProgFileNameStr with the file as its first argument; then refreshes the
// desktop's caches when the tools for it are installed. <data> is
// $XDG_DATA_HOME or ~/.local/share. The type names its own icon
// "application-x-<type>" and a generic document icon; a non-empty
// KopfKennungStr (the text every such file starts with) adds a rule that
// recognises a file by its content, with or without the extension. The user's
// type replaces a system-wide one of the same name, so it says all of that too.
// False when a file cannot be written.
bool L_REGIST_SetDataLink(const std::u16string& FileNameExtentionStr,
                          const std::u16string& DateiTypStr, const std::u16string& DateiTypNameStr,
                          const std::u16string& ProgFileNameStr,
                          const std::u16string& KopfKennungStr = {});
