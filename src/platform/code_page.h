// Text at the interface is in the "ANSI code page": the code set of the process's locale, or UTF-8 in the C locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kcv {

// Characters that the code page lacks, and bytes that are not UTF-8, each become a question mark or U+FFFD.
std::string Utf8ToAnsi(std::string_view text);

// One code point per element. Bytes that are not valid in the code set each become U+FFFD.
std::wstring AnsiToWide(std::string_view text);
std::wstring Utf8ToWide(std::string_view text);

// The longest start of `text` that has at most `maxBytes` bytes and ends between two characters.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t maxBytes);

}  // namespace kcv
