/*
 * Keeps integer and text settings under registry-style keys in one text file, with a small mirror
 * file per value as a second place. A getter or setter turns its name into a ValueAddress and
 * looks up section and value in a parsed Store; a change outside a batch renders the whole Store
 * back to disk. RegistState holds identifiers, batch and read cache without locking, so calls must
 * not overlap between threads. L_REGIST_SetProgramIdentifiers comes first: without it, setters
 * write mirror files only. L_REGIST_SetDataLink stands apart and registers a file type with the
 * desktop.
 */
#include "foundation/l_regist.h"

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_str.h"
#include "foundation/platform.h"
#include "foundation/sicherschreiben.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

extern char** environ;

namespace {

// ---------------------------------------------------------------------------
// Module state

struct Store;

// The parsed store has one owner at a time: ReadCache between batches, BatchStore while one is
// open. L_REGIST_Batch moves it from one to the other and back, so no second copy exists that
// could go stale.
struct RegistState {
  L_REGIST_ProgramIdentifierType ProgramIdentifier;
  bool AllowRegistryAccess = false;
  std::u16string RegistryPath;
  // An open batch keeps the store in memory; written once when it closes.
  int BatchDepth = 0;
  std::unique_ptr<Store> BatchStore;
  std::optional<std::string> BatchBytes; // what the file held when the batch began
  bool BatchUnreadable = false;          // the store did not fit into memory
  bool BatchDirty = false;
  // Counts the changes this process made, so a reader notices them even
  // when they went to mirror files or the file time did not move.
  std::uint64_t Changes = 0;
  // The store as last read, for reads while the file stays the same: the
  // window's start reads hundreds of values, and parsing a store of many
  // keys for each took seconds.
  std::unique_ptr<Store> ReadCache;
  // The exact bytes ReadCache was parsed from. An absent value beside a filled ReadCache means
  // that no file could be read, which is itself a state worth caching.
  std::optional<std::string> ReadCacheBytes;
};

RegistState& State();

// ---------------------------------------------------------------------------
// Files

// Through the program's one safe writer: the old file stays until the new
// one is complete on the disk.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes, mode_t mode) {
  SicherSchreibArt art;
  art.NeueRechte = mode;
  return SicherSchreiben(Utf8ToU16(file.string()), bytes, nullptr, art);
}

// The content of a regular file; absent for anything else.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file) {
  return L_FILE_ReadRegularFile(Utf8ToU16(file.string()), SIZE_MAX);
}

// A NUL would end the path early in a system call, so it is replaced before the conversion.
std::filesystem::path OsPath(const std::u16string& text) {
  std::u16string safe = text;
  for (auto& c : safe)
    if (c == u'\0') c = u'_';
  return std::filesystem::path(U16ToUtf8(safe));
}

// ---------------------------------------------------------------------------
// Escaping of names and texts in the store file

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string Escape(const std::u16string& text, bool name) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A complete surrogate pair is an ordinary character and passes through. A lone half is
    // escaped further down, because the conversion to UTF-8 would replace it with U+FFFD and lose
    // it.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += c;
      out += text[++i];
      continue;
    }
    switch (c) {
    case u'\\':
      out += u"\\\\";
      continue;
    case u'"':
      out += u"\\\"";
      continue;
    case u'\n':
      out += u"\\n";
      continue;
    case u'\r':
      out += u"\\r";
      continue;
    case u'\t':
      out += u"\\t";
      continue;
    default:
      break;
    }
    const bool special =
        name && std::u16string_view(u"/=[]#;").find(c) != std::u16string_view::npos;
    if (special || c < 0x20 || c == 0x7F || c == 0xFEFF || IsHighSurrogate(c) ||
        IsLowSurrogate(c)) {
      out += u"\\u";
      // Four hex digits, highest first: 0x1F becomes "001F". Unescape counts on exactly four.
      for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(c >> shift) & 0xF];
      continue;
    }
    out += c;
  }
  return out;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Reverses Escape. An unknown, cut-off or non-hex escape yields nothing, and the parser then keeps
// the line as raw bytes instead of guessing its meaning.
std::optional<std::u16string> Unescape(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
    case u'\\':
      out += u'\\';
      break;
    case u'"':
      out += u'"';
      break;
    case u'n':
      out += u'\n';
      break;
    case u'r':
      out += u'\r';
      break;
    case u't':
      out += u'\t';
      break;
    case u'u': {
      // i stands on the "u", so the four digits are at i + 1 to i + 4 and the last of them must
      // still be inside the text.
      if (i + 4 >= text.size()) return std::nullopt;
      int value = 0;
      for (int k = 1; k <= 4; ++k) {
        const int h = HexValue(text[i + k]);
        if (h < 0) return std::nullopt;
        value = value * 16 + h;
      }
      out += static_cast<char16_t>(value);
      i += 4;
      break;
    }
    default:
      return std::nullopt;
    }
  }
  return out;
}

// Accepts an optional "-" and decimal digits, nothing else: no blanks, no "+", no empty text.
std::optional<std::int32_t> ParseInteger(std::u16string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (negative) ++i;
  if (i >= text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
    // Testing after each digit keeps the 64-bit value from overflowing on long input. The bound is
    // one above the largest int32 so that -2147483648 gets through; the same digits without a sign
    // are turned down after the loop.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Only A to Z are folded. Names that differ in the case of an umlaut are therefore different
// names.
char16_t FoldAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

// Must treat names as equal exactly when FoldedName gives the same text, because FindValue uses
// this comparison in short sections and the folded index in long ones.
bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// ---------------------------------------------------------------------------
// The store file in memory. Lines it cannot read stay as raw bytes and are
// written back unchanged, so a hand edit gone wrong loses nothing.

struct Entry {
  // The line as read, used only while isValue is false. A value is written from its fields
  // instead: name, then integer or text depending on isInt.
  std::string raw;
  bool isValue = false;
  std::u16string name;
  bool isInt = false;
  std::int32_t integer = 0;
  std::u16string text;
};

std::u16string FoldedName(const std::u16string& name) {
  std::u16string folded = name;
  for (auto& c : folded)
    c = FoldAscii(c);
  return folded;
}

// One [key] with the lines below it, in file order. A valid section is known by path; one whose
// header could not be read keeps it in rawHeader, and its lines are never parsed as values.
struct Section {
  bool valid = false;
  std::vector<std::u16string> path;
  std::string rawHeader;
  std::vector<Entry> entries;
  // Value name (folded) -> position in entries, built on the first lookup in a
  // long section: the pilot register keeps thousands of values in one key.
  mutable std::unordered_map<std::u16string, std::size_t> index;
  mutable bool indexed = false;

  // The index entry is made before the push, while entries.size() is still the position the new
  // entry will get. Raw lines have no name and stay out of the index.
  void Append(Entry e) {
    if (indexed && e.isValue) index.emplace(FoldedName(e.name), entries.size());
    entries.push_back(std::move(e));
  }
  // Each entry behind i moves up by one, which makes the stored positions wrong. The index is
  // dropped, and FindValue builds it again when needed.
  void Erase(std::size_t i) {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    index.clear();
    indexed = false;
  }
};

// A key path as one text, letters folded: each part behind its length, so
// that no part can run into the next.
std::u16string PathKey(const std::vector<std::u16string>& path) {
  // The length takes two units, low 16 bits first, so {"ab", "c"} gives 2, 0, a, b, 1, 0, c while
  // {"a", "bc"} starts with 1, 0.
  std::u16string key;
  for (const auto& part : path) {
    key += static_cast<char16_t>(part.size() & 0xFFFF);
    key += static_cast<char16_t>(part.size() >> 16);
    key += FoldedName(part);
  }
  return key;
}

// The file as a whole. sectionIndex holds positions in sections, which stay right because sections
// are only ever appended; a key whose last value is deleted keeps its empty section.
struct Store {
  std::vector<Entry> preamble;
  std::vector<Section> sections;
  // Key path -> the first valid section of that key. A store may hold tens
  // of thousands of keys; looking each one up by walking them all made
  // reading such a store take minutes.
  std::unordered_map<std::u16string, std::size_t> sectionIndex;
};

// Defined only here because RegistState owns Store objects through unique_ptr, and destroying
// those needs the complete type.
RegistState& State() {
  static RegistState state;
  return state;
}

// Splits at "/" before unescaping, so an escaped slash stays inside its part. One empty part, as
// in "a//b" or an empty header, makes the whole header unreadable.
std::optional<std::vector<std::u16string>> ParseHeader(std::u16string_view inner) {
  std::vector<std::u16string> path;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = inner.find(u'/', start);
    if (end == std::u16string_view::npos) end = inner.size();
    auto part = Unescape(inner.substr(start, end - start));
    if (!part || part->empty()) return std::nullopt;
    path.push_back(std::move(*part));
    if (end == inner.size()) return path;
    start = end + 1;
  }
}

// The first "=" separates name and value; one inside a name was escaped on writing. Blanks are not
// trimmed, so "x = 5" fails on the value " 5" and remains a raw line.
std::optional<Entry> ParseValue(std::u16string_view line) {
  const std::size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return std::nullopt;
  auto name = Unescape(line.substr(0, eq));
  if (!name) return std::nullopt;
  const std::u16string_view value = line.substr(eq + 1);
  Entry e;
  e.isValue = true;
  e.name = std::move(*name);
  if (!value.empty() && value.front() == u'"') {
    // A single quotation mark would be both first and last character, hence the test for a length
    // of two.
    if (value.size() < 2 || value.back() != u'"') return std::nullopt;
    auto text = Unescape(value.substr(1, value.size() - 2));
    if (!text) return std::nullopt;
    e.text = std::move(*text);
  } else {
    auto integer = ParseInteger(value);
    if (!integer) return std::nullopt;
    e.isInt = true;
    e.integer = *integer;
  }
  return e;
}

int FindSection(const Store& store, const std::vector<std::u16string>& path) {
  const auto it = store.sectionIndex.find(PathKey(path));
  return it == store.sectionIndex.end() ? -1 : static_cast<int>(it->second);
}

// Registers the position before the push, while it equals the current size. emplace leaves an
// existing entry alone, so the first section of a key stays the one that is found.
int AddSection(Store& store, Section section) {
  if (section.valid) store.sectionIndex.emplace(PathKey(section.path), store.sections.size());
  store.sections.push_back(std::move(section));
  return static_cast<int>(store.sections.size()) - 1;
}

// Returns the position in entries, or -1. Up to 32 entries are scanned directly; a longer section
// gets its index on the first lookup. Replacing an entry in place under the same folded name keeps
// that index right, removing one does not.
int FindValue(const Section& section, const std::u16string& name) {
  constexpr std::size_t kOhneIndex = 32;
  if (section.entries.size() <= kOhneIndex) {
    for (std::size_t i = 0; i < section.entries.size(); ++i)
      if (section.entries[i].isValue && SameName(section.entries[i].name, name))
        return static_cast<int>(i);
    return -1;
  }
  if (!section.indexed) {
    section.index.clear();
    for (std::size_t i = 0; i < section.entries.size(); ++i)
      if (section.entries[i].isValue) section.index.emplace(FoldedName(section.entries[i].name), i);
    section.indexed = true;
  }
  const auto it = section.index.find(FoldedName(name));
  return it == section.index.end() ? -1 : static_cast<int>(it->second);
}

// Reads the store line by line. A line that is neither a header nor a readable value becomes a raw
// entry where it stands, so RenderStore returns it in the same order.
Store ParseStore(const std::string& bytes) {
  Store store;
  int current = -1; // index of the section lines belong to; -1 = preamble
  std::size_t start = 0;
  bool first = true;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    Entry raw;
    raw.raw = bytes.substr(start, end - start);
    start = end + 1;

    std::string_view view = raw.raw;
    // Only the view is shortened; raw.raw keeps the carriage return and a byte order mark, so a
    // line that stays raw is written back with them.
    if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
    if (first && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    first = false;
    const std::u16string line = Utf8ToU16(view);

    if (!line.empty() && line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
      Section section;
      if (auto path = ParseHeader(std::u16string_view(line).substr(1, line.size() - 2))) {
        // The lines after a repeated header go into the section already there, and the second
        // header disappears at the next save.
        const int existing = FindSection(store, *path);
        if (existing >= 0) { // a repeated key continues the first one
          current = existing;
          continue;
        }
        section.valid = true;
        section.path = std::move(*path);
      } else {
        section.rawHeader = std::move(raw.raw);
      }
      current = AddSection(store, std::move(section));
      continue;
    }

    std::optional<Entry> value;
    // Blank lines are kept like comments, which preserves the spacing of a file edited by hand.
    const bool comment = line.empty() || line.front() == u'#' || line.front() == u';';
    // Before the first header, and under one that could not be read, there is no key a value could
    // belong to. Such lines stay raw even when they look like name=value.
    if (!comment && current >= 0 && store.sections[current].valid) value = ParseValue(line);
    if (value) {
      Section& section = store.sections[current];
      const int old = FindValue(section, value->name);
      if (old >= 0) // the last one counts, in the place of the first
        section.entries[static_cast<std::size_t>(old)] = std::move(*value);
      else
        section.Append(std::move(*value));
    } else if (current >= 0) {
      store.sections[current].Append(std::move(raw));
    } else {
      store.preamble.push_back(std::move(raw));
    }
  }
  return store;
}

std::string RenderEntry(const Entry& e) {
  if (!e.isValue) return e.raw;
  std::string line = U16ToUtf8(Escape(e.name, true)) + "=";
  if (e.isInt) return line + std::to_string(e.integer);
  return line + "\"" + U16ToUtf8(Escape(e.text, false)) + "\"";
}

// Writes what ParseStore reads back to the same values. Each line ends in a newline, also the last
// one if the file had none; values and valid headers come out in the standard spelling.
std::string RenderStore(const Store& store) {
  std::string out;
  for (const auto& e : store.preamble)
    out += RenderEntry(e) + "\n";
  for (const auto& section : store.sections) {
    if (section.valid) {
      out += "[";
      for (std::size_t i = 0; i < section.path.size(); ++i) {
        if (i > 0) out += "/";
        out += U16ToUtf8(Escape(section.path[i], true));
      }
      out += "]\n";
    } else {
      out += section.rawHeader + "\n";
    }
    for (const auto& e : section.entries)
      out += RenderEntry(e) + "\n";
  }
  return out;
}

Store NewStore() {
  Store store;
  for (const char* text : {"# Aviscor settings: one [key] per section, one name=value per line.",
                           "# Integers stand bare, texts in double quotes with \\ escapes."}) {
    Entry comment;
    comment.raw = text;
    store.preamble.push_back(std::move(comment));
  }
  return store;
}

Store LoadStore() {
  if (auto bytes = ReadRegularFile(L_REGIST_StoreFile())) return ParseStore(*bytes);
  return NewStore();
}

bool SaveStoreBytes(const std::string& bytes) {
  std::error_code ec;
  // An error here is not looked at, since the write that follows fails anyway when the folder is
  // missing.
  std::filesystem::create_directories(L_REGIST_StoreFolder(), ec);
  return WriteFileAtomic(L_REGIST_StoreFile(), bytes, 0600);
}

bool SaveStore(const Store& store) {
  return SaveStoreBytes(RenderStore(store));
}

int AddSection(Store& store, const std::vector<std::u16string>& path) {
  Section section;
  section.valid = true;
  section.path = path;
  return AddSection(store, std::move(section));
}

// ---------------------------------------------------------------------------
// Addressing a value

struct ValueAddress {
  std::vector<std::u16string> subkeys;
  std::u16string valueName;
  std::vector<std::u16string> keyPath; // root name, Software, maker, program, version, subkeys
  bool valid = false;                  // the key can exist in the store
};

// Splits at backslashes: "Fenster\Breite" is the value Breite in the subkey Fenster. Without a
// backslash the value belongs directly to the version's key.
ValueAddress Address(const std::u16string& BezeichnerStr, KeyHandle key) {
  ValueAddress a;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = BezeichnerStr.find(u'\\', start);
    if (end == std::u16string::npos) break;
    a.subkeys.push_back(BezeichnerStr.substr(start, end - start));
    start = end + 1;
  }
  a.valueName = BezeichnerStr.substr(start);

  const auto& id = State().ProgramIdentifier;
  // An empty maker, program or version makes the address invalid, so the store neither reads nor
  // writes before the identifiers are set.
  a.keyPath = {L_REGIST_CnvKeyToStr(key), u"Software", id.ManufacturerNameStr, id.ProgramNameStr,
               id.VersionNameStr};
  a.keyPath.insert(a.keyPath.end(), a.subkeys.begin(), a.subkeys.end());
  // A key with an empty name cannot exist, just as an unknown root cannot.
  a.valid = key < HKEY_NONE;
  for (const auto& part : a.keyPath)
    if (part.empty()) a.valid = false;
  return a;
}

// The store to work on: the batch's, or the file's read afresh into Own.
Store& OpenStore(Store& Own) {
  // Outside a batch the result refers to Own, so the caller's object has to outlive every use of
  // the returned store.
  if (State().BatchStore) return *State().BatchStore;
  Own = LoadStore();
  return Own;
}

// The store to read from: the batch's, or the file's, parsed again only when
// its bytes differ from last time (comparing them costs a fraction of parsing).
const Store& ReadOnlyStore() {
  RegistState& st = State();
  if (st.BatchStore) return *st.BatchStore;
  std::optional<std::string> bytes = ReadRegularFile(L_REGIST_StoreFile());
  // Two absent files compare equal too, so a missing store is not built anew for each read.
  if (!st.ReadCache || bytes != st.ReadCacheBytes) {
    // The store is replaced before its bytes. If parsing throws, the old pair is still together
    // and still matches.
    st.ReadCache = std::make_unique<Store>(bytes ? ParseStore(*bytes) : NewStore());
    st.ReadCacheBytes = std::move(bytes);
  }
  return *st.ReadCache;
}

// To be called after each change to the store. Outside a batch the whole file is written at once,
// which is why a series of changes belongs in an L_REGIST_Batch.
void StoreChanged(Store& store) {
  ++State().Changes;
  if (State().BatchStore)
    State().BatchDirty = true;
  else
    SaveStore(store);
}

// The stored value, if any. Reading never changes the store: a command that
// only looks (such as listing the register) must leave the file as it is.
std::optional<Entry> ReadStored(const ValueAddress& a) {
  if (!a.valid) return std::nullopt;
  const Store& store = ReadOnlyStore();
  const int s = FindSection(store, a.keyPath);
  if (s < 0) return std::nullopt;
  const int v = FindValue(store.sections[s], a.valueName);
  if (v < 0) return std::nullopt;
  // A copy, because the next read may replace the cached store it comes from.
  return store.sections[s].entries[v];
}

// A store too large for the memory reads as absent values, and nothing is
// written over it: writing what could be read would lose the rest.
std::optional<Entry> ReadStoredSafely(const ValueAddress& a) {
  try {
    return ReadStored(a);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // Frees the memory and makes the next read start from the file.
  State().ReadCache.reset();
  State().ReadCacheBytes.reset();
  return std::nullopt;
}

void WriteStoredUnsafe(const ValueAddress& a, Entry value);

// Running out of memory while loading or rendering drops the write before the file is touched.
void WriteStored(const ValueAddress& a, Entry value) {
  try {
    WriteStoredUnsafe(a, std::move(value));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

void WriteStoredUnsafe(const ValueAddress& a, Entry value) {
  if (!a.valid) return;
  Store own;
  Store& store = OpenStore(own);
  int s = FindSection(store, a.keyPath);
  if (s < 0) s = AddSection(store, a.keyPath);
  value.isValue = true;
  value.name = a.valueName;
  // Taken only after AddSection, which may move all sections to new memory and leave an earlier
  // reference dangling.
  Section& section = store.sections[s];
  const int v = FindValue(section, a.valueName);
  if (v >= 0) {
    value.name = section.entries[v].name; // keep the case the value was created with
    // The whole entry is replaced, so a value may change from integer to text and back.
    section.entries[v] = std::move(value);
  } else {
    section.Append(std::move(value));
  }
  StoreChanged(store);
}

std::u16string MirrorFolder(const ValueAddress& a, KeyHandle key) {
  const auto& id = State().ProgramIdentifier;
  std::u16string tail = L_REGIST_CnvKeyToStr(key) + u"/Software/" + id.ManufacturerNameStr + u"/" +
                        id.ProgramNameStr + u"/" + id.VersionNameStr;
  for (const auto& sub : a.subkeys)
    tail += u"/" + sub;
  // Dropping the dots turns a ".." part into nothing, so no part can lead out of the folder. It
  // also changes ordinary names: version "3.2" is stored under "32". The base path is added
  // afterwards and keeps its dots.
  std::u16string cleaned;
  for (char16_t c : tail)
    if (c != u'.') cleaned += c;
  return L_REGIST_GetRegistryPath() + u"/" + cleaned;
}

// The value name becomes a file name: it must not climb out of its folder.
std::u16string MirrorValueName(const std::u16string& name) {
  std::u16string safe = name;
  for (auto& c : safe)
    if (c == u'/' || c == u'\0') c = u'_';
  return safe;
}

std::optional<std::u16string> ReadMirror(const std::u16string& BezeichnerStr, KeyHandle key) {
  auto bytes = ReadRegularFile(OsPath(L_REGIST_MirrorFileName(BezeichnerStr, key)));
  // An empty file counts as absent. A file holding just a newline is a present, empty text, which
  // is what WriteMirror leaves for an empty value.
  if (!bytes || bytes->empty()) return std::nullopt;
  std::string_view line(*bytes);
  // Only the first line counts. Without a newline, find returns npos and substr takes everything.
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return Utf8ToU16(line);
}

void WriteMirror(const std::u16string& BezeichnerStr, KeyHandle key, const std::u16string& text) {
  ++State().Changes;
  const std::u16string file = L_REGIST_MirrorFileName(BezeichnerStr, key);
  // The old file goes first, so a write that fails leaves no outdated value behind to be read as
  // the current one.
  L_FILE_DeleteFile(file);
  if (!L_FILE_MakeDirectory(MirrorFolder(Address(BezeichnerStr, key), key))) return;
  WriteFileAtomic(OsPath(file), U16ToUtf8(text) + "\n", 0600);
}

// ---------------------------------------------------------------------------
// Desktop registration

std::u16string MimeName(const std::u16string& type) {
  std::u16string name;
  for (char16_t c : type) {
    const char16_t l = FoldAscii(c);
    const bool keep = (l >= u'a' && l <= u'z') || (l >= u'0' && l <= u'9') || l == u'+' ||
                      l == u'.' || l == u'-' || l == u'_';
    name += keep ? l : u'-';
  }
  // A leading dot would make the files hidden.
  if (!name.empty() && name.front() == u'.') name.front() = u'-';
  return name;
}

// Both kinds of quotation mark are replaced too, so the result fits in attributes as well as
// between tags. Line breaks fall under the dropped controls.
std::string XmlText(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
    case u'&':
      out += u"&amp;";
      break;
    case u'<':
      out += u"&lt;";
      break;
    case u'>':
      out += u"&gt;";
      break;
    case u'"':
      out += u"&quot;";
      break;
    case u'\'':
      out += u"&apos;";
      break;
    default:
      if (c >= 0x20 || c == u'\t') out += c; // XML cannot carry other controls
    }
  }
  return U16ToUtf8(out);
}

// A desktop-entry string value: no line breaks, backslashes doubled.
std::u16string DesktopValue(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
    case u'\\':
      out += u"\\\\";
      break;
    case u'\n':
      out += u"\\n";
      break;
    case u'\r':
      out += u"\\r";
      break;
    case u'\t':
      out += u"\\t";
      break;
    default:
      if (c >= 0x20) out += c;
    }
  }
  return out;
}

// The program as the first word of an Exec line: quoted, so blanks and shell
// characters in its path stay part of it; "%" doubled so it is no field code.
std::u16string ExecProgram(const std::u16string& prog) {
  std::u16string quoted = u"\"";
  for (char16_t c : prog) {
    // This is the quoting of the Exec line only. DesktopValue then doubles the backslashes for the
    // file, so "$" ends up with two in front of it; the order of the two steps must stay.
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  return quoted + u"\"";
}

// Runs a desktop tool with its arguments, without a shell; a missing tool is
// no error.
void RunTool(const char* tool, const std::string& arg) {
  // Sends the tool's output and error messages to /dev/null, so they do not appear among the
  // program's own.
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string name = tool;
  // argv needs writable characters, hence the copies.
  std::string argument = arg;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, tool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return;
  int status = 0;
  // Waiting collects the child, so no zombie remains, and makes two tools run one after the other.
  // A signal only interrupts the wait, so it is repeated; the exit status is not evaluated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

} // namespace

// ---------------------------------------------------------------------------

void L_REGIST_SetProgramIdentifiers(const L_REGIST_ProgramIdentifierType* ProgramIdentifierPtr) {
  // The pointer doubles as the switch: identifiers open the store for writing, null clears them
  // and sends later values to the mirror files. The cached store stays usable, since it holds the
  // keys of all programs.
  if (ProgramIdentifierPtr) {
    State().ProgramIdentifier = *ProgramIdentifierPtr;
    State().AllowRegistryAccess = true;
  } else {
    State().ProgramIdentifier = {};
    State().AllowRegistryAccess = false;
  }
}

const L_REGIST_ProgramIdentifierType& L_REGIST_GetProgramIdentifier() {
  return State().ProgramIdentifier;
}

bool L_REGIST_GetAllowRegistryAccess() {
  return State().AllowRegistryAccess;
}

void L_REGIST_SetRegistryPath(const std::u16string& path) {
  State().RegistryPath = path;
}

std::u16string L_REGIST_GetRegistryPath() {
  // Without a path set, the mirror files lie in folders beside the store file.
  if (!State().RegistryPath.empty()) return State().RegistryPath;
  return Utf8ToU16(L_REGIST_StoreFolder().string());
}

std::filesystem::path L_REGIST_StoreFolder() {
  return platform::GetDesktop().ConfigDir() / "Tessarin" / "Aviscor";
}

std::filesystem::path L_REGIST_StoreFile() {
  return L_REGIST_StoreFolder() / "settings.ini";
}

// With maker M, program P and version 1.2, "A\B" under HKEY_CURRENT_USER is
// HKEY_CURRENT_USER/Software/M/P/12/A/B.txt below the registry path.
std::u16string L_REGIST_MirrorFileName(const std::u16string& BezeichnerStr, KeyHandle key) {
  const ValueAddress a = Address(BezeichnerStr, key);
  return MirrorFolder(a, key) + u"/" + MirrorValueName(a.valueName) + u".txt";
}

// Looks in the store first. The mirror file is asked when the store has no integer under the name,
// and overrides the store when access is off. A text stored under the name counts as absent, and
// L_REGIST_ABSENT_INTEGER comes back when neither place has a value.
std::int32_t L_REGIST_GetIntegerValue(const std::u16string& BezeichnerStr, KeyHandle key) {
  std::int32_t result = L_REGIST_ABSENT_INTEGER;
  const auto stored = ReadStoredSafely(Address(BezeichnerStr, key));
  if (stored && stored->isInt) result = stored->integer;
  if (!State().AllowRegistryAccess || result == L_REGIST_ABSENT_INTEGER) {
    if (auto line = ReadMirror(BezeichnerStr, key)) result = L_STR_CnvStrToInteger(*line);
  }
  return result;
}

void L_REGIST_SetIntegerValue(const std::u16string& BezeichnerStr, KeyHandle key,
                              std::int32_t Value) {
  // With access off the store stays untouched; the getter then prefers the mirror file, so the
  // value just set is the one read.
  if (!State().AllowRegistryAccess) {
    WriteMirror(BezeichnerStr, key, Utf8ToU16(std::to_string(Value)));
    return;
  }
  Entry e;
  e.isInt = true;
  e.integer = Value;
  WriteStored(Address(BezeichnerStr, key), std::move(e));
}

// Works like the integer getter with the empty text as the mark for absent, so a text stored as
// empty also leads on to the mirror file.
std::u16string L_REGIST_GetStringValue(const std::u16string& BezeichnerStr, KeyHandle key) {
  std::u16string result;
  const auto stored = ReadStoredSafely(Address(BezeichnerStr, key));
  if (stored && !stored->isInt) result = stored->text;
  if (!State().AllowRegistryAccess || result.empty()) {
    if (auto line = ReadMirror(BezeichnerStr, key)) result = *line;
  }
  return result;
}

void L_REGIST_SetStringValue(const std::u16string& BezeichnerStr, KeyHandle key,
                             const std::u16string& ValueStr) {
  if (!State().AllowRegistryAccess) {
    WriteMirror(BezeichnerStr, key, ValueStr);
    return;
  }
  Entry e;
  e.text = ValueStr;
  WriteStored(Address(BezeichnerStr, key), std::move(e));
}

namespace {
bool DelValue(const std::u16string& BezeichnerStr, KeyHandle key);
}

bool L_REGIST_DelValue(const std::u16string& BezeichnerStr, KeyHandle key) {
  try {
    return DelValue(BezeichnerStr, key);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

namespace {
// True only when the value existed and is gone. Inside a batch that refers to the store in memory,
// and the file follows when the outermost batch closes; outside, the result also covers the save.
// Mirror files are not touched.
bool DelValue(const std::u16string& BezeichnerStr, KeyHandle key) {
  const ValueAddress a = Address(BezeichnerStr, key);
  if (!a.valid) return false;
  Store own;
  Store& store = OpenStore(own);
  const int s = FindSection(store, a.keyPath);
  if (s < 0) return false;
  const int v = FindValue(store.sections[s], a.valueName);
  if (v < 0) return false;
  store.sections[s].Erase(static_cast<std::size_t>(v));
  ++State().Changes;
  if (State().BatchStore) {
    State().BatchDirty = true;
    return true;
  }
  return SaveStore(store);
}
} // namespace

// Only the outermost batch takes the store; inner ones just raise the depth and share it.
L_REGIST_Batch::L_REGIST_Batch() {
  RegistState& st = State();
  if (st.BatchDepth++ == 0) {
    // The batch works on the parsed store itself and hands it back when it
    // closes: the register is read in a batch at every recalculation.
    st.BatchDirty = false;
    st.BatchUnreadable = false;
    try {
      // Called for its effect: with no batch store yet, it brings ReadCache up to the file's
      // present content, and the next two lines take that over.
      ReadOnlyStore();
      st.BatchStore = std::move(st.ReadCache);
      st.BatchBytes = std::move(st.ReadCacheBytes);
    } catch (const std::bad_alloc&) {
      st.BatchStore = std::make_unique<Store>();
      st.BatchUnreadable = true;
    } catch (const std::length_error&) {
      st.BatchStore = std::make_unique<Store>();
      st.BatchUnreadable = true;
    }
    st.ReadCache.reset();
    st.ReadCacheBytes.reset();
  }
}

L_REGIST_Batch::~L_REGIST_Batch() {
  Close();
}

// Saves once, when the outermost batch ends. Later calls repeat the first result, so a caller can
// close early to learn whether the save worked and the destructor then does nothing more.
bool L_REGIST_Batch::Close() {
  if (closed_) return ok_;
  closed_ = true;
  RegistState& st = State();
  // An inner batch has saved nothing yet, so its result says nothing about the file.
  if (--st.BatchDepth > 0) return ok_;
  std::unique_ptr<Store> store = std::move(st.BatchStore);
  std::optional<std::string> bytes = std::move(st.BatchBytes);
  // A moved-from optional still holds a value, so it has to be emptied explicitly.
  st.BatchBytes.reset();
  if (st.BatchUnreadable) {
    // Only what the batch wrote is in it; the file keeps everything else.
    ok_ = !st.BatchDirty;
    store.reset();
    bytes.reset();
  } else if (st.BatchDirty && store) {
    try {
      // These are the bytes the file holds after a successful save. Handing them back with the
      // store lets the next read match them and skip parsing.
      bytes = RenderStore(*store);
      ok_ = SaveStoreBytes(*bytes);
    } catch (const std::bad_alloc&) {
      ok_ = false;
    }
    if (!ok_) store.reset(); // the file holds what it held: read it again
  }
  st.BatchUnreadable = false;
  st.BatchDirty = false;
  // A null store forces a fresh parse, whatever bytes stand beside it. An unchanged batch returns
  // the pair it took, and the next read still compares it with the file.
  st.ReadCache = std::move(store);
  st.ReadCacheBytes = std::move(bytes);
  return ok_;
}

// A snapshot to compare with an earlier one; a difference means values may have changed. Changes
// covers this process, including open batches and mirror files, and the file's data covers other
// writers. Without a store file those fields keep their initial values.
L_REGIST_Stand L_REGIST_GetStand() {
  L_REGIST_Stand stand;
  stand.Changes = State().Changes;
  struct stat st {};
  if (::stat(L_REGIST_StoreFile().c_str(), &st) == 0) {
    stand.Device = static_cast<std::uint64_t>(st.st_dev);
    stand.Inode = static_cast<std::uint64_t>(st.st_ino);
    stand.Size = static_cast<std::int64_t>(st.st_size);
    stand.ModifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  }
  return stand;
}

// The names are part of the section headers and mirror folders on disk, so changing one would cut
// off the values stored under it.
std::u16string L_REGIST_CnvKeyToStr(KeyHandle key) {
  switch (key) {
  case HKEY_CLASSES_ROOT:
    return u"HKEY_CLASSES_ROOT";
  case HKEY_CURRENT_USER:
    return u"HKEY_CURRENT_USER";
  case HKEY_LOCAL_MACHINE:
    return u"HKEY_LOCAL_MACHINE";
  case HKEY_USERS:
    return u"HKEY_USERS";
  case HKEY_PERFORMANCE_DATA:
    return u"HKEY_PERFORMANCE_DATA";
  case HKEY_CURRENT_CONFIG:
    return u"HKEY_CURRENT_CONFIG";
  case HKEY_DYN_DATA:
    return u"HKEY_DYN_DATA";
  default:
    return u"HKEY_NONE";
  }
}

// Describes the file type in a MIME package and the program in a desktop entry, both tied together
// by mimeType. True means that both files were written; it does not say that the desktop tools
// ran.
bool L_REGIST_SetDataLink(const std::u16string& FileNameExtentionStr,
                          const std::u16string& DateiTypStr, const std::u16string& DateiTypNameStr,
                          const std::u16string& ProgFileNameStr,
                          const std::u16string& KopfKennungStr) {
  const std::u16string name = MimeName(DateiTypStr);
  std::u16string ext = FileNameExtentionStr;
  // "abc" and ".abc" mean the same; the test below then turns down a lone dot.
  if (!ext.empty() && ext.front() != u'.') ext.insert(ext.begin(), u'.');
  // Without an extension the pattern would claim every file.
  if (name.empty() || ext.size() < 2 || ProgFileNameStr.empty()) return false;
  const std::string mimeType = "application/x-" + U16ToUtf8(name);

  const std::filesystem::path data = platform::GetDesktop().DataDir();
  const std::filesystem::path mimeDir = data / "mime";
  const std::filesystem::path packages = mimeDir / "packages";
  const std::filesystem::path applications = data / "applications";
  std::error_code ec;
  // Errors are passed over here as well, because the writes below report a missing folder.
  std::filesystem::create_directories(packages, ec);
  std::filesystem::create_directories(applications, ec);

  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                    "  <mime-type type=\"" +
                    mimeType + "\">\n    <comment>" + XmlText(DateiTypNameStr) +
                    "</comment>\n    <icon name=\"application-x-" + U16ToUtf8(name) +
                    "\"/>\n    <generic-icon name=\"x-office-document\"/>\n    <glob pattern=\"*" +
                    XmlText(ext) + "\"/>\n";
  // Lets a file be recognised by the text it starts with, even under another extension.
  if (!KopfKennungStr.empty())
    xml += "    <magic priority=\"60\">\n      <match type=\"string\" offset=\"0\" value=\"" +
           XmlText(KopfKennungStr) + "\"/>\n    </magic>\n";
  xml += "  </mime-type>\n</mime-info>\n";
  // NoDisplay keeps the entry out of the menus while it still serves to open files; %f stands for
  // the file being opened.
  const std::string desktop =
      "[Desktop Entry]\nType=Application\nName=" + U16ToUtf8(DesktopValue(DateiTypStr)) +
      "\nComment=" + U16ToUtf8(DesktopValue(DateiTypNameStr)) +
      "\nExec=" + U16ToUtf8(DesktopValue(ExecProgram(ProgFileNameStr))) +
      " %f\nMimeType=" + mimeType + ";\nTerminal=false\nNoDisplay=true\n";

  const std::string base = U16ToUtf8(name);
  if (!WriteFileAtomic(packages / (base + ".xml"), xml, 0644)) return false;
  if (!WriteFileAtomic(applications / (base + ".desktop"), desktop, 0644)) return false;

  // The tools build their databases from the two folders, so they run only after both files are in
  // place.
  RunTool("update-mime-database", mimeDir.string());
  RunTool("update-desktop-database", applications.string());
  return true;
}
