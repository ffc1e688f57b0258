/*
 * Checks that cp1252 decoding loses no byte and that decoded UTF-8 text survives re-encoding.
 */
#include "foundation/codec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto text = Cp1252Decode(bytes);
  if (Cp1252Encode(text) != bytes) __builtin_trap();
  // Compares texts, not bytes, because malformed UTF-8 need not re-encode to itself.
  auto u = Utf8ToU16(bytes);
  if (Utf8ToU16(U16ToUtf8(u)) != u) __builtin_trap();
  return 0;
}
