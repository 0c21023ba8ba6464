#include "platform/code_page.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>
#include <system_error>

namespace kcv {
namespace {

constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kWide = "WCHAR_T";
constexpr std::string_view kCLocaleCodeSet = "ANSI_X3.4-1968";

const char* AnsiCodeSet() {
  const char* codeSet = nl_langinfo(CODESET);
  return codeSet == kCLocaleCodeSet ? kUtf8 : codeSet;
}

class Converter {
 public:
  Converter(const char* from, const char* to) : descriptor_(iconv_open(to, from)) {
    if (reinterpret_cast<std::intptr_t>(descriptor_) == -1) throw std::system_error(errno, std::generic_category());
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(descriptor_); }

  // Each element of `text` that cannot be converted gives one `substitute`.
  template <class From, class To>
  std::basic_string<To> Convert(std::basic_string_view<From> text, To substitute) {
    std::basic_string<To> result;
    // iconv does not write to its input, though its signature would allow it.
    char* input = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inputLeft = text.size() * sizeof(From);
    while (inputLeft > 0) {
      To chunk[256];
      char* output = reinterpret_cast<char*>(chunk);
      std::size_t outputLeft = sizeof chunk;
      const bool stopped = iconv(descriptor_, &input, &inputLeft, &output, &outputLeft) == static_cast<std::size_t>(-1);
      const bool unconvertible = stopped && errno != E2BIG;
      result.append(chunk, (sizeof chunk - outputLeft) / sizeof(To));
      if (unconvertible) {
        result += substitute;
        input += sizeof(From);
        inputLeft -= sizeof(From);
      }
    }
    return result;
  }

 private:
  iconv_t descriptor_;
};

std::wstring Decode(std::string_view text, const char* codeSet) {
  return Converter(codeSet, kWide).Convert(text, L'\uFFFD');
}

}  // namespace

std::string Utf8ToAnsi(std::string_view text) {
  return Converter(kWide, AnsiCodeSet()).Convert(std::wstring_view(Decode(text, kUtf8)), '?');
}

std::wstring AnsiToWide(std::string_view text) { return Decode(text, AnsiCodeSet()); }

std::wstring Utf8ToWide(std::string_view text) { return Decode(text, kUtf8); }

std::string_view CutBetweenCharacters(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // In GBK a byte does not show whether it starts a character, but a cut through one changes what the halves mean.
  const std::wstring whole = AnsiToWide(text);
  std::size_t length = maxBytes;
  while (AnsiToWide(text.substr(0, length)) + AnsiToWide(text.substr(length)) != whole) --length;
  return text.substr(0, length);
}

}  // namespace kcv
