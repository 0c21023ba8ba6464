// Files, locales and environment variables for the length of a test.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kcv::test {

void WriteText(const std::string& path, std::string_view text);
std::string ReadText(const std::string& path);

// Locales that scripts/setup provides.
inline constexpr const char* kGbkLocale = "zh_CN.GBK";
inline constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

// Puts the process into a locale, as a host would. Throws when the machine lacks it.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name);
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  ~ScopedLocale();
};

class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value);
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

}  // namespace kcv::test
