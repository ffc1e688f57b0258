#pragma once

#include <string>
#include <string_view>

// Conversions between the program's text type (UTF-16 code units) and bytes.
// Files of the program are Windows-1252; the CLI, JSON and file names are UTF-8.

// Windows-1252 bytes to text. The five undefined bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same value, so every byte survives a
// round trip (the DOS forms of old competition files rely on 0x81).
std::u16string Cp1252Decode(std::string_view bytes);

// Text to Windows-1252 bytes. A character the code page cannot hold is written
// as '?' and counted in *lost (when given), so a caller can warn instead of
// silently dropping it.
std::string Cp1252Encode(std::u16string_view text, std::size_t* lost = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool Cp1252CanEncode(std::u16string_view text);

// UTF-8 to text; malformed sequences become U+FFFD, never a crash.
std::u16string Utf8ToU16(std::string_view bytes);

// Text to UTF-8; unpaired surrogates become U+FFFD.
std::string U16ToUtf8(std::u16string_view text);
