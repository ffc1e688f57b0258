/*
 * Runs each fuzz input as a complete settings file inside a private temporary folder. Setup runs
 * once per process, creates that folder and points the desktop and the settings store at it. Each
 * run then overwrites the store file, reads two values, writes a third and reads all three back. A
 * mismatch traps, which the fuzzer records as a crash.
 */
#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

// The settings store fed arbitrary bytes as its file. Reading must never fail,
// and a write must neither lose the written value nor disturb the others.
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

bool Setup() {
  // Every write is fsynced; on a memory file system that costs nothing.
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "aviscor-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  Root() = pattern;
  // Root() was first called just above, so its static path is destroyed only after this handler
  // has run and can still be used in it.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  });
  platform::SetDesktop(std::make_unique<platform::FolderDesktop>(pattern));
  static const L_REGIST_ProgramIdentifierType ids{u"Aviscor", u"Tessarin", u"1.0"};
  L_REGIST_SetProgramIdentifiers(&ids);
  std::filesystem::create_directories(L_REGIST_StoreFolder());
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    // The inner block closes the stream, so the bytes are in the file before the first read.
    std::ofstream out(L_REGIST_StoreFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::int32_t count = L_REGIST_GetIntegerValue(u"Count", HKEY_CURRENT_USER);
  const std::u16string name = L_REGIST_GetStringValue(u"Sub\\Name", HKEY_CURRENT_USER);

  // The cut at 64 bytes may split a UTF-8 sequence, so the converted text is what must come back,
  // not the bytes.
  const std::u16string text = Utf8ToU16(bytes.substr(0, 64));
  L_REGIST_SetStringValue(u"Sub\\Neu", HKEY_CURRENT_USER, text);
  if (L_REGIST_GetStringValue(u"Sub\\Neu", HKEY_CURRENT_USER) != text && !text.empty())
    __builtin_trap();
  if (L_REGIST_GetIntegerValue(u"Count", HKEY_CURRENT_USER) != count) __builtin_trap();
  if (L_REGIST_GetStringValue(u"Sub\\Name", HKEY_CURRENT_USER) != name) __builtin_trap();
  return 0;
}
