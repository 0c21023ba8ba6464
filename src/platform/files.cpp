/*
 * Reads and writes files in one piece, reporting failure by the return value.
 */
#include "platform/files.h"

#include <fstream>
#include <unistd.h>

#include "platform/module.h"

namespace kcv {

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;

  std::ifstream file(path, std::ios::binary);
  Bytes bytes(size);
  // Asking for exactly the size found above makes a file that has shrunk since then fail, not
  // return short.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) return std::nullopt;
  return bytes;
}

bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  file.close();  // A full disk may show only when the last buffer is flushed.
  // Stream errors persist, so this one test covers opening, writing and closing.
  return file.good();
}

// Unlike std::filesystem::remove, unlink does not delete an empty folder.
void RemoveFile(const std::filesystem::path& path) { unlink(path.c_str()); }

std::filesystem::path DriveD() { return GetModuleDirectory() / "D"; }

}  // namespace kcv
