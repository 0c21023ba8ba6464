/*
 * Reads and writes files byte for byte, and ties a locale or a variable to the lifetime of an
 * object.
 */
#include "support/environment.h"

#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>

namespace kcv::test {

void WriteText(const std::string& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// A named global locale sets the C library's as well.
ScopedLocale::ScopedLocale(const char* name) { std::locale::global(std::locale(name)); }

// Ends in the classic locale, whichever was set before.
ScopedLocale::~ScopedLocale() { std::locale::global(std::locale::classic()); }

ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name) {
  // Copied before setenv can invalidate the pointer. An unset variable leaves previous_ empty, so
  // the destructor removes it again.
  if (const char* previous = std::getenv(name)) previous_ = previous;
  setenv(name, value, 1);
}

ScopedVariable::~ScopedVariable() {
  if (previous_) {
    setenv(name_, previous_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

}  // namespace kcv::test
