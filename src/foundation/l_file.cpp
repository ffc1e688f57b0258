/*
 * Answers questions about paths, tests, creates and deletes files and folders through POSIX calls,
 * and reads whole files into memory. The path functions work on the text of a name alone, except
 * that AbsoluteForm asks for the current folder when the name is relative. A UTF-16 name bound for
 * a system call goes through OsName first, and a refused name counts as a failure. Copying joins
 * both ends: L_FILE_ReadRegularFile loads the whole source before SicherSchreiben touches the
 * target.
 */
#include "foundation/l_file.h"

#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "foundation/platform.h"
#include "foundation/sicherschreiben.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The name as the file system wants it. A name with an embedded NUL would be cut
// short by every system call and so name a different file: it names none.
bool OsName(const std::u16string& name, std::string& out) {
  if (name.empty() || name.find(u'\0') != std::u16string::npos) return false;
  out = U16ToUtf8(name);
  return true;
}

// The absolute form of a path: relative names are taken from the current folder,
// "." and ".." parts are resolved, and a trailing "/" survives.
std::u16string AbsoluteForm(const std::u16string& name) {
  std::u16string path = name;
  // An empty name becomes the current folder plus "/", so path is never empty below and
  // path.back() is valid.
  if (path.empty() || path.front() != u'/') {
    std::error_code ec;
    path = Utf8ToU16(std::filesystem::current_path(ec).string()) + u"/" + path;
  }
  const bool trailing = path.back() == u'/';
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  // The loop takes one part per "/", and empty parts from doubled or trailing separators drop out:
  // "/a/./b/../c/" leaves the parts a and c and gives "/a/c/".
  while (start <= path.size()) {
    std::size_t end = path.find(u'/', start);
    if (end == std::u16string::npos) end = path.size();
    std::u16string part = path.substr(start, end - start);
    if (part == u"..") {
      // ".." above the root has nothing to remove and is ignored, so "/../x" is "/x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  std::u16string result;
  for (const auto& part : parts)
    result += u"/" + part;
  if (result.empty() || trailing) result += u"/";
  return result;
}

std::u16string NamePart(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string TwoDigits(int value) {
  // Negative values show as "00" and larger ones keep their last two digits, so the result is two
  // characters whatever comes in.
  value = value < 0 ? 0 : value % 100;
  return {static_cast<char16_t>(u'0' + value / 10), static_cast<char16_t>(u'0' + value % 10)};
}

} // namespace

bool L_FILE_Exist(const std::u16string& FileName) {
  std::string os;
  if (FileName.find(u'*') != std::u16string::npos || !OsName(FileName, os)) return false;
  struct stat st {};
  // stat follows symbolic links, so a link counts as what it points to and a dangling one as
  // missing.
  return ::stat(os.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool L_FILE_ExistDir(const std::u16string& PathName) {
  std::string os;
  if (!OsName(PathName, os)) return false;
  struct stat st {};
  return ::stat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::u16string L_FILE_GetFileName(const std::u16string& filename) {
  if (filename.empty()) return {};
  // Only the last extension goes: "/a/b.tar.gz" gives "b.tar". A path ending in "/" has an empty
  // name part and gives an empty text.
  std::u16string name = NamePart(AbsoluteForm(filename));
  const std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.erase(dot);
  return name;
}

std::u16string L_FILE_GetFilePath(const std::u16string& filename) {
  if (filename.empty()) return {};
  const std::u16string path = AbsoluteForm(filename);
  // The absolute form contains at least one "/", so rfind finds it. The last part counts as a file
  // name unless "/" follows it: "/a/b" gives "/a/".
  return path.substr(0, path.rfind(u'/') + 1);
}

std::u16string L_FILE_GetFileExt(const std::u16string& filename) {
  // The name part is cut off first so that a dot in a folder name is not taken for an extension:
  // "/a.b/c" has none.
  const std::u16string name = NamePart(filename);
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : name.substr(dot);
}

std::u16string L_FILE_GetPurePath(const std::u16string& PathName) {
  std::u16string path = L_STR_Unblank(PathName);
  if (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

std::u16string L_FILE_GetFullPath(const std::u16string& PathName) {
  std::u16string path = L_STR_Unblank(PathName);
  if (path.empty() || path.back() != u'/') path += u'/';
  return path;
}

bool L_FILE_MakeDirectory(const std::u16string& PathName) {
  const std::u16string path = L_STR_Unblank(PathName);
  bool lastOk = false;
  // prefix grows by one folder per round: "/a//b" tries "/a", then "/a/b". The leading "/" is put
  // in beforehand, so the root itself is never passed to mkdir.
  std::u16string prefix = !path.empty() && path.front() == u'/' ? u"/" : u"";
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find(u'/', start);
    if (end == std::u16string::npos) end = path.size();
    if (end > start) {
      prefix += path.substr(start, end - start);
      std::string os;
      if (!OsName(prefix, os)) return false;
      // A failure on the way does not end the loop; the outcome for the last folder decides. The
      // process's umask still narrows the 0777. errno has to be looked at before L_FILE_ExistDir,
      // whose stat call may change it.
      if (::mkdir(os.c_str(), 0777) == 0) {
        lastOk = true;
      } else {
        // Only a folder counts as "already there"; a file of that name blocks the chain.
        lastOk = errno == EEXIST && L_FILE_ExistDir(prefix);
      }
      prefix += u'/';
    }
    start = end + 1;
  }
  return lastOk;
}

double L_FILE_CopyFile(const std::u16string& Source, const std::u16string& Dest) {
  if (Source == Dest) return 0;
  std::string src;
  std::string dst;
  if (!OsName(Source, src) || !OsName(Dest, dst)) return 0;
  // Two names of one file: there is nothing to copy.
  std::error_code ec;
  if (std::filesystem::equivalent(src, dst, ec)) return 0;
  // The source is read first: a source that cannot be read leaves the target
  // alone, and the target is replaced only through the safe writer.
  const auto bytes = L_FILE_ReadRegularFile(Source, SIZE_MAX);
  if (!bytes || !SicherSchreiben(Dest, *bytes)) return 0;
  return static_cast<double>(bytes->size());
}

void L_FILE_DeleteFile(const std::u16string& filename) {
  std::string os;
  if (OsName(filename, os)) ::unlink(os.c_str());
}

std::u16string L_FILE_GetFileDate(const std::u16string& FileNameStr) {
  std::string os;
  if (!OsName(FileNameStr, os)) return {};
  const auto t = platform::GetClock().FileModified(os);
  if (!t) return {};
  // The century is dropped, so 2026 becomes 26.
  int year = t->Year;
  while (year >= 100)
    year -= 100;
  std::u16string hour = TwoDigits(t->Hour);
  if (hour[0] == u'0') hour[0] = u' ';
  return TwoDigits(t->Day) + u"." + TwoDigits(t->Month) + u"." + TwoDigits(year) + u" " + hour +
         u":" + TwoDigits(t->Minute) + u" " + TwoDigits(t->Second);
}

void L_FILE_SyncDirectory(const std::string& Ordner) {
  // O_DIRECTORY makes open fail for anything that is not a folder.
  const int fd = ::open(Ordner.empty() ? "." : Ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<std::string> L_FILE_ReadRegularFile(const std::u16string& FileName,
                                                  std::size_t MaxBytes, int* Fehler) {
  int fehler = 0;
  // Each way out passes through this helper, which reads fehler at the moment of the call. Set
  // fehler before calling it; on success the caller receives 0.
  auto ergebnis = [&](std::optional<std::string> r) {
    if (Fehler) *Fehler = fehler;
    return r;
  };
  std::string name;
  if (!OsName(FileName, name)) {
    fehler = ENOENT;
    return ergebnis(std::nullopt);
  }
  // Without waiting and without taking a terminal: a pipe or a device under
  // the name must neither block nor do anything.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fehler = errno;
    return ergebnis(std::nullopt);
  }
  // The kind is tested on the open descriptor rather than on the name, so the file tested is the
  // file read. st starts zeroed, so a failed fstat ends up as EINVAL.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    fehler = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return ergebnis(std::nullopt);
  }
  std::string bytes;
  std::vector<char> puffer(65536);
  for (;;) {
    const ssize_t n = ::read(fd, puffer.data(), puffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fehler = errno;
    if (n <= 0) break;
    // The limit is tested before the block is added, so bytes never grows past MaxBytes. A file of
    // exactly MaxBytes passes; with a limit of 100, a block of 101 bytes ends in EFBIG.
    if (bytes.size() + static_cast<std::size_t>(n) > MaxBytes) {
      fehler = EFBIG;
      break;
    }
    bytes.append(puffer.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  // After an error the part already read is discarded, so a caller never takes a truncated file
  // for a whole one.
  if (fehler != 0) return ergebnis(std::nullopt);
  return ergebnis(std::move(bytes));
}
